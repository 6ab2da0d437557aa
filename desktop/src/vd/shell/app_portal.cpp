#include "vd/shell/app_portal.hpp"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vd/shell/app_env.hpp"

namespace vd {

std::optional<std::uint32_t> portal_colour_scheme() {
  // Without a session bus address libdbus connects to the user bus, and
  // without that it would try X11 autolaunch; the window session marks an
  // absent bus as "disabled:".
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus && std::string_view(bus).starts_with("disabled:")) return std::nullopt;
  if ((!bus || !*bus) && !user_bus_exists()) return std::nullopt;
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* conn = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
  if (!conn) {
    dbus_error_free(&err);
    return std::nullopt;
  }
  dbus_connection_set_exit_on_disconnect(conn, FALSE);
  std::optional<std::uint32_t> scheme;
  DBusMessage* msg = dbus_message_new_method_call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                  "org.freedesktop.portal.Settings", "Read");
  if (msg) {
    const char* ns = "org.freedesktop.appearance";
    const char* key = "color-scheme";
    dbus_message_append_args(msg, DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn, msg, 250, &err);
    if (reply) {
      DBusMessageIter it;
      if (dbus_message_iter_init(reply, &it)) {
        // A variant holding a variant holding a uint32.
        for (int depth = 0; depth < 3 && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT; ++depth) {
          DBusMessageIter inner;
          dbus_message_iter_recurse(&it, &inner);
          it = inner;
        }
        if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
          std::uint32_t v = 0;
          dbus_message_iter_get_basic(&it, &v);
          scheme = v;
        }
      }
      dbus_message_unref(reply);
    }
    dbus_message_unref(msg);
  }
  dbus_error_free(&err);
  dbus_connection_close(conn);
  dbus_connection_unref(conn);
  return scheme;
}

}  // namespace vd
