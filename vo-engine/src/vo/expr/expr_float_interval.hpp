// Real evaluation of formula trees in intervals of 64-bit floats: the
// cheapest enclosure the precise evaluation (expr_precise.hpp) tries before
// MPFR. Each step's interval holds the exact real value of that step for the
// bound floats. Sums, products, quotients and square roots are rounded
// outward exactly: their rounding error is found without error (an exact sum,
// a fused multiply-add), and the end moves one float only where the error
// lies outside it. The C library's functions are widened by 2^-46 of their
// value, far beyond their known error. A step that leaves the normal range
// of floats, meets a value that is not real, or is not certain of its domain
// (a logarithm of an interval that reaches zero) gives no interval, and the
// MPFR evaluation tells it instead: what the floats say is said only where
// they are certain of it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "vo/expr/expr.hpp"

namespace vo {

struct FloatInterval {
  double lo = 0.0;
  double hi = 0.0;
};

// The interval of the tree's value, with `name` bound to `at` instead of
// the bindings' value when `at` is given; nothing where floats cannot tell
// it.
std::optional<FloatInterval> float_interval(const FormulaExpr& e, const Bindings& b, std::string_view name = {},
                                            const FloatInterval* at = nullptr);

// The relative residual of a relation, |sum of the terms| over the larger of
// the sums of the magnitudes of the terms and of the scale terms, enclosed,
// with `name` bound to `at` when it is given; nothing where a term has no
// interval. `scale_is_terms` says that the scale terms are the terms
// themselves, whose magnitudes are then not evaluated twice.
std::optional<FloatInterval> float_relative_residual(std::span<const FormulaExpr> terms,
                                                     std::span<const FormulaExpr> scale_terms, bool scale_is_terms,
                                                     const Bindings& b, std::string_view name = {},
                                                     const FloatInterval* at = nullptr);

// The interval of the sum of the terms; nothing where a term has none.
std::optional<FloatInterval> float_sum_interval(std::span<const FormulaExpr> terms, const Bindings& b,
                                                std::string_view name, const FloatInterval& at);

}  // namespace vo
