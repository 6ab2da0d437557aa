// The line chart: one to four series over a common x range, optional shaded
// bands for the text an output takes along x, the user's point marked, a
// legend and the frame; linear or logarithmic axes as the data ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/figures/figures_chart.hpp"

namespace vo {

struct LineSeries {
  std::string name;
  std::vector<PathPoint> points;  // in x order
};

struct ShadingItem {
  double x = 0.0;
  std::optional<std::string> text;
};

struct LineChart {
  std::vector<LineSeries> series;
  std::vector<ShadingItem> shading;
  double x_lo = 0.0;
  double x_hi = 1.0;
  std::string x_title;
  std::string y_title;
  std::optional<std::pair<double, double>> marker;
  std::string marker_label;
  std::string note;
  bool discrete = false;
  bool log_x = false;
};

// Appends the chart's markup to the body (with "CLIPID" placeholders).
void line_chart(std::string& body, const LineChart& chart);

}  // namespace vo
