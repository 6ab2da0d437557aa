#include "ask_docq.hpp"

namespace vo {

std::optional<IndexedQuestion> index_documented_question(const Pack&, const Json&) {
  // Documented questions are not prepared yet: every one is declined.
  return std::nullopt;
}

}  // namespace vo
