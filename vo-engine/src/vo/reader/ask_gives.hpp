// Whether a capability gives the quantity a question asks for: the head of
// the asked phrase (its phrase label, its last word, or a symbol written
// alone) against the meanings and symbols of the capability's outputs. A
// qualifier of the asked quantity ("laminar", "counterflow") does not
// decide it; the quantity it qualifies does.
#pragma once

#include <span>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// True when the procedure has an output of the asked quantity, or when the
// question does not say what it asks for. An asked word that the model
// knows as part of another quantity's or situation's name and that the
// capability never mentions ("Fanning", "boiling", "total") asks for
// another quantity.
bool procedure_gives_asked(const SearchIndex& index, const Procedure& procedure, std::span<const Token> tokens);

// Whether the asked words name a situation that every relation giving the
// asked kind excludes ("Fanning" for a friction factor): then no procedure
// gives the asked quantity either. `asked` is the formula reader's.
bool excluded_for_asked_kind(const Pack& pack, const PhraseTables& phrases, const AskedQuantity& asked);

// How many of the asked words (normalised content words) the procedure's
// texts have: its name, topic, keywords, outputs and inputs.
std::size_t asked_word_coverage(const Procedure& procedure, std::span<const Token> tokens);

// True when the last asked word (the head noun of the asked phrase) is a
// word of the asked label or of the target symbol's description, kind or
// role: the relation gives the asked quantity, whatever qualifies it.
bool formula_head_fits(const AskedQuantity& asked, const WordSet& target_words);

}  // namespace vo
