// The one tokenizer shared by search, indexing, documented questions and the
// question reader, and the small Unicode text helpers they all use.
//
// A text is folded (a few typographic characters become their ASCII
// counterparts) and cut into words, numbers, groups and single-character
// marks. At most 2000 characters are read and at most 400 tokens are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.hpp"

namespace vo {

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
  std::uint8_t spaced;  // 1 at the start of the text or after white space
  TokenKind kind;
};

inline constexpr std::size_t kMaxTokenizeChars = 2000;
inline constexpr std::size_t kMaxTokens = 400;

// Tokens of `text` in text order; never fails.
std::vector<Token> tokenize(std::string_view text);

// The first `n` characters (Unicode scalar values) of `text`.
std::string take_chars(std::string_view text, std::size_t n);

// True when `s` is an optional sign, digits with an optional point (at least
// one digit in all), and an optional exponent with at least one digit.
bool is_plain_decimal(std::string_view s);
// A decimal number text read as the nearest double, independent of the
// process locale; out-of-range magnitudes read as infinity or zero, and a
// text that does not read whole is NaN.
double read_decimal(const std::string& s);

// --- Unicode helpers -------------------------------------------------------

// Unicode White_Space property.
bool is_white_space(char32_t c);
// ASCII letter, or a character at or above U+00AA with the Alphabetic property.
bool is_letter(char32_t c);
// Decodes one character at byte offset `i` (advanced past it). Ill-formed
// bytes read as U+FFFD, one byte at a time.
char32_t next_char(std::string_view s, std::size_t& i);
// Number of characters (Unicode scalar values) of a UTF-8 text.
std::size_t char_count(std::string_view s);
// Full Unicode lower-case mapping of a whole text (final sigma in context).
std::string lower_text(std::string_view s);
// `s` without leading and trailing White_Space characters.
std::string_view trim_white(std::string_view s);
// True when the last character of `s` is white space (false when empty).
bool ends_in_white_space(std::string_view s);

}  // namespace vo
