/*
 * Both sweep-candidate builders return an empty list, whether or not a sampler is given.
 */
#include "figures_candidates.hpp"

namespace vo {

std::vector<SweepCandidate> construct_sweep_candidates(const FigureContext&) { return {}; }
std::vector<SweepCandidate> sweep_candidates(const FigureContext&, FigureSampler&) { return {}; }

}  // namespace vo
