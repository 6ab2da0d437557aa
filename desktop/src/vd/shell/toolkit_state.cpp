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

}  // namespace vd
