// The window: SDL with an OpenGL context, the GUI toolkit's backends, the
// event loop that wakes for input and for workers' repaint requests, and the
// application object it drives every frame.
#pragma once

#include <optional>
#include <string>

namespace vd {

// Opens the window and runs until it closes; false with the error's text
// when the window or its drawing context cannot be created.
bool run_window(std::optional<std::string> open_value, std::optional<std::string> theme_value,
                std::optional<std::string> ask_value, std::string& error);

}  // namespace vd
