// Binding the values a question states (and the values its wording implies)
// to the input symbols of one formula relation.
#include <cmath>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/core/num.hpp"

namespace vo {

namespace {

constexpr float kAssignMargin = 1.25f;
constexpr float kOnlyFitBonus = 1.0f;

// Description words of a symbol and the words of every phrase label that
// names its kind and role.
WordSet symbol_words(const PhraseTables& phrases, const Symbol& s) {
  WordSet out = word_set(index_words(s.desc));
  if (auto it = phrases.label_index_words.find({s.kind, s.role}); it != phrases.label_index_words.end())
    out.insert(it->second.begin(), it->second.end());
  return out;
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
  if (!facts.values.empty() && !inputs.empty() && !pack.kinds.empty()) {
    std::vector<WordSet> words;
    words.reserve(inputs.size());
    for (const Symbol* s : inputs) words.push_back(symbol_words(phrases, *s));
    for (std::size_t r = 0; r < facts.values.size(); ++r) {
      const StatedValue& v = facts.values[r];
      std::size_t fitting = 0;
      for (const Kind* k : kinds)
        if (k && k->dim == v.dimension) ++fitting;
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!kinds[c] || !(kinds[c]->dim == v.dimension)) continue;
        rows[r][c] = phrase_match_score(v.phrase_words, words[c], idf) + (fitting == 1 ? kOnlyFitBonus : 0.0f);
      }
    }
  }

  const ValueAssignment assigned = assign_values(rows, kAssignMargin);
  FormulaBinding out;
  out.unplaced = assigned.open_rows.size();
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
