// Sweep candidates: construction from the inputs, probing and ranking.
#include "vo/figures/figures_candidates.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "vo/engine/coerce.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_text_readers.hpp"
#include "vo/core/strings.hpp"

namespace vo {
namespace {

// A missing declaration, a failed coercion or a coerced value of another kind all give nothing.
std::optional<std::vector<double>> coerced_vector(const InputDecl& decl, const InputValue& value) {
  if (!decl.declaration) return std::nullopt;
  CoerceResult r = coerce_input(*decl.declaration, value);
  if (r.index() != 0) return std::nullopt;
  const CoercedInput& c = std::get<0>(r);
  if (c.kind() != CoercedInput::Vector) return std::nullopt;
  return std::get<4>(c.value);
}

std::optional<std::vector<std::vector<double>>> coerced_matrix(const InputDecl& decl, const InputValue& value) {
  if (!decl.declaration) return std::nullopt;
  CoerceResult r = coerce_input(*decl.declaration, value);
  if (r.index() != 0) return std::nullopt;
  const CoercedInput& c = std::get<0>(r);
  if (c.kind() != CoercedInput::Matrix) return std::nullopt;
  return std::get<5>(c.value);
}

std::optional<std::vector<Edge>> coerced_edges(const InputDecl& decl, const InputValue& value) {
  if (!decl.declaration) return std::nullopt;
  CoerceResult r = coerce_input(*decl.declaration, value);
  if (r.index() != 0) return std::nullopt;
  const CoercedInput& c = std::get<0>(r);
  if (c.kind() != CoercedInput::Edges) return std::nullopt;
  return std::get<6>(c.value);
}

// The numbers written inside a text: runs of ASCII digits that do not touch
// a decimal point and have at most 6 digits, at most 2 of them.
std::vector<std::pair<std::size_t, std::size_t>> text_numbers(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t i = 0;
  // Scanning stops after two accepted runs. In "3.5 then 12 then 7 then 9" the 3 and 5 touch the
  // point and are skipped, so 12 and 7 are kept.
  while (i < text.size() && runs.size() < 2) {
    if (!is_ascii_digit(text[i])) {
      ++i;
      continue;
    }
    std::size_t s = i;
    while (i < text.size() && is_ascii_digit(text[i])) ++i;
    std::size_t e = i;
    if (s > 0 && text[s - 1] == '.') continue;
    if (e + 1 < text.size() && text[e] == '.' && is_ascii_digit(text[e + 1])) continue;
    // A run longer than 6 digits is consumed and skipped, so none of its digits can start another
    // run.
    if (e - s > 6) continue;
    runs.emplace_back(s, e);
  }
  return runs;
}

}  // namespace

// Number and integer inputs fill list_b, numbers inside texts and vector entries fill list_a, and
// matrix cells fill list_c. list_a only tops up list_b, and matrix cells are used only when both
// give nothing.
std::vector<SweepCandidate> construct_sweep_candidates(const FigureContext& context) {
  std::vector<SweepCandidate> list_a, list_b, list_c;
  for (const NamedInput& input : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, input.first);
    if (!decl) continue;
    const std::string base = decl->desc.empty() ? decl->name : decl->desc;
    const std::string& type = decl->type;
    if (type == "number" || type == "integer") {
      std::optional<std::string> text = input_value_text(input.second);
      if (!text) continue;
      std::optional<std::pair<double, std::string>> num = parse_number_text(*text);
      if (!num) continue;
      SweepCandidate c;
      c.input_name = input.first;
      c.value = num->first;
      // The declared limits compared with the number as written.
      c.min = limit_in_unit(*decl, decl->min, num->second);
      c.max = limit_in_unit(*decl, decl->max, num->second);
      c.label = base;
      if (type == "integer") {
        // Integer inputs are skipped when written with a unit, when they have a fraction, or when
        // their size passes 1e15, the point beyond which a double no longer holds each whole
        // number.
        if (!num->second.empty() || std::fabs(c.value) > 1e15 || c.value != std::trunc(c.value)) continue;
        c.integer = true;
      } else {
        c.unit_written = num->second;
        c.unit = num->second.empty() ? decl->unit : num->second;
      }
      list_b.push_back(std::move(c));
    } else if (type == "text") {
      std::optional<std::string> text = input_value_text(input.second);
      if (!text || text->size() > 400) continue;
      // Digits in texts that read as name lists or formulas are truth values or constants, not
      // quantities.
      if (parse_name_list(*text) || scan_boolean_formula(*text)) continue;
      for (auto [s, e] : text_numbers(*text)) {
        SweepCandidate c;
        c.input_name = input.first;
        // A run has at most 6 digits, so stod cannot overflow here.
        c.value = std::stod(text->substr(s, e - s));
        c.integer = true;
        c.text = *text;
        c.text_span = {s, e};
        // Named by its value as a whole number: "007" is the number 7.
        c.label = "the number " + std::to_string(static_cast<long long>(c.value)) + " in " + input.first + " (" +
                  shorten_text(*text, 24) + ")";
        list_a.push_back(std::move(c));
      }
    } else if (type == "vector") {
      std::optional<std::vector<double>> v = coerced_vector(*decl, input.second);
      // Each of the first 6 entries becomes a candidate. It carries the whole vector so that only
      // its own entry is replaced when it is swept.
      if (!v || v->empty() || v->size() > 64) continue;
      for (std::size_t k = 0; k < v->size() && k < 6; ++k) {
        SweepCandidate c;
        c.source = SweepCandidate::Source::Entry;
        c.entry_index = k;
        c.entry_values = *v;
        c.value = (*v)[k];
        c.input_name = input.first;
        c.label = base + ", entry " + std::to_string(k + 1);
        c.unit = decl->unit;
        list_a.push_back(std::move(c));
      }
    } else if (type == "matrix") {
      std::optional<std::vector<std::vector<double>>> m = coerced_matrix(*decl, input.second);
      if (!m || m->empty() || m->front().empty()) continue;
      const std::size_t cols = m->front().size();
      // The column count comes from the first row. The cells are flattened row by row, so with 2
      // columns cell 3 is labelled row 2, column 2.
      if (m->size() * cols > 400) continue;
      std::vector<double> all;
      for (const auto& row : *m) all.insert(all.end(), row.begin(), row.end());
      for (std::size_t k = 0; k < all.size() && k < 4; ++k) {
        SweepCandidate c;
        c.source = SweepCandidate::Source::Entry;
        c.columns = cols;
        c.entry_index = k;
        c.entry_values = all;
        c.value = all[k];
        c.input_name = input.first;
        c.label = base + ", row " + std::to_string(k / cols + 1) + " column " + std::to_string(k % cols + 1);
        c.unit = decl->unit;
        list_c.push_back(std::move(c));
      }
    }
  }
  if (list_b.size() < 10) {
    // With 3 number inputs and 12 entries in list_a, min(7, 8, 12) = 7 entries are added, giving
    // 10.
    std::size_t take = std::min<std::size_t>({10 - list_b.size(), 8, list_a.size()});
    for (std::size_t i = 0; i < take; ++i) list_b.push_back(list_a[i]);
  }
  std::vector<SweepCandidate> out = list_b.empty() ? std::move(list_c) : std::move(list_b);
  if (out.size() > 10) out.resize(10);

  // A number input that names a node of a graph input is not a quantity.
  std::set<std::string> nodes;
  // Only the first 200 edges of each edges input name nodes.
  for (const NamedInput& input : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, input.first);
    if (!decl || decl->type != "edges") continue;
    std::optional<std::vector<Edge>> edges = coerced_edges(*decl, input.second);
    if (!edges) continue;
    for (std::size_t i = 0; i < edges->size() && i < 200; ++i) {
      nodes.insert((*edges)[i].u);
      nodes.insert((*edges)[i].v);
    }
  }
  if (!nodes.empty()) {
    // Only number and vector candidates are checked. A whole value of 3 is dropped when a node is
    // named "3".
    std::erase_if(out, [&](const SweepCandidate& c) {
      const InputDecl* decl = find_input_decl(context.decls, c.input_name);
      if (!decl || (decl->type != "number" && decl->type != "vector")) return false;
      if (c.value != std::trunc(c.value)) return false;
      return nodes.count(std::to_string(round_to_i64(c.value))) > 0;
    });
  }
  return out;
}

namespace {

struct ProbeSet {
  std::vector<double> values;
  std::optional<double> step;
  enum class Kind { Plain, Symmetric, Scale, Window } kind = Kind::Plain;
};

// Integers get six pairs v±k, the first with k = round(0.4·|v|) and at least 1. For v = 20 that
// gives {12, 28}, {19, 21} and so on. A whole input of 10 or more outside text also gets a window
// of v±1 to v±40.
std::vector<ProbeSet> probe_sets(const SweepCandidate& c) {
  const double v = c.value;
  std::vector<ProbeSet> sets;
  const bool whole_input = c.source == SweepCandidate::Source::Whole;
  if (c.integer) {
    double d = std::max(std::round(0.4 * std::fabs(v)), 1.0);
    for (double k : {d, 1.0, 2.0, 3.0, 4.0, 6.0}) sets.push_back({{v - k, v + k}, std::nullopt, ProbeSet::Kind::Plain});
    if (std::fabs(v) >= 10.0 && !c.in_text() && whole_input) {
      ProbeSet w;
      w.kind = ProbeSet::Kind::Window;
      for (int k = 1; k <= 40; ++k) {
        w.values.push_back(v - k);
        w.values.push_back(v + k);
      }
      sets.push_back(std::move(w));
    }
    return sets;
  }
  if (v != 0.0) {
    sets.push_back({{0.6 * v, 1.4 * v}, std::nullopt, ProbeSet::Kind::Plain});
    sets.push_back({{0.9 * v, 1.1 * v}, std::nullopt, ProbeSet::Kind::Plain});
    sets.push_back({{0.99 * v, 1.01 * v}, std::nullopt, ProbeSet::Kind::Plain});
  } else {
    sets.push_back({{-0.5, 0.5}, std::nullopt, ProbeSet::Kind::Plain});
    sets.push_back({{-0.05, 0.05}, std::nullopt, ProbeSet::Kind::Plain});
  }
  // Half and whole steps are tried only where 2v is whole and |v| is at most 50. The step is kept
  // for the chart.
  if (whole_input && !c.in_text() && std::fabs(v) <= 50.0 && 2.0 * v == std::trunc(2.0 * v)) {
    sets.push_back({{v - 0.5, v + 0.5}, 0.5, ProbeSet::Kind::Plain});
    sets.push_back({{v - 1.0, v + 1.0}, 1.0, ProbeSet::Kind::Plain});
  }
  // The symmetric span is ±2|v|, or ±3 at zero: for v = -2 it gives {-6, 2}.
  double w = v == 0.0 ? 3.0 : 2.0 * std::fabs(v);
  sets.push_back({{v - w, v + w}, std::nullopt, ProbeSet::Kind::Symmetric});
  if (v > 0.0 && !c.in_text() && !c.is_matrix_entry())
    sets.push_back({{v / 10.0, 10.0 * v, v / 3.0, 3.0 * v}, std::nullopt, ProbeSet::Kind::Scale});
  return sets;
}

// The result lies in [0, 1] for finite values: a = 3 and b = 1 give 0.5. The tiny addend turns 0/0
// into 0, and infinities give NaN, which the caller drops.
double relative_change(double a, double b) { return std::fabs(a - b) / (std::fabs(a) + std::fabs(b) + 1e-300); }

}  // namespace

std::vector<SweepCandidate> sweep_candidates(const FigureContext& context, FigureSampler& sampler) {
  std::vector<SweepCandidate> cands = construct_sweep_candidates(context);
  {
    // One candidate is kept per 10 remaining solves, and at least one: 35 remaining keep 3.
    std::size_t keep = std::max<std::uint64_t>(figure_sampler_remaining(sampler) / 10, 1);
    if (cands.size() > keep) cands.resize(keep);
  }
  if (cands.empty()) return cands;

  // The yardsticks: tracked numbers and watched texts with their baselines.
  std::vector<SeriesEntry> tracked;
  // When the context's series starts with a list entry, that series is tracked as given; otherwise
  // up to 12 finite number outputs are tracked whole. A missing baseline means that yardstick
  // never counts as changed.
  const bool list_series = !context.series.empty() && context.series.front().is_entry();
  if (list_series) {
    tracked = context.series;
  } else {
    for (const OutputValue& o : context.outputs) {
      if (tracked.size() >= 12) break;
      if (json_finite_number(o.value)) tracked.push_back(SeriesEntry::whole(o.name));
    }
  }
  std::vector<std::optional<double>> baseline;
  for (const SeriesEntry& t : tracked) baseline.push_back(output_number(context.outputs, t));
  std::vector<std::string> watched;
  // The context's short text comes first, then other short texts up to 4 in all, skipping names
  // ending in "_exact" and repeats.
  if (context.short_text_output) watched.push_back(*context.short_text_output);
  for (const OutputValue& o : context.outputs) {
    if (watched.size() >= 4) break;
    if (!json_value_short_text(o.value)) continue;
    if (o.name.size() >= 6 && o.name.compare(o.name.size() - 6, 6, "_exact") == 0) continue;
    if (std::find(watched.begin(), watched.end(), o.name) != watched.end()) continue;
    watched.push_back(o.name);
  }
  std::vector<std::optional<std::string>> watched_base;
  for (const std::string& w : watched) watched_base.push_back(output_short_text(context.outputs, w));

  const std::uint64_t r = figure_sampler_remaining(sampler);
  // With 9 or fewer solves left nothing is probed: the first candidate is kept with score 1 and
  // the context's series.
  if (r <= 9) {
    cands.resize(1);
    SweepCandidate& c = cands.front();
    c.score = 1.0;
    c.series = context.series;
    c.text_output = context.short_text_output;
    if (c.source == SweepCandidate::Source::Whole && c.integer && c.value >= 16.0 && !c.in_text()) {
      if (figure_sampler_remaining(sampler) <= 2) {
        const double lo = c.min.value_or(0.0);
        std::vector<double> xs;
        for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
          // For value 20 and no minimum this gives 10, 5, 15, 3, 8, 1 and 18; the second rounding
          // to 1 is a repeat and is dropped.
          double x = std::round(f * c.value);
          if (lo <= x && x < c.value && std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
        }
        c.explicit_values = std::move(xs);
        c.wide_scale = true;
      }
    } else if (!c.integer && c.value != 0.0) {
      if (figure_sampler_remaining(sampler) <= 5) c.explicit_values = std::vector<double>{0.7 * c.value, 1.3 * c.value};
    }
    return cands;
  }

  std::vector<SweepCandidate> moved;
  for (SweepCandidate& c : cands) {
    // A candidate not probed for lack of budget never sets done and is dropped.
    if (figure_sampler_remaining(sampler) < 3) break;
    const auto [lo, hi] = sweep_range(c);
    std::size_t attempts = 0;
    bool done = false;
    for (const ProbeSet& set : probe_sets(c)) {
      const bool window = set.kind == ProbeSet::Kind::Window;
      if (figure_sampler_remaining(sampler) < 3) break;
      // After 14 solves the remaining plain sets of this candidate are skipped, but a window set
      // still runs, stopping after 8 successful solves.
      if (attempts >= 14 && !window) break;
      std::vector<double> change(tracked.size(), 0.0);
      bool text_changed = false;
      std::vector<bool> watched_changed(watched.size(), false);
      std::size_t successes = 0;
      for (double x : set.values) {
        if (window) {
          if (successes >= 8 || figure_sampler_remaining(sampler) < 3) break;
          if ((c.min && x < *c.min) || (c.max && x > *c.max)) continue;
        } else if (c.integer) {
          // The integer bounds from sweep_range apply only outside the window, and the current
          // value itself is never re-solved.
          if (x < lo || x > hi || x == c.value) continue;
        }
        std::optional<Answer> answer = figure_sampler_solve(sampler, inputs_with_candidate(context.inputs, c, x));
        ++attempts;
        // A failed solve still counts toward the 14 attempts.
        if (!answer) continue;
        ++successes;
        std::vector<OutputValue> outs = collect_output_values(*sampler.pack, sampler.key, *answer);
        for (std::size_t t = 0; t < tracked.size(); ++t) {
          std::optional<double> a = output_number(outs, tracked[t]);
          if (!a || !baseline[t]) continue;
          double rc = relative_change(*a, *baseline[t]);
          if (!std::isnan(rc) && rc > change[t]) change[t] = rc;
        }
        for (std::size_t w = 0; w < watched.size(); ++w) {
          if (output_short_text(outs, watched[w]) != watched_base[w]) {
            watched_changed[w] = true;
            text_changed = true;
          }
        }
      }
      // The score is the largest relative change, plus 1 when any watched text changed, so 0.2
      // with a text change scores 1.2. A set that moves nothing, or gives NaN, passes to the next
      // set; the first set that moves something decides.
      double s = 0.0;
      for (double ch : change) s = std::max(s, ch);
      if (text_changed) s += 1.0;
      if (!(s > 1e-9)) continue;
      c.score = s;
      c.step = set.step;
      c.wide_symmetric = set.kind == ProbeSet::Kind::Symmetric;
      c.wide_scale = set.kind == ProbeSet::Kind::Scale;
      c.window = window;
      c.series.clear();
      std::optional<std::size_t> first_index;
      if (!context.series.empty()) {
        auto it = std::find(tracked.begin(), tracked.end(), context.series.front());
        if (it != tracked.end()) first_index = static_cast<std::size_t>(it - tracked.begin());
      }
      // The context's series is kept when it is a list series or its first entry moved. Otherwise
      // the tracked output that moved most is used, with ties going to the later one.
      if (list_series || (first_index && change[*first_index] > 1e-9)) {
        c.series = context.series;
      } else {
        std::optional<std::size_t> best;
        for (std::size_t t = 0; t < tracked.size(); ++t)
          if (change[t] > 1e-9 && (!best || change[t] >= change[*best])) best = t;
        if (best) c.series = {tracked[*best]};
      }
      c.text_output = context.short_text_output;
      // The first watched text that changed becomes the text output; when none changed, the
      // context's own stays.
      for (std::size_t w = 0; w < watched.size(); ++w)
        if (watched_changed[w]) {
          c.text_output = watched[w];
          break;
        }
      done = true;
      break;
    }
    if (done) moved.push_back(std::move(c));
  }
  // The stable sort keeps construction order among equal scores.
  std::stable_sort(moved.begin(), moved.end(),
                   [](const SweepCandidate& a, const SweepCandidate& b) { return a.score > b.score; });
  return moved;
}

}  // namespace vo
