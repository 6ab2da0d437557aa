// Input values as the engine receives them, their reading as a quantity
// (a number followed by a unit text), and the texts with which values are
// quoted back in messages (None, True, 'text', [a, b], {key: value}).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vo/core/json.hpp"

namespace vo {

// One input value: a JSON value (null, booleans, lists, objects), a text, an
// exact integer, or a float (possibly NaN). The alternative index is the
// kind: 0 Json, 1 Text, 2 Int, 3 Float.
struct InputValue {
  enum Kind : std::uint8_t { JsonKind = 0, TextKind = 1, IntKind = 2, FloatKind = 3 };
  std::variant<Json, std::string, std::int64_t, double> value;
  // A JSON number that is no finite float (1e400) is the float NaN; its text
  // as the request wrote it is kept here so that messages quote it as written.
  std::string written;

  Kind kind() const { return static_cast<Kind>(value.index()); }
  static InputValue json(Json j) { return {decltype(value)(std::in_place_index<0>, std::move(j)), {}}; }
  static InputValue text(std::string s) { return {decltype(value)(std::in_place_index<1>, std::move(s)), {}}; }
  static InputValue integer(std::int64_t v) { return {decltype(value)(std::in_place_index<2>, v), {}}; }
  static InputValue real(double v) { return {decltype(value)(std::in_place_index<3>, v), {}}; }
};

// A named input; inputs come as an ordered list and their order matters.
using NamedInput = std::pair<std::string, InputValue>;
using NamedInputs = std::vector<NamedInput>;

// Strings become texts; numbers become Int when their text is a signed
// 64-bit integer, else Float (NaN, with the text kept as written, when the
// text does not read as a finite float); everything else stays a JSON value.
// Never fails.
InputValue input_value_from_json(const Json& value);

// A number followed by a unit text. Numbers take `default_unit` when no unit
// is written; JSON values are no quantity. Nothing when unreadable.
std::optional<std::pair<double, std::string>> read_quantity(const InputValue& value, std::string_view default_unit);

// Messages quote at most this many characters (Unicode scalar values) of a
// value or of a name the user gave; a longer one is cut on a character
// boundary and followed by " …". Between quotes the mark comes before the
// closing quote, for a quoted value ('abc …') as for a name that a message
// quotes.
inline constexpr std::size_t kQuotedChars = 200;

// Message texts of a JSON value and of an input value, cut to the limit. A
// text is quoted with its first characters and the cut mark between the
// quotes: 'abc …'.
std::string quoted_value_text(const Json& value);
std::string input_value_repr(const InputValue& value);
// A text between quotes (str_repr), cut to the limit.
std::string quoted_text(std::string_view text);
// A text shown as it is in a message (a name, a key), cut to the limit.
std::string cut_for_message(std::string_view text);

}  // namespace vo
