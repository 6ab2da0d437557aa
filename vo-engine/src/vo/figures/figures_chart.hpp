// Chart building blocks shared by every chart-drawing figure kind: data to
// pixel mapping, tick choice, the frame with grid lines, tick labels and
// axis titles, path data, legend and the note above a chart, and the small
// helpers that name axes and thin or pair data. Plot area: x 96 to 504,
// y 44 to 278 of the 520 x 340 view box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/figures/figures_sweep.hpp"
#include "vo/figures/figures_values.hpp"

namespace vo {

inline constexpr double FIGURE_WIDTH = 520.0;
inline constexpr double FIGURE_HEIGHT = 340.0;
inline constexpr double PLOT_LEFT = 96.0;
inline constexpr double PLOT_RIGHT = 504.0;
inline constexpr double PLOT_TOP = 44.0;
inline constexpr double PLOT_BOTTOM = 278.0;

// Plotted values that differ by at most this share of their magnitude are
// one value. No error bound of a re-solved value reaches a figure, so this
// stands in for it: a value comes from at most a few dozen floating-point
// operations, each rounded to half an ulp (1.1e-16), and the engine lets
// stand values whose rounding grows further by cancellation; 1e-10 is
// about a million ulps, above what that rounding leaves in the values a
// figure draws, and far below a difference a chart can show (a pixel is
// 1/234 of its value axis).
inline constexpr double PLOTTED_VALUE_NOISE = 1e-10;

// True when a and b are one value within PLOTTED_VALUE_NOISE.
bool same_plotted_value(double a, double b);

struct ChartAxis {
  double lo = 0.0;
  double hi = 1.0;
  double start = PLOT_LEFT;  // pixel of lo
  double end = PLOT_RIGHT;   // pixel of hi
  bool log = false;          // base-10 axis; lo and hi positive

  // A linear axis whose ends are one value (same_plotted_value) spans 10%
  // of that value either side of it instead (1 for 0): no axis is labelled
  // with the digits that rounding leaves.
  static ChartAxis span(double lo, double hi, double start, double end, bool log) {
    if (!log && lo < hi && same_plotted_value(lo, hi)) {
      const double c = lo + (hi - lo) / 2.0;
      const double d = c == 0.0 ? 1.0 : 0.1 * (c < 0.0 ? -c : c);
      lo = c - d;
      hi = c + d;
    }
    return {lo, hi, start, end, log};
  }
  static ChartAxis x_axis(double lo, double hi, bool log = false) { return span(lo, hi, PLOT_LEFT, PLOT_RIGHT, log); }
  static ChartAxis y_axis(double lo, double hi, bool log = false) { return span(lo, hi, PLOT_BOTTOM, PLOT_TOP, log); }
};

// A sample point (x, y); nothing stands for a sample without a value.
using PathPoint = std::optional<std::pair<double, double>>;

struct LegendEntry {
  std::string label;
  std::string cls;  // "vop-b".."vop-b4", "vop-c".., "vop-s".., "vop-d"..
};

// A list output of an answer: the output and its numbers.
struct ListOutput {
  const OutputValue* output = nullptr;
  std::vector<double> values;
};

// Fixed point with one digit after the point ("96.0", "-3.5").
std::string fmt1(double x);

// The series colour classes by index (mod 4): "vop-c".."vop-c4",
// "vop-d".."vop-d4", "vop-b".."vop-b4", "vop-s".."vop-s4".
std::string line_class(std::size_t i);
std::string dot_class(std::size_t i);
std::string bar_class(std::size_t i);
std::string band_class(std::size_t i);

// Pixel position of a data value (no clamping).
double axis_position(const ChartAxis& axis, double t);

// Tick values, ascending (at most 12 linear, a few decades on a log axis).
std::vector<double> nice_ticks(const ChartAxis& axis);

// Appends grid lines and tick labels of the given axes, the frame, the axis
// titles and the note.
void plot_frame(std::string& body, const std::optional<ChartAxis>& x, const std::optional<ChartAxis>& y,
                std::string_view x_title, std::string_view y_title, std::string_view note);

// The d attribute of a polyline; empty when no point is drawable.
std::string path_data(const std::vector<PathPoint>& points, const ChartAxis& x, const ChartAxis& y);

// Appends the legend (at most the last four entries with labels), right
// aligned at 504.
void legend(std::string& body, const std::vector<LegendEntry>& entries);

// Appends the note above the chart (nothing for an empty text), from the
// plot area's left edge, or further left when it would pass the figure's
// right edge.
void marker_note(std::string& body, std::string_view note);

// ".." and the last n-2 characters when the text is longer than n.
std::string range_label(std::string_view text, std::size_t n);

// k items spread over the list, first and last kept (the whole list when short).
std::vector<double> thin_values(const std::vector<double>& values, std::size_t k);

// "Label (unit)" of a sweep candidate.
std::string candidate_axis_title(const SweepCandidate& candidate);

// The description of the first output of that name, else the name.
std::string output_display_name(const std::vector<OutputValue>& outputs, std::string_view name);

// The short text of the first output of that name.
std::optional<std::string> output_short_text(const std::vector<OutputValue>& outputs,
                                             const std::optional<std::string>& name);

// Positions in `lists` of the list outputs related to the reference (same
// count, unit, wholeness and a related name), in order, at most max_count.
std::vector<std::size_t> companion_lists(const ListOutput& reference, const std::vector<ListOutput>& lists,
                                         std::size_t max_count);

}  // namespace vo
