// The toolkit state the shell reads or changes beyond the toolkit's public
// interface: the right edge of the region where the current window lays out
// items (kept in the work rectangle, which full-width and right-aligned
// items use, and the content region, which the available width is measured
// against), and whether an item holds the input. This is the one place that
// reaches into the toolkit's internal header. GUI thread, inside a frame.
#pragma once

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

}  // namespace vd
