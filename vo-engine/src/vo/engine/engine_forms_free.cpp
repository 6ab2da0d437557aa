// Whether the bound inputs take the target out of the relation: the terms
// that read it cancel exactly for every value of its range, so that the
// relation holds for every value of it (q = 0 with Ts = Tinf, for h) or for
// none (qf = 100 with T1 = T2, for e1).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "vo/engine/engine_forms_detail.hpp"
#include "vo/expr/expr_precise.hpp"

namespace vo::forms_detail {
namespace {

using Span = std::pair<double, double>;

// The spans of a range on either side of zero, within the normal floats
// (zero itself, and values below the normal range, aside).
std::vector<Span> spans_of(const SymbolRange& r) {
  const double big = std::numeric_limits<double>::max(), small = std::numeric_limits<double>::min();
  double lo = r.sign == SymbolSign::Any ? -big : small, hi = big;
  if (r.lower) lo = std::max(lo, r.lower->exclusive ? std::nextafter(r.lower->value, big) : r.lower->value);
  if (r.upper) hi = std::min(hi, r.upper->exclusive ? std::nextafter(r.upper->value, -big) : r.upper->value);
  std::vector<Span> out;
  if (lo <= -small && std::min(hi, -small) > lo) out.emplace_back(lo, std::min(hi, -small));
  if (hi >= small && hi > std::max(lo, small)) out.emplace_back(std::max(lo, small), hi);
  return out;
}

// Whether, with the target bound to x, the terms that read it add up in
// floats to no more than their rounding, or cannot be had in floats (h A Ts
// at Ts = 1.8e308, 1/V1 at V1 = 5e-324): what they must do where they
// cancel exactly, or are exactly zero.
bool target_terms_may_vanish(const Relation& rel, std::string_view target, const Bindings& b, double x) {
  Bindings at = b;
  at.insert_or_assign(std::string(target), x);
  double sum = 0.0, bound = 0.0, size = 0.0;
  for (const auto& t : rel.residual_terms) {
    if (!expr_uses_symbol(t, target)) continue;
    const auto v = eval_bounded(t, at);
    if (!v || !std::isfinite(v->value.re) || !std::isfinite(v->value.im) || !std::isfinite(v->bound)) return true;
    sum += v->value.re;
    bound += v->bound;
    size += std::fabs(v->value.re);
  }
  // The sum's own rounding, a few units in the last place of the terms.
  return std::fabs(sum) <= bound + size * 0x1p-50;
}

// The float look that lets a span be looked at exactly: at two values of
// it, the terms that read the target may vanish. Terms that move with the
// target leave it in the relation.
bool float_terms_allow(const Relation& rel, std::string_view target, const Bindings& b, Span span) {
  const auto [lo, hi] = span;
  const double unit = hi < 0.0 ? -1.0 : 1.0;
  const double p = std::clamp(unit, lo, hi);
  double q = std::clamp(3.0 * unit, lo, hi);
  if (q == p) q = lo / 2 + hi / 2;
  if (q == p) return false;
  return target_terms_may_vanish(rel, target, b, p) && target_terms_may_vanish(rel, target, b, q);
}

// The bound values within a span, its ends included, in order, once each:
// the values of the target at which a term may divide by zero (ln(r2/r1) at
// r2 = r1).
std::vector<double> inputs_within(const Bindings& b, std::string_view target, Span span) {
  std::vector<double> out;
  for (const auto& [name, x] : b)
    if (name != target && x >= span.first && x <= span.second) out.push_back(x);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// What the target dropping out of the relation leaves over one span:
// the sign of the rest (0 where the relation holds), with the values at
// which the relation has no value. Where it is not shown over the whole
// span, the span is cut at the bound values inside it: each piece must
// show it, with the same sign, and each cut must be a value at which the
// relation has none, or one at which it holds or fails as the pieces do.
struct SpanVerdict {
  int sign;
  std::vector<double> undefined_at;
};
std::optional<SpanVerdict> verdict_over(const Relation& rel, std::string_view target, const Bindings& b, Span span) {
  if (auto s = precise_sum_free_of(rel.residual_terms, b, target, span.first, span.second)) return SpanVerdict{*s, {}};
  const std::vector<double> cuts = inputs_within(b, target, span);
  if (cuts.empty()) return std::nullopt;
  std::optional<int> sign;
  double from = span.first;
  auto piece = [&](double lo, double hi) {
    if (!(lo < hi)) return true;
    const auto s = precise_sum_free_of(rel.residual_terms, b, target, lo, hi);
    if (!s || (sign && *s != *sign)) return false;
    sign = s;
    return true;
  };
  for (double x : cuts) {
    if (!piece(from, std::nextafter(x, -kInf))) return std::nullopt;
    from = std::nextafter(x, kInf);
  }
  // (A cut at the span's upper end leaves nothing after it.)
  if (!piece(from, span.second) || !sign) return std::nullopt;
  SpanVerdict v{*sign, {}};
  for (double x : cuts) {
    Bindings at = b;
    at.insert_or_assign(std::string(target), x);
    const PreciseCheck check = precise_relation_check(rel.residual_terms, rel.residual_bounded, at).check;
    if (check == PreciseCheck::Undefined)
      v.undefined_at.push_back(x);
    else if (check != (*sign == 0 ? PreciseCheck::Holds : PreciseCheck::Fails))
      return std::nullopt;
  }
  return v;
}

}  // namespace

std::optional<TargetDropsOut> target_drops_out(const Relation& rel, std::string_view target, const Bindings& b,
                                               const SymbolRange& range) {
  const auto spans = spans_of(range);
  if (spans.empty()) return std::nullopt;
  for (const Span& s : spans)
    if (!float_terms_allow(rel, target, b, s)) return std::nullopt;
  std::optional<int> sign;
  TargetDropsOut out;
  for (const Span& s : spans) {
    auto v = verdict_over(rel, target, b, s);
    if (!v || (sign && (v->sign == 0) != (*sign == 0))) return std::nullopt;
    sign = v->sign;
    out.undefined_at.insert(out.undefined_at.end(), v->undefined_at.begin(), v->undefined_at.end());
  }
  // An input's value that the range allows below the normal floats, which
  // the spans leave aside (r1 = 5e-324, asked for r2), is named where the
  // relation has no value there.
  for (const auto& [name, x] : b) {
    if (name == target || x == 0.0 || std::fabs(x) >= std::numeric_limits<double>::min() || !range.admits(x)) continue;
    if (std::find(out.undefined_at.begin(), out.undefined_at.end(), x) != out.undefined_at.end()) continue;
    Bindings at = b;
    at.insert_or_assign(std::string(target), x);
    if (precise_relation_check(rel.residual_terms, rel.residual_bounded, at).check == PreciseCheck::Undefined)
      out.undefined_at.push_back(x);
  }
  std::sort(out.undefined_at.begin(), out.undefined_at.end());
  out.holds = *sign == 0;
  return out;
}

}  // namespace vo::forms_detail
