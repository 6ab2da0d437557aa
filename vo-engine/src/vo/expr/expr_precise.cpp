// Interval evaluation of FormulaExpr trees in MPFR: each step gives an
// interval [lo, hi] that holds the exact real value of the step for the
// bound floats, its ends rounded outward, with the value's certain sign
// where the structure tells it (exp is positive even where it falls below
// the widest range). An end at an infinity stands for a finite value beyond
// the widest range. Steps with no real value are told apart only where no
// later step can make the value real again.
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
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

// The precisions tried in turn: a wider one only where the narrower left the
// result wide (a cancellation, a term absorbed, an end not placed), four
// times the last, or at once as wide as the spread of the binary exponents
// met on the way (the most a cancellation among those values can take),
// up to the widest.
constexpr mpfr_prec_t kFirstBits = 256;
constexpr mpfr_prec_t kWidestBits = 16384;
// The widest precision the spread of exponents may ask for where only the
// first few are tried: the floats' whole range, 2098 bits, and a margin.
constexpr mpfr_prec_t kSpreadBits = 4096;
// A value is known once its interval is this narrow against its magnitude.
constexpr long kTightBits = 60;
thread_local mpfr_prec_t t_bits = kFirstBits;

// The least and greatest binary exponents of the non-zero finite ends met
// in one evaluation.
thread_local mpfr_exp_t t_least_exp = 0;
thread_local mpfr_exp_t t_greatest_exp = 0;

void note_exponent(mpfr_srcptr x) {
  if (!mpfr_regular_p(x)) return;
  const mpfr_exp_t e = mpfr_get_exp(x);
  if (e < t_least_exp) t_least_exp = e;
  if (e > t_greatest_exp) t_greatest_exp = e;
}

// The precisions of successive evaluations.
class Ladder {
 public:
  mpfr_prec_t bits() const { return bits_; }
  // Starts an evaluation at the current precision.
  void start() { t_least_exp = 0, t_greatest_exp = 0; }
  // Goes to the next precision; false at the widest.
  bool climb() {
    if (bits_ >= kWidestBits) return false;
    const double spread = static_cast<double>(t_greatest_exp) - static_cast<double>(t_least_exp) + 128.0;
    bits_ = static_cast<mpfr_prec_t>(std::fmin(std::fmax(4.0 * static_cast<double>(bits_), spread), kWidestBits));
    return true;
  }
  // Goes to the precision that the spread of the binary exponents met asks
  // for, where that is wider than the current one and no wider than `most`;
  // false otherwise.
  bool climb_to_spread(mpfr_prec_t most) {
    const double spread = static_cast<double>(t_greatest_exp) - static_cast<double>(t_least_exp) + 128.0;
    if (!(spread > static_cast<double>(bits_)) || !(spread <= static_cast<double>(most))) return false;
    bits_ = static_cast<mpfr_prec_t>(spread);
    return true;
  }

 private:
  mpfr_prec_t bits_ = kFirstBits;
};

// Sets the precision of the numbers made while it lives.
struct AtPrecision {
  mpfr_prec_t saved = t_bits;
  explicit AtPrecision(mpfr_prec_t bits) { t_bits = bits; }
  ~AtPrecision() { t_bits = saved; }
};

// MPFR's exponent range, per thread, set to the widest it allows for the
// length of an evaluation and put back after it, so that other users of MPFR
// on the thread keep theirs: exp(-7.5e8) is no zero here.
struct WidestExponents {
  mpfr_exp_t emin = mpfr_get_emin();
  mpfr_exp_t emax = mpfr_get_emax();
  WidestExponents() {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  ~WidestExponents() {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  WidestExponents(const WidestExponents&) = delete;
  WidestExponents& operator=(const WidestExponents&) = delete;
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
  Wide& operator=(Wide&& o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
  }
  ~Wide() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

constexpr int kNoSign = 2;

// An interval holding a real value, and the value's sign where it is
// certain (kNoSign otherwise).
struct Iv {
  Wide lo, hi;
  int sign = kNoSign;
};

bool exact_zero(const Iv& v) { return mpfr_zero_p(v.lo.get()) && mpfr_zero_p(v.hi.get()); }

// Settles the sign from the ends where they tell it, else keeps the
// structural one.
Iv settle(Iv v) {
  note_exponent(v.lo.get());
  note_exponent(v.hi.get());
  if (mpfr_sgn(v.lo.get()) > 0)
    v.sign = 1;
  else if (mpfr_sgn(v.hi.get()) < 0)
    v.sign = -1;
  else if (exact_zero(v))
    v.sign = 0;
  else if (v.sign == 0)
    v.sign = kNoSign;  // a zero sign needs a zero interval
  return v;
}

Iv point(double x) {
  Iv v;
  mpfr_set_d(v.lo.get(), x, MPFR_RNDD);
  mpfr_set_d(v.hi.get(), x, MPFR_RNDU);
  return settle(std::move(v));
}

Iv constant(long x) {
  Iv v;
  mpfr_set_si(v.lo.get(), x, MPFR_RNDD);
  mpfr_set_si(v.hi.get(), x, MPFR_RNDU);
  return settle(std::move(v));
}

// pi or e itself, enclosed (not the float nearest to it, whose error a
// cancellation may magnify past the value).
Iv named_constant(FormulaExpr::Num::Named named) {
  Iv v;
  if (named == FormulaExpr::Num::Named::Pi) {
    mpfr_const_pi(v.lo.get(), MPFR_RNDD);
    mpfr_const_pi(v.hi.get(), MPFR_RNDU);
  } else {
    mpfr_set_ui(v.lo.get(), 1, MPFR_RNDN);
    mpfr_exp(v.lo.get(), v.lo.get(), MPFR_RNDD);
    mpfr_set_ui(v.hi.get(), 1, MPFR_RNDN);
    mpfr_exp(v.hi.get(), v.hi.get(), MPFR_RNDU);
  }
  v.sign = 1;
  return settle(std::move(v));
}

enum class Kind { Value, NotReal, Unknown };
struct Res {
  Kind kind = Kind::Unknown;
  std::optional<Iv> iv;
};
Res value_of(Iv v) { return {Kind::Value, settle(std::move(v))}; }

// The evaluation's context: the bindings, a name bound to an enclosure
// instead, and why a step gave no interval.
struct Ctx {
  const Bindings& b;
  std::string_view extra_name{};
  const Iv* extra = nullptr;
  bool wider_helps = false;  // a step's interval was too wide to decide it
  bool pole = false;         // a step divided by, or took the log of, an exact zero
};

Res unknown(Ctx& c, bool wider) {
  if (wider) c.wider_helps = true;
  return {};
}
Res pole(Ctx& c) {
  c.pole = true;
  return {};
}
Res not_real() { return {Kind::NotReal, std::nullopt}; }

Res eval(const FormulaExpr& e, Ctx& c);

// ---------------------------------------------------------------------------
// Interval arithmetic.

// The product of two ends; an end that is zero makes zero (an infinite end
// stands for a finite value).
void mul_end(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) {
  if (mpfr_zero_p(a) || mpfr_zero_p(b))
    mpfr_set_zero(r, 1);
  else
    mpfr_mul(r, a, b, rnd);
}

Iv mul(const Iv& x, const Iv& y) {
  Iv r;
  if (exact_zero(x) || exact_zero(y)) {
    mpfr_set_zero(r.lo.get(), 1);
    mpfr_set_zero(r.hi.get(), 1);
    r.sign = 0;
    return r;
  }
  mpfr_srcptr xs[2] = {x.lo.get(), x.hi.get()};
  mpfr_srcptr ys[2] = {y.lo.get(), y.hi.get()};
  Wide t;
  bool first = true;
  for (mpfr_srcptr a : xs) {
    for (mpfr_srcptr b : ys) {
      mul_end(t.get(), a, b, MPFR_RNDD);
      if (first || mpfr_less_p(t.get(), r.lo.get())) mpfr_set(r.lo.get(), t.get(), MPFR_RNDD);
      mul_end(t.get(), a, b, MPFR_RNDU);
      if (first || mpfr_greater_p(t.get(), r.hi.get())) mpfr_set(r.hi.get(), t.get(), MPFR_RNDU);
      first = false;
    }
  }
  r.sign = x.sign == kNoSign || y.sign == kNoSign ? kNoSign : x.sign * y.sign;
  return settle(std::move(r));
}

// 1/x for an interval that does not hold zero.
Iv reciprocal(const Iv& x) {
  Iv r;
  mpfr_ui_div(r.lo.get(), 1, x.hi.get(), MPFR_RNDD);
  mpfr_ui_div(r.hi.get(), 1, x.lo.get(), MPFR_RNDU);
  r.sign = x.sign;
  return settle(std::move(r));
}

bool holds_zero(const Iv& x) { return mpfr_sgn(x.lo.get()) <= 0 && mpfr_sgn(x.hi.get()) >= 0; }

// x^n for a whole n.
Res int_power(const Iv& x, long n, Ctx& c) {
  if (n == 0) return value_of(constant(1));
  if (n < 0) {
    if (exact_zero(x)) return pole(c);
    if (holds_zero(x)) return unknown(c, true);
    return int_power(reciprocal(x), -n, c);
  }
  Iv r;
  Wide a, b;
  mpfr_pow_si(a.get(), x.lo.get(), n, MPFR_RNDD);
  mpfr_pow_si(b.get(), x.hi.get(), n, MPFR_RNDU);
  if (n % 2 == 1 || mpfr_sgn(x.lo.get()) >= 0) {
    r.lo = std::move(a);
    r.hi = std::move(b);
  } else if (mpfr_sgn(x.hi.get()) <= 0) {
    mpfr_pow_si(r.lo.get(), x.hi.get(), n, MPFR_RNDD);
    mpfr_pow_si(r.hi.get(), x.lo.get(), n, MPFR_RNDU);
  } else {
    mpfr_set_zero(r.lo.get(), 1);
    mpfr_pow_si(a.get(), x.lo.get(), n, MPFR_RNDU);
    mpfr_max(r.hi.get(), a.get(), b.get(), MPFR_RNDU);
  }
  if (x.sign == kNoSign)
    r.sign = kNoSign;
  else
    r.sign = n % 2 == 1 ? x.sign : (x.sign == 0 ? 0 : 1);
  return value_of(std::move(r));
}

// Whether [lo, hi] holds a whole number.
bool holds_integer(const Iv& x) {
  Wide f;
  mpfr_ceil(f.get(), x.lo.get());
  return mpfr_lessequal_p(f.get(), x.hi.get());
}

Res power(const FormulaExpr::Power& p, Ctx& c) {
  Res base = eval(*p.base, c);
  if (base.kind == Kind::Unknown) return base;
  Res ex = eval(*p.exponent, c);
  if (ex.kind == Kind::Unknown) return ex;
  // 1/z of a value z that is not real is not real either; other powers may
  // be (i^2 = -1).
  if (base.kind == Kind::NotReal && ex.kind == Kind::Value && mpfr_equal_p(ex.iv->lo.get(), ex.iv->hi.get()) &&
      mpfr_cmpabs_ui(ex.iv->lo.get(), 1) == 0)
    return not_real();
  if (base.kind == Kind::NotReal || ex.kind == Kind::NotReal) return unknown(c, false);
  const Iv& x = *base.iv;
  const Iv& y = *ex.iv;
  // A whole exponent, exactly.
  if (mpfr_equal_p(y.lo.get(), y.hi.get()) && mpfr_integer_p(y.lo.get()) && mpfr_fits_slong_p(y.lo.get(), MPFR_RNDN))
    return int_power(x, mpfr_get_si(y.lo.get(), MPFR_RNDN), c);
  if (exact_zero(x)) {
    if (mpfr_sgn(y.lo.get()) > 0) return value_of(constant(0));
    if (mpfr_sgn(y.hi.get()) < 0) return pole(c);
    return unknown(c, true);
  }
  if (x.sign == 1) {
    // x^y is monotone in each of x > 0 and y: its extremes lie at the
    // corners.
    Iv r;
    Wide t;
    bool first = true;
    for (mpfr_srcptr a : {x.lo.get(), x.hi.get()}) {
      for (mpfr_srcptr b : {y.lo.get(), y.hi.get()}) {
        mpfr_pow(t.get(), a, b, MPFR_RNDD);
        if (first || mpfr_less_p(t.get(), r.lo.get())) mpfr_set(r.lo.get(), t.get(), MPFR_RNDD);
        mpfr_pow(t.get(), a, b, MPFR_RNDU);
        if (first || mpfr_greater_p(t.get(), r.hi.get())) mpfr_set(r.hi.get(), t.get(), MPFR_RNDU);
        first = false;
      }
    }
    if (mpfr_nan_p(r.lo.get()) || mpfr_nan_p(r.hi.get())) return unknown(c, false);
    r.sign = 1;
    return value_of(std::move(r));
  }
  // A negative base to a power that is no whole number: the principal value
  // is not real (its imaginary part is |x|^y sin(pi y), not zero).
  if (x.sign == -1) return holds_integer(y) ? unknown(c, true) : not_real();
  return unknown(c, true);
}

// f over an interval where f increases (decreasing: the ends swap).
template <class F>
Iv monotone(const Iv& x, F f, bool increasing, int sign) {
  Iv r;
  if (increasing) {
    f(r.lo.get(), x.lo.get(), MPFR_RNDD);
    f(r.hi.get(), x.hi.get(), MPFR_RNDU);
  } else {
    f(r.lo.get(), x.hi.get(), MPFR_RNDD);
    f(r.hi.get(), x.lo.get(), MPFR_RNDU);
  }
  r.sign = sign;
  return r;
}

// sin or cos: their value at the middle, widened by the half-width (their
// slope is at most 1), and never beyond [-1, 1].
Iv periodic(const Iv& x, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  Iv r;
  if (!mpfr_number_p(x.lo.get()) || !mpfr_number_p(x.hi.get())) {
    mpfr_set_si(r.lo.get(), -1, MPFR_RNDD);
    mpfr_set_si(r.hi.get(), 1, MPFR_RNDU);
    return r;
  }
  Wide mid, rad, t;
  mpfr_add(mid.get(), x.lo.get(), x.hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  mpfr_sub(rad.get(), x.hi.get(), mid.get(), MPFR_RNDU);
  mpfr_sub(t.get(), mid.get(), x.lo.get(), MPFR_RNDU);
  mpfr_max(rad.get(), rad.get(), t.get(), MPFR_RNDU);
  f(r.lo.get(), mid.get(), MPFR_RNDD);
  mpfr_sub(r.lo.get(), r.lo.get(), rad.get(), MPFR_RNDD);
  f(r.hi.get(), mid.get(), MPFR_RNDU);
  mpfr_add(r.hi.get(), r.hi.get(), rad.get(), MPFR_RNDU);
  if (mpfr_cmp_si(r.lo.get(), -1) < 0) mpfr_set_si(r.lo.get(), -1, MPFR_RNDD);
  if (mpfr_cmp_si(r.hi.get(), 1) > 0) mpfr_set_si(r.hi.get(), 1, MPFR_RNDU);
  return r;
}

Res func(const FormulaExpr::Func& f, Ctx& c) {
  if (f.args.empty()) return unknown(c, false);
  if (f.id == FormulaFunc::LambertW || f.id == FormulaFunc::LambertWLower) return unknown(c, false);
  Res a = eval(f.args.front(), c);
  if (a.kind == Kind::Unknown) return a;
  if (a.kind == Kind::NotReal) return unknown(c, false);
  const Iv& x = *a.iv;
  mpfr_srcptr lo = x.lo.get();
  mpfr_srcptr hi = x.hi.get();
  switch (f.id) {
    case FormulaFunc::Sin: return value_of(periodic(x, mpfr_sin));
    case FormulaFunc::Cos: return value_of(periodic(x, mpfr_cos));
    case FormulaFunc::Tan: {
      // tan increases between its poles: the ends' values in order, less
      // than pi apart, show that no pole lies between them.
      Wide width, pi;
      mpfr_sub(width.get(), hi, lo, MPFR_RNDU);
      mpfr_const_pi(pi.get(), MPFR_RNDD);
      if (!mpfr_number_p(width.get()) || !mpfr_less_p(width.get(), pi.get())) return unknown(c, true);
      Iv r = monotone(x, mpfr_tan, true, kNoSign);
      Wide lo_up, hi_down;
      mpfr_tan(lo_up.get(), lo, MPFR_RNDU);
      mpfr_tan(hi_down.get(), hi, MPFR_RNDD);
      if (!mpfr_equal_p(lo, hi) && !mpfr_less_p(lo_up.get(), hi_down.get())) return unknown(c, true);
      return value_of(std::move(r));
    }
    case FormulaFunc::Asin:
    case FormulaFunc::Acos: {
      if (mpfr_cmp_si(lo, 1) > 0 || mpfr_cmp_si(hi, -1) < 0) return not_real();
      if (mpfr_cmp_si(lo, -1) < 0 || mpfr_cmp_si(hi, 1) > 0) return unknown(c, true);
      if (f.id == FormulaFunc::Asin) return value_of(monotone(x, mpfr_asin, true, x.sign));
      return value_of(monotone(x, mpfr_acos, false, kNoSign));
    }
    case FormulaFunc::Atan: return value_of(monotone(x, mpfr_atan, true, x.sign));
    case FormulaFunc::Exp: return value_of(monotone(x, mpfr_exp, true, 1));
    case FormulaFunc::Expm1: return value_of(monotone(x, mpfr_expm1, true, x.sign));
    case FormulaFunc::Log:
      if (exact_zero(x)) return pole(c);
      if (mpfr_sgn(hi) < 0) return not_real();
      if (x.sign != 1) return unknown(c, true);
      return value_of(monotone(x, mpfr_log, true, kNoSign));
    case FormulaFunc::Log1p:
      if (mpfr_cmp_si(lo, -1) == 0 && mpfr_cmp_si(hi, -1) == 0) return pole(c);
      if (mpfr_cmp_si(hi, -1) < 0) return not_real();
      if (mpfr_cmp_si(lo, -1) <= 0) return unknown(c, true);
      return value_of(monotone(x, mpfr_log1p, true, x.sign));
    case FormulaFunc::Abs: {
      Iv r;
      if (mpfr_sgn(lo) >= 0) {
        mpfr_set(r.lo.get(), lo, MPFR_RNDD);
        mpfr_set(r.hi.get(), hi, MPFR_RNDU);
      } else if (mpfr_sgn(hi) <= 0) {
        mpfr_neg(r.lo.get(), hi, MPFR_RNDD);
        mpfr_neg(r.hi.get(), lo, MPFR_RNDU);
      } else {
        mpfr_set_zero(r.lo.get(), 1);
        mpfr_neg(r.hi.get(), lo, MPFR_RNDU);
        mpfr_max(r.hi.get(), r.hi.get(), hi, MPFR_RNDU);
      }
      r.sign = x.sign == kNoSign ? kNoSign : (x.sign == 0 ? 0 : 1);
      return value_of(std::move(r));
    }
    case FormulaFunc::Sinh: return value_of(monotone(x, mpfr_sinh, true, x.sign));
    case FormulaFunc::Cosh: {
      if (mpfr_sgn(lo) >= 0) return value_of(monotone(x, mpfr_cosh, true, 1));
      if (mpfr_sgn(hi) <= 0) return value_of(monotone(x, mpfr_cosh, false, 1));
      Iv r;
      Wide a;
      mpfr_set_si(r.lo.get(), 1, MPFR_RNDD);
      mpfr_cosh(a.get(), lo, MPFR_RNDU);
      mpfr_cosh(r.hi.get(), hi, MPFR_RNDU);
      mpfr_max(r.hi.get(), r.hi.get(), a.get(), MPFR_RNDU);
      r.sign = 1;
      return value_of(std::move(r));
    }
    case FormulaFunc::Tanh: return value_of(monotone(x, mpfr_tanh, true, x.sign));
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower: break;
  }
  return unknown(c, false);
}

// The enclosure the name is bound to, where it is one float exactly.
std::optional<double> extra_as_float(const Ctx& c) {
  if (!mpfr_equal_p(c.extra->lo.get(), c.extra->hi.get())) return std::nullopt;
  const double x = mpfr_get_d(c.extra->lo.get(), MPFR_RNDN);
  if (mpfr_cmp_d(c.extra->lo.get(), x) != 0) return std::nullopt;
  return x;
}

// The exponent of a power of a bound value, exactly: a whole number, or a
// fraction of whole numbers ((P2/P1)^(2/7) is P2^(2/7) P1^(-2/7)), in lowest
// terms with a positive denominator.
struct Ratio {
  long num = 0;
  long den = 1;
  friend bool operator==(const Ratio&, const Ratio&) = default;
};

// Numerators and denominators are kept within 2^20, so that the products a
// sum of two fractions takes stay far inside a long.
constexpr long kRatioLimit = 1L << 20;

std::optional<Ratio> ratio(long num, long den) {
  if (den == 0) return std::nullopt;
  if (den < 0) num = -num, den = -den;
  const long g = std::gcd(num, den);
  num /= g, den /= g;
  if (num > kRatioLimit || num < -kRatioLimit || den > kRatioLimit) return std::nullopt;
  return Ratio{num, den};
}

std::optional<Ratio> ratio_sum(Ratio a, Ratio b) { return ratio(a.num * b.den + b.num * a.den, a.den * b.den); }

// A power's exponent node as a Ratio: a whole number up to 64 in size, or a
// fraction of whole numbers within the limit; nothing otherwise.
std::optional<Ratio> exponent_ratio(const FormulaExpr& e) {
  if (const auto* n = e.as<FormulaExpr::Num>()) {
    if (n->named != FormulaExpr::Num::Named::None || n->value != std::floor(n->value) || std::fabs(n->value) > 64)
      return std::nullopt;
    return Ratio{static_cast<long>(n->value), 1};
  }
  if (const auto* q = e.as<FormulaExpr::Rational>()) {
    const double limit = static_cast<double>(kRatioLimit);
    if (q->p != std::floor(q->p) || q->q != std::floor(q->q) || !(std::fabs(q->p) <= limit) ||
        !(std::fabs(q->q) <= limit))
      return std::nullopt;
    return ratio(static_cast<long>(q->p), static_cast<long>(q->q));
  }
  return std::nullopt;
}

// A term k x1^n1 x2^n2 ... (k a whole number, times pi or e as named, each
// x a name bound to a non-zero float, or the evaluated name enclosed in one
// float, each n a whole number or a fraction): what tells it from other such
// terms, with k apart.
struct Monomial {
  double coefficient = 1.0;
  std::vector<std::pair<double, Ratio>> powers;  // value, exponent; merged and sorted
  std::vector<int> named;                        // named constants, sorted
};

std::optional<Monomial> monomial(const FormulaExpr& t, const Ctx& c) {
  Monomial m;
  std::map<double, Ratio> powers;
  auto add_power = [&](double x, Ratio n) {
    auto sum = ratio_sum(powers[x], n);
    if (sum) powers[x] = *sum;
    return sum.has_value();
  };
  auto name_value = [&](const FormulaExpr& e) -> std::optional<double> {
    const auto* s = e.as<FormulaExpr::Symbol>();
    if (!s) return std::nullopt;
    double x = 0.0;
    if (c.extra && s->name == c.extra_name) {
      auto e = extra_as_float(c);
      if (!e) return std::nullopt;
      x = *e;
    } else {
      auto it = c.b.find(s->name);
      if (it == c.b.end()) return std::nullopt;
      x = it->second;
    }
    if (!std::isfinite(x) || x == 0.0) return std::nullopt;
    return x;
  };
  auto factor = [&](const FormulaExpr& f) -> bool {
    if (const auto* n = f.as<FormulaExpr::Num>()) {
      if (n->named != FormulaExpr::Num::Named::None) {
        m.named.push_back(static_cast<int>(n->named));
        return true;
      }
      if (n->value != std::floor(n->value) || !(std::fabs(n->value) <= 0x1p20)) return false;
      m.coefficient *= n->value;
      return std::fabs(m.coefficient) <= 0x1p40;
    }
    if (auto x = name_value(f)) return add_power(*x, Ratio{1, 1});
    const auto* p = f.as<FormulaExpr::Power>();
    if (!p) return false;
    const auto e = exponent_ratio(*p->exponent);
    auto x = name_value(*p->base);
    return e && x && add_power(*x, *e);
  };
  if (const auto* prod = t.as<FormulaExpr::Product>()) {
    for (const auto& f : prod->factors)
      if (!factor(f)) return std::nullopt;
  } else if (!factor(t)) {
    return std::nullopt;
  }
  for (const auto& [x, n] : powers)
    if (n.num != 0) m.powers.emplace_back(x, n);
  std::sort(m.named.begin(), m.named.end());
  return m;
}

// The terms of a sum that cancel exactly: terms that differ only in their
// whole-number coefficient, whose coefficients add up to zero (4 pi k T1 r2
// - 4 pi k T2 r2 with T1 = T2, or 1/r1 - 1/r2 at r1 = r2). Interval
// arithmetic alone would leave a width about zero where the sum is zero.
std::vector<bool> cancelling_terms(const FormulaExpr::Sum& s, const Ctx& c) {
  std::vector<bool> cancel(s.terms.size(), false);
  if (s.terms.size() < 2) return cancel;
  std::vector<std::optional<Monomial>> ms;
  ms.reserve(s.terms.size());
  for (const auto& t : s.terms) ms.push_back(monomial(t, c));
  std::vector<bool> seen(s.terms.size(), false);
  for (std::size_t i = 0; i < ms.size(); ++i) {
    if (!ms[i] || seen[i]) continue;
    std::vector<std::size_t> group{i};
    double total = ms[i]->coefficient;
    for (std::size_t j = i + 1; j < ms.size(); ++j) {
      if (!ms[j] || seen[j] || ms[j]->powers != ms[i]->powers || ms[j]->named != ms[i]->named) continue;
      group.push_back(j);
      total += ms[j]->coefficient;
    }
    for (std::size_t j : group) seen[j] = true;
    if (group.size() >= 2 && total == 0.0)
      for (std::size_t j : group) cancel[j] = true;
  }
  return cancel;
}

Res sum(const FormulaExpr::Sum& s, Ctx& c) {
  std::vector<Iv> terms;
  terms.reserve(s.terms.size());
  int not_real_terms = 0;
  const std::vector<bool> cancel = cancelling_terms(s, c);
  for (std::size_t i = 0; i < s.terms.size(); ++i) {
    if (cancel[i]) continue;
    const auto& t = s.terms[i];
    Res r = eval(t, c);
    if (r.kind == Kind::Unknown) return r;
    if (r.kind == Kind::NotReal)
      ++not_real_terms;
    else
      terms.push_back(std::move(*r.iv));
  }
  // One term that is not real keeps the sum from being real; two may cancel.
  if (not_real_terms) return not_real_terms == 1 ? not_real() : unknown(c, false);
  Iv r;
  if (terms.empty()) return value_of(constant(0));
  std::vector<mpfr_ptr> los, his;
  for (auto& t : terms) los.push_back(t.lo.get()), his.push_back(t.hi.get());
  const auto n = static_cast<unsigned long>(terms.size());
  mpfr_sum(r.lo.get(), los.data(), n, MPFR_RNDD);
  mpfr_sum(r.hi.get(), his.data(), n, MPFR_RNDU);
  if (mpfr_nan_p(r.lo.get()) || mpfr_nan_p(r.hi.get())) return unknown(c, false);
  // Terms of one sign, one of them not zero, add up to that sign.
  bool all_known = true, nonneg = true, nonpos = true, pos = false, neg = false;
  for (const auto& t : terms) {
    if (t.sign == kNoSign) all_known = false;
    nonneg = nonneg && t.sign >= 0 && t.sign != kNoSign;
    nonpos = nonpos && t.sign <= 0;
    pos = pos || t.sign == 1;
    neg = neg || t.sign == -1;
  }
  r.sign = !all_known ? kNoSign : nonneg && pos ? 1 : nonpos && neg ? -1 : nonneg && nonpos ? 0 : kNoSign;
  if (r.sign == 0 && !exact_zero(r)) r.sign = kNoSign;
  return value_of(std::move(r));
}

// A factor x or x^n with x a bound name and n a whole number or a fraction:
// the name's value and n. The name bound to an enclosure counts where the
// enclosure is one float exactly (V2 put back at V1 e^0 gives V2/V1 = 1
// exactly).
std::optional<std::pair<double, Ratio>> named_power(const FormulaExpr& f, const Ctx& c) {
  auto value_of_name = [&](const FormulaExpr& e) -> std::optional<double> {
    const auto* s = e.as<FormulaExpr::Symbol>();
    if (!s) return std::nullopt;
    if (c.extra && s->name == c.extra_name) {
      auto x = extra_as_float(c);
      if (!x || !std::isfinite(*x) || *x == 0.0) return std::nullopt;
      return x;
    }
    auto it = c.b.find(s->name);
    if (it == c.b.end() || !std::isfinite(it->second) || it->second == 0.0) return std::nullopt;
    return it->second;
  };
  if (auto v = value_of_name(f)) return std::make_pair(*v, Ratio{1, 1});
  const auto* p = f.as<FormulaExpr::Power>();
  if (!p) return std::nullopt;
  const auto n = exponent_ratio(*p->exponent);
  auto v = value_of_name(*p->base);
  if (!n || !v) return std::nullopt;
  return std::make_pair(*v, *n);
}

// A factor s or s^n (n a whole number) with s a sum all of whose terms but
// one cancel exactly, that one a bound name's power: the name's value and
// the power (q r2 / (q + 4 pi k r2 (T1 - T2)) at T1 = T2 is exactly r2).
std::optional<std::pair<double, Ratio>> power_of_cancelled_sum(const FormulaExpr& f, const Ctx& c) {
  const FormulaExpr* base = &f;
  long n = 1;
  if (const auto* p = f.as<FormulaExpr::Power>()) {
    const auto* e = p->exponent->as<FormulaExpr::Num>();
    if (!e || e->named != FormulaExpr::Num::Named::None || e->value != std::floor(e->value) ||
        std::fabs(e->value) > 64)
      return std::nullopt;
    base = &*p->base;
    n = static_cast<long>(e->value);
  }
  const auto* s = base->as<FormulaExpr::Sum>();
  if (!s) return std::nullopt;
  const std::vector<bool> cancel = cancelling_terms(*s, c);
  const FormulaExpr* left = nullptr;
  for (std::size_t i = 0; i < s->terms.size(); ++i) {
    if (cancel[i]) continue;
    if (left) return std::nullopt;
    left = &s->terms[i];
  }
  if (!left) return std::nullopt;
  auto np = named_power(*left, c);
  if (!np) return std::nullopt;
  auto power = ratio(np->second.num * n, np->second.den);
  if (!power) return std::nullopt;
  return std::make_pair(np->first, *power);
}

// x^n for a bound non-zero float x and a fraction n that is no whole number:
// real for x > 0, and not real for x < 0, as the principal power of a
// negative base to such an exponent is not.
Res fraction_power(double x, Ratio n) {
  if (x < 0.0) return not_real();
  Iv e;
  mpfr_set_si(e.lo.get(), n.num, MPFR_RNDD);
  mpfr_div_si(e.lo.get(), e.lo.get(), n.den, MPFR_RNDD);
  mpfr_set_si(e.hi.get(), n.num, MPFR_RNDU);
  mpfr_div_si(e.hi.get(), e.hi.get(), n.den, MPFR_RNDU);
  Wide base;
  mpfr_set_d(base.get(), x, MPFR_RNDN);
  Iv r;
  Wide t;
  // x^y is monotone in y: its extremes lie at the exponent's ends.
  mpfr_pow(r.lo.get(), base.get(), e.lo.get(), MPFR_RNDD);
  mpfr_pow(t.get(), base.get(), e.hi.get(), MPFR_RNDD);
  mpfr_min(r.lo.get(), r.lo.get(), t.get(), MPFR_RNDD);
  mpfr_pow(r.hi.get(), base.get(), e.hi.get(), MPFR_RNDU);
  mpfr_pow(t.get(), base.get(), e.lo.get(), MPFR_RNDU);
  mpfr_max(r.hi.get(), r.hi.get(), t.get(), MPFR_RNDU);
  r.sign = 1;
  return value_of(std::move(r));
}

Res product(const FormulaExpr::Product& p, Ctx& c) {
  // Powers of equal non-zero values are gathered first, so that x / x is
  // exactly 1 (a ratio of two equal radii, whose logarithm is exactly 0).
  std::map<double, Ratio> gathered;
  std::vector<const FormulaExpr*> rest;
  auto gather = [&](const std::optional<std::pair<double, Ratio>>& power) {
    if (!power) return false;
    auto sum = ratio_sum(gathered[power->first], power->second);
    if (sum) gathered[power->first] = *sum;
    return sum.has_value();
  };
  for (const auto& f : p.factors)
    if (!gather(named_power(f, c)) && !gather(power_of_cancelled_sum(f, c))) rest.push_back(&f);
  std::vector<Iv> factors;
  int not_real_factors = 0;
  for (const auto& [x, n] : gathered) {
    if (n.num == 0) continue;
    Res r = n.den == 1 ? int_power(point(x), n.num, c) : fraction_power(x, n);
    if (r.kind == Kind::NotReal) {
      ++not_real_factors;
      continue;
    }
    if (r.kind != Kind::Value) return r;
    factors.push_back(std::move(*r.iv));
  }
  for (const FormulaExpr* f : rest) {
    Res r = eval(*f, c);
    if (r.kind == Kind::Unknown) return r;
    if (r.kind == Kind::NotReal)
      ++not_real_factors;
    else
      factors.push_back(std::move(*r.iv));
  }
  if (not_real_factors) {
    // A value that is not real stays so when multiplied by real values
    // that are certainly not zero.
    bool nonzero = true;
    for (const auto& f : factors) nonzero = nonzero && (f.sign == 1 || f.sign == -1);
    return not_real_factors == 1 && nonzero ? not_real() : unknown(c, false);
  }
  Iv acc = constant(1);
  for (const auto& f : factors) acc = mul(acc, f);
  return value_of(std::move(acc));
}

Res eval(const FormulaExpr& e, Ctx& c) {
  return std::visit(
      [&](const auto& n) -> Res {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          if (n.named != FormulaExpr::Num::Named::None) return value_of(named_constant(n.named));
          if (!std::isfinite(n.value)) return unknown(c, false);
          return value_of(point(n.value));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Rational>) {
          if (!std::isfinite(n.p) || !std::isfinite(n.q) || n.q == 0.0) return unknown(c, false);
          Iv r;
          Wide p, q;
          mpfr_set_d(p.get(), n.p, MPFR_RNDN);
          mpfr_set_d(q.get(), n.q, MPFR_RNDN);
          mpfr_div(r.lo.get(), p.get(), q.get(), MPFR_RNDD);
          mpfr_div(r.hi.get(), p.get(), q.get(), MPFR_RNDU);
          return value_of(std::move(r));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Complex>) {
          if (n.im != 0.0) return not_real();
          if (!std::isfinite(n.re)) return unknown(c, false);
          return value_of(point(n.re));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          if (c.extra && n.name == c.extra_name) {
            Iv r;
            mpfr_set(r.lo.get(), c.extra->lo.get(), MPFR_RNDD);
            mpfr_set(r.hi.get(), c.extra->hi.get(), MPFR_RNDU);
            r.sign = c.extra->sign;
            return value_of(std::move(r));
          }
          auto it = c.b.find(n.name);
          if (it == c.b.end() || !std::isfinite(it->second)) return unknown(c, false);
          return value_of(point(it->second));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          return sum(n, c);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          return product(n, c);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          return power(n, c);
        } else {
          return func(n, c);
        }
      },
      e.node);
}

// Whether the interval pins its value to kTightBits of itself.
bool tight(const Iv& v) {
  if (!mpfr_number_p(v.lo.get()) || !mpfr_number_p(v.hi.get())) return false;
  if (v.sign != 1 && v.sign != -1) return false;
  Wide width, least;
  mpfr_sub(width.get(), v.hi.get(), v.lo.get(), MPFR_RNDU);
  if (mpfr_cmpabs(v.lo.get(), v.hi.get()) < 0)
    mpfr_abs(least.get(), v.lo.get(), MPFR_RNDD);
  else
    mpfr_abs(least.get(), v.hi.get(), MPFR_RNDD);
  mpfr_mul_2si(least.get(), least.get(), -kTightBits, MPFR_RNDD);
  return mpfr_lessequal_p(width.get(), least.get());
}

PreciseValue value_from(const Iv& v) {
  PreciseValue out;
  out.sign = v.sign;
  if (v.sign == 0) return out;
  Wide mid, d, e;
  mpfr_add(mid.get(), v.lo.get(), v.hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  out.value = mpfr_get_d(mid.get(), MPFR_RNDN);
  if (std::isfinite(out.value) && out.value != 0.0) {
    // The float's distance to the farther end.
    mpfr_set_d(e.get(), out.value, MPFR_RNDN);
    mpfr_sub(d.get(), v.hi.get(), e.get(), MPFR_RNDU);
    mpfr_sub(e.get(), e.get(), v.lo.get(), MPFR_RNDU);
    mpfr_max(d.get(), d.get(), e.get(), MPFR_RNDU);
    out.bound = mpfr_get_d(d.get(), MPFR_RNDU);
  } else {
    out.bound = std::numeric_limits<double>::infinity();
  }
  mpfr_abs(d.get(), mid.get(), MPFR_RNDN);
  {
    // Beyond the float range, within 2^-40 of itself of its end: that end's
    // float, with the distance to the interval's farther end as its bound.
    constexpr double kMin = std::numeric_limits<double>::min();
    constexpr double kMax = std::numeric_limits<double>::max();
    Wide share, far;
    mpfr_mul_2si(share.get(), d.get(), -40, MPFR_RNDN);
    std::optional<double> end;
    if (mpfr_sgn(d.get()) > 0 && mpfr_cmp_d(d.get(), kMin) < 0) {
      mpfr_add(e.get(), d.get(), share.get(), MPFR_RNDN);  // |v| (1 + 2^-40)
      if (mpfr_cmp_d(e.get(), kMin) >= 0) end = kMin;
    } else if (mpfr_cmp_d(d.get(), kMax) > 0) {
      mpfr_sub(e.get(), d.get(), share.get(), MPFR_RNDN);  // |v| (1 - 2^-40)
      if (mpfr_cmp_d(e.get(), kMax) <= 0) end = kMax;
    }
    if (end) {
      const double at = v.sign * *end;
      mpfr_set_d(e.get(), at, MPFR_RNDN);
      mpfr_sub(far.get(), v.hi.get(), e.get(), MPFR_RNDU);
      mpfr_abs(far.get(), far.get(), MPFR_RNDU);
      mpfr_sub(share.get(), e.get(), v.lo.get(), MPFR_RNDU);
      mpfr_abs(share.get(), share.get(), MPFR_RNDU);
      mpfr_max(far.get(), far.get(), share.get(), MPFR_RNDU);
      out.value = at;
      out.bound = mpfr_get_d(far.get(), MPFR_RNDU);
    }
  }
  mpfr_log10(d.get(), d.get(), MPFR_RNDN);
  out.decimal_exponent = mpfr_get_d(d.get(), MPFR_RNDN);
  return out;
}

}  // namespace

std::optional<PreciseValue> eval_precise(const FormulaExpr& e, const Bindings& b) {
  WidestExponents range;
  for (Ladder ladder;; ) {
    AtPrecision at(ladder.bits());
    ladder.start();
    Ctx c{b};
    Res r = eval(e, c);
    if (r.kind == Kind::NotReal) {
      PreciseValue none;
      none.real = false;
      return none;
    }
    if (r.kind == Kind::Value && (exact_zero(*r.iv) || tight(*r.iv))) return value_from(*r.iv);
    if (r.kind == Kind::Unknown && !c.wider_helps) return std::nullopt;
    // An end beyond the widest range stays there at any precision.
    if (r.kind == Kind::Value && (mpfr_inf_p(r.iv->lo.get()) || mpfr_inf_p(r.iv->hi.get()))) return std::nullopt;
    if (!ladder.climb()) return std::nullopt;
  }
}

std::optional<PreciseValue> eval_precise_within_spread(const FormulaExpr& e, const Bindings& b) {
  // The steps of eval_precise, with one wider precision tried only where
  // the spread of the exponents met at the first asks for it.
  WidestExponents range;
  for (Ladder ladder;; ) {
    AtPrecision at(ladder.bits());
    ladder.start();
    Ctx c{b};
    Res r = eval(e, c);
    if (r.kind == Kind::NotReal) {
      PreciseValue none;
      none.real = false;
      return none;
    }
    if (r.kind == Kind::Value && (exact_zero(*r.iv) || tight(*r.iv))) return value_from(*r.iv);
    if (r.kind == Kind::Unknown && !c.wider_helps) return std::nullopt;
    if (r.kind == Kind::Value && (mpfr_inf_p(r.iv->lo.get()) || mpfr_inf_p(r.iv->hi.get()))) return std::nullopt;
    if (ladder.bits() != kFirstBits || !ladder.climb_to_spread(kSpreadBits)) return std::nullopt;
  }
}

std::optional<int> precise_side_of(const FormulaExpr& e, const Bindings& b, double end) {
  if (!std::isfinite(end)) return std::nullopt;
  WidestExponents range;
  for (Ladder ladder;; ) {
    AtPrecision at(ladder.bits());
    ladder.start();
    Ctx c{b};
    Res r = eval(e, c);
    if (r.kind == Kind::NotReal) return std::nullopt;
    if (r.kind == Kind::Unknown && !c.wider_helps) return std::nullopt;
    if (r.kind == Kind::Value) {
      const Iv& v = *r.iv;
      if (mpfr_cmp_d(v.lo.get(), end) > 0) return 1;
      if (mpfr_cmp_d(v.hi.get(), end) < 0) return -1;
      if (mpfr_cmp_d(v.lo.get(), end) == 0 && mpfr_cmp_d(v.hi.get(), end) == 0) return 0;
    }
    if (!ladder.climb()) return 0;
  }
}

namespace {

// |x| of an interval.
Iv magnitude(const Iv& x) {
  Iv r;
  if (mpfr_sgn(x.lo.get()) >= 0) {
    mpfr_set(r.lo.get(), x.lo.get(), MPFR_RNDD);
    mpfr_set(r.hi.get(), x.hi.get(), MPFR_RNDU);
  } else if (mpfr_sgn(x.hi.get()) <= 0) {
    mpfr_neg(r.lo.get(), x.hi.get(), MPFR_RNDD);
    mpfr_neg(r.hi.get(), x.lo.get(), MPFR_RNDU);
  } else {
    mpfr_set_zero(r.lo.get(), 1);
    mpfr_neg(r.hi.get(), x.lo.get(), MPFR_RNDU);
    mpfr_max(r.hi.get(), r.hi.get(), x.hi.get(), MPFR_RNDU);
  }
  return r;
}

// The sum of the magnitudes of a list of intervals.
Iv magnitude_sum(const std::vector<Iv>& xs) {
  Iv r = constant(0);
  Wide t;
  for (const auto& x : xs) {
    Iv m = magnitude(x);
    mpfr_add(r.lo.get(), r.lo.get(), m.lo.get(), MPFR_RNDD);
    mpfr_add(r.hi.get(), r.hi.get(), m.hi.get(), MPFR_RNDU);
  }
  return r;
}

enum class TermsOutcome { Values, NotReal, Unknown };
TermsOutcome eval_terms(std::span<const FormulaExpr> terms, Ctx& c, std::vector<Iv>& out, int& not_real_terms) {
  for (const auto& t : terms) {
    Res r = eval(t, c);
    if (r.kind == Kind::Unknown) return TermsOutcome::Unknown;
    if (r.kind == Kind::NotReal) {
      ++not_real_terms;
      continue;
    }
    out.push_back(std::move(*r.iv));
  }
  return not_real_terms ? TermsOutcome::NotReal : TermsOutcome::Values;
}

}  // namespace

namespace {

// The relation check with the name bound, at each precision, to what
// `make_at` encloses (nothing: the bindings' own value).
template <class MakeAt>
PreciseResidual relation_check(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                               const Bindings& b, std::string_view name, MakeAt make_at, double limit) {
  WidestExponents range;
  // One attempt at the current precision: the verdict, or nothing where a
  // wider precision may tell.
  auto attempt = [&]() -> std::optional<PreciseResidual> {
    // The value put back, enclosed at this precision: a relation that
    // weighs its last digits (a logarithm of 1 + 1e-150) needs more of them
    // than a float has.
    bool wider = false;
    std::optional<Iv> at;
    if (!make_at(at, wider)) return wider ? std::nullopt : std::optional<PreciseResidual>(PreciseResidual{});
    Ctx c{b, name, at ? &*at : nullptr};
    std::vector<Iv> values, scale;
    int not_real_terms = 0, not_real_scale = 0;
    const TermsOutcome t = eval_terms(terms, c, values, not_real_terms);
    if (t == TermsOutcome::Unknown) {
      if (c.pole) return PreciseResidual{PreciseCheck::Undefined};
      if (c.wider_helps) return std::nullopt;
      return PreciseResidual{};
    }
    // One term that is not real: the relation's sum is not real, so it
    // does not hold as a real equation.
    if (t == TermsOutcome::NotReal) return not_real_terms == 1 ? PreciseResidual{PreciseCheck::Fails} : PreciseResidual{};
    const TermsOutcome s = eval_terms(scale_terms, c, scale, not_real_scale);
    if (s != TermsOutcome::Values) {
      if (c.pole) return PreciseResidual{PreciseCheck::Undefined};
      if (s == TermsOutcome::Unknown && c.wider_helps) return std::nullopt;
      return PreciseResidual{};
    }
    Iv total = constant(0);
    std::vector<mpfr_ptr> los, his;
    for (auto& v : values) los.push_back(v.lo.get()), his.push_back(v.hi.get());
    if (!values.empty()) {
      mpfr_sum(total.lo.get(), los.data(), static_cast<unsigned long>(los.size()), MPFR_RNDD);
      mpfr_sum(total.hi.get(), his.data(), static_cast<unsigned long>(his.size()), MPFR_RNDU);
    }
    if (mpfr_nan_p(total.lo.get()) || mpfr_nan_p(total.hi.get())) return PreciseResidual{};
    const Iv size = magnitude(total);
    const Iv m1 = magnitude_sum(values);
    const Iv m2 = magnitude_sum(scale);
    Wide scale_lo, scale_hi, rel_lo, rel_hi;
    mpfr_max(scale_lo.get(), m1.lo.get(), m2.lo.get(), MPFR_RNDD);
    mpfr_max(scale_hi.get(), m1.hi.get(), m2.hi.get(), MPFR_RNDU);
    if (mpfr_zero_p(scale_hi.get())) return PreciseResidual{PreciseCheck::Holds, 0.0};
    // Terms beyond even the widest range cannot be weighed.
    if (!mpfr_number_p(scale_hi.get()) || !mpfr_number_p(size.hi.get())) return PreciseResidual{};
    mpfr_div(rel_lo.get(), size.lo.get(), scale_hi.get(), MPFR_RNDD);
    if (mpfr_zero_p(scale_lo.get()))
      mpfr_set_inf(rel_hi.get(), 1);
    else
      mpfr_div(rel_hi.get(), size.hi.get(), scale_lo.get(), MPFR_RNDU);
    if (mpfr_cmp_d(rel_hi.get(), limit) <= 0)
      return PreciseResidual{PreciseCheck::Holds, mpfr_get_d(rel_hi.get(), MPFR_RNDU)};
    if (mpfr_cmp_d(rel_lo.get(), limit) > 0) return PreciseResidual{PreciseCheck::Fails};
    return std::nullopt;
  };
  for (Ladder ladder;;) {
    AtPrecision prec(ladder.bits());
    ladder.start();
    if (auto verdict = attempt()) return *verdict;
    if (!ladder.climb()) return {};
  }
}

}  // namespace

PreciseResidual precise_relation_check(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                       const Bindings& b, std::string_view name, const FormulaExpr* value,
                                       double limit) {
  auto make_at = [&](std::optional<Iv>& at, bool& wider) {
    if (!value) return true;
    Ctx v{b};
    Res r = eval(*value, v);
    wider = r.kind == Kind::Unknown && v.wider_helps;
    if (r.kind != Kind::Value) return false;
    at = std::move(r.iv);
    return true;
  };
  return relation_check(terms, scale_terms, b, name, make_at, limit);
}

PreciseResidual precise_relation_check_between(std::span<const FormulaExpr> terms,
                                               std::span<const FormulaExpr> scale_terms, const Bindings& b,
                                               std::string_view name, double lo, double hi, double limit) {
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
  auto make_at = [&](std::optional<Iv>& at, bool&) {
    Iv v;
    mpfr_set_d(v.lo.get(), lo, MPFR_RNDD);
    mpfr_set_d(v.hi.get(), hi, MPFR_RNDU);
    at = settle(std::move(v));
    return true;
  };
  return relation_check(terms, scale_terms, b, name, make_at, limit);
}

namespace {

// The sum of the terms with the name bound to the interval `at`; nothing
// where a term cannot be enclosed (whether a wider precision may help is
// noted in `wider`).
std::optional<Iv> sum_over(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, const Iv& at,
                           bool& wider) {
  Ctx c{b, name, &at};
  std::vector<Iv> values;
  int not_real_terms = 0;
  if (eval_terms(terms, c, values, not_real_terms) != TermsOutcome::Values) {
    wider = wider || c.wider_helps;
    return std::nullopt;
  }
  Iv total = constant(0);
  std::vector<mpfr_ptr> los, his;
  for (auto& v : values) los.push_back(v.lo.get()), his.push_back(v.hi.get());
  if (!values.empty()) {
    mpfr_sum(total.lo.get(), los.data(), static_cast<unsigned long>(los.size()), MPFR_RNDD);
    mpfr_sum(total.hi.get(), his.data(), static_cast<unsigned long>(his.size()), MPFR_RNDU);
  }
  if (!mpfr_number_p(total.lo.get()) || !mpfr_number_p(total.hi.get())) return std::nullopt;
  return settle(std::move(total));
}

// An interval from its two ends.
Iv between(mpfr_srcptr lo, mpfr_srcptr hi) {
  Iv v;
  mpfr_set(v.lo.get(), lo, MPFR_RNDD);
  mpfr_set(v.hi.get(), hi, MPFR_RNDU);
  return settle(std::move(v));
}

// The sign an interval shows, or its structural sign (a product of values
// of known signs whose ends fell below even the widest range).
int certain_sign(const Iv& v) {
  if (mpfr_sgn(v.lo.get()) > 0 || v.sign == 1) return 1;
  if (mpfr_sgn(v.hi.get()) < 0 || v.sign == -1) return -1;
  return 0;
}

// Whether the sum of the terms has a root between two ends that `make_ends`
// gives at each precision and widening step (false: they cannot be made,
// or not widened further): strictly opposite signs at the ends, every step
// defined over the whole interval between them; or, with `zero_at` given, a
// sum that is exactly zero there. Ends whose sums the precision cannot sign
// are widened step by step, while the interval stays defined (a root next
// to a pole needs ends close to it, a steep sum ends far enough apart to
// tell their signs); then the precision grows.
template <class MakeEnds>
bool root_between(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, MakeEnds make_ends) {
  WidestExponents range;
  for (Ladder ladder;;) {
    AtPrecision prec(ladder.bits());
    ladder.start();
    bool wider = false;
    for (int step = 0;; ++step) {
      Wide lo, hi;
      std::optional<Iv> zero_at;
      if (!make_ends(lo.get(), hi.get(), zero_at, wider, step)) {
        if (step == 0 && !wider) return false;
        break;
      }
      if (zero_at) {
        auto at = sum_over(terms, b, name, *zero_at, wider);
        if (at && exact_zero(*at)) return true;
      }
      if (!mpfr_number_p(lo.get()) || !mpfr_number_p(hi.get()) || !mpfr_less_p(lo.get(), hi.get())) return false;
      auto whole = sum_over(terms, b, name, between(lo.get(), hi.get()), wider);
      if (!whole) {
        if (step == 0 && !wider) return false;
        break;
      }
      auto left = sum_over(terms, b, name, between(lo.get(), lo.get()), wider);
      auto right = sum_over(terms, b, name, between(hi.get(), hi.get()), wider);
      if (!left || !right) {
        if (!wider) return false;
        break;
      }
      const int l = certain_sign(*left);
      const int r = certain_sign(*right);
      if (l != 0 && r != 0) return l != r;
    }
    if (!ladder.climb()) return false;
  }
}

}  // namespace

bool precise_root_between(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, double lo,
                          double hi) {
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  return root_between(terms, b, name, [&](mpfr_ptr a, mpfr_ptr z, std::optional<Iv>&, bool&, int step) {
    if (step > 0) return false;
    mpfr_set_d(a, lo, MPFR_RNDD);
    mpfr_set_d(z, hi, MPFR_RNDU);
    return true;
  });
}

namespace {

// The ends of the exact value of `value` enclosed and widened by
// `relative_width` of its magnitude on either side; with `zero_at` set to the
// value itself where it is enclosed exactly. False where it cannot be
// enclosed (`wider` tells whether a wider precision may help), or where a
// widening step is asked for beyond the last.
bool widened_value(const FormulaExpr& value, const Bindings& b, double relative_width, mpfr_ptr a, mpfr_ptr z,
                   std::optional<Iv>& zero_at, bool& wider, int step = 0) {
  // With no width given, the share starts as small as the precision tells
  // and grows a step at a time up to 2^-40: by 2^32, or by an eighth of the
  // precision's bits where that is more, so that a wide precision takes no
  // more than about eight steps.
  const long bits = static_cast<long>(t_bits);
  const long share_exp = -bits + 16 + std::max(32L, bits / 8) * step;
  if (step > 0 && (relative_width > 0.0 || share_exp > -40)) return false;
  Ctx v{b};
  Res r = eval(value, v);
  if (r.kind != Kind::Value) {
    wider = r.kind == Kind::Unknown && v.wider_helps;
    return false;
  }
  const Iv& x = *r.iv;
  if (!mpfr_number_p(x.lo.get()) || !mpfr_number_p(x.hi.get())) return false;
  // No width: a share of the value as small as the precision allows (a root
  // next to a pole, T_h = T_c (1 + 1e-310), is told from it by precision).
  auto widen = [&](mpfr_ptr d, mpfr_srcptr end) {
    mpfr_abs(d, end, MPFR_RNDU);
    if (relative_width > 0.0)
      mpfr_mul_d(d, d, relative_width, MPFR_RNDU);
    else
      mpfr_mul_2si(d, d, share_exp, MPFR_RNDU);
  };
  Wide d;
  widen(d.get(), x.lo.get());
  mpfr_sub(a, x.lo.get(), d.get(), MPFR_RNDD);
  widen(d.get(), x.hi.get());
  mpfr_add(z, x.hi.get(), d.get(), MPFR_RNDU);
  if (mpfr_equal_p(x.lo.get(), x.hi.get())) zero_at = between(x.lo.get(), x.hi.get());
  return true;
}

}  // namespace

bool precise_root_near(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                       const FormulaExpr& value, double relative_width) {
  if (!(relative_width >= 0.0) || !(relative_width < 1.0)) return false;
  return root_between(terms, b, name,
                      [&](mpfr_ptr a, mpfr_ptr z, std::optional<Iv>& zero_at, bool& wider, int step) {
                        return widened_value(value, b, relative_width, a, z, zero_at, wider, step);
                      });
}

bool precise_no_root_near(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                          const FormulaExpr& value, double relative_width) {
  if (!(relative_width >= 0.0) || !(relative_width < 1.0)) return false;
  WidestExponents range;
  // The width of the interval, not the precision, keeps the sum's enclosure
  // wide where it holds a root: a few precisions are tried, not the widest.
  int tries = 0;
  for (Ladder ladder;; ++tries) {
    AtPrecision prec(ladder.bits());
    ladder.start();
    bool wider = false;
    Wide lo, hi;
    std::optional<Iv> zero_at;
    if (widened_value(value, b, relative_width, lo.get(), hi.get(), zero_at, wider)) {
      // A sum that divides by an exact zero, or takes the logarithm of one,
      // somewhere between has no value there; it is not counted as none.
      auto whole = sum_over(terms, b, name, between(lo.get(), hi.get()), wider);
      if (whole && certain_sign(*whole) != 0) return true;
    }
    if (tries >= 2 || !ladder.climb()) return false;
  }
}

}  // namespace vo
