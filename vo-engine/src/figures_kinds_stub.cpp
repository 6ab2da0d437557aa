// Placeholder bodies of the further figure kinds: each gives nothing until
// its real body lands. A kind's placeholder is deleted here when its own
// source file defines it.
#include "figures_kinds.hpp"

namespace vo {

// Gives no truth-table draft for any sampler or context, and the sampler is not consulted.
std::optional<FigureDraft> truth_table_figure(FigureSampler&, const FigureContext&) { return std::nullopt; }
// Returns an empty vector rather than nothing, so callers get zero genotype drafts.
std::vector<FigureDraft> genotype_figures(FigureSampler&, const FigureContext&) { return {}; }
std::optional<FigureDraft> graph_figure(const FigureContext&) { return std::nullopt; }
std::optional<FigureDraft> plane_points_figure(const FigureContext&) { return std::nullopt; }
// The sweep candidates are not read, and no complex-roots draft results.
std::optional<FigureDraft> complex_roots_figure(FigureSampler&, const FigureContext&,
                                                const std::vector<SweepCandidate>&) {
  return std::nullopt;
}
std::optional<FigureDraft> vector_entries_figure(const FigureContext&) { return std::nullopt; }
std::optional<FigureDraft> matrix_heat_map_figure(const FigureContext&) { return std::nullopt; }
// The count argument is ignored, and no bar draft results.
std::optional<FigureDraft> answer_map_bars_figure(const FigureContext&, std::size_t) { return std::nullopt; }
std::optional<FigureDraft> letter_shift_figure(const FigureContext&) { return std::nullopt; }
// Neither candidate is swept and the sampler is left untouched, so the result is empty for every
// call.
std::optional<FigureDraft> grid_sweep_figure(FigureSampler&, const FigureContext&, const SweepCandidate&,
                                             const SweepCandidate&) {
  return std::nullopt;
}
// The sampler and the count are ignored, and no prefix draft results.
std::optional<FigureDraft> text_prefix_figure(FigureSampler&, const FigureContext&, std::size_t) {
  return std::nullopt;
}
std::optional<FigureDraft> values_side_by_side_figure(const FigureContext&, std::size_t) { return std::nullopt; }
// Both text classifiers answer false for every input, so no text counts as a name list or a
// boolean formula.
bool reads_as_name_list(std::string_view) { return false; }
bool reads_as_boolean_formula(std::string_view) { return false; }

}  // namespace vo
