#include "vo/reader/ask_stated_conditions.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// Which way a predicate word says a condition holds: significant, or
// negligible; nothing when the word is no predicate of either. A word with
// "non" in front ("non-negligible") says the opposite. "accounted (for)"
// and "account" after "taken into" say it counts.
std::optional<bool> significance_of(std::span<const Token> tokens, std::size_t j) {
  std::string_view w = tokens[j].text;
  if (w == "accounted"sv || (w == "account"sv && j >= 2 && word_at(tokens, j - 1, "into") && word_at(tokens, j - 2, "taken")))
    return true;
  bool opposite = false;
  if (w.starts_with("non")) {
    w.remove_prefix(3);
    if (w.starts_with("-")) w.remove_prefix(1);
    opposite = true;
  }
  if (in_word_class(SIGNIFICANCE_WORDS, w)) return !opposite;
  if (in_word_class(NEGLIGIBILITY_WORDS, w) || in_word_class(NEGLECT_PARTICIPLES, w)) return opposite;
  return std::nullopt;
}

// The tag of the context phrase whose words are exactly `words`, or none.
const std::string* context_tag(const QuestionTerms& terms, const PhraseWords& words) {
  const auto at = terms.context_by_first_word.find(words.front());
  if (at == terms.context_by_first_word.end()) return nullptr;
  for (std::size_t k : at->second)
    if (terms.context[k].words == words) return &terms.context[k].tag;
  return nullptr;
}

bool opens_clause(const Token& t) {
  return is_mark_in(t, ".;:?!,") ||
         (t.kind == TokenKind::Word && (t.text == "and"sv || t.text == "but"sv || in_word_class(CLAUSE_OPENING_WORDS, t.text)));
}

}  // namespace

std::vector<std::string> predicate_condition_tags(std::span<const Token> tokens, const QuestionTerms& terms,
                                                  const TextMap<Label>& labels, const WordSet& said) {
  std::vector<std::string> tags;
  static const std::array<std::string, LOSS_SUBJECT_NOUNS.size()> nouns = [] {
    std::array<std::string, LOSS_SUBJECT_NOUNS.size()> out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = normalize_word(LOSS_SUBJECT_NOUNS[k].first);
    return out;
  }();
  if (std::none_of(nouns.begin(), nouns.end(), [&](const std::string& n) { return said.contains(n); })) return tags;
  for (std::size_t j = 1; j < tokens.size(); ++j) {
    if (tokens[j].kind != TokenKind::Word) continue;
    const std::string& word = tokens[j].text;
    std::optional<bool> significant = significance_of(tokens, j);
    if (!significant) continue;
    // Back over the verbs that link the subject to it, the negations and
    // the adverbs of degree: "cannot be neglected", "is not very small";
    // "must be taken into account" from "taken".
    const bool into_account = word == "account"sv;
    const bool participle = in_word_class(NEGLECT_PARTICIPLES, word) || word == "accounted"sv || into_account;
    const std::size_t verb_at = into_account ? j - 2 : j;
    bool linked = false;
    std::size_t k = verb_at;
    for (; k > 0 && tokens[k - 1].kind == TokenKind::Word; --k) {
      const std::string w = without_apostrophes(tokens[k - 1].text);
      if (in_word_class(PREDICATE_NEGATIONS, w)) {
        significant = !*significant;
        linked = linked || w == "cannot"sv || w == "cant"sv || w.ends_with("nt");
      } else if (in_word_class(PREDICATE_LINKS, w)) {
        linked = true;
      } else if (!in_word_class(DEGREE_ADVERBS, w)) {
        break;
      }
    }
    // A participle is said in the passive ("can be neglected", "is taken
    // into account"); "significant friction" stands before its noun and is
    // a context phrase of its own.
    const bool passive = verb_at > 0 && tokens[verb_at - 1].kind == TokenKind::Word &&
                         in_word_class(PREDICATE_LINKS, tokens[verb_at - 1].text);
    if (!linked || (participle && !passive)) continue;
    // The subject: the first noun of a loss in its clause.
    std::size_t start = k;
    while (start > 0 && !opens_clause(tokens[start - 1])) --start;
    for (std::size_t n = start; n < k; ++n) {
      if (tokens[n].kind != TokenKind::Word) continue;
      const auto noun = std::find_if(LOSS_SUBJECT_NOUNS.begin(), LOSS_SUBJECT_NOUNS.end(),
                                     [&](const auto& entry) { return entry.first == tokens[n].text; });
      if (noun == LOSS_SUBJECT_NOUNS.end()) continue;
      const std::string adjective = *significant ? "significant" : "negligible";
      const std::string head(noun->second);
      // With the word that qualifies it ("frictional losses"), else alone;
      // but a loss the model names as a quantity of its own ("heat loss",
      // "pressure loss") is that quantity, not friction.
      const std::string* tag = nullptr;
      if (n > start && tokens[n - 1].kind == TokenKind::Word) {
        const std::string& qualifier = tokens[n - 1].text;
        tag = context_tag(terms, PhraseWords{adjective, qualifier, head});
        if (!tag && (labels.contains(qualifier + " " + tokens[n].text) || labels.contains(qualifier + " loss"))) break;
      }
      if (!tag) tag = context_tag(terms, PhraseWords{adjective, head});
      if (tag) tags.push_back(*tag);
      break;
    }
  }
  return tags;
}

std::vector<std::string> asked_liquid_tags(std::span<const Token> tokens, std::size_t asking_from,
                                           const QuestionTerms& terms) {
  std::vector<std::string> tags;
  if (asking_from >= tokens.size()) return tags;
  for (std::size_t i = asking_from; i < tokens.size() && !is_mark_in(tokens[i], ".?!;"); ++i) {
    if (!word_at(tokens, i, "in") && !word_at(tokens, i, "of") && !word_at(tokens, i, "for") &&
        !word_at(tokens, i, "through"))
      continue;
    // The phrase's words up to a connector, a mark or a number; its head
    // noun is the last.
    bool gas = false;
    std::string_view head;
    for (std::size_t k = i + 1; k < tokens.size() && tokens[k].kind == TokenKind::Word && !is_connector_word(tokens[k].text); ++k) {
      gas = gas || in_word_class(GAS_FORM_WORDS, tokens[k].text);
      head = tokens[k].text;
    }
    if (gas || head.empty() || !in_word_class(LIQUID_WORDS, head)) continue;
    const auto at = terms.context_by_first_word.find("liquid");
    if (at == terms.context_by_first_word.end()) return tags;
    for (std::size_t k : at->second)
      if (terms.context[k].words.size() == 1) tags.push_back(terms.context[k].tag);
    return tags;
  }
  return tags;
}

}  // namespace vo
