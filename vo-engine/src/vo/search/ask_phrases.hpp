// The pack's phrases as the question reader compares them, prepared once
// per pack with the search index: the reader word lists ("terms") with the
// words of every phrase, and the phrase labels in a fixed order with their
// words and index words.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"
#include "vo/search/ask_situations.hpp"

namespace vo {

using PhraseWords = std::vector<std::string>;  // text_words of a phrase

struct ContextTerm {
  std::string phrase;
  std::string tag;
  PhraseWords words;
};

struct ImpliedTerm {
  std::string phrase;
  std::string kind;
  std::string role = "plain";
  std::string unit;
  double value = 0.0;  // NaN when missing or not a number
  PhraseWords words;
};

// The pack's "terms" member as the formula reader reads it. A missing member
// or one of the wrong type is empty; entries of the wrong type are skipped.
// Each `*_words` list holds the words of the entry at the same position.
struct QuestionTerms {
  std::vector<std::string> unsupported;
  std::vector<std::string> sign;
  std::vector<std::string> refine;
  std::vector<ContextTerm> context;
  std::vector<std::pair<std::string, std::string>> kind_tags;  // kind name -> tag, document order
  // The dimension of each kind of `kind_tags`, at the same position: none
  // where the pack has no such kind or the kind is dimensionless (its tag
  // is never set). Filled by prepare_phrases, which has the pack.
  std::vector<std::optional<Dimension>> kind_tag_dims;
  std::vector<std::string> role_default_tags;
  std::vector<ImpliedTerm> implied;
  std::vector<PhraseWords> unsupported_words, sign_words, refine_words;
  // The positions in `context` of the phrases that begin with a word,
  // ascending.
  std::unordered_map<std::string, std::vector<std::size_t>> context_by_first_word;
  // The tags of the context phrases that hold a word, by the word
  // normalised (normalize_word), each tag once.
  std::unordered_map<std::string, std::vector<std::string>> tags_by_word;
};

QuestionTerms read_question_terms(const Json& terms);
// The dimension by which a kind of `kind_tags` sets its tag: none where the
// pack has no such kind or the kind is dimensionless.
std::optional<Dimension> kind_tag_dimension(const Pack& pack, std::string_view kind);

// The position in `words` of the noun after the "to" at `k`, past a
// determiner ("water" of "power delivered to the water"); words.size() when
// no "to" stands at `k` or no word follows it.
std::size_t noun_after_to(const PhraseWords& words, std::size_t k);

// True when `phrase` (at least one word) stands, byte for byte,
// consecutively in `words`.
bool words_occur(const PhraseWords& phrase, const std::vector<std::string>& words);
// True when `phrase` stands, byte for byte, in `words` from position `at`
// (an empty phrase stands anywhere).
bool words_occur_at(const PhraseWords& phrase, const std::vector<std::string>& words, std::size_t at);

// One phrase label with the words of its phrase.
struct LabelPhrase {
  std::string phrase;
  std::string kind;
  std::string role;
  PhraseWords words;
  // The dimension of its kind, when the kind is one of the pack's.
  std::optional<Dimension> dimension;
};

struct PhraseTables {
  QuestionTerms terms;
  // The labels ordered by phrase, then kind, then role (bytes).
  std::vector<LabelPhrase> labels;
  // (kind, role) -> the index words of every label phrase naming it, in
  // label order.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> label_index_words;
  // Every word of a label phrase or a context phrase, normalised: the words
  // the model knows as part of a quantity's or a situation's name.
  std::unordered_set<std::string> naming_words;
  // Every word of a label phrase as written (lower-case, not normalised).
  std::unordered_set<std::string> label_words;
  // The quantities whose labels hold a word, by its normalised form.
  struct LabelUse {
    std::string kind;
    std::string role;
    // The word is the label's head noun: its last word, or the word before
    // its first "of" ("density" of "density of the block").
    bool head = false;
    std::string head_word;  // the label's head noun, normalised
  };
  std::unordered_map<std::string, std::vector<LabelUse>> label_uses;
  // The kinds some label of which says its quantity goes to a fluid ("power
  // delivered to the fluid"): the model tells the quantity a fluid gets
  // from the others of such a kind.
  std::unordered_set<std::string> kinds_to_fluid;
  // The labels that say where their quantity goes ("power delivered to the
  // water"), as (the noun after "to" (noun_after_to), the label's position
  // in `labels`), in label order.
  std::vector<std::pair<std::string, std::size_t>> labels_to;
  // Where to look a label up by its first word: the positions in `labels`
  // of the labels that begin with it, ascending.
  std::unordered_map<std::string, std::vector<std::size_t>> labels_by_first_word;
  // The situations each capability is written for and mentions.
  SituationTables situations;
};

PhraseTables prepare_phrases(const Pack& pack);

// The longest phrase label whose words stand consecutively in `words`;
// `tied` when another label of that length names another kind or role.
struct LongestLabel {
  const LabelPhrase* label = nullptr;
  bool tied = false;
};
LongestLabel longest_label(const PhraseTables& phrases, const std::vector<std::string>& words);

}  // namespace vo
