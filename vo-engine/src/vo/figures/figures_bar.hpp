// The bar chart: categories along the horizontal axis, one bar per series
// in each category, a linear (through zero) or logarithmic value axis, value
// labels over few bars, category labels and a legend for several series.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vo {

struct BarSeries {
  std::string name;                     // legend text with two or more series
  std::vector<std::optional<double>> values;  // one per category; nothing draws no bar
};

// The body markup; empty when there are no categories or no values.
std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlights, std::string_view x_title,
                      std::string_view y_title, std::string_view note);

// bar_chart with one series and at most one highlighted category.
std::string bars_one_series(const std::vector<std::string>& categories, const BarSeries& series,
                            std::optional<std::size_t> highlight, std::string_view x_title,
                            std::string_view y_title, std::string_view note);

}  // namespace vo
