// The situation check of a procedure reading. A correlation holds for the
// situation its catalogue name describes ("for a cylinder in cross flow",
// "natural convection on a vertical plate"): the context phrases of the
// model that occur in the name give that situation's tags. A question that
// names none of them, nor the correlation itself, but names another
// situation of the model (a sphere, flow inside a tube, a plate) does not
// complete the reading.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The doubt "the situation '{}' is not stated" for the procedure's first
// situation tag, or nothing.
std::optional<std::string> situation_doubt(const Pack& pack, const SearchIndex& index, const Procedure& procedure,
                                           std::span<const Token> tokens);

}  // namespace vo
