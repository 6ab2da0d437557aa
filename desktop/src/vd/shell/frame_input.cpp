// The window's input as the toolkit takes it, frame by frame.
#include "vd/shell/frame_input.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace vd {

// A key pressed after a click returns before key_pressed_ is set, so that press is not counted in
// this batch.
bool FrameBatch::waits(const SDL_Event& event, bool typing) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (clicked_) return true;
      key_pressed_ = true;
      return false;
    case SDL_KEYUP:
      return key_pressed_;
    case SDL_TEXTINPUT:
      // Only text typed into a text box clears the flag; outside one, the release of a press that
      // typed text (such as Space) still waits.
      if (typing) key_pressed_ = false;
      return false;
    case SDL_MOUSEBUTTONDOWN:
      clicked_ = true;
      return false;
    default:
      return false;
  }
}

void pass_event(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  // Only key events carry their own modifiers; for any other event the backend's values, taken
  // from SDL's state, stand.
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  const Uint16 mod = event.key.keysym.mod;
  ImGuiIO& io = ImGui::GetIO();
  io.KeyCtrl = (mod & KMOD_CTRL) != 0;
  io.KeyShift = (mod & KMOD_SHIFT) != 0;
  io.KeyAlt = (mod & KMOD_ALT) != 0;
  io.KeySuper = (mod & KMOD_GUI) != 0;
}

}  // namespace vd
