// The runtime's library of one-argument math functions, called by name on one
// value ("sqrt", "log", "exp", "gamma", "floor", "isfinite", ...), with the
// float-level gamma, log-gamma and sin(pi x) they rest on.
#pragma once

#include <optional>
#include <string_view>

#include "vo/runtime/py.hpp"

namespace vo {

// The one-argument math functions.
enum class MathFunction {
  Floor,
  Ceil,
  Trunc,
  Sqrt,
  Log,
  Log2,
  Log10,
  Exp,
  Expm1,
  Log1p,
  Sin,
  Cos,
  Tan,
  Asin,
  Acos,
  Atan,
  Sinh,
  Cosh,
  Tanh,
  Asinh,
  Acosh,
  Atanh,
  Fabs,
  Erf,
  Erfc,
  Gamma,
  Lgamma,
  Radians,
  Degrees,
  IsNan,
  IsInf,
  IsFinite,
};

// The function of a name ("sqrt", "log10", ...), or nothing.
std::optional<MathFunction> math_function(std::string_view name);

// The function applied to one value, as math_call by its name does.
PyResult<PyValue> math_call(MathFunction fn, const PyValue& value);

// The named function applied to one value: a Float, a Bool (isnan, isinf,
// isfinite) or an exact integer (floor, ceil, trunc), or the error:
//   Value "math domain error", Overflow, Value "cannot convert float NaN to
//   integer", Unsupported "math.{name}", or the float conversion's own error.
PyResult<PyValue> math_call(std::string_view name, const PyValue& value);

// "log10" gives log10(m), "log" the natural logarithm, any other name log2.
double math_log(std::string_view name, double m);

// The Value error "math domain error".
PyError math_domain_error();

// Float-level results of gamma and lgamma: a value, an argument outside the
// domain, or a result beyond the float range.
enum class MathStatus { Ok, Domain, Overflow };
struct MathOutcome {
  MathStatus status;
  double value;
};

MathOutcome math_gamma(double x);
MathOutcome math_lgamma(double x);

// sin(pi x) with argument reduction, exact at the integers and half-integers.
double math_sinpi(double x);

}  // namespace vo
