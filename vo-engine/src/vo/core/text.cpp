// UTF-8 decoding and encoding, character counting, Unicode white space and
// lower-casing: the text helpers shared by every subsystem.
#include "vo/core/text.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>

namespace vo {

// Reads one character at byte i (i must be below s.size()) and advances i. A truncated, overlong,
// surrogate or out-of-range sequence, or a stray continuation byte, yields U+FFFD and advances
// exactly one byte, so the next call resynchronizes.
char32_t utf8_next(std::string_view s, std::size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  // Low six bits of continuation byte k, or -1 when past the end or not of the form 10xxxxxx.
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) { ++i; return b0; }
  // C0 and C1 are left out because they could only encode ASCII in two bytes.
  if (b0 >= 0xC2 && b0 < 0xE0) {
    int c1 = cont(1);
    if (c1 >= 0) { i += 2; return (char32_t(b0 & 0x1F) << 6) | char32_t(c1); }
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
    if (c2 >= 0) {
      char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
      // Refuses overlong three-byte forms and surrogates: ED A0 80 decodes to D800, so it gives
      // U+FFFD and one byte.
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) { i += 3; return c; }
    }
  } else if (b0 >= 0xF0 && b0 < 0xF5) {
    int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
    if (c3 >= 0) {
      char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(c1) << 12) | (char32_t(c2) << 6) | char32_t(c3);
      // Refuses overlong four-byte forms and values past U+10FFFF.
      if (c >= 0x10000 && c <= 0x10FFFF) { i += 4; return c; }
    }
  }
  ++i;
  return 0xFFFD;
}

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// One for an ill-formed byte, since utf8_next then advances by one.
std::size_t utf8_char_size(std::string_view text, std::size_t i) {
  std::size_t next = i;
  utf8_next(text, next);
  return next - i;
}

std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  // Reserving s.size() suffices: there is at most one character per byte.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(utf8_next(s, i));
  return out;
}

std::string_view trim_unicode_space_start(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t j = start;
    if (!is_unicode_space(utf8_next(s, j))) break;
    start = j;
  }
  return s.substr(start);
}

std::string_view trim_unicode_space_end(std::string_view s) {
  // Scan forward, remembering the end of the last non-space character.
  std::size_t end = 0, i = 0;
  while (i < s.size()) {
    char32_t c = utf8_next(s, i);
    if (!is_unicode_space(c)) end = i;
  }
  return s.substr(0, end);
}

std::string_view trim_unicode_space(std::string_view s) {
  return trim_unicode_space_end(trim_unicode_space_start(s));
}

// An empty text is blank.
bool is_blank(std::string_view text) { return trim_unicode_space_start(text).empty(); }

static bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_letter(char32_t c) {
  if (is_ascii_letter(c)) return true;
  // Other characters below 0xAA are answered false without asking ICU.
  if (c < 0xAA) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}


// Each ill-formed byte counts as one character.
std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    utf8_next(s, i);
    ++n;
  }
  return n;
}

std::string lower_text(std::string_view s) {
  bool ascii = true;
  for (unsigned char b : s) {
    if (b >= 0x80) {
      ascii = false;
      break;
    }
  }
  // Pure ASCII takes the byte-wise path with no ICU call.
  if (ascii) {
    std::string out(s);
    for (char& ch : out) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
  }
  // Re-encode first so ICU sees well-formed UTF-8 (ill-formed bytes become
  // U+FFFD, as everywhere else).
  std::string clean;
  clean.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) append_utf8(clean, utf8_next(s, i));
  std::string out;
  out.reserve(clean.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode err = U_ZERO_ERROR;
  // The root locale: language-neutral full lower-casing.
  icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(clean.data(), static_cast<std::int32_t>(clean.size())),
                            sink, nullptr, err);
  // On an ICU failure, the re-encoded text is returned without lower-casing.
  if (U_FAILURE(err)) return clean;
  return out;
}

bool ends_in_white_space(std::string_view s) {
  if (s.empty()) return false;
  // Find the start of the last character.
  std::size_t i = s.size() - 1;
  // A character spans at most four bytes, so at most three continuation bytes are stepped over.
  std::size_t floor = s.size() >= 4 ? s.size() - 4 : 0;
  while (i > floor && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  std::size_t j = i;
  char32_t c = utf8_next(s, j);
  // "a\xC2\xA0" backs up to C2, decodes U+00A0 ending exactly at the end, and is white.
  if (j != s.size()) return false;  // ill-formed tail: U+FFFD, not white
  return is_unicode_space(c);
}

// Byte length of the first `chars` characters, stopping at the text's end: "héllo" with 2 gives 3.
std::size_t utf8_prefix_size(std::string_view text, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < chars && i < text.size(); ++n) utf8_next(text, i);
  return i;
}

}  // namespace vo
