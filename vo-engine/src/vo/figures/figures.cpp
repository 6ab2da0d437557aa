// The figures operation and the figure builder: the fixed order in which the
// figure kinds are tried for one answer.
#include "vo/figures/figures.hpp"

#include <cmath>

#include "vo/expr/expr_precise.hpp"
#include "vo/figures/figures_candidates.hpp"
#include "vo/figures/figures_choice.hpp"
#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_sweep_figure.hpp"

namespace vo {
namespace {

// Points for a sweep granted from r remaining samples: max(min(r, 9),
// floor(share x r)), at most `most`.
std::size_t sweep_points(std::uint64_t r, double share, std::uint64_t most) {
  // For example, r = 100 with share 0.4 and most 41 gives floor(40) = 40, and max(9, 40) = 40 is
  // under 41, so 40 points. With r = 5, the floor is 2, so min(5, 9) = 5 wins and the sweep takes
  // every remaining sample.
  std::uint64_t part = static_cast<std::uint64_t>(share * static_cast<double>(r));
  return static_cast<std::size_t>(std::min(std::max(std::min<std::uint64_t>(r, 9), part), most));
}

}  // namespace

std::vector<Figure> build_figures(const Pack& pack, std::string_view key, const NamedInputs& inputs,
                                  std::optional<double> ms, const std::optional<std::string>& target,
                                  std::optional<std::uint64_t> budget, std::optional<CachedAnswer> cached) {
  // The re-solves vary an input or two of the same capability: the precise
  // steps that read none of them are taken once for all (the pack's trees
  // live as long as the build).
  PreciseSharedSteps shared_steps;
  FigureSampler sampler = figure_sampler_new(pack, std::string(key), target, ms, budget);
  std::optional<Answer> answer;
  // A cached answer is used only when it is solved. The sampler then takes its recorded step count
  // as the cost instead of solving again. Any other cached outcome is ignored and the inputs are
  // solved here.
  if (cached && cached->answer.outcome == Outcome::Solved) {
    figure_sampler_set_cost(sampler, cached->steps);
    answer = std::move(cached->answer);
  } else {
    answer = figure_sampler_solve(sampler, inputs);
  }
  cached.reset();
  std::vector<Figure> figures;
  // A solve that gave no answer yields the empty list, not a failure.
  if (!answer) return figures;
  std::optional<FigureContext> ctx = build_figure_context(pack, key, *answer, inputs);
  answer.reset();
  if (!ctx) return figures;
  const FigureContext& context = *ctx;
  auto push = [&](std::optional<FigureDraft> draft) {
    push_figure(context.caption_tail, context.figure_key, figures, std::move(draft));
  };

  std::vector<SweepCandidate> candidates = sweep_candidates(context, sampler);
  // When the candidate search used up the sampler, no sweep is tried. That covers the first and
  // second sweeps, the grid sweep and the root figure, which all get an empty list.
  if (figure_sampler_spent(sampler)) candidates.clear();

  // The first sweep.
  bool first_sweep_drawn = false;
  if (!candidates.empty()) {
    std::size_t n = sweep_points(figure_sampler_remaining(sampler), 0.4, 41);
    // A pole the sweep finds bounds every later figure of the candidate.
    PoleFreeStretch stretch;
    std::optional<FigureDraft> draft = sweep_figure(sampler, context, candidates[0], n, &stretch);
    // The stretch is stored even when no draft came back, so the later figures of this candidate
    // still see the bound.
    candidates[0].stretch = stretch;
    // This decides whether the second sweep moves on to candidates[1] or tries candidates[0] again
    // with a larger share.
    first_sweep_drawn = draft.has_value();
    push(std::move(draft));
  }
  if (!context.series.empty()) push(every_choice_figure(sampler, context));
  push(truth_table_figure(sampler, context));
  for (FigureDraft& d : genotype_figures(sampler, context)) push(std::move(d));

  // The shape kinds: all are built, the first two that exist are pushed.
  {
    // All seven kinds are built, including the root figure, which reads the sampler. The array
    // order is the priority, and `pushed` counts the non-empty drafts handed to push.
    std::optional<FigureDraft> shapes[7];
    shapes[0] = graph_figure(context);
    shapes[1] = plane_points_figure(context);
    shapes[2] = complex_roots_figure(sampler, context, candidates);
    shapes[3] = vector_entries_figure(context);
    shapes[4] = matrix_heat_map_figure(context);
    shapes[5] = answer_map_bars_figure(context, 2);
    shapes[6] = letter_shift_figure(context);
    int pushed = 0;
    for (auto& s : shapes) {
      if (pushed == 2) break;
      if (!s) continue;
      push(std::move(s));
      ++pushed;
    }
  }

  // The grid sweep needs two whole-value candidates, neither of them in text, with a text output
  // on the first.
  if (candidates.size() >= 2 && candidates[0].text_output && candidates[0].source == SweepCandidate::Source::Whole &&
      candidates[1].source == SweepCandidate::Source::Whole && !candidates[0].in_text() && !candidates[1].in_text())
    push(grid_sweep_figure(sampler, context, candidates[0], candidates[1]));

  // Once four figures exist, none of the later kinds is tried.
  if (figures.size() >= MAX_FIGURES) return figures;

  // The second sweep.
  if (figures.size() < 3) {
    std::size_t index = first_sweep_drawn ? 1 : 0;
    if (index < candidates.size()) {
      // For example, 50 remaining samples give max(9, 30) = 30, capped to 29. With 4 remaining the
      // result is 4, which is below 5, so the second sweep is skipped.
      std::size_t n = sweep_points(figure_sampler_remaining(sampler), 0.6, 29);
      if (n >= 5) {
        std::optional<FigureDraft> draft = sweep_figure(sampler, context, candidates[index], n);
        if (draft) {
          push(std::move(draft));
        } else if (index + 1 < candidates.size() && figures.size() <= 2) {
          // The points are counted again because the failed sweep may have spent samples.
          n = sweep_points(figure_sampler_remaining(sampler), 0.6, 29);
          if (n >= 5) push(sweep_figure(sampler, context, candidates[index + 1], n));
        }
      }
    }
  }
  if (figures.size() >= MAX_FIGURES) return figures;
  // The fallbacks run in order, each only while figures are still short. The text prefix needs a
  // first series entry that is not an entry, then come two or more values of one unit, then a
  // one-member map, and last a single value.
  if (figures.size() < 2 && !context.series.empty() && !context.series.front().is_entry())
    push(text_prefix_figure(sampler, context, figures.size()));
  if (figures.size() < 2) push(values_side_by_side_figure(context, 2));
  if (figures.empty()) push(answer_map_bars_figure(context, 1));
  if (figures.empty()) push(values_side_by_side_figure(context, 1));
  return figures;
}

std::string figure_list_json(const std::vector<Figure>& figures) {
  // Keys are written in the fixed order slug, title, svg, caption, and dump gives compact text.
  Json out = Json::array();
  for (const Figure& f : figures) {
    Json o = Json::object();
    o.push("slug", Json(f.slug));
    o.push("title", Json(f.title));
    o.push("svg", Json(f.svg));
    o.push("caption", Json(f.caption));
    out.push(std::move(o));
  }
  return out.dump();
}

namespace {

NamedInputs request_inputs(const Json& request) {
  NamedInputs inputs;
  const Json* in = request.find("inputs");
  if (!in) return inputs;
  // In object form, each member gives one input, name to value, in member order.
  if (in->is_object()) {
    for (const JsonMember& m : in->members()) {
      // Inputs past MAX_FIGURE_INPUTS (64) are dropped silently.
      if (inputs.size() >= MAX_FIGURE_INPUTS) break;
      inputs.emplace_back(m.first, input_value_from_json(m.second));
    }
  } else if (in->is_array()) {
    for (const Json& e : in->items()) {
      if (inputs.size() >= MAX_FIGURE_INPUTS) break;
      std::string name;
      if (e.is_array() && !e.items().empty() && e.items()[0].is_string()) name = e.items()[0].text();
      const bool has_value = e.is_array() && e.items().size() >= 2;
      inputs.emplace_back(std::move(name), input_value_from_json(has_value ? e.items()[1] : Json()));
    }
  }
  // A missing "inputs", or one that is neither an object nor an array, gives no inputs.
  return inputs;
}

}  // namespace

std::string figures(const Pack& pack, std::string_view request) {
  // A request the solve entry refuses for its size draws nothing either.
  if (request.size() > kMaxRequestBytes) return "[]";
  Fallible<Json> parsed = json_parse(request);
  if (!parsed) return "[]";
  const Json& req = *parsed;
  NamedInputs inputs = request_inputs(req);

  std::optional<std::uint64_t> budget;
  if (const Json* b = req.find("budget"); b && b->is_number()) {
    std::string_view t = b->text();
    // Only plain digits, with an optional leading '+', set a budget. For example, "+500" gives
    // 500, while "1e3", "12.5" or "-3" leave the budget unset.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    bool digits = !t.empty();
    for (char c : t)
      if (c < '0' || c > '9') digits = false;
    if (digits) budget = number_text_u64(t);
  }
  std::optional<double> ms;
  if (const Json* m = req.find("ms"); m && m->is_number()) {
    std::optional<double> x = m->as_f64();
    // A zero, negative or non-finite "ms" leaves the time limit unset.
    if (x && std::isfinite(*x) && *x > 0.0) ms = x;
  }
  // `k` is matched against the last answer's key, while `key` is the capability, empty when the
  // request has no string "key".
  const std::string k = figure_request_key(req);
  std::string key;
  if (const Json* kj = req.find("key"); kj && kj->is_string()) key = kj->text();
  std::optional<std::string> target;
  if (const Json* t = req.find("target"); t && t->is_string()) target = t->text();

  std::optional<CachedAnswer> cached;
  // The answer left by the last solve on this thread is reused only under the same request key. It
  // is copied, so it stays stored for later calls.
  if (const std::optional<LastAnswer>& last = last_answer(); last && last->key() == k)
    cached = CachedAnswer{last->answer, last->steps};

  std::vector<Figure> list = build_figures(pack, key, inputs, ms, target, budget, std::move(cached));
  std::string out = figure_list_json(list);
  drop_figure_list(list);
  return out;
}

std::string figures_json(const Pack& pack, std::string_view request) { return figures(pack, request); }

// Swapping with an empty vector releases the capacity as well, which clear would keep.
void drop_figure_list(std::vector<Figure>& figures) { std::vector<Figure>().swap(figures); }

}  // namespace vo
