// Figure value texts and labels: the small text functions every figure kind
// shares to write computed outputs, user inputs and JSON values into titles,
// captions, axis titles and labels. All are pure and never fail: a value that
// cannot be shown gives no text. Lengths count Unicode scalar values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/search/ask_tokenize.hpp"  // char_count: characters of a UTF-8 text
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"

namespace vo {

// One computed output of an answer.
struct OutputValue {
  std::string name;
  std::string unit;  // may be empty
  std::string desc;  // the capability's description of the output; may be empty
  Json value;        // as the answer holds it
};

// A plotted quantity: a whole output, or one entry (0-based) of an output
// whose value is a list.
struct SeriesEntry {
  std::string name;
  std::optional<std::size_t> entry;

  static SeriesEntry whole(std::string n) { return {std::move(n), std::nullopt}; }
  static SeriesEntry at(std::string n, std::size_t i) { return {std::move(n), i}; }
  bool is_entry() const { return entry.has_value(); }
  friend bool operator==(const SeriesEntry&, const SeriesEntry&) = default;
};

// The finite float a JSON number reads as; nothing for anything else.
std::optional<double> json_finite_number(const Json& value);

// Every item a finite JSON number: their floats in order (empty for an empty
// list); one item that is not gives nothing.
std::optional<std::vector<double>> finite_floats(const JsonArray& items);

// "yes"/"no" for a boolean, a string of 1 to 48 characters itself; else nothing.
std::optional<std::string> json_value_short_text(const Json& value);

// (re, im) of an object with finite numbers "re" and "im", or (x, 0) of a
// finite number; else nothing.
std::optional<std::pair<double, double>> complex_value(const Json& value);

// "re" when im is zero, else "re + |im|i" or "re - |im|i".
std::string complex_text(double re, double im);

// The caption text of one output ("Q = 1234 W", "T = [300, 310, ...] K",
// "fluid = water"); nothing when the value cannot be shown.
std::optional<std::string> answer_value_text(const OutputValue& output);

// The text of an input as the user would have typed it; nothing for JSON
// null, numbers, lists and objects.
std::optional<std::string> input_value_text(const InputValue& value);

// The text cut to at most n characters with "..." when longer (white space
// before the dots removed).
std::string shorten_text(std::string_view text, std::size_t n);

// The text cut to at most n characters (n at least 1) with "…" when longer
// (white space before it removed), as the figures' own layout cuts labels.
std::string cut_text(std::string_view text, std::size_t n);

// First character to its full upper-case mapping.
std::string capitalize_first(std::string_view text);

// First character lower-cased when the first word is a plain capitalised
// word of two or more letters; else unchanged.
std::string lowercase_label(std::string_view text);

// "Pressure drop (Pa)" -> "Pressure drop": drops the last " (...)" when the
// text ends with ")".
std::string strip_paren_suffix(std::string_view text);

// The finite number of a series entry in the outputs (first output of that
// name only); nothing otherwise.
std::optional<double> output_number(const std::vector<OutputValue>& outputs, const SeriesEntry& series);

// The label of a plotted series: description or name, capitalised and cut to
// 48, ", entry k" for an entry, " (unit)" unless the unit is empty or "1".
std::string output_label(const std::vector<OutputValue>& outputs, const SeriesEntry& series);

// "name" or "name[k]" (1-based).
std::string series_name(const SeriesEntry& series);

// A number written with its unit after it: trimmed, U+2212 read as "-", an
// optional sign, digits and points, an optional exponent; the rest trimmed.
// Nothing when the number is not finite or the rest begins with an operator
// or "(".
std::optional<std::pair<double, std::string>> parse_number_text(std::string_view text);

}  // namespace vo
