// The further figure kinds that the figure builder tries in its fixed order:
// truth tables, genotype figures, the shape kinds (network, plane points,
// complex roots, list entries, matrix heat map, map bars, letter shift), the
// two-input grid, text prefixes and values side by side. Each gives a draft
// or nothing and never fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_sweep.hpp"

namespace vo {

std::optional<FigureDraft> truth_table_figure(FigureSampler& sampler, const FigureContext& context);
// 0, 1 or 2 drafts, the bar figure first.
std::vector<FigureDraft> genotype_figures(FigureSampler& sampler, const FigureContext& context);

std::optional<FigureDraft> graph_figure(const FigureContext& context);
std::optional<FigureDraft> plane_points_figure(const FigureContext& context);
std::optional<FigureDraft> complex_roots_figure(FigureSampler& sampler, const FigureContext& context,
                                                const std::vector<SweepCandidate>& candidates);
std::optional<FigureDraft> vector_entries_figure(const FigureContext& context);
std::optional<FigureDraft> matrix_heat_map_figure(const FigureContext& context);
std::optional<FigureDraft> answer_map_bars_figure(const FigureContext& context, std::size_t minimum);
std::optional<FigureDraft> letter_shift_figure(const FigureContext& context);

std::optional<FigureDraft> grid_sweep_figure(FigureSampler& sampler, const FigureContext& context,
                                             const SweepCandidate& c1, const SweepCandidate& c2);
// Does nothing when figures_made is 2 or more.
std::optional<FigureDraft> text_prefix_figure(FigureSampler& sampler, const FigureContext& context,
                                              std::size_t figures_made);
std::optional<FigureDraft> values_side_by_side_figure(const FigureContext& context, std::size_t minimum);

// Whether a text reads as a list of named truth values, or as a boolean
// formula (such texts are not swept for the numbers in them).
bool reads_as_name_list(std::string_view text);
bool reads_as_boolean_formula(std::string_view text);

}  // namespace vo
