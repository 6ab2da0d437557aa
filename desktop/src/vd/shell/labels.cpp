#include "vd/shell/labels.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <string>

#include "vd/shell/text_wrap.hpp"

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
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (width <= 0.0f) {
    const float wrap_pos = window->DC.TextWrapPos;
    width = ImGui::CalcWrapWidthForPos(window->DC.CursorPos, wrap_pos < 0.0f ? 0.0f : wrap_pos);
  }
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
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float first = left + width - window->DC.CursorPos.x;
  const std::vector<TextLine> lines = wrap_at_spaces(text, first, width, current_font_measure());
  ImGui::PushTextWrapPos(-1.0f);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // No gap between the lines of one paragraph; the usual one after it.
    const bool last = i + 1 == lines.size();
    if (!last) ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
    const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (i > 0) ImGui::SetCursorScreenPos(ImVec2(left, window->DC.CursorPos.y));
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
    if (!last) ImGui::PopStyleVar();
  }
  ImGui::PopTextWrapPos();
}

float text_width(std::string_view text) { return current_font_measure()(text); }

bool link(std::string_view text, std::uint32_t color) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const char* b = text.data();
  const char* e = b + text.size();
  const ImVec2 size = ImGui::CalcTextSize(b, e);
  const ImVec2 pos(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  ImGui::ItemSize(size, 0.0f);
  const ImGuiID id = window->GetID(b, e);
  if (!ImGui::ItemAdd(bb, id)) return false;
  bool hovered = false, held = false;
  const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
  ImGui::RenderNavHighlight(bb, id);
  window->DrawList->AddText(pos, color, b, e);
  if (hovered) {
    window->DrawList->AddLine(ImVec2(bb.Min.x, bb.Max.y), bb.Max, color);
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  return pressed;
}

void focus_item(unsigned id) {
  if (id == 0) return;
  ImGuiContext& g = *GImGui;
  ImGui::SetFocusID(id, ImGui::GetCurrentWindow());
  g.NavDisableHighlight = false;
  g.NavDisableMouseHover = true;
}

void focus_last_item() { focus_item(GImGui->LastItemData.ID); }

bool keyboard_marker_shown() {
  const ImGuiContext& g = *GImGui;
  return g.NavId != 0 && !g.NavDisableHighlight;
}

void press_with_enter() {
  ImGuiIO& io = ImGui::GetIO();
  if (!(io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard)) return;
  const int enter = io.KeyMap[ImGuiKey_Enter], keypad = io.KeyMap[ImGuiKey_KeyPadEnter];
  if ((enter >= 0 && io.KeysDown[enter]) || (keypad >= 0 && io.KeysDown[keypad]))
    io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
}

void keep_up_down_keys() {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != 0 && g.ActiveId == g.LastItemData.ID)
    g.ActiveIdUsingNavDirMask |= (1u << ImGuiDir_Up) | (1u << ImGuiDir_Down);
}

bool fitted_selectable(std::string_view text, bool selected) {
  const float width = ImGui::GetContentRegionAvail().x;
  const std::string shown = ellipsize(text, width, current_font_measure());
  const std::string label = shown + "###" + std::string(text);
  const bool clicked = ImGui::Selectable(label.c_str(), selected);
  if (shown.size() != text.size() && ImGui::IsItemHovered()) {
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
    wrapped_text(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
  }
  return clicked;
}

}  // namespace vd
