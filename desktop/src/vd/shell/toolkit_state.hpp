// The toolkit state the shell reads or changes beyond the toolkit's public
// interface: the right edge of the region where the current window lays out
// items (kept in the work rectangle, which full-width and right-aligned
// items use, and the content region, which the available width is measured
// against), and whether an item holds the input. This is the one place that
// reaches into the toolkit's internal header. GUI thread, inside a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

// The selection of the text box drawn last, while it is being edited: its
// ends (from <= to) and the length of the box's text, in characters.
// Nothing when the item drawn last is not a text box being edited.
struct TextSelection {
  int from = 0;
  int to = 0;
  int length = 0;
};
std::optional<TextSelection> last_box_selection();

// The width from the cursor to the current text wrap position (the end of
// the content region when none is set).
float wrap_width();

// Lets the current line's text start at the line's top, whatever framed
// items another column laid out before.
void reset_line_text_offset();

// Text that works as a button: drawn in `color` where a label would be,
// reached and pressed with the keyboard (the focus marker drawn around it).
// `hovered` tells whether the pointer is over it. True when pressed.
// `id_text` names it.
bool text_button(std::string_view text, std::uint32_t color, bool& hovered, std::string_view id_text);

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
// The name of the top-level window that holds the keyboard focus, or null.
const char* focused_window_name();
void leave_text_box();
void keep_up_down_keys();

// Enter ends the editing of a one-line text box in the toolkit. Called
// right after such a box when Enter has just left it: the box takes the
// text cursor back in the next frame, where it was, so that typing and Tab
// go on from there.
void keep_text_box_after_enter();
// True while a text box is about to take the text cursor back (from
// keep_text_box_after_enter or the Tab order): for the frame's keys it
// counts as holding the focus.
bool text_box_pending();

// The Tab order of one region of a window (the page): the toolkit moves Tab
// only between text boxes, so the region keeps its own order of every
// control recorded in it, as drawn in the previous frame. Tab and Shift+Tab
// pressed while one of them holds the focus move it to the next or the
// previous one, wrapping at either end: a text box then takes the text
// cursor, any other control the focus marker (brought into view).
// begin_tab_order runs in the region's window before its controls,
// end_tab_order after them; tab_stop records the control drawn last (a
// disabled one is passed over), tab_stop_id a control by its identity (a
// selector, whose popup is drawn between it and the call).
// enter_tab_order asks the region to take the keyboard focus in its next
// frame: on the control that had it last, or else on its first one (with
// no control, the region's window takes the focus).
void begin_tab_order();
void enter_tab_order();
void tab_stop(bool text_box = false);
void tab_stop_id(unsigned id);
void end_tab_order();

}  // namespace vd
