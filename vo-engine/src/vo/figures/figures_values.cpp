// Short display texts of outputs, inputs and JSON values for figures.
#include "vo/figures/figures_values.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>

#include <cmath>

#include "vo/core/num.hpp"

namespace vo {
namespace {

// Every number in these texts goes through this one call, so single values, list items and complex
// parts all get the same format.
std::string fmt4(double x) { return format_g(4, x); }

// The unit suffix of a value text: " unit", or nothing for "" and "1".
std::string unit_suffix(const std::string& unit) {
  // The unit "1" counts as no unit: "W" gives " W", while "" and "1" both give "".
  if (unit.empty() || unit == "1") return {};
  return " " + unit;
}

enum class CaseWay { Upper, Lower };

// The full case mapping of the bytes of one character.
std::string map_case(std::string_view bytes, CaseWay way) {
  // The case mapping is written as UTF-8 straight into out through the byte sink.
  std::string out;
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode err = U_ZERO_ERROR;
  icu::StringPiece piece(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  // The empty locale name selects ICU's root locale, so the mapping does not depend on the user's
  // language; a full mapping can change the length, as "ß" upper-cases to "SS".
  if (way == CaseWay::Upper)
    icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, err);
  else
    icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, err);
  // On an ICU error the character's own bytes come back, so the caller never loses it.
  if (U_FAILURE(err)) return std::string(bytes);
  return out;
}

// The text with its first character replaced by its case mapping.
std::string map_first(std::string_view text, CaseWay way) {
  if (text.empty()) return {};
  std::size_t i = 0;
  // utf8_next moves i past the first character's bytes, so a multi-byte first letter is mapped
  // whole and never split.
  utf8_next(text, i);
  return map_case(text.substr(0, i), way) + std::string(text.substr(i));
}

bool has_property(char32_t c, UProperty p) { return u_hasBinaryProperty(static_cast<UChar32>(c), p) != 0; }

}  // namespace

std::optional<double> json_finite_number(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  std::optional<double> x = value.as_f64();
  // as_f64 can still give nothing for a number, and NaN or infinity is rejected here, so callers
  // get only finite values.
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

std::optional<std::vector<double>> finite_floats(const JsonArray& items) {
  std::vector<double> out;
  out.reserve(items.size());
  for (const Json& item : items) {
    std::optional<double> x = json_finite_number(item);
    // One bad item rejects the whole list, so a figure never plots a list with silent gaps.
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

std::optional<std::string> json_value_short_text(const Json& value) {
  if (value.is_bool()) return std::string(value.as_bool() ? "yes" : "no");
  if (value.is_string()) {
    std::size_t n = char_count(value.text());
    // The limit counts characters rather than bytes; an empty string gives nothing.
    if (n >= 1 && n <= 48) return value.text();
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> complex_value(const Json& value) {
  if (value.is_object()) {
    const Json* re = value.find("re");
    const Json* im = value.find("im");
    // Both keys must be present and finite; a lone "re" is not read as a real number.
    if (!re || !im) return std::nullopt;
    std::optional<double> r = json_finite_number(*re);
    std::optional<double> i = json_finite_number(*im);
    if (!r || !i) return std::nullopt;
    return std::make_pair(*r, *i);
  }
  if (std::optional<double> x = json_finite_number(value)) return std::make_pair(*x, 0.0);
  return std::nullopt;
}

std::string complex_text(double re, double im) {
  // This is also true for -0.0, so (2, -0.0) prints as just the real part; (1.5, -2) gives "1.5 -
  // 2i".
  if (im == 0.0) return fmt4(re);
  return fmt4(re) + (im < 0.0 ? " - " : " + ") + fmt4(std::fabs(im)) + "i";
}

std::optional<std::string> answer_value_text(const OutputValue& output) {
  const Json& v = output.value;
  // Plain numbers are tried before complex_value, so the complex branch only handles "re"/"im"
  // objects; unlike numbers and lists, complex and short texts carry no unit.
  if (std::optional<double> x = json_finite_number(v)) return output.name + " = " + fmt4(*x) + unit_suffix(output.unit);
  if (std::optional<std::pair<double, double>> c = complex_value(v))
    return output.name + " = " + complex_text(c->first, c->second);
  // Only lists of 1 to 400 items are shown; an empty or longer list falls through to
  // json_value_short_text, which gives nothing for a list.
  if (v.is_array() && !v.items().empty() && v.items().size() <= 400) {
    if (std::optional<std::vector<double>> xs = finite_floats(v.items())) {
      std::string list;
      for (std::size_t i = 0; i < xs->size() && i < 4; ++i) {
        if (i) list += ", ";
        list += fmt4((*xs)[i]);
      }
      // Only the first four items are printed: [300, 310, 320, 330, 340] gives "[300, 310, 320,
      // 330, ...]", while exactly four items show no dots.
      if (xs->size() >= 5) list += ", ...";
      return output.name + " = [" + list + "]" + unit_suffix(output.unit);
    }
  }
  if (std::optional<std::string> t = json_value_short_text(v)) return output.name + " = " + *t;
  return std::nullopt;
}

std::optional<std::string> input_value_text(const InputValue& value) {
  switch (value.kind()) {
    // Each kind reads its own variant index: 1 for text, 2 for an integer, 3 for a float, 0 for
    // JSON.
    case InputValue::TextKind:
      return std::get<1>(value.value);
    case InputValue::IntKind:
      return std::to_string(std::get<2>(value.value));
    case InputValue::FloatKind:
      return float_repr(std::get<3>(value.value));
    case InputValue::JsonKind: {
      const Json& j = std::get<0>(value.value);
      if (j.is_bool()) return std::string(j.as_bool() ? "true" : "false");
      if (j.is_string()) return j.text();
      return std::nullopt;
    }
  }
  // Reached only for a kind value outside the listed cases.
  return std::nullopt;
}

namespace {

// `text` cut to at most `n` characters, the last `mark_chars` of them the
// mark that says it was cut. White space at the end of the kept part goes.
std::string cut_with_mark(std::string_view text, std::size_t n, std::string_view mark, std::size_t mark_chars) {
  if (char_count(text) <= n) return std::string(text);
  // When the mark is longer than n, keep is clamped to 0 and only the mark remains.
  const std::size_t keep = n >= mark_chars ? n - mark_chars : 0;
  std::size_t i = 0;
  // Stepping by characters keeps multi-byte characters whole; shorten_text("Heat flow rate", 8)
  // keeps "Heat ", trims it to "Heat" and returns "Heat...", one character short of n.
  for (std::size_t k = 0; k < keep && i < text.size(); ++k) utf8_next(text, i);
  return std::string(trim_unicode_space_end(text.substr(0, i))) + std::string(mark);
}

}  // namespace

std::string shorten_text(std::string_view text, std::size_t n) { return cut_with_mark(text, n, "...", 3); }

std::string cut_text(std::string_view text, std::size_t n) { return cut_with_mark(text, n, "\u2026", 1); }

std::string capitalize_first(std::string_view text) { return map_first(text, CaseWay::Upper); }

std::string lowercase_label(std::string_view text) {
  // The first non-empty word.
  std::size_t i = 0;
  std::size_t word_start = std::string_view::npos;
  // Defaults to the end of the text, so a word that runs to the end needs no space after it.
  std::size_t word_end = text.size();
  while (i < text.size()) {
    std::size_t at = i;
    char32_t c = utf8_next(text, i);
    if (is_unicode_space(c)) {
      if (word_start != std::string_view::npos) {
        word_end = at;
        break;
      }
    } else if (word_start == std::string_view::npos) {
      word_start = at;
    }
  }
  // Empty or all-space text has no word and is returned as is.
  if (word_start == std::string_view::npos) return std::string(text);
  std::string_view word = text.substr(word_start, word_end - word_start);
  std::size_t j = 0;
  std::size_t count = 0;
  bool plain = true;
  while (j < word.size()) {
    char32_t c = utf8_next(word, j);
    // Only the first character may be upper case and every later one must be lower case:
    // "Pressure" becomes "pressure", while "CO2" and "pH" stay unchanged, since digits and
    // capitals fail the test.
    bool ok = count == 0 ? has_property(c, UCHAR_UPPERCASE) : has_property(c, UCHAR_LOWERCASE);
    if (!ok) plain = false;
    ++count;
  }
  // A one-letter word such as "A" or "T" is left alone.
  if (!plain || count < 2) return std::string(text);
  return map_first(text, CaseWay::Lower);
}

std::string strip_paren_suffix(std::string_view text) {
  if (text.empty() || text.back() != ')') return std::string(text);
  // rfind takes the last " (", so "Flow (in) rate (m3/s)" becomes "Flow (in) rate".
  std::size_t at = text.rfind(" (");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at));
}

namespace {
// Only the first output with the name is found; later outputs with the same name are never read.
const OutputValue* first_named(const std::vector<OutputValue>& outputs, std::string_view name) {
  for (const OutputValue& o : outputs)
    if (o.name == name) return &o;
  return nullptr;
}
}  // namespace

std::optional<double> output_number(const std::vector<OutputValue>& outputs, const SeriesEntry& series) {
  const OutputValue* o = first_named(outputs, series.name);
  if (!o) return std::nullopt;
  if (!series.entry) return json_finite_number(o->value);
  // An entry needs a list value with that index inside it; an index past the end gives nothing
  // rather than failing.
  if (!o->value.is_array() || *series.entry >= o->value.items().size()) return std::nullopt;
  return json_finite_number(o->value.items()[*series.entry]);
}

std::string output_label(const std::vector<OutputValue>& outputs, const SeriesEntry& series) {
  const OutputValue* o = first_named(outputs, series.name);
  std::string base = (o && !o->desc.empty()) ? o->desc : series.name;
  // The stored 0-based entry is shown 1-based: entry 0 gives ", entry 1".
  std::string entry = series.entry ? ", entry " + std::to_string(*series.entry + 1) : std::string();
  std::string unit = (o && !o->unit.empty() && o->unit != "1") ? " (" + o->unit + ")" : std::string();
  // Only the base text is cut to 48; the entry and unit come after the cut, so the whole label can
  // be longer.
  return shorten_text(capitalize_first(base), 48) + entry + unit;
}

std::string series_name(const SeriesEntry& series) {
  if (!series.entry) return series.name;
  return series.name + "[" + std::to_string(*series.entry + 1) + "]";
}

std::optional<std::pair<double, std::string>> parse_number_text(std::string_view raw) {
  // The minus sign U+2212 is read as "-".
  std::string_view trimmed = trim_unicode_space(raw);
  std::string text;
  text.reserve(trimmed.size());
  for (std::size_t k = 0; k < trimmed.size(); ++k) {
    // substr clamps near the end, so a short tail never matches; k += 2 plus the loop's step skips
    // all three bytes of the sign.
    if (trimmed.substr(k, 3) == "\xE2\x88\x92") {
      text += '-';
      k += 2;
    } else {
      text += trimmed[k];
    }
  }
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t run = i;
  bool digit = false;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
    if (text[i] != '.') digit = true;
    ++i;
  }
  // At least one digit is needed, so "." or a bare sign gives nothing; whether a run with several
  // points is read as a number is left to parse_float_text.
  if (!digit) return std::nullopt;
  (void)run;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t digits_at = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // The exponent is taken only when digits follow it: "5e-3 kg" gives 0.005 and "kg", while "3e"
    // gives 3 with the rest "e".
    if (j > digits_at) i = j;
  }
  Fallible<double> x = parse_float_text(std::string_view(text).substr(0, i));
  if (!x.ok() || !std::isfinite(x.value())) return std::nullopt;
  std::string rest(trim_unicode_space(std::string_view(text).substr(i)));
  // A rest that starts with an operator or "(" marks an expression such as "2*3" or "2 (x)", which
  // gives nothing rather than a number with a unit.
  if (!rest.empty() && std::string_view("(*+-/^").find(rest[0]) != std::string_view::npos) return std::nullopt;
  return std::make_pair(x.value(), rest);
}

}  // namespace vo
