// What the desktop adds to the engine's words about one compute: figure
// captions of a worked example's answer that speak of the worked example
// rather than of the user, and the temperature spellings the unit reader
// takes, named when a temperature written another way was refused.

#include <cctype>

#include "vd/bridge/compute.hpp"
#include "vo/core/text.hpp"
#include "vo/units/units.hpp"

namespace vd {

namespace {

bool letter_before(std::string_view text, std::size_t at) {
  return at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
}

// Replaces every occurrence of `word` that starts a word.
std::string replace_words(std::string_view text, std::string_view word, std::string_view by) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = text.find(word, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    if (letter_before(text, at))
      out.append(word);
    else
      out.append(by);
    i = at + word.size();
  }
  out.append(text.substr(i));
  return out;
}

// A unit of pure temperature (K, °C, degC, mK, ...).
bool is_temperature(const vo::Dimension& d) {
  vo::Dimension t;
  t.exponents[vo::Dimension::Temperature] = vo::Rational::integer(1);
  return d == t;
}

bool temperature_unit(std::string_view unit) {
  vo::Fallible<vo::Unit> u = vo::parse_unit(unit);
  return u && is_temperature(u->dimension);
}

// The unit a field's value is sent with: the one written with the number,
// else the unit box's.
std::string sent_unit(const InputField& field) {
  if (takes_unit_in_value(field))
    if (std::optional<ValueWithUnit> split = split_value_unit(field.value)) return split->unit;
  return std::string(vo::trim_unicode_space(field.unit));
}

// A unit text that means a temperature in another spelling: "C", "c",
// "deg C", "degrees F", "Celsius", "kelvin", "°" alone and the like. A unit
// of another kind ("kg") is refused in the engine's words alone.
bool temperature_spelling(std::string_view unit) {
  std::string folded;
  for (const char c : unit)
    if (c != ' ' && c != '.') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool marked = false;
  for (const std::string_view mark : {"\u00B0", "\u00BA", "\u02DA"}) {
    std::size_t at;
    while ((at = folded.find(mark)) != std::string::npos) {
      folded.erase(at, mark.size());
      marked = true;
    }
  }
  for (const std::string_view word : {"degrees", "degree", "deg"})
    if (folded.starts_with(word)) {
      folded.erase(0, word.size());
      marked = true;
      break;
    }
  if (folded.empty()) return marked;
  for (const std::string_view name :
       {"c", "celsius", "centigrade", "f", "fahrenheit", "k", "kelvin", "kelvins", "r", "rankine"})
    if (folded == name) return true;
  return false;
}

// The engine's refusal names the input first ("Ts is a temperature: ...")
// or quotes it ("cannot read Ts=80 c: ...").
bool message_names(std::string_view message, const std::string& symbol) {
  return message.starts_with(symbol + " is a ") || message.find("cannot read " + symbol + "=") != std::string::npos;
}

}  // namespace

std::string worked_example_caption(std::string_view caption) {
  std::string out = replace_words(caption, "as you entered them", "as the worked example gives them");
  out = replace_words(out, "as you entered it", "as the worked example gives it");
  out = replace_words(out, "Your ", "The worked example's ");
  return replace_words(out, "your ", "the worked example's ");
}

std::string temperature_spellings_note(const ComputeRequest& request, std::string_view message) {
  for (const InputField& field : request.inputs) {
    if (request.target && field.symbol == *request.target) continue;
    if (!field.has_unit() || vo::trim_unicode_space(field.value).empty()) continue;
    if (!temperature_unit(field.kind_unit)) continue;
    const std::string unit = sent_unit(field);
    if (temperature_unit(unit) || !temperature_spelling(unit) || !message_names(message, field.symbol)) continue;
    return "Temperatures are read in kelvin (K) or degrees Celsius (°C or degC).";
  }
  return {};
}

}  // namespace vd
