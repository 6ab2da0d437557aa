// Evaluating FormulaExpr trees: complex values, values with a first-order
// bound on their rounding error, and the elementary complex functions.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "vo/expr/expr.hpp"
#include "vo/expr/expr_env.hpp"

namespace vo {

namespace {

constexpr double kEps = kExprEps;
constexpr double kTwoPow51 = 4.440892098500626e-16;      // 2^-51
constexpr double kMinNormal = 2.2250738585072014e-308;   // 2^-1022
constexpr double kTwoE = 5.43656365691809;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double mag(ComplexValue z) { return std::hypot(z.re, z.im); }

// The spacing of the floats below the normal range, 2^-1074: a result that
// lands there, or on zero, is off by at most this much in each part.
constexpr double kSubnormalSpacing = std::numeric_limits<double>::denorm_min();

// The absolute error of one result below the normal range: the spacing, for
// each part of a complex value.
double underflow_error(ComplexValue v) { return v.im == 0.0 ? kSubnormalSpacing : 2.0 * kSubnormalSpacing; }

// Both parts below the normal range (zero included): the value has no
// normal part left to carry its digits.
bool below_normal(ComplexValue v) { return std::fabs(v.re) < kMinNormal && std::fabs(v.im) < kMinNormal; }

bool nonzero(ComplexValue v) { return v.re != 0.0 || v.im != 0.0; }

// Whether the real product p = a * b, computed below the normal range, lost
// digits. The smaller operand is scaled up so that the product lies in the
// normal range, where the fused multiply-add gives its rounding error
// exactly; a zero p of non-zero operands always lost them.
bool product_lost_digits(double a, double b, double p) {
  constexpr int kScale = 200;  // the smaller operand is below 2^-511
  if (p == 0.0) return true;
  if (std::fabs(a) > std::fabs(b)) std::swap(a, b);
  return std::fma(std::ldexp(a, kScale), b, -std::ldexp(p, kScale)) != 0.0;
}

// The step of a running product fell below the normal range and lost
// digits (complex steps are taken to have lost them).
bool product_step_underflowed(ComplexValue acc, ComplexValue v, ComplexValue next) {
  if (!below_normal(next) || !nonzero(acc) || !nonzero(v)) return false;
  if (acc.im != 0.0 || v.im != 0.0) return true;
  return product_lost_digits(acc.re, v.re, next.re);
}

// The part of a bound that comes from underflow: the bound computed from the
// children's whole bounds less the one computed without their underflow
// parts. Infinite when only underflow makes the bound infinite.
double underflow_share(double with_underflow, double without_underflow) {
  if (!(with_underflow > without_underflow)) return 0.0;
  return std::isinf(without_underflow) ? 0.0 : with_underflow - without_underflow;
}

// The running product of the evaluators: real factors multiply only their
// real parts so that the imaginary part stays exactly 0.
ComplexValue mul(ComplexValue a, ComplexValue b) {
  if (a.im == 0.0 && b.im == 0.0) return {a.re * b.re, 0.0};
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

std::string no_argument(FormulaFunc id) { return "function " + std::string(formula_func_name(id)) + " has no argument"; }

ComplexValue complex_sinh(ComplexValue z) {
  if (z.im == 0.0) return {std::sinh(z.re), 0.0};
  return {std::sinh(z.re) * std::cos(z.im), std::cosh(z.re) * std::sin(z.im)};
}

ComplexValue complex_cosh(ComplexValue z) {
  if (z.im == 0.0) return {std::cosh(z.re), 0.0};
  return {std::cosh(z.re) * std::cos(z.im), std::sinh(z.re) * std::sin(z.im)};
}

// tanh(x + iy) in the form that stays finite for large |x|:
// with t = tan y, s = sinh x, rho = sqrt(1 + s^2), beta = 1 + t^2,
// tanh z = (beta*rho*s + i*t) / (1 + beta*s^2).
ComplexValue complex_tanh(ComplexValue z) {
  if (z.im == 0.0) return {std::tanh(z.re), 0.0};
  if (std::fabs(z.re) > 22.0) {
    double e = std::exp(-2.0 * std::fabs(z.re));
    return {std::copysign(1.0, z.re), 4.0 * std::sin(z.im) * std::cos(z.im) * e};
  }
  double t = std::tan(z.im);
  double s = std::sinh(z.re);
  double rho = std::sqrt(1.0 + s * s);
  double beta = 1.0 + t * t;
  double den = 1.0 + beta * s * s;
  return {beta * rho * s / den, t / den};
}

}  // namespace

// ---- complex elementary functions -------------------------------------------

ComplexValue complex_log(ComplexValue z) {
  if (z.re > 0.0 && z.im == 0.0) return {std::log(z.re), 0.0};
  return {std::log(mag(z)), std::atan2(z.im, z.re)};
}

ComplexValue complex_exp(ComplexValue z) {
  if (z.im == 0.0) return {std::exp(z.re), 0.0};
  double m = std::exp(z.re);
  return {m * std::cos(z.im), m * std::sin(z.im)};
}

ComplexValue complex_sin(ComplexValue z) {
  if (z.im == 0.0) return {std::sin(z.re), 0.0};
  return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)};
}

ComplexValue complex_cos(ComplexValue z) {
  if (z.im == 0.0) return {std::cos(z.re), 0.0};
  return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)};
}

ComplexValue complex_asin(ComplexValue z) {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::asin(z.re), 0.0};
  // -i * log(i*z + sqrt(1 - z^2))
  ComplexValue z2 = mul(z, z);
  ComplexValue w = eval_complex_pow({1.0 - z2.re, 0.0 - z2.im}, {0.5, 0.0});
  ComplexValue l = complex_log({-z.im + w.re, z.re + w.im});
  return {l.im, -l.re};
}

ComplexValue complex_acos(ComplexValue z) {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::acos(z.re), 0.0};
  ComplexValue a = complex_asin(z);
  return {kHalfPi - a.re, 0.0 - a.im};
}

ComplexValue eval_complex_pow(ComplexValue a, ComplexValue b) {
  if (a.im == 0.0 && b.im == 0.0) {
    if (a.re > 0.0 || std::trunc(b.re) == b.re) return {std::pow(a.re, b.re), 0.0};
    if (a.re == 0.0) return b.re > 0.0 ? ComplexValue{0.0, 0.0} : ComplexValue{kInf, 0.0};
  } else if (a.im == 0.0) {
    if (a.re == 0.0) return b.re > 0.0 ? ComplexValue{0.0, 0.0} : ComplexValue{kNaN, 0.0};
  }
  ComplexValue ls = complex_log(a);
  const double l = ls.re, s = ls.im;
  if (b.im == 0.0 && s == 0.0) return {std::exp(b.re * l), 0.0};
  double r = b.re * l - b.im * s;
  double t = b.im * l + b.re * s;
  double m = std::exp(r);
  if (t == 0.0) return {m, 0.0};
  return {m * std::cos(t), m * std::sin(t)};
}

// ---- eval_complex -----------------------------------------------------------

namespace expr_detail {

Fallible<ComplexValue> apply_func(FormulaFunc id, ComplexValue z) {
  switch (id) {
    case FormulaFunc::Sin: return complex_sin(z);
    case FormulaFunc::Cos: return complex_cos(z);
    case FormulaFunc::Tan: {
      ComplexValue s = complex_sin(z), c = complex_cos(z);
      double m = mag(c);
      double d = m * m;
      return ComplexValue{(s.re * c.re + s.im * c.im) / d, (s.im * c.re - s.re * c.im) / d};
    }
    case FormulaFunc::Asin: return complex_asin(z);
    case FormulaFunc::Acos: return complex_acos(z);
    case FormulaFunc::Atan:
      if (z.im != 0.0) return fail("complex atan");
      return ComplexValue{std::atan(z.re), 0.0};
    case FormulaFunc::Exp: return complex_exp(z);
    case FormulaFunc::Expm1: {
      if (z.im == 0.0) return ComplexValue{std::expm1(z.re), 0.0};
      ComplexValue e = complex_exp(z);
      return ComplexValue{e.re - 1.0, e.im};
    }
    case FormulaFunc::Log: return complex_log(z);
    case FormulaFunc::Log1p:
      if (z.re > -1.0 && z.im == 0.0) return ComplexValue{std::log1p(z.re), 0.0};
      return complex_log({z.re + 1.0, z.im});
    case FormulaFunc::Abs: return ComplexValue{mag(z), 0.0};
    case FormulaFunc::Sinh: return complex_sinh(z);
    case FormulaFunc::Cosh: return complex_cosh(z);
    case FormulaFunc::Tanh: return complex_tanh(z);
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower: {
      if (!(std::fabs(z.im) <= 1e-12 * std::fmax(std::fabs(z.re), 1.0))) return fail("LambertW of a complex number");
      auto w = lambert_w(id == FormulaFunc::LambertWLower, z.re);
      if (!w) return fail(w.error());
      return ComplexValue{*w, 0.0};
    }
  }
  return fail("unknown function");
}

Fallible<ComplexValue> eval_c(const FormulaExpr& e, const Env& env) {
  using E = FormulaExpr;
  switch (e.node.index()) {
    case 0: return ComplexValue{std::get<E::Num>(e.node).value, 0.0};
    case 1: {
      const auto& r = std::get<E::Rational>(e.node);
      return ComplexValue{r.p / r.q, 0.0};
    }
    case 2: {
      const auto& c = std::get<E::Complex>(e.node);
      return ComplexValue{c.re, c.im};
    }
    case 3: {
      const auto& name = std::get<E::Symbol>(e.node).name;
      const double* v = env.lookup(name);
      if (v == nullptr) return fail("no value for " + name);
      return ComplexValue{*v, 0.0};
    }
    case 4: {
      ComplexValue acc{0.0, 0.0};
      for (const auto& t : std::get<E::Sum>(e.node).terms) {
        auto v = eval_c(t, env);
        if (!v) return v;
        acc.re += v->re;
        acc.im += v->im;
      }
      return acc;
    }
    case 5: {
      ComplexValue acc{1.0, 0.0};
      for (const auto& f : std::get<E::Product>(e.node).factors) {
        auto v = eval_c(f, env);
        if (!v) return v;
        acc = mul(acc, *v);
      }
      return acc;
    }
    case 6: {
      const auto& p = std::get<E::Power>(e.node);
      if (const auto* r = p.exponent->as<E::Rational>(); r && r->q == 3.0 && (r->p == 1.0 || r->p == -1.0)) {
        auto base = eval_c(*p.base, env);
        if (!base) return base;
        if (base->im == 0.0 && !(base->re < 0.0)) {
          double c = std::cbrt(base->re);
          return ComplexValue{r->p == 1.0 ? c : 1.0 / c, 0.0};
        }
        return eval_complex_pow(*base, {r->p / 3.0, 0.0});
      }
      auto base = eval_c(*p.base, env);
      if (!base) return base;
      auto ex = eval_c(*p.exponent, env);
      if (!ex) return ex;
      return eval_complex_pow(*base, *ex);
    }
    case 7: {
      const auto& f = std::get<E::Func>(e.node);
      if (f.args.empty()) return fail(no_argument(f.id));
      auto z = eval_c(f.args[0], env);
      if (!z) return z;
      return apply_func(f.id, *z);
    }
  }
  return fail("unknown expression node");
}

// ---- eval_bounded -------------------------------------------------------------

// The absolute error of a running product from its steps that fell below the
// normal range: each step's spacing error times the magnitudes of the factors
// multiplied in after it. The later factors' product is kept as a mantissa and
// a power of two, so that it can be formed where the floats cannot hold it.
double product_underflow_error(const std::vector<BoundedValue>& vals, const std::vector<std::size_t>& steps) {
  constexpr long kExponentCap = 1L << 20;  // far beyond the float range either way
  constexpr long kSpacingExponent = -1074;  // kSubnormalSpacing is 2^-1074
  bool complex = false;
  for (const auto& v : vals) complex = complex || v.value.im != 0.0;
  const double parts = complex ? 2.0 : 1.0;
  double mantissa = 1.0, total = 0.0;
  long exponent = 0;
  std::size_t next = steps.size();
  for (std::size_t i = vals.size(); i-- > 0 && next > 0;) {
    while (next > 0 && steps[next - 1] == i) {
      long e = std::clamp(exponent + kSpacingExponent, -kExponentCap, kExponentCap);
      total += std::ldexp(parts * mantissa, static_cast<int>(e));
      --next;
    }
    int k = 0;
    double m = std::frexp(mag(vals[i].value), &k);
    int kk = 0;
    mantissa = std::frexp(mantissa * m, &kk);
    exponent += static_cast<long>(k) + kk;
  }
  return total;
}

double func_bound_term(FormulaFunc id, ComplexValue a, double ea, ComplexValue v) {
  switch (id) {
    case FormulaFunc::Sin:
    case FormulaFunc::Cos:
    case FormulaFunc::Abs: return ea;
    case FormulaFunc::Tanh: {
      // tanh' = 1 - tanh^2, at most 1 on the real line.
      if (a.im == 0.0) return ea;
      ComplexValue v2 = mul(v, v);
      return ea * std::fmax(1.0, mag({1.0 - v2.re, 0.0 - v2.im}));
    }
    case FormulaFunc::Tan: {
      double m = mag(v);
      return ea * (m * m + 1.0);
    }
    case FormulaFunc::Asin:
    case FormulaFunc::Acos:
      return std::fmin(ea / std::fmax(std::sqrt(std::fabs(1.0 - a.re * a.re)), kMinNormal), std::sqrt(2.0 * ea));
    case FormulaFunc::Atan: return ea / (a.re * a.re + 1.0);
    case FormulaFunc::Exp: return ea * mag(v);
    case FormulaFunc::Expm1: return ea * std::fmax(mag(v) + 1.0, std::exp(a.re));
    case FormulaFunc::Log: return ea / mag(a);
    case FormulaFunc::Log1p: return ea / std::fmax(std::fabs(a.re + 1.0), kMinNormal);
    case FormulaFunc::Sinh:
    case FormulaFunc::Cosh: return ea * std::cosh(a.re);
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower:
      return std::fmin(ea / std::fmax(std::fabs((v.re + 1.0) * std::exp(v.re)), kMinNormal), std::sqrt(kTwoE * ea));
  }
  return kNaN;
}

Fallible<BoundedValue> eval_b(const FormulaExpr& e, const Env& env) {
  using E = FormulaExpr;
  if (env.only_extra_varies && !expr_uses_symbol(e, env.extra_name)) {
    auto v = eval_c(e, env);
    if (!v) return fail(v.error());
    return BoundedValue{*v, 0.0};
  }
  switch (e.node.index()) {
    case 0: {
      double x = std::get<E::Num>(e.node).value;
      return BoundedValue{{x, 0.0}, kEps * std::fabs(x)};
    }
    case 1: {
      const auto& r = std::get<E::Rational>(e.node);
      double x = r.p / r.q;
      return BoundedValue{{x, 0.0}, kEps * std::fabs(x)};
    }
    case 2: {
      const auto& c = std::get<E::Complex>(e.node);
      ComplexValue z{c.re, c.im};
      return BoundedValue{z, kEps * mag(z)};
    }
    case 3: {
      const auto& name = std::get<E::Symbol>(e.node).name;
      const double* v = env.lookup(name);
      if (v == nullptr) return fail("no value for " + name);
      return BoundedValue{{*v, 0.0}, env.values_exact ? 0.0 : kEps * std::fabs(*v)};
    }
    case 4: {
      // A sum whose result lies below the normal range is exact, so sums
      // only carry their terms' underflow parts.
      ComplexValue acc{0.0, 0.0};
      double bounds = 0.0, mags = 0.0, scaled = 0.0, underflow = 0.0;
      for (const auto& t : std::get<E::Sum>(e.node).terms) {
        auto v = eval_b(t, env);
        if (!v) return v;
        acc.re += v->value.re;
        acc.im += v->value.im;
        bounds += v->bound;
        underflow += v->underflow;
        mags += mag(v->value);
        scaled += kEps * mag(v->value);
      }
      // The magnitudes of two terms near the top of the float range add up
      // beyond it while their rounding does not: the sum of each magnitude
      // scaled by epsilon first (exact for a power of two) keeps a finite
      // sum's bound finite.
      if (std::isinf(mags)) return BoundedValue{acc, bounds + scaled, underflow};
      return BoundedValue{acc, bounds + kEps * mags, underflow};
    }
    case 5: {
      const auto& factors = std::get<E::Product>(e.node).factors;
      std::vector<BoundedValue> vals;
      vals.reserve(factors.size());
      // Steps of the running product that fell below the normal range
      // while both of their operands were non-zero.
      std::vector<std::size_t> underflowed;
      ComplexValue acc{1.0, 0.0};
      for (const auto& f : factors) {
        auto v = eval_b(f, env);
        if (!v) return v;
        ComplexValue next = mul(acc, v->value);
        if (product_step_underflowed(acc, v->value, next)) underflowed.push_back(vals.size());
        acc = next;
        vals.push_back(*v);
      }
      double rel = 0.0, abs_sum = 0.0, rel_u = 0.0, abs_u = 0.0;
      for (std::size_t i = 0; i < vals.size(); ++i) {
        double m = mag(vals[i].value);
        if (m > 0.0) {
          rel += vals[i].bound / m;
          if (vals[i].underflow != 0.0) rel_u += vals[i].underflow / m;
        } else {
          double others = 1.0;
          for (std::size_t j = 0; j < vals.size(); ++j)
            if (j != i) others *= mag(vals[j].value);
          abs_sum += vals[i].bound * others;
          abs_u += vals[i].underflow * others;
        }
      }
      double bound = abs_sum + (rel + kEps) * mag(acc);
      double underflow = abs_u + rel_u * mag(acc);
      if (!underflowed.empty()) {
        // The product no longer carries the factors' relative errors once
        // it has lost its digits, so they are applied to the step errors.
        double steps = product_underflow_error(vals, underflowed) * (1.0 + rel);
        bound += steps;
        underflow += steps;
      }
      return BoundedValue{acc, bound, underflow};
    }
    case 6: {
      const auto& p = std::get<E::Power>(e.node);
      auto base = eval_b(*p.base, env);
      if (!base) return base;
      auto ex = eval_b(*p.exponent, env);
      if (!ex) return ex;
      ComplexValue v = eval_complex_pow(base->value, ex->value);
      const double av = mag(v);
      const double ab = mag(base->value);
      auto power_bound = [&](double eb, double exb) {
        if (ex->value.re < 0.0 && ab <= eb) return kInf;
        if (ab > 0.0) {
          // The base's relative error times the exponent: a product of a
          // bound below the normal range and the exponent would lose the
          // bound's digits (half the smallest subnormal rounds to zero), so
          // it is divided by the base first there.
          const double scaled = eb * mag(ex->value);
          const double relative = scaled < kMinNormal && eb > 0.0 ? eb / ab * mag(ex->value) : scaled / ab;
          return av * kEps + av * (exb * std::fabs(std::log(ab)) + relative);
        }
        double b = av * kEps;
        if (eb > 0.0) b += std::pow(eb, std::fmax(ex->value.re, 0.0));
        return b;
      };
      double bound = power_bound(base->bound, ex->bound);
      double underflow = 0.0;
      if (base->underflow > 0.0 || ex->underflow > 0.0)
        underflow = underflow_share(bound, power_bound(base->bound - base->underflow, ex->bound - ex->underflow));
      // A non-zero base to a finite power is not zero: a result below the
      // normal range has lost digits.
      if (below_normal(v) && ab > 0.0 && std::isfinite(ab) && std::isfinite(ex->value.re) &&
          std::isfinite(ex->value.im)) {
        bound += underflow_error(v);
        underflow += underflow_error(v);
      }
      return BoundedValue{v, bound, underflow};
    }
    case 7: {
      const auto& f = std::get<E::Func>(e.node);
      if (f.args.empty()) return fail(no_argument(f.id));
      auto arg = eval_b(f.args[0], env);
      if (!arg) return arg;
      auto v = eval_c(e, env);
      if (!v) return fail(v.error());
      double term = func_bound_term(f.id, arg->value, arg->bound, *v);
      double underflow = 0.0;
      if (arg->underflow > 0.0)
        underflow = underflow_share(term, func_bound_term(f.id, arg->value, arg->bound - arg->underflow, *v));
      double bound = term + kTwoPow51 * mag(*v);
      // Below the normal range a result has lost digits; exp is never zero,
      // the other functions are zero only where their argument is. A result
      // equal to its argument (sin x, tanh x, ... of a tiny x) is x rounded
      // from x + O(x^3): it lost nothing.
      const bool is_argument = v->im == 0.0 && arg->value.im == 0.0 && v->re == arg->value.re;
      if (below_normal(*v) && (nonzero(*v) || f.id == FormulaFunc::Exp) && !is_argument &&
          std::isfinite(arg->value.re) && std::isfinite(arg->value.im)) {
        bound += underflow_error(*v);
        underflow += underflow_error(*v);
      }
      return BoundedValue{*v, bound, underflow};
    }
  }
  return fail("unknown expression node");
}

}  // namespace expr_detail

Fallible<ComplexValue> eval_complex(const FormulaExpr& e, const Bindings& b) {
  return expr_detail::eval_c(e, expr_detail::Env{b});
}

Fallible<BoundedValue> eval_bounded(const FormulaExpr& e, const Bindings& b) {
  return expr_detail::eval_b(e, expr_detail::Env{b});
}

Fallible<BoundedValue> eval_bounded_given(const FormulaExpr& e, const Bindings& b) {
  expr_detail::Env env{b};
  env.values_exact = true;
  return expr_detail::eval_b(e, env);
}

// ---- Lambert W ------------------------------------------------------------------

Fallible<double> lambert_w(bool lower, double x) {
  if (std::isnan(x)) return fail("LambertW of NaN");
  const double h = 1.4456468917292502e-16 * x + (2.718281828459045 * x + 1.0);
  if (h < 0.0) {
    if (h >= -1.7763568394002505e-15) return -1.0;
    return fail("LambertW below -1/e has no real value");
  }
  if (lower && x >= 0.0) return fail("the lower branch of LambertW is real only for -1/e <= x < 0");
  if (x == 0.0) return 0.0;
  if (x == kInf) return kInf;
  const double p = std::sqrt(2.0 * h);
  const double q = lower ? -p : p;
  const double series = -1.0 + q - q * q / 3.0 + (11.0 / 72.0) * q * q * q - (43.0 / 540.0) * q * q * q * q;
  if (p < 0.001) return series;
  double w;
  if (p < 0.5) {
    w = series;
  } else if (!lower) {
    if (x < 3.0) {
      w = std::log(1.0 + x);
    } else {
      double l1 = std::log(x), l2 = std::log(l1);
      w = l1 - l2 + l2 / l1;
    }
  } else {
    double l1 = std::log(-x), l2 = std::log(-l1);
    w = l1 - l2 + l2 / l1;
  }
  for (int i = 0; i < 64; ++i) {
    const double ew = std::exp(w);
    const double f = w * ew - x;
    const double d = ew * (w + 1.0) - (w + 2.0) * f / (2.0 * (w + 1.0));
    if (d == 0.0 || !std::isfinite(d)) break;
    const double delta = f / d;
    w = w - delta;
    if (std::fabs(delta) <= (std::fabs(w) + 1.0) * 8.881784197001252e-16) return w;
  }
  if (std::isfinite(w) && std::fabs(std::exp(w) * w - x) <= std::fmax(std::fabs(x), 1e-300) * 1e-13) return w;
  return fail("LambertW did not converge");
}

}  // namespace vo
