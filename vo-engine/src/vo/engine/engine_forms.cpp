// Evaluating a relation's stored rearrangements for one target: every form
// contributes at most one candidate; candidates are refined by Newton steps
// on the relation's residual, checked against the target's sign and the
// residual, and classified into one value, several, or why there is none.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/engine_forms_detail.hpp"
#include "vo/expr/expr_precise.hpp"

namespace vo {
namespace {

using forms_detail::Admitted;
using forms_detail::Collect;
using forms_detail::kInf;
using forms_detail::set_below_range;
using forms_detail::subnormal_log10;
using forms_detail::tell_by_root;
using forms_detail::tell_float_zero;
using forms_detail::tell_noise;
using forms_detail::tell_noise_zero;
using forms_detail::tell_precise;
using forms_detail::target_drops_out;

bool finite(const ComplexValue& z) { return std::isfinite(z.re) && std::isfinite(z.im); }
double magnitude(const ComplexValue& z) { return std::hypot(z.re, z.im); }

// The form expression when its exponent estimate is reliable, else the first
// reliable variant, else none.
const FormulaExpr* reliable_reference(const Form& f, const Bindings& b) {
  if (decimal_exponent_reliable(f.form, b)) return &f.form;
  for (const auto& v : f.variants)
    if (decimal_exponent_reliable(v, b)) return &v;
  return nullptr;
}

// A form with no finite value: tells a value beyond the float range (with
// its sign) from one that cannot be trusted at all.
void classify_non_finite(const Form& f, const Bindings& b, const SymbolRange& range, Collect& c) {
  const FormulaExpr* ref = reliable_reference(f, b);
  if (!ref) {
    if (expr_contains_log1p(f.form)) c.unreliable = true;
    return;
  }
  auto est = expr_decimal_exponent(*ref, b);
  if (!est) return;
  // Below the float range (a Haaland diameter of about 10^(-5e154), where
  // a step on the way overflows): a size, with its sign, as above the range.
  if (*est < -307.0) {
    if (auto sign = expr_sign(*ref, b)) set_below_range(*sign, *est, range, c);
    return;
  }
  if (!(*est > 307.0)) return;
  auto sign = expr_sign(*ref, b);
  if (!sign) {
    c.unreliable = true;
    return;
  }
  // Beyond the float range: no value of the wrong sign, and none of a range
  // bounded on that side, can lie there.
  if (*sign == 0.0 ? range.above_zero() : !range.admits(*sign * kInf))
    c.set_impossible(*sign, *est);
  else
    c.set_magnitude(*est, *sign);
}

// A form's value after the Newton steps, with the bound they give it.
struct Candidate {
  double x;
  double newton_bound;
  double newton_underflow = 0.0;  // the part of the bound from underflow
};

// The slope of the residual between its terms at two trial values h either
// side of x, and how far it may be off: the fresh rounding of the terms at
// both values over the step, and the error of the parts that do not change
// with x applied to each term's change (counted twice, for the parts that do
// not simply scale the term).
struct Slope {
  double value;
  double error;
};
Slope slope_between(const std::vector<TrialTerm>& up, const std::vector<TrialTerm>& down, double h) {
  double up_sum = 0.0, down_sum = 0.0, error = 0.0;
  for (const TrialTerm& u : up) up_sum += u.value;
  for (const TrialTerm& d : down) down_sum += d.value;
  for (std::size_t i = 0; i < up.size() && i < down.size(); ++i) {
    const TrialTerm& u = up[i];
    const TrialTerm& d = down[i];
    error += u.fresh + d.fresh;
    const double rounding = std::isinf(u.underflow) ? u.bound : u.bound - u.underflow;
    const double steady = std::fmax(rounding - u.fresh, 0.0);
    if (u.value != 0.0 && steady > 0.0) error += 2.0 * steady / std::fabs(u.value) * std::fabs(u.value - d.value);
  }
  return {(up_sum - down_sum) / (2 * h), error / (2 * h)};
}

// Newton steps on the residual terms from x0; the candidate and its bound.
// A slope that its own error may turn to zero or halve takes no step and
// gives no bound: the residual's rounding is larger than its change, and a
// step on it would go where the rounding sends it.
Candidate refine(const Relation& rel, std::string_view target, const Bindings& b, double x0) {
  if (x0 == 0.0) return {0.0, kInf};
  const Candidate abandoned{x0, kInf};
  // The residual's sum at a trial value, and its terms where the slope is
  // taken.
  auto S = [&](double x) { return sum_terms_with_binding(rel.residual_terms, b, target, x); };
  auto terms = [&](double x) { return terms_with_binding(rel.residual_terms, b, target, x); };
  auto s = S(x0);
  if (!s) return abandoned;
  double x = x0, f = s->value, fb = s->bound, fu = s->underflow;
  std::optional<Slope> slope;
  for (int step = 0; step < 6; ++step) {
    double h = std::max(std::fabs(x), 1e-300) * 1e-7;
    auto up = terms(x + h);
    auto down = terms(x - h);
    if (!up || !down) return abandoned;
    slope = slope_between(*up, *down, h);
    const double d = slope->value;
    if (f == 0.0 || 2 * fb >= std::fabs(f) || d == 0.0 || !std::isfinite(d)) break;
    if (!(2 * slope->error < std::fabs(d))) break;
    double next = x - f / d;
    if (!std::isfinite(next) || std::fabs(next - x) > std::max(std::fabs(x), 1e-300) * 0.001) break;
    auto sn = S(next);
    if (!sn) return abandoned;
    if (std::fabs(sn->value) >= std::fabs(f)) break;
    x = next, f = sn->value, fb = sn->bound, fu = sn->underflow;
  }
  // A residual whose own terms lost digits below the float range cannot be
  // told from that loss: it counts with the underflow part then. The slope
  // counts at the least it may be.
  const double least_slope = slope ? std::fabs(slope->value) - slope->error : 0.0;
  if (slope && std::isfinite(slope->value) && std::isfinite(slope->error) && least_slope > 0.0)
    return {x, (fb + std::fabs(f)) / least_slope, (fu > 0.0 ? fu + std::fabs(f) : 0.0) / least_slope};
  return {x, kInf};
}

// The expression a form's turn goes on with, and its value in floats.
struct Primary {
  const FormulaExpr* expr;
  ComplexValue z;
};

// A form none of whose expressions has a finite value: a step left the
// float range (0 times an overflow, say), and the precise value tells what
// the form stands for.
// (An expression whose interval loses what the others keep exact, T e^k
// - Tinf e^k beside (T - Tinf) e^k, leaves it to the next.) Where none
// tells, the form's size estimate does.
void tell_non_finite(const Relation& rel, const Form& f, std::string_view target, const Bindings& b,
                     const SymbolRange& range, Collect& c) {
  if (tell_precise(rel, f.form, target, b, range, c)) return;
  if (f.alt && tell_precise(rel, *f.alt, target, b, range, c)) return;
  for (const auto& v : f.variants)
    if (tell_precise(rel, v, target, b, range, c)) return;
  classify_non_finite(f, b, range, c);
}

// 1. The primary expression, or a finite replacement: the alt, else the
// first variant with a finite value. Nothing where the form fails to
// evaluate, or has no finite value (told by tell_non_finite): the form's
// turn is over.
std::optional<Primary> finite_primary(const Relation& rel, const Form& f, std::string_view target, const Bindings& b,
                                      const SymbolRange& range, Collect& c) {
  auto main = eval_complex(f.form, b);
  if (!main) return std::nullopt;
  if (finite(*main)) return Primary{&f.form, *main};
  if (f.alt) {
    auto a = eval_complex(*f.alt, b);
    if (a && finite(*a)) return Primary{&*f.alt, *a};
  }
  for (const auto& v : f.variants) {
    auto a = eval_complex(v, b);
    if (a && finite(*a)) return Primary{&v, *a};
  }
  tell_non_finite(rel, f, target, b, range, c);
  return std::nullopt;
}

// 2. The variant with the tightest relative bound.
void take_tightest_variant(const Form& f, const Bindings& b, Primary& p) {
  for (const auto& v : f.variants) {
    auto vb = eval_bounded(v, b);
    auto pb = eval_bounded(*p.expr, b);
    if (!vb || !pb || !finite(vb->value)) continue;
    double vm = magnitude(vb->value);
    if (vm == 0.0) continue;
    double zm = magnitude(p.z);
    double primary_rel = zm == 0.0 ? kInf : pb->bound / zm;
    double variant_rel = vb->bound / vm;
    if (primary_rel > variant_rel) p = {&v, vb->value};
  }
}

// 3. A variant whose size estimate can be trusted.
void take_reliable_variant(const Form& f, const Bindings& b, Primary& p) {
  if (decimal_exponent_reliable(*p.expr, b)) return;
  for (const auto& v : f.variants) {
    if (!decimal_exponent_reliable(v, b)) continue;
    auto a = eval_complex(v, b);
    if (a && finite(*a)) {
      p = {&v, *a};
      return;
    }
  }
}

// 1.-3. The expression the form's value is taken from, with that value;
// nothing where the form's turn is over.
std::optional<Primary> choose_primary(const Relation& rel, const Form& f, std::string_view target, const Bindings& b,
                                      const SymbolRange& range, Collect& c) {
  auto p = finite_primary(rel, f, target, b, range, c);
  if (!p) return std::nullopt;
  take_tightest_variant(f, b, *p);
  take_reliable_variant(f, b, *p);
  return p;
}

// 4. Too small to represent: its sign is known where its bound is below
// its size. True when this decided the form's turn.
bool decide_below_float_range(const Relation& rel, const Primary& p, std::string_view target, const Bindings& b,
                              const SymbolRange& range, Collect& c) {
  const ComplexValue& z = p.z;
  if (z.im == 0.0 && z.re != 0.0 && std::fabs(z.re) < std::numeric_limits<double>::min()) {
    if (!tell_precise(rel, *p.expr, target, b, range, c, z.re)) {
      const auto zb = eval_bounded(*p.expr, b);
      const double sign = zb && zb->bound < std::fabs(z.re) ? (z.re > 0.0 ? 1.0 : -1.0) : 0.0;
      set_below_range(sign, subnormal_log10(z.re), range, c);
    }
    return true;
  }
  return false;
}

// 5. Exact zero: a zero the exact value tells, underflow, or cancellation
// in a log1p form. True when this decided the form's turn; false for any
// other value, and for a zero that goes on as a candidate.
bool decide_zero(const Relation& rel, const Form& f, const Primary& p, std::string_view target, const Bindings& b,
                 const SymbolRange& range, Collect& c) {
  if (!(p.z.re == 0.0 && p.z.im == 0.0)) return false;
  const FormulaExpr& primary = *p.expr;
  if (tell_float_zero(rel, primary, target, b, range, c)) return true;
  if (!decimal_exponent_reliable(primary, b) && expr_contains_log1p(primary)) {
    const FormulaExpr* ref = reliable_reference(f, b);
    if (!ref) {
      c.unreliable = true;
      return true;
    }
    if (range.above_zero()) {
      auto est = expr_decimal_exponent(*ref, b);
      if (est && *est < -307.0)
        c.set_magnitude(*est, expr_sign(*ref, b).value_or(0.0));
      else
        c.unreliable = true;
      return true;
    }
  }
  // A zero that stands for a value below the float range (its size is
  // estimated at about 1e-435, say) is no answer: whatever the target's
  // sign, it is refused as too small to represent. A finite estimate is
  // required of a target that may be zero, so that a true zero (estimated
  // at minus infinity) stays a value.
  auto est = expr_decimal_exponent(primary, b);
  if (est && *est < -307.0 && (range.above_zero() || std::isfinite(*est))) {
    if (!tell_precise(rel, primary, target, b, range, c)) c.set_magnitude(*est, expr_sign(primary, b).value_or(0.0));
    return true;
  }
  // A zero whose size is reliably estimated within the float range
  // (1e-288, say) is no zero: a step of the formula left the range (a
  // square of 1e173 overflows, and its reciprocal is taken as zero), and
  // the value's digits are lost with it, unless its precise value tells
  // it: a value the range refuses, none that is real, or the value itself
  // (a step that overflowed and was divided into zero lost nothing of it).
  if (est && std::isfinite(*est) && *est >= -307.0 && decimal_exponent_reliable(primary, b)) {
    if (!tell_precise(rel, primary, target, b, range, c)) c.underflow = true;
    return true;
  }
  return false;
}

// 6. Not real. Kept for a precise look should no form give a value: a
// root that cancellation in floats made complex (the real root of a cubic
// whose terms differ by more than the float range) may still be real. True
// when this decided the form's turn.
bool decide_not_real(const Primary& p, Collect& c) {
  if (std::fabs(p.z.im) > std::max(std::fabs(p.z.re), 1.0) * 1e-9) {
    c.not_real.push_back({p.expr, p.z.re});
    return true;
  }
  return false;
}

// A form's candidate value, with what the later steps judge it by.
struct FormCandidate {
  const FormulaExpr* primary;      // the expression the value came from
  ComplexValue z;                  // that expression's value in floats
  Candidate cand;                  // the value, with its Newton bound
  bool noise_zero;                 // a value whose digits were all lost, not a true zero
  std::optional<BoundedValue> pb;  // the primary's bounded value
  bool outside;                    // the target's range refuses the value
  double moved;                    // how far it lies from z's real part
  // The primary's bound, widened by the Newton steps' move away from its
  // value.
  double eval_bound;
};

// 7-8. The candidate: zero at the noise level, else Newton-refined.
// Nothing where the noise told the form's turn.
std::optional<FormCandidate> make_candidate(const Relation& rel, const Primary& p, std::string_view target,
                                            const Bindings& b, const SymbolRange& range, Collect& c) {
  const FormulaExpr* primary = p.expr;
  const ComplexValue& z = p.z;
  Candidate cand{0.0, kInf};
  bool noise_zero = false;
  auto pb = eval_bounded(*primary, b);
  if (pb && z.re != 0.0 && pb->bound >= std::fabs(z.re)) {
    // An exact zero, or a value the precise evaluation shows (a bound that
    // is no finite number is no noise: a step overflowed on the way, as 1/eta
    // at eta = 1e-300 does).
    if (tell_noise(rel, *primary, target, b, range, c)) return std::nullopt;
    // Noise that only underflow makes is no zero: the value lost its digits
    // (unless it is not real, or certainly one the range refuses).
    if (!(pb->bound - pb->underflow >= std::fabs(z.re))) {
      if (!tell_precise(rel, *primary, target, b, range, c, z.re)) c.underflow = true;
      return std::nullopt;
    }
    noise_zero = true;
  } else {
    cand = refine(rel, target, b, z.re == 0.0 ? 0.0 : z.re);
  }
  const double moved = std::fabs(cand.x - z.re);
  return FormCandidate{.primary = primary,
                       .z = z,
                       .cand = cand,
                       .noise_zero = noise_zero,
                       .pb = pb ? std::optional<BoundedValue>(*pb) : std::nullopt,
                       .outside = !range.admits(cand.x),
                       .moved = moved,
                       .eval_bound = pb ? pb->bound + moved : kInf};
}

// 9. The target's range: a value that is no number never meets a range
// that keeps values above zero. True when this refused the value.
bool refuse_no_number(double x, const SymbolRange& range, Collect& c) {
  if (std::isnan(x) && range.above_zero()) {
    c.rejected.push_back(x);
    return true;
  }
  return false;
}

// 10. The relation's residual at the candidate. A noise zero where the
// relation cannot be put (zero divides in it) is checked at the value
// computed, which it stands for.
std::optional<Residual> candidate_residual(const Relation& rel, const FormCandidate& k, std::string_view target,
                                           const Bindings& b) {
  Bindings with = b;
  with.insert_or_assign(std::string(target), k.cand.x);
  auto r = relative_residual(rel, with, target);
  if (!r && k.noise_zero && k.z.re != 0.0) {
    with.insert_or_assign(std::string(target), k.z.re);
    r = relative_residual(rel, with);
  }
  return r;
}

// 10. Acceptance: the residual is small, or within four times its bound.
bool residual_accepts(const std::optional<Residual>& r) {
  return r && !(r->relative > 1e-9 && r->relative > 4 * r->relative_bound);
}

// 10. A candidate the residual refuses, or that cannot be put back into
// the relation (`no_residual`): what, if anything, it still tells. The
// form's turn is over.
void judge_refused(const Relation& rel, const FormCandidate& k, bool no_residual, std::string_view target,
                   const Bindings& b, const SymbolRange& range, Collect& c) {
  const double x = k.cand.x;
  const FormulaExpr* primary = k.primary;
  const bool outside = k.outside;
  const bool noise_zero = k.noise_zero;
  // A value the range refuses that the relation is shown not to hold at
  // anywhere within 2^-40 of it may have lost its digits in floats (a
  // cubic's root of 1e-100 whose terms differ by more than the float range
  // comes out as -4e-101): the form is looked at precisely with those whose
  // float value was not real, and the value is named only where that shows
  // no value.
  const double w = std::fabs(x) * 0x1p-40;
  if (outside && std::isfinite(x) && x != 0.0 &&
      precise_relation_check_between(rel.residual_terms, rel.residual_bounded, b, target, x - w, x + w).check ==
          PreciseCheck::Fails) {
    c.not_real.push_back({primary, x});
    c.lost_outside.push_back(x);
  } else if (outside) {
    // A zero that stands for digits lost is no value that would come out
    // as 0: its exact value tells.
    if (!(noise_zero && tell_noise_zero(rel, *primary, target, b, range, c))) c.rejected.push_back(x);
  } else if (!noise_zero && x != 0.0 && std::isfinite(x) &&
             (tell_precise(rel, *primary, target, b, range, c) || tell_by_root(rel, x, false, target, b, range, c))) {
    // The relation weighs the value's last digit beyond its own size: the
    // nearest float to the root leaves a residual far from zero (m c
    // ln(T2/T1) with m c past the float range), or none at all (r1 =
    // r2 e^1.7e-466 rounds to r2, where ln(r2/r1) is 0). The form's exact
    // value tells it, or the relation changing sign within 2^-40 of it.
  } else if (no_residual && !noise_zero && !c.unchecked) {
    Bindings with = b;
    with.insert_or_assign(std::string(target), x);
    if (residual_overflows(rel, with)) {
      // Only a value whose digits are known is worth naming.
      const double known = std::fmin(k.cand.newton_bound, k.eval_bound);
      if (x != 0.0 && std::isfinite(x) && known <= std::fabs(x) * 1e-5) c.unchecked = Admitted{x, known, 0.0};
    }
  }
}

// The bound a value is admitted with, the part of it from underflow, and
// whether a root was shown in exact arithmetic within it.
struct AdmissionBound {
  double bound;
  double underflow;
  bool shown;
};

// The bound the value is admitted with: the Newton bound, and when the
// residual holds within rounding, the smaller of it and the primary's. A
// candidate that only the digits lost below the float range let pass is
// confirmed no closer than the residual places it: its bound is then the
// Newton bound, which counts the residual, and all of it stands for the
// loss. Nothing where the form's exact value told the form's turn.
std::optional<AdmissionBound> admission_bound(const Relation& rel, const Form& f, const FormCandidate& k,
                                              const Residual& r, std::string_view target, const Bindings& b,
                                              const SymbolRange& range, Collect& c) {
  const double x = k.cand.x;
  const Candidate& cand = k.cand;
  const bool by_rounding = !(r.relative > 1e-9 && r.relative > 4 * r.relative_rounding_bound);
  double bound = std::isnan(cand.newton_bound) ? kInf : cand.newton_bound;
  double underflow = bound;
  bool shown = false;  // a root shown in exact arithmetic within the bound
  if (by_rounding) {
    bound = std::fmin(cand.newton_bound, k.eval_bound);
    underflow = bound == cand.newton_bound ? cand.newton_underflow : k.pb ? k.pb->underflow : 0.0;
    // The form's bound stands for the value only where the relation agrees:
    // a residual that places the root no closer than 1e-5 of the value, while
    // the form claims more, passed because its terms cancel whatever the
    // value (a squared rearrangement's root of the wrong sign, T1 = T2 in a
    // ratio of radii), unless the relation is shown to change sign within
    // the form's bound. Otherwise the residual's own bound is the value's.
    const double claimed = std::fabs(x) * 1e-5;
    if (!(cand.newton_bound <= claimed) && bound <= claimed && x != 0.0 && std::isfinite(x)) {
      // The stored form itself first, where a variant stood in for it: its
      // exact value may be exact where the variant's is not (V1 e^(W/(n R T))
      // at W = 0 is V1, where e^(ln V1) only encloses it).
      if (k.primary != &f.form && tell_precise(rel, f.form, target, b, range, c)) return std::nullopt;
      if (tell_precise(rel, *k.primary, target, b, range, c)) return std::nullopt;
      // A form whose exact value cannot be enclosed (a Lambert W) keeps its
      // value where the relation changes sign within its bound.
      const double w = std::fmax(bound, std::fabs(x) * 0x1p-52);
      shown = precise_root_between(rel.residual_terms, b, target, x - w, x + w);
      if (shown) {
        bound = w;
      } else {
        bound = std::isnan(cand.newton_bound) ? kInf : cand.newton_bound;
        underflow = cand.newton_underflow;
      }
    }
  }
  return AdmissionBound{bound, underflow, shown};
}

// The value placed against the target's range: as it is, moved to a closed
// end it reaches within its bound, or to its precise value; nothing where
// the range refuses it.
//
// A value outside the range by more than its own bound is refused, and so
// is a true zero outside it. Its place against the range is judged by the
// primary's own bound too when no digit of that was lost below the float
// range: a residual that only underflow let pass confirms the value no
// better, but tells nothing against it either. Within its bound a value
// meets the range: at a closed end it is that end (a fraction that
// reaches 1 is 1, never above); a value whose digits are lost (its bound
// beyond the solver's 1e-5 of it) stays as it is, for the solver to
// refuse as a cancellation; at an open end it is the end itself, which
// the range refuses.
std::optional<double> place_in_range(const Relation& rel, const FormCandidate& k, const AdmissionBound& a,
                                     std::string_view target, const Bindings& b, const SymbolRange& range, Collect& c) {
  double x = k.cand.x;
  const FormulaExpr* primary = k.primary;
  const double bound = a.bound;
  const bool lost = k.noise_zero || bound > std::fabs(x) * 1e-5;
  if (k.outside) {
    const double range_bound = k.pb && k.pb->underflow == 0.0 ? std::fmin(bound, k.eval_bound) : bound;
    if (!(range.distance(x) <= range_bound) || (x == 0.0 && !k.noise_zero)) {
      c.rejected.push_back(x);
      return std::nullopt;
    }
    if (lost) {
      // Digits lost, but the precise value for the inputs as given lies
      // inside the range: that is the value (a second root of 1.5e-16 m whose
      // float value is noise about zero is still a root the range allows).
      const auto p = eval_precise(*primary, b);
      if (p && p->real && p->sign != 0 && std::fabs(p->value) >= std::numeric_limits<double>::min() &&
          std::isfinite(p->value) && range.admits(p->value) &&
          precise_relation_check(rel.residual_terms, rel.residual_bounded, b, target, primary).check ==
              PreciseCheck::Holds)
        x = p->value;
    } else {
      if (auto end = range.closed_end_near(x)) {
        x = *end;
      } else {
        const bool below = range.lower && x <= range.lower->value;
        c.rejected.push_back(below ? range.lower->value : range.upper ? range.upper->value : x);
        return std::nullopt;
      }
    }
  } else if (!lost && ((range.lower && range.lower->exclusive) || (range.upper && range.upper->exclusive))) {
    // Inside, but no farther from an open end than the rounding that
    // computing it made from the inputs as given: the value cannot be told
    // from that end, which the range refuses (equal pressures across a shock
    // give no supersonic Mach number, whatever the last digit of the root).
    // A value that the precise evaluation puts inside, off the end, is a
    // value (M2 = 0.999999999999999 gives M1 = 1.000000000000001).
    auto given = eval_bounded_given(*primary, b);
    const double rounding = std::fmin(bound, given ? given->bound + k.moved : kInf);
    if (range.lower && range.lower->exclusive && x - range.lower->value <= rounding &&
        precise_side_of(*primary, b, range.lower->value).value_or(0) != 1) {
      c.rejected.push_back(range.lower->value);
      return std::nullopt;
    }
    if (range.upper && range.upper->exclusive && range.upper->value - x <= rounding &&
        precise_side_of(*primary, b, range.upper->value).value_or(0) != -1) {
      c.rejected.push_back(range.upper->value);
      return std::nullopt;
    }
  }
  return x;
}

// 11-12. The placed value joins the admitted ones, unless it is one of them
// or its precise value tells otherwise.
void admit(const Relation& rel, const FormCandidate& k, double x, const AdmissionBound& a, std::string_view target,
           const Bindings& b, const SymbolRange& range, Collect& c) {
  // 11. Duplicates.
  for (const auto& d : c.admitted)
    if (std::fabs(x - d.value) <= std::max(std::fabs(d.value), 1.0) * 1e-6) return;

  // 12. Admit. A value whose digits underflow took is first told from its
  // precise value: none that is real, or one the range refuses, is no
  // value. So is one whose bound is no finite number (a step overflowed on
  // the way: h A t/(rho V c) past the float range makes the bound of Tinf +
  // (Ti - Tinf) e^-x a NaN, however plain the value), where the inputs'
  // rounding leaves it its digits.
  if (a.underflow > 0.0 && !(a.bound <= std::fabs(x) * 1e-5) &&
      tell_precise(rel, *k.primary, target, b, range, c, x, k.z.im != 0.0))
    return;
  if (!std::isfinite(a.bound) && x != 0.0 && std::isfinite(x) && tell_noise(rel, *k.primary, target, b, range, c))
    return;
  c.admitted.push_back({x, a.bound, a.underflow, a.shown});
}

// One form's turn: adds at most one candidate or sets a flag.
void evaluate_form(const Relation& rel, const Form& f, std::string_view target, const Bindings& b,
                   const SymbolRange& range, Collect& c) {
  const auto p = choose_primary(rel, f, target, b, range, c);
  if (!p) return;
  // The verdicts a float value gives before any candidate is made.
  if (decide_below_float_range(rel, *p, target, b, range, c)) return;
  if (decide_zero(rel, f, *p, target, b, range, c)) return;
  if (decide_not_real(*p, c)) return;
  // The candidate, judged by the range, the residual, its bound and the
  // values admitted before it.
  const auto k = make_candidate(rel, *p, target, b, range, c);
  if (!k) return;
  if (refuse_no_number(k->cand.x, range, c)) return;
  const auto r = candidate_residual(rel, *k, target, b);
  if (!residual_accepts(r)) {
    judge_refused(rel, *k, !r, target, b, range, c);
    return;
  }
  const auto bound = admission_bound(rel, f, *k, *r, target, b, range, c);
  if (!bound) return;
  const auto x = place_in_range(rel, *k, *bound, target, b, range, c);
  if (!x) return;
  admit(rel, *k, *x, *bound, target, b, range, c);
}

std::optional<Residual> float_relative_residual(const Relation& rel, const Bindings& b) {
  std::vector<BoundedValue> terms;
  terms.reserve(rel.residual_terms.size());
  for (const auto& t : rel.residual_terms) {
    auto v = eval_bounded(t, b);
    if (!v || !finite(v->value)) return std::nullopt;
    terms.push_back(*v);
  }
  std::vector<double> bounded;
  bounded.reserve(rel.residual_bounded.size());
  for (const auto& t : rel.residual_bounded) {
    auto v = eval_complex(t, b);
    if (!v || !finite(*v)) return std::nullopt;
    bounded.push_back(magnitude(*v));
  }
  // The sums with every term scaled by a power of two: 1 as a rule, and a
  // small one where terms near the top of the float range add up beyond it,
  // so that their sum is no infinity that the ratio would read as zero.
  auto ratio = [&](double scale_by) -> std::optional<Residual> {
    double sre = 0, sim = 0, m1 = 0, bound = 0, rounding = 0, m2 = 0;
    for (const auto& v : terms) {
      sre += v.value.re * scale_by, sim += v.value.im * scale_by;
      m1 += magnitude(v.value) * scale_by;
      bound += v.bound * scale_by;
      // An infinite underflow part leaves a rounding part that is finite but
      // not known: it counts as none, so that the check stays strict.
      if (!std::isinf(v.underflow)) rounding += (v.bound - v.underflow) * scale_by;
    }
    for (double m : bounded) m2 += m * scale_by;
    if (!std::isfinite(sre) || !std::isfinite(sim) || std::isinf(m1) || std::isinf(m2)) return std::nullopt;
    double scale = std::isnan(m2) ? m1 : std::max(m1, m2);
    if (scale > 0) return Residual{std::hypot(sre, sim) / scale, bound / scale, rounding / scale};
    return Residual{0.0, 0.0, 0.0};
  };
  if (auto r = ratio(1.0)) return r;
  return ratio(0x1p-64);
}

}  // namespace

std::optional<Residual> relative_residual(const Relation& rel, const Bindings& b, std::string_view target) {
  auto r = float_relative_residual(rel, b);
  if (r && !(r->relative > 1e-9)) return r;
  if (r && !(r->relative > 4 * r->relative_bound)) {
    // Passed by its rounding alone: unless the relation, made precisely,
    // divides by an exact zero there (ln(r2/r1) with r1 = r2 is exactly 0,
    // however its float rounds), which leaves no value to check.
    // (A zero that only the value bound to the target makes, r2 = r1 where
    // the root lies within the float's rounding of r1, leaves the check as
    // it is.)
    if (precise_relation_check(rel.residual_terms, rel.residual_bounded, b).check != PreciseCheck::Undefined) return r;
    auto it = target.empty() ? b.end() : b.find(target);
    if (it == b.end() || !std::isfinite(it->second)) return r;
    Bindings moved = b;
    const double x = it->second;
    moved.insert_or_assign(std::string(target), x == 0.0 ? 1.0 : x * (1 + 0x1p-40));
    if (precise_relation_check(rel.residual_terms, rel.residual_bounded, moved).check != PreciseCheck::Undefined)
      return r;
    return std::nullopt;
  }
  // The check in floats fails, or cannot be made. Where a step of it left
  // the float range (a term that overflowed on the way and was divided into
  // zero), the float residual is off by more than its own bound, or is none:
  // the relation is then checked precisely, and holds within 1e-9.
  const PreciseResidual p = precise_relation_check(rel.residual_terms, rel.residual_bounded, b);
  if (p.check != PreciseCheck::Holds) return r;
  const bool float_off =
      !r || !std::isfinite(r->relative_bound) || std::fabs(r->relative - p.relative) > r->relative_bound;
  if (float_off) return Residual{p.relative, 0.0, 0.0};
  return r;
}

bool residual_overflows(const Relation& rel, const Bindings& b) {
  // A term that is no finite number but has an estimate of its size: it, or
  // a step of it, went beyond the float range. A division by zero has no
  // such estimate, and is no overflow.
  for (const auto& t : rel.residual_terms) {
    auto v = eval_complex(t, b);
    if (!v || finite(*v)) continue;
    auto est = expr_decimal_exponent(t, b);
    if (est && std::isfinite(*est)) return true;
  }
  return false;
}

FormsResult evaluate_forms(const Relation& rel, std::string_view target, const Bindings& b) {
  // 1. Bound inputs against their own ranges, exactly as given (NaN passes).
  for (const auto& s : rel.symbols) {
    auto it = b.find(s.name);
    if (it == b.end()) continue;
    double v = it->second;
    if (!s.range.admits(v)) return FormsInputSign{v, s.name};
  }
  const Symbol* ts = rel.find_symbol(target);
  const SymbolRange no_range;
  const SymbolRange& range = ts ? ts->range : no_range;
  const std::string t(target);

  auto forms = rel.forms.find(target);
  // No stored rearrangement for this target: the relation is not solved
  // for it, whatever the inputs.
  if (forms == rel.forms.end() || forms->second.empty()) return FormsNotSolved{t};

  Collect c;
  for (const auto& f : forms->second) evaluate_form(rel, f, target, b, range, c);
  // No value: the forms whose float values were not real are told from
  // their precise values, which may show a real root.
  if (c.admitted.empty())
    for (const auto& [e, re] : c.not_real) tell_precise(rel, *e, target, b, range, c, re, true);
  if (c.admitted.empty()) c.admitted = std::move(c.lost_inside);
  if (c.admitted.empty()) c.rejected.insert(c.rejected.end(), c.lost_outside.begin(), c.lost_outside.end());

  if (c.admitted.empty()) {
    if (auto out = target_drops_out(rel, target, b, range)) {
      if (out->holds) return FormsAnyValue{t, std::move(out->undefined_at)};
      return FormsNoValue{t, true};
    }
    if (c.magnitude) return FormsMagnitude{c.magnitude_exp, t, c.magnitude_sign, c.magnitude_whole};
    if (c.impossible) return FormsImpossibleSign{c.impossible_sign, c.impossible_exp, t, c.impossible_whole};
    if (c.unreliable) return FormsUnreliable{t};
    if (!c.rejected.empty()) return FormsRejected{t, c.rejected};
    // The caller names the inputs, in the order they were bound.
    if (c.underflow) return FormsUnderflow{t, {}};
    // A value that could not be put back into the relation is no proof that
    // none exists: it goes to the solver, whose check names it.
    if (c.unchecked) return FormsValue{c.unchecked->value, c.unchecked->bound, 0.0};
    return FormsNoValue{t};
  }
  // Several values are each judged by the range: one kept only because it
  // lies within its bound of the range (its digits lost) is no value the
  // range allows, and is not listed. With one left, it is the value; with
  // none, the first stands for the loss of digits.
  std::vector<Admitted> allowed;
  for (const auto& a : c.admitted)
    if (range.admits(a.value)) allowed.push_back(a);
  if (allowed.size() < 2) {
    auto [v, bound, underflow, shown] = allowed.size() == 1 ? allowed.front() : c.admitted.front();
    // A value whose bound reaches its magnitude cannot be told from zero. It
    // stays a value with that bound, whatever the target's sign, so that the
    // solver refuses it as a cancellation instead of reporting 0.
    // (An exact zero, its bound 0, stays as shown.)
    if (std::isfinite(bound) && bound >= std::fabs(v) && !(v == 0.0 && bound == 0.0))
      return FormsValue{0.0, bound, underflow};
    return FormsValue{v, bound, underflow, shown};
  }
  std::vector<double> values;
  values.reserve(allowed.size());
  for (const auto& a : allowed) values.push_back(a.value);
  return FormsSeveral{t, std::move(values)};
}

}  // namespace vo
