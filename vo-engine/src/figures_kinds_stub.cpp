// Placeholder bodies of the further figure kinds: each gives nothing until
// its real body lands. A kind's placeholder is deleted here when its own
// source file defines it.
#include "figures_kinds.hpp"

namespace vo {

std::optional<FigureDraft> truth_table_figure(FigureSampler&, const FigureContext&) { return std::nullopt; }
std::vector<FigureDraft> genotype_figures(FigureSampler&, const FigureContext&) { return {}; }
std::optional<FigureDraft> complex_roots_figure(FigureSampler&, const FigureContext&,
                                                const std::vector<SweepCandidate>&) {
  return std::nullopt;
}
std::optional<FigureDraft> grid_sweep_figure(FigureSampler&, const FigureContext&, const SweepCandidate&,
                                             const SweepCandidate&) {
  return std::nullopt;
}
std::optional<FigureDraft> text_prefix_figure(FigureSampler&, const FigureContext&, std::size_t) {
  return std::nullopt;
}

}  // namespace vo
