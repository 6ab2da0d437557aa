/*
 * Gives no sweep figure, whatever sampler, context, candidate or count is passed.
 */
#include "figures_sweep_figure.hpp"

namespace vo {

std::optional<FigureDraft> sweep_figure(FigureSampler&, const FigureContext&, const SweepCandidate&, std::size_t) {
  return std::nullopt;
}

}  // namespace vo
