#include "vo/reader/ask_situation.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

std::set<std::string> tags_of(const QuestionTerms& terms, const std::vector<std::string>& words) {
  std::set<std::string> tags;
  for (const ContextTerm& c : terms.context)
    if (words_occur(c.words, words)) tags.insert(c.tag);
  return tags;
}

std::vector<std::string> name_words(std::string_view name) {
  std::string lowered(name);
  std::replace(lowered.begin(), lowered.end(), '_', ' ');
  return question_words(tokenize(lowered));
}

}  // namespace

std::optional<std::string> situation_doubt(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                                           std::span<const Token> tokens) {
  const QuestionTerms& terms = index.phrases.terms;
  // The procedure's own situation: the tags of its name that no other
  // procedure's name has.
  std::set<std::string> own = tags_of(terms, name_words(procedure.name));
  std::set<std::string> situations;
  for (const Procedure& p : pack.procedures) {
    if (p.key == procedure.key) continue;
    const std::set<std::string> theirs = tags_of(terms, name_words(p.name));
    situations.insert(theirs.begin(), theirs.end());
  }
  for (const std::string& t : situations) own.erase(t);
  if (own.empty()) return std::nullopt;
  const std::vector<std::string> words = question_words(tokens);
  const std::set<std::string> stated = tags_of(terms, words);
  if (std::any_of(own.begin(), own.end(), [&](const std::string& t) { return stated.contains(t); }))
    return std::nullopt;

  // Naming the correlation is choosing its situation: a word of its name
  // that at most two capabilities have.
  const float distinctive = std::log(static_cast<float>(index.entries.size()) / 3.0f + 1.0f);
  WordSet said;
  for (const std::string& w : words) said.insert(normalize_word(w));
  for (const std::string& w : index_words(procedure.name)) {
    const auto idf = index.idf.find(w);
    if (said.contains(w) && idf != index.idf.end() && idf->second > distinctive) return std::nullopt;
  }

  // Another situation of the model: one that a relation requires or another
  // procedure's name describes.
  for (const Relation& r : pack.relations) situations.insert(r.requires_tags.begin(), r.requires_tags.end());
  const bool other = std::any_of(stated.begin(), stated.end(),
                                 [&](const std::string& t) { return situations.contains(t) && !own.contains(t); });
  if (!other) return std::nullopt;
  std::string tag = *own.begin();
  std::replace(tag.begin(), tag.end(), '_', ' ');
  return "the situation '" + tag + "' is not stated";
}

}  // namespace vo
