// Comparison, equality and conversion of runtime values: ordering across
// the numeric kinds (exact where a big integer or a fraction is involved),
// structural equality, and the float, list, rational and complex views.
#include <mpfr.h>

#include <cmath>

#include "vo/runtime/py.hpp"
#include "vo/runtime/py_ops_detail.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"
#include "vo/core/text.hpp"

namespace vo {

namespace {

// Bool and Int both answer int_value() with a native 64-bit integer, so every fast path here
// treats them as one kind.
bool is_small_int(const PyValue& v) { return v.is(PyValue::Bool) || v.is(PyValue::Int); }

// The kinds that value_cmp may order through doubles once an earlier branch has taken the exact
// kinds (BigInt, Fraction).
bool is_real_native(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Bool:
    case PyValue::Int:
    case PyValue::BigInt:
    case PyValue::Float: return true;
    default: return false;
  }
}

// An operand of either kind sends ordering and equality through rationals, so no digits are lost
// to a double.
bool is_exact_kind(const PyValue& v) { return v.is(PyValue::BigInt) || v.is(PyValue::Fraction); }

// Only the sign of c counts, so any three-way result (mpfr_cmp, mpq cmp, string compare) maps
// straight onto Ordering.
Ordering order_of(int c) { return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal); }

template <class T>
Ordering order_plain(const T& a, const T& b) {
  return a < b ? Ordering::Less : (b < a ? Ordering::Greater : Ordering::Equal);
}

// Orders two floats; nothing when either is NaN.
std::optional<Ordering> order_floats(double x, double y) {
  // This test must come first. order_plain uses only <, and with a NaN neither x < y nor y < x
  // holds, so it would report Equal.
  if (std::isnan(x) || std::isnan(y)) return std::nullopt;
  return order_plain(x, y);
}

// The left operand is converted first, so its error wins. Unlike value_cmp_mpf, a NaN here is an
// error rather than Unordered.
PyResult<Ordering> cmp_as_floats(const PyValue& a, const PyValue& b) {
  auto x = value_to_f64(a);
  if (!x) return std::move(x).error();
  auto y = value_to_f64(b);
  if (!y) return std::move(y).error();
  auto o = order_floats(*x, *y);
  if (!o) return PyError::unsupported("nan");
  return *o;
}

// Infinities have no rational view (float_as_integer_ratio refuses them), so value_cmp_exact
// settles them before converting.
bool is_infinite_float(const PyValue& v) { return v.is(PyValue::Float) && std::isinf(v.float_value()); }

// The exact rational of one operand of value_cmp_exact: a NaN float has no
// value (nullopt inside); a kind without a rational view is an error.
PyResult<std::optional<mpq_class>> exact_view(const PyValue& v) {
  if (v.is(PyValue::Float)) {
    double x = v.float_value();
    // An empty optional rather than an error, so the caller can report Unordered.
    if (std::isnan(x)) return std::optional<mpq_class>{};
    auto r = float_as_integer_ratio(x);
    if (!r) return std::move(r).error();
    return std::optional<mpq_class>{std::move(*r)};
  }
  auto q = value_to_ratio(v);
  // Any kind other than Bool, Int, BigInt, Fraction or Float lands here, for example a Str
  // compared with a Fraction.
  if (!q) return PyError::type_error("unsupported operand for <");
  return std::optional<mpq_class>{std::move(*q)};
}

// Rounds an exact value held by `x` (with the ternary value of the first
// rounding) to the nearest double, subnormals included, ties to even.
double mpfr_to_double_range(mpfr_t x, int (*set)(mpfr_t, const void*), const void* src) {
  // MPFR's exponent range is shared library state, so it is saved here and restored after the
  // conversion for other MPFR users.
  mpfr_exp_t old_min = mpfr_get_emin();
  mpfr_exp_t old_max = mpfr_get_emax();
  // IEEE binary64 in MPFR's convention (significand in [1/2, 1)).
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  // set rounds once to the 53-bit precision of x and returns the ternary value. subnormalize needs
  // that value to round a subnormal result a second time without a double-rounding error. Under
  // this emax, a value at or beyond 2^1024 overflows to infinity.
  int t = set(x, src);
  mpfr_subnormalize(x, t, MPFR_RNDN);
  // x already holds a representable double, so this conversion is exact.
  double d = mpfr_get_d(x, MPFR_RNDN);
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  return d;
}

// Adapters that let one range routine serve both mpz and mpq; each returns MPFR's ternary value.
int set_from_z(mpfr_t x, const void* z) { return mpfr_set_z(x, static_cast<const __mpz_struct*>(z), MPFR_RNDN); }
int set_from_q(mpfr_t x, const void* q) { return mpfr_set_q(x, static_cast<const __mpq_struct*>(q), MPFR_RNDN); }

}  // namespace

// Precision 53 matches a double's significand, so for normal values the first rounding is already
// the final one. For example, 2^53 + 1 is a tie and rounds to even, giving 2^53. Beyond the double
// range the result is ±inf, not an error.
double mpz_to_f64(const mpz_class& n) {
  mpfr_t x;
  mpfr_init2(x, 53);
  double d = mpfr_to_double_range(x, set_from_z, n.get_mpz_t());
  mpfr_clear(x);
  return d;
}

// The rounding is the same as in mpz_to_f64: the exact quotient is rounded once. So 1/3 gives the
// nearest double, and a ratio too large gives ±inf.
double mpq_to_f64(const mpq_class& q) {
  mpfr_t x;
  mpfr_init2(x, 53);
  double d = mpfr_to_double_range(x, set_from_q, q.get_mpq_t());
  mpfr_clear(x);
  return d;
}

PyResult<mpq_class> float_as_integer_ratio(double x) {
  if (std::isnan(x)) return PyError::value_error("cannot convert NaN to integer ratio");
  if (std::isinf(x)) return PyError::overflow();
  // Zero of either sign is returned as 0 before frexp runs.
  if (x == 0.0) return mpq_class(0);
  int e = 0;
  double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, 1/2 <= f < 1
  // f * 2^53 is an integer for every finite double (subnormals included).
  mpz_class m(static_cast<unsigned long>(std::ldexp(f, 53)));
  // This undoes the 2^53 scaling, so |x| = m * 2^e. For example, 0.75 gives f = 0.75 and e = 0,
  // then m = 3 * 2^51 and e = -53.
  e -= 53;
  mpq_class q;
  // A non-negative exponent means |x| is the integer m shifted left. For example, 2^60 gives m =
  // 2^52 and e = 8, so the numerator is 2^60.
  if (e >= 0) {
    mpz_class num;
    mpz_mul_2exp(num.get_mpz_t(), m.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
    q = mpq_class(num);
  } else {
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), 2, static_cast<unsigned long>(-e));
    q = mpq_class(m, den);
    // m / 2^-e is built unreduced. canonicalize brings 3*2^51 / 2^53 down to 3/4, the form that
    // mpq comparison and equality expect.
    q.canonicalize();
  }
  // The sign is applied last because m was taken from |x|.
  if (x < 0) q = -q;
  return q;
}

// Gives an exact rational for the integer and fraction kinds only. A Float gives nullopt here;
// callers that need its exact value use float_as_integer_ratio.
std::optional<mpq_class> value_to_ratio(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Bool:
    case PyValue::Int: return mpq_class(mpz_class(static_cast<long>(v.int_value())));
    case PyValue::BigInt: return mpq_class(v.bigint());
    case PyValue::Fraction: return v.fraction();
    default: return std::nullopt;
  }
}

// Equality uses these raw values so that two distinct ints above 2^53 are not merged by double
// rounding, as 2^53 and 2^53 + 1 would be.
std::optional<std::pair<std::int64_t, std::int64_t>> int_pair(const PyValue& a, const PyValue& b) {
  if (!is_small_int(a) || !is_small_int(b)) return std::nullopt;
  return std::pair<std::int64_t, std::int64_t>{a.int_value(), b.int_value()};
}

PyResult<double> value_to_f64(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Bool:
    // Converting int64 to double is exact only up to 2^53 in magnitude; larger values round to the
    // nearest double.
    case PyValue::Int: return static_cast<double>(v.int_value());
    case PyValue::Float: return v.float_value();
    case PyValue::BigInt: {
      double d = mpz_to_f64(v.bigint());
      // A BigInt that rounds past the double range becomes Overflow instead of an infinity, unlike
      // a Fraction in the next case.
      if (std::isinf(d)) return PyError::overflow();
      return d;
    }
    case PyValue::Fraction: return mpq_to_f64(v.fraction());  // infinite beyond the float range
    case PyValue::Expr: {
      auto x = expr_evalf(v.expr());
      // Any expression for which expr_evalf yields no number becomes a type error.
      if (!x) return PyError::type_error("Cannot convert expression to float");
      return *x;
    }
    case PyValue::Mpf: return mpf_to_f64(v.mpf());
    // Str, the containers and the other non-numeric kinds end here.
    default: return PyError::type_error("a number is required");
  }
}

// Real kinds become (x, 0). A failed float conversion (BigInt overflow, or an expression without a
// value) gives nullopt, so the error's detail is dropped.
std::optional<PyComplex> value_to_complex(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Complex: return PyComplex{v.re(), v.im()};
    case PyValue::Bool:
    case PyValue::Int:
    case PyValue::BigInt:
    case PyValue::Float:
    case PyValue::Fraction:
    case PyValue::Mpf:
    case PyValue::Expr: {
      auto x = value_to_f64(v);
      if (!x) return std::nullopt;
      return PyComplex{*x, 0.0};
    }
    default: return std::nullopt;
  }
}

std::optional<PyValue> text_next_char(std::string_view text, std::size_t& pos) {
  // Returning nullopt at the end stops the while loop in value_to_list.
  if (pos >= text.size()) return std::nullopt;
  // utf8_char_size gives the byte length of the character at pos, so a multi-byte character
  // becomes a single Str.
  std::size_t n = utf8_char_size(text, pos);
  PyValue ch = str_new(text.substr(pos, n));
  pos += n;
  return ch;
}

// A Str splits into one Str per character. List, Set and Tuple give a PyItems built from their
// items. A Dict gives its keys in stored order. Anything else is not iterable.
PyResult<PyItems> value_to_list(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Str: {
      const std::string& s = v.str();
      PyItems out;
      std::size_t pos = 0;
      while (auto ch = text_next_char(s, pos)) out.push_back(std::move(*ch));
      return out;
    }
    case PyValue::List:
    case PyValue::Set:
    case PyValue::Tuple: return PyItems(v.items());
    case PyValue::Dict: {
      PyItems out;
      out.reserve(v.pairs().size());
      for (const auto& kv : v.pairs()) out.push_back(kv.first);
      return out;
    }
    default: return PyError::type_error("object is not iterable");
  }
}

// Unordered covers both a failed value_to_mpf and a NaN, and each caller chooses what it means:
// value_cmp raises, value_eq answers false and value_lt answers false.
Ordering value_cmp_mpf(const PyValue& a, const PyValue& b) {
  auto x = value_to_mpf(a);
  if (!x) return Ordering::Unordered;
  auto y = value_to_mpf(b);
  if (!y) return Ordering::Unordered;
  if (mpfr_nan_p(x->get()) || mpfr_nan_p(y->get())) return Ordering::Unordered;
  return order_of(mpfr_cmp(x->get(), y->get()));  // zeros of either sign are equal
}

PyResult<Ordering> value_cmp_exact(const PyValue& a, const PyValue& b) {
  // value_cmp and value_eq reach this only when one operand is BigInt or Fraction, so at most one
  // side is an infinite float. +inf is above every finite exact value, so a Fraction of 10^400 is
  // Less than inf.
  if (is_infinite_float(b)) return b.float_value() > 0 ? Ordering::Less : Ordering::Greater;
  if (is_infinite_float(a)) return a.float_value() > 0 ? Ordering::Greater : Ordering::Less;
  auto x = exact_view(a);
  if (!x) return std::move(x).error();
  auto y = exact_view(b);
  if (!y) return std::move(y).error();
  // Either side is a NaN.
  if (!x->has_value() || !y->has_value()) return Ordering::Unordered;
  // The comparison is exact. 0.1 becomes 3602879701896397/36028797018963968, slightly above 1/10,
  // so Float 0.1 is Greater than Fraction 1/10.
  return order_of(cmp(**x, **y));
}

// The order of the branches sets precedence: two small ints, then any Mpf, then any Expr (through
// doubles), then any exact kind, then the remaining real kinds through doubles, then two Strs, and
// last two Lists or two Tuples.
PyResult<Ordering> value_cmp(const PyValue& a, const PyValue& b) {
  if (is_small_int(a) && is_small_int(b)) return order_plain(a.int_value(), b.int_value());
  // This is checked before Expr, so an Mpf compared with an Expr is ordered in MPFR.
  if (a.is(PyValue::Mpf) || b.is(PyValue::Mpf)) {
    Ordering o = value_cmp_mpf(a, b);
    if (o == Ordering::Unordered) return PyError::unsupported("nan or not a number");
    return o;
  }
  // An Expr is compared as a double even against a BigInt or a Fraction, so this branch is not
  // exact.
  if (a.is(PyValue::Expr) || b.is(PyValue::Expr)) return cmp_as_floats(a, b);
  if (is_exact_kind(a) || is_exact_kind(b)) {
    auto o = value_cmp_exact(a, b);
    if (!o) return o;
    if (*o == Ordering::Unordered) return PyError::unsupported("nan");
    return o;
  }
  // BigInt was taken above, so this covers a Float with a Float, Bool or Int. An int64 above 2^53
  // rounds first, so Int 2^53 + 1 compares Equal to Float 2^53.
  if (is_real_native(a) && is_real_native(b)) return cmp_as_floats(a, b);
  if (a.is(PyValue::Str) && b.is(PyValue::Str)) {
    int c = a.str().compare(b.str());  // char_traits<char> compares as unsigned bytes
    return order_of(c);
  }
  // A List against a Tuple falls through to the type error. The order is lexicographic: value_eq
  // skips equal pairs, the first unequal pair decides through a recursive value_cmp whose error
  // passes through, and an equal prefix makes the shorter one less, so [1, 2] < [1, 2, 0].
  if ((a.is(PyValue::List) && b.is(PyValue::List)) || (a.is(PyValue::Tuple) && b.is(PyValue::Tuple))) {
    const PyItems& x = a.items();
    const PyItems& y = b.items();
    std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
      if (!value_eq(x[i], y[i])) return value_cmp(x[i], y[i]);
    return order_plain(x.size(), y.size());
  }
  return PyError::type_error("'<' not supported");
}

// This never fails: a pair of kinds with no rule below, or a rule that errors, answers false. The
// order of the branches decides which kind governs a mixed pair.
bool value_eq(const PyValue& a, const PyValue& b) {
  const auto ka = a.kind();
  const auto kb = b.kind();
  if (ka == PyValue::None && kb == PyValue::None) return true;
  if (ka == PyValue::Str && kb == PyValue::Str) return a.str() == b.str();
  if ((ka == PyValue::List && kb == PyValue::List) || (ka == PyValue::Tuple && kb == PyValue::Tuple)) {
    const PyItems& x = a.items();
    const PyItems& y = b.items();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!value_eq(x[i], y[i])) return false;
    return true;
  }
  // Equal sizes are required, and every item of a must equal some item of b, found by linear
  // search; the cost is quadratic in size.
  if (ka == PyValue::Set && kb == PyValue::Set) {
    const PyItems& x = a.items();
    const PyItems& y = b.items();
    if (x.size() != y.size()) return false;
    for (const auto& item : x) {
      bool found = false;
      for (const auto& other : y)
        if (value_eq(item, other)) {
          found = true;
          break;
        }
      if (!found) return false;
    }
    return true;
  }
  // Each pair of a needs a pair in b with an equal key and an equal value; order is ignored.
  if (ka == PyValue::Dict && kb == PyValue::Dict) {
    const PyPairs& x = a.pairs();
    const PyPairs& y = b.pairs();
    if (x.size() != y.size()) return false;
    for (const auto& kv : x) {
      bool found = false;
      for (const auto& other : y)
        if (value_eq(kv.first, other.first) && value_eq(kv.second, other.second)) {
          found = true;
          break;
        }
      if (!found) return false;
    }
    return true;
  }
  // same_object skips poly_eq when a value is compared with itself.
  if (ka == PyValue::Poly && kb == PyValue::Poly) return a.same_object(b) || poly_eq(a.poly(), b.poly());
  // Unordered counts as unequal, so an Mpf NaN is not equal to itself.
  if (ka == PyValue::Mpf || kb == PyValue::Mpf) return value_cmp_mpf(a, b) == Ordering::Equal;
  // A Poly is unequal to anything except a Poly or an Mpf, and that includes an Expr.
  if (ka == PyValue::Poly || kb == PyValue::Poly) return false;
  if (ka == PyValue::Expr || kb == PyValue::Expr) {
    auto x = value_to_expr(a);
    auto y = value_to_expr(b);
    return x && y && expr_eq(*x, *y);
  }
  // A Complex against a real compares parts exactly after conversion, so Complex 1+0j equals Int
  // 1. If a side cannot convert, the later branches decide, and for a non-number they end in
  // false.
  if (ka == PyValue::Complex || kb == PyValue::Complex) {
    auto x = value_to_complex(a);
    auto y = value_to_complex(b);
    if (x && y) return x->re == y->re && x->im == y->im;
  }
  if (is_exact_kind(a) || is_exact_kind(b)) {
    // A type error from exact_view, for example a Str against a Fraction, reads as false.
    auto o = value_cmp_exact(a, b);
    return o && *o == Ordering::Equal;
  }
  // Only pairs of Bool, Int and Float reach this branch.
  const bool na = is_small_int(a) || ka == PyValue::Float;
  const bool nb = is_small_int(b) || kb == PyValue::Float;
  if (na && nb) {
    if (auto p = int_pair(a, b)) return p->first == p->second;
    auto x = value_to_f64(a);
    auto y = value_to_f64(b);
    // An Int against a Float compares as doubles, so Int 2^53 + 1 equals Float 2^53. A NaN is
    // equal to nothing.
    return x && y && *x == *y;
  }
  return false;
}

}  // namespace vo
