/*
 * Both bar-chart entry points, for several series and for one, ignore their labels, series,
 * indices and title texts and return an empty string.
 */
#include "figures_bar.hpp"

namespace vo {

std::string bar_chart(const std::vector<std::string>&, const std::vector<BarSeries>&, const std::vector<std::size_t>&,
                      std::string_view, std::string_view, std::string_view) {
  return {};
}
std::string bars_one_series(const std::vector<std::string>&, const BarSeries&, std::optional<std::size_t>,
                            std::string_view, std::string_view, std::string_view) {
  return {};
}

}  // namespace vo
