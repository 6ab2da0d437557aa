// Cuts leading request phrases ("please", "can you", "what is", "the", ...)
// and trailing sentence marks off a tokenized question, so that a question
// and a documented question line up token for token.
#pragma once

#include <cstddef>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

// Tokens [start, end) of the caller's list.
struct TokenSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const TokenSpan&, const TokenSpan&) = default;
};

// The span of `tokens` left after the request phrases at its start and the
// ".", "?" and "!" marks at its end. Never fails.
TokenSpan strip_request(const std::vector<Token>& tokens);
// The same span for the tokens of a cut text.
TokenSpan strip_request(const TokenCut& tokens);

}  // namespace vo
