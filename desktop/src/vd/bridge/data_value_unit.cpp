// A unit typed in a value box together with its number.
#include "vd/bridge/data.hpp"
#include "vo/core/text.hpp"
#include "vo/units/units.hpp"

namespace vd {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<ValueWithUnit> split_value_unit(std::string_view value) {
  const std::string_view t = vo::trim_unicode_space(value);
  // The number as the engine reads one ahead of a unit: an optional sign,
  // digits with an optional fraction (or a fraction alone), an optional
  // exponent with at least one digit.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t run = 0;
  while (i < t.size() && digit(t[i])) ++i, ++run;
  if (run == 0) {
    if (!(i + 1 < t.size() && t[i] == '.' && digit(t[i + 1]))) return std::nullopt;
    ++i;
    while (i < t.size() && digit(t[i])) ++i;
  } else if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && digit(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && digit(t[j])) {
      while (j < t.size() && digit(t[j])) ++j;
      i = j;
    }
  }
  const std::string_view unit = vo::trim_unicode_space(t.substr(i));
  if (unit.empty()) return std::nullopt;
  return ValueWithUnit{std::string(t.substr(0, i)), std::string(unit)};
}

bool takes_unit_in_value(const InputField& field) { return field.type == "number" && field.has_unit(); }

std::optional<ValueWithUnit> known_unit_in_value(const InputField& field) {
  if (!takes_unit_in_value(field)) return std::nullopt;
  std::optional<ValueWithUnit> split = split_value_unit(field.value);
  if (!split || !vo::parse_unit(split->unit)) return std::nullopt;
  return split;
}

bool move_unit_to_box(InputField& field) {
  std::optional<ValueWithUnit> known = known_unit_in_value(field);
  if (!known) return false;
  field.value = std::move(known->number);
  field.unit = std::move(known->unit);
  return true;
}

}  // namespace vd
