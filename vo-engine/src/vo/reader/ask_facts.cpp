// The question's shared facts, read once per question (see the header).
#include "vo/reader/ask_facts.hpp"

#include <algorithm>
#include <utility>

#include "vo/reader/ask_multiplier_words.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {
// The most words before a negation that a situation phrase holding it
// starts at.
constexpr std::size_t kLongestSituationPhrase = 4;

// The context phrase of `terms` that holds the word at `i` where it
// occurs, if any.
const ContextTerm* situation_holding(const std::vector<std::string>& words, std::size_t i, const QuestionTerms& terms) {
  for (std::size_t j = i + 1; j-- > 0;) {
    const auto at = terms.context_by_first_word.find(words[j]);
    if (at != terms.context_by_first_word.end())
      for (std::size_t k : at->second) {
        const PhraseWords& phrase = terms.context[k].words;
        if (j + phrase.size() > i && words_occur_at(phrase, words, j)) return &terms.context[k];
      }
    if (i - j >= kLongestSituationPhrase) break;
  }
  return nullptr;
}

// The context phrase that a negation at `i` that no phrase holds says is
// absent: for one whose object is a loss ("ignoring losses", "disregarding
// all friction"), or a "no" that answers a loss named right before it
// ("Friction: no.", "Are there losses? No."), the model's phrase of a
// negation and that loss ("no losses", "without friction"), which says the
// same; for a "not" right before a situation's own phrase ("heated, not
// cooled"), that phrase.
const ContextTerm* situation_left_out(const std::vector<std::string>& words, std::size_t i,
                                      const QuestionTerms& terms) {
  // ("rather than heated", "instead of cooled": the phrase after the second word.)
  const std::size_t after = words[i] == "not"sv ? i + 1 : i + 2;
  if (after < words.size() && denies_situation_at(words, after))
    if (const auto at = terms.context_by_first_word.find(words[after]); at != terms.context_by_first_word.end())
      for (std::size_t k : at->second)
        if (words_occur_at(terms.context[k].words, words, after)) return &terms.context[k];
  std::size_t k = i + 1;
  while (k < words.size() && (is_determiner(words[k]) || words[k] == "all"sv || words[k] == "any"sv)) ++k;
  if (words[i] == "no"sv && i > 0 && !loss_subject_noun(words[i - 1]).empty()) k = i - 1;
  if (k >= words.size()) return nullptr;
  // ("ignoring minor losses", "with no frictional losses": one word may
  // qualify the loss.)
  if (loss_subject_noun(words[k]).empty()) ++k;
  const std::string_view noun = k < words.size() ? loss_subject_noun(words[k]) : std::string_view();
  if (noun.empty()) return nullptr;
  for (const ContextTerm& c : terms.context)
    if (c.words.size() == 2 && c.words[1] == noun && in_word_class(NEGATION_WORDS, c.words[0])) return &c;
  return nullptr;
}

}  // namespace

SharedFacts read_number_facts(std::span<const Token> tokens, const PhraseTables* phrases) {
  SharedFacts facts;
  facts.written = read_written_numbers(tokens, phrases);
  facts.tokens = without_unclear_numbers(facts.written);
  facts.units = read_units_after_numbers(facts.tokens);
  facts.words = question_words(facts.tokens);
  facts.limits = read_stated_limits(facts.tokens, facts.units);
  return facts;
}

void read_asked_facts(SharedFacts& facts, const Pack& pack, const SearchIndex& index,
                      std::optional<AskedQuantity> asked) {
  const std::vector<Token>& tokens = facts.tokens;
  facts.asked = asked ? std::move(*asked) : read_asked_quantity(index.phrases, tokens, facts.units);

  // Which procedures give the asked quantity.
  facts.gives.reserve(pack.procedures.size());
  const bool excluded = excluded_for_asked_kind(pack, index.phrases, facts.asked);
  facts.asked_words = read_asked_words(pack, index, tokens, facts.limits, &facts.asked.phrase);
  // A situation the question states in the model's words says the word
  // its tag is ("a reversible heat engine" says "carnot"): the asked
  // quantity's own words that name that situation are said.
  if (!facts.asked_words.modifiers.empty())
    for (const SituationPhraseAt& found : facts.situation_phrases) facts.asked_words.question.insert(found.phrase->tag);
  for (const Procedure& p : pack.procedures)
    facts.gives.push_back(!excluded && procedure_gives_asked(index, p, tokens, facts.asked_words));
  facts.situations.emplace(pack, index, tokens, facts.words, facts.asked, facts.gives, &facts.situation_phrases);
  facts.multipliers = multiplier_words(tokens, facts.words, index.phrases);
  facts.negations = read_negations(facts.words, index.phrases.terms, facts.limits.negated);
}

Negations read_negations(const std::vector<std::string>& words, const QuestionTerms& terms, std::size_t limits) {
  Negations out;
  const auto opens_limit = [&](std::size_t i) {
    const auto at = [&](std::size_t k) { return k < words.size() ? std::string_view(words[k]) : std::string_view(); };
    const std::size_t verb = at(i + 1) == "to"sv ? i + 2 : i + 1;
    const std::size_t comparative = at(i + 1) == "be"sv ? i + 2 : i + 1;
    return (in_word_class(LIMIT_COMPARATIVES, at(comparative)) && at(comparative + 1) == "than"sv) ||
           in_word_class(EXCEED_FORMS, at(verb)) || (words[i] == "not"sv && in_word_class(PLACE_COMPARATIVES, at(i + 1)));
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!in_word_class(NEGATION_WORDS, words[i])) continue;
    if (limits > 0 && opens_limit(i)) {
      --limits;
      continue;
    }
    if (const ContextTerm* term = situation_holding(words, i, terms))
      out.in_situations.emplace_back(words[i], term);
    else if (const ContextTerm* absent = situation_left_out(words, i, terms))
      out.in_situations.emplace_back(words[i], absent);
    else if (!out.free)
      out.free = words[i];
  }
  return out;
}

}  // namespace vo
