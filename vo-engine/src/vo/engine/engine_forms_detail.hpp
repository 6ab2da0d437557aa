// Internal to evaluate_forms: the working state of one evaluation, which
// every form's turn adds to, and the precise looks at a form
// (engine_forms_precise.cpp) that tell what its float value cannot: a value
// a step beyond the float range lost, an exact zero, noise about zero.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/expr/expr.hpp"

namespace vo::forms_detail {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// An admitted value with its bound.
struct Admitted {
  double value;
  double bound;
  double underflow;    // the part of the bound from underflow
  bool shown = false;  // a root shown in exact arithmetic within the bound
};

// The working state of one evaluation.
struct Collect {
  std::vector<Admitted> admitted;
  std::vector<double> rejected;
  // A size beyond the float range: log10 of it, its sign (0 where it is not
  // known) and, where the exact value gives it, the whole part of its
  // exponent.
  bool magnitude = false;
  double magnitude_exp = 0.0;
  double magnitude_sign = 0.0;
  std::optional<long long> magnitude_whole;
  bool impossible = false;
  double impossible_sign = 0.0;
  double impossible_exp = 0.0;
  std::optional<long long> impossible_whole;
  bool unreliable = false;
  bool underflow = false;  // a value lost its digits below the float range
  // A value in the range, its digits known, that no check could confirm,
  // since putting it back into the relation goes beyond the float range:
  // the first such, with its bound.
  std::optional<Admitted> unchecked;
  // The expressions of forms whose float value was not real, or was a
  // value the range refuses at which the relation is shown not to hold.
  std::vector<std::pair<const FormulaExpr*, double>> not_real;
  // Values the range refuses that the relation was shown not to hold near:
  // named only where the precise look at their forms shows nothing better.
  std::vector<double> lost_outside;
  // Values whose float digits were all lost, known from their exact values:
  // they stand, with an infinite bound, only where no form gives a value.
  std::vector<Admitted> lost_inside;

  void set_magnitude(double e, double sign, std::optional<long long> whole = std::nullopt) {
    magnitude = true, magnitude_exp = e, magnitude_sign = sign, magnitude_whole = whole;
  }
  void set_impossible(double sign, double e, std::optional<long long> whole = std::nullopt) {
    impossible = true, impossible_sign = sign, impossible_exp = e, impossible_whole = whole;
  }
};

// log10 |x| of a non-zero subnormal, from its exponent and mantissa.
inline double subnormal_log10(double x) {
  int e = 0;
  double m = std::frexp(std::fabs(x), &e);  // |x| = m * 2^e, m in [0.5, 1)
  return std::log10(m) + e * 0.30102999566398119521;
}

// A value below the float range whose sign is known (0 where it is not),
// with its decimal exponent: its size, or, where the range refuses a value
// of that sign however small, an impossible sign (a length of -2.5e-315 m is
// no length, not one that is effectively zero).
inline void set_below_range(double sign, double exponent, const SymbolRange& range, Collect& c,
                            std::optional<long long> whole = std::nullopt) {
  if (sign != 0.0 && !range.admits(sign * std::numeric_limits<double>::denorm_min()))
    c.set_impossible(sign, exponent, whole);
  else
    c.set_magnitude(exponent, sign, whole);
}

// A form's value that the float evaluation lost, a step of it having left
// the float range, told from its precise value: the form's exact value for
// the bound floats, enclosed, and the relation put back at that value. A form
// shown to have no real value, or whose value the relation shown not to hold
// at (a root of a squared rearrangement with the wrong sign, a ratio of two
// equal radii that zero divides), adds nothing. A value the range refuses
// whatever its last digits is rejected with it (beyond the float range: an
// impossible sign). A value the range allows whatever its last digits is
// admitted, with the distance of its float to the ends of its enclosure as
// its bound, where the relation is shown to hold at it; beyond the float
// range it sets the magnitude. True when the form's turn is over; false
// where nothing could be shown, for the float evaluation to tell.
bool tell_precise(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                  const SymbolRange& range, Collect& c, std::optional<double> float_value = std::nullopt,
                  bool complex_float = false);

// A form's float value that its precise value could not confirm (a complex
// branch of a cubic, a Lambert W), told by the relation itself: where the
// relation's residual is shown to change sign within 2^-40 of the value, a
// root lies there, and it is that value's; it is then decided by the range
// as a precise value is. Where the float value was complex (its imaginary
// part below the float check's notice: a cubic's complex branch) and the
// relation is shown not to come near zero anywhere that close, the value is
// no root, and the form adds nothing. True when the form's turn is over.
bool tell_by_root(const Relation& rel, double x, bool complex_float, std::string_view target, const Bindings& b,
                  const SymbolRange& range, Collect& c);

// A form whose float value is noise about zero (its bound reaches its
// size), or whose bound is no finite number, told by its exact value for the
// bound floats where that shows it: zero (a difference of equal inputs, a
// logarithm of a ratio of equal values), or a value the inputs' rounding
// leaves its digits (h = rho V c/(A t) ln((Ti - Tinf)/(T - Tinf)) with T =
// 1e160 and Tinf = 1e300, whose ratio is 1 in floats), or one beyond the
// float range (rho of the same relation at Tinf = 1.8e308). A value near
// zero that is none of these is left to the float evaluation, which refuses
// it as a cancellation. True when the form's turn is over.
bool tell_noise(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                const SymbolRange& range, Collect& c);

// A noise zero that the range refuses and the relation does not hold at,
// told by its exact value (tell_lost_zero). True when the form's turn is
// over.
bool tell_noise_zero(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c);

// A form whose float value is exactly zero. Where its exact value for the
// bound floats is zero too, that is the value (tell_zero_value). Where it is
// not, and the float evaluation cannot vouch for its zero (a step fell below
// the float range on the way, or the zero's bound is no finite number, or
// does not reach the exact value: A eps sigma Tsur^4 with eps = 5e-324 in
// Ts = ((q + A eps sigma Tsur^4)/(A eps sigma))^(1/4), a logarithm of a
// ratio that underflowed to zero divided into the form), the exact value
// tells what the form stands for, and so it does where the inputs'
// rounding leaves the exact value its digits (well_conditioned). Otherwise
// a zero whose bound holds the exact value stands for digits lost
// (tell_lost_zero where the range refuses zero, the float evaluation's
// cancellation otherwise). True when the form's turn is over.
bool tell_float_zero(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c);

// Where the bound inputs take the target out of the relation (the terms
// that read it cancel exactly for every value of its range): whether the
// relation then holds for every value of it, or for none, and the values of
// the range at which it has no value at all (r2 = r1, where ln(r2/r1)
// divides). Nothing where that is not shown. The exact look is made only
// where the float sum of the terms at two values of each span of the range
// does not move with the target.
struct TargetDropsOut {
  bool holds = false;
  std::vector<double> undefined_at;
};
std::optional<TargetDropsOut> target_drops_out(const Relation& rel, std::string_view target, const Bindings& b,
                                               const SymbolRange& range);

}  // namespace vo::forms_detail
