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

// Ill-formed UTF-8: every decoder here reads only the well-formed sequences
// of the Unicode standard (no overlong forms, surrogates or values above
// U+10FFFF); a byte that starts none of them reads as U+FFFD and is consumed
// alone. Texts that come through the JSON reader are always well-formed, so
// this rule only shows on texts handed in directly.

// Decodes one character at byte offset `i` and advances past it.
char32_t utf8_next(std::string_view text, std::size_t& i);
// Byte length of the character that starts at byte offset `i` (i < size).
std::size_t utf8_char_size(std::string_view text, std::size_t i);
// Every character of a text.
std::u32string decode_utf8(std::string_view text);
// Number of characters (Unicode scalar values) of a text.
std::size_t char_count(std::string_view text);

// The Unicode White_Space property.
bool is_unicode_space(char32_t c);
// `text` without leading White_Space characters.
std::string_view trim_unicode_space_start(std::string_view text);
// `text` without trailing White_Space characters.
std::string_view trim_unicode_space_end(std::string_view text);
// `text` without leading and trailing White_Space characters.
std::string_view trim_unicode_space(std::string_view text);
// True when the last character of `text` is white space (false when empty).
bool ends_in_white_space(std::string_view text);
// True when `text` has no character but white space: the question reader
// asks for a question then, and the desktop does not offer to ask one.
bool is_blank(std::string_view text);

// ASCII letter, or a character at or above U+00AA with the Alphabetic property.
bool is_letter(char32_t c);

// Full Unicode lower-case mapping of a whole text (root locale, final sigma
// in context); ASCII texts take a quick path.
std::string lower_text(std::string_view text);

// The byte length of the first `chars` characters of `text` (the whole text
// when it is shorter), each character read as utf8_next reads it: a cut
// never falls inside a well-formed UTF-8 sequence.
std::size_t utf8_prefix_size(std::string_view text, std::size_t chars);

}  // namespace vo
