// The procedure reader: reads one question against one procedure capability
// and gives one Reading. It binds the values the question states (named
// values, free numbers with or without units, percentages, lists, matrices,
// edge lists, choices) to the procedure's declared inputs, lists the
// required inputs that stay missing, finds the asked output and writes one
// short doubt for everything that makes the reading uncertain. It never
// fails: what it cannot read becomes a need, a doubt or an unread value.
#pragma once

#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

struct Reading;

// ln(E / 15 + 1) in single precision, E the number of indexed capabilities:
// the idf at or above which a word of a question counts as distinctive.
float reading_threshold(const SearchIndex& index);

// One reading of `tokens` (the question's whole token list, at most 399
// tokens) by `procedure`, a procedure of `pack` indexed in `index`. The
// reading's inputs follow the procedure's declared input order; its `score`
// is 0 and its `read_score` is the reader's own adjustment, which the caller
// adds to the capability's search score. Keeps nothing between calls.
Reading read_procedure(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                       const std::vector<Token>& tokens);

// What an earlier reader read of the same tokens, for the procedure reader
// to take instead of reading it again; null members are read anew.
struct ReadAlready {
  const std::vector<std::string>* words = nullptr;     // question_words of the tokens
  const std::vector<ValueNaming>* namings = nullptr;   // stated values' naming phrases
  const WordSet* said = nullptr;                       // the question words, normalised
  const TokenRange* asking = nullptr;                  // asked_span of the tokens
  const UnitsAfterNumbers* units = nullptr;            // the unit after each number
};
Reading read_procedure(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                       const std::vector<Token>& tokens, const ReadAlready& already);

}  // namespace vo
