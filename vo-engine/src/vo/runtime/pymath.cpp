// math_call: the one-argument math functions by name.
#include "vo/runtime/pymath.hpp"

#include <mpfr.h>

#include <cmath>
#include <optional>
#include <string>

#include "vo/runtime/py_ops.hpp"

namespace vo {

namespace {

using Fn = MathFunction;

// One row of the name table, which math_function searches linearly; a name not listed has no
// MathFunction.
struct Named {
  const char* name;
  Fn fn;
};

constexpr Named kFunctions[] = {
    {"floor", Fn::Floor},     {"ceil", Fn::Ceil},   {"trunc", Fn::Trunc},   {"sqrt", Fn::Sqrt},
    {"log", Fn::Log},         {"log2", Fn::Log2},   {"log10", Fn::Log10},   {"exp", Fn::Exp},
    {"expm1", Fn::Expm1},     {"log1p", Fn::Log1p}, {"sin", Fn::Sin},       {"cos", Fn::Cos},
    {"tan", Fn::Tan},         {"asin", Fn::Asin},   {"acos", Fn::Acos},     {"atan", Fn::Atan},
    {"sinh", Fn::Sinh},       {"cosh", Fn::Cosh},   {"tanh", Fn::Tanh},     {"asinh", Fn::Asinh},
    {"acosh", Fn::Acosh},     {"atanh", Fn::Atanh}, {"fabs", Fn::Fabs},     {"erf", Fn::Erf},
    {"erfc", Fn::Erfc},       {"gamma", Fn::Gamma}, {"lgamma", Fn::Lgamma}, {"radians", Fn::Radians},
    {"degrees", Fn::Degrees}, {"isnan", Fn::IsNan}, {"isinf", Fn::IsInf},   {"isfinite", Fn::IsFinite},
};

bool is_rounding(Fn fn) { return fn == Fn::Floor || fn == Fn::Ceil || fn == Fn::Trunc; }

bool is_log(Fn fn) { return fn == Fn::Log || fn == Fn::Log2 || fn == Fn::Log10; }

std::string_view log_name(Fn fn) { return fn == Fn::Log ? "log" : fn == Fn::Log10 ? "log10" : "log2"; }

// Rounds a fraction exactly by integer division of numerator by denominator. fdiv rounds toward
// minus infinity, cdiv toward plus infinity and tdiv toward zero, so -7/2 gives -4, -3 and -3. The
// result is an Int when it fits.
PyValue exact_rounding(Fn fn, const mpq_class& q) {
  mpz_class r;
  if (fn == Fn::Floor)
    mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  else if (fn == Fn::Ceil)
    mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  else
    mpz_tdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return bigint_normalize(r);
}

// The logarithm of an integer too large for a float: the bit length v and
// the mantissa m = x / 2^v rounded once to 53 bits (0.5 <= m < 1 after a
// carry into the next power of two), then log(m) + v * log(2).
PyValue huge_log(std::string_view name, const mpz_class& x) {
  // At 53-bit precision, mpfr_set_z rounds x once to a double's mantissa. mpfr_get_d_2exp then
  // splits it into m in [0.5, 1) and an exponent v with x close to m * 2^v. f is cleared before
  // any return.
  mpfr_t f;
  mpfr_init2(f, 53);
  mpfr_set_z(f, x.get_mpz_t(), MPFR_RNDN);
  long v = 0;
  double m = mpfr_get_d_2exp(&v, f, MPFR_RNDN);
  mpfr_clear(f);
  double c;
  // c is the logarithm of 2 in the chosen base. For log2 of 2^2000, m = 0.5 and v = 2001 give -1 +
  // 2001 = 2000.
  if (name == "log2")
    c = 1.0;
  else if (name == "log10")
    c = 0.3010299956639812;
  else
    c = std::log(2.0);
  return PyValue::from_float(math_log(name, m) + static_cast<double>(v) * c);
}

PyResult<PyValue> float_result(double r) { return PyValue::from_float(r); }

// exp, expm1, sinh, cosh: a NaN or an infinity from a finite argument is an
// error, not a value.
PyResult<PyValue> guarded(double x, double r) {
  // Only a finite argument is checked. exp(1000) becomes an Overflow error and a NaN from a finite
  // x becomes a domain error, while exp(inf) stays inf and a NaN argument passes.
  if (std::isfinite(x)) {
    if (std::isnan(r)) return math_domain_error();
    if (std::isinf(r)) return PyError::overflow();
  }
  return PyValue::from_float(r);
}

// Maps the outcome's status to its error; the value is read only for Ok.
PyResult<PyValue> from_outcome(MathOutcome o) {
  switch (o.status) {
    case MathStatus::Domain:
      return math_domain_error();
    case MathStatus::Overflow:
      return PyError::overflow();
    case MathStatus::Ok:
      break;
  }
  return PyValue::from_float(o.value);
}

}  // namespace

PyError math_domain_error() { return PyError::value_error("math domain error"); }

double math_log(std::string_view name, double m) {
  if (name == "log10") return std::log10(m);
  if (name == "log") return std::log(m);
  return std::log2(m);
}

std::optional<MathFunction> math_function(std::string_view name) {
  for (const Named& n : kFunctions) {
    if (name == n.name) return n.fn;
  }
  return std::nullopt;
}

PyResult<PyValue> math_call(std::string_view name, const PyValue& value) {
  std::optional<Fn> fn = math_function(name);
  if (!fn) {
    // Exact integers pass through a name that is no function only after
    // their float conversion fails, as before the lookup.
    PyResult<double> converted = value_to_f64(value);
    if (!converted) return converted.error();
    return PyError::unsupported("math." + std::string(name));
  }
  return math_call(*fn, value);
}

PyResult<PyValue> math_call(MathFunction fn, const PyValue& value) {
  if (is_rounding(fn)) {
    // Exact integers are already whole, so rounding returns a copy, and fractions round exactly
    // instead of going through a float.
    if (value.is(PyValue::Int) || value.is(PyValue::BigInt)) return value_clone(value);
    if (value.is(PyValue::Fraction)) return exact_rounding(fn, value.fraction());
  }
  // A BigInt takes the exact logarithm path only when its float conversion is infinite, and a
  // negative one is a domain error first. Smaller BigInts go through the float conversion below.
  if (is_log(fn) && value.is(PyValue::BigInt) && std::isinf(mpz_to_f64(value.bigint()))) {
    if (sgn(value.bigint()) < 0) return math_domain_error();
    return huge_log(log_name(fn), value.bigint());
  }
  PyResult<double> converted = value_to_f64(value);
  if (!converted) return converted.error();
  const double x = *converted;

  switch (fn) {
    case Fn::Floor:
    case Fn::Ceil:
    case Fn::Trunc: {
      // NaN and infinities have no integer value, so they fail before float_to_int_value turns the
      // rounded float into an int value.
      if (std::isnan(x)) return PyError::value_error("cannot convert float NaN to integer");
      if (std::isinf(x)) return PyError::overflow();
      double r = fn == Fn::Floor ? std::floor(x) : fn == Fn::Ceil ? std::ceil(x) : std::trunc(x);
      return float_to_int_value(r);
    }
    case Fn::Sqrt:
      // NaN compares false here, so sqrt(NaN) returns NaN; -0.0 is not below zero and passes.
      if (x < 0.0) return math_domain_error();
      return float_result(std::sqrt(x));
    case Fn::Log:
      // The test includes zero, so log(0.0) and log(-0.0) are domain errors, while NaN passes
      // through.
      if (x <= 0.0) return math_domain_error();
      return float_result(std::log(x));
    case Fn::Log2:
      if (x <= 0.0) return math_domain_error();
      return float_result(std::log2(x));
    case Fn::Log10:
      if (x <= 0.0) return math_domain_error();
      return float_result(std::log10(x));
    case Fn::Exp:
      return guarded(x, std::exp(x));
    case Fn::Expm1:
      return guarded(x, std::expm1(x));
    case Fn::Log1p:
      // log1p is defined only above -1, so log1p(-1) is a domain error rather than -inf.
      if (x <= -1.0) return math_domain_error();
      return float_result(std::log1p(x));
    case Fn::Sin:
      // An infinite argument is a domain error for all three trig functions, while NaN is passed
      // on to them.
      if (std::isinf(x)) return math_domain_error();
      return float_result(std::sin(x));
    case Fn::Cos:
      if (std::isinf(x)) return math_domain_error();
      return float_result(std::cos(x));
    case Fn::Tan:
      if (std::isinf(x)) return math_domain_error();
      return float_result(std::tan(x));
    case Fn::Asin:
      // The negated test sends NaN, as well as any |x| above 1, to the domain error.
      if (!(std::fabs(x) <= 1.0)) return math_domain_error();
      return float_result(std::asin(x));
    case Fn::Acos:
      if (!(std::fabs(x) <= 1.0)) return math_domain_error();
      return float_result(std::acos(x));
    case Fn::Atan:
      return float_result(std::atan(x));
    case Fn::Sinh:
      return guarded(x, std::sinh(x));
    case Fn::Cosh:
      return guarded(x, std::cosh(x));
    case Fn::Tanh:
      return float_result(std::tanh(x));
    case Fn::Asinh:
      return float_result(std::asinh(x));
    case Fn::Acosh:
      // acosh needs x of at least 1; NaN compares false and passes.
      if (x < 1.0) return math_domain_error();
      return float_result(std::acosh(x));
    case Fn::Atanh:
      // Both endpoints, 1 and -1, are domain errors, since the result there would be infinite.
      if (std::fabs(x) >= 1.0) return math_domain_error();
      return float_result(std::atanh(x));
    case Fn::Fabs:
      return float_result(std::fabs(x));
    case Fn::Erf:
      return float_result(std::erf(x));
    case Fn::Erfc:
      return float_result(std::erfc(x));
    case Fn::Gamma:
      return from_outcome(math_gamma(x));
    case Fn::Lgamma:
      return from_outcome(math_lgamma(x));
    case Fn::Radians:
      return float_result(x * 0.017453292519943295);
    case Fn::Degrees:
      return float_result(x * 57.29577951308232);
    case Fn::IsNan:
      return PyValue::from_bool(std::isnan(x));
    case Fn::IsInf:
      return PyValue::from_bool(std::isinf(x));
    case Fn::IsFinite:
      return PyValue::from_bool(std::isfinite(x));
  }
  // Reached only for a MathFunction value outside the listed cases.
  return PyError::unsupported("math");
}

}  // namespace vo
