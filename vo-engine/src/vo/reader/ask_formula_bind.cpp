// Binding the values a question states (and the values its wording implies)
// to the input symbols of one formula relation.
#include <array>
#include <cmath>
#include <optional>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/core/num.hpp"
#include "vo/core/text.hpp"

namespace vo {

namespace {

constexpr float kAssignMargin = 1.25f;
constexpr float kOnlyFitBonus = 1.0f;
// A value written after a symbol of the relation ("Re = 1000") goes to that
// symbol before any other reading of its words.
constexpr float kNamedSymbolScore = 1000.0f;

// Description words of a symbol and the words of every phrase label that
// names its kind and role.
WordSet symbol_words(const PhraseTables& phrases, const Symbol& s) {
  WordSet out = word_set(index_words(s.desc));
  if (auto it = phrases.label_index_words.find({s.kind, s.role}); it != phrases.label_index_words.end())
    out.insert(it->second.begin(), it->second.end());
  return out;
}

// The relation symbol that a value's written symbol names, if any.
const Symbol* named_relation_symbol(const Relation& relation, const StatedValue& v) {
  if (!v.symbol) return nullptr;
  return named_symbol(*v.symbol, v.spelled_symbol_known, [&](std::string_view w) -> const Symbol* {
    for (const Symbol& s : relation.symbols)
      if (lower_text(s.name) == w) return &s;
    return nullptr;
  });
}

// The hyphenated word before the value that holds the words of one of the
// symbol's own hyphenated words in another order ("fuel-air" beside an
// air-fuel ratio), if any.
std::optional<std::string> reordered_compound(const PhraseTables& phrases, const StatedValue& v, const Symbol& s) {
  std::vector<std::string> texts{lower_text(s.desc)};
  for (const LabelPhrase& l : phrases.labels)
    if (l.kind == s.kind && l.role == s.role) texts.push_back(l.phrase);
  for (const std::string& w : v.names.whole_before)
    if (w.find('-') != std::string::npos)
      for (const std::string& text : texts)
        if (reorders_hyphenated(w, text)) return w;
  return std::nullopt;
}

// The longest labels of the words that name a value: those before it,
// after it, owned and around, in that order.
using ValueLabels = std::array<LongestLabel, 4>;

ValueLabels value_labels(const PhraseTables& phrases, const StatedValue& v) {
  return {longest_label(phrases, v.names.before), longest_label(phrases, v.names.after),
          longest_label(phrases, v.names.owned), longest_label(phrases, v.names.around)};
}

// The words that name a value when they name another quantity of the
// symbol's kind: a phrase label of that kind with another role ("radius"
// beside a diameter, "thick" beside a half-thickness, "speed of sound"
// beside a flow speed), and none of the symbol's own; a label right before
// the value of another kind of the value's dimension ("friction factor"
// beside a loss coefficient); or a reordered compound word. `labels` are
// the value's value_labels, `own` the symbol's symbol_words.
std::optional<std::string> other_name(const Pack& pack, const PhraseTables& phrases, const StatedValue& v,
                                      const ValueLabels& labels, const Symbol& s, const WordSet& own) {
  std::optional<std::string> other;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const LongestLabel& found = labels[k];
    if (!found.label || found.tied) continue;
    if (found.label->kind != s.kind) {
      const Kind* kind = pack.find_kind(found.label->kind);
      // Only the words before the value name it so.
      if (k == 0 && kind && kind->dim == v.dimension && !other) other = found.label->phrase;
      continue;
    }
    if (found.label->role == s.role) return std::nullopt;
    // A label whose words all describe the symbol names it all the same
    // ("diameter" beside an inlet diameter).
    bool described = true;
    for (const std::string& w : found.label->words) {
      const std::string n = normalize_word(w);
      if (!is_stop_word(n) && !own.count(n)) described = false;
    }
    if (described) continue;
    if (found.label->role != "plain" && !other) other = found.label->phrase;
  }
  if (other) return other;
  return reordered_compound(phrases, v, s);
}

}  // namespace

namespace {

// Binds what can be placed; the stated values left open are counted in
// `unplaced`.
FormulaBinding bind_values(const Pack& pack, const Relation& relation, std::string_view target,
                           const QuestionFacts& facts, const PhraseTables& phrases,
                           const std::unordered_map<std::string, float>& idf, bool stop_at_open_row) {
  std::vector<const Symbol*> inputs;
  for (const auto& s : relation.symbols)
    if (s.name != target) inputs.push_back(&s);

  std::vector<const Kind*> kinds;
  kinds.reserve(inputs.size());
  for (const Symbol* s : inputs) kinds.push_back(pack.find_kind(s->kind));

  ScoreMatrix rows(facts.values.size(), std::vector<float>(inputs.size(), 0.0f));
  std::uint64_t named_elsewhere = 0;
  std::vector<std::optional<std::string>> notes(facts.values.size());
  if (!facts.values.empty() && !inputs.empty() && !pack.kinds.empty()) {
    std::vector<WordSet> words;
    words.reserve(inputs.size());
    for (const Symbol* s : inputs) words.push_back(symbol_words(phrases, *s));
    for (std::size_t r = 0; r < facts.values.size(); ++r) {
      const StatedValue& v = facts.values[r];
      std::size_t fitting = 0;
      for (const Kind* k : kinds)
        if (k && k->dim == v.dimension) ++fitting;
      // "SYM = v" with SYM a symbol of the relation binds only to SYM; to
      // none when SYM is the asked one or a symbol of another capability
      // only.
      const Symbol* named = named_relation_symbol(relation, v);
      std::optional<ValueLabels> labels;
      if (!named && v.symbol && v.known_symbol) {
        ++named_elsewhere;
        continue;
      }
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!kinds[c] || !(kinds[c]->dim == v.dimension)) continue;
        if (named && named != inputs[c]) continue;
        if (!named) {
          if (!labels) labels = value_labels(phrases, v);
          if (auto name = other_name(pack, phrases, v, *labels, *inputs[c], words[c])) {
            if (!notes[r]) notes[r] = v.label + " is named '" + *name + "', which is not " + inputs[c]->name;
            continue;
          }
        }
        rows[r][c] = named ? kNamedSymbolScore
                           : phrase_match_score(v.phrase_words, words[c], idf) + (fitting == 1 ? kOnlyFitBonus : 0.0f);
      }
    }
  }

  const ValueAssignment assigned = assign_values(rows, kAssignMargin);
  FormulaBinding out;
  out.unplaced = assigned.open_rows.size();
  out.named_elsewhere = named_elsewhere;
  for (std::size_t r : assigned.open_rows)
    if (notes[r]) out.doubts.push_back(*notes[r]);
  if (out.unplaced > 0 && stop_at_open_row) return out;

  BoundInputs bound;
  for (const auto& [r, c] : assigned.pairs) bind_input(bound, inputs[c]->name, InputValue::text(facts.values[r].label));

  // Values the wording implies; a stated value always comes first. An entry
  // without a usable number binds nothing.
  for (const auto& e : phrases.terms.implied) {
    if (!std::isfinite(e.value) || !words_occur(e.words, facts.words)) continue;
    for (const Symbol* s : inputs) {
      if (s->kind != e.kind || s->role != e.role || bound.count(s->name)) continue;
      bind_input(bound, s->name, InputValue::text(float_repr(e.value) + " " + e.unit));
      break;
    }
  }

  for (const Symbol* s : inputs) {
    if (bound.count(s->name)) continue;
    if (!s->default_value) {
      out.needs.push_back(s->name);
      continue;
    }
    if (facts.tags.empty()) continue;
    for (const auto& tag : s->default_value->unless) {
      if (facts.tags.count(tag)) {
        out.needs.push_back(s->name);
        break;
      }
    }
  }
  for (const auto& s : relation.symbols)
    if (auto v = take_input(bound, s.name)) out.inputs.emplace_back(s.name, std::move(*v));
  return out;
}

}  // namespace

std::optional<FormulaBinding> bind_stated_values(const Pack& pack, const Relation& relation, std::string_view target,
                                                 const QuestionFacts& facts, const PhraseTables& phrases,
                                                 const std::unordered_map<std::string, float>& idf) {
  FormulaBinding out = bind_values(pack, relation, target, facts, phrases, idf, true);
  if (out.unplaced > 0) return std::nullopt;
  return out;
}

FormulaBinding bind_what_fits(const Pack& pack, const Relation& relation, std::string_view target,
                              const QuestionFacts& facts, const PhraseTables& phrases,
                              const std::unordered_map<std::string, float>& idf) {
  return bind_values(pack, relation, target, facts, phrases, idf, false);
}

}  // namespace vo
