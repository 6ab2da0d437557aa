// The precise looks at a form: its exact value for the bound floats,
// enclosed at 256 bits, and the relation put back at that value, for the
// values whose float evaluation cannot be trusted.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "vo/engine/engine_forms_detail.hpp"
#include "vo/expr/expr_precise.hpp"

namespace vo::forms_detail {
namespace {

// How close to a value the relation must be shown to change sign for the
// value to stand as a root.
constexpr double kShownWithin = 0x1p-60;

// How close to a form's exact value a root of the relation is looked for:
// as close as the precision tells, the form's value being exact; 2^-40 where
// the form carries a constant rounded to a float (1.7207876575205^2 as
// 2.9611101622748897), whose value is then a root only to the float's
// rounding.
bool exact_constants(const FormulaExpr& e) {
  return std::visit(
      [](const auto& n) -> bool {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, FormulaExpr::Num>) {
          return n.named != FormulaExpr::Num::Named::None || n.value == std::floor(n.value);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Sum>) {
          for (const auto& t : n.terms)
            if (!exact_constants(t)) return false;
          return true;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Product>) {
          for (const auto& f : n.factors)
            if (!exact_constants(f)) return false;
          return true;
        } else if constexpr (std::is_same_v<T, FormulaExpr::Power>) {
          return exact_constants(*n.base) && exact_constants(*n.exponent);
        } else if constexpr (std::is_same_v<T, FormulaExpr::Func>) {
          for (const auto& a : n.args)
            if (!exact_constants(a)) return false;
          return true;
        } else {
          return true;
        }
      },
      e.node);
}
double root_width(const FormulaExpr& e) { return exact_constants(e) ? 0.0 : 0x1p-40; }

// A form whose exact value is zero (h A (Ts - Tinf) at Ts = Tinf, n R T
// ln(V2/V1) at V2 = V1, m c ln(T2/T1) at T1 = T2 where T2/T1 overflows in
// floats). As for any candidate, the range is asked first: zero is refused
// where the range refuses it (Th = Tc gives a Carnot efficiency of exactly
// 0). Otherwise the relation's precise check there tells: zero itself,
// exact (its bound 0), where the relation holds; nothing where it is shown
// not to hold there or to divide by an exact zero. False where the check
// cannot tell, for the float evaluation to decide.
bool admit_exact_zero(PreciseCheck check, const SymbolRange& range, Collect& c) {
  if (!range.admits(0.0)) {
    c.rejected.push_back(0.0);
    return true;
  }
  if (check == PreciseCheck::Fails || check == PreciseCheck::Undefined) return true;
  if (check != PreciseCheck::Holds) return false;
  for (const auto& a : c.admitted)
    if (a.value == 0.0) return true;
  c.admitted.push_back({0.0, 0.0, 0.0, true});
  return true;
}

// A form whose exact value is zero, told by the range and, where the range
// allows zero, the relation (admit_exact_zero). True when the form's turn is
// over.
bool tell_zero_value(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c) {
  const PreciseCheck check = range.admits(0.0)
                                 ? precise_relation_check(rel.residual_terms, rel.residual_bounded, b, target, &e).check
                                 : PreciseCheck::Unknown;
  return admit_exact_zero(check, range, c);
}

// A zero that the float evaluation gives, or noise about zero, whose bound
// holds the form's exact value, where the range refuses zero and the exact
// value is not zero: the zero stands for digits lost, and a value that
// "would come out as 0" is untrue. Where the relation holds at the exact
// value, that value tells what to say: its size where it lies below the
// float range (v1 = v2 = 5e-324 with P1 = P2, where v2^2 underflows); the
// value itself, refused, where the range refuses it; else the value with an
// infinite bound, which the solver refuses as digits lost to cancellation
// (hg = h/W with T = T0 = 1e160, written out in terms that cancel) where no
// form gives a value. Nothing where the relation is shown not to hold there.
// False where the relation cannot be checked there, for the float
// evaluation to decide. True when the form's turn is over.
bool tell_lost_zero(const Relation& rel, const FormulaExpr& e, const PreciseValue& p, std::string_view target,
                    const Bindings& b, const SymbolRange& range, Collect& c) {
  if (!p.real) return true;
  const PreciseCheck check = precise_relation_check(rel.residual_terms, rel.residual_bounded, b, target, &e).check;
  if (check == PreciseCheck::Fails || check == PreciseCheck::Undefined) return true;
  if (check != PreciseCheck::Holds) return false;
  const double v = p.value;
  if (std::fabs(v) < std::numeric_limits<double>::min()) {
    set_below_range(p.sign, p.decimal_exponent, range, c, p.whole_exponent);
    return true;
  }
  if (!std::isfinite(v)) return false;
  if (!range.admits(v) && range.distance(v) > p.bound) {
    c.rejected.push_back(v);
    return true;
  }
  for (const auto& a : c.lost_inside)
    if (std::fabs(v - a.value) <= std::max(std::fabs(a.value), 1.0) * 1e-6) return true;
  c.lost_inside.push_back({v, kInf, 0.0});
  return true;
}

// Whether a form's exact value keeps five digits when each bound input it
// uses moves by its own rounding (2^-52 of itself, the share the float
// bounds give an input): the moves it makes, taken one input at a time from
// the exact value at the input's neighbouring float, add up to at most 1e-5
// of it. A value whose digits the inputs' rounding would cancel (nearly
// equal inputs, or equal ones written out in terms that cancel) is no such
// value: it stays a cancellation.
bool well_conditioned(const FormulaExpr& e, const Bindings& b, const PreciseValue& p) {
  if (!p.real || p.sign == 0 || !std::isfinite(p.value) || p.value == 0.0) return false;
  double moves = 0.0;
  for (const auto& [name, x] : b) {
    if (x == 0.0 || !std::isfinite(x) || !expr_uses_symbol(e, name)) continue;
    // The neighbour away from zero (a subnormal input moved to zero would
    // divide by it), or toward zero at the top of the float range.
    double next = std::nextafter(x, std::copysign(kInf, x));
    if (!std::isfinite(next)) next = std::nextafter(x, 0.0);
    Bindings moved = b;
    moved.insert_or_assign(name, next);
    const auto q = eval_precise_within_spread(e, moved);
    if (!q || !q->real || !std::isfinite(q->value)) return false;
    moves += std::fabs(q->value - p.value) * (0x1p-52 * std::fabs(x) / std::fabs(x - next));
  }
  return moves <= std::fabs(p.value) * 1e-5;
}

}  // namespace

bool tell_precise(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                  const SymbolRange& range, Collect& c, std::optional<double> float_value, bool complex_float) {
  const auto p = eval_precise(e, b);
  if (!p) return float_value && tell_by_root(rel, *float_value, complex_float, target, b, range, c);
  if (!p->real) return true;
  // A value the range refuses whatever its last digits is at most named
  // among the refused values (beyond the float range, as of an impossible
  // sign), which the relation's check below decides. Once the answer can no
  // longer name it (a value has been admitted, a size beyond the float range
  // found, or a reason that outranks a refused value set), the check is not
  // made.
  if (p->sign != 0 && (!c.admitted.empty() || c.magnitude)) {
    const double v = p->value;
    if (!std::isfinite(v) || std::fabs(v) < std::numeric_limits<double>::min()) {
      if (!range.admits(p->sign * (std::isfinite(v) ? std::numeric_limits<double>::denorm_min() : kInf))) return true;
    }
  }
  if (p->sign != 0 && (!c.admitted.empty() || c.magnitude || c.impossible || c.unreliable)) {
    const double v = p->value;
    if (std::isfinite(v) && std::fabs(v) >= std::numeric_limits<double>::min() && !range.admits(v) &&
        range.distance(v) > p->bound)
      return true;
  }
  // A value another form has already given, shown there to be a root, adds
  // nothing: the answer names it once.
  if (p->sign != 0 && std::isfinite(p->value))
    for (const auto& a : c.admitted)
      if (a.shown && std::fabs(p->value - a.value) <= std::max(std::fabs(a.value), 1.0) * 1e-6) return true;
  const PreciseResidual check = precise_relation_check(rel.residual_terms, rel.residual_bounded, b, target, &e);
  if (p->sign == 0) return admit_exact_zero(check.check, range, c);
  if (check.check == PreciseCheck::Fails || check.check == PreciseCheck::Undefined) return true;
  // A residual small against its terms is no proof of a root: terms that
  // cancel whatever the target (T_inf S - T_b S with T_b near T_inf) make it
  // small for a root of the wrong sign too. A value whose relation is not
  // shown to change sign within 2^-60 of it is dropped where the residual it
  // leaves is certainly not zero. (Where neither can be shown, T = T_inf
  // with an exponential below even the widest range, the small residual
  // stands.)
  const bool holds = check.check == PreciseCheck::Holds;
  const double width = root_width(e);
  bool shown = holds && precise_root_near(rel.residual_terms, b, target, e, width);
  if (holds && !shown && precise_no_root_near(rel.residual_terms, b, target, e, width)) return true;
  // A residual no precision tells from the limit (ln(V2/V1) at V1 = V2 (1 +
  // 3.3e-662), weighed by n R T = 3e461) may still change sign about the
  // value: a root lies there, which is all the check is for.
  if (check.check == PreciseCheck::Unknown) shown = precise_root_near(rel.residual_terms, b, target, e, width);
  const bool root = holds || shown;
  const double v = p->value;
  if (!std::isfinite(v) || std::fabs(v) < std::numeric_limits<double>::min()) {
    const double beyond = std::isfinite(v) ? std::numeric_limits<double>::denorm_min() : kInf;
    if (!range.admits(p->sign * beyond)) {
      c.set_impossible(p->sign, p->decimal_exponent, p->whole_exponent);
      return true;
    }
    if (!root) return false;
    c.set_magnitude(p->decimal_exponent, p->sign, p->whole_exponent);
    return true;
  }
  if (!range.admits(v) && range.distance(v) > p->bound) {
    c.rejected.push_back(v);
    return true;
  }
  const double bound = p->bound + std::fabs(v) * (2 * std::fmax(width, kShownWithin));
  if (!range.admits(v - bound) || !range.admits(v + bound) || !root) return false;
  for (const auto& a : c.admitted)
    if (std::fabs(v - a.value) <= std::max(std::fabs(a.value), 1.0) * 1e-6) return true;
  c.admitted.push_back({v, bound, 0.0, shown});
  return true;
}

bool tell_by_root(const Relation& rel, double x, bool complex_float, std::string_view target, const Bindings& b,
                  const SymbolRange& range, Collect& c) {
  if (!std::isfinite(x) || x == 0.0) return false;
  const double w = std::fabs(x) * 0x1p-40;
  if (!precise_root_between(rel.residual_terms, b, target, x - w, x + w)) {
    return complex_float &&
           precise_relation_check_between(rel.residual_terms, rel.residual_bounded, b, target, x - w, x + w).check ==
               PreciseCheck::Fails;
  }
  if (std::fabs(x) < std::numeric_limits<double>::min()) {
    if (!range.admits(x))
      c.set_impossible(x > 0 ? 1.0 : -1.0, subnormal_log10(x));
    else
      c.set_magnitude(subnormal_log10(x), x > 0 ? 1.0 : -1.0);
    return true;
  }
  if (!range.admits(x) && range.distance(x) > w) {
    c.rejected.push_back(x);
    return true;
  }
  if (!range.admits(x - w) || !range.admits(x + w)) return false;
  for (const auto& a : c.admitted)
    if (std::fabs(x - a.value) <= std::max(std::fabs(a.value), 1.0) * 1e-6) return true;
  c.admitted.push_back({x, w, 0.0, true});
  return true;
}

bool tell_noise(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                const SymbolRange& range, Collect& c) {
  const auto p = eval_precise_within_spread(e, b);
  if (!p || !p->real) return false;
  if (p->sign == 0) return tell_zero_value(rel, e, target, b, range, c);
  // Beyond the float range only the value's size is told, which no
  // rounding of the inputs moves.
  const bool beyond = !std::isfinite(p->value) || std::fabs(p->value) < std::numeric_limits<double>::min();
  return (beyond || well_conditioned(e, b, *p)) && tell_precise(rel, e, target, b, range, c);
}

bool tell_noise_zero(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c) {
  const auto p = eval_precise_within_spread(e, b);
  return p && p->sign != 0 && tell_lost_zero(rel, e, *p, target, b, range, c);
}

bool tell_float_zero(const Relation& rel, const FormulaExpr& e, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c) {
  const auto p = eval_precise_within_spread(e, b);
  if (!p) return false;
  if (p->real && p->sign == 0) return tell_zero_value(rel, e, target, b, range, c);
  const auto zb = eval_bounded(e, b);
  const bool vouched = zb && p->real && zb->underflow == 0.0 && std::isfinite(zb->bound) && zb->bound > 0.0 &&
                       zb->bound >= std::fabs(p->value);
  if (!vouched || well_conditioned(e, b, *p)) return tell_precise(rel, e, target, b, range, c);
  return !range.admits(0.0) && tell_lost_zero(rel, e, *p, target, b, range, c);
}

}  // namespace vo::forms_detail
