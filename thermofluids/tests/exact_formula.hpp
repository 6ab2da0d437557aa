// Exact evaluation of the pack's formula trees for the tests: the same
// expression nodes evaluated in MPFR at a precision wide enough that a sum of
// any two floats is exact, so that the value stands as the exact result of
// the formula for the bound floats, independent of the engine's evaluator.
// Only real values are computed: a complex constant, a root of a negative
// number or a logarithm of a non-positive one gives nothing.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include <mpfr.h>

#include "vo/expr/expr.hpp"
#include "vo/runtime/pympf.hpp"

namespace tf_test {

// The floats span 2^-1074 to 2^1024: 2098 bits hold any sum of two of them
// exactly, and the rest leaves room for the rounding of the functions.
inline constexpr mpfr_prec_t kExactBits = 2240;

using Exact = vo::Mpf;

inline Exact exact_of(double x) {
  Exact r(kExactBits);
  mpfr_set_d(r.get(), x, MPFR_RNDN);
  return r;
}

// The real Lambert W of x on one branch, by Newton steps in MPFR from a
// start of the right branch; nothing off the real domain.
inline std::optional<Exact> exact_lambert_w(const Exact& x, bool lower) {
  // -1/e, the branch point.
  Exact branch(kExactBits);
  mpfr_set_si(branch.get(), -1, MPFR_RNDN);
  mpfr_exp(branch.get(), branch.get(), MPFR_RNDN);
  mpfr_neg(branch.get(), branch.get(), MPFR_RNDN);
  if (mpfr_cmp(x.get(), branch.get()) < 0) return std::nullopt;
  if (lower && mpfr_sgn(x.get()) >= 0) return std::nullopt;
  if (mpfr_zero_p(x.get())) return exact_of(0.0);
  // A start on the right branch: the series about the branch point near it,
  // the logarithmic form far from it.
  const double xd = mpfr_get_d(x.get(), MPFR_RNDN);
  double start;
  const double p = std::sqrt(std::fmax(2.0 * (1.0 + std::exp(1.0) * xd), 0.0));
  if (p < 0.5) {
    start = lower ? -1.0 - p : -1.0 + p;
  } else if (!lower) {
    const double l1 = std::log1p(std::fmin(xd, 1e300));
    start = xd < 3.0 ? l1 : std::log(xd) - std::log(std::log(xd));
    if (!std::isfinite(start)) start = mpfr_get_exp(x.get()) * 0.6931471805599453;
  } else {
    start = std::log(-xd) - std::log(-std::log(-xd));
  }
  Exact w = exact_of(start), ew(kExactBits), f(kExactBits), d(kExactBits), step(kExactBits);
  for (int i = 0; i < 400; ++i) {
    mpfr_exp(ew.get(), w.get(), MPFR_RNDN);
    mpfr_mul(f.get(), w.get(), ew.get(), MPFR_RNDN);
    mpfr_sub(f.get(), f.get(), x.get(), MPFR_RNDN);
    mpfr_add_ui(d.get(), w.get(), 1, MPFR_RNDN);
    mpfr_mul(d.get(), d.get(), ew.get(), MPFR_RNDN);
    if (mpfr_zero_p(d.get())) break;
    mpfr_div(step.get(), f.get(), d.get(), MPFR_RNDN);
    mpfr_sub(w.get(), w.get(), step.get(), MPFR_RNDN);
    if (mpfr_zero_p(step.get()) ||
        (!mpfr_zero_p(w.get()) && mpfr_get_exp(step.get()) < mpfr_get_exp(w.get()) - kExactBits + 8))
      return w;
  }
  // Near the branch point the slope (w + 1) e^w is small and the last steps
  // stall at the precision's noise over it: a step below half the working
  // bits still leaves the value far more exact than any float.
  if (!mpfr_zero_p(w.get()) && mpfr_get_exp(step.get()) < mpfr_get_exp(w.get()) - kExactBits / 2) return w;
  return std::nullopt;
}

// The exact real value of `e` under `b`; nothing where it is not real or not
// defined.
inline std::optional<Exact> exact_eval(const vo::FormulaExpr& e, const vo::Bindings& b) {
  using E = vo::FormulaExpr;
  using F = vo::FormulaFunc;
  auto nothing_if_nan = [](Exact r) -> std::optional<Exact> {
    if (mpfr_nan_p(r.get())) return std::nullopt;
    return r;
  };
  if (const auto* n = e.as<E::Num>()) {
    // pi and e themselves, not the floats nearest to them.
    if (n->named == E::Num::Named::Pi) {
      Exact r(kExactBits);
      mpfr_const_pi(r.get(), MPFR_RNDN);
      return r;
    }
    if (n->named == E::Num::Named::E) {
      Exact r = exact_of(1.0);
      mpfr_exp(r.get(), r.get(), MPFR_RNDN);
      return r;
    }
    return exact_of(n->value);
  }
  if (const auto* q = e.as<E::Rational>()) {
    Exact r = exact_of(q->p);
    Exact d = exact_of(q->q);
    mpfr_div(r.get(), r.get(), d.get(), MPFR_RNDN);
    return nothing_if_nan(std::move(r));
  }
  if (const auto* c = e.as<E::Complex>()) {
    if (c->im != 0.0) return std::nullopt;
    return exact_of(c->re);
  }
  if (const auto* s = e.as<E::Symbol>()) {
    auto it = b.find(s->name);
    if (it == b.end()) return std::nullopt;
    return exact_of(it->second);
  }
  if (const auto* s = e.as<E::Sum>()) {
    Exact acc = exact_of(0.0);
    for (const auto& t : s->terms) {
      auto v = exact_eval(t, b);
      if (!v) return std::nullopt;
      mpfr_add(acc.get(), acc.get(), v->get(), MPFR_RNDN);
    }
    return nothing_if_nan(std::move(acc));
  }
  if (const auto* p = e.as<E::Product>()) {
    Exact acc = exact_of(1.0);
    for (const auto& f : p->factors) {
      auto v = exact_eval(f, b);
      if (!v) return std::nullopt;
      mpfr_mul(acc.get(), acc.get(), v->get(), MPFR_RNDN);
    }
    return nothing_if_nan(std::move(acc));
  }
  if (const auto* p = e.as<E::Power>()) {
    auto base = exact_eval(*p->base, b);
    if (!base) return std::nullopt;
    // A rational exponent p/q with odd q is taken as the real root and power
    // (the engine takes the principal complex root of a negative base, which
    // is not real, so such a value is skipped below).
    auto ex = exact_eval(*p->exponent, b);
    if (!ex) return std::nullopt;
    if (mpfr_sgn(base->get()) < 0 && !mpfr_integer_p(ex->get())) return std::nullopt;
    if (mpfr_zero_p(base->get()) && mpfr_sgn(ex->get()) <= 0) return std::nullopt;
    Exact r(kExactBits);
    if (const auto* q = p->exponent->as<E::Rational>(); q && q->q == 3.0 && std::fabs(q->p) == 1.0) {
      mpfr_cbrt(r.get(), base->get(), MPFR_RNDN);
      if (q->p < 0) mpfr_ui_div(r.get(), 1, r.get(), MPFR_RNDN);
    } else {
      mpfr_pow(r.get(), base->get(), ex->get(), MPFR_RNDN);
    }
    return nothing_if_nan(std::move(r));
  }
  const auto& f = std::get<E::Func>(e.node);
  if (f.args.empty()) return std::nullopt;
  auto a = exact_eval(f.args[0], b);
  if (!a) return std::nullopt;
  Exact r(kExactBits);
  mpfr_srcptr x = a->get();
  switch (f.id) {
    case F::Sin: mpfr_sin(r.get(), x, MPFR_RNDN); break;
    case F::Cos: mpfr_cos(r.get(), x, MPFR_RNDN); break;
    case F::Tan: mpfr_tan(r.get(), x, MPFR_RNDN); break;
    case F::Asin:
      if (mpfr_cmpabs_ui(x, 1) > 0) return std::nullopt;
      mpfr_asin(r.get(), x, MPFR_RNDN);
      break;
    case F::Acos:
      if (mpfr_cmpabs_ui(x, 1) > 0) return std::nullopt;
      mpfr_acos(r.get(), x, MPFR_RNDN);
      break;
    case F::Atan: mpfr_atan(r.get(), x, MPFR_RNDN); break;
    case F::Exp: mpfr_exp(r.get(), x, MPFR_RNDN); break;
    case F::Expm1: mpfr_expm1(r.get(), x, MPFR_RNDN); break;
    case F::Log:
      if (mpfr_sgn(x) <= 0) return std::nullopt;
      mpfr_log(r.get(), x, MPFR_RNDN);
      break;
    case F::Log1p:
      if (mpfr_cmp_si(x, -1) <= 0) return std::nullopt;
      mpfr_log1p(r.get(), x, MPFR_RNDN);
      break;
    case F::Abs: mpfr_abs(r.get(), x, MPFR_RNDN); break;
    case F::Sinh: mpfr_sinh(r.get(), x, MPFR_RNDN); break;
    case F::Cosh: mpfr_cosh(r.get(), x, MPFR_RNDN); break;
    case F::Tanh: mpfr_tanh(r.get(), x, MPFR_RNDN); break;
    case F::LambertW:
    case F::LambertWLower: return exact_lambert_w(*a, f.id == F::LambertWLower);
  }
  return nothing_if_nan(std::move(r));
}

// |exact - v| as a float (infinite beyond the float range).
inline double exact_distance(const Exact& exact, double v) {
  Exact d = exact_of(v);
  mpfr_sub(d.get(), exact.get(), d.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(d.get(), MPFR_RNDU));
}

}  // namespace tf_test
