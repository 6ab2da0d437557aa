// The unit boxes of a capability form: one width for every unit box of a
// form, so that they line up, wide enough to show whole the longest unit
// that the form's fields are given in (their worked example's unit and
// their quantity kind's own unit).
#pragma once

#include <functional>
#include <string_view>

#include "vd/bridge/data.hpp"

namespace vd {

// The narrowest a unit box is drawn, frame included.
inline constexpr float kUnitBoxMinWidth = 84.0f;
// The frame padding on either side of a unit box's text.
inline constexpr float kUnitBoxPadding = 6.0f;
// Room beyond the text for the text cursor, which stands after its last
// character.
inline constexpr float kUnitBoxCursorRoom = 2.0f;

// The width of the form's unit boxes, frame included: the widest unit of
// its fields that have a unit box, as `text_width` measures it, with the
// padding on both sides and the cursor's room; at least kUnitBoxMinWidth.
float unit_box_width(const CapabilityForm& form, const std::function<float(std::string_view)>& text_width);

}  // namespace vd
