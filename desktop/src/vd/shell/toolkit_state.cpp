#include "vd/shell/toolkit_state.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace vd {

RightEdges right_edges() {
  const ImGuiWindow* win = ImGui::GetCurrentWindow();
  return RightEdges{win->WorkRect.Max.x, win->ContentRegionRect.Max.x};
}

void set_right_edges(float x) { set_right_edges(RightEdges{x, x}); }

void set_right_edges(RightEdges edges) {
  ImGuiWindow* win = ImGui::GetCurrentWindow();
  win->WorkRect.Max.x = edges.work;
  win->ContentRegionRect.Max.x = edges.content;
}

bool item_active() { return ImGui::GetActiveID() != 0; }

float wrap_width() {
  const ImGuiWindow* win = ImGui::GetCurrentWindow();
  const float wrap_pos = win->DC.TextWrapPos;
  return ImGui::CalcWrapWidthForPos(win->DC.CursorPos, wrap_pos < 0.0f ? 0.0f : wrap_pos);
}

void reset_line_text_offset() { ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f; }

bool text_button(std::string_view text, std::uint32_t color, bool& hovered, std::string_view id_text) {
  ImGuiWindow* win = ImGui::GetCurrentWindow();
  const char* b = text.data();
  const char* e = b + text.size();
  const ImVec2 size = ImGui::CalcTextSize(b, e);
  const ImVec2 pos(win->DC.CursorPos.x, win->DC.CursorPos.y + win->DC.CurrLineTextBaseOffset);
  const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  ImGui::ItemSize(size, 0.0f);
  hovered = false;
  const std::string_view name = id_text.empty() ? text : id_text;
  const ImGuiID id = win->GetID(name.data(), name.data() + name.size());
  if (!ImGui::ItemAdd(bb, id)) return false;
  bool held = false;
  const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
  ImGui::RenderNavHighlight(bb, id);
  win->DrawList->AddText(pos, color, b, e);
  return pressed;
}

unsigned last_item_id() { return GImGui->LastItemData.ID; }

void drop_keyboard_press() {
  ImGuiContext& g = *GImGui;
  g.NavActivateId = 0;
  g.NavActivateDownId = 0;
  g.NavActivatePressedId = 0;
  g.NavActivateInputId = 0;
  g.NavActivateFlags = ImGuiActivateFlags_None;
}

void focus_item(unsigned id) {
  if (id == 0) return;
  ImGuiContext& g = *GImGui;
  ImGui::SetFocusID(id, ImGui::GetCurrentWindow());
  g.NavDisableHighlight = false;
  g.NavDisableMouseHover = true;
}

bool keyboard_marker_shown() {
  const ImGuiContext& g = *GImGui;
  return g.NavId != 0 && !g.NavDisableHighlight;
}

void leave_text_box() { ImGui::ClearActiveID(); }

void keep_up_down_keys() {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != 0 && g.ActiveId == g.LastItemData.ID)
    g.ActiveIdUsingNavDirMask |= (1u << ImGuiDir_Up) | (1u << ImGuiDir_Down);
}

}  // namespace vd
