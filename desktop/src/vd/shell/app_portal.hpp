// The desktop's light or dark preference, asked of the desktop portal over
// the session bus (org.freedesktop.appearance color-scheme: 1 dark).
#pragma once

namespace vd {

// True when the portal answers "prefer dark" within 250 ms; false when it
// prefers light, has no preference, or cannot be asked.
bool desktop_prefers_dark();

}  // namespace vd
