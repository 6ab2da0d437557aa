// Interval evaluation of FormulaExpr trees in MPFR: each step gives an
// interval [lo, hi] that holds the exact real value of the step for the
// bound floats, its ends rounded outward, with the value's certain sign
// where the structure tells it (exp is positive even where it falls below
// the widest range). An end at an infinity stands for a finite value beyond
// the widest range. Steps with no real value are told apart only where no
// later step can make the value real again.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <mpfr.h>

#include "vo/expr/expr_precise.hpp"

#include "vo/expr/expr_float_interval.hpp"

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
//
// A check whose verdict, once given, is the same at every precision (the
// relation holds or fails, a sum changes sign between two given ends) climbs
// by fourfold steps (twofold from 1024 bits on, where the work grows fast
// with the bits), landing on the spread only where it adds half the
// precision or more and lies within a step or just beyond it: the spread
// bounds what a cancellation may take, and most take far less (a relation
// weighed at 1e300 and 1e-300 that 1024 bits decide). A value depends on the
// precision it is found at, and takes the spread at once.
class Ladder {
 public:
  enum class Pace { Spread, Stepwise };
  explicit Ladder(Pace pace = Pace::Spread) : pace_(pace) {}
  mpfr_prec_t bits() const { return bits_; }
  // Starts an evaluation at the current precision.
  void start() { t_least_exp = 0, t_greatest_exp = 0; }
  // The precision a stepwise check expects to be decided at, from how far
  // its interval is from telling (its width against what it must show): the
  // next climb goes there where that lies within a fourfold step.
  void aim(double bits) { aim_ = bits; }
  // Goes to the next precision; false at the widest.
  bool climb() {
    if (bits_ >= kWidestBits) return false;
    const double now = static_cast<double>(bits_);
    const double spread = static_cast<double>(t_greatest_exp) - static_cast<double>(t_least_exp) + 128.0;
    double step = 4.0 * now;
    double next = std::fmax(step, spread);
    if (pace_ == Pace::Stepwise) {
      if (now >= 1024.0) step = 2.0 * now;
      next = spread >= 1.5 * now && spread <= 1.25 * step ? spread : step;
      if (aim_ > now && aim_ < next) next = std::ceil(std::fmax(aim_, 1.5 * now) / 64.0) * 64.0;
    }
    aim_ = 0.0;
    bits_ = static_cast<mpfr_prec_t>(std::fmin(next, kWidestBits));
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
  Pace pace_;
  double aim_ = 0.0;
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

// The significands of the numbers a thread has let go, by size, taken again
// by the next numbers made: an evaluation makes and drops numbers at every
// step, at one precision or a few.
thread_local bool t_shelf_gone = false;  // set once the thread's shelf is destroyed
class Significands {
 public:
  ~Significands() {
    for (auto& [size, free] : shelves_)
      for (void* p : free) ::operator delete(p);
    t_shelf_gone = true;
  }
  void* take(std::size_t size) {
    for (auto& [s, free] : shelves_)
      if (s == size && !free.empty()) {
        void* p = free.back();
        free.pop_back();
        return p;
      }
    return ::operator new(size);
  }
  void give(void* p, std::size_t size) {
    for (auto& [s, free] : shelves_)
      if (s == size) {
        if (free.size() < kKept) {
          free.push_back(p);
          return;
        }
        ::operator delete(p);
        return;
      }
    if (shelves_.size() < kSizes) {
      shelves_.push_back({size, {p}});
      return;
    }
    ::operator delete(p);
  }

 private:
  static constexpr std::size_t kKept = 256;  // numbers kept per size
  static constexpr std::size_t kSizes = 8;    // sizes kept
  std::vector<std::pair<std::size_t, std::vector<void*>>> shelves_;
};
thread_local Significands t_significands;

// One MPFR number owned for the length of a step, its significand from the
// thread's shelf.
class Wide {
 public:
  Wide() { make(t_bits); }
  Wide(const Wide&) = delete;
  Wide& operator=(const Wide&) = delete;
  Wide(Wide&& o) noexcept {
    make(MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
  }
  Wide& operator=(Wide&& o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
  }
  ~Wide() {
    void* significand = mpfr_custom_get_significand(v_);
    if (t_shelf_gone)
      ::operator delete(significand);
    else
      t_significands.give(significand, mpfr_custom_get_size(mpfr_get_prec(v_)));
  }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  void make(mpfr_prec_t bits) {
    const std::size_t size = mpfr_custom_get_size(bits);
    void* significand = t_shelf_gone ? ::operator new(size) : t_significands.take(size);
    mpfr_custom_init(significand, bits);
    mpfr_custom_init_set(v_, MPFR_NAN_KIND, 0, bits, significand);
  }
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
  // Whether the interval the extra name is bound to is the same at every
  // precision (given as floats), not one that narrows as the precision grows.
  bool fixed_span = false;
  // Which interval the extra name is bound to, among those of the thread's
  // evaluations (0: none to tell it by), so that steps reading it are kept
  // for as long as that binding.
  std::uint64_t span_id = 0;
  // Whether the extra name stands free over its interval: terms alike in it
  // (the same powers of it and of the bound values, with coefficients that
  // add up to zero) cancel whatever its value.
  bool free_extra = false;
};

// A new number for a binding of the extra name.
std::uint64_t next_span_id() {
  static thread_local std::uint64_t last = 0;
  return ++last;
}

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
Res eval_node(const FormulaExpr& e, Ctx& c);
const FormulaExpr* shape_of(const FormulaExpr& e);
bool same_trees(std::span<const FormulaExpr> a, std::span<const FormulaExpr> b);
bool same_tree(const FormulaExpr& a, const FormulaExpr& b);

// ---------------------------------------------------------------------------
// Interval arithmetic.

// A correctly rounded step at one point, rounded down into `lo` and up into
// `hi` from one evaluation: where the result rounded down is inexact, the
// result rounded up is the next number above it.
template <class F>
void both_roundings(mpfr_ptr lo, mpfr_ptr hi, F f) {
  const int inexact = f(lo, MPFR_RNDD);
  mpfr_set(hi, lo, MPFR_RNDU);
  if (inexact != 0) mpfr_nextabove(hi);
}

// An end read at a narrow precision where its value has few bits (a float
// input or a whole coefficient held at 8000 bits): the same value, so the
// same correctly rounded results, which MPFR reaches at a fraction of the
// work where an operand is short (a product or a quotient of 126 limbs by
// one). Other ends are read as they are.
class Short {
 public:
  explicit Short(mpfr_srcptr x) : at_(x) {
    if (!mpfr_regular_p(x) || mpfr_get_prec(x) <= kBits || mpfr_min_prec(x) > kBits) return;
    mpfr_custom_init(limbs_, kBits);
    mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, kBits, limbs_);
    mpfr_set(v_, x, MPFR_RNDN);  // exact: the value has at most kBits bits
    at_ = v_;
  }
  Short(const Short&) = delete;
  Short& operator=(const Short&) = delete;
  mpfr_srcptr get() const { return at_; }

 private:
  static constexpr mpfr_prec_t kBits = 128;
  mp_limb_t limbs_[(kBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
  mpfr_t v_;
  mpfr_srcptr at_;
};

// The product of two ends; an end that is zero makes zero (an infinite end
// stands for a finite value).
void mul_end(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) {
  if (mpfr_zero_p(a) || mpfr_zero_p(b))
    mpfr_set_zero(r, 1);
  else
    mpfr_mul(r, a, b, rnd);
}

// The sign of an interval whose ends are both non-zero finite numbers of
// one sign; 0 otherwise.
int strict_sign(const Iv& x) {
  if (!mpfr_regular_p(x.lo.get()) || !mpfr_regular_p(x.hi.get())) return 0;
  if (mpfr_sgn(x.lo.get()) > 0) return 1;
  if (mpfr_sgn(x.hi.get()) < 0) return -1;
  return 0;
}

Iv mul(const Iv& x, const Iv& y) {
  Iv r;
  if (exact_zero(x) || exact_zero(y)) {
    mpfr_set_zero(r.lo.get(), 1);
    mpfr_set_zero(r.hi.get(), 1);
    r.sign = 0;
    return r;
  }
  const Short x_lo(x.lo.get()), x_hi(x.hi.get()), y_lo(y.lo.get()), y_hi(y.hi.get());
  // Where each interval lies on one side of zero, the product is monotone in
  // each factor and its extremes are two known corners: two products instead
  // of eight, the same ends (rounding is monotone, so the least of the
  // corners rounded down is the least corner rounded down).
  if (const int sx = strict_sign(x), sy = strict_sign(y); sx != 0 && sy != 0) {
    mpfr_srcptr lo_x = sy > 0 ? x_lo.get() : x_hi.get();
    mpfr_srcptr hi_x = sy > 0 ? x_hi.get() : x_lo.get();
    mpfr_srcptr lo_y = sx > 0 ? y_lo.get() : y_hi.get();
    mpfr_srcptr hi_y = sx > 0 ? y_hi.get() : y_lo.get();
    mpfr_mul(r.lo.get(), lo_x, lo_y, MPFR_RNDD);
    mpfr_mul(r.hi.get(), hi_x, hi_y, MPFR_RNDU);
    r.sign = x.sign == kNoSign || y.sign == kNoSign ? kNoSign : x.sign * y.sign;
    return settle(std::move(r));
  }
  mpfr_srcptr xs[2] = {x_lo.get(), x_hi.get()};
  mpfr_srcptr ys[2] = {y_lo.get(), y_hi.get()};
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
  const Short lo(x.lo.get()), hi(x.hi.get());
  if (mpfr_equal_p(x.lo.get(), x.hi.get()))
    both_roundings(r.lo.get(), r.hi.get(), [&](mpfr_ptr out, mpfr_rnd_t rnd) { return mpfr_ui_div(out, 1, lo.get(), rnd); });
  else {
    mpfr_ui_div(r.lo.get(), 1, hi.get(), MPFR_RNDD);
    mpfr_ui_div(r.hi.get(), 1, lo.get(), MPFR_RNDU);
  }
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
  // x^n of one end, correctly rounded: a copy for n = 1 and a square for
  // n = 2, which give the same number as the general power at less work.
  auto end = [n](mpfr_ptr out, mpfr_srcptr v, mpfr_rnd_t rnd) {
    if (n == 1) return mpfr_set(out, v, rnd);
    if (n == 2) return mpfr_sqr(out, v, rnd);
    return mpfr_pow_si(out, v, n, rnd);
  };
  if (mpfr_equal_p(x.lo.get(), x.hi.get())) {
    // One point: its power rounded both ways from one evaluation.
    both_roundings(r.lo.get(), r.hi.get(), [&](mpfr_ptr out, mpfr_rnd_t rnd) { return end(out, x.lo.get(), rnd); });
  } else if (n % 2 == 1 || mpfr_sgn(x.lo.get()) >= 0) {
    end(r.lo.get(), x.lo.get(), MPFR_RNDD);
    end(r.hi.get(), x.hi.get(), MPFR_RNDU);
  } else if (mpfr_sgn(x.hi.get()) <= 0) {
    end(r.lo.get(), x.hi.get(), MPFR_RNDD);
    end(r.hi.get(), x.lo.get(), MPFR_RNDU);
  } else {
    Wide a, b;
    end(b.get(), x.hi.get(), MPFR_RNDU);
    mpfr_set_zero(r.lo.get(), 1);
    end(a.get(), x.lo.get(), MPFR_RNDU);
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

// Whether `e`, found over the whole interval its name is bound to (and so
// continuous there), takes values of certain and opposite signs at the two
// ends of that interval: it then takes zero within it, at every precision,
// and a step that needs it away from zero (a logarithm, a reciprocal) is
// found over the interval at none. The exponents its look notes are put
// back (they set the next precision).
bool crosses_zero(const FormulaExpr& e, const Ctx& c) {
  if (!c.extra || !c.fixed_span || mpfr_equal_p(c.extra->lo.get(), c.extra->hi.get())) return false;
  const mpfr_exp_t least = t_least_exp, greatest = t_greatest_exp;
  auto sign_at = [&](mpfr_srcptr end) {
    Iv at;
    mpfr_set(at.lo.get(), end, MPFR_RNDD);
    mpfr_set(at.hi.get(), end, MPFR_RNDU);
    at = settle(std::move(at));
    Ctx there{c.b, c.extra_name, &at};
    there.span_id = next_span_id();
    Res r = eval(e, there);
    if (r.kind != Kind::Value) return 0;
    return mpfr_sgn(r.iv->lo.get()) > 0 ? 1 : mpfr_sgn(r.iv->hi.get()) < 0 ? -1 : 0;
  };
  const int lo = sign_at(c.extra->lo.get());
  const int hi = lo == 0 ? 0 : sign_at(c.extra->hi.get());
  t_least_exp = least, t_greatest_exp = greatest;
  return lo != 0 && hi != 0 && lo != hi;
}

// x^(p/q) of a positive x for a small q, by the q-th root and a whole
// power, each rounded outward: p/q itself, where an interval around it would
// otherwise stand for it, and at a fraction of the work of a general power
// (a cube root at 8000 bits).
std::optional<Iv> small_root_power(const Iv& x, const FormulaExpr& exponent) {
  const auto* q = exponent.as<FormulaExpr::Rational>();
  if (!q || !(q->q == 2.0 || q->q == 3.0 || q->q == 4.0) || q->p != std::floor(q->p) || !(std::fabs(q->p) <= 16.0) ||
      q->p == 0.0)
    return std::nullopt;
  if (x.sign != 1 || !mpfr_regular_p(x.lo.get()) || !mpfr_regular_p(x.hi.get())) return std::nullopt;
  const unsigned long n = static_cast<unsigned long>(q->q);
  const long k = static_cast<long>(q->p);
  // x^(k/n) increases in x for k > 0 and decreases for k < 0: each end from
  // the end of x that gives it, rounded toward it at each step.
  auto end = [&](mpfr_ptr r, mpfr_srcptr from, mpfr_rnd_t toward) {
    const mpfr_rnd_t root_toward = k > 0 ? toward : (toward == MPFR_RNDD ? MPFR_RNDU : MPFR_RNDD);
    Wide root;
    mpfr_rootn_ui(root.get(), from, n, root_toward);
    if (k > 0) {
      mpfr_pow_ui(r, root.get(), static_cast<unsigned long>(k), toward);
    } else {
      mpfr_pow_ui(root.get(), root.get(), static_cast<unsigned long>(-k), root_toward);
      mpfr_ui_div(r, 1, root.get(), toward);
    }
  };
  Iv r;
  end(r.lo.get(), k > 0 ? x.lo.get() : x.hi.get(), MPFR_RNDD);
  end(r.hi.get(), k > 0 ? x.hi.get() : x.lo.get(), MPFR_RNDU);
  if (mpfr_nan_p(r.lo.get()) || mpfr_nan_p(r.hi.get())) return std::nullopt;
  r.sign = 1;
  return r;
}

Res power(const FormulaExpr::Power& p, Ctx& c) {
  Res base = eval(*p.base, c);
  if (base.kind == Kind::Unknown) return base;
  if (base.kind == Kind::Value)
    if (auto r = small_root_power(*base.iv, *p.exponent)) return value_of(std::move(*r));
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
  if (mpfr_equal_p(y.lo.get(), y.hi.get()) && mpfr_integer_p(y.lo.get()) && mpfr_fits_slong_p(y.lo.get(), MPFR_RNDN)) {
    const long n = mpfr_get_si(y.lo.get(), MPFR_RNDN);
    if (n < 0 && !exact_zero(x) && holds_zero(x) && crosses_zero(*p.base, c)) return unknown(c, false);
    return int_power(x, n, c);
  }
  if (exact_zero(x)) {
    if (mpfr_sgn(y.lo.get()) > 0) return value_of(constant(0));
    if (mpfr_sgn(y.hi.get()) < 0) return pole(c);
    return unknown(c, true);
  }
  if (x.sign == 1) {
    // x^y is monotone in each of x > 0 and y: its extremes lie at the
    // corners.
    Iv r;
    // Where the directions are known (y of one sign, x on one side of 1),
    // the two corners that hold the extremes are the only ones computed;
    // their outward roundings are the least and greatest of all four.
    const auto regular = [](mpfr_srcptr v) { return mpfr_regular_p(v) != 0; };
    if (regular(x.lo.get()) && regular(x.hi.get()) && regular(y.lo.get()) && regular(y.hi.get())) {
      const int along_x = mpfr_sgn(y.lo.get()) > 0 ? 1 : mpfr_sgn(y.hi.get()) < 0 ? -1 : 0;
      const int along_y = mpfr_cmp_ui(x.lo.get(), 1) >= 0 ? 1 : mpfr_cmp_ui(x.hi.get(), 1) <= 0 ? -1 : 0;
      if (along_x != 0 && along_y != 0) {
        mpfr_srcptr least_x = along_x > 0 ? x.lo.get() : x.hi.get();
        mpfr_srcptr least_y = along_y > 0 ? y.lo.get() : y.hi.get();
        mpfr_srcptr most_x = along_x > 0 ? x.hi.get() : x.lo.get();
        mpfr_srcptr most_y = along_y > 0 ? y.hi.get() : y.lo.get();
        if (mpfr_equal_p(least_x, most_x) && mpfr_equal_p(least_y, most_y)) {
          both_roundings(r.lo.get(), r.hi.get(),
                         [&](mpfr_ptr out, mpfr_rnd_t rnd) { return mpfr_pow(out, least_x, least_y, rnd); });
        } else {
          mpfr_pow(r.lo.get(), least_x, least_y, MPFR_RNDD);
          mpfr_pow(r.hi.get(), most_x, most_y, MPFR_RNDU);
        }
        if (mpfr_nan_p(r.lo.get()) || mpfr_nan_p(r.hi.get())) return unknown(c, false);
        r.sign = 1;
        return value_of(std::move(r));
      }
    }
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
  return unknown(c, !crosses_zero(*p.base, c));
}

// f over an interval where f increases (decreasing: the ends swap).
template <class F>
Iv monotone(const Iv& x, F f, bool increasing, int sign) {
  Iv r;
  if (mpfr_equal_p(x.lo.get(), x.hi.get())) {
    both_roundings(r.lo.get(), r.hi.get(), [&](mpfr_ptr out, mpfr_rnd_t rnd) { return f(out, x.lo.get(), rnd); });
  } else if (increasing) {
    f(r.lo.get(), x.lo.get(), MPFR_RNDD);
    f(r.hi.get(), x.hi.get(), MPFR_RNDU);
  } else {
    f(r.lo.get(), x.hi.get(), MPFR_RNDD);
    f(r.hi.get(), x.lo.get(), MPFR_RNDU);
  }
  r.sign = sign;
  return r;
}

// ln x, correctly rounded. Near 1 it is ln(1 + (x - 1)), x - 1 being exact
// there: the same number, which the series of log1p gives in a fraction of
// the time the general method takes so close to 1 (a ratio of two radii
// 1e-297 apart).
int log_of(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
  if (mpfr_regular_p(x) && mpfr_get_exp(x) >= 0 && mpfr_get_exp(x) <= 1) {
    Wide less_one;
    mpfr_sub_ui(less_one.get(), x, 1, MPFR_RNDN);  // exact for x in [1/2, 2)
    if (mpfr_zero_p(less_one.get()) || mpfr_get_exp(less_one.get()) < -8) return mpfr_log1p(r, less_one.get(), rnd);
  }
  return mpfr_log(r, x, rnd);
}

// e^x for an x so small that x^2 lies below the precision's last place:
// 1 + x <= e^x <= 1 + x + x^2 (for |x| <= 1), each end rounded outward, which
// holds e^x within a place or two and costs two additions where the
// general method reduces its argument at the full precision (e^-N of a
// number of transfer units of 1e-277).
std::optional<Iv> exp_of_tiny(const Iv& x) {
  if (!mpfr_number_p(x.lo.get()) || !mpfr_number_p(x.hi.get())) return std::nullopt;
  const mpfr_exp_t limit = -static_cast<mpfr_exp_t>(t_bits) / 2 - 8;
  for (mpfr_srcptr end : {x.lo.get(), x.hi.get()})
    if (!mpfr_zero_p(end) && mpfr_get_exp(end) >= limit) return std::nullopt;
  Iv r;
  mpfr_add_ui(r.lo.get(), x.lo.get(), 1, MPFR_RNDD);
  Wide square;
  mpfr_sqr(square.get(), mpfr_cmpabs(x.lo.get(), x.hi.get()) > 0 ? x.lo.get() : x.hi.get(), MPFR_RNDU);
  mpfr_add_ui(r.hi.get(), x.hi.get(), 1, MPFR_RNDU);
  mpfr_add(r.hi.get(), r.hi.get(), square.get(), MPFR_RNDU);
  r.sign = 1;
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
    case FormulaFunc::Exp:
      if (auto near_one = exp_of_tiny(x)) return value_of(std::move(*near_one));
      return value_of(monotone(x, mpfr_exp, true, 1));
    case FormulaFunc::Expm1: return value_of(monotone(x, mpfr_expm1, true, x.sign));
    case FormulaFunc::Log:
      if (exact_zero(x)) return pole(c);
      if (mpfr_sgn(hi) < 0) return not_real();
      if (x.sign != 1) return unknown(c, !crosses_zero(f.args.front(), c));
      return value_of(monotone(x, log_of, true, kNoSign));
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
  // Other factors, by shape, each with a real value here (an exponential of
  // the inputs): equal subtrees have equal values.
  std::vector<const FormulaExpr*> others;  // sorted
};

std::optional<Monomial> monomial(const FormulaExpr& t, const Ctx& c) {
  Monomial m;
  std::map<double, Ratio> powers;
  auto add_power = [&](double x, Ratio n) {
    auto sum = ratio_sum(powers[x], n);
    if (sum) powers[x] = *sum;
    return sum.has_value();
  };
  // Any other factor stands by its shape where it has a finite real value
  // here: one that has none (a pole, a value that is not real) is not to be
  // cancelled away.
  auto other_factor = [&](const FormulaExpr& f) -> bool {
    if (f.as<FormulaExpr::Num>() || f.as<FormulaExpr::Symbol>()) return false;
    const mpfr_exp_t least = t_least_exp, greatest = t_greatest_exp;
    Ctx probe{c.b, c.extra_name, c.extra};
    probe.span_id = c.span_id;
    probe.free_extra = c.free_extra;
    Res r = eval(f, probe);
    t_least_exp = least, t_greatest_exp = greatest;
    if (r.kind != Kind::Value || !mpfr_number_p(r.iv->lo.get()) || !mpfr_number_p(r.iv->hi.get())) return false;
    m.others.push_back(shape_of(f));
    return true;
  };
  auto name_value = [&](const FormulaExpr& e) -> std::optional<double> {
    const auto* s = e.as<FormulaExpr::Symbol>();
    if (!s) return std::nullopt;
    double x = 0.0;
    if (c.extra && s->name == c.extra_name) {
      // A free name is kept apart from every bound value by a key no bound
      // value has (the bindings are finite).
      if (c.free_extra) return std::numeric_limits<double>::infinity();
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
  // A whole number, or a fraction with a small power of two below it (the
  // 1/2 of rho v^2/2), as a factor of the coefficient: the product stays a
  // multiple of 2^-12 below 2^40, which a float holds exactly, and so do the
  // sums of a few.
  auto times = [&](double x) -> bool {
    if (!(std::fabs(x) <= 0x1p20)) return false;
    const double product = m.coefficient * x;
    if (std::fma(m.coefficient, x, -product) != 0.0) return false;
    const double units = product * 0x1p12;
    if (units != std::floor(units) || !(std::fabs(product) <= 0x1p40)) return false;
    m.coefficient = product;
    return true;
  };
  auto factor = [&](const FormulaExpr& f) -> bool {
    if (const auto* n = f.as<FormulaExpr::Num>()) {
      if (n->named != FormulaExpr::Num::Named::None) {
        m.named.push_back(static_cast<int>(n->named));
        return true;
      }
      return times(n->value);
    }
    if (const auto* r = f.as<FormulaExpr::Rational>()) {
      int e = 0;
      const bool power_of_two = std::frexp(r->q, &e) == 0.5 && r->q > 0.0;
      return power_of_two && r->p == std::floor(r->p) && times(r->p / r->q);
    }
    if (auto x = name_value(f)) return add_power(*x, Ratio{1, 1});
    const auto* p = f.as<FormulaExpr::Power>();
    const auto e = p ? exponent_ratio(*p->exponent) : std::nullopt;
    auto x = p ? name_value(*p->base) : std::nullopt;
    if (e && x) return add_power(*x, *e);
    return other_factor(f);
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
  std::sort(m.others.begin(), m.others.end());
  return m;
}

// The terms of a sum that cancel exactly: terms that differ only in their
// coefficient (a whole number, or one over a small power of two), whose
// coefficients add up to zero (4 pi k T1 r2
// - 4 pi k T2 r2 with T1 = T2, or 1/r1 - 1/r2 at r1 = r2). Interval
// arithmetic alone would leave a width about zero where the sum is zero.
std::vector<bool> cancelling_terms(std::span<const FormulaExpr> terms, const Ctx& c) {
  std::vector<bool> cancel(terms.size(), false);
  if (terms.size() < 2) return cancel;
  std::vector<std::optional<Monomial>> ms;
  ms.reserve(terms.size());
  for (const auto& t : terms) ms.push_back(monomial(t, c));
  std::vector<bool> seen(terms.size(), false);
  for (std::size_t i = 0; i < ms.size(); ++i) {
    if (!ms[i] || seen[i]) continue;
    std::vector<std::size_t> group{i};
    double total = ms[i]->coefficient;
    for (std::size_t j = i + 1; j < ms.size(); ++j) {
      if (!ms[j] || seen[j] || ms[j]->powers != ms[i]->powers || ms[j]->named != ms[i]->named ||
          ms[j]->others != ms[i]->others)
        continue;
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
  const std::vector<bool> cancel = cancelling_terms(s.terms, c);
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
  const std::vector<bool> cancel = cancelling_terms(s->terms, c);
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
  if (mpfr_equal_p(e.lo.get(), e.hi.get())) {
    // An exponent held exactly (a denominator that is a power of two): one
    // power, rounded both ways; a square root, its reciprocal or a root
    // where that is the power, the same correctly rounded number at a
    // fraction of the work of a general power at thousands of bits.
    const mpfr_srcptr y = e.lo.get();
    both_roundings(r.lo.get(), r.hi.get(), [&](mpfr_ptr out, mpfr_rnd_t rnd) {
      if (n.num == 1 && n.den == 2) return mpfr_sqrt(out, base.get(), rnd);
      if (n.num == -1 && n.den == 2) return mpfr_rec_sqrt(out, base.get(), rnd);
      if (n.num == 1) return mpfr_rootn_ui(out, base.get(), static_cast<unsigned long>(n.den), rnd);
      return mpfr_pow(out, base.get(), y, rnd);
    });
  } else {
    // x^y is monotone in y, rising for x >= 1 and falling below: its
    // extremes lie at the exponent's ends, in that order.
    const bool rising = mpfr_cmp_ui(base.get(), 1) >= 0;
    mpfr_pow(r.lo.get(), base.get(), rising ? e.lo.get() : e.hi.get(), MPFR_RNDD);
    mpfr_pow(r.hi.get(), base.get(), rising ? e.hi.get() : e.lo.get(), MPFR_RNDU);
  }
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

Res eval_node(const FormulaExpr& e, Ctx& c) {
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
          // A whole denominator divides as a machine integer: the same
          // correctly rounded quotient at a fraction of the cost of a
          // division at the full precision (27/2 at 8000 bits).
          if (n.q == std::floor(n.q) && std::fabs(n.q) <= 0x1p31) {
            const long whole = static_cast<long>(n.q);
            mpfr_div_si(r.lo.get(), p.get(), whole, MPFR_RNDD);
            mpfr_div_si(r.hi.get(), p.get(), whole, MPFR_RNDU);
            return value_of(std::move(r));
          }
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

// ---------------------------------------------------------------------------
// Steps already taken. Within one call (and, while a `PreciseSession` lives,
// across the calls of one solve) the same step is met again and again: the
// form's value at every check, the parts of the relation that do not read the
// name being varied at every trial interval. A step's result is a function of
// the node, the precision and the values of the names it reads, so it is kept
// under those, with what its evaluation noted on the way (why it stopped, the
// exponents met), and given back as if it had been evaluated again.

// The names a node reads, each once, in the order first met.
const std::vector<std::string_view>& names_read(const FormulaExpr& e);

// Steps are kept by their shape: equal subtrees met at different places (a
// cube root's argument written twice in a cubic's formula, a logarithm in
// two terms of a relation) are one step.
struct StepKey {
  const FormulaExpr* shape;  // the first node met of this shape
  mpfr_prec_t bits;
  std::uint64_t span_id;              // the extra name's binding, where the step reads it
  std::vector<std::uint64_t> values;  // the bits of each other read name's value
  bool operator==(const StepKey&) const = default;
};
struct StepKeyHash {
  std::size_t operator()(const StepKey& k) const {
    std::size_t h = std::hash<const void*>()(k.shape) ^ (static_cast<std::size_t>(k.bits) * 0x9e3779b97f4a7c15ULL) ^
                    (k.span_id * 0xc2b2ae3d27d4eb4fULL);
    for (std::uint64_t v : k.values) h = (h ^ v) * 0x100000001b3ULL;
    return h;
  }
};
struct StepResult {
  Kind kind;
  std::optional<Iv> iv;
  bool wider_helps, pole;
  mpfr_exp_t least_exp, greatest_exp;
};
struct StepMemo {
  std::unordered_map<StepKey, StepResult, StepKeyHash> steps;
  std::unordered_map<const FormulaExpr*, std::vector<std::string_view>> names;
  std::unordered_map<const FormulaExpr*, std::uint64_t> hashes;           // a node's shape hash
  std::unordered_map<const FormulaExpr*, const FormulaExpr*> shape_of;    // a node's first node of its shape
  std::unordered_map<std::uint64_t, std::vector<const FormulaExpr*>> by_hash;
  int depth = 0;     // public calls under way
  int sessions = 0;  // sessions alive
  int shared = 0;    // shared-step scopes alive
  void clear() { steps.clear(), names.clear(), hashes.clear(), shape_of.clear(), by_hash.clear(); }
  // At the end of the outermost session or call: everything, or, while a
  // shared-step scope lives, the steps that no later evaluation can take
  // again (those read a binding of the extra name, which is never made
  // again) and, where too many are kept, all steps. What the nodes read and
  // their shapes are kept with the scope.
  void end_of_use();
};
// Steps kept at most; beyond them new steps are not kept.
constexpr std::size_t kMemoSteps = 4096;
// Steps carried from one session to the next at most under a shared-step
// scope: a solve keeps a few hundred, so the rest of kMemoSteps is left to
// the next one.
constexpr std::size_t kSharedSteps = 1024;
thread_local StepMemo t_memo;

void StepMemo::end_of_use() {
  if (depth != 0 || sessions != 0) return;
  if (shared == 0) return clear();
  std::erase_if(steps, [](const auto& step) { return step.first.span_id != 0; });
  if (steps.size() > kSharedSteps) steps.clear();
}

// Opened by every public call: the memo is emptied when the outermost call
// ends, unless a session keeps it.
struct MemoScope {
  MemoScope() { ++t_memo.depth; }
  ~MemoScope() {
    --t_memo.depth;
    t_memo.end_of_use();
  }
  MemoScope(const MemoScope&) = delete;
  MemoScope& operator=(const MemoScope&) = delete;
};

const std::vector<std::string_view>& names_read(const FormulaExpr& e) {
  if (auto it = t_memo.names.find(&e); it != t_memo.names.end()) return it->second;
  std::vector<std::string_view> out;
  auto add = [&](const std::vector<std::string_view>& more) {
    for (std::string_view n : more)
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  std::visit(
      [&](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          out.push_back(n.name);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          for (const auto& t : n.terms) add(names_read(t));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          for (const auto& f : n.factors) add(names_read(f));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          add(names_read(*n.base));
          add(names_read(*n.exponent));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Func>) {
          for (const auto& a : n.args) add(names_read(a));
        }
      },
      e.node);
  return t_memo.names.emplace(&e, std::move(out)).first->second;
}

// A hash of a node's shape: its kind, numbers, names and children.
std::uint64_t shape_hash(const FormulaExpr& e) {
  if (auto it = t_memo.hashes.find(&e); it != t_memo.hashes.end()) return it->second;
  auto mix = [](std::uint64_t h, std::uint64_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2))); };
  std::uint64_t h = mix(0x51ed27, e.node.index());
  std::visit(
      [&](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          h = mix(mix(h, std::bit_cast<std::uint64_t>(n.value)), static_cast<std::uint64_t>(n.named));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Rational>) {
          h = mix(mix(h, std::bit_cast<std::uint64_t>(n.p)), std::bit_cast<std::uint64_t>(n.q));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Complex>) {
          h = mix(mix(h, std::bit_cast<std::uint64_t>(n.re)), std::bit_cast<std::uint64_t>(n.im));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          h = mix(h, std::hash<std::string_view>()(n.name));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          for (const auto& t : n.terms) h = mix(h, shape_hash(t));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          for (const auto& f : n.factors) h = mix(h, shape_hash(f));
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          h = mix(mix(h, shape_hash(*n.base)), shape_hash(*n.exponent));
        } else {
          h = mix(h, static_cast<std::uint64_t>(n.id));
          for (const auto& a : n.args) h = mix(h, shape_hash(a));
        }
      },
      e.node);
  t_memo.hashes.emplace(&e, h);
  return h;
}

// The first node met of the node's shape.
const FormulaExpr* shape_of(const FormulaExpr& e) {
  if (auto it = t_memo.shape_of.find(&e); it != t_memo.shape_of.end()) return it->second;
  std::vector<const FormulaExpr*>& same_hash = t_memo.by_hash[shape_hash(e)];
  const FormulaExpr* shape = &e;
  for (const FormulaExpr* other : same_hash)
    if (same_tree(*other, e)) {
      shape = other;
      break;
    }
  if (shape == &e) same_hash.push_back(&e);
  t_memo.shape_of.emplace(&e, shape);
  return shape;
}

Iv copy_of(const Iv& v) {
  Iv r;
  mpfr_set(r.lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_set(r.hi.get(), v.hi.get(), MPFR_RNDU);
  r.sign = v.sign;
  return r;
}

Res eval(const FormulaExpr& e, Ctx& c) {
  // Leaves cost less than their look-up.
  if (e.as<FormulaExpr::Num>() || e.as<FormulaExpr::Rational>() || e.as<FormulaExpr::Complex>() ||
      e.as<FormulaExpr::Symbol>())
    return eval_node(e, c);
  StepKey key{shape_of(e), t_bits, 0, {}};
  for (std::string_view n : names_read(e)) {
    // A step that reads the name bound to an interval varies with it: it is
    // kept for that binding alone.
    if (c.extra && n == c.extra_name) {
      if (c.span_id == 0) return eval_node(e, c);
      key.span_id = c.span_id;
      continue;
    }
    auto it = c.b.find(n);
    if (it == c.b.end()) return eval_node(e, c);
    key.values.push_back(std::bit_cast<std::uint64_t>(it->second));
  }
  if (auto it = t_memo.steps.find(key); it != t_memo.steps.end()) {
    const StepResult& s = it->second;
    c.wider_helps = c.wider_helps || s.wider_helps;
    c.pole = c.pole || s.pole;
    t_least_exp = std::min(t_least_exp, s.least_exp);
    t_greatest_exp = std::max(t_greatest_exp, s.greatest_exp);
    Res r;
    r.kind = s.kind;
    if (s.iv) r.iv = copy_of(*s.iv);
    return r;
  }
  // The step's own notes, apart from those of the steps before it.
  const bool wider = c.wider_helps, was_pole = c.pole;
  const mpfr_exp_t least = t_least_exp, greatest = t_greatest_exp;
  c.wider_helps = false, c.pole = false;
  t_least_exp = std::numeric_limits<mpfr_exp_t>::max(), t_greatest_exp = std::numeric_limits<mpfr_exp_t>::min();
  Res r = eval_node(e, c);
  StepResult s{r.kind, r.iv ? std::optional<Iv>(copy_of(*r.iv)) : std::nullopt, c.wider_helps, c.pole, t_least_exp,
               t_greatest_exp};
  c.wider_helps = c.wider_helps || wider;
  c.pole = c.pole || was_pole;
  t_least_exp = std::min(t_least_exp, least);
  t_greatest_exp = std::max(t_greatest_exp, greatest);
  if (t_memo.steps.size() < kMemoSteps) t_memo.steps.emplace(std::move(key), std::move(s));
  return r;
}

}  // namespace

PreciseSession::PreciseSession() { ++t_memo.sessions; }
PreciseSession::~PreciseSession() {
  --t_memo.sessions;
  t_memo.end_of_use();
}

PreciseSharedSteps::PreciseSharedSteps() { ++t_memo.shared; }
PreciseSharedSteps::~PreciseSharedSteps() {
  --t_memo.shared;
  t_memo.end_of_use();
}

namespace {

// What a tree that cannot be told at this precision gives at the wider ones,
// as far as the steps told at this one show it (a value stays a value, a
// value that is not real stays so): `None`, nothing at any precision (two
// terms of a sum, or two factors of a product, that are not real or not
// told; a function of a value that is not real); `NotValue`, no real value
// (not real, or not told); `Open`, not known yet.
enum class Fate { Value, NotReal, NotValue, None, Open };

Fate fate(const FormulaExpr& e, const Bindings& b) {
  Ctx probe{b};
  Res r = eval(e, probe);
  if (r.kind == Kind::Value) return Fate::Value;
  if (r.kind == Kind::NotReal) return Fate::NotReal;
  if (!probe.wider_helps) return Fate::None;
  auto not_value = [](Fate f) { return f == Fate::NotReal || f == Fate::NotValue; };
  // The parts of a sum or product: none at any precision where one is so,
  // or two give no real value; no real value where one does not; else open.
  auto of_parts = [&](const std::vector<const FormulaExpr*>& parts) {
    int without = 0;
    for (const FormulaExpr* part : parts) {
      const Fate f = fate(*part, b);
      if (f == Fate::None) return Fate::None;
      if (not_value(f)) ++without;
    }
    return without >= 2 ? Fate::None : without == 1 ? Fate::NotValue : Fate::Open;
  };
  return std::visit(
      [&](const auto& n) -> Fate {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          const std::vector<bool> cancel = cancelling_terms(n.terms, probe);
          std::vector<const FormulaExpr*> parts;
          for (std::size_t i = 0; i < n.terms.size(); ++i)
            if (!cancel[i]) parts.push_back(&n.terms[i]);
          return of_parts(parts);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          // (Factors gathered as powers of a bound value are values.)
          std::vector<const FormulaExpr*> parts;
          for (const auto& f : n.factors)
            if (!named_power(f, probe) && !power_of_cancelled_sum(f, probe)) parts.push_back(&f);
          return of_parts(parts);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          const Fate base = fate(*n.base, b), ex = fate(*n.exponent, b);
          if (base == Fate::None || ex == Fate::None || not_value(ex)) return Fate::None;
          if (not_value(base)) {
            // 1/z of a value that is not real is not real either; other
            // powers of it are not told.
            if (ex == Fate::Open) return Fate::NotValue;
            Ctx at{b};
            Res one = eval(*n.exponent, at);
            const bool reciprocal = one.kind == Kind::Value && mpfr_equal_p(one.iv->lo.get(), one.iv->hi.get()) &&
                                    mpfr_cmpabs_ui(one.iv->lo.get(), 1) == 0;
            return reciprocal ? Fate::NotValue : Fate::None;
          }
          return Fate::Open;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Func>) {
          if (n.args.empty() || n.id == FormulaFunc::LambertW || n.id == FormulaFunc::LambertWLower) return Fate::None;
          const Fate a = fate(n.args.front(), b);
          return a == Fate::None || not_value(a) ? Fate::None : Fate::Open;
        } else {
          return Fate::Open;
        }
      },
      e.node);
}

// The fate of a whole tree, the exponents its look noted put back (they set
// the next precision).
Fate fate_of(const FormulaExpr& e, const Bindings& b) {
  const mpfr_exp_t least = t_least_exp, greatest = t_greatest_exp;
  const Fate f = fate(e, b);
  t_least_exp = least, t_greatest_exp = greatest;
  return f;
}

// Whether a value of certain sign has its end toward zero at zero, and the
// other below the square root of the least number of the widest range: the
// value lies below that range, where no precision places it.
bool below_widest(const Iv& v) {
  const mpfr_exp_t deep = mpfr_get_emin() / 2;
  if (v.sign == 1) return mpfr_zero_p(v.lo.get()) && mpfr_regular_p(v.hi.get()) && mpfr_get_exp(v.hi.get()) < deep;
  if (v.sign == -1) return mpfr_zero_p(v.hi.get()) && mpfr_regular_p(v.lo.get()) && mpfr_get_exp(v.lo.get()) < deep;
  return false;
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

// The whole part of log10 |v| for a value of certain sign, where both ends of
// its enclosure have the same one: taken at 128 bits, which place the
// fraction of an exponent up to MPFR's largest (about 1.4e18) to 2^-60.
std::optional<long long> whole_decimal_exponent(const Iv& v) {
  if (v.sign == 0 || !mpfr_regular_p(v.lo.get()) || !mpfr_regular_p(v.hi.get())) return std::nullopt;
  mpfr_t near_zero, far, lower, upper;
  mpfr_inits2(128, near_zero, far, lower, upper, static_cast<mpfr_ptr>(nullptr));
  mpfr_abs(near_zero, v.sign > 0 ? v.lo.get() : v.hi.get(), MPFR_RNDD);
  mpfr_abs(far, v.sign > 0 ? v.hi.get() : v.lo.get(), MPFR_RNDU);
  mpfr_log10(lower, near_zero, MPFR_RNDD);
  mpfr_log10(upper, far, MPFR_RNDU);
  mpfr_floor(lower, lower);
  mpfr_floor(upper, upper);
  std::optional<long long> out;
  if (mpfr_number_p(lower) && mpfr_equal_p(lower, upper) && mpfr_fits_slong_p(lower, MPFR_RNDN))
    out = mpfr_get_si(lower, MPFR_RNDN);
  mpfr_clears(near_zero, far, lower, upper, static_cast<mpfr_ptr>(nullptr));
  return out;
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
  {
    // log10 |v| is wanted as a float: rounded to one at once, which takes a
    // fraction of the work at the evaluation's precision.
    mpfr_t exponent;
    mpfr_init2(exponent, 53);
    mpfr_log10(exponent, d.get(), MPFR_RNDN);
    out.decimal_exponent = mpfr_get_d(exponent, MPFR_RNDN);
    mpfr_clear(exponent);
  }
  // Only an exponent of 15 digits or more needs more than the float holds.
  if (std::fabs(out.decimal_exponent) >= 1e14) out.whole_exponent = whole_decimal_exponent(v);
  return out;
}

}  // namespace

namespace {

// The steps of the precise evaluation: climbing the ladder as far as the
// value needs (`whole`), or trying one wider precision only where the
// spread of the exponents met at the first asks for it.
std::optional<PreciseValue> precise_value(const FormulaExpr& e, const Bindings& b, bool whole) {
  MemoScope memo;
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
    if (r.kind == Kind::Unknown && (!c.wider_helps || (whole && fate_of(e, b) == Fate::None))) return std::nullopt;
    // An end beyond the widest range stays there at any precision.
    if (r.kind == Kind::Value &&
        (mpfr_inf_p(r.iv->lo.get()) || mpfr_inf_p(r.iv->hi.get()) || (whole && below_widest(*r.iv))))
      return std::nullopt;
    if (whole ? !ladder.climb() : (ladder.bits() != kFirstBits || !ladder.climb_to_spread(kSpreadBits)))
      return std::nullopt;
  }
}

}  // namespace

std::optional<PreciseValue> eval_precise(const FormulaExpr& e, const Bindings& b) { return precise_value(e, b, true); }

std::optional<PreciseValue> eval_precise_within_spread(const FormulaExpr& e, const Bindings& b) {
  return precise_value(e, b, false);
}

std::optional<int> precise_side_of(const FormulaExpr& e, const Bindings& b, double end) {
  MemoScope memo;
  if (!std::isfinite(end)) return std::nullopt;
  if (auto v = float_interval(e, b)) {
    if (v->lo > end) return 1;
    if (v->hi < end) return -1;
  }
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

// Whether two trees are the same node for node.
bool same_tree(const FormulaExpr& a, const FormulaExpr& b) {
  if (a.node.index() != b.node.index()) return false;
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b.node);
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          return x.named == y.named && std::bit_cast<std::uint64_t>(x.value) == std::bit_cast<std::uint64_t>(y.value);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Rational>) {
          return std::bit_cast<std::uint64_t>(x.p) == std::bit_cast<std::uint64_t>(y.p) &&
                 std::bit_cast<std::uint64_t>(x.q) == std::bit_cast<std::uint64_t>(y.q);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Complex>) {
          return std::bit_cast<std::uint64_t>(x.re) == std::bit_cast<std::uint64_t>(y.re) &&
                 std::bit_cast<std::uint64_t>(x.im) == std::bit_cast<std::uint64_t>(y.im);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Symbol>) {
          return x.name == y.name;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          return same_trees(x.terms, y.terms);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          return same_trees(x.factors, y.factors);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          return same_tree(*x.base, *y.base) && same_tree(*x.exponent, *y.exponent);
        } else {
          return x.id == y.id && same_trees(x.args, y.args);
        }
      },
      a.node);
}
bool same_trees(std::span<const FormulaExpr> a, std::span<const FormulaExpr> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (&a[i] != &b[i] && !same_tree(a[i], b[i])) return false;
  return true;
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
                               const Bindings& b, std::string_view name, MakeAt make_at, double limit,
                               bool fixed_span = false) {
  WidestExponents range;
  const bool scale_is_terms = same_trees(terms, scale_terms);
  // One attempt at the current precision: the verdict, or nothing where a
  // wider precision may tell (with the residual's ends where they hold the
  // limit between them).
  std::optional<std::pair<double, double>> straddle;
  auto attempt = [&]() -> std::optional<PreciseResidual> {
    // The value put back, enclosed at this precision: a relation that
    // weighs its last digits (a logarithm of 1 + 1e-150) needs more of them
    // than a float has.
    bool wider = false;
    std::optional<Iv> at;
    if (!make_at(at, wider)) return wider ? std::nullopt : std::optional<PreciseResidual>(PreciseResidual{});
    Ctx c{b, name, at ? &*at : nullptr};
    c.fixed_span = fixed_span;
    if (at) c.span_id = next_span_id();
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
    // The scale terms are most often the terms themselves: their values are
    // those just found.
    const TermsOutcome s =
        scale_is_terms ? TermsOutcome::Values : eval_terms(scale_terms, c, scale, not_real_scale);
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
    const Iv m2 = magnitude_sum(scale_is_terms ? values : scale);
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
    straddle = {mpfr_get_d(rel_lo.get(), MPFR_RNDD), mpfr_get_d(rel_hi.get(), MPFR_RNDU)};
    return std::nullopt;
  };
  // The residual's ends at the last two precisions where they held the
  // limit between them. A climb moves the ends by far less each time (the
  // rounding shrinks by the added bits), so ends that held the limit farther
  // from it than twice their last move hold it at every precision: the width
  // is that of the values bound (a whole interval of the target), not of the
  // rounding, and the check cannot be decided.
  bool held_before = false;
  double lo_before = 0.0, hi_before = 0.0;
  for (Ladder ladder(Ladder::Pace::Stepwise);;) {
    AtPrecision prec(ladder.bits());
    ladder.start();
    straddle.reset();
    if (auto verdict = attempt()) return *verdict;
    if (straddle && held_before) {
      const double move = std::fmax(std::fabs(straddle->first - lo_before), std::fabs(straddle->second - hi_before));
      if (std::isfinite(move) && straddle->first < limit - 2 * move && straddle->second > limit + 2 * move) return {};
    }
    held_before = straddle.has_value();
    if (straddle) {
      lo_before = straddle->first, hi_before = straddle->second;
      // The residual's width shrinks with the bits added: enough of them to
      // bring it under a quarter of the limit, and a margin.
      const double width = straddle->second - straddle->first;
      if (std::isfinite(width) && width > 0.0)
        ladder.aim(static_cast<double>(ladder.bits()) + std::log2(width / (limit / 4)) + 32.0);
    }
    if (!ladder.climb()) return {};
  }
}

}  // namespace

namespace {

// The check's verdict in intervals of floats, where they are certain of it:
// the relation then holds, or fails, at every precision as well.
std::optional<PreciseResidual> float_check(std::span<const FormulaExpr> terms,
                                           std::span<const FormulaExpr> scale_terms, const Bindings& b,
                                           std::string_view name, const FloatInterval* at, double limit) {
  auto rel = float_relative_residual(terms, scale_terms, same_trees(terms, scale_terms), b, name, at);
  if (!rel) return std::nullopt;
  if (rel->hi <= limit) return PreciseResidual{PreciseCheck::Holds, rel->hi};
  if (rel->lo > limit) return PreciseResidual{PreciseCheck::Fails};
  return std::nullopt;
}

}  // namespace

PreciseResidual precise_relation_check(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                       const Bindings& b, std::string_view name, const FormulaExpr* value,
                                       double limit) {
  MemoScope memo;
  if (!value) {
    if (auto verdict = float_check(terms, scale_terms, b, name, nullptr, limit)) return *verdict;
  } else if (auto at = float_interval(*value, b)) {
    if (auto verdict = float_check(terms, scale_terms, b, name, &*at, limit)) return *verdict;
  }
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
  MemoScope memo;
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
  const FloatInterval ends{lo, hi};
  if (auto verdict = float_check(terms, scale_terms, b, name, &ends, limit)) return *verdict;
  auto make_at = [&](std::optional<Iv>& at, bool&) {
    Iv v;
    mpfr_set_d(v.lo.get(), lo, MPFR_RNDD);
    mpfr_set_d(v.hi.get(), hi, MPFR_RNDU);
    at = settle(std::move(v));
    return true;
  };
  return relation_check(terms, scale_terms, b, name, make_at, limit, true);
}

namespace {

// The sum of the terms with the name bound to the interval `at`; nothing
// where a term cannot be enclosed (whether a wider precision may help is
// noted in `wider`).
std::optional<Iv> sum_over(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, const Iv& at,
                           bool& wider, bool fixed_span = false) {
  Ctx c{b, name, &at};
  c.fixed_span = fixed_span;
  c.span_id = next_span_id();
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
bool root_between(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, Ladder ladder,
                  bool fixed_ends,
                  MakeEnds make_ends) {
  WidestExponents range;
  for (;;) {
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
      auto whole = sum_over(terms, b, name, between(lo.get(), hi.get()), wider, fixed_ends);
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
  MemoScope memo;
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  // In floats first: the sum defined over the whole interval, of certain
  // signs at its ends.
  {
    const FloatInterval whole{lo, hi}, left{lo, lo}, right{hi, hi};
    auto over = float_sum_interval(terms, b, name, whole);
    auto at_lo = float_sum_interval(terms, b, name, left);
    auto at_hi = float_sum_interval(terms, b, name, right);
    auto sign = [](const FloatInterval& v) { return v.lo > 0.0 ? 1 : v.hi < 0.0 ? -1 : 0; };
    if (over && at_lo && at_hi && sign(*at_lo) != 0 && sign(*at_hi) != 0) return sign(*at_lo) != sign(*at_hi);
  }
  // Ends given as floats: the verdict is the same at every precision.
  return root_between(terms, b, name, Ladder(Ladder::Pace::Stepwise), true,
                      [&](mpfr_ptr a, mpfr_ptr z, std::optional<Iv>&, bool&, int step) {
    if (step > 0) return false;
    mpfr_set_d(a, lo, MPFR_RNDD);
    mpfr_set_d(z, hi, MPFR_RNDU);
    return true;
  });
}

std::optional<int> precise_sum_free_of(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                                       double lo, double hi, double limit) {
  MemoScope memo;
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
  WidestExponents range;
  AtPrecision at(kFirstBits);
  Iv v;
  mpfr_set_d(v.lo.get(), lo, MPFR_RNDD);
  mpfr_set_d(v.hi.get(), hi, MPFR_RNDU);
  const Iv span = settle(std::move(v));
  Ctx c{b, name, &span};
  c.fixed_span = true;
  c.span_id = next_span_id();
  c.free_extra = true;
  std::vector<Iv> values;
  int not_real_terms = 0;
  if (eval_terms(terms, c, values, not_real_terms) != TermsOutcome::Values) return std::nullopt;
  const std::vector<bool> cancel = cancelling_terms(terms, c);
  // The terms left that read the name must be exactly zero; those that do
  // not are added up with their ends rounded outward.
  std::vector<mpfr_ptr> los, his;
  std::vector<Wide> sizes;  // the least magnitude of each term left
  for (std::size_t i = 0; i < values.size(); ++i) {
    Iv& t = values[i];
    if (!mpfr_number_p(t.lo.get()) || !mpfr_number_p(t.hi.get())) return std::nullopt;
    if (cancel[i]) continue;
    if (expr_uses_symbol(terms[i], name)) {
      if (!mpfr_zero_p(t.lo.get()) || !mpfr_zero_p(t.hi.get())) return std::nullopt;
      continue;
    }
    los.push_back(t.lo.get()), his.push_back(t.hi.get());
    Wide& size = sizes.emplace_back();
    if (mpfr_sgn(t.lo.get()) > 0)
      mpfr_set(size.get(), t.lo.get(), MPFR_RNDD);
    else if (mpfr_sgn(t.hi.get()) < 0)
      mpfr_neg(size.get(), t.hi.get(), MPFR_RNDD);
    else
      mpfr_set_zero(size.get(), 1);
  }
  if (los.empty()) return 0;
  Wide sum_lo, sum_hi, scale;
  const auto n = static_cast<unsigned long>(los.size());
  mpfr_sum(sum_lo.get(), los.data(), n, MPFR_RNDD);
  mpfr_sum(sum_hi.get(), his.data(), n, MPFR_RNDU);
  if (mpfr_nan_p(sum_lo.get()) || mpfr_nan_p(sum_hi.get())) return std::nullopt;
  if (mpfr_zero_p(sum_lo.get()) && mpfr_zero_p(sum_hi.get())) return 0;
  // What is left within the relation check's limit of the terms it comes
  // from holds as the check holds: h = W hg with W = 0.01 leaves 5e-13 of
  // 25010, the rounding of the inputs as given.
  std::vector<mpfr_ptr> size_ptrs;
  for (auto& w : sizes) size_ptrs.push_back(w.get());
  mpfr_sum(scale.get(), size_ptrs.data(), n, MPFR_RNDD);
  mpfr_mul_d(scale.get(), scale.get(), limit, MPFR_RNDD);
  Wide size;
  mpfr_abs(size.get(), sum_lo.get(), MPFR_RNDU);
  Wide hi_size;
  mpfr_abs(hi_size.get(), sum_hi.get(), MPFR_RNDU);
  mpfr_max(size.get(), size.get(), hi_size.get(), MPFR_RNDU);
  if (mpfr_cmp(size.get(), scale.get()) <= 0) return 0;
  if (mpfr_sgn(sum_lo.get()) > 0) return 1;
  if (mpfr_sgn(sum_hi.get()) < 0) return -1;
  return std::nullopt;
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
  MemoScope memo;
  if (!(relative_width >= 0.0) || !(relative_width < 1.0)) return false;
  return root_between(terms, b, name, Ladder(Ladder::Pace::Stepwise), false,
                      [&](mpfr_ptr a, mpfr_ptr z, std::optional<Iv>& zero_at, bool& wider, int step) {
                        return widened_value(value, b, relative_width, a, z, zero_at, wider, step);
                      });
}

bool precise_no_root_near(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                          const FormulaExpr& value, double relative_width) {
  MemoScope memo;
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
