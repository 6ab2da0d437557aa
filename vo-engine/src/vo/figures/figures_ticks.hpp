// The texts of one chart axis's tick labels. Labels are the general number
// format with 4 significant digits as long as those say something: every
// label distinct, all in one notation (plain decimals or powers of ten) and
// narrow enough for the room the axis has. Otherwise each label gets the
// digits the tick spacing needs, in whichever notation is narrower; and when
// even that is too wide, the axis is written relative to a round offset,
// which its title then states.
#pragma once

#include <string>
#include <vector>

namespace vo {

struct AxisTickTexts {
  std::vector<std::string> labels;  // one per tick, in tick order
  // The value subtracted from every tick before it was written, as text;
  // empty when the labels are the tick values themselves.
  std::string offset;
  bool offset_negative = false;  // the offset is below zero (its text is its magnitude)
};

// Labels for ascending ticks. `room` is the widest a label may be, in
// figure units of the tick labels' face (14 px monospace); labels that cannot
// be written that narrow come out as narrow as they can. An offset is used
// only when `offset_allowed` (the axis has a title to state it).
AxisTickTexts axis_tick_texts(const std::vector<double>& ticks, double room, bool offset_allowed);

// The width of a tick label as drawn.
double tick_label_width(const std::string& label);

// The axis title cut to `max_chars` characters with "…". With an offset the
// title states it, "Pressure − 101300 (Pa)" for the title "Pressure (Pa)"
// (the unit part stays last), and only the name part is cut: to `max_chars`
// characters and so that the whole, set as an axis title (15 px bold), is at
// most `room` wide.
std::string title_with_offset(const std::string& title, const AxisTickTexts& texts, std::size_t max_chars,
                              double room);

}  // namespace vo
