// Real evaluation of formula trees at a wide precision and with no practical
// limit on the exponent, for the few places where the float evaluation
// cannot tell a value: where a step leaves the float range, or where a value
// lies closer to a bound than its rounding.
#pragma once

#include <limits>
#include <optional>
#include <span>

#include "vo/expr/expr.hpp"

namespace vo {

// The real value of a tree for the bound floats, evaluated at 256 and at 640
// bits, which must agree to 2^-120 (else nothing): its
// sign, its nearest float (0 or an infinity where it lies beyond the float
// range) and log10 of its magnitude; or, where a step has no real value (a
// root or logarithm of a negative number, asin of 2), `real` false and
// nothing else. Nothing at all at a pole, for a Lambert W, for a value beyond
// even the wide range, or for a missing name.
struct PreciseValue {
  bool real = true;
  int sign = 0;
  double value = 0.0;
  double decimal_exponent = -std::numeric_limits<double>::infinity();
};
std::optional<PreciseValue> eval_precise(const FormulaExpr& e, const Bindings& b);

// On which side of `end` the precise value lies: -1, +1, or 0 where it
// cannot be told from the end at that precision; nothing where there is no
// real precise value.
std::optional<int> precise_side_of(const FormulaExpr& e, const Bindings& b, double end);

// |sum of the terms| over the larger of the sum of their magnitudes and that
// of the scale terms, all evaluated precisely: how well a relation holds
// where its float check leaves the float range. Nothing where a term has no
// real precise value.
std::optional<double> precise_relative_sum(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                           const Bindings& b);

}  // namespace vo
