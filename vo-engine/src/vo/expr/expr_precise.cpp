// Real evaluation of FormulaExpr trees at a wide precision and with an
// exponent range far beyond that of 64-bit floats: the value of a formula for
// the bound floats where a step of the float evaluation leaves the range, or
// where the float value lies too close to a bound to tell on which side it is.
#include <cmath>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <mpfr.h>

#include "vo/expr/expr_precise.hpp"

namespace vo {
namespace {

// Every evaluation is made at two precisions; a value that the wider one
// does not confirm to 2^-120 is no value (a pole that the narrower one
// rounds to a tiny number, a cancellation deeper than it holds).
constexpr mpfr_prec_t kBits = 256;
constexpr mpfr_prec_t kWideBits = 640;
constexpr int kAgreeBits = 120;
thread_local mpfr_prec_t t_bits = kBits;

// Sets the precision of the numbers made while it lives.
struct AtPrecision {
  mpfr_prec_t saved = t_bits;
  explicit AtPrecision(mpfr_prec_t bits) { t_bits = bits; }
  ~AtPrecision() { t_bits = saved; }
};

// One MPFR number owned for the length of a step.
class Wide {
 public:
  Wide() { mpfr_init2(v_, t_bits); }
  Wide(const Wide&) = delete;
  Wide& operator=(const Wide&) = delete;
  Wide(Wide&& o) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
  }
  ~Wide() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

// A finite, real result, or nothing.
using Step = std::optional<Wide>;

Step finite_or_none(Wide w) {
  if (!mpfr_number_p(w.get())) return std::nullopt;
  return Step(std::move(w));
}

Step of_double(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  Wide w;
  mpfr_set_d(w.get(), x, MPFR_RNDN);
  return Step(std::move(w));
}

// The evaluation's context: the bindings, and whether the first step that
// failed had no real value.
struct Ctx {
  const Bindings& b;
  bool not_real = false;
};

Step none_real(Ctx& c) {
  c.not_real = true;
  return std::nullopt;
}

Step eval(const FormulaExpr& e, Ctx& b);

// The sum of the terms, correctly rounded.
Wide exact_sum(std::vector<Wide>& terms) {
  std::vector<mpfr_ptr> ptrs;
  ptrs.reserve(terms.size());
  for (auto& t : terms) ptrs.push_back(t.get());
  Wide r;
  if (ptrs.empty())
    mpfr_set_zero(r.get(), 1);
  else
    mpfr_sum(r.get(), ptrs.data(), static_cast<unsigned long>(ptrs.size()), MPFR_RNDN);
  return r;
}

Step eval_func(const FormulaExpr::Func& f, Ctx& b) {
  if (f.args.empty()) return std::nullopt;
  Step a = eval(f.args.front(), b);
  if (!a) return std::nullopt;
  Wide r;
  mpfr_srcptr x = a->get();
  switch (f.id) {
    case FormulaFunc::Sin: mpfr_sin(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Cos: mpfr_cos(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Tan: mpfr_tan(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Asin:
    case FormulaFunc::Acos:
      if (mpfr_cmp_si(x, 1) > 0 || mpfr_cmp_si(x, -1) < 0) return none_real(b);
      if (f.id == FormulaFunc::Asin)
        mpfr_asin(r.get(), x, MPFR_RNDN);
      else
        mpfr_acos(r.get(), x, MPFR_RNDN);
      break;
    case FormulaFunc::Atan: mpfr_atan(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Exp: mpfr_exp(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Expm1: mpfr_expm1(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Log:
      if (mpfr_sgn(x) <= 0) return mpfr_zero_p(x) ? std::nullopt : none_real(b);
      mpfr_log(r.get(), x, MPFR_RNDN);
      break;
    case FormulaFunc::Log1p:
      if (mpfr_cmp_si(x, -1) <= 0) return mpfr_cmp_si(x, -1) == 0 ? std::nullopt : none_real(b);
      mpfr_log1p(r.get(), x, MPFR_RNDN);
      break;
    case FormulaFunc::Abs: mpfr_abs(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Sinh: mpfr_sinh(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Cosh: mpfr_cosh(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::Tanh: mpfr_tanh(r.get(), x, MPFR_RNDN); break;
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower:
      // Not evaluated here: the callers fall back to the float evaluation.
      return std::nullopt;
  }
  return finite_or_none(std::move(r));
}

Step eval_power(const FormulaExpr::Power& p, Ctx& b) {
  Step base = eval(*p.base, b);
  Step ex = base ? eval(*p.exponent, b) : std::nullopt;
  if (!base || !ex) return std::nullopt;
  const int s = mpfr_sgn(base->get());
  const bool integer = mpfr_integer_p(ex->get()) != 0;
  if (s == 0 && mpfr_sgn(ex->get()) <= 0) return std::nullopt;  // a pole
  if (s < 0 && !integer) return none_real(b);
  Wide r;
  mpfr_pow(r.get(), base->get(), ex->get(), MPFR_RNDN);
  return finite_or_none(std::move(r));
}

Step eval(const FormulaExpr& e, Ctx& b) {
  return std::visit(
      [&](const auto& n) -> Step {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          return of_double(n.value);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Rational>) {
          Step p = of_double(n.p), q = of_double(n.q);
          if (!p || !q || mpfr_zero_p(q->get())) return std::nullopt;
          Wide r;
          mpfr_div(r.get(), p->get(), q->get(), MPFR_RNDN);
          return finite_or_none(std::move(r));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Complex>) {
          if (n.im != 0.0) return none_real(b);
          return of_double(n.re);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          auto it = b.b.find(n.name);
          if (it == b.b.end()) return std::nullopt;
          return of_double(it->second);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          // Correctly rounded whatever the terms' sizes: 350 + X - X is 350
          // for any X.
          std::vector<Wide> terms;
          terms.reserve(n.terms.size());
          for (const auto& t : n.terms) {
            Step v = eval(t, b);
            if (!v) return std::nullopt;
            terms.push_back(std::move(*v));
          }
          return finite_or_none(exact_sum(terms));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          Wide acc;
          mpfr_set_si(acc.get(), 1, MPFR_RNDN);
          for (const auto& f : n.factors) {
            Step v = eval(f, b);
            if (!v) return std::nullopt;
            mpfr_mul(acc.get(), acc.get(), v->get(), MPFR_RNDN);
          }
          return finite_or_none(std::move(acc));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          return eval_power(n, b);
        } else {
          return eval_func(n, b);
        }
      },
      e.node);
}

}  // namespace

namespace {

// A value at one precision: the number, or that a step had no real value.
struct AtOne {
  Step value;
  bool not_real = false;
};

AtOne eval_at(const FormulaExpr& e, const Bindings& b, mpfr_prec_t bits) {
  AtPrecision at(bits);
  Ctx c{b};
  Step v = eval(e, c);
  return {std::move(v), c.not_real};
}

// Whether two values agree to kAgreeBits (both zero included).
bool agree(const Wide& a, const Wide& b) {
  if (mpfr_zero_p(a.get()) || mpfr_zero_p(b.get())) return mpfr_zero_p(a.get()) && mpfr_zero_p(b.get());
  if (mpfr_sgn(a.get()) != mpfr_sgn(b.get())) return false;
  AtPrecision at(kWideBits);
  Wide d, m;
  mpfr_sub(d.get(), a.get(), b.get(), MPFR_RNDN);
  mpfr_abs(m.get(), b.get(), MPFR_RNDN);
  mpfr_mul_2si(m.get(), m.get(), -kAgreeBits, MPFR_RNDN);
  return mpfr_cmpabs(d.get(), m.get()) <= 0;
}

}  // namespace

std::optional<PreciseValue> eval_precise(const FormulaExpr& e, const Bindings& b) {
  AtOne narrow = eval_at(e, b, kBits);
  AtOne wide = eval_at(e, b, kWideBits);
  if (!narrow.value || !wide.value) {
    if (!narrow.value && !wide.value && narrow.not_real && wide.not_real) {
      PreciseValue none;
      none.real = false;
      return none;
    }
    return std::nullopt;
  }
  if (!agree(*narrow.value, *wide.value)) return std::nullopt;
  AtPrecision at(kWideBits);
  Step& v = wide.value;
  PreciseValue out;
  out.sign = mpfr_sgn(v->get());
  out.value = mpfr_get_d(v->get(), MPFR_RNDN);
  if (out.sign != 0) {
    Wide l;
    mpfr_abs(l.get(), v->get(), MPFR_RNDN);
    mpfr_log10(l.get(), l.get(), MPFR_RNDN);
    out.decimal_exponent = mpfr_get_d(l.get(), MPFR_RNDN);
  }
  return out;
}

namespace {

std::optional<int> side_at(const FormulaExpr& e, const Bindings& b, double end, mpfr_prec_t bits) {
  AtPrecision at(bits);
  Ctx c{b};
  Step v = eval(e, c);
  Step x = v ? of_double(end) : std::nullopt;
  if (!v || !x) return std::nullopt;
  Wide d;
  mpfr_sub(d.get(), v->get(), x->get(), MPFR_RNDN);
  // Within the rounding of the wide evaluation (a few hundred steps of 2^-256
  // at most, far below any float's spacing) the value is the end itself.
  Wide tolerance;
  mpfr_abs(tolerance.get(), x->get(), MPFR_RNDN);
  mpfr_abs(v->get(), v->get(), MPFR_RNDN);
  if (mpfr_cmp(v->get(), tolerance.get()) > 0) mpfr_set(tolerance.get(), v->get(), MPFR_RNDN);
  mpfr_mul_2si(tolerance.get(), tolerance.get(), -(static_cast<long>(bits) - 40), MPFR_RNDN);
  if (mpfr_cmpabs(d.get(), tolerance.get()) <= 0) return 0;
  return mpfr_sgn(d.get());
}

}  // namespace

std::optional<int> precise_side_of(const FormulaExpr& e, const Bindings& b, double end) {
  auto narrow = side_at(e, b, end, kBits);
  auto wide = side_at(e, b, end, kWideBits);
  if (!narrow || !wide) return std::nullopt;
  // A side that the two precisions do not agree on cannot be told.
  return *narrow == *wide ? *wide : 0;
}

namespace {

std::optional<double> relative_sum_at(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                      const Bindings& b, mpfr_prec_t bits) {
  AtPrecision at(bits);
  Ctx c{b};
  Wide scale, other, part;
  mpfr_set_zero(scale.get(), 1);
  mpfr_set_zero(other.get(), 1);
  std::vector<Wide> values;
  values.reserve(terms.size());
  for (const auto& t : terms) {
    Step v = eval(t, c);
    if (!v) return std::nullopt;
    mpfr_abs(part.get(), v->get(), MPFR_RNDN);
    mpfr_add(scale.get(), scale.get(), part.get(), MPFR_RNDN);
    values.push_back(std::move(*v));
  }
  Wide sum = exact_sum(values);
  for (const auto& t : scale_terms) {
    Step v = eval(t, c);
    if (!v) return std::nullopt;
    mpfr_abs(part.get(), v->get(), MPFR_RNDN);
    mpfr_add(other.get(), other.get(), part.get(), MPFR_RNDN);
  }
  if (mpfr_cmp(other.get(), scale.get()) > 0) mpfr_set(scale.get(), other.get(), MPFR_RNDN);
  if (mpfr_zero_p(scale.get())) return 0.0;
  mpfr_abs(sum.get(), sum.get(), MPFR_RNDN);
  mpfr_div(sum.get(), sum.get(), scale.get(), MPFR_RNDN);
  return mpfr_get_d(sum.get(), MPFR_RNDN);
}

}  // namespace

std::optional<double> precise_relative_sum(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                           const Bindings& b) {
  auto narrow = relative_sum_at(terms, scale_terms, b, kBits);
  auto wide = relative_sum_at(terms, scale_terms, b, kWideBits);
  if (!narrow || !wide) return std::nullopt;
  // The larger of the two: a residual that only the narrower precision
  // leaves small is no proof.
  return std::fmax(*narrow, *wide);
}

}  // namespace vo
