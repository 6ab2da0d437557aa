/*
 * Reaches into the toolkit's internal window and context state to read and set a window's right
 * layout edges, inspect the text box being edited, draw text that acts as a button, and steer
 * keyboard focus and activation. The Tab order lives in one file-level TabOrder shared by every
 * call: begin_tab_order opens it for the current window and picks a target from the previous
 * frame's list, tab_stop and tab_stop_id append this frame's controls and focus the one matching
 * the target, and end_tab_order makes this frame's list the next frame's previous one. These must
 * run in that order within one frame.
 */
#include "vd/shell/toolkit_state.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

namespace vd {

RightEdges right_edges() {
  const ImGuiWindow* win = ImGui::GetCurrentWindow();
  // Work rectangle first, content region second, matching the field order of RightEdges.
  return RightEdges{win->WorkRect.Max.x, win->ContentRegionRect.Max.x};
}

void set_right_edges(float x) { set_right_edges(RightEdges{x, x}); }

void set_right_edges(RightEdges edges) {
  ImGuiWindow* win = ImGui::GetCurrentWindow();
  win->WorkRect.Max.x = edges.work;
  win->ContentRegionRect.Max.x = edges.content;
}

bool item_active() { return ImGui::GetActiveID() != 0; }

std::optional<TextSelection> last_box_selection() {
  const ImGuiID id = ImGui::GetItemID();
  // A zero id means the last item has none; an id that is not the active one means that box is not
  // being edited, so no selection is reported.
  if (id == 0 || ImGui::GetActiveID() != id) return std::nullopt;
  const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  if (!state) return std::nullopt;
  const int a = state->GetSelectionStart(), b = state->GetSelectionEnd();
  // The cursor end may come before the anchor, so min and max put the ends in order: a selection
  // dragged back from 7 to 3 gives from 3, to 7, with CurLenW as the length.
  return TextSelection{std::min(a, b), std::max(a, b), state->CurLenW};
}

float wrap_width() {
  const ImGuiWindow* win = ImGui::GetCurrentWindow();
  const float wrap_pos = win->DC.TextWrapPos;
  // A negative wrap position means none is set; passing 0 makes the toolkit measure to the end of
  // the content region instead.
  return ImGui::CalcWrapWidthForPos(win->DC.CursorPos, wrap_pos < 0.0f ? 0.0f : wrap_pos);
}

void reset_line_text_offset() { ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f; }

bool text_button(std::string_view text, std::uint32_t color, bool& hovered, std::string_view id_text) {
  ImGuiWindow* win = ImGui::GetCurrentWindow();
  const char* b = text.data();
  const char* e = b + text.size();
  const ImVec2 size = ImGui::CalcTextSize(b, e);
  // Shifted down by the line's text offset so the text sits on the same baseline as framed items
  // laid out earlier on the line.
  const ImVec2 pos(win->DC.CursorPos.x, win->DC.CursorPos.y + win->DC.CurrLineTextBaseOffset);
  const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  // The cursor advances before ItemAdd, so the space is taken even when the item is clipped.
  ImGui::ItemSize(size, 0.0f);
  // Cleared first so that a clipped item, which returns early, reports no hover.
  hovered = false;
  const ImGuiID id = win->GetID(id_text.data(), id_text.data() + id_text.size());
  // When the item is clipped, nothing is drawn and no press is reported.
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
  // Clears every activation id and flag the toolkit worked out at frame start, so no control sees
  // the press.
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
  // The focus marker is shown and hover is ignored until the pointer moves, as after an arrow-key
  // move.
  g.NavDisableHighlight = false;
  g.NavDisableMouseHover = true;
}

bool keyboard_marker_shown() {
  const ImGuiContext& g = *GImGui;
  return g.NavId != 0 && !g.NavDisableHighlight;
}

const char* focused_window_name() {
  const ImGuiContext& g = *GImGui;
  // The window of an active item (such as a text box being edited) wins over the navigation
  // window.
  const ImGuiWindow* w = g.ActiveId != 0 && g.ActiveIdWindow ? g.ActiveIdWindow : g.NavWindow;
  return w && w->RootWindow ? w->RootWindow->Name : nullptr;
}

void leave_text_box() { ImGui::ClearActiveID(); }

void keep_up_down_keys() {
  ImGuiContext& g = *GImGui;
  // Only when the active item is the one drawn last; setting these bits makes the toolkit leave Up
  // and Down to that item instead of moving the focus.
  if (g.ActiveId != 0 && g.ActiveId == g.LastItemData.ID)
    g.ActiveIdUsingNavDirMask |= (1u << ImGuiDir_Up) | (1u << ImGuiDir_Down);
}

void keep_text_box_after_enter() {
  ImGuiContext& g = *GImGui;
  const ImGuiID id = g.LastItemData.ID;
  if (id == 0 || !g.CurrentWindow) return;
  // Activated as the Tab order activates a text box: the cursor and the
  // selection are kept, nothing is selected anew.
  ImGui::SetFocusID(id, g.CurrentWindow);
  g.NavNextActivateId = id;
  g.NavNextActivateFlags = ImGuiActivateFlags_PreferInput | ImGuiActivateFlags_TryToPreserveState;
}

bool text_box_pending() {
  const ImGuiContext& g = *GImGui;
  // True for an activation queued for the next frame or one being applied to a text box in this
  // frame.
  return g.NavNextActivateId != 0 || g.NavActivateInputId != 0;
}

namespace {

struct TabStop {
  ImGuiID id = 0;
  bool text_box = false;
};

struct TabOrder {
  std::vector<TabStop> last, now;  // the previous frame's order, this frame's
  ImGuiWindow* window = nullptr;   // the region's window
  bool open = false;
  TabStop target;  // where this frame's Tab moves the focus
  bool enter = false;  // the region takes the focus in its next frame
};
// One shared instance, so only one region per frame can keep a Tab order.
TabOrder g_tabs;

void record_tab_stop(ImGuiID id, bool text_box) {
  ImGuiContext& g = *GImGui;
  TabOrder& t = g_tabs;
  // Ignored when no order is open, the id is zero, or the item belongs to another window (such as
  // a selector's popup).
  if (!t.open || id == 0 || g.CurrentWindow != t.window) return;
  t.now.push_back(TabStop{id, text_box});
  if (id != t.target.id) return;
  // Cleared at once so the focus is moved only the first time the target is recorded.
  t.target = TabStop{};
  ImGui::SetFocusID(id, g.CurrentWindow);
  if (text_box) {
    // Activated as the toolkit's own Tab does, in the next frame.
    g.NavNextActivateId = id;
    g.NavNextActivateFlags = ImGuiActivateFlags_PreferInput | ImGuiActivateFlags_TryToPreserveState;
  } else {
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
  }
  // ScrollToItem works on the last item's rectangle, so a stop recorded by id after a popup was
  // drawn is not scrolled to.
  if (g.LastItemData.ID == id) ImGui::ScrollToItem(ImGuiScrollFlags_KeepVisibleEdgeY);
}

}  // namespace

void begin_tab_order() {
  ImGuiContext& g = *GImGui;
  TabOrder& t = g_tabs;
  t.window = g.CurrentWindow;
  t.open = true;
  t.now.clear();
  t.target = TabStop{};
  // This path returns before any Tab handling, so a Tab pressed in the frame the region takes the
  // focus is not acted on.
  if (t.enter) {
    t.enter = false;
    // The toolkit keeps the control of each window that had the focus last.
    const ImGuiID last = g.CurrentWindow->NavLastIds[ImGuiNavLayer_Main];
    const auto kept = std::find_if(t.last.begin(), t.last.end(), [&](const TabStop& s) { return s.id == last; });
    if (kept != t.last.end())
      t.target = *kept;
    else if (!t.last.empty())
      t.target = t.last.front();
    else
      ImGui::FocusWindow(g.CurrentWindow);
    return;
  }
  const ImGuiIO& io = g.IO;
  // Tab with Ctrl or Alt is left alone; key repeat is on, so a held Tab keeps moving.
  if (io.KeyCtrl || io.KeyAlt || !ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab), true)) return;
  // The active item counts first, then the navigation item only while its marker is shown;
  // otherwise nothing holds the focus.
  const ImGuiID current = g.ActiveId != 0 ? g.ActiveId : keyboard_marker_shown() ? g.NavId : 0;
  const auto it = std::find_if(t.last.begin(), t.last.end(), [&](const TabStop& s) { return s.id == current; });
  // Focus on nothing, or on a control not recorded last frame, leaves Tab to the toolkit.
  if (current == 0 || it == t.last.end()) return;
  const std::size_t n = t.last.size(), i = static_cast<std::size_t>(it - t.last.begin());
  // With 4 stops and the focus on the first (i = 0), Shift+Tab gives (0 + 3) % 4 = 3, the last;
  // Tab from the last gives (3 + 1) % 4 = 0.
  t.target = t.last[io.KeyShift ? (i + n - 1) % n : (i + 1) % n];
  // The toolkit's own Tab (to the next text box only) does not happen, and
  // a text box being edited is left.
  ImGui::NavMoveRequestCancel();
  if (g.ActiveId == current) ImGui::ClearActiveID();
}

void tab_stop(bool text_box) {
  const ImGuiContext& g = *GImGui;
  // Disabled controls are skipped, so Tab passes over them.
  if (g.LastItemData.InFlags & ImGuiItemFlags_Disabled) return;
  record_tab_stop(g.LastItemData.ID, text_box);
}

void tab_stop_id(unsigned id) { record_tab_stop(id, false); }

void enter_tab_order() { g_tabs.enter = true; }

void end_tab_order() {
  TabOrder& t = g_tabs;
  // The list is cleared after the move so that next frame starts from an empty list, whatever a
  // moved-from vector holds.
  t.last = std::move(t.now);
  t.now.clear();
  t.open = false;
  t.target = TabStop{};
}

}  // namespace vd
