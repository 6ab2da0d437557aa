// Labels and links drawn with the GUI toolkit: text wrapped at blanks only
// (so that no number is split), a link that the keyboard can reach, and a
// selectable row whose text is cut with "…" when it does not fit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vd {

// Text in the current font, wrapped at blanks at the current wrap position
// (the end of the content region when none is set), or at `width` when that
// is positive.
void wrapped_text(std::string_view text, float width = 0.0f);

// Text that goes on from the current line (after SameLine): its first line
// takes what is left of the line up to `left` + `width` (screen x), the
// others start at `left` and are `width` wide. Wrapped at blanks; a
// following item may be put on the same line as its last line.
void flowing_text(std::string_view text, float left, float width);

// The width of a text in the current font at its current size.
float text_width(std::string_view text);

// A frameless link in `color`, underlined while the pointer is over it; the
// keyboard reaches and presses it like a button. True when pressed.
bool link(std::string_view text, std::uint32_t color);

// A link as `link`, on one line as wide as the space left: a text too wide
// for it ends in "…" and shows whole in a tooltip. True when pressed.
bool fitted_link(std::string_view text, std::uint32_t color);

// A selectable row as wide as the space left; a text too wide for it ends
// in "…" and shows whole in a tooltip. True when clicked.
bool fitted_selectable(std::string_view text, bool selected);

// Moves the keyboard focus to the item drawn last, with the focus marker.
void focus_last_item();

// Before a frame starts: Enter presses the control that has the keyboard
// focus, as Space does.
void press_with_enter();

}  // namespace vd
