// Unary minus and abs of the script-value runtime, with the careful complex
// magnitude and the complex quotient shared with the binary operators.
#include <cmath>
#include <limits>

#include "vo/runtime/py_ops.hpp"
#include "vo/runtime/py_ops_detail.hpp"

namespace vo {

namespace {

using K = PyValue::Kind;

PyError unsupported_unary(const char* text) { return PyError::type_error(std::string("unsupported operand for ") + text); }

}  // namespace

std::optional<PyComplex> complex_quotient(PyComplex a, PyComplex b) {
  const double c = b.re, d = b.im;
  const double abs_c = std::fabs(c), abs_d = std::fabs(d);
  if (abs_c >= abs_d) {
    if (c == 0.0) return std::nullopt;  // then d is zero too
    double r = d / c;
    double den = c + d * r;
    return PyComplex{(a.re + a.im * r) / den, (a.im - a.re * r) / den};
  }
  if (abs_d > abs_c) {
    double r = c / d;
    double den = c * r + d;
    return PyComplex{(a.re * r + a.im) / den, (a.im * r - a.re) / den};
  }
  // A NaN part makes both comparisons false.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return PyComplex{nan, nan};
}

double hypot_careful(double re, double im, double m, bool nan_seen) {
  if (std::isinf(m)) return std::numeric_limits<double>::infinity();
  if (nan_seen) return std::numeric_limits<double>::quiet_NaN();
  if (m == 0.0) return 0.0;
  int e = 0;
  std::frexp(m, &e);
  if (e < -1023) {
    // Deep in the subnormal range: lift both parts first so that the scale
    // below stays a finite power of two.
    return hypot_careful(re * 0x1p1022, im * 0x1p1022, m * 0x1p1022, false) * 0x1p-1022;
  }
  const double scale = std::ldexp(1.0, -e);
  const double parts[2] = {re * scale, im * scale};
  // Sum of squares as csum + frac1 + frac2 (double-double), starting from 1
  // so that the low parts are kept.
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (double v : parts) {
    double hi = v * v;
    double lo = std::fma(v, v, -hi);
    double s = csum + hi;
    frac2 = ((csum - s) + hi) + frac2;
    csum = s;
    frac1 = lo + frac1;
  }
  double h = std::sqrt((frac1 + frac2) + (csum - 1.0));
  // One Newton correction against the exact residual.
  double hi = (-h) * h;
  double lo = std::fma(-h, h, -hi);
  double s = csum + hi;
  frac2 = ((csum - s) + hi) + frac2;
  csum = s;
  double x = (csum - 1.0) + (frac2 + (lo + frac1));
  h = h + x / (h + h);
  return h / scale;
}

PyResult<double> complex_abs(double re, double im) {
  const double inf = std::numeric_limits<double>::infinity();
  if ((std::isnan(re) && std::isinf(im)) || (std::isinf(re) && std::isnan(im))) return inf;
  double ar = std::fabs(re), ai = std::fabs(im);
  double m = (std::isnan(ai) || ar >= ai) ? ar : ai;
  bool nan_seen = std::isnan(re) || std::isnan(im);
  double r = hypot_careful(ar, ai, m, nan_seen);
  if (r == inf && std::isfinite(re) && std::isfinite(im)) return PyError::overflow();
  return r;
}

PyResult<PyValue> value_neg(const PyValue& a) {
  switch (a.kind()) {
    case K::Bool: return PyValue::from_int(a.bool_value() ? -1 : 0);
    case K::Int:
      if (a.int_value() == std::numeric_limits<std::int64_t>::min()) return bigint_normalize(-detail::mpz_of(a.int_value()));
      return PyValue::from_int(-a.int_value());
    case K::BigInt: return bigint_normalize(-a.bigint());
    case K::Float: return PyValue::from_float(-a.float_value());
    case K::Complex: return PyValue::from_complex(-a.re(), -a.im());
    case K::Fraction: return fraction_new(-a.fraction());
    case K::Mpf: {
      // The negated value as a 64-bit float; a zero stays +0.0, NaN stays NaN.
      auto x = value_to_f64(a);
      if (!x) return std::move(x).error();
      double d = *x;
      if (std::isnan(d) || d == 0.0) return PyValue::from_float(std::isnan(d) ? d : 0.0);
      return PyValue::from_float(-d);
    }
    default: break;
  }
  if (auto r = detail::negate_symbolic(a)) return std::move(*r);
  return unsupported_unary("unary -");
}

PyResult<PyValue> value_abs(const PyValue& a) {
  switch (a.kind()) {
    case K::Bool: return PyValue::from_int(a.bool_value() ? 1 : 0);
    case K::Int:
      if (a.int_value() == std::numeric_limits<std::int64_t>::min()) return bigint_normalize(-detail::mpz_of(a.int_value()));
      return PyValue::from_int(a.int_value() < 0 ? -a.int_value() : a.int_value());
    case K::BigInt: return bigint_normalize(abs(a.bigint()));
    case K::Float: return PyValue::from_float(std::fabs(a.float_value()));
    case K::Complex: {
      auto m = complex_abs(a.re(), a.im());
      if (!m) return std::move(m).error();
      return PyValue::from_float(*m);
    }
    case K::Fraction:
      if (a.fraction() < 0) return fraction_new(-a.fraction());
      return value_clone(a);
    case K::Mpf: {
      auto x = value_to_f64(a);
      if (!x) return std::move(x).error();
      return PyValue::from_float(std::fabs(*x));
    }
    default: return unsupported_unary("abs");
  }
}

}  // namespace vo
