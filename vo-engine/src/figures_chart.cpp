/*
 * Each chart helper returns a fixed class name, an empty text or list, or one of its inputs (or a
 * field of one) unchanged. The frame, legend and marker helpers append nothing to the text they
 * are given.
 */
#include "figures_chart.hpp"

namespace vo {

std::string fmt1(double) { return {}; }
// The series index is ignored: every line, dot, bar or band gets the one class of its kind.
std::string line_class(std::size_t) { return "vop-c"; }
std::string dot_class(std::size_t) { return "vop-d"; }
std::string bar_class(std::size_t) { return "vop-b"; }
std::string band_class(std::size_t) { return "vop-s"; }
// Every value maps to the axis's start, so all points on one axis coincide.
double axis_position(const ChartAxis& a, double) { return a.start; }
std::vector<double> nice_ticks(const ChartAxis& a) { return {a.lo}; }
void plot_frame(std::string&, const std::optional<ChartAxis>&, const std::optional<ChartAxis>&, std::string_view,
                std::string_view, std::string_view) {}
std::string path_data(const std::vector<PathPoint>&, const ChartAxis&, const ChartAxis&) { return {}; }
void legend(std::string&, const std::vector<LegendEntry>&) {}
void marker_note(std::string&, std::string_view) {}
// The character count is not applied; the label text comes back whole.
std::string range_label(std::string_view t, std::size_t) { return std::string(t); }
// The count is ignored, so the values are returned as given.
std::vector<double> thin_values(const std::vector<double>& v, std::size_t) { return v; }
std::string candidate_axis_title(const SweepCandidate& c) { return c.label; }
std::string output_display_name(const std::vector<OutputValue>&, std::string_view n) { return std::string(n); }
std::optional<std::string> output_short_text(const std::vector<OutputValue>&, const std::optional<std::string>&) {
  return std::nullopt;
}
std::vector<std::size_t> companion_lists(const ListOutput&, const std::vector<ListOutput>&, std::size_t) {
  return {};
}

}  // namespace vo
