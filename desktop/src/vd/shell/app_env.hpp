// What the window session takes from and gives to the process environment:
// variables that keep the GL driver and SDL from writing to disk or starting
// a D-Bus daemon, the desktop's light or dark preference, and the message
// given when no display can be found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vd {

// Before SDL and the GL context start: turns off the GL driver's on-disk
// shader cache and the D-Bus session autolaunch (when there is no user bus
// to connect to), leaving alone any of these variables that the user has
// set.
void keep_session_off_disk();

// True when the user's session bus socket exists at $XDG_RUNTIME_DIR/bus
// (libdbus uses it when no bus address is set, without launching anything).
bool user_bus_exists();

// The desktop's preference: the portal's colour scheme when it answers 1
// (dark) or 2 (light); otherwise GTK_THEME, where a ":dark" suffix means
// dark; otherwise light. `gtk_theme` may be null.
bool desktop_prefers_dark(std::optional<std::uint32_t> portal_colour_scheme, const char* gtk_theme);

// Why the window cannot open when SDL found neither X11 nor Wayland, naming
// the variables it looked at (either may be null).
std::string no_display_message(const char* display, const char* wayland_display);

}  // namespace vd
