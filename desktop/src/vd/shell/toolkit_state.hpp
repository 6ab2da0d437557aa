// The toolkit state the shell reads or changes beyond the toolkit's public
// interface: the right edge of the region where the current window lays out
// items (kept in the work rectangle, which full-width and right-aligned
// items use, and the content region, which the available width is measured
// against), and whether an item holds the input. This is the one place that
// reaches into the toolkit's internal header. GUI thread, inside a frame.
#pragma once

#include <cstdint>
#include <string_view>

namespace vd {

// The right edges (screen x) of the current window's work rectangle and
// content region.
struct RightEdges {
  float work = 0.0f;
  float content = 0.0f;
};

RightEdges right_edges();

// Sets both right edges of the current window to screen x `x`.
void set_right_edges(float x);

// Sets the right edges of the current window to saved values.
void set_right_edges(RightEdges edges);

// Whether an item (a text field being edited, a button held down, ...) is
// active.
bool item_active();

// The width from the cursor to the current text wrap position (the end of
// the content region when none is set).
float wrap_width();

// Lets the current line's text start at the line's top, whatever framed
// items another column laid out before.
void reset_line_text_offset();

// Text that works as a button: drawn in `color` where a label would be,
// reached and pressed with the keyboard (the focus marker drawn around it).
// `hovered` tells whether the pointer is over it. True when pressed.
// `id_text` names it when given (else `text` does).
bool text_button(std::string_view text, std::uint32_t color, bool& hovered, std::string_view id_text = {});

// Keyboard navigation: the id of the item drawn last; moving the keyboard
// focus to an item of the current window with the focus marker shown, as
// when the arrow keys reach it; whether the marker is shown; leaving the
// text box being edited; keeping Up and Down with the one-line text box
// drawn last while it is edited (instead of moving the focus).
unsigned last_item_id();
// Takes back this frame's keyboard press of the control under the focus
// marker (worked out when the frame began), so that no control acts on it.
void drop_keyboard_press();
void focus_item(unsigned id);
bool keyboard_marker_shown();
void leave_text_box();
void keep_up_down_keys();

}  // namespace vd
