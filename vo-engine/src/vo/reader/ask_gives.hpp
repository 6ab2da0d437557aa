// Whether a capability gives the quantity a question asks for: the head of
// the asked phrase (its phrase label, its last word, or a symbol written
// alone) against the meanings and symbols of the capability's outputs, and
// then the asked quantity in full (word order, basis, modifiers) against the
// output that would answer it. A situation that qualifies the asked
// quantity ("laminar", "counterflow") does not decide it; the quantity it
// qualifies does.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The words a question asks with, read once for the capability tests.
// Words written with a slash between them ("fuel/air ratio"), or with a
// "to" that some label writes between them ("fuel to air ratio"), are read
// as one hyphenated word.
struct AskedWords {
  // As written, cut at hyphens: the asked head, or, when a request word
  // leads to no head ("Find the total (stagnation) pressure"), every word
  // from it to the end of its sentence. Empty when the question does not
  // say what it asks for.
  std::vector<std::string> words;
  std::vector<std::string> content;  // the words whose normalised form is a content word
  LongestLabel label;                // the longest label of `words`
  bool requested = false;            // the question has a request word
  // The asked quantity in full: what tells it from other quantities of its
  // head noun.
  // Asked words written together, as "a-b" of their normalised content
  // pieces: each hyphenated head word and each two head words side by side
  // ("fuel-air" of "fuel-air ratio" or of "fuel/air ratio").
  std::vector<std::string> compounds;
  // The normalised content words of the asked head before its last word,
  // but those of its label and of situation phrases.
  std::vector<std::string> modifiers;
  std::vector<std::string> known_modifiers;  // those the search index knows
  // The normalised words of a basis the question names for it, with the
  // word that introduces it: "by" ("by volume"), "per" ("per kg of moist
  // air") or "basis" ("on a molar basis"). Units and words the model does
  // not know are left out.
  std::vector<std::pair<std::string, std::vector<std::string>>> bases;
  WordSet question;  // every question word, normalised (read when there are modifiers)
};

// `phrase`: the asked phrase of `tokens` (asked_phrase_of) when read
// already, else null. A word that asks a limit the question states
// (StatedLimits::asking: "the maximum flow rate" beside "at most 150 kPa")
// asks the quantity at it and modifies nothing.
AskedWords read_asked_words(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                            const StatedLimits& limits = {}, const AskedPhrase* phrase = nullptr);

// Whether a capability's output gives the asked quantity in full, beside
// its head noun:
//   - no two asked words written together stand in the other order in the
//     output's description ("fuel-air" against "air-fuel ratio");
//   - every word of a basis the question names is in the output's
//     description ("by volume" against "air-fuel ratio (mass)"; "per kg of
//     moist air" against "per kg of dry air");
//   - every modifier of the asked head that the model knows is a word of
//     the output's description or of the capability's name;
//   - when the output's description qualifies its head noun with a word the
//     question never says, every modifier of the asked head is a word of
//     that description or of the capability's name ("arithmetic mean
//     temperature difference" is not the "log-mean temperature
//     difference"; "saturation temperature" is not an "absolute
//     temperature"); with `whole_description`, a word the description
//     says after its head is one of its own ("friction" of "head loss to
//     friction").
// `description`: the output's description; `described`: its index words
// with its symbol's (or kind's and role's) pieces; `named`: the words of
// the capability's name, topic and keywords. The two sets are built when a
// test needs them.
struct OutputTexts {
  std::string_view description;
  std::function<WordSet()> described;
  std::function<WordSet()> named;
};
bool gives_in_full(const AskedWords& question, const OutputTexts& output, bool whole_description = false);

// The same test for a procedure reading's target output, or, without a
// target, for the outputs whose description has the asked head noun: false
// when such an output exists and none gives the asked quantity in full.
bool procedure_gives_in_full(const Procedure& procedure, const std::optional<std::string>& target,
                             const AskedWords& question);

// The same test for a formula relation solved for `target`: the symbol's
// description, its kind and role, the model's labels of that kind and role,
// and the relation's name.
bool relation_gives_in_full(const Relation& relation, std::string_view target, const AskedWords& question,
                            const PhraseTables& phrases);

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

// The words of a relation's target symbol: its description's index words
// and the normalised "_" pieces of its kind and role.
WordSet target_word_set(const Symbol& target);
// The same with the index words of the phrase labels of the target's own
// kind and role, when its role is not plain: the model's other names for
// that very quantity ("maximum efficiency" of a Carnot efficiency).
WordSet target_word_set(const Symbol& target, const PhraseTables& phrases);

}  // namespace vo
