// Intervals of 64-bit floats with outward rounding, and the formula trees
// evaluated in them (see expr_float_interval.hpp).
#include "vo/expr/expr_float_interval.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace vo {
namespace {

using Iv = FloatInterval;
using Maybe = std::optional<Iv>;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Results smaller in magnitude than this (but not zero) or larger than its
// reciprocal give no interval: their rounding error would not be exact.
constexpr double kSmallest = 0x1p-960;
constexpr double kLargest = 0x1p960;
// How far the C library's functions are taken to be from the exact value,
// relative to it; their known errors are a few units in the last place.
constexpr double kLibraryError = 0x1p-46;

double below(double x) { return std::nextafter(x, -kInf); }
double above(double x) { return std::nextafter(x, kInf); }

// Whether a float result can carry an exact rounding error: zero, or of a
// size within the normal range with room to spare.
bool in_range(double x) { return x == 0.0 || (std::fabs(x) >= kSmallest && std::fabs(x) <= kLargest); }

// A correctly rounded result r of an exact value r + error, as an interval.
Iv from_error(double r, double error) { return {error < 0.0 ? below(r) : r, error > 0.0 ? above(r) : r}; }

// a + b, with the exact error of the rounded sum.
Maybe add_exact(double a, double b) {
  const double s = a + b;
  if (!std::isfinite(s) || !in_range(s)) return std::nullopt;
  const double bb = s - a;
  const double error = (a - (s - bb)) + (b - bb);
  return from_error(s, error);
}

Maybe mul_exact(double a, double b) {
  if (a == 0.0 || b == 0.0) return Iv{0.0, 0.0};
  const double p = a * b;
  if (!std::isfinite(p) || p == 0.0 || !in_range(p)) return std::nullopt;
  return from_error(p, std::fma(a, b, -p));
}

Maybe div_exact(double a, double b) {
  if (b == 0.0) return std::nullopt;
  if (a == 0.0) return Iv{0.0, 0.0};
  const double q = a / b;
  if (!std::isfinite(q) || q == 0.0 || !in_range(q)) return std::nullopt;
  // a - q b exactly; the exact quotient lies above q where it has b's sign.
  const double rest = std::fma(-q, b, a);
  return from_error(q, b > 0.0 ? rest : -rest);
}

Maybe sqrt_exact(double a) {
  if (a < 0.0) return std::nullopt;
  if (a == 0.0) return Iv{0.0, 0.0};
  const double s = std::sqrt(a);
  if (!in_range(s)) return std::nullopt;
  return from_error(s, std::fma(-s, s, a));
}

// A library function's value, widened by its error allowance.
Maybe widened(double v) {
  if (!std::isfinite(v) || !in_range(v)) return std::nullopt;
  const double d = std::fabs(v) * kLibraryError + kSmallest;
  return Iv{below(v - d), above(v + d)};
}

Maybe point(double x) {
  if (!std::isfinite(x) || !in_range(x)) return std::nullopt;
  return Iv{x, x};
}

Maybe add(const Iv& a, const Iv& b) {
  auto lo = add_exact(a.lo, b.lo);
  auto hi = add_exact(a.hi, b.hi);
  if (!lo || !hi) return std::nullopt;
  return Iv{lo->lo, hi->hi};
}

Maybe mul(const Iv& a, const Iv& b) {
  Iv r{kInf, -kInf};
  for (double x : {a.lo, a.hi})
    for (double y : {b.lo, b.hi}) {
      auto p = mul_exact(x, y);
      if (!p) return std::nullopt;
      r.lo = std::min(r.lo, p->lo);
      r.hi = std::max(r.hi, p->hi);
    }
  return r;
}

Maybe divide(const Iv& a, const Iv& b) {
  if (b.lo <= 0.0 && b.hi >= 0.0) return std::nullopt;
  Iv r{kInf, -kInf};
  for (double x : {a.lo, a.hi})
    for (double y : {b.lo, b.hi}) {
      auto q = div_exact(x, y);
      if (!q) return std::nullopt;
      r.lo = std::min(r.lo, q->lo);
      r.hi = std::max(r.hi, q->hi);
    }
  return r;
}

Iv magnitude(const Iv& x) {
  if (x.lo >= 0.0) return x;
  if (x.hi <= 0.0) return {-x.hi, -x.lo};
  return {0.0, std::max(-x.lo, x.hi)};
}

// x^n for a whole n, |n| at most 64.
Maybe int_power(const Iv& x, long n) {
  if (n == 0) return Iv{1.0, 1.0};
  if (n < 0) {
    auto p = int_power(x, -n);
    if (!p) return std::nullopt;
    return divide({1.0, 1.0}, *p);
  }
  // |x|^n at the ends of |x|, by repeated products rounded outward.
  const Iv m = magnitude(x);
  Iv r{1.0, 1.0};
  for (long i = 0; i < n; ++i) {
    auto next = mul(r, m);
    if (!next) return std::nullopt;
    r = *next;
  }
  if (x.lo >= 0.0 || n % 2 == 0) {
    if (x.lo < 0.0 && x.hi > 0.0) r.lo = 0.0;  // an even power of a span holding zero
    return r;
  }
  if (x.hi <= 0.0) return Iv{-r.hi, -r.lo};
  // An odd power of a span holding zero: from -|lo|^n to hi^n.
  auto lo = int_power({-x.lo, -x.lo}, n);
  auto hi = int_power({x.hi, x.hi}, n);
  if (!lo || !hi) return std::nullopt;
  return Iv{-lo->hi, hi->hi};
}

// f over an interval where it increases.
template <class F>
Maybe increasing(const Iv& x, F f) {
  auto lo = widened(f(x.lo));
  auto hi = widened(f(x.hi));
  if (!lo || !hi) return std::nullopt;
  return Iv{lo->lo, hi->hi};
}

struct Ctx {
  const Bindings& b;
  std::string_view name;
  const Iv* at;
};

Maybe eval(const FormulaExpr& e, const Ctx& c);

Maybe power(const FormulaExpr::Power& p, const Ctx& c) {
  auto x = eval(*p.base, c);
  if (!x) return std::nullopt;
  auto y = eval(*p.exponent, c);
  if (!y) return std::nullopt;
  if (y->lo == y->hi && y->lo == std::floor(y->lo) && std::fabs(y->lo) <= 64.0) {
    const long n = static_cast<long>(y->lo);
    if (n < 0 && x->lo <= 0.0 && x->hi >= 0.0) return std::nullopt;
    return int_power(*x, n);
  }
  if (y->lo == 0.5 && y->hi == 0.5) {
    if (x->lo < 0.0) return std::nullopt;
    auto lo = sqrt_exact(x->lo);
    auto hi = sqrt_exact(x->hi);
    if (!lo || !hi) return std::nullopt;
    return Iv{lo->lo, hi->hi};
  }
  // x^y of a positive x is monotone in each: its extremes are at corners.
  if (!(x->lo > 0.0)) return std::nullopt;
  Iv r{kInf, -kInf};
  for (double a : {x->lo, x->hi})
    for (double b : {y->lo, y->hi}) {
      auto v = widened(std::pow(a, b));
      if (!v) return std::nullopt;
      r.lo = std::min(r.lo, v->lo);
      r.hi = std::max(r.hi, v->hi);
    }
  return r;
}

Maybe func(const FormulaExpr::Func& f, const Ctx& c) {
  if (f.args.empty()) return std::nullopt;
  if (f.id == FormulaFunc::LambertW || f.id == FormulaFunc::LambertWLower) return std::nullopt;
  auto a = eval(f.args.front(), c);
  if (!a) return std::nullopt;
  const Iv x = *a;
  switch (f.id) {
    case FormulaFunc::Sin:
    case FormulaFunc::Cos: {
      // The value at the middle, widened by the half-width (the slope is at
      // most 1), and never beyond [-1, 1].
      const double mid = x.lo + (x.hi - x.lo) / 2;
      const double rad = std::max(x.hi - mid, mid - x.lo);
      if (!std::isfinite(mid) || !std::isfinite(rad)) return Iv{-1.0, 1.0};
      auto v = widened(f.id == FormulaFunc::Sin ? std::sin(mid) : std::cos(mid));
      if (!v) return std::nullopt;
      return Iv{std::max(-1.0, below(v->lo - rad)), std::min(1.0, above(v->hi + rad))};
    }
    case FormulaFunc::Asin:
      if (x.lo < -1.0 || x.hi > 1.0) return std::nullopt;
      return increasing(x, [](double v) { return std::asin(v); });
    case FormulaFunc::Acos: {
      if (x.lo < -1.0 || x.hi > 1.0) return std::nullopt;
      auto lo = widened(std::acos(x.hi));
      auto hi = widened(std::acos(x.lo));
      if (!lo || !hi) return std::nullopt;
      return Iv{lo->lo, hi->hi};
    }
    case FormulaFunc::Atan: return increasing(x, [](double v) { return std::atan(v); });
    case FormulaFunc::Exp: return increasing(x, [](double v) { return std::exp(v); });
    case FormulaFunc::Expm1: return increasing(x, [](double v) { return std::expm1(v); });
    case FormulaFunc::Log:
      if (!(x.lo > 0.0)) return std::nullopt;
      return increasing(x, [](double v) { return std::log(v); });
    case FormulaFunc::Log1p:
      if (!(x.lo > -1.0)) return std::nullopt;
      return increasing(x, [](double v) { return std::log1p(v); });
    case FormulaFunc::Abs: return magnitude(x);
    case FormulaFunc::Sinh: return increasing(x, [](double v) { return std::sinh(v); });
    case FormulaFunc::Tanh: return increasing(x, [](double v) { return std::tanh(v); });
    case FormulaFunc::Cosh: {
      const Iv m = magnitude(x);
      auto lo = widened(std::cosh(m.lo));
      auto hi = widened(std::cosh(m.hi));
      if (!lo || !hi) return std::nullopt;
      return Iv{std::max(1.0, lo->lo), hi->hi};
    }
    case FormulaFunc::Tan:
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower: break;
  }
  return std::nullopt;
}

Maybe eval(const FormulaExpr& e, const Ctx& c) {
  return std::visit(
      [&](const auto& n) -> Maybe {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          // pi or e itself lies between the floats either side of its
          // nearest one.
          if (n.named != FormulaExpr::Num::Named::None) return Iv{below(n.value), above(n.value)};
          return point(n.value);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Rational>) {
          if (!std::isfinite(n.p) || !std::isfinite(n.q)) return std::nullopt;
          return div_exact(n.p, n.q);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Complex>) {
          if (n.im != 0.0) return std::nullopt;
          return point(n.re);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          if (c.at && n.name == c.name) return *c.at;
          auto it = c.b.find(n.name);
          if (it == c.b.end()) return std::nullopt;
          return point(it->second);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          Iv total{0.0, 0.0};
          for (const auto& t : n.terms) {
            auto v = eval(t, c);
            if (!v) return std::nullopt;
            auto s = add(total, *v);
            if (!s) return std::nullopt;
            total = *s;
          }
          return total;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          Iv total{1.0, 1.0};
          for (const auto& f : n.factors) {
            auto v = eval(f, c);
            if (!v) return std::nullopt;
            auto p = mul(total, *v);
            if (!p) return std::nullopt;
            total = *p;
          }
          return total;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          return power(n, c);
        } else {
          return func(n, c);
        }
      },
      e.node);
}

// The sum of the intervals, or of their magnitudes; nothing where a step
// has no finite end.
Maybe sum_of(const std::vector<Iv>& xs, bool magnitudes = false) {
  Iv total{0.0, 0.0};
  for (const Iv& x : xs) {
    auto s = add(total, magnitudes ? magnitude(x) : x);
    if (!s) return std::nullopt;
    total = *s;
  }
  return total;
}

std::optional<std::vector<Iv>> term_intervals(std::span<const FormulaExpr> terms, const Ctx& c) {
  std::vector<Iv> out;
  out.reserve(terms.size());
  for (const auto& t : terms) {
    auto v = eval(t, c);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

}  // namespace

std::optional<FloatInterval> float_interval(const FormulaExpr& e, const Bindings& b, std::string_view name,
                                            const FloatInterval* at) {
  return eval(e, Ctx{b, name, at});
}

std::optional<FloatInterval> float_sum_interval(std::span<const FormulaExpr> terms, const Bindings& b,
                                                std::string_view name, const FloatInterval& at) {
  auto values = term_intervals(terms, Ctx{b, name, &at});
  if (!values) return std::nullopt;
  return sum_of(*values);
}

std::optional<FloatInterval> float_relative_residual(std::span<const FormulaExpr> terms,
                                                     std::span<const FormulaExpr> scale_terms, bool scale_is_terms,
                                                     const Bindings& b, std::string_view name,
                                                     const FloatInterval* at) {
  const Ctx c{b, name, at};
  auto values = term_intervals(terms, c);
  if (!values) return std::nullopt;
  auto scale_values = scale_is_terms ? values : term_intervals(scale_terms, c);
  if (!scale_values) return std::nullopt;
  auto total = sum_of(*values);
  auto m1 = sum_of(*values, true);
  auto m2 = sum_of(*scale_values, true);
  if (!total || !m1 || !m2) return std::nullopt;
  const Iv size = magnitude(*total);
  const double scale_lo = std::max(m1->lo, m2->lo);
  const double scale_hi = std::max(m1->hi, m2->hi);
  if (scale_hi == 0.0) return Iv{0.0, 0.0};
  auto lo = div_exact(size.lo, scale_hi);
  if (!lo) return std::nullopt;
  double hi = kInf;
  if (scale_lo > 0.0) {
    auto h = div_exact(size.hi, scale_lo);
    if (!h) return std::nullopt;
    hi = h->hi;
  }
  return Iv{lo->lo, hi};
}

}  // namespace vo
