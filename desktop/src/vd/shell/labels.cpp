#include "vd/shell/labels.hpp"

#include <imgui.h>

#include <cfloat>
#include <string>

#include "vd/shell/text_wrap.hpp"
#include "vd/shell/toolkit_state.hpp"

namespace vd {
namespace {

MeasureText current_font_measure() {
  ImFont* font = ImGui::GetFont();
  const float size = ImGui::GetFontSize();
  return [font, size](std::string_view s) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
  };
}

}  // namespace

void wrapped_text(std::string_view text, float width) {
  if (width <= 0.0f) width = wrap_width();
  const std::vector<TextLine> lines = wrap_at_spaces(text, width, width, current_font_measure());
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) shown += '\n';
    shown.append(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
  }
  // The lines fit already: the toolkit must not break them again.
  ImGui::PushTextWrapPos(-1.0f);
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  ImGui::PopTextWrapPos();
}

void flowing_text(std::string_view text, float left, float width) {
  const float first = left + width - ImGui::GetCursorScreenPos().x;
  const std::vector<TextLine> lines = wrap_at_spaces(text, first, width, current_font_measure());
  ImGui::PushTextWrapPos(-1.0f);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // No gap between the lines of one paragraph; the usual one after it.
    const bool last = i + 1 == lines.size();
    if (!last) ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
    const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (i > 0) ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
    if (!last) ImGui::PopStyleVar();
  }
  ImGui::PopTextWrapPos();
}

float text_width(std::string_view text) { return current_font_measure()(text); }

namespace {

// `text` as a link named by `id_text`.
bool link_named(std::string_view text, std::string_view id_text, std::uint32_t color) {
  bool hovered = false;
  const bool pressed = text_button(text, color, hovered, id_text);
  tab_stop();
  if (hovered) {
    const ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(mn.x, mx.y), mx, color);
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  return pressed;
}

}  // namespace

bool link(std::string_view text, std::uint32_t color) { return link_named(text, text, color); }

void focus_last_item() { focus_item(last_item_id()); }

void press_with_enter() {
  ImGuiIO& io = ImGui::GetIO();
  if (!(io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard)) return;
  const int enter = io.KeyMap[ImGuiKey_Enter], keypad = io.KeyMap[ImGuiKey_KeyPadEnter];
  if ((enter >= 0 && io.KeysDown[enter]) || (keypad >= 0 && io.KeysDown[keypad]))
    io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
}

namespace {

// The whole text of a cut line, while the pointer is over it.
void whole_text_tooltip(std::string_view text, bool cut) {
  if (!cut || !ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
  wrapped_text(text);
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

}  // namespace

bool fitted_link(std::string_view text, std::uint32_t color) {
  const FittedLine line = fit_line(text, ImGui::GetContentRegionAvail().x, current_font_measure());
  // Named by the whole text, so that the link keeps its identity (and the
  // keyboard focus) whatever width it is cut to; an empty text by what it
  // shows.
  const bool pressed = link_named(line.shown, text.empty() ? std::string_view(line.shown) : text, color);
  whole_text_tooltip(text, line.cut);
  return pressed;
}

bool fitted_selectable(std::string_view text, bool selected) {
  const FittedLine line = fit_line(text, ImGui::GetContentRegionAvail().x, current_font_measure());
  const std::string label = line.shown + "###" + std::string(text);
  const bool clicked = ImGui::Selectable(label.c_str(), selected);
  whole_text_tooltip(text, line.cut);
  return clicked;
}

}  // namespace vd
