// Sweep ranges, sample positions and input rewriting of sweep candidates.
#include "vo/figures/figures_sweep.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "vo/core/num.hpp"

namespace vo {

// Turns a sweep candidate into the values a figure re-solves at and into the rewritten inputs for
// each re-solve. sweep_range takes the first rule that fits: ±8 steps; a factor of ten each way
// for a positive wide-scale value; ±2|v| (±3 at zero) when wide symmetric; ±20 for an integer of
// 10 or more; ±max(ceil(0.75|v|), 4) for a smaller integer, not below 0 when v ≥ 0; otherwise
// 0.25v to 1.75v, or −1 to 1 at zero. For example, integer 3 gives 0 to 7 and real 2 gives 0.5 to
// 3.5. The range is then clipped to min, max and the pole-free stretch, and an empty result is
// widened above lo by 4 for an integer, else 1.
std::pair<double, double> sweep_range(const SweepCandidate& c) {
  const double v = c.value;
  double lo, hi;
  if (c.step) {
    lo = v - 8.0 * *c.step;
    hi = v + 8.0 * *c.step;
  } else if (c.wide_scale && v > 0.0) {
    lo = v / 10.0;
    hi = 10.0 * v;
  } else if (c.wide_symmetric) {
    double d = v == 0.0 ? 3.0 : 2.0 * std::fabs(v);
    lo = v - d;
    hi = v + d;
  } else if (c.integer && v >= 10.0) {
    lo = v - 20.0;
    hi = v + 20.0;
  } else if (c.integer) {
    double w = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
    lo = v < 0.0 ? v - w : std::max(v - w, 0.0);
    hi = v + w;
  } else if (v != 0.0) {
    lo = std::min(0.25 * v, 1.75 * v);
    hi = std::max(0.25 * v, 1.75 * v);
  } else {
    lo = -1.0;
    hi = 1.0;
  }
  if (c.min && !std::isnan(*c.min)) lo = std::max(lo, *c.min);
  if (c.max && !std::isnan(*c.max)) hi = std::min(hi, *c.max);
  // Beyond a pole the answer belongs to another case of the formula.
  if (c.stretch.lo) lo = std::max(lo, *c.stretch.lo);
  if (c.stretch.hi) hi = std::min(hi, *c.stretch.hi);
  if (lo >= hi) hi = lo + (c.integer ? 4.0 : 1.0);
  return {lo, hi};
}

std::vector<double> sweep_positions(const SweepCandidate& c, std::size_t n) {
  const auto [lo, hi] = sweep_range(c);
  const double v = c.value;
  std::vector<double> pos;
  if (c.explicit_values) {
    for (double x : *c.explicit_values) {
      if (pos.size() >= 64) break;
      if (std::isfinite(x)) pos.push_back(x);
    }
  } else if (c.step) {
    const double s = *c.step;
    // h = min(n / 2, 8), at least 1, steps on each side of v: n = 9, step 1 and v = 3 give −1 … 7,
    // each kept only inside the range.
    const long h = static_cast<long>(std::max<std::size_t>(1, std::min<std::size_t>(n / 2, 8)));
    for (long k = -h; k <= h; ++k) {
      double p = v + static_cast<double>(k) * s;
      if (lo <= p && p <= hi) pos.push_back(p);
    }
  } else if (c.integer) {
    double span = hi - lo;
    double count = span < 0.0 ? 1.0 : std::floor(span) + 1.0;
    // Bounded: a finite range of whole numbers is at most a few hundred wide
    // here, but a huge or non-finite one must not run away.
    if (!std::isfinite(count)) count = 1.0;
    // The stride spreads about n whole numbers over the range: 0 to 7 with n = 3 gives count 8,
    // stride 3 and positions 0, 3, 6, so hi need not be among them.
    double stride = std::max(std::ceil(count / static_cast<double>(std::max<std::size_t>(n, 1))), 1.0);
    double steps = std::ceil(count / stride);
    for (double i = 0; i < steps && pos.size() < 4096; i += 1.0) pos.push_back(lo + i * stride);
  } else if (c.wide_scale && lo > 0.0) {
    double m = n > 1 ? static_cast<double>(n - 1) : 1.0;
    // Geometric spacing: 0.2 to 20 with n = 3 gives 0.2, 2, 20.
    for (std::size_t k = 0; k < n; ++k) pos.push_back(lo * std::pow(hi / lo, static_cast<double>(k) / m));
  } else {
    if (n == 1) {
      pos.push_back(lo);
    } else {
      for (std::size_t k = 0; k < n; ++k)
        pos.push_back(lo + static_cast<double>(k) * (hi - lo) / static_cast<double>(n - 1));
    }
  }
  bool near = false;
  for (double p : pos)
    if (at_own_value(p, v)) near = true;
  // The user's value is added when no position is within at_own_value of it, so the result can
  // hold one more position than asked.
  if (!near) pos.push_back(v);
  std::stable_sort(pos.begin(), pos.end());
  return pos;
}

// The tolerance is 1e-12 of |v|; at v = 0 it is 1e-312, so only x values that small match.
bool at_own_value(double x, double v) { return std::fabs(x - v) <= std::max(std::fabs(v), 1e-300) * 1e-12; }

std::vector<std::optional<double>> series_values(const std::vector<OutputValue>& outputs, const SweepCandidate& c) {
  std::vector<std::optional<double>> out;
  out.reserve(c.series.size());
  for (const SeriesEntry& e : c.series) out.push_back(output_number(outputs, e));
  return out;
}

std::vector<std::size_t> sample_order(std::size_t n) {
  std::vector<std::size_t> order;
  if (n == 0) return order;
  order.push_back(0);
  if (n > 1) order.push_back(n - 1);
  // Each interval's midpoint is emitted and its two halves queued: n = 5 gives 0, 4, 2, 1, 3.
  std::deque<std::pair<std::size_t, std::size_t>> queue{{0, n - 1}};
  while (!queue.empty()) {
    auto [e, f] = queue.front();
    queue.pop_front();
    std::size_t g = (e + f) / 2;
    if (g != e && g != f) {
      order.push_back(g);
      queue.emplace_back(e, g);
      queue.emplace_back(g, f);
    }
  }
  return order;
}

std::string candidate_label(const SweepCandidate& c) {
  if (c.text) return "the number in " + c.input_name;
  if (c.source == SweepCandidate::Source::Whole) return c.input_name;
  if (c.columns) {
    // Zero columns counts as one; entry 5 of a 3-column matrix is row 2, column 3.
    std::size_t cols = *c.columns == 0 ? 1 : *c.columns;
    return c.input_name + "[" + std::to_string(c.entry_index / cols + 1) + "," +
           std::to_string(c.entry_index % cols + 1) + "]";
  }
  return c.input_name + "[" + std::to_string(c.entry_index + 1) + "]";
}

std::int64_t round_to_i64(double a) {
  if (std::isnan(a)) return 0;
  double r = std::round(a);  // halves away from zero
  if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

NamedInputs inputs_with_candidate(const NamedInputs& inputs, const SweepCandidate& c, double a) {
  std::string text;
  if (c.text) {
    const std::string& t = *c.text;
    // The span is clamped to the text and its bytes replaced by the rounded value: "take 12 steps"
    // with span (5, 7) and a = 14.6 becomes "take 15 steps".
    std::size_t s = std::min(c.text_span.first, t.size());
    std::size_t e = std::min(std::max(c.text_span.second, s), t.size());
    text = t.substr(0, s) + std::to_string(round_to_i64(a)) + t.substr(e);
  } else if (c.source == SweepCandidate::Source::Entry) {
    std::vector<double> values = c.entry_values;
    // An index past the entries changes nothing; all the numbers are written back, with entries
    // split by spaces and rows by "; " for a matrix, or by ", " otherwise.
    if (c.entry_index < values.size()) values[c.entry_index] = a;
    if (c.columns) {
      std::size_t cols = *c.columns == 0 ? 1 : *c.columns;
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += (i % cols == 0) ? "; " : " ";
        text += float_repr(values[i]);
      }
    } else {
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += float_repr(values[i]);
      }
    }
  } else if (c.integer) {
    text = std::to_string(round_to_i64(a));
  } else {
    text = float_repr(a);
    if (!c.unit_written.empty()) text += " " + c.unit_written;
  }
  return inputs_with_value(inputs, c.input_name, text);
}

NamedInputs inputs_with_value(const NamedInputs& inputs, std::string_view name, std::string_view text) {
  NamedInputs out;
  out.reserve(inputs.size());
  for (const NamedInput& in : inputs) {
    // Order is kept; when the name is absent, the inputs come back unchanged.
    if (in.first == name)
      out.emplace_back(in.first, InputValue::text(std::string(text)));
    else
      out.push_back(in);
  }
  return out;
}

}  // namespace vo
