// Conversion between runtime values and the engine's coerced inputs and JSON.
#include "py.hpp"

namespace vo {

PyValue input_to_value(const CoercedInput&) { return PyValue(); }
Json value_to_json(const PyValue&) { return Json(); }
JsonArray values_to_json_array(std::span<const PyValue> items) {
  JsonArray out;
  for (const auto& v : items) out.push_back(value_to_json(v));
  return out;
}
std::string json_float_text(double) { return "0.0"; }

}  // namespace vo
