// Every-choice bars: the plotted quantity for every choice of one input.
#include "vo/figures/figures_choice.hpp"

#include <algorithm>
#include <cmath>

#include "vo/engine/coerce.hpp"
#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_sweep.hpp"
#include "vo/core/num.hpp"
#include "vo/core/text.hpp"

namespace vo {

// A choice past the end of values gets "no answer", so values may be shorter than choices; choices
// ["a", "b"] with values [2.5] give "a: 2.5" and "b: no answer".
std::vector<std::string> choice_value_texts(const std::vector<std::string>& choices,
                                            const std::vector<std::optional<double>>& values) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const bool has = i < values.size() && values[i].has_value();
    out.push_back(choices[i] + ": " + (has ? format_g(4, *values[i]) : std::string("no answer")));
  }
  return out;
}

// Tries the inputs in the context's order and returns the first one that yields bars; only the
// first series entry is plotted, and nothing comes back when no input qualifies.
std::optional<FigureDraft> every_choice_figure(FigureSampler& sampler, const FigureContext& context) {
  if (context.series.empty()) return std::nullopt;
  const SeriesEntry& plotted = context.series.front();
  for (const NamedInput& input : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, input.first);
    if (!decl) continue;
    if (decl->type != "boolean" && decl->type != "choice") continue;
    const std::vector<std::string>& choices = decl->choices;
    // From 2 to 12 choices. The user's own choice reuses the existing outputs without a solve, so
    // only choices.size() - 1 solves must remain in the sampler.
    if (choices.size() < 2 || choices.size() > 12) continue;
    if (figure_sampler_remaining(sampler) < choices.size() - 1) continue;
    // Compared trimmed and lowercased on both sides; an input without a text becomes the empty
    // string.
    const std::string user =
        lower_text(trim_unicode_space(input_value_text(input.second).value_or(std::string())));
    std::vector<std::optional<double>> values;
    std::optional<std::size_t> highlight;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      // The user's choice takes its value from the existing outputs, not from a re-solve; with
      // duplicate matches the last one is highlighted.
      if (lower_text(choices[i]) == user) {
        values.push_back(output_number(context.outputs, plotted));
        highlight = i;
        continue;
      }
      std::optional<Answer> answer = figure_sampler_solve(sampler, inputs_with_value(context.inputs, input.first, choices[i]));
      // A failed solve still takes a slot, so values stays aligned index by index with choices.
      if (!answer) {
        values.push_back(std::nullopt);
        continue;
      }
      values.push_back(output_number(collect_output_values(*sampler.pack, sampler.key, *answer), plotted));
    }
    std::vector<double> present;
    for (const auto& v : values)
      if (v) present.push_back(*v);
    if (present.size() < 2) continue;
    const auto [mn, mx] = std::minmax_element(present.begin(), present.end());
    const double lo = *mn, hi = *mx;
    // The bars must differ by more than 1e-12 of the larger magnitude, and the negated test also
    // rejects NaN; 5.0 and 5.0000000000001 differ by 1e-13, below 5e-12, so that input is skipped.
    if (!(hi - lo > 1e-12 * std::max(std::fabs(lo), std::fabs(hi)))) continue;

    const std::string label = output_label(context.outputs, plotted);
    FigureDraft draft;
    draft.body = bars_one_series(choices, BarSeries{"", values}, highlight, capitalize_first(shorten_text(decl->desc, 50)),
                                 label, context.summary);
    draft.title = shorten_text(strip_paren_suffix(label), 60) + " for each choice of " +
                  lowercase_label(shorten_text(decl->desc, 50));
    // The caption quotes every choice, including those with no answer.
    std::string list;
    std::vector<std::string> texts = choice_value_texts(choices, values);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i) list += "; ";
      list += texts[i];
    }
    draft.caption = capitalize_first(strip_paren_suffix(label)) + " for every choice of " + input.first +
                    ", every other input as you entered it (highlighted: your choice). " + list + ".";
    return draft;
  }
  return std::nullopt;
}

}  // namespace vo
