// The asked-output chooser: which declared output of a procedure a question
// asks for, from the words of its asked phrase, the outputs' meanings and
// their symbols.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vo/search/ask_tokenize.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// The symbol of the output of `procedure` that `tokens` (the whole token
// list of the question) asks for, or nothing when the question does not
// single one out. Never fails.
std::optional<std::string> read_procedure_target(const Procedure& procedure, std::span<const Token> tokens);

}  // namespace vo
