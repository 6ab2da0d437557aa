#include "vd/shell/app_env.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vd {

void keep_session_off_disk() {
  // Mesa writes its shader cache under the home folder from inside our
  // process; older releases read the second name.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
  // Without a session bus address, libdbus (used by SDL) connects to the
  // user bus at $XDG_RUNTIME_DIR/bus when there is one, and otherwise would
  // run `dbus-launch --autolaunch`, which starts a daemon that outlives us:
  // only then is the bus switched off.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if ((!bus || !*bus) && !user_bus_exists()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool user_bus_exists() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (!dir || !*dir) return false;
  const std::string path = std::string(dir) + "/bus";
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool desktop_prefers_dark(std::optional<std::uint32_t> portal_colour_scheme, const char* gtk_theme) {
  if (portal_colour_scheme == 1u) return true;
  if (portal_colour_scheme == 2u) return false;
  if (gtk_theme) {
    const std::string_view theme(gtk_theme);
    constexpr std::string_view kDark = ":dark";
    return theme.size() >= kDark.size() && theme.substr(theme.size() - kDark.size()) == kDark;
  }
  return false;
}

std::string no_display_message(const char* display, const char* wayland_display) {
  const bool x = display && *display, w = wayland_display && *wayland_display;
  std::string m = "no X11 or Wayland display was found (";
  if (!x && !w) return m + "neither DISPLAY nor WAYLAND_DISPLAY is set)";
  if (x) m += std::string("DISPLAY=") + display;
  if (x && w) m += ", ";
  if (w) m += std::string("WAYLAND_DISPLAY=") + wayland_display;
  return m + " could not be opened)";
}

}  // namespace vd
