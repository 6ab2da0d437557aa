#include "vo/search/ask_strip.hpp"

#include <string_view>

namespace vo {

namespace {

struct Phrase {
  std::string_view words[2];
  std::size_t count;
};

// Tried in this order, each time from the first again after a cut.
constexpr Phrase REQUEST_PHRASES[] = {
    {{"please", ""}, 1},     {{"can", "you"}, 2},  {{"could", "you"}, 2}, {{"what", "is"}, 2},
    {{"what", "are"}, 2},    {{"what's", ""}, 1},  {{"whats", ""}, 1},    {{"find", ""}, 1},
    {{"compute", ""}, 1},    {{"calculate", ""}, 1}, {{"determine", ""}, 1}, {{"evaluate", ""}, 1},
    {{"give", ""}, 1},       {{"get", ""}, 1},     {{"obtain", ""}, 1},   {{"tell", "me"}, 2},
    {{"work", "out"}, 2},    {{"me", ""}, 1},      {{"the", ""}, 1},
};

bool applies(const Phrase& p, const std::vector<Token>& tokens, std::size_t start) {
  // At least one token must remain after the phrase.
  if (tokens.size() - start <= p.count) return false;
  for (std::size_t k = 0; k < p.count; ++k) {
    const Token& t = tokens[start + k];
    if (t.kind != TokenKind::Word || t.text != p.words[k]) return false;
  }
  return true;
}

}  // namespace

TokenSpan strip_request(const std::vector<Token>& tokens) {
  TokenSpan span{0, tokens.size()};
  bool cut = true;
  while (cut) {
    cut = false;
    for (const Phrase& p : REQUEST_PHRASES) {
      if (applies(p, tokens, span.start)) {
        span.start += p.count;
        cut = true;
        break;
      }
    }
  }
  while (span.end > span.start) {
    const Token& t = tokens[span.end - 1];
    if (t.kind == TokenKind::Mark && (t.text == "." || t.text == "?" || t.text == "!")) {
      --span.end;
    } else {
      break;
    }
  }
  return span;
}

}  // namespace vo
