// The text helpers shared by every subsystem: UTF-8 decoding and encoding,
// character counting, Unicode white space and trimming, and the full Unicode
// lower-case mapping.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vo {

// Appends the UTF-8 form of `c` (a Unicode scalar value) to `out`.
inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at `i` and advances past it; invalid bytes
// decode as U+FFFD, one byte each.
char32_t utf8_next(std::string_view text, std::size_t& i);

// Unicode White_Space, and a text with it trimmed from both ends.
bool is_unicode_space(char32_t c);
std::string_view trim_unicode_space(std::string_view text);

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
