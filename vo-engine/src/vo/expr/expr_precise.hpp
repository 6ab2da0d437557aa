// Real evaluation of formula trees with guaranteed enclosures, for the few
// places where the float evaluation cannot tell a value: where a step leaves
// the float range, or where a value lies closer to a bound than its rounding.
//
// Every step is computed in MPFR as an interval whose ends are rounded
// outward, at a precision that grows (256 bits up to 16384) until the result
// is tight, and with MPFR's exponent range set to the widest it allows while
// the evaluation runs: a term that a sum absorbs, a cancellation deeper than
// the precision, or an end that cannot be placed widens the interval instead
// of being lost, so that whatever is said of a value is shown, not guessed.
// Where values are equal exactly, the evaluation keeps them so: powers of
// one bound value are gathered in a product (r/r is exactly 1), and terms of
// a sum that differ only in whole coefficients adding up to zero cancel
// exactly (1/r1 - 1/r2 at r1 = r2 is exactly 0, a pole where it divides).
//
// The cheapest enclosure that decides is tried first: the checks (whether a
// relation holds, whether a sum changes sign between two ends given as
// floats, on which side of an end a value lies) are made in intervals of
// floats (expr_float_interval.hpp) and go to MPFR only where those are not
// certain. A check whose verdict is the same at every precision climbs by
// fourfold steps rather than at once to the spread of the exponents, and
// stops where no precision can decide it: over an interval given as floats,
// where a part that must stay away from zero takes opposite signs at the
// two ends, or where the residual holds the limit farther from it than the
// rounding moves. The target bound to one float that is also an input's
// value is that value (r2 / r1 at r2 = r1 is exactly 1).
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "vo/expr/expr.hpp"

namespace vo {

// The real value of a tree for the bound floats, known to about 2^-60 of
// itself: its certain sign, its nearest float (0 or an infinity where it lies
// beyond the float range), an absolute bound on that float's error (infinite
// beyond the float range) and log10 of its magnitude. A value beyond the
// float range by less than 2^-40 of itself (a fraction of an ulp below the
// smallest normal float, or above the largest finite one) is that end's
// float, its bound holding the distance: the range's end stands for it as
// the float steps' value there does. Or, where a step is
// shown to have no real value that a later step could make real again (a
// root or logarithm of a negative number, asin of 2, a complex constant),
// `real` false and nothing else. Nothing at all where the value cannot be
// shown: a pole, a Lambert W, a missing name, a complex step that later
// steps may turn real, or an interval that stays wide at the widest
// precision. The wider precisions are not tried where none can give a value:
// a value of certain sign whose end toward zero is zero and whose other end
// lies far below the least number of the widest range, or a tree that the
// steps told at this precision already leave without one (two terms of a
// sum, or two factors of a product, that are not real or not told, whatever
// the step this precision could not tell proves to be).
// While a session lives on a thread, the steps its precise evaluations take
// are kept and given back when a later evaluation takes them again (the
// value of a form checked against the relation, the parts of the relation
// that do not read the target), not only within one call. Open one around
// the evaluations of one solve, while the trees it evaluates live.
class PreciseSession {
 public:
  PreciseSession();
  ~PreciseSession();
  PreciseSession(const PreciseSession&) = delete;
  PreciseSession& operator=(const PreciseSession&) = delete;
};

// While one lives on a thread, the steps of its sessions that read no name
// bound to an interval are kept from one session to the next (up to a
// thousand or so), with what each node reads and its shape: the re-solves
// of one answer's figures vary an input or two, and the steps that do not
// read them (10^(1/5), f^(-1/2) while Re varies) are taken once. Open one
// around those sessions, while every tree they evaluate lives.
class PreciseSharedSteps {
 public:
  PreciseSharedSteps();
  ~PreciseSharedSteps();
  PreciseSharedSteps(const PreciseSharedSteps&) = delete;
  PreciseSharedSteps& operator=(const PreciseSharedSteps&) = delete;
};

struct PreciseValue {
  bool real = true;
  int sign = 0;
  double value = 0.0;
  double bound = 0.0;
  double decimal_exponent = -std::numeric_limits<double>::infinity();
  // For an exponent of 1e14 or more, the whole part of log10 of the
  // magnitude where the enclosure shows it (decimal_exponent, a float, holds
  // only about 16 digits of it).
  std::optional<long long> whole_exponent;
};
std::optional<PreciseValue> eval_precise(const FormulaExpr& e, const Bindings& b);

// The same at the first precision, and at most one wider: the one that the
// spread of the binary exponents met at the first asks for, up to 4096 bits.
// An exact zero (a difference of equal inputs) is shown at the first, a
// value that a term absorbed there (1 + 1e-140 beside an input of 1e300) at
// the spread's; a value that only the widest precisions could tell from zero
// is not looked for (P1^(2/7) - P2^(2/7) at P1 = P2 gives nothing, cheaply).
std::optional<PreciseValue> eval_precise_within_spread(const FormulaExpr& e, const Bindings& b);

// On which side of `end` the value lies: -1, +1, or 0 where it cannot be
// told from the end (its enclosure holds the end); nothing where the value
// cannot be enclosed.
std::optional<int> precise_side_of(const FormulaExpr& e, const Bindings& b, double end);

// Whether a relation holds: the relative residual |sum of the terms| over the
// larger of the sums of the magnitudes of the terms and of the scale terms,
// enclosed and compared with `limit`. `Undefined` where a term divides by an
// exact zero or takes the logarithm of one (the relation has no value there),
// `Unknown` where the enclosure holds `limit` even at the widest precision or
// a term cannot be enclosed.
enum class PreciseCheck { Holds, Fails, Undefined, Unknown };
struct PreciseResidual {
  PreciseCheck check = PreciseCheck::Unknown;
  double relative = std::numeric_limits<double>::quiet_NaN();  // the upper end, where it holds
};
// With `name` bound to the exact value of the tree `value` (enclosed at the
// precision of the check, never rounded to a float) when it is given, else
// to what the bindings hold.
PreciseResidual precise_relation_check(std::span<const FormulaExpr> terms, std::span<const FormulaExpr> scale_terms,
                                       const Bindings& b, std::string_view name = {},
                                       const FormulaExpr* value = nullptr, double limit = 1e-9);

// The same check with `name` bound to every value of [lo, hi] at once: it
// holds where it holds for them all, and fails where it fails for them all
// (no value of the interval comes near a root).
PreciseResidual precise_relation_check_between(std::span<const FormulaExpr> terms,
                                               std::span<const FormulaExpr> scale_terms, const Bindings& b,
                                               std::string_view name, double lo, double hi, double limit = 1e-9);

// Whether the sum no longer depends on `name` over [lo, hi]: every term that
// reads it is defined over the whole interval and is exactly zero or
// cancels exactly with others (terms alike in the name cancel as terms alike
// in bound values do, whatever its value: q - h A Ts + h A Tinf at Ts =
// Tinf). Then the sign of what the other
// terms add up to, exactly: 0 where the relation holds for every value of
// the name there, +1 or -1 where it holds for none (qf - sigma T1^4/d +
// sigma T2^4/d with T1 = T2 and qf = 100, whatever e1 in d). Nothing where
// that is not shown. What is left within `limit` of the magnitudes of the
// terms it comes from counts as 0, as the relation check counts it.
std::optional<int> precise_sum_free_of(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                                       double lo, double hi, double limit = 1e-9);

// Whether the sum of the terms, with `name` bound to each value of [lo, hi],
// is shown to have a root there: it takes strictly opposite signs at the two
// ends and every step of it is defined over the whole interval (so that it
// is continuous there). False where that cannot be shown.
bool precise_root_between(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name, double lo,
                          double hi);

// Whether the sum of the terms, with `name` bound near the exact value of the
// tree `value`, is shown to have a root within `relative_width` of that
// value: a sign change as above between the value's enclosure widened by
// that share of its magnitude on either side, or a sum that is exactly zero
// at a value enclosed exactly. A width of 0 stands for the least share the
// precision tells (about 2^-240 of the value, less as the precision grows).
// The value may lie beyond the float range.
bool precise_root_near(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                       const FormulaExpr& value, double relative_width);

// Whether the sum of the terms is shown to have no root within
// `relative_width` of the exact value of the tree `value`: over the whole of
// the value's enclosure widened so, its sign is certain.
bool precise_no_root_near(std::span<const FormulaExpr> terms, const Bindings& b, std::string_view name,
                          const FormulaExpr& value, double relative_width);

}  // namespace vo
