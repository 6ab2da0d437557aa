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

std::string quoted_value_text(const Json& v) {
  switch (v.type()) {
    case Json::Type::Null:
      return "None";
    case Json::Type::Bool:
      return v.as_bool() ? "True" : "False";
    case Json::Type::Number: {
      if (auto i = number_text_i64(v.text())) return std::to_string(*i);
      if (auto f = number_text_f64(v.text())) return float_repr(*f);
      return v.text();  // beyond the float range: as written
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
      if (!value.written.empty()) return value.written;
      return float_repr(std::get<3>(value.value));
    case InputValue::JsonKind:
      break;
  }
  return quoted_value_text(std::get<0>(value.value));
}

}  // namespace vo
