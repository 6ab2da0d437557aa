// Solving a formula relation: bind the given inputs and the defaults, choose
// the target, evaluate the stored forms, re-check the value against the
// residual, judge how many digits survive cancellation, and build the
// answer, or refuse in one sentence.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/engine_relation_inputs.hpp"
#include "vo/expr/expr_precise.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/core/num.hpp"
#include "vo/core/text.hpp"

namespace vo {
namespace {

Answer defect() { return answer_new(Outcome::InternalError, std::string(kEngineDefectText)); }

Answer refusal_with_values(Outcome outcome, std::string message, const RelationBindings& st,
                           const std::string& target) {
  Answer a = answer_new(outcome, std::move(message));
  a.si = st.si();
  a.solved_for = target;
  return a;
}

// A refusal whose sentence tells why the inputs give the target no value.
Answer impossible_inputs_answer(Outcome outcome, const Relation& rel, const Pack& pack, const FormsResult& failure,
                                const RelationBindings& st, const std::string& target) {
  std::string sentence = explain_impossible_inputs(rel, pack, failure, st.given);
  return refusal_with_values(outcome, fill_template("{}: {}", {rel.name, sentence}), st, target);
}

Outcome outcome_of(const FormsResult& r) {
  if (std::holds_alternative<FormsSeveral>(r)) return Outcome::Ambiguous;
  if (std::holds_alternative<FormsMagnitude>(r) || std::holds_alternative<FormsUnreliable>(r) ||
      std::holds_alternative<FormsNotSolved>(r))
    return Outcome::OutOfScope;
  return Outcome::InvalidInput;
}

// The NEEDS_INPUT answer naming the inputs still needed, with an example
// call that gives every symbol but the head (the target, or else the
// relation's left-hand side).
Answer needs_input_answer(const Pack& pack, const Relation& rel, std::string_view key,
                          const std::vector<const Symbol*>& needed, const std::string& head) {
  std::string needs;
  for (const Symbol* s : needed) {
    if (!needs.empty()) needs += ", ";
    const Kind* k = pack.find_kind(s->kind);
    needs += fill_template("{} ({}, {})", {s->name, s->desc.empty() ? std::string_view(s->kind) : s->desc,
                                           k ? std::string_view(k->unit) : std::string_view()});
  }
  std::string example;
  for (const auto& s : rel.symbols) {
    if (s.name == head) continue;
    if (!example.empty()) example += ", ";
    const Kind* k = pack.find_kind(s.kind);
    example += fill_template("{}='... {}'", {s.name, k ? std::string_view(k->unit) : std::string_view()});
  }
  return answer_new(Outcome::NeedsInput,
                    fill_template("{} needs {}. Example: solve({}, {}).", {key, needs, str_repr(key), example}));
}

// The symbol to compute: the one asked for, else the one symbol left
// unbound, else the relation's left-hand side when it is unbound. Refused
// when nothing is left to compute, and NEEDS_INPUT when no target can be
// chosen or symbols besides it are unbound.
std::variant<std::string, Answer> target_to_solve(const Pack& pack, const Relation& rel, std::string_view key,
                                                  const RelationBindings& st,
                                                  const std::optional<std::string>& asked) {
  std::vector<const Symbol*> missing;
  for (const auto& s : rel.symbols)
    if (!st.bound(s.name)) missing.push_back(&s);
  if (missing.empty())
    return answer_new(Outcome::InvalidInput,
                      fill_template("every quantity of {} is given; leave out the one to compute (or pass target=).", {key}));

  std::optional<std::string> target = asked;
  if (!target) {
    if (missing.size() == 1) {
      target = missing.front()->name;
    } else {
      for (const Symbol* s : missing)
        if (s->name == rel.lhs) target = s->name;
    }
  }

  std::vector<const Symbol*> needed;
  for (const Symbol* s : missing)
    if (!target || s->name != *target) needed.push_back(s);
  if (!target || !needed.empty()) return needs_input_answer(pack, rel, key, needed, target ? *target : rel.lhs);
  return *target;
}

// The one value the stored forms give the target, or the answer refusing
// the inputs for the way the forms failed.
std::variant<FormsValue, Answer> evaluate_target(const Pack& pack, const Relation& rel, const RelationBindings& st,
                                                 const std::string& target) {
  FormsResult result = evaluate_forms(rel, target, st.bindings);
  // The underflow sentence names the inputs in the order they were bound.
  if (auto* underflow = std::get_if<FormsUnderflow>(&result)) underflow->inputs = st.si();
  if (auto* found = std::get_if<FormsValue>(&result)) return *found;
  return impossible_inputs_answer(outcome_of(result), rel, pack, result, st, target);
}

// The re-check of a value that fails in floats, or cannot be made in them,
// made precisely: the relation shown to hold at the value, or to change
// sign within the value's bound (a root lies there, however steeply the
// relation weighs the value's last digit), passes; one that divides by an
// exact zero there has no value (a ratio of two equal radii); one shown not
// to hold refuses the value. A value whose exact residual is small against
// its terms but that no sign change shows to lie near a root (its terms
// cancel whatever the value) has lost its digits: it passes with an
// infinite bound, to stand as a cancellation. Gives the bound against which
// the value's digits are judged, or the refusal. `with` binds the target to
// the value; `r` is the float residual there, if it could be had.
std::variant<double, Answer> precise_recheck(const Pack& pack, const Relation& rel, const RelationBindings& st,
                                             const std::string& target, const FormsValue& found, const Bindings& with,
                                             const std::optional<Residual>& r) {
  const double v = found.value;
  const double b = found.bound;
  const PreciseCheck precise = precise_relation_check(rel.residual_terms, rel.residual_bounded, with).check;
  const double w = std::fmax(std::isfinite(b) ? b : 0.0, std::fabs(v) * 0x1p-50);
  const bool root = precise != PreciseCheck::Undefined && v != 0.0 &&
                    precise_root_between(rel.residual_terms, st.bindings, target, v - w, v + w);
  if (root) return b;
  if (precise == PreciseCheck::Holds) return std::numeric_limits<double>::infinity();

  // Shown not to hold: at the value and everywhere within its bound (a
  // value whose last digit the relation weighs more than its own size is no
  // proof against it).
  const bool shown_off =
      precise == PreciseCheck::Fails &&
      precise_relation_check_between(rel.residual_terms, rel.residual_bounded, st.bindings, target, v - w, v + w)
              .check == PreciseCheck::Fails;
  if (precise == PreciseCheck::Undefined || (!shown_off && !r && !residual_overflows(rel, with)))
    return impossible_inputs_answer(Outcome::InvalidInput, rel, pack, FormsNoValue{target}, st, target);
  // A value that does not pass is withheld with a sentence naming the
  // inputs: either it is shown not to satisfy the relation, or the check
  // went beyond the range of numbers (an overflow or underflow inside it
  // leaves a bound that is not a number) and cannot be made.
  // (A value that only the digits lost below the float range let pass
  // carries that loss in its bound, which is judged with its digits.)
  const bool checkable = shown_off || (r && std::isfinite(r->relative) && std::isfinite(r->relative_bound));
  // A zero that stands for a value whose digits were all lost is no value
  // to name as computed: where it cannot be checked, it is refused as lost
  // when its digits are judged.
  if (checkable || !(v == 0.0 && !(b == 0.0))) {
    std::string sentence = explain_failed_check(rel, pack, target, v, st.si(), checkable);
    return refusal_with_values(Outcome::InvalidInput, fill_template("{}: {}", {rel.name, sentence}), st, target);
  }
  return b;
}

// Re-checks the value against the relation. A zero that stands for a value
// whose digits were all lost (its bound is not zero) was checked where it
// was computed: it is not put back again (zero may divide in the relation,
// or leave a residual that only its lost digits explain), and goes on to be
// refused as lost. A value that passes in floats keeps its bound; one that
// does not is checked precisely. Gives the bound against which the value's
// digits are judged, or the refusal.
std::variant<double, Answer> recheck_value(const Pack& pack, const Relation& rel, const RelationBindings& st,
                                           const std::string& target, const FormsValue& found) {
  const double v = found.value;
  const double b = found.bound;
  Bindings with = st.bindings;
  with.insert_or_assign(target, v);
  auto r = relative_residual(rel, with, target);
  if (!r && v == 0.0 && !(b == 0.0)) r = Residual{0.0, 0.0, 0.0};
  const bool passes = found.shown || (r && (r->relative <= 1e-9 || r->relative <= 4 * r->relative_bound));
  if (passes) return b;
  return precise_recheck(pack, rel, st, target, found, with, r);
}

// A bound relative to the value; a zero whose bound is not zero cannot be
// told from zero at all.
double relative_to(double v, double bound) {
  return v == 0.0 ? (bound > 0.0 || std::isnan(bound) ? std::numeric_limits<double>::infinity() : 0.0)
                  : bound / std::fabs(v);
}

// The OUT_OF_SCOPE sentence of a value of which only about `d` significant
// digits survive cancellation (none worth naming when `d` is 1 or less).
std::string cancellation_message(const Relation& rel, const std::string& desc, const std::string& target,
                                 const Kind& tkind, long long d, double v) {
  if (d <= 1)
    return fill_template(
        "{}: with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel in the formula. "
        "Give the inputs with more significant digits, or check that they are not almost equal by mistake.",
        {rel.name, desc, target});
  const std::string suffix = tkind.unit.empty() || tkind.unit == "1" ? std::string() : " " + tkind.unit;
  const std::string dtext = std::to_string(d);
  const std::string approx = format_g(static_cast<unsigned>(d), v);
  return fill_template(
      "{}: with these inputs only about {} significant digits of {} ({}) are certain (nearly equal quantities "
      "cancel in the formula): {} ≈ {}{}. Give the inputs with more significant digits, or check that they are "
      "not almost equal by mistake.",
      {rel.name, dtext, desc, target, desc, approx, suffix});
}

// Judges how many digits of the value survive: fewer than five (a relative
// bound past 1e-5) refuses it, as lost to underflow where rounding alone
// would let it stand, else as a cancellation. Only a relation whose
// dimensions are consistent is judged. Nothing when the value stands.
std::optional<Answer> lost_digits_refusal(const Pack& pack, const Relation& rel, const RelationBindings& st,
                                          const std::string& target, const std::string& desc, const Kind& tkind,
                                          const FormsValue& found, double lost_bound) {
  const double v = found.value;
  const double u = relative_to(v, lost_bound);
  if (!rel.dimensions_consistent || u <= 1e-5) return std::nullopt;
  // A value that rounding alone would let stand but whose bound grows past
  // the limit from steps that fell below the float range has lost its
  // digits to underflow, not to cancellation. (An infinite underflow part
  // stands on a finite bound of rounding alone.)
  const bool rounding_within =
      std::isinf(found.underflow) || relative_to(v, lost_bound - found.underflow) <= 1e-5;
  if (rounding_within)
    return impossible_inputs_answer(Outcome::InvalidInput, rel, pack, FormsUnderflow{target, st.si()}, st, target);
  double dl = std::floor(-std::log10(u));
  long long d = std::isfinite(dl) && dl > 0 ? static_cast<long long>(dl) : 0;
  return refusal_with_values(Outcome::OutOfScope, cancellation_message(rel, desc, target, tkind, d, v), st, target);
}

// The answer of a value that stands: SOLVED with the value, or
// INTERNAL_ERROR without it for a relation whose dimensions are not
// consistent; every field of the solve filled in.
Answer solved_answer(const Pack& pack, const Relation& rel, const RelationBindings& st, const std::string& target,
                     const std::string& desc, const Kind& tkind, double v, std::vector<std::string> assumptions) {
  if (!rel.requires_tags.empty()) {
    std::string tags;
    for (const auto& t : rel.requires_tags) {
      if (!tags.empty()) tags += ", ";
      tags += underscores_to_blanks(t);
    }
    assumptions.push_back("the situation is: " + tags);
  }

  const bool solved = rel.dimensions_consistent;
  Answer a = answer_new(solved ? Outcome::Solved : Outcome::InternalError, std::string());
  if (solved) a.value = v;
  a.si = st.si();
  a.phrase = desc;
  a.assumptions = std::move(assumptions);
  a.name = rel.name;
  a.equation = rel.equation;
  a.bound_inputs.reserve(st.order.size());
  for (const auto& n : st.order) {
    const Symbol* s = rel.find_symbol(n);
    const Kind* k = s ? pack.find_kind(s->kind) : nullptr;
    auto g = st.given.find(n);
    a.bound_inputs.push_back(BoundInput{n, k ? k->unit : std::string(), st.bindings.at(n),
                                        g != st.given.end() ? g->second : std::string()});
  }
  a.unit = tkind.unit;
  a.solved_for = target;
  a.target = target;
  return a;
}

}  // namespace

Answer solve_relation(const Pack& pack, std::string_view key, const NamedInputs& inputs,
                      const std::optional<std::string>& target_text) {
  const Relation* rel = find_capability(pack.relations, key);
  if (!rel) return answer_new(Outcome::InvalidInput, fill_template("unknown capability '{}'", {cut_for_message(key)}));

  auto given = bind_given_inputs(pack, *rel, key, inputs);
  if (auto* refusal = std::get_if<Answer>(&given)) return std::move(*refusal);
  RelationBindings& st = std::get<RelationBindings>(given);

  std::optional<std::string> asked;
  if (target_text) {
    auto matched = asked_target(pack, *rel, key, *target_text, st);
    if (auto* refusal = std::get_if<Answer>(&matched)) return std::move(*refusal);
    asked = std::move(std::get<std::string>(matched));
  }

  std::vector<std::string> assumptions = rel->assumptions;
  bind_defaults(*rel, asked, st, assumptions);

  auto chosen = target_to_solve(pack, *rel, key, st, asked);
  if (auto* refusal = std::get_if<Answer>(&chosen)) return std::move(*refusal);
  const std::string& target = std::get<std::string>(chosen);

  const Symbol* tsym = rel->find_symbol(target);
  const Kind* tkind = tsym ? pack.find_kind(tsym->kind) : nullptr;
  if (!tkind) return defect();

  auto evaluated = evaluate_target(pack, *rel, st, target);
  if (auto* refusal = std::get_if<Answer>(&evaluated)) return std::move(*refusal);
  const FormsValue& found = std::get<FormsValue>(evaluated);

  auto checked = recheck_value(pack, *rel, st, target, found);
  if (auto* refusal = std::get_if<Answer>(&checked)) return std::move(*refusal);
  const double lost_bound = std::get<double>(checked);

  const std::string desc = symbol_description(*tsym);
  if (auto refusal = lost_digits_refusal(pack, *rel, st, target, desc, *tkind, found, lost_bound))
    return std::move(*refusal);
  return solved_answer(pack, *rel, st, target, desc, *tkind, found.value, std::move(assumptions));
}

}  // namespace vo
