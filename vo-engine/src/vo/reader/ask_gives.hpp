// Whether a capability gives the quantity a question asks for: the head of
// the asked phrase (its phrase label, its last word, or a symbol written
// alone) against the meanings and symbols of the capability's outputs. A
// qualifier of the asked quantity ("laminar", "counterflow") does not
// decide it; the quantity it qualifies does.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The words a question asks with, read once for the capability tests.
struct AskedWords {
  // As written, cut at hyphens: the asked head, or, when a request word
  // leads to no head ("Find the total (stagnation) pressure"), every word
  // from it to the end of its sentence. Empty when the question does not
  // say what it asks for.
  std::vector<std::string> words;
  std::vector<std::string> content;  // the words whose normalised form is a content word
  WordSet content_set;               // those normalised forms
  LongestLabel label;                // the longest label of `words`
  bool requested = false;            // the question has a request word
};

AskedWords read_asked_words(const PhraseTables& phrases, std::span<const Token> tokens);

// True when the procedure has an output of the asked quantity, or when the
// question does not say what it asks for. An asked word that the model
// knows as part of another quantity's or situation's name and that the
// capability never mentions ("Fanning", "boiling", "total") asks for
// another quantity. `question` is read from `tokens`.
bool procedure_gives_asked(const SearchIndex& index, const Procedure& procedure, std::span<const Token> tokens,
                           const AskedWords& question);

// Whether the asked words name a situation that every relation giving the
// asked kind excludes ("Fanning" for a friction factor): then no procedure
// gives the asked quantity either. `asked` is the formula reader's.
bool excluded_for_asked_kind(const Pack& pack, const PhraseTables& phrases, const AskedQuantity& asked);

// How many of the asked words (normalised content words) the procedure's
// texts have: its name, topic, keywords, outputs and inputs.
std::size_t asked_word_coverage(const SearchIndex& index, const Procedure& procedure, const AskedWords& question);

// True when the last asked word (the head noun of the asked phrase) is a
// word of the asked label or of the target symbol's description, kind or
// role: the relation gives the asked quantity, whatever qualifies it.
bool formula_head_fits(const AskedQuantity& asked, const WordSet& target_words);

}  // namespace vo
