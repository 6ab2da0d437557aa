// The one-input sweep figure: the capability re-solved with one candidate
// number across its range, every other input as the user entered it, drawn
// as a line chart with the user's point marked and text regimes shaded.
#pragma once

#include <cstddef>
#include <optional>

#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_sweep.hpp"

namespace vo {

// The sweep keeps to the stretch around the user's value that holds no pole
// of the answer; when it finds a pole, it gives that stretch in `found`
// (also when it then draws nothing), for later sweeps of the candidate.
std::optional<FigureDraft> sweep_figure(FigureSampler& sampler, const FigureContext& context,
                                        const SweepCandidate& candidate, std::size_t n,
                                        PoleFreeStretch* found = nullptr);

}  // namespace vo
