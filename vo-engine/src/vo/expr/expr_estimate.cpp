// Size and sign of formula values that may lie beyond the float range, the
// trust placed in those estimates, and the bounded sum of a term list.
#include <cmath>
#include <limits>

#include "vo/expr/expr.hpp"
#include "vo/expr/expr_env.hpp"

namespace vo {

namespace {

using expr_detail::Env;
using E = FormulaExpr;

// Converts exp's argument, a natural-log exponent, into decades.
constexpr double kLn10 = 2.302585092994046;

bool finite(ComplexValue z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// Callers use only args[0], so an Exp node with no arguments is not treated as exp.
bool is_exp(const FormulaExpr& e) {
  const auto* f = e.as<E::Func>();
  return f != nullptr && f->id == FormulaFunc::Exp && !f->args.empty();
}

// Whether `found` holds for the node or any node below it.
template <class Found>
bool any_node(const FormulaExpr& e, const Found& found) {
  // A pre-order search that stops at the first match. It descends by variant index: 4 Sum, 5
  // Product, 6 Power (base, then exponent), 7 Func arguments. Indices 0–3 are leaves.
  if (found(e)) return true;
  switch (e.node.index()) {
    case 4:
      for (const auto& t : std::get<E::Sum>(e.node).terms)
        if (any_node(t, found)) return true;
      return false;
    case 5:
      for (const auto& f : std::get<E::Product>(e.node).factors)
        if (any_node(f, found)) return true;
      return false;
    case 6: {
      const auto& p = std::get<E::Power>(e.node);
      return any_node(*p.base, found) || any_node(*p.exponent, found);
    }
    case 7:
      for (const auto& a : std::get<E::Func>(e.node).args)
        if (any_node(a, found)) return true;
      return false;
    default: return false;
  }
}

// Gives nullopt when the evaluation fails, when either part is non-finite, or when the modulus is
// zero or NaN. hypot avoids overflow from squaring the parts.
std::optional<double> magnitude_exp(const FormulaExpr& e, const Env& env) {
  auto z = expr_detail::eval_c(e, env);
  if (!z || !finite(*z)) return std::nullopt;
  double m = std::hypot(z->re, z->im);
  if (!(m > 0.0)) return std::nullopt;
  return std::log10(m);
}

// A sum is evaluated directly first. Only if that gives nothing (overflow, zero, failure) is it
// estimated from its terms. That needs one strictly largest term exponent that tops every other by
// more than 17 decades: terms at 400 and 380 give 400, while 400 and 400, or 400 and 390, give
// nothing. A single term yields its own estimate, since `below` stays -infinity.
std::optional<double> decimal_exp(const FormulaExpr& e, const Env& env) {
  if (const auto* s = e.as<E::Sum>()) {
    if (auto m = magnitude_exp(e, env)) return m;
    if (s->terms.empty()) return std::nullopt;
    std::vector<double> est;
    est.reserve(s->terms.size());
    for (const auto& t : s->terms) {
      auto v = decimal_exp(t, env);
      if (!v) return std::nullopt;
      est.push_back(*v);
    }
    double g = -std::numeric_limits<double>::infinity();
    for (double v : est) g = std::fmax(g, v);
    int count = 0;
    double below = -std::numeric_limits<double>::infinity();
    for (double v : est) {
      if (v == g) ++count;
      else if (v < g) below = std::fmax(below, v);
    }
    if (count == 1 && g - below > 17.0) return g;
    return std::nullopt;
  }
  // Adds log10 of each factor, so 1e300*1e300 gives 600 even though the product overflows.
  if (const auto* p = e.as<E::Product>()) {
    double total = 0.0;
    for (const auto& f : p->factors) {
      auto v = decimal_exp(f, env);
      if (!v) return std::nullopt;
      total += *v;
    }
    return total;
  }
  // Uses x·log10|b| for a real, finite exponent x; 10^400 gives 1·400 = 400. A complex exponent
  // gives nothing.
  if (const auto* pw = e.as<E::Power>()) {
    auto x = expr_detail::eval_c(*pw->exponent, env);
    if (!x || !std::isfinite(x->re) || x->im != 0.0) return std::nullopt;
    auto b = decimal_exp(*pw->base, env);
    if (!b) return std::nullopt;
    return *b * x->re;
  }
  // Uses exp(a) ≈ a/ln10 without evaluating the exp, so exp(1000) gives about 434.3. Only a real,
  // finite argument is used.
  if (is_exp(e)) {
    auto a = expr_detail::eval_c(e.as<E::Func>()->args[0], env);
    if (!a || !std::isfinite(a->re) || a->im != 0.0) return std::nullopt;
    return a->re / kLn10;
  }
  return magnitude_exp(e, env);
}

// True when the bound is at most half the modulus, or when both are exactly zero. A failure, a
// non-finite value or a non-finite bound gives false.
bool within_half(const FormulaExpr& e, const Env& env) {
  auto v = expr_detail::eval_b(e, env);
  if (!v || !finite(v->value) || !std::isfinite(v->bound)) return false;
  double m = std::hypot(v->value.re, v->value.im);
  return v->bound <= m / 2.0 || (m == 0.0 && v->bound == 0.0);
}

// Follows the same cases as decimal_exp. A sum whose own value is well bounded is enough.
// Otherwise the sum's estimate must exist and every term must be reliable.
bool reliable(const FormulaExpr& e, const Env& env) {
  if (const auto* s = e.as<E::Sum>()) {
    if (within_half(e, env)) return true;
    if (!decimal_exp(e, env)) return false;
    for (const auto& t : s->terms)
      if (!reliable(t, env)) return false;
    return true;
  }
  if (const auto* p = e.as<E::Product>()) {
    for (const auto& f : p->factors)
      if (!reliable(f, env)) return false;
    return true;
  }
  // The exponent's error times |log10 base| is the error it adds to the decimal exponent. It must
  // stay within 0.5 decades or 1e-9 of the estimate, whichever is larger. For example, a base
  // exponent of 2 with x = 300±1e-10 gives an error of 2e-10, which passes.
  if (const auto* pw = e.as<E::Power>()) {
    auto x = expr_detail::eval_b(*pw->exponent, env);
    if (!x || x->value.im != 0.0 || !finite(x->value)) return false;
    double f = decimal_exp(*pw->base, env).value_or(0.0);
    return std::isfinite(x->bound) && reliable(*pw->base, env) &&
           x->bound * std::fabs(f) <= std::fmax(std::fabs(x->value.re * f) * 1e-9, 0.5);
  }
  if (is_exp(e)) {
    auto a = expr_detail::eval_b(e.as<E::Func>()->args[0], env);
    if (!a || !finite(a->value) || !std::isfinite(a->bound) || a->value.im != 0.0) return false;
    // Converts the argument's bound to decades and applies the same tolerance as for a power.
    return a->bound / kLn10 <= std::fmax(std::fabs(a->value.re / kLn10) * 1e-9, 0.5);
  }
  return within_half(e, env);
}

std::optional<double> real_sign(const FormulaExpr& e, const Env& env) {
  auto z = expr_detail::eval_c(e, env);
  if (!z || z->im != 0.0 || !std::isfinite(z->re) || z->re == 0.0) return std::nullopt;
  return z->re > 0.0 ? 1.0 : -1.0;
}

// A sum uses its direct sign when it has one. Otherwise it takes the sign of the first term whose
// estimate equals the sum's: beyond the float range, decimal_exp returns exactly the dominant
// term's estimate.
std::optional<double> sign_of(const FormulaExpr& e, const Env& env) {
  if (const auto* s = e.as<E::Sum>()) {
    if (auto r = real_sign(e, env)) return r;
    auto v = decimal_exp(e, env);
    if (!v) return std::nullopt;
    for (const auto& t : s->terms) {
      auto tv = decimal_exp(t, env);
      if (tv && *tv == *v) return sign_of(t, env);
    }
    return std::nullopt;
  }
  // Multiplies the factor signs; any unknown factor gives nothing, and an empty product gives +1.
  if (const auto* p = e.as<E::Product>()) {
    double sign = 1.0;
    for (const auto& f : p->factors) {
      auto s = sign_of(f, env);
      if (!s) return std::nullopt;
      sign *= *s;
    }
    return sign;
  }
  // A positive base gives +1 without looking at the exponent. A negative base needs an integer
  // exponent, and its parity decides the sign: (-2)^3 gives fmod 1, so -1; (-2)^-2 gives fmod -0,
  // which equals 0, so +1.
  if (const auto* pw = e.as<E::Power>()) {
    auto b = sign_of(*pw->base, env);
    if (!b) return std::nullopt;
    if (*b > 0.0) return 1.0;
    auto x = expr_detail::eval_c(*pw->exponent, env);
    if (!x || x->im != 0.0 || !std::isfinite(x->re) || std::trunc(x->re) != x->re) return std::nullopt;
    return std::fmod(x->re, 2.0) == 0.0 ? 1.0 : -1.0;
  }
  // An exp node is taken as positive without evaluating its argument.
  if (is_exp(e)) return 1.0;
  return real_sign(e, env);
}

}  // namespace

// Each public entry wraps the bindings in an Env with no extra name.
std::optional<double> magnitude_exponent(const FormulaExpr& e, const Bindings& b) { return magnitude_exp(e, Env{b}); }

std::optional<double> expr_decimal_exponent(const FormulaExpr& e, const Bindings& b) { return decimal_exp(e, Env{b}); }

bool bound_within_half(const FormulaExpr& e, const Bindings& b) { return within_half(e, Env{b}); }

bool decimal_exponent_reliable(const FormulaExpr& e, const Bindings& b) { return reliable(e, Env{b}); }

std::optional<double> expr_sign(const FormulaExpr& e, const Bindings& b) { return sign_of(e, Env{b}); }

bool expr_contains_log1p(const FormulaExpr& e) {
  return any_node(e, [](const FormulaExpr& n) {
    const auto* f = n.as<E::Func>();
    return f != nullptr && f->id == FormulaFunc::Log1p;
  });
}

bool expr_uses_symbol(const FormulaExpr& e, std::string_view name) {
  return any_node(e, [name](const FormulaExpr& n) {
    const auto* s = n.as<E::Symbol>();
    return s != nullptr && s->name == name;
  });
}

// The Env binds `name` to x and leaves both exactness flags off, so each term carries its full
// bound. Any failing, complex or non-finite term voids the whole sum.
std::optional<TermSum> sum_terms_with_binding(std::span<const FormulaExpr> terms, const Bindings& b,
                                              std::string_view name, double x) {
  Env env{b, name, x, true};
  TermSum sum;
  for (const auto& t : terms) {
    auto v = expr_detail::eval_b(t, env);
    if (!v || !std::isfinite(v->value.re) || v->value.im != 0.0) return std::nullopt;
    sum.value += v->value.re;
    sum.bound += v->bound;
    sum.underflow += v->underflow;
  }
  return sum;
}

// Only terms that use `name` are evaluated a second time, with only the extra name varying; the
// other terms keep a fresh error of 0. When the underflow part is infinite, the full bound is kept
// instead of subtracting it, since infinity minus infinity would be NaN.
std::optional<std::vector<TrialTerm>> terms_with_binding(std::span<const FormulaExpr> terms, const Bindings& b,
                                                         std::string_view name, double x) {
  const Env env{b, name, x, true};
  const Env varying{b, name, x, true, true};
  std::vector<TrialTerm> out;
  out.reserve(terms.size());
  for (const auto& t : terms) {
    auto v = expr_detail::eval_b(t, env);
    if (!v || !std::isfinite(v->value.re) || v->value.im != 0.0) return std::nullopt;
    TrialTerm term{v->value.re, v->bound, v->underflow, 0.0};
    if (expr_uses_symbol(t, name)) {
      auto f = expr_detail::eval_b(t, varying);
      if (!f) return std::nullopt;
      term.fresh = std::isinf(f->underflow) ? f->bound : f->bound - f->underflow;
    }
    out.push_back(term);
  }
  return out;
}

}  // namespace vo
