/*
 * Decodes UTF-8 text one character at a time and builds on that to trim Unicode whitespace and to
 * read input values. JSON becomes a typed input, an input becomes a number with its unit, and JSON
 * or inputs become quoted literal text. read_quantity checks a decimal prefix by hand before
 * strtod reads only that prefix; what follows, trimmed, is the unit. quoted_value_text recurses
 * through arrays and objects, and input_value_repr hands JSON inputs to it.
 */
#include "lib.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "num.hpp"
#include "pack.hpp"

namespace vo {

// Reads the character at byte i and moves i past it; requires i < s.size(). Overlong forms,
// surrogates, values above 0x10FFFF, stray continuation bytes and truncated sequences give U+FFFD
// and advance exactly one byte, so every scan makes progress.
char32_t utf8_next(std::string_view s, std::size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  // Gives the low six bits of the k-th continuation byte after i, or -1 when it lies past the end
  // or is not of the form 10xxxxxx.
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) { ++i; return b0; }
  // Lead bytes 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
  if (b0 >= 0xC2 && b0 < 0xE0) {
    int c1 = cont(1);
    if (c1 >= 0) { i += 2; return (char32_t(b0 & 0x1F) << 6) | char32_t(c1); }
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
    if (c2 >= 0) {
      char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
      // For example, E2 82 AC gives (2<<12)|(2<<6)|0x2C = 0x20AC. Results below 0x800 would be
      // overlong and are rejected.
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) { i += 3; return c; }
    }
  } else if (b0 >= 0xF0 && b0 < 0xF5) {
    int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
    if (c3 >= 0) {
      char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(c1) << 12) | (char32_t(c2) << 6) | char32_t(c3);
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

// Returns a view into s without copying; empty or all-space text gives an empty view. Malformed
// bytes decode to U+FFFD, which is not a space, so they are kept.
std::string_view trim_unicode_space(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t j = start;
    if (!is_unicode_space(utf8_next(s, j))) break;
    start = j;
  }
  // Scan forward, remembering the end of the last non-space character.
  std::size_t end = start, i = start;
  while (i < s.size()) {
    char32_t c = utf8_next(s, i);
    if (!is_unicode_space(c)) end = i;
  }
  return s.substr(start, end - start);
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an already validated decimal literal, correctly rounded; overflow
// gives an infinity, underflow zero or a subnormal.
double strtod_text(std::string_view text) {
  std::string buf(text);
  return std::strtod(buf.c_str(), nullptr);
}

}  // namespace

InputValue input_value_from_json(const Json& v) {
  switch (v.type()) {
    case Json::Type::String:
      return InputValue::text(v.text());
    case Json::Type::Number: {
      if (auto i = number_text_i64(v.text())) return InputValue::integer(*i);
      if (auto f = number_text_f64(v.text())) return InputValue::real(*f);
      // A number text that fits neither an int64 nor a finite double, such as 1e400, becomes NaN
      // rather than an error.
      return InputValue::real(std::numeric_limits<double>::quiet_NaN());
    }
    default:
      return InputValue::json(v);
  }
}

// " 2.5e3 kg " gives (2500, "kg"), and "7" gives (7, default_unit). Texts with no leading number,
// such as "kg", "." or "-", give nothing. Integer and float inputs take default_unit, and JSON
// inputs give nothing.
std::optional<std::pair<double, std::string>> read_quantity(const InputValue& value, std::string_view default_unit) {
  switch (value.kind()) {
    case InputValue::IntKind:
      return std::pair{static_cast<double>(std::get<2>(value.value)), std::string(default_unit)};
    case InputValue::FloatKind:
      return std::pair{std::get<3>(value.value), std::string(default_unit)};
    case InputValue::JsonKind:
      return std::nullopt;
    case InputValue::TextKind:
      break;
  }
  std::string_view s = std::get<1>(value.value);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    if (!is_unicode_space(utf8_next(s, j))) break;
    i = j;
  }
  if (i >= s.size()) return std::nullopt;
  const std::size_t start = i;
  if (s[i] == '+' || s[i] == '-') {
    ++i;
    if (i >= s.size()) return std::nullopt;
  }
  std::size_t run = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++run;
  if (run == 0) {
    // With no integer digits, a dot must be followed by a digit, so ".5" is read but "." and "+."
    // are not.
    if (!(i + 1 < s.size() && s[i] == '.' && is_digit(s[i + 1]))) return std::nullopt;
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i;
  } else if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // An exponent is taken only when digits follow, so "3em" reads as the number 3 with unit "em".
    if (j < s.size() && is_digit(s[j])) {
      while (j < s.size() && is_digit(s[j])) ++j;
      i = j;
    }
  }
  double number = strtod_text(s.substr(start, i - start));
  std::string_view unit = trim_unicode_space(s.substr(i));
  if (unit.empty()) unit = default_unit;
  return std::pair{number, std::string(unit)};
}

// Renders JSON as literal text: null, true and false become None, True and False, and integers are
// printed exactly. Floats go through float_repr and strings and keys through str_repr, with ", "
// between items and ": " after keys.
std::string quoted_value_text(const Json& v) {
  switch (v.type()) {
    case Json::Type::Null:
      return "None";
    case Json::Type::Bool:
      return v.as_bool() ? "True" : "False";
    case Json::Type::Number: {
      if (auto i = number_text_i64(v.text())) return std::to_string(*i);
      if (auto f = number_text_f64(v.text())) return float_repr(*f);
      return float_repr(std::numeric_limits<double>::quiet_NaN());
    }
    case Json::Type::String:
      return str_repr(v.text());
    case Json::Type::Array: {
      std::string out = "[";
      bool first = true;
      for (const auto& item : v.items()) {
        if (!first) out += ", ";
        first = false;
        out += quoted_value_text(item);
      }
      return out + "]";
    }
    case Json::Type::Object: {
      std::string out = "{";
      bool first = true;
      for (const auto& [key, item] : v.members()) {
        if (!first) out += ", ";
        first = false;
        out += str_repr(key);
        out += ": ";
        out += quoted_value_text(item);
      }
      return out + "}";
    }
  }
  return "None";
}

std::string input_value_repr(const InputValue& value) {
  switch (value.kind()) {
    case InputValue::TextKind:
      return str_repr(std::get<1>(value.value));
    case InputValue::IntKind:
      return std::to_string(std::get<2>(value.value));
    case InputValue::FloatKind:
      return float_repr(std::get<3>(value.value));
    case InputValue::JsonKind:
      break;
  }
  return quoted_value_text(std::get<0>(value.value));
}

}  // namespace vo
