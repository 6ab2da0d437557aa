// Input coercion by declared type: turns one loosely typed input value of a
// procedure (a text such as "1, 2, 3" or "A-B 4", or a structured JSON value)
// into the coerced record its declared type asks for (integer, text, choice,
// boolean, vector, matrix, edges), or says in one sentence why it cannot.
// Also the lenient number reader behind it and the message forms of values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vo/core/fallible.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/native.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// Why an input could not be coerced: a message (no closing period), or a
// value of a shape the type cannot take at all, which the caller words.
struct CoerceFailure {
  enum class Kind { Message, WrongShape };
  Kind kind = Kind::WrongShape;
  std::string message;  // only for Kind::Message

  static CoerceFailure with_message(std::string m) { return {Kind::Message, std::move(m)}; }
  static CoerceFailure wrong_shape() { return {Kind::WrongShape, {}}; }
  bool has_message() const { return kind == Kind::Message; }
};

// The coerced input (alternative 0) or the failure (alternative 1).
using CoerceResult = std::variant<CoercedInput, CoerceFailure>;

// Coerces `value` by the declared type of `input` ("text", "edges", "vector",
// "matrix", "choice", "integer", "boolean"; any other word, "number" and the
// empty word included, is an unknown type). Only reads its arguments.
CoerceResult coerce_input(const ProcedureInput& input, const InputValue& value);

// A finite float read leniently from a value ("1,000", "−2", "1_000.5"), or
// the message naming `symbol`.
Fallible<double> coerce_number(const InputValue& value, std::string_view symbol);

// The lenient number reader: trimmed, an optional ASCII sign, then inf,
// infinity or nan in any case, or a decimal float whose digits may be grouped
// by single underscores. Nothing when the text is not such a number.
std::optional<double> read_number_text(std::string_view text);

// The entries of a vector text: one pair of enclosing brackets dropped, then
// cut at white space, "," and ";", empty pieces skipped.
std::vector<std::string> split_entry_text(std::string_view text);

// The elements of a JSON array (converted as input values), the keys of a
// JSON object (as texts); nothing for any other value.
std::optional<std::vector<InputValue>> input_value_list(const InputValue& value);

// A text value itself; any other value in its message form.
std::string input_plain_text(const InputValue& value);

// "[a, b]" with each element in its message form.
std::string input_list_repr(const std::vector<InputValue>& items);

}  // namespace vo
