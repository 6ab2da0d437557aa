/*
 * Reads no procedure target from any question's tokens; always returns none.
 */
#include "ask_asked.hpp"

namespace vo {

std::optional<std::string> read_procedure_target(const Procedure&, const std::vector<Token>&) { return std::nullopt; }

}  // namespace vo
