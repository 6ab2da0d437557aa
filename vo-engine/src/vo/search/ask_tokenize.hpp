// The one tokenizer shared by search, indexing, documented questions and the
// question reader.
//
// A text is folded (a few typographic characters become their ASCII
// counterparts) and cut into words, numbers, groups and single-character
// marks. At most 2000 characters are read and at most 400 tokens are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/core/text.hpp"

namespace vo {

// Token texts are compared with literals as string views ("each"sv): that
// compares the lengths first, where a comparison with a C string always
// compares the bytes.
using std::string_view_literals::operator""sv;

enum class TokenKind : std::uint8_t {
  Word = 0,    // letters with digits, underscores, inner hyphens/apostrophes
  Number = 1,  // a decimal number with optional sign, fraction and exponent
  Group = 2,   // "[...]" balanced span, or "(n, n, ...)" list of numbers
  Mark = 3,    // any other single character
};

struct Token {
  std::string text;  // lower-cased (a parenthesised group: its rewritten form)
  std::string raw;   // as written in the folded text
  double number;     // value of a Number token, NaN otherwise
  // 0 right after the token before; 1 at the start of the text or after
  // one blank (a space, a no-break or thin space: what parts the digit
  // groups of "90 000"); 2 after other white space (blanks, a tab, a line
  // break). Read as a flag, it says whether white space stands before.
  std::uint8_t spaced;
  TokenKind kind;
};

// A one-character mark token whose text is one of the characters of `set`
// (".?!;" for the end of a sentence).
inline bool is_mark_in(const Token& t, std::string_view set) {
  return t.kind == TokenKind::Mark && t.raw.size() == 1 && set.find(t.raw[0]) != std::string_view::npos;
}

// Whether the token at `i` is the word `w` (lower case).
inline bool word_at(std::span<const Token> tokens, std::size_t i, std::string_view w) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == w;
}

inline constexpr std::size_t kMaxTokenizeChars = 2000;
inline constexpr std::size_t kMaxTokens = 400;

// Tokens of `text` in text order; never fails.
std::vector<Token> tokenize(std::string_view text);

// The tokens of a text as tokenize makes them, cut at once but spelled only
// when asked for: for reading a few tokens of a text, or comparing them.
class TokenCut {
 public:
  explicit TokenCut(std::string_view text);

  std::size_t size() const { return spans_.size(); }
  TokenKind kind(std::size_t k) const { return spans_[k].kind; }
  // tokenize(text)[k].raw == s, without spelling the token.
  bool raw_is(std::size_t k, std::string_view s) const;
  // tokenize(text)[k].text == s, without spelling the token when it is ASCII.
  bool text_is(std::size_t k, std::string_view s) const;
  // tokenize(text)[k].
  Token token(std::size_t k) const;

  // Where a token is: folded characters [from, to), or for a parenthesised
  // list (`rewritten`), its form at groups_[from].
  struct Span {
    std::uint32_t from;
    std::uint32_t to;
    TokenKind kind;
    std::uint8_t spaced;
    bool rewritten;
  };

 private:
  std::vector<char32_t> chars_;  // the folded text
  std::vector<Span> spans_;
  std::vector<std::string> groups_;
};

// Hands the `text` member of every word token of tokenize(text) to `f`, in
// order, without making the other tokens.
void for_each_word(std::string_view text, const std::function<void(std::string)>& f);

// The first `n` characters (Unicode scalar values) of `text`.
std::string take_chars(std::string_view text, std::size_t n);

// True when `s` is an optional sign, digits with an optional point (at least
// one digit in all), and an optional exponent with at least one digit.
bool is_plain_decimal(std::string_view s);
// A decimal number text read as the nearest double, independent of the
// process locale; out-of-range magnitudes read as infinity or zero, and a
// text that does not read whole is NaN.
double read_decimal(const std::string& s);

}  // namespace vo
