// The power operator ** of the script-value runtime and the numeric powers
// under it (float, complex, exact integer and exact rational).
#include <cmath>
#include <limits>

#include "vo/runtime/py_ops.hpp"
#include "vo/runtime/py_ops_detail.hpp"

namespace vo {

namespace {

using K = PyValue::Kind;
using detail::is_bigint_viewable;
using detail::is_float_kind;
using detail::is_small_int;
using detail::mpz_of;

// The refusal shared by every exact power too large to compute and by float_to_int_value for a
// non-finite input.
PyError beyond_64_bits() { return PyError::unsupported("an integer beyond 64 bits"); }
PyError unsupported_pow() { return PyError::type_error("unsupported operand for **"); }

// False for NaN and infinities as well as for fractions such as 2.5, so complex_pow's
// repeated-squaring path only sees finite whole exponents such as -3.0.
bool is_whole(double x) { return std::isfinite(x) && std::trunc(x) == x; }

// Both as floats (base first), then float_pow.
PyResult<PyValue> float_rule(const PyValue& a, const PyValue& b) {
  // The base is converted first, so its conversion error wins when both operands fail.
  auto x = value_to_f64(a);
  if (!x) return std::move(x).error();
  auto y = value_to_f64(b);
  if (!y) return std::move(y).error();
  return float_pow(*x, *y);
}

// p ** e for two 64-bit integers.
PyResult<PyValue> int_pow(std::int64_t p, std::int64_t e) {
  // A negative exponent leaves the integers: 0 ** -1 is ZeroDivision, and 2 ** -2 becomes
  // float_pow(2.0, -2.0) = 0.25.
  if (e < 0) {
    if (p == 0) return PyError::zero_division();
    return float_pow(static_cast<double>(p), static_cast<double>(e));
  }
  // Bases -1, 0 and 1 are answered before the exponent bound, so (-1) ** 2^40 is still exact and
  // needs no loop; 0 ** 0 is 1.
  if (p == -1) return PyValue::from_int((e & 1) ? -1 : 1);
  if (p == 0) return PyValue::from_int(e == 0 ? 1 : 0);
  if (p == 1) return PyValue::from_int(1);
  // Any other base has |p| at least 2, so an exponent of 2^32 or more would need at least 2^32
  // bits, far above kMaxExactBits.
  if (e >= (std::int64_t{1} << 32)) return beyond_64_bits();
  // Square-and-multiply on 64 bits. Tracing 3 ** 5 (binary 101) gives result 3 and base 9, then
  // base 81, then result 243. On the first overflow the partial result is dropped and bigint_pow
  // redoes the whole power from the original p and e.
  std::int64_t result = 1, base = p;
  std::uint64_t rest = static_cast<std::uint64_t>(e);
  while (rest != 0) {
    if (rest & 1) {
      if (__builtin_mul_overflow(result, base, &result)) return bigint_pow(mpz_of(p), static_cast<std::uint64_t>(e));
    }
    rest >>= 1;
    // The base is not squared after the last bit, so an unneeded square cannot report an overflow
    // the result itself never reaches.
    if (rest != 0 && __builtin_mul_overflow(base, base, &base)) return bigint_pow(mpz_of(p), static_cast<std::uint64_t>(e));
  }
  return PyValue::from_int(result);
}

// A Fraction operand: exact powers for integral exponents.
PyResult<PyValue> fraction_pow(const PyValue& a, const PyValue& b) {
  // The exponent is integral when it is a Bool, an Int, or a Fraction with denominator 1 whose
  // numerator fits a signed long; a larger numerator is refused.
  std::optional<std::int64_t> n;
  if (is_small_int(b.kind())) {
    n = b.int_value();
  } else if (b.is(K::Fraction) && b.fraction().get_den() == 1) {
    const mpz_class& num = b.fraction().get_num();
    if (!mpz_fits_slong_p(num.get_mpz_t())) return beyond_64_bits();
    n = num.get_si();
  }
  if (n) {
    if (is_bigint_viewable(a.kind())) {
      // An integer base with a non-negative exponent goes back through value_pow with an Int
      // exponent, so 2 ** Fraction(3, 1) is the Int 8. A negative exponent gives an exact
      // Fraction, so 2 ** -2 is 1/4.
      if (*n >= 0) return value_pow(a, PyValue::from_int(*n));
      return exact_power(mpq_class(detail::bigint_view(a)), *n);
    }
    if (a.is(K::Float)) return float_rule(a, b);
    if (a.is(K::Fraction)) return exact_power(a.fraction(), *n);
    return unsupported_pow();
  }
  // A non-integral exponent leaves exact arithmetic: the operands are taken as floats.
  K ka = a.kind();
  if (is_float_kind(ka) || ka == K::Fraction) return float_rule(a, b);
  return unsupported_pow();
}

// Either operand a BigInt, both integers.
PyResult<PyValue> big_pow(const PyValue& a, const PyValue& b) {
  // A negative exponent gives a float result. Bases 0, 1 and -1 are settled by the exponent's
  // parity before any size check, so a huge exponent still answers.
  mpz_class base = detail::bigint_view(a);
  mpz_class e = detail::bigint_view(b);
  if (e < 0) return float_rule(a, b);
  if (base == 0) return PyValue::from_int(0);
  if (base == 1) return PyValue::from_int(1);
  if (base == -1) return PyValue::from_int(mpz_odd_p(e.get_mpz_t()) ? -1 : 1);
  // bigint_pow then bounds the size of the result.
  if (!mpz_fits_slong_p(e.get_mpz_t())) return beyond_64_bits();
  return bigint_pow(base, static_cast<std::uint64_t>(e.get_si()));
}

}  // namespace

PyResult<PyValue> value_pow(const PyValue& a, const PyValue& b) {
  // When both handlers decline, the native rules below apply.
  if (detail::needs_special_handler(a, b)) {
    if (auto r = detail::try_special_handlers(a, b, "**")) return std::move(*r);
  }
  K ka = a.kind(), kb = b.kind();
  if (ka == K::Complex || kb == K::Complex) {
    auto x = value_to_complex(a);
    // The exponent is converted only if the base was. When either conversion fails, the later
    // rules decide.
    auto y = x ? value_to_complex(b) : std::nullopt;
    if (x && y) return complex_pow(*x, *y);
  }
  if (ka == K::Fraction || kb == K::Fraction) return fraction_pow(a, b);
  if (is_small_int(ka) && is_small_int(kb)) return int_pow(a.int_value(), b.int_value());
  if ((ka == K::BigInt || kb == K::BigInt) && is_bigint_viewable(ka) && is_bigint_viewable(kb)) return big_pow(a, b);
  if (is_float_kind(ka) && is_float_kind(kb)) return float_rule(a, b);
  return unsupported_pow();
}

PyResult<PyValue> float_pow(double x, double y) {
  // The order of these checks matters. A zero exponent gives 1 even for a NaN base. A NaN exponent
  // gives 1 only for base 1. A negative base with a fractional exponent goes complex. Overflow is
  // reported only when finite inputs give an infinity, as 10.0 ** 400.0 does.
  if (y == 0.0) return PyValue::from_float(1.0);
  if (std::isnan(x)) return PyValue::from_float(x);
  if (std::isnan(y)) return PyValue::from_float(x == 1.0 ? 1.0 : std::numeric_limits<double>::quiet_NaN());
  if (x == 0.0 && y < 0.0 && std::isfinite(y)) return PyError::zero_division();
  if (x < 0.0 && std::isfinite(y) && std::trunc(y) != y) return complex_pow({x, 0.0}, {y, 0.0});
  double r = std::pow(x, y);
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) return PyError::overflow();
  return PyValue::from_float(r);
}

PyResult<PyValue> complex_pow(PyComplex base, PyComplex exponent) {
  const double x = base.re, y = base.im, c = exponent.re, d = exponent.im;
  PyComplex r{1.0, 0.0};
  // A whole real exponent with magnitude at most 100 uses repeated squaring. For (1+1i) ** 2, bit
  // 1 is clear and p becomes 2i; bit 2 then sets r = 2i. A zero base with a negative n leaves r at
  // 0, and its quotient fails as ZeroDivision.
  if (d == 0.0 && is_whole(c) && std::fabs(c) <= 100.0) {
    long n = static_cast<long>(c);
    unsigned long k = static_cast<unsigned long>(n < 0 ? -n : n);
    // Repeated squaring: r collects the powers of the set bits of k.
    PyComplex p = base;
    // The check mask > 0 stops the loop if the shift wraps around; here k is at most 100, so the
    // loop ends after seven bits.
    for (unsigned long mask = 1; mask > 0 && k >= mask; mask <<= 1) {
      if (k & mask) r = complex_product(r, p);
      p = complex_product(p, p);
    }
    if (n <= 0) {
      auto q = complex_quotient({1.0, 0.0}, r);
      if (!q) return PyError::zero_division();
      r = *q;
    }
  } else if (c == 0.0 && d == 0.0) {
    r = {1.0, 0.0};
  } else if (x == 0.0 && y == 0.0) {
    if (c < 0.0 || d != 0.0) return PyError::zero_division();
    r = {0.0, 0.0};
  } else {
    // Polar form: length |z|^c·e^(−θd) and phase θc + d·ln|z|, with θ the argument of the base.
    double vabs = std::hypot(x, y);
    double len = std::pow(vabs, c);
    double at = std::atan2(y, x);
    double phase = at * c;
    if (d != 0.0) {
      len = len / std::exp(at * d);
      phase = phase + d * std::log(vabs);
    }
    r = {len * std::cos(phase), len * std::sin(phase)};
  }
  // Overflow is reported only when all four input parts are finite.
  bool finite_in = std::isfinite(x) && std::isfinite(y) && std::isfinite(c) && std::isfinite(d);
  if (finite_in && !(std::isfinite(r.re) && std::isfinite(r.im))) return PyError::overflow();
  return PyValue::from_complex(r.re, r.im);
}

PyResult<PyValue> bigint_pow(const mpz_class& base, std::uint64_t e) {
  // (bits - 1) * e is a lower bound of the result's size: refuse before any
  // multiplication when it is already too large.
  std::uint64_t bits = mpz_sizeinbase(base.get_mpz_t(), 2);
  // The estimate is computed in 128 bits so the product cannot wrap. For example, base 2^10 (11
  // bits) with e = 500000 gives 5000000 > 4194304 and is refused. For bases 0 and ±1 the estimate
  // is 0.
  unsigned __int128 estimate = static_cast<unsigned __int128>(bits - 1) * e;
  if (estimate > kMaxExactBits) return beyond_64_bits();
  if (e == 0) return PyValue::from_int(1);
  mpz_class magnitude = abs(base);
  if (magnitude <= 1) {
    bool negative = base < 0 && (e & 1);
    return PyValue::from_int(magnitude == 0 ? 0 : (negative ? -1 : 1));
  }
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), magnitude.get_mpz_t(), static_cast<unsigned long>(e));
  if (base < 0 && (e & 1)) r = -r;
  return bigint_normalize(r);
}

PyResult<PyValue> exact_power(const mpq_class& q, std::int64_t n) {
  // The exponent is bounded before any copying or inversion.
  if (n > kMaxExactPowerExponent || n < -kMaxExactPowerExponent) {
    return PyError::unsupported("an exact power beyond 100000");
  }
  mpq_class base = q;
  // For (2/3) ** -2, the base is inverted to 3/2, and numerator and denominator are each raised to
  // 2, giving 9/4.
  if (n < 0) {
    if (base == 0) return PyError::zero_division();
    mpq_inv(base.get_mpq_t(), base.get_mpq_t());
  }
  std::uint64_t k = static_cast<std::uint64_t>(n < 0 ? -n : n);
  // The numerator and the denominator are raised separately; each is bounded
  // as an exact integer power is.
  for (const mpz_class* part : {&base.get_num(), &base.get_den()}) {
    std::uint64_t bits = mpz_sizeinbase(part->get_mpz_t(), 2);
    if (static_cast<unsigned __int128>(bits - 1) * k > kMaxExactBits) return beyond_64_bits();
  }
  mpq_class r;
  mpz_pow_ui(r.get_num().get_mpz_t(), base.get_num().get_mpz_t(), static_cast<unsigned long>(k));
  mpz_pow_ui(r.get_den().get_mpz_t(), base.get_den().get_mpz_t(), static_cast<unsigned long>(k));
  return fraction_new(r);
}

PyResult<PyValue> float_to_int_value(double x) {
  if (!std::isfinite(x)) return beyond_64_bits();
  // 9.2e18 lies below 2^63, so the cast cannot overflow.
  if (std::fabs(x) < 9.2e18) return PyValue::from_int(static_cast<std::int64_t>(x));
  mpz_class n;
  mpz_set_d(n.get_mpz_t(), x);  // exact for a whole float
  return bigint_normalize(n);
}

}  // namespace vo
