#include "vo/engine/lib.hpp"
#include "vo/core/text.hpp"
#include "vo/core/strings.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "vo/core/num.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

namespace {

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
      InputValue overflowed = InputValue::real(std::numeric_limits<double>::quiet_NaN());
      overflowed.written = v.text();
      return overflowed;
    }
    default:
      return InputValue::json(v);
  }
}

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
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++run;
  if (run == 0) {
    if (!(i + 1 < s.size() && s[i] == '.' && is_ascii_digit(s[i + 1]))) return std::nullopt;
    ++i;
    while (i < s.size() && is_ascii_digit(s[i])) ++i;
  } else if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_ascii_digit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && is_ascii_digit(s[j])) {
      while (j < s.size() && is_ascii_digit(s[j])) ++j;
      i = j;
    }
  }
  double number = strtod_text(s.substr(start, i - start));
  std::string_view unit = trim_unicode_space(s.substr(i));
  if (unit.empty()) unit = default_unit;
  return std::pair{number, std::string(unit)};
}

namespace {

constexpr std::string_view kCutMark = " …";
// A text quoted in a message longer than this many bytes is sure to be cut,
// so the quoting of a large value stops there.
constexpr std::size_t kQuotedBytes = 4 * kQuotedChars + 8;

// A text between quotes, of at most one character more than a message
// shows, so that a long text is cut when the whole is.
std::string short_repr(std::string_view text) {
  return str_repr(text.substr(0, utf8_prefix_size(text, kQuotedChars + 1)));
}

void append_value_text(const Json& v, std::string& out) {
  if (out.size() > kQuotedBytes) return;
  switch (v.type()) {
    case Json::Type::Null:
      out += "None";
      return;
    case Json::Type::Bool:
      out += v.as_bool() ? "True" : "False";
      return;
    case Json::Type::Number: {
      if (auto i = number_text_i64(v.text()))
        out += std::to_string(*i);
      else if (auto f = number_text_f64(v.text()))
        out += float_repr(*f);
      else
        out += v.text().substr(0, kQuotedBytes);  // beyond the float range: as written
      return;
    }
    case Json::Type::String:
      out += short_repr(v.text());
      return;
    case Json::Type::Array: {
      out += "[";
      bool first = true;
      for (const auto& item : v.items()) {
        if (out.size() > kQuotedBytes) return;
        if (!first) out += ", ";
        first = false;
        append_value_text(item, out);
      }
      out += "]";
      return;
    }
    case Json::Type::Object: {
      out += "{";
      bool first = true;
      for (const auto& [key, item] : v.members()) {
        if (out.size() > kQuotedBytes) return;
        if (!first) out += ", ";
        first = false;
        out += short_repr(key);
        out += ": ";
        append_value_text(item, out);
      }
      out += "}";
      return;
    }
  }
  out += "None";
}

}  // namespace

std::string cut_for_message(std::string_view text) {
  const std::size_t end = utf8_prefix_size(text, kQuotedChars);
  std::string out(text.substr(0, end));
  if (end < text.size()) out += kCutMark;
  return out;
}

std::string quoted_value_text(const Json& v) {
  // A text is quoted whole up to the limit, its closing quote kept; any
  // other value is written out and then cut.
  if (v.is_string()) return quoted_text(v.text());
  std::string out;
  append_value_text(v, out);
  return cut_for_message(out);
}

std::string quoted_text(std::string_view text) {
  const std::size_t end = utf8_prefix_size(text, kQuotedChars);
  std::string out = str_repr(text.substr(0, end));
  // The cut mark goes inside the closing quote, as it does for a name that a
  // message sets between quotes: 'abc …'.
  if (end < text.size()) out.insert(out.size() - 1, kCutMark);
  return out;
}

std::string input_value_repr(const InputValue& value) {
  switch (value.kind()) {
    case InputValue::TextKind:
      return quoted_text(std::get<1>(value.value));
    case InputValue::IntKind:
      return std::to_string(std::get<2>(value.value));
    case InputValue::FloatKind:
      if (!value.written.empty()) return cut_for_message(value.written);
      return float_repr(std::get<3>(value.value));
    case InputValue::JsonKind:
      break;
  }
  return quoted_value_text(std::get<0>(value.value));
}

}  // namespace vo
