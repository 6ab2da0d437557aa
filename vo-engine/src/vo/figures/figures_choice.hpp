// Every-choice bars: the plotted quantity re-solved for every choice of the
// first choice or boolean input it depends on, the user's choice highlighted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_svg.hpp"

namespace vo {

std::optional<FigureDraft> every_choice_figure(FigureSampler& sampler, const FigureContext& context);

// "choice: value" per choice, "choice: no answer" without a value.
std::vector<std::string> choice_value_texts(const std::vector<std::string>& choices,
                                            const std::vector<std::optional<double>>& values);

}  // namespace vo
