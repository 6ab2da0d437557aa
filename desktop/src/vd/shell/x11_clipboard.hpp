// The X clipboard read on a connection of its own, for a paste that must
// not be lost on a busy machine. The window's own reader asks the
// clipboard's owner and gives up after a second, handing over an empty text
// and taking the clipboard over with it; a program slow to answer (any, at
// a high load) then loses the paste. Here the owner is asked from a thread
// of its own, on its own connection, and is given as long as a person
// would wait; the window goes on drawing meanwhile.
#pragma once

#include <memory>

#include "vd/shell/one_line_paste.hpp"

struct SDL_Window;

namespace vd {

class X11Clipboard;

// A late clipboard reader for `window`, when the window is an X11 window
// and the X display opens; nothing otherwise. `wake` is called (from the
// reading thread) after each answer, to have the window draw a frame. The
// reader it gives (late_reader) holds it; when the last holder lets go,
// the reading thread stops.
std::shared_ptr<X11Clipboard> open_x11_clipboard(SDL_Window* window, void (*wake)());

// The reader to install with install_one_line_paste.
LateClipboard late_reader(const std::shared_ptr<X11Clipboard>& clipboard);

}  // namespace vd
