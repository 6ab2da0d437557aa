// The desktop portal's colour scheme, asked over the session bus
// (org.freedesktop.appearance color-scheme: 0 no preference, 1 dark,
// 2 light).
#pragma once

#include <cstdint>
#include <optional>

namespace vd {

// The portal's answer within 250 ms; none when there is no usable session
// bus or the portal does not answer.
std::optional<std::uint32_t> portal_colour_scheme();

}  // namespace vd
