/*
 * Streams an outcome by writing its JSON text from outcome_text.
 */
#include "vo/engine/outcome.hpp"

#include <ostream>

namespace vo {

std::ostream& operator<<(std::ostream& out, Outcome outcome) { return out << outcome_text(outcome); }

}  // namespace vo
