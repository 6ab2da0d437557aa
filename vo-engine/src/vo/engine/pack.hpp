// A model's capability pack: the records built once from the pack document
// (quantity kinds, formula relations with their stored rearrangements,
// procedures, phrase labels, reader word lists, documented questions) and the
// loader that builds them. After loading, a Pack is only read, from any
// thread, without locks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "vo/core/helper_threads.hpp"
#include "vo/core/fallible.hpp"
#include "vo/expr/expr.hpp"
#include "vo/core/json.hpp"
#include "vo/core/json_tape.hpp"
#include "vo/core/num.hpp"
#include "vo/engine/native.hpp"
#include "vo/units/units.hpp"

namespace vo {

// Hash and equality for text-keyed maps that accept a string_view lookup
// without building a string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
struct TextEq {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, TextEq>;

// A quantity kind: its SI unit text, its dimension, and whether its values
// are differences (a temperature difference takes no unit offset).
struct Kind {
  std::string name;
  std::string unit;
  Dimension dim;
  bool difference = false;
};

// A phrase label of the question reader: the kind and role it names.
struct Label {
  std::string kind;
  std::string role;
};

struct SymbolDefault {
  double value = 0.0;
  std::string unit;
  std::optional<std::string> assumption;
  std::vector<std::string> unless;
};

// The sign a symbol keeps: "positive" (above 0), "nonnegative" (0 or more)
// or "any"; none for any other text.
enum class SymbolSign { Any, Positive, Nonnegative };
std::optional<SymbolSign> symbol_sign(std::string_view text);

// A bound of a symbol's value beyond its sign: the value, the text messages
// write for it (as a procedure input's limit), and whether the bound itself
// is outside the range.
struct SymbolLimit {
  double value = 0.0;
  std::string text;
  bool exclusive = false;
};

// The values a symbol may take: its sign, at most one lower and one upper
// limit, and the pack's sentence of why the limits hold (empty when it
// gives none).
struct SymbolRange {
  SymbolSign sign = SymbolSign::Any;
  std::optional<SymbolLimit> lower;
  std::optional<SymbolLimit> upper;
  std::string reason;

  // Whether v lies in the range; NaN passes.
  bool admits(double v) const;
  // Whether every value of the range lies above zero (zero itself is refused).
  bool above_zero() const;
  // How far v lies outside the range (0 inside, and for NaN).
  double distance(double v) const;
  // The end of the range nearest v when v lies outside and that end belongs
  // to the range (a closed limit, or zero for "nonnegative"); none otherwise.
  std::optional<double> closed_end_near(double v) const;
  // Whether v is an end of the range: a limit's value, or zero for a sign.
  bool is_end(double v) const;
  // Whether a value shown as `shown` (a rounding of v) tells v's place
  // against the range: on the same side of every end, and an end itself
  // only when v is that end.
  bool shows_place(double v, double shown) const;
  // The requirement in words: "greater than zero", "above zero and at most
  // 1", "greater than 1, since <reason>"; empty for a range without bounds.
  std::string requirement() const;
};

// One quantity of a formula relation.
struct Symbol {
  std::string name;
  std::string kind;
  std::string role;  // "plain" when the document gives none
  std::string sign;  // "positive", "nonnegative" or "any"
  std::string desc;
  std::optional<SymbolDefault> default_value;  // the document's "default"
  SymbolRange range;     // the sign with the document's "limits"
  bool percent = false;  // a percentage of a whole: "70 %" is how 0.7 is written
};

// One stored rearrangement of a relation solved for one target.
struct Form {
  std::optional<FormulaExpr> alt;
  std::vector<FormulaExpr> variants;
  FormulaExpr form = FormulaExpr::num(0.0);
  std::vector<FormulaExpr> terms;
  std::vector<FormulaExpr> bounded_terms;
};

// A formula capability.
struct Relation {
  std::string key;
  std::string name;
  std::string equation;
  std::string lhs;
  std::vector<Symbol> symbols;             // in the document's "order"
  TextMap<std::vector<Form>> forms;        // target symbol -> its forms
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_tags;  // the document's "requires"
  std::vector<std::string> excludes;
  bool dimensions_consistent = false;
  std::vector<FormulaExpr> residual_terms;
  std::vector<FormulaExpr> residual_bounded;
  std::string family;
  std::vector<std::string> examples;

  // The symbol of that name, or nullptr.
  const Symbol* find_symbol(std::string_view name) const;
};

// A bound of a procedure input: its value and the text messages write.
struct InputLimit {
  double value = 0.0;
  std::string text;
};

struct ProcedureInput {
  std::string symbol;
  std::string kind;
  std::string meaning;
  bool required = true;
  std::string type;
  std::vector<std::string> choices;
  std::optional<InputLimit> min;
  std::optional<InputLimit> max;
  std::optional<std::uint64_t> min_length;
  std::optional<std::uint64_t> max_length;
  bool percent = false;  // a pure number that may be written as a percentage ("60 %")
};

struct ProcedureOutput {
  std::string symbol;
  std::string kind;
  std::string meaning;
  std::optional<FormulaExpr> expr;
};

struct ProcedureCondition {
  std::string text;
  FormulaExpr diff = FormulaExpr::num(0.0);
  std::string op;
};

struct ProcedureEquation {
  FormulaExpr lhs = FormulaExpr::num(0.0);
  FormulaExpr rhs = FormulaExpr::num(0.0);
};

// A procedure capability, computed by the model's code (native) or from its
// outputs' stored expressions.
struct Procedure {
  std::string key;
  std::string name;
  std::string method;
  std::string primary;
  std::vector<ProcedureInput> inputs;
  std::vector<ProcedureOutput> outputs;
  std::vector<ProcedureCondition> conditions;
  std::vector<ProcedureEquation> equations;
  std::vector<std::string> assumptions;
  std::string structured_example;
  bool native = false;
  std::string topic;
  std::vector<std::string> keywords;
  std::vector<std::string> templates;
  std::vector<std::string> questions;
};

// What the search layer derives from a pack's content and keeps with the
// pack, so that it is derived once per pack object: the index cache's key.
// It is no part of the content: a copy, a move or an assignment starts
// without it. Only the index cache reads or writes it, under its lock.
struct PackCacheKey {
  PackCacheKey() = default;
  PackCacheKey(const PackCacheKey&) noexcept {}
  PackCacheKey& operator=(const PackCacheKey&) noexcept {
    known = false;
    return *this;
  }

  bool known = false;
  std::uint64_t fingerprint = 0;
  // Where the pack's lists and texts were and how long they were when the
  // key was derived: one replaced, grown or shrunk since has it derived again.
  std::array<std::uintptr_t, 9> shape{};
};

// One model's capability pack.
struct Pack {
  std::string model;
  std::string distribution;
  std::string version;
  std::vector<Relation> relations;
  std::vector<Procedure> procedures;
  // Read once, when the search index is built; kept compact until then.
  JsonDocument forms;  // documented questions: an array of JSON objects, else null
  JsonDocument terms;  // the reader word lists; null when absent
  TextMap<Kind> kinds;
  TextMap<Label> labels;
  NativeHook native;  // empty after loading; the model's accessor fills it
  mutable PackCacheKey cache_key;

  const Kind* find_kind(std::string_view name) const;
};

// Builds a Pack from the whole text of a pack document: the pack, or the
// text of the first fault met. Never throws on bad data. A pack read from a
// lasting text (one built into the program) refers to it for its documented
// questions and word lists instead of copying them. A document with many
// relations has them read by helper threads as well (`threads`); the pack
// and the fault reported are the same either way.
Fallible<Pack> load_pack(std::string_view text, TextLife life = TextLife::Passing,
                         HelperThreads threads = HelperThreads::BySize);

// The first record, in list order, whose key equals `key` byte for byte.
template <class Record>
const Record* find_capability(const std::vector<Record>& records, std::string_view key) {
  // (The size and the first byte first: readers look keys up many times a
  // question, and most keys differ there.)
  for (const auto& r : records)
    if (r.key.size() == key.size() && (key.empty() || r.key.front() == key.front()) && r.key == key) return &r;
  return nullptr;
}

// Lenient member readers of a Json value or a JsonView alike: a value that
// is not an object has no members.
// The member's text when it is a JSON string, else the empty text.
template <class J>
std::string json_string(const J& object, std::string_view member) {
  const auto m = object.find(member);
  return m && m->is_string() ? std::string(m->text()) : std::string();
}
// The string elements of the member when it is an array, else empty.
template <class J>
std::vector<std::string> json_string_list(const J& object, std::string_view member) {
  std::vector<std::string> out;
  const auto m = object.find(member);
  if (!m || !m->is_array()) return out;
  out.reserve(m->items().size());
  for (const auto& item : m->items())
    if (item.is_string()) out.emplace_back(item.text());
  return out;
}
// An array of expression nodes, read in order; "expected a list" for a value
// that is no array (null stands for a missing member).
Fallible<std::vector<FormulaExpr>> read_term_list(const Json* value);

}  // namespace vo
