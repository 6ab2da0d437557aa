// The JSON grammar, shared by the tree parser (json.hpp) and the tape reader
// (json_tape.hpp) so both accept the same documents and report the same
// first fault at the same place. Internal to the core folder.
//
// The parser hands what it reads to a sink, in document order:
//   null_value(), bool_value(b), number(text), string(text, in_source),
//   key(text, in_source) before each member's value,
//   begin_array(start) -> mark, end_array(mark, item count, end),
//   begin_object(start) -> mark, end_object(mark, member count, end),
// where start is the offset of the opening bracket and end the offset just
// past the closing one.
// A string's text is a view of the document when it holds no escape
// (in_source is true), otherwise a view of the parser's scratch buffer that
// is valid only until the next string is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "vo/core/text.hpp"

namespace vo::json_grammar {

// Length of the number literal at the start of `s`, or 0 when there is none.
inline std::size_t scan_number(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && s[i] == '-') ++i;
  if (i >= n) return 0;
  if (s[i] == '0') {
    ++i;
  } else if (s[i] >= '1' && s[i] <= '9') {
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  } else {
    return 0;
  }
  if (i < n && s[i] == '.') {
    ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return 0;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return 0;
  }
  return i;
}

// The bytes a string literal holds as they stand: printable ASCII other than
// the quote and the backslash.
inline constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

template <class Sink>
class Parser {
 public:
  Parser(std::string_view text, std::size_t max_depth, Sink& sink) : s_(text), max_depth_(max_depth), sink_(sink) {}

  // Reads the whole document into the sink: true, or false with the fault's
  // text in error_text().
  bool run() {
    skip_ws();
    if (!parse_value(0)) return false;
    skip_ws();
    if (pos_ < s_.size()) return fail("trailing characters");
    return true;
  }

  // The first fault followed by " at line {} column {}".
  std::string error_text() const {
    std::size_t line = 1, col = 0;
    std::size_t end = err_pos_ < s_.size() ? err_pos_ + 1 : s_.size();
    for (std::size_t i = 0; i < end; ++i) {
      if (s_[i] == '\n') {
        ++line;
        col = 0;
      } else {
        ++col;
      }
    }
    return msg_ + " at line " + std::to_string(line) + " column " + std::to_string(col);
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t max_depth_;
  Sink& sink_;
  std::string msg_;
  std::size_t err_pos_ = 0;
  std::string scratch_;  // the decoded text of a string with escapes

  bool fail(const char* m) {
    if (msg_.empty()) {
      msg_ = m;
      err_pos_ = pos_;
    }
    return false;
  }

  void skip_ws() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        ++pos_;
      else
        break;
    }
  }

  bool literal(const char* word) {
    std::size_t n = std::strlen(word);
    for (std::size_t i = 0; i < n; ++i) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a value");
      if (s_[pos_] != word[i]) return fail("expected ident");
      ++pos_;
    }
    return true;
  }

  bool parse_value(std::size_t depth) {
    if (pos_ >= s_.size()) return fail("EOF while parsing a value");
    char c = s_[pos_];
    switch (c) {
      case 'n':
        if (!literal("null")) return false;
        sink_.null_value();
        return true;
      case 't':
        if (!literal("true")) return false;
        sink_.bool_value(true);
        return true;
      case 'f':
        if (!literal("false")) return false;
        sink_.bool_value(false);
        return true;
      case '"': {
        std::string_view text;
        bool in_source = false;
        if (!parse_string(text, in_source)) return false;
        sink_.string(text, in_source);
        return true;
      }
      case '[': return parse_array(depth + 1);
      case '{': return parse_object(depth + 1);
      default: {
        std::size_t n = scan_number(s_.substr(pos_));
        if (n == 0) {
          if (c == '-' || (c >= '0' && c <= '9')) return fail("invalid number");
          return fail("expected value");
        }
        sink_.number(s_.substr(pos_, n));
        pos_ += n;
        return true;
      }
    }
  }

  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool read_hex4(unsigned& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      int d = hex_digit(s_[pos_]);
      if (d < 0) return fail("invalid escape");
      v = v * 16 + static_cast<unsigned>(d);
      ++pos_;
    }
    return true;
  }

  // Length of the valid UTF-8 sequence at pos_, or 0.
  std::size_t utf8_len() const {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s_[pos_ + i]); };
    std::size_t left = s_.size() - pos_;
    unsigned char c = b(0);
    auto cont = [&](std::size_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(1) || !cont(2)) return 0;
      if (c == 0xE0 && b(1) < 0xA0) return 0;
      if (c == 0xED && b(1) > 0x9F) return 0;
      return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(1) || !cont(2) || !cont(3)) return 0;
      if (c == 0xF0 && b(1) < 0x90) return 0;
      if (c == 0xF4 && b(1) > 0x8F) return 0;
      return 4;
    }
    return 0;
  }

  // A string literal at pos_. Text without escapes is handed out as a view of
  // the document; from the first escape on, the text is decoded into scratch_.
  bool parse_string(std::string_view& out, bool& in_source) {
    ++pos_;  // opening quote
    const std::size_t start = pos_;
    bool decoding = false;
    while (true) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        if (decoding) {
          out = scratch_;
          in_source = false;
        } else {
          out = s_.substr(start, pos_ - start);
          in_source = true;
        }
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character (\\u0000-\\u001F) found while parsing a string");
      if (c == '\\') {
        if (!decoding) {
          scratch_.assign(s_.data() + start, pos_ - start);
          decoding = true;
        }
        ++pos_;
        if (pos_ >= s_.size()) return fail("EOF while parsing a string");
        char e = s_[pos_++];
        switch (e) {
          case '"': scratch_.push_back('"'); break;
          case '\\': scratch_.push_back('\\'); break;
          case '/': scratch_.push_back('/'); break;
          case 'b': scratch_.push_back('\b'); break;
          case 'f': scratch_.push_back('\f'); break;
          case 'n': scratch_.push_back('\n'); break;
          case 'r': scratch_.push_back('\r'); break;
          case 't': scratch_.push_back('\t'); break;
          case 'u': {
            unsigned cp;
            if (!read_hex4(cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              if (pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                pos_ += 2;
                unsigned lo;
                if (!read_hex4(lo)) return false;
                if (lo < 0xDC00 || lo > 0xDFFF) return fail("lone leading surrogate in hex escape");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
              } else {
                return fail("lone leading surrogate in hex escape");
              }
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
              return fail("lone leading surrogate in hex escape");
            }
            append_utf8(scratch_, static_cast<char32_t>(cp));
            break;
          }
          default: --pos_; return fail("invalid escape");
        }
        continue;
      }
      if (c < 0x80) {
        // A run of plain ASCII bytes at once.
        const char* const text = s_.data();
        const std::size_t size = s_.size();
        std::size_t end = pos_ + 1;
        while (end < size && kPlainByte[static_cast<unsigned char>(text[end])]) ++end;
        if (decoding) scratch_.append(s_.data() + pos_, end - pos_);
        pos_ = end;
        continue;
      }
      std::size_t n = utf8_len();
      if (n == 0) return fail("invalid unicode code point");
      if (decoding) scratch_.append(s_.data() + pos_, n);
      pos_ += n;
    }
  }

  bool parse_array(std::size_t depth) {
    if (depth > max_depth_) return fail("recursion limit exceeded");
    const auto mark = sink_.begin_array(pos_);
    ++pos_;
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      sink_.end_array(mark, 0, pos_);
      return true;
    }
    std::size_t count = 0;
    while (true) {
      skip_ws();
      if (!parse_value(depth)) return false;
      ++count;
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing a list");
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == ']') return fail("trailing comma");
        continue;
      }
      if (s_[pos_] == ']') {
        ++pos_;
        sink_.end_array(mark, count, pos_);
        return true;
      }
      return fail("expected `,` or `]`");
    }
  }

  bool parse_object(std::size_t depth) {
    if (depth > max_depth_) return fail("recursion limit exceeded");
    const auto mark = sink_.begin_object(pos_);
    ++pos_;
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      sink_.end_object(mark, 0, pos_);
      return true;
    }
    std::size_t count = 0;
    while (true) {
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != '"') return fail("key must be a string");
      std::string_view key;
      bool in_source = false;
      if (!parse_string(key, in_source)) return false;
      sink_.key(key, in_source);
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != ':') return fail("expected `:`");
      ++pos_;
      skip_ws();
      if (!parse_value(depth)) return false;
      ++count;
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == '}') return fail("trailing comma");
        continue;
      }
      if (s_[pos_] == '}') {
        ++pos_;
        sink_.end_object(mark, count, pos_);
        return true;
      }
      return fail("expected `,` or `}`");
    }
  }
};

}  // namespace vo::json_grammar
