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

// `kind(k)` gives the kind of the token at position k of `n`, and
// `text_is(k, s)` whether its text is `s`.
template <class Kind, class TextIs>
bool applies(const Phrase& p, std::size_t n, const Kind& kind, const TextIs& text_is, std::size_t start) {
  // At least one token must remain after the phrase.
  if (n - start <= p.count) return false;
  for (std::size_t k = 0; k < p.count; ++k) {
    if (kind(start + k) != TokenKind::Word || !text_is(start + k, p.words[k])) return false;
  }
  return true;
}

template <class Kind, class TextIs>
TokenSpan strip(std::size_t n, const Kind& kind, const TextIs& text_is) {
  TokenSpan span{0, n};
  bool cut = true;
  while (cut) {
    cut = false;
    for (const Phrase& p : REQUEST_PHRASES) {
      if (applies(p, n, kind, text_is, span.start)) {
        span.start += p.count;
        cut = true;
        break;
      }
    }
  }
  while (span.end > span.start) {
    const std::size_t last = span.end - 1;
    if (kind(last) == TokenKind::Mark && (text_is(last, ".") || text_is(last, "?") || text_is(last, "!"))) {
      --span.end;
    } else {
      break;
    }
  }
  return span;
}

}  // namespace

TokenSpan strip_request(const std::vector<Token>& tokens) {
  return strip(
      tokens.size(), [&tokens](std::size_t k) { return tokens[k].kind; },
      [&tokens](std::size_t k, std::string_view s) { return tokens[k].text == s; });
}

TokenSpan strip_request(const TokenCut& tokens) {
  return strip(
      tokens.size(), [&tokens](std::size_t k) { return tokens.kind(k); },
      [&tokens](std::size_t k, std::string_view s) { return tokens.text_is(k, s); });
}

}  // namespace vo
