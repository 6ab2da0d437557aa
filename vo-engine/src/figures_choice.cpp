/*
 * Gives no choice figure and no value texts: both functions ignore their arguments and return
 * empty results.
 */
#include "figures_choice.hpp"

namespace vo {

std::optional<FigureDraft> every_choice_figure(FigureSampler&, const FigureContext&) { return std::nullopt; }
std::vector<std::string> choice_value_texts(const std::vector<std::string>&, const std::vector<std::optional<double>>&) {
  return {};
}

}  // namespace vo
