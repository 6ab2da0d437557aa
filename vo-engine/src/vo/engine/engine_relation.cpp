// Solving a formula relation: match the given names to symbols, read each
// value with its unit into SI, apply defaults, choose the target, evaluate
// the stored forms, re-check against the residual, judge cancellation, and
// build the answer, or refuse in one sentence.
#include <algorithm>
#include <cmath>
#include <limits>


#include "vo/engine/engine.hpp"
#include "vo/expr/expr_precise.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/core/num.hpp"
#include "vo/units/units.hpp"
#include "vo/core/text.hpp"

namespace vo {
namespace {

// The symbol listing of messages: "name (kind words/role, unit)".
std::string symbol_listing(const Relation& rel, const Pack& pack) {
  std::string out;
  for (const auto& s : rel.symbols) {
    if (!out.empty()) out += ", ";
    const Kind* k = pack.find_kind(s.kind);
    out += fill_template("{} ({}{}, {})", {s.name, underscores_to_blanks(s.kind),
                                           s.role == "plain" ? std::string() : "/" + s.role,
                                           k ? std::string_view(k->unit) : std::string_view()});
  }
  return out;
}

// The example value of the "give a number and a unit" sentence: 3 in the
// symbol's unit, or for a range that holds no 3, seven tenths of its upper
// limit; a pure number is written bare ("0.7", not "0.7 1").
std::string example_value(const Symbol& sym, const Kind& kind) {
  std::string number = "3";
  if (!sym.range.admits(3.0) && sym.range.upper && sym.range.admits(0.7 * sym.range.upper->value))
    number = format_g(6, 0.7 * sym.range.upper->value);
  if (kind.unit.empty() || kind.unit == "1") return number;
  return number + " " + kind.unit;
}

// How a given value is recorded: to six significant digits with its unit as
// written, more digits when six would not tell it from an end of its range
// (1.000001 is not written "1" against "at most 1"), and a pure number
// without the unit "1".
std::string given_value_text(const Symbol& sym, double written, const std::string& unit, const Unit& parsed,
                             bool difference, double si) {
  const std::string number =
      range_telling_number(sym.range, written, si, 6, parsed.scale, difference ? 0.0 : parsed.offset);
  if (unit.empty() || unit == "1") return number;
  return number + " " + unit;
}

Answer defect() { return answer_new(Outcome::InternalError, std::string(kEngineDefectText)); }

// The state of one call.
struct Solving {
  Bindings bindings;
  std::vector<std::string> order;
  GivenTexts given;

  void bind(const std::string& name, double v, std::string given_text) {
    if (!bindings.count(name)) order.push_back(name);
    bindings.insert_or_assign(name, v);
    given.insert_or_assign(name, std::move(given_text));
  }
  std::vector<std::pair<std::string, double>> si() const {
    std::vector<std::pair<std::string, double>> out;
    out.reserve(order.size());
    for (const auto& n : order) out.emplace_back(n, bindings.at(n));
    return out;
  }
};

Answer refusal_with_values(Outcome outcome, std::string message, const Solving& st,
                           const std::string& target) {
  Answer a = answer_new(outcome, std::move(message));
  a.si = st.si();
  a.solved_for = target;
  return a;
}

Outcome outcome_of(const FormsResult& r) {
  if (std::holds_alternative<FormsSeveral>(r)) return Outcome::Ambiguous;
  if (std::holds_alternative<FormsMagnitude>(r) || std::holds_alternative<FormsUnreliable>(r) ||
      std::holds_alternative<FormsNotSolved>(r))
    return Outcome::OutOfScope;
  return Outcome::InvalidInput;
}

}  // namespace

std::optional<std::string> match_quantity_name(const std::vector<Symbol>& symbols, const Pack& pack,
                                               std::string_view name) {
  for (const auto& s : symbols)
    if (s.name == name) return s.name;

  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    std::string_view kind = name.substr(0, slash);
    std::string_view role = name.substr(slash + 1);
    if (role.empty()) role = "plain";
    const Symbol* found = nullptr;
    int count = 0;
    for (const auto& s : symbols)
      if (s.kind == kind && s.role == role) found = &s, ++count;
    if (count == 1) return found->name;
    return std::nullopt;
  }

  std::string normalised = underscores_to_blanks(lower_text(trim_unicode_space(name)));
  std::string as_kind = normalised;
  for (auto& c : as_kind)
    if (c == ' ') c = '_';
  {
    const Symbol* found = nullptr;
    int count = 0;
    for (const auto& s : symbols)
      if (s.kind == as_kind) found = &s, ++count;
    if (count == 1) return found->name;
  }

  if (auto it = pack.labels.find(normalised); it != pack.labels.end()) {
    const Label& label = it->second;
    const Symbol *both = nullptr, *kind_only = nullptr;
    int both_count = 0, kind_count = 0;
    for (const auto& s : symbols) {
      if (s.kind != label.kind) continue;
      kind_only = &s, ++kind_count;
      if (s.role == label.role) both = &s, ++both_count;
    }
    if (both_count == 1) return both->name;
    if (both_count == 0 && kind_count == 1) return kind_only->name;
    return std::nullopt;
  }

  const Symbol* found = nullptr;
  int count = 0;
  for (const auto& s : symbols)
    if (!s.desc.empty() && lower_text(s.desc) == normalised) found = &s, ++count;
  if (count == 1) return found->name;
  return std::nullopt;
}

Answer solve_relation(const Pack& pack, std::string_view key, const NamedInputs& inputs,
                      const std::optional<std::string>& target_text) {
  const Relation* rel = find_capability(pack.relations, key);
  if (!rel) return answer_new(Outcome::InvalidInput, fill_template("unknown capability '{}'", {cut_for_message(key)}));

  const std::string listing = symbol_listing(*rel, pack);
  Solving st;

  // Inputs, in the order given.
  for (const auto& [in_name, value] : inputs) {
    auto matched = match_quantity_name(rel->symbols, pack, in_name);
    if (!matched)
      return answer_new(Outcome::InvalidInput, fill_template("'{}' is not an input of {}. It takes: {}.", {cut_for_message(in_name), key, listing}));
    const Symbol* sym = rel->find_symbol(*matched);
    const Kind* kind = sym ? pack.find_kind(sym->kind) : nullptr;
    if (!kind) return defect();
    const std::string kind_words = underscores_to_blanks(kind->name);
    auto unreadable = [&, &in_name = in_name, &value = value] {
      return answer_new(Outcome::InvalidInput,
                        fill_template("cannot read {}={}: give a number and a unit of {} (e.g. '{}').",
                                      {cut_for_message(in_name), input_value_repr(value), kind_words,
                                       example_value(*sym, *kind)}));
    };
    auto q = read_quantity(value, kind->unit);
    if (!q) return unreadable();
    auto unit = parse_unit(q->second);
    if (!unit) return unreadable();
    if (!(unit->dimension == kind->dim))
      return answer_new(Outcome::InvalidInput, fill_template("{} is a {}: its unit must be like {}, not '{}'.",
                                                     {cut_for_message(in_name), kind_words, kind->unit, cut_for_message(q->second)}));
    double si = unit->scale * q->first + (kind->difference ? 0.0 : unit->offset);
    // A value that is not a finite number (NaN, or beyond the float range as
    // written or once in SI units) cannot be computed with.
    if (!std::isfinite(q->first) || !std::isfinite(si))
      return answer_new(Outcome::InvalidInput,
                        fill_template("{}={} is not a finite number: give a value between about 1e-308 and 1e308 in "
                                      "size.",
                                      {cut_for_message(in_name), input_value_repr(value)}));
    std::string given_text = given_value_text(*sym, q->first, std::string(trim_unicode_space(q->second)), *unit,
                                              kind->difference, si);
    st.bind(*matched, si, std::move(given_text));
  }

  // The target asked for.
  std::optional<std::string> target;
  if (target_text) {
    auto matched = match_quantity_name(rel->symbols, pack, *target_text);
    if (!matched)
      return answer_new(Outcome::InvalidInput, fill_template("target '{}' is not a quantity of {}. It has: {}.",
                                                     {cut_for_message(*target_text), key, listing}));
    if (st.bindings.count(*matched))
      return answer_new(Outcome::InvalidInput, fill_template("{} is given as an input and asked for as the target.", {*matched}));
    target = *matched;
  }

  std::vector<std::string> assumptions = rel->assumptions;

  // Defaults of the symbols still unbound.
  for (const auto& s : rel->symbols) {
    if (!s.default_value || st.bindings.count(s.name) || (target && *target == s.name)) continue;
    const SymbolDefault& d = *s.default_value;
    auto unit = parse_unit(d.unit);
    if (!unit) continue;
    const std::string assumption = d.assumption.value_or(std::string());
    st.bind(s.name, unit->scale * d.value + unit->offset, "default: " + assumption);
    assumptions.push_back(d.assumption ? *d.assumption : "default " + s.name);
  }

  std::vector<const Symbol*> missing;
  for (const auto& s : rel->symbols)
    if (!st.bindings.count(s.name)) missing.push_back(&s);

  if (!target) {
    if (missing.size() == 1) {
      target = missing.front()->name;
    } else {
      for (const Symbol* s : missing)
        if (s->name == rel->lhs) target = s->name;
    }
  }

  if (missing.empty())
    return answer_new(Outcome::InvalidInput,
                      fill_template("every quantity of {} is given; leave out the one to compute (or pass target=).", {key}));

  std::vector<const Symbol*> needed;
  for (const Symbol* s : missing)
    if (!target || s->name != *target) needed.push_back(s);
  if (!target || !needed.empty()) {
    std::string needs;
    for (const Symbol* s : needed) {
      if (!needs.empty()) needs += ", ";
      const Kind* k = pack.find_kind(s->kind);
      needs += fill_template("{} ({}, {})", {s->name, s->desc.empty() ? std::string_view(s->kind) : s->desc,
                                             k ? std::string_view(k->unit) : std::string_view()});
    }
    const std::string head = target ? *target : rel->lhs;
    std::string example;
    for (const auto& s : rel->symbols) {
      if (s.name == head) continue;
      if (!example.empty()) example += ", ";
      const Kind* k = pack.find_kind(s.kind);
      example += fill_template("{}='... {}'", {s.name, k ? std::string_view(k->unit) : std::string_view()});
    }
    return answer_new(Outcome::NeedsInput, fill_template("{} needs {}. Example: solve({}, {}).",
                                                 {key, needs, str_repr(key), example}));
  }

  const Symbol* tsym = rel->find_symbol(*target);
  const Kind* tkind = tsym ? pack.find_kind(tsym->kind) : nullptr;
  if (!tkind) return defect();

  // Evaluate the stored forms.
  FormsResult result = evaluate_forms(*rel, *target, st.bindings);
  // The underflow sentence names the inputs in the order they were bound.
  if (auto* underflow = std::get_if<FormsUnderflow>(&result)) underflow->inputs = st.si();
  if (!std::holds_alternative<FormsValue>(result)) {
    std::string sentence = explain_impossible_inputs(*rel, pack, result, st.given);
    return refusal_with_values(outcome_of(result), fill_template("{}: {}", {rel->name, sentence}), st, *target);
  }
  const FormsValue& found = std::get<FormsValue>(result);
  const double v = found.value;
  const double b = found.bound;
  const double b_underflow = found.underflow;

  // Re-check the value against the relation. A zero that stands for a value
  // whose digits were all lost (its bound is not zero) was checked where it
  // was computed: it is not put back again (zero may divide in the relation,
  // or leave a residual that only its lost digits explain), and goes on to
  // be refused as lost.
  Bindings with = st.bindings;
  with.insert_or_assign(*target, v);
  auto r = relative_residual(*rel, with, *target);
  if (!r && v == 0.0 && !(b == 0.0)) r = Residual{0.0, 0.0, 0.0};
  // Where the check fails in floats, or cannot be made in them, it is made
  // precisely: the relation shown to hold at the value, or to change sign
  // within the value's bound (a root lies there, however steeply the
  // relation weighs the value's last digit), passes; one that divides by an
  // exact zero there has no value (a ratio of two equal radii); one shown
  // not to hold refuses the value.
  const bool passes = found.shown || (r && (r->relative <= 1e-9 || r->relative <= 4 * r->relative_bound));
  // A value whose exact residual is small against its terms but that no
  // sign change shows to lie near a root (its terms cancel whatever the
  // value) has lost its digits: it stands as a cancellation.
  double lost_bound = b;
  if (!passes) {
    const PreciseCheck precise = precise_relation_check(rel->residual_terms, rel->residual_bounded, with).check;
    const double w = std::fmax(std::isfinite(b) ? b : 0.0, std::fabs(v) * 0x1p-50);
    const bool root = precise != PreciseCheck::Undefined && v != 0.0 &&
                      precise_root_between(rel->residual_terms, st.bindings, *target, v - w, v + w);
    if (root || precise == PreciseCheck::Holds) {
      r = Residual{0.0, 0.0, 0.0};
      if (!root) lost_bound = std::numeric_limits<double>::infinity();
    } else {
      // Shown not to hold: at the value and everywhere within its bound (a
      // value whose last digit the relation weighs more than its own size
      // is no proof against it).
      const bool shown_off =
          precise == PreciseCheck::Fails &&
          precise_relation_check_between(rel->residual_terms, rel->residual_bounded, st.bindings, *target, v - w,
                                         v + w)
                  .check == PreciseCheck::Fails;
      if (precise == PreciseCheck::Undefined || (!shown_off && !r && !residual_overflows(*rel, with))) {
        std::string sentence = explain_impossible_inputs(*rel, pack, FormsNoValue{*target}, st.given);
        return refusal_with_values(Outcome::InvalidInput, fill_template("{}: {}", {rel->name, sentence}), st,
                                   *target);
      }
      // A value that does not pass is withheld with a sentence naming the
      // inputs: either it is shown not to satisfy the relation, or the check
      // went beyond the range of numbers (an overflow or underflow inside it
      // leaves a bound that is not a number) and cannot be made.
      // (A value that only the digits lost below the float range let pass
      // carries that loss in its bound, which is judged below.)
      const bool checkable = shown_off || (r && std::isfinite(r->relative) && std::isfinite(r->relative_bound));
      // A zero that stands for a value whose digits were all lost is no value
      // to name as computed: where it cannot be checked, it is refused as lost
      // below.
      if (checkable || !(v == 0.0 && !(b == 0.0))) {
        std::string sentence = explain_failed_check(*rel, pack, *target, v, st.si(), checkable);
        return refusal_with_values(Outcome::InvalidInput, fill_template("{}: {}", {rel->name, sentence}), st,
                                   *target);
      }
    }
  }

  // How many digits survive cancellation. A zero whose bound is not zero
  // cannot be told from zero at all.
  auto relative = [&](double bound) {
    return v == 0.0 ? (bound > 0.0 || std::isnan(bound) ? std::numeric_limits<double>::infinity() : 0.0)
                    : bound / std::fabs(v);
  };
  const double u = relative(lost_bound);
  const std::string desc = symbol_description(*tsym);
  // A value that rounding alone would let stand but whose bound grows past
  // the limit from steps that fell below the float range has lost its
  // digits to underflow, not to cancellation. (An infinite underflow part
  // stands on a finite bound of rounding alone.)
  const bool rounding_within = std::isinf(b_underflow) || relative(lost_bound - b_underflow) <= 1e-5;
  if (rel->dimensions_consistent && !(u <= 1e-5) && rounding_within) {
    std::string sentence = explain_impossible_inputs(*rel, pack, FormsUnderflow{*target, st.si()}, st.given);
    return refusal_with_values(Outcome::InvalidInput, fill_template("{}: {}", {rel->name, sentence}), st, *target);
  }
  if (rel->dimensions_consistent && !(u <= 1e-5)) {
    double dl = std::floor(-std::log10(u));
    long long d = std::isfinite(dl) && dl > 0 ? static_cast<long long>(dl) : 0;
    std::string message;
    if (d <= 1) {
      message = fill_template(
          "{}: with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel in the formula. "
          "Give the inputs with more significant digits, or check that they are not almost equal by mistake.",
          {rel->name, desc, *target});
    } else {
      const std::string suffix = tkind->unit.empty() || tkind->unit == "1" ? std::string() : " " + tkind->unit;
      const std::string dtext = std::to_string(d);
      const std::string approx = format_g(static_cast<unsigned>(d), v);
      message = fill_template(
          "{}: with these inputs only about {} significant digits of {} ({}) are certain (nearly equal quantities "
          "cancel in the formula): {} ≈ {}{}. Give the inputs with more significant digits, or check that they are "
          "not almost equal by mistake.",
          {rel->name, dtext, desc, *target, desc, approx, suffix});
    }
    return refusal_with_values(Outcome::OutOfScope, std::move(message), st, *target);
  }

  if (!rel->requires_tags.empty()) {
    std::string tags;
    for (const auto& t : rel->requires_tags) {
      if (!tags.empty()) tags += ", ";
      tags += underscores_to_blanks(t);
    }
    assumptions.push_back("the situation is: " + tags);
  }

  const bool solved = rel->dimensions_consistent;
  Answer a = answer_new(solved ? Outcome::Solved : Outcome::InternalError, std::string());
  if (solved) a.value = v;
  a.si = st.si();
  a.phrase = desc;
  a.assumptions = std::move(assumptions);
  a.name = rel->name;
  a.equation = rel->equation;
  a.bound_inputs.reserve(st.order.size());
  for (const auto& n : st.order) {
    const Symbol* s = rel->find_symbol(n);
    const Kind* k = s ? pack.find_kind(s->kind) : nullptr;
    auto g = st.given.find(n);
    a.bound_inputs.push_back(BoundInput{n, k ? k->unit : std::string(), st.bindings.at(n),
                                        g != st.given.end() ? g->second : std::string()});
  }
  a.unit = tkind->unit;
  a.solved_for = *target;
  a.target = *target;
  return a;
}

}  // namespace vo
