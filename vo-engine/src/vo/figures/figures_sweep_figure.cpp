// The one-input sweep figure.
#include "vo/figures/figures_sweep_figure.hpp"

#include <algorithm>
#include <cmath>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_line.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// Draws how the outputs of a candidate's series respond as one input varies, re-solving through
// the shared sampler at positions that Sweeper visits in coarse-to-fine order. A windowed
// candidate is instead walked outward one unit at a time from the user's value. When most samples
// of a continuous sweep are undefined, a second, denser pass covers the stretch where answers
// exist, and samples past the nearest poles are dropped. Each Sample holds one x, one optional
// value per series entry and an optional text; it is defined when any of these is present. The
// figure is skipped when too few samples are defined, or when the values are flat and no text
// varies.
struct Sample {
  double x = 0.0;
  std::vector<std::optional<double>> values;  // one per responding series item
  std::optional<std::string> text;
  bool defined() const {
    if (text) return true;
    for (const auto& v : values)
      if (v) return true;
    return false;
  }
};

// Reads the series values and the short text of the candidate's text output from one answer's
// outputs.
Sample sample_from(const std::vector<OutputValue>& outs, const SweepCandidate& c, double x) {
  Sample s;
  s.x = x;
  s.values = series_values(outs, c);
  s.text = output_short_text(outs, c.text_output);
  return s;
}

std::string unit_part(const std::string& unit) {
  // Empty or "1" gives no unit; anything else gets a leading space so it can follow a number.
  if (unit.empty() || unit == "1") return {};
  return " " + unit;
}

const OutputValue* find_output(const std::vector<OutputValue>& outs, std::string_view name) {
  for (const OutputValue& o : outs)
    if (o.name == name) return &o;
  return nullptr;
}

struct Sweeper {
  FigureSampler& sampler;
  const FigureContext& context;
  const SweepCandidate& c;
  std::vector<Sample> samples;
  // Positions whose re-solve used up its step allowance; they are kept apart from samples, so they
  // count as neither solved nor unsolvable.
  std::vector<double> too_slow;

  // Exact equality on x, so a position repeated in a later pass is not solved again.
  bool known(double x) const {
    for (const Sample& s : samples)
      if (s.x == x) return true;
    return std::find(too_slow.begin(), too_slow.end(), x) != too_slow.end();
  }

  // Re-solves at x and records the outcome.
  void resolve(double x) {
    std::optional<Answer> answer = figure_sampler_solve(sampler, inputs_with_candidate(context.inputs, c, x));
    if (answer) {
      samples.push_back(sample_from(collect_output_values(*sampler.pack, sampler.key, *answer), c, x));
    } else if (sampler.last_run_hit_limit) {
      too_slow.push_back(x);
    } else {
      // Refused or not solved: an all-empty sample, which the caption counts as a value where the
      // inputs admit no answer.
      Sample s;
      s.x = x;
      s.values.assign(c.series.size(), std::nullopt);
      samples.push_back(std::move(s));
    }
  }

  // The user's own value uses the outputs already computed, with no re-solve and no budget spent.
  void own(double x) { samples.push_back(sample_from(context.outputs, c, x)); }

  // One pass over positions in their coarse-to-fine order.
  void pass(const std::vector<double>& positions) {
    for (std::size_t i : sample_order(positions.size())) {
      const double x = positions[i];
      if (known(x)) continue;
      if (at_own_value(x, c.value)) {
        own(x);
        continue;
      }
      // continue rather than break, so the user's own value is still recorded after the budget
      // runs out.
      if (figure_sampler_spent(sampler)) continue;
      resolve(x);
    }
  }
};

}  // namespace

std::optional<FigureDraft> sweep_figure(FigureSampler& sampler, const FigureContext& context, const SweepCandidate& c,
                                        std::size_t n, PoleFreeStretch* found) {
  if (c.series.empty() && !c.text_output) return std::nullopt;
  const double v = c.value;
  Sweeper sw{sampler, context, c, {}, {}};
  const bool discrete = c.integer || c.step.has_value();

  auto count_defined = [&] {
    return static_cast<std::size_t>(std::count_if(sw.samples.begin(), sw.samples.end(), [](const Sample& s) { return s.defined(); }));
  };
  auto sort_samples = [&] {
    std::stable_sort(sw.samples.begin(), sw.samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
  };

  if (c.window) {
    sw.own(v);
    // At most 4 × max(n, 24) re-solves, e.g. 96 for n = 10; the walk goes v − 1, v + 1, v − 2, …
    // out to 400 units, and positions outside min and max are skipped without being counted.
    const std::size_t max_solves = 4 * std::max<std::size_t>(n, 24);
    std::size_t solves = 0;
    bool stop = false;
    for (int d = 1; d <= 400 && !stop; ++d) {
      for (double x : {v - d, v + d}) {
        if ((c.min && x < *c.min) || (c.max && x > *c.max)) continue;
        // Stops once more than 15 samples are defined, the user's own sample included.
        if (count_defined() > 15 || solves >= max_solves || figure_sampler_spent(sampler)) {
          stop = true;
          break;
        }
        sw.resolve(x);
        ++solves;
      }
    }
  } else {
    std::vector<double> positions = sweep_positions(c, std::max<std::size_t>(n, 3));
    sw.pass(positions);
    sort_samples();
    const bool continuous = !c.step && !c.integer && !c.explicit_values;
    const std::size_t defined = count_defined();
    // Refines only a continuous sweep where at least one sample but fewer than half of them are
    // defined, and eight or more samples remain.
    if (continuous && defined >= 1 && 2 * defined < sw.samples.size() && figure_sampler_remaining(sampler) >= 8) {
      std::size_t first = 0, last = 0;
      bool seen = false;
      for (std::size_t i = 0; i < sw.samples.size(); ++i)
        if (sw.samples[i].defined()) {
          if (!seen) first = i;
          last = i;
          seen = true;
        }
      // The refined stretch reaches one sample past the first and the last defined ones, so the
      // edges where answers begin are looked into.
      const double a = sw.samples[first == 0 ? 0 : first - 1].x;
      const double b = sw.samples[last + 1 < sw.samples.size() ? last + 1 : last].x;
      const std::uint64_t rem = figure_sampler_remaining(sampler);
      // e = min(max(min(rem, 8), rem / 2), 25) intervals, at least 8 here: rem = 20 gives 10, so 9
      // evenly spaced interior points.
      const std::uint64_t k = std::max<std::uint64_t>(std::min<std::uint64_t>(rem, 8), rem / 2);
      const std::uint64_t e = std::min<std::uint64_t>(k, 25);
      std::vector<double> more;
      for (std::uint64_t i = 1; i < e; ++i) more.push_back(a + static_cast<double>(i) * (b - a) / static_cast<double>(e));
      sw.pass(more);
    }
  }
  sort_samples();

  // Past a pole the answer belongs to another case of the formula (a shell
  // whose outer radius is below its inner one): the samples beyond the
  // nearest pole on either side of the user's value are left out. Whole
  // numbers cannot be looked between.
  PoleFreeStretch stretch;
  if (!c.integer && !c.series.empty()) {
    std::vector<SweepSample> points;
    points.reserve(sw.samples.size());
    for (const Sample& s : sw.samples) points.push_back({s.x, s.values});
    // The callback re-solves through the same sampler, so the search for poles spends the figure's
    // budget too.
    stretch = pole_free_stretch(points, v, [&](double x) -> std::optional<std::vector<std::optional<double>>> {
      std::optional<Answer> answer = figure_sampler_solve(sampler, inputs_with_candidate(context.inputs, c, x));
      if (!answer) return std::nullopt;
      return series_values(collect_output_values(*sampler.pack, sampler.key, *answer), c);
    });
    std::erase_if(sw.samples, [&](const Sample& s) { return !within_stretch(stretch, s.x); });
    // found is written only when the stretch differs from a default-constructed one.
    if (found && stretch != PoleFreeStretch{}) *found = stretch;
  }

  // Whole-number or stepped sweeps need 2 defined samples, continuous ones need 3.
  if (count_defined() < (discrete ? 2u : 3u)) return std::nullopt;

  double lo = v, hi = v;
  for (const Sample& s : sw.samples)
    if (s.defined()) {
      lo = std::min(lo, s.x);
      hi = std::max(hi, s.x);
    }
  // The x range spans the defined samples and the user's value; undefined samples inside it stay
  // as gaps, and those outside it are dropped.
  std::erase_if(sw.samples, [&](const Sample& s) { return s.x < lo || s.x > hi; });
  const std::vector<Sample>& samples = sw.samples;

  // Shading by the text output.
  std::vector<std::string> distinct;
  bool all_equal = true;
  bool first_seen = false;
  std::optional<std::string> first_text;
  for (const Sample& s : samples) {
    if (!s.defined()) continue;
    if (!first_seen) {
      first_text = s.text;
      first_seen = true;
    } else if (s.text != first_text) {
      all_equal = false;
    }
    if (s.text && std::find(distinct.begin(), distinct.end(), *s.text) == distinct.end()) distinct.push_back(*s.text);
  }
  const bool shading = !all_equal && distinct.size() <= 4;

  // Flatness of the values.
  bool any_value = false;
  double m = 0.0, M = 0.0;
  for (const Sample& s : samples)
    for (const auto& val : s.values)
      if (val) {
        if (!any_value) m = M = *val;
        m = std::min(m, *val);
        M = std::max(M, *val);
        any_value = true;
      }
  // Flat means the spread of all values is within 1e-12 of their largest magnitude, e.g. every
  // value equal to 5; no value at all also counts as flat.
  const bool flat = !any_value || std::max(std::fabs(m), std::fabs(M)) * 1e-12 >= M - m;
  if (!shading && flat) return std::nullopt;

  // Series.
  std::vector<LineSeries> drawn;
  for (std::size_t j = 0; j < c.series.size(); ++j) {
    LineSeries ls;
    ls.name = series_name(c.series[j]);
    std::size_t present = 0;
    for (const Sample& s : samples) {
      const std::optional<double>& val = j < s.values.size() ? s.values[j] : std::nullopt;
      if (val) {
        ls.points.emplace_back(std::make_pair(s.x, *val));
        ++present;
      } else {
        // A gap keeps one point per sample, so every series lines up with the samples.
        ls.points.emplace_back(std::nullopt);
      }
    }
    if (present >= 2) drawn.push_back(std::move(ls));
  }

  const std::string label = candidate_label(c);
  std::optional<double> y0_found;
  if (!c.series.empty()) y0_found = output_number(context.outputs, c.series.front());
  const bool has_y0 = y0_found.has_value();
  const double y0 = y0_found.value_or(0.0);
  const std::string first_name = c.series.empty() ? std::string() : series_name(c.series.front());
  LineChart chart;
  if (has_y0 && !drawn.empty()) {
    // The marker sits at the user's value and at the first series' value from the user's own
    // outputs.
    chart.marker = std::make_pair(v, y0);
    chart.marker_label = first_name + " = " + format_g(4, y0) + " at " + label + " = " + format_g(4, v);
  } else {
    // No point to mark: the user's value is marked on the x axis alone.
    chart.marker = std::make_pair(v, std::nan(""));
    chart.marker_label = "your " + label + " = " + format_g(4, v);
  }

  chart.x_title = candidate_axis_title(c);
  if (!drawn.empty()) {
    const OutputValue* first_out = c.series.empty() ? nullptr : find_output(context.outputs, c.series.front().name);
    const std::string first_unit = first_out ? first_out->unit : std::string();
    if (c.series.size() == 1 || drawn.size() == 1) {
      chart.y_title = output_label(context.outputs, c.series.front());
      // A label over 34 characters is replaced by the series name, with its output's unit in
      // parentheses.
      if (char_count(chart.y_title) > 34) {
        chart.y_title = first_name;
        if (!first_unit.empty() && first_unit != "1") chart.y_title += " (" + first_unit + ")";
      }
    } else {
      // Several series share one axis, titled with the first output's unit.
      chart.y_title = (first_unit.empty() || first_unit == "1") ? "Value" : "Value (" + first_unit + ")";
    }
  }
  chart.series = std::move(drawn);
  if (shading)
    for (const Sample& s : samples) chart.shading.push_back({s.x, s.text});
  chart.x_lo = lo;
  chart.x_hi = hi;
  chart.note = context.summary;
  chart.discrete = discrete;
  chart.log_x = c.wide_scale;

  FigureDraft draft;
  line_chart(draft.body, chart);

  std::string L;
  if (!c.series.empty() && has_y0)
    L = output_label(context.outputs, c.series.front());
  else if (c.text_output)
    L = output_display_name(context.outputs, *c.text_output);
  draft.title = capitalize_first(shorten_text(strip_paren_suffix(L), 60)) + " as " +
                lowercase_label(shorten_text(c.label, 50)) + " varies";

  const std::string up = unit_part(c.unit);
  std::size_t defined = 0, unsolvable = 0;
  // Each remaining sample is either defined or counted as having no answer; too-slow positions are
  // counted separately below.
  for (const Sample& s : samples) (s.defined() ? defined : unsolvable) += 1;
  std::string cap = capitalize_first(strip_paren_suffix(L)) + " as " + label + " runs from " + format_g(4, lo) + " to " +
                    format_g(4, hi) + up + ", every other input as you entered it (" + std::to_string(defined) +
                    " solutions).";
  if (stretch.lo && stretch.hi)
    cap += " Below " + label + " = " + format_g(4, lo) + " and above " + format_g(4, hi) + up +
           " the answer runs off through poles; what lies past them is left out.";
  else if (stretch.lo)
    cap += " Below " + label + " = " + format_g(4, lo) + up +
           " the answer runs off through a pole; what lies past it is left out.";
  else if (stretch.hi)
    cap += " Above " + label + " = " + format_g(4, hi) + up +
           " the answer runs off through a pole; what lies past it is left out.";
  if (unsolvable > 0)
    cap += " Values in this range where the inputs admit no answer (" + std::to_string(unsolvable) + " of " +
           std::to_string(samples.size()) + ") are left out.";
  const std::size_t slow = static_cast<std::size_t>(
      std::count_if(sw.too_slow.begin(), sw.too_slow.end(), [&](double x) { return x >= lo && x <= hi; }));
  if (slow > 0) {
    cap += ' ';
    cap += std::to_string(slow);
    cap += slow == 1 ? " value that would take too long to compute here is left out."
                     : " values that would take too long to compute here are left out.";
  }
  if (has_y0 && !chart.series.empty())
    cap += " Marked: your " + label + " = " + format_g(4, v) + up + " gives " + first_name + " = " + format_g(4, y0) + ".";
  if (shading) {
    std::string texts;
    for (std::size_t i = 0; i < distinct.size() && i < 4; ++i) {
      if (i) texts += ", ";
      texts += distinct[i];
    }
    cap += " Shaded by " + lowercase_label(output_display_name(context.outputs, c.text_output.value_or(std::string()))) +
           ": " + texts + ".";
  }
  draft.caption = std::move(cap);
  return draft;
}

}  // namespace vo
