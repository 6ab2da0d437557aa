// Which numbers of the user's inputs are worth sweeping: every variable
// number is listed, a budget-dependent handful is probed with a few
// re-solves, those that change nothing are dropped, and the rest are ranked.
#pragma once

#include <vector>

#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_sweep.hpp"

namespace vo {

// The candidates as built from the inputs, before the budget cut and
// probing (at most 10).
std::vector<SweepCandidate> construct_sweep_candidates(const FigureContext& context);

// The probed candidates, best first; may be empty.
std::vector<SweepCandidate> sweep_candidates(const FigureContext& context, FigureSampler& sampler);

}  // namespace vo
