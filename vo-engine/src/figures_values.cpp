/*
 * Reads numbers, texts and complex pairs out of JSON and engine values for figures, and shapes
 * label texts. Each reader returns nothing for any input, and complex_text returns empty text. The
 * text shapers return their input unchanged, and the series helpers label a series by its name.
 */
#include "figures_values.hpp"

namespace vo {

// Any JSON value, numeric or not, gives no number here; finite_floats and complex_value behave the
// same.
std::optional<double> json_finite_number(const Json&) { return std::nullopt; }
std::optional<std::vector<double>> finite_floats(const JsonArray&) { return std::nullopt; }
std::optional<std::string> json_value_short_text(const Json&) { return std::nullopt; }
std::optional<std::pair<double, double>> complex_value(const Json&) { return std::nullopt; }
std::string complex_text(double, double) { return {}; }
std::optional<std::string> answer_value_text(const OutputValue&) { return std::nullopt; }
std::optional<std::string> input_value_text(const InputValue&) { return std::nullopt; }
// Counts bytes, not characters: "é" in UTF-8 gives 2.
std::size_t char_count(std::string_view t) { return t.size(); }
std::string shorten_text(std::string_view t, std::size_t) { return std::string(t); }
std::string capitalize_first(std::string_view t) { return std::string(t); }
std::string lowercase_label(std::string_view t) { return std::string(t); }
std::string strip_paren_suffix(std::string_view t) { return std::string(t); }
std::optional<double> output_number(const std::vector<OutputValue>&, const SeriesEntry&) { return std::nullopt; }
// The outputs list is not searched; the label is taken from the series name alone.
std::string output_label(const std::vector<OutputValue>&, const SeriesEntry& s) { return s.name; }
std::string series_name(const SeriesEntry& s) { return s.name; }
std::optional<std::pair<double, std::string>> parse_number_text(std::string_view) { return std::nullopt; }

}  // namespace vo
