// Explanation templates: sentences with placeholders {in:NAME}, {out:NAME},
// {val:NAME} and {unit:NAME}, filled from the inputs and outputs of an
// answer. A template that cannot be filled completely gives nothing, so a
// sentence with a hole is never shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "vo/core/json.hpp"

namespace vo {

// The template filled from {"inputs": {...}, "outputs": {...}}, each mapping a
// name to {"value": JSON value, "unit": text}; nothing when any placeholder
// cannot be filled.
std::optional<std::string> fill_explanation(std::string_view tmpl, const Json& values);

// The display text of a JSON value: "yes"/"no", integers as written, other
// numbers to 6 significant digits, texts as they are, [a, b], complex numbers
// {"re", "im"} as "1.5 - 2i", other objects as {name: value}. Nothing for
// null, or for a list or object holding a value without text.
std::optional<std::string> value_text(const Json& value);

struct Placeholder {
  std::string_view kind;  // "in", "out", "val" or "unit"
  std::string_view name;
  std::size_t length;     // bytes after the "{", the closing "}" included
};

// The placeholder at the start of `rest` (the text after a "{"), or nothing.
std::optional<Placeholder> parse_placeholder(std::string_view rest);

}  // namespace vo
