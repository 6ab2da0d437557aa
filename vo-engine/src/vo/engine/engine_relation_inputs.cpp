// Reading what a formula relation is given: user-given names matched to the
// relation's symbols, each value read with its unit into SI and recorded as
// it was given, the target asked for, and the symbols' defaults.
#include "vo/engine/engine_relation_inputs.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "vo/core/num.hpp"
#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/units/units.hpp"

namespace vo {
namespace {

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

Answer invalid(std::string message) { return answer_new(Outcome::InvalidInput, std::move(message)); }

// The unit a given value is written in, or nothing when the text is no
// unit. parse_unit is a pure function of its text, and the answers of one
// thread read the same few unit texts again and again ("W/(m^2*K)" of every
// heat transfer coefficient): each thread keeps what it has read, and starts
// over when its store is full. Longer texts are read each time.
std::optional<Unit> unit_of(std::string_view text) {
  constexpr std::size_t kKeptUnits = 256;
  constexpr std::size_t kKeptUnitBytes = 64;
  auto read = [&] {
    Fallible<Unit> unit = parse_unit(text);
    return unit ? std::optional<Unit>(*unit) : std::nullopt;
  };
  if (text.size() > kKeptUnitBytes) return read();
  thread_local std::unordered_map<std::string, std::optional<Unit>> kept;
  const std::string key(text);
  if (const auto it = kept.find(key); it != kept.end()) return it->second;
  std::optional<Unit> unit = read();
  if (kept.size() >= kKeptUnits) kept.clear();
  kept.emplace(key, unit);
  return unit;
}

// One given input read: the symbol it binds, its SI value and how it was given.
struct GivenValue {
  std::string symbol;
  double si;
  std::string text;
};

// Reads one given input: its name matched to a symbol, its value read with
// its unit (the kind's SI unit when none is written), the unit's dimension
// checked against the kind's, and the SI value required to be finite.
std::variant<GivenValue, Answer> read_given_input(const Pack& pack, const Relation& rel, std::string_view key,
                                                  const std::string& in_name, const InputValue& value) {
  auto matched = match_quantity_name(rel.symbols, pack, in_name);
  if (!matched)
    return invalid(fill_template("'{}' is not an input of {}. It takes: {}.",
                                 {cut_for_message(in_name), key, symbol_listing(rel, pack)}));
  const Symbol* sym = rel.find_symbol(*matched);
  const Kind* kind = sym ? pack.find_kind(sym->kind) : nullptr;
  if (!kind) return answer_new(Outcome::InternalError, std::string(kEngineDefectText));
  const std::string kind_words = underscores_to_blanks(kind->name);
  auto unreadable = [&] {
    return invalid(fill_template("cannot read {}={}: give a number and a unit of {} (e.g. '{}').",
                                 {cut_for_message(in_name), input_value_repr(value), kind_words,
                                  example_value(*sym, *kind)}));
  };
  auto q = read_quantity(value, kind->unit);
  if (!q) return unreadable();
  const std::optional<Unit> unit = unit_of(q->second);
  if (!unit) return unreadable();
  if (!(unit->dimension == kind->dim))
    return invalid(fill_template("{} is a {}: its unit must be like {}, not '{}'.",
                                 {cut_for_message(in_name), kind_words, kind->unit, cut_for_message(q->second)}));
  double si = unit->scale * q->first + (kind->difference ? 0.0 : unit->offset);
  // A value that is not a finite number (NaN, or beyond the float range as
  // written or once in SI units) cannot be computed with.
  if (!std::isfinite(q->first) || !std::isfinite(si))
    return invalid(fill_template("{}={} is not a finite number: give a value between about 1e-308 and 1e308 in "
                                 "size.",
                                 {cut_for_message(in_name), input_value_repr(value)}));
  std::string text =
      given_value_text(*sym, q->first, std::string(trim_unicode_space(q->second)), *unit, kind->difference, si);
  return GivenValue{*matched, si, std::move(text)};
}

}  // namespace

void RelationBindings::bind(const std::string& name, double v, std::string given_text) {
  if (!bindings.count(name)) order.push_back(name);
  bindings.insert_or_assign(name, v);
  given.insert_or_assign(name, std::move(given_text));
}

std::vector<std::pair<std::string, double>> RelationBindings::si() const {
  std::vector<std::pair<std::string, double>> out;
  out.reserve(order.size());
  for (const auto& n : order) out.emplace_back(n, bindings.at(n));
  return out;
}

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

std::variant<RelationBindings, Answer> bind_given_inputs(const Pack& pack, const Relation& rel, std::string_view key,
                                                         const NamedInputs& inputs) {
  RelationBindings st;
  for (const auto& [in_name, value] : inputs) {
    auto read = read_given_input(pack, rel, key, in_name, value);
    if (auto* refusal = std::get_if<Answer>(&read)) return std::move(*refusal);
    auto& given = std::get<GivenValue>(read);
    st.bind(given.symbol, given.si, std::move(given.text));
  }
  return st;
}

std::variant<std::string, Answer> asked_target(const Pack& pack, const Relation& rel, std::string_view key,
                                               const std::string& target_text, const RelationBindings& st) {
  auto matched = match_quantity_name(rel.symbols, pack, target_text);
  if (!matched)
    return invalid(fill_template("target '{}' is not a quantity of {}. It has: {}.",
                                 {cut_for_message(target_text), key, symbol_listing(rel, pack)}));
  if (st.bound(*matched))
    return invalid(fill_template("{} is given as an input and asked for as the target.", {*matched}));
  return *matched;
}

void bind_defaults(const Relation& rel, const std::optional<std::string>& target, RelationBindings& st,
                   std::vector<std::string>& assumptions) {
  for (const auto& s : rel.symbols) {
    if (!s.default_value || st.bound(s.name) || (target && *target == s.name)) continue;
    const SymbolDefault& d = *s.default_value;
    auto unit = parse_unit(d.unit);
    if (!unit) continue;
    const std::string assumption = d.assumption.value_or(std::string());
    st.bind(s.name, unit->scale * d.value + unit->offset, "default: " + assumption);
    assumptions.push_back(d.assumption ? *d.assumption : "default " + s.name);
  }
}

}  // namespace vo
