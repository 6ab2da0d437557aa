// A unit typed in a value box together with its number.
#include "vd/bridge/data.hpp"
#include "vo/core/text.hpp"
#include "vo/engine/lib.hpp"
#include "vo/units/units.hpp"

namespace vd {

std::optional<ValueWithUnit> split_value_unit(std::string_view value) {
  // The engine's own reading of the text as a quantity, so that the number
  // ends where the engine ends it; the unit it reads is the rest of the
  // text, trimmed, and the number is what stands before it.
  std::optional<std::pair<double, std::string>> quantity =
      vo::read_quantity(vo::InputValue::text(std::string(value)), "");
  if (!quantity || quantity->second.empty()) return std::nullopt;
  const std::string_view t = vo::trim_unicode_space(value);
  const std::string_view number = vo::trim_unicode_space(t.substr(0, t.size() - quantity->second.size()));
  return ValueWithUnit{std::string(number), std::move(quantity->second)};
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
