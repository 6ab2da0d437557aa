// A unit typed in a value box together with its number, the units a
// question writes, and the unit an empty box of a form opened from a
// question starts in.
#include "vd/bridge/data.hpp"
#include "vo/core/text.hpp"
#include "vo/engine/lib.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_numbers.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"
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

namespace {

// The base a unit of exactly one base dimension to the first power
// measures (metre: length; kelvin, degree Celsius: temperature).
std::optional<std::size_t> single_base(const vo::Dimension& d) {
  std::optional<std::size_t> base;
  for (std::size_t i = 0; i < vo::Dimension::kCount; ++i) {
    if (d.exponents[i].is_zero()) continue;
    if (base || !(d.exponents[i] == vo::Rational::integer(1))) return std::nullopt;
    base = i;
  }
  return base;
}

// The words of a unit text: the runs between operators, powers, brackets
// and blanks ("kg/m^3" -> "kg", "m").
std::vector<std::string> unit_words(std::string_view unit) {
  std::vector<std::string> words;
  std::string word;
  auto end_word = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < unit.size();) {
    // The middle dot and the dot operator join factors like "*".
    if (unit.substr(i).starts_with("\u00B7") || unit.substr(i).starts_with("\u22C5")) {
      end_word();
      i += unit.substr(i).starts_with("\u00B7") ? 2 : 3;
      continue;
    }
    const char c = unit[i];
    if (std::string_view(" */^()+-.0123456789").find(c) != std::string_view::npos)
      end_word();
    else
      word += c;
    ++i;
  }
  end_word();
  return words;
}

}  // namespace

std::vector<std::string> units_written(std::string_view question) {
  const std::vector<vo::Token> tokens = vo::without_unclear_numbers(vo::read_written_numbers(vo::tokenize(question)));
  const vo::UnitsAfterNumbers units = vo::read_units_after_numbers(tokens);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // A number after "^" is a power inside a unit ("m^2"), no value.
    if (tokens[i].kind != vo::TokenKind::Number ||
        (i > 0 && tokens[i - 1].kind == vo::TokenKind::Mark && tokens[i - 1].raw == "^"))
      continue;
    // "20 C", "80 degrees C": a Celsius temperature the reader names as
    // written in a unit it does not read; the question means degrees
    // Celsius.
    if (vo::celsius_written_at(tokens, i, units[i] ? units[i]->token_count : 0)) {
      out.push_back("\u00B0C");
      continue;
    }
    if (!units[i]) continue;
    const std::size_t after = i + 1 + units[i]->token_count;
    if (after < tokens.size() && tokens[after].kind == vo::TokenKind::Mark && tokens[after].raw == "/") continue;
    out.push_back(units[i]->text);
  }
  return out;
}

std::string question_unit_for(const InputField& field, std::span<const std::string> written,
                              std::span<const std::string> placed) {
  const vo::Fallible<vo::Unit> kind = vo::parse_unit(field.kind_unit);
  if (!field.has_unit() || !kind) return field.example_unit;
  // One unit of the field's kind, however often and however spelled.
  std::optional<std::pair<std::string, vo::Unit>> only;
  bool one = true;
  for (const std::string& u : written) {
    const vo::Fallible<vo::Unit> parsed = vo::parse_unit(u);
    if (!parsed || !(parsed->dimension == kind->dimension)) continue;
    if (!only)
      only.emplace(u, *parsed);
    else if (parsed->scale != only->second.scale || parsed->offset != only->second.offset)
      one = false;
  }
  if (only && one) return only->first;
  for (const std::string& u : placed)
    if (vo::Fallible<vo::Unit> parsed = vo::parse_unit(u); parsed && parsed->dimension == kind->dimension) return u;
  const std::optional<std::size_t> base = single_base(kind->dimension);
  if (!base) return field.example_unit;
  // The words of the question's units that measure this base alone: all
  // the same coherent unit (scale 1, no offset), or no choice is made.
  std::optional<std::string> chosen;
  for (const std::string& u : placed)
    for (std::string& w : unit_words(u)) {
      const vo::Fallible<vo::Unit> parsed = vo::parse_unit(w);
      if (!parsed || single_base(parsed->dimension) != base) continue;
      if (parsed->scale != 1.0 || parsed->offset != 0.0 || (chosen && *chosen != w)) return field.example_unit;
      chosen = std::move(w);
    }
  return chosen ? *chosen : field.example_unit;
}

}  // namespace vd
