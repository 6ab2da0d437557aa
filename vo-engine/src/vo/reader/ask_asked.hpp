// The asked-output chooser: which declared output of a procedure a question
// asks for, from the words of its asked phrase, the outputs' meanings and
// their symbols.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/search/ask_tokenize.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// The symbol of the output of `procedure` that `tokens` (the whole token
// list of the question) asks for, or nothing when the question does not
// single one out. Never fails.
std::optional<std::string> read_procedure_target(const Procedure& procedure, std::span<const Token> tokens);

// Index words of the meaning, the normalised "_" pieces of the lower-cased
// symbol (when `with_pieces`) and the normalised whole lower-cased symbol.
WordSet output_words(const ProcedureOutput& out, bool with_pieces);

// The normalised last head word of the asked phrase of `text` ("average
// Nusselt number based on the diameter" -> number), or empty.
std::string head_noun(std::string_view text);

}  // namespace vo
