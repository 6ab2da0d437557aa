// The formula reader's entry: target symbol, situations, binding and the
// Reading of each candidate formula relation.
#include "vo/reader/ask_formula.hpp"

#include <algorithm>

#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

std::vector<std::string> underscore_pieces(std::string_view s) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= s.size()) {
    std::size_t cut = s.find('_', from);
    if (cut == std::string_view::npos) cut = s.size();
    if (cut > from) out.emplace_back(s.substr(from, cut - from));
    from = cut + 1;
  }
  return out;
}

// The symbol the question asks for, or nullptr when the relation has none
// or cannot tell two apart.
const Symbol* target_symbol(const Relation& relation, const AskedQuantity& asked) {
  const AskedLabel& label = *asked.label;
  std::vector<const Symbol*> fitting;
  for (const auto& s : relation.symbols)
    if (s.kind == label.kind && (label.role == "plain" || s.role == label.role)) fitting.push_back(&s);
  if (fitting.empty()) return nullptr;
  if (fitting.size() == 1) return fitting[0];
  std::vector<std::pair<std::size_t, const Symbol*>> ranked;
  for (const Symbol* s : fitting) ranked.emplace_back(shared_word_count(asked.set, word_set(index_words(s->desc))), s);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (ranked[0].first > 0 && ranked[0].first != ranked[1].first) return ranked[0].second;
  return nullptr;
}

std::string spaced_tag(std::string tag) {
  std::replace(tag.begin(), tag.end(), '_', ' ');
  return tag;
}

// The first extra asked word that neither names the target nor is a
// generic word, if any.
std::optional<std::string> foreign_asked_word(const Symbol& target, const AskedQuantity& asked) {
  if (asked.extra.empty()) return std::nullopt;
  WordSet target_words = word_set(index_words(target.desc));
  for (const auto& p : underscore_pieces(target.kind)) target_words.insert(normalize_word(p));
  for (const auto& p : underscore_pieces(target.role)) target_words.insert(normalize_word(p));
  for (const auto& w : asked.extra)
    if (!target_words.count(w) && !is_collection_word(w)) return w;
  return std::nullopt;
}

}  // namespace

FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const std::vector<ScoredEntry>& candidates, float /*best_score*/) {
  FormulaReadings out;
  const PhraseTables& phrases = index.phrases;
  const QuestionFacts facts = read_question_facts(pack, phrases.terms, tokens);
  const AskedQuantity asked = read_asked_quantity(phrases, tokens);
  out.notes = facts.notes;

  const std::size_t count = std::min(candidates.size(), kFormulaCandidates);
  for (std::size_t i = 0; i < count && asked.label && !pack.relations.empty(); ++i) {
    const ScoredEntry& candidate = candidates[i];
    if (candidate.entry >= index.entries.size()) continue;
    const Relation* relation = find_capability(pack.relations, index.entries[candidate.entry].key);
    if (!relation) continue;

    const Symbol* target = target_symbol(*relation, asked);
    if (!target) continue;

    Reading reading;
    reading.capability = relation->key;
    reading.target = target->name;
    for (const auto& tag : relation->requires_tags)
      if (!facts.tags.count(tag)) reading.doubts.push_back("the situation '" + spaced_tag(tag) + "' is not stated");
    if (std::any_of(relation->excludes.begin(), relation->excludes.end(),
                    [&](const std::string& t) { return facts.tags.count(t) > 0; }))
      continue;

    auto binding = bind_stated_values(pack, *relation, target->name, facts, phrases, index.idf);
    if (!binding) continue;
    reading.inputs = std::move(binding->inputs);
    reading.needs = std::move(binding->needs);
    reading.score = candidate.score;
    for (const auto& note : facts.notes) reading.doubts.push_back(note);
    if (auto word = foreign_asked_word(*target, asked))
      reading.doubts.push_back("the asked '" + *word + "' is not part of " + target->desc);
    out.readings.push_back(std::move(reading));
  }
  if (!asked.label) out.notes.push_back("the asked quantity is not named");
  return out;
}

}  // namespace vo
