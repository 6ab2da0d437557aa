// Display texts of outputs, inputs and JSON values in figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vo/figures/figures_values.hpp"

using vo::InputValue;
using vo::Json;
using vo::OutputValue;
using vo::SeriesEntry;

namespace {

// Parses a test text. A failed parse marks the test as failed and yields a null Json, so the case
// still runs and shows its mismatch instead of stopping.
Json J(std::string_view text) {
  auto r = vo::json_parse(text);
  EXPECT_TRUE(r) << text;
  return r ? *r : Json();
}

std::string opt(const std::optional<std::string>& t) { return t ? *t : "<none>"; }

}  // namespace

// Only booleans (as yes/no) and non-empty strings of at most 48 characters get a short text.
// Numbers, null, arrays, objects, the empty string and longer strings give none.
TEST(FigureValues, ShortTextOfJsonValues) {
  // s48 sits exactly on the length bound and s49 one character past it.
  const std::string s48(48, 'a'), s49(49, 'a');
  struct Case {
    Json value;
    std::string expected;
  } cases[] = {
      {Json(true), "yes"},
      {Json(false), "no"},
      {Json("water"), "water"},
      {Json(s48), s48},
      {Json(s49), "<none>"},
      {Json(""), "<none>"},
      {J("3.5"), "<none>"},
      {Json(), "<none>"},
      {J("[1]"), "<none>"},
      {J("{\"a\":1}"), "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(opt(vo::json_value_short_text(c.value)), c.expected) << c.value.dump();
  // 48 characters of two bytes each: counted as characters.
  std::string greek;
  // 48 characters of two bytes make 96 bytes, yet they still pass, because the bound counts
  // characters; a 49th character gives none.
  for (int i = 0; i < 48; ++i) greek += "\xCE\xB1";
  EXPECT_EQ(opt(vo::json_value_short_text(Json(greek))), greek);
  EXPECT_EQ(opt(vo::json_value_short_text(Json(greek + "\xCE\xB1"))), "<none>");
}

// Each case gives symbol, unit, description and value. A unit of "1" or empty is left out of the
// text, as the Nu cases show. Numbers are shown to four significant figures (35.24567 becomes
// 35.25, 0.00001234 becomes 1.234e-05). An array shows at most four entries and then "...". An
// array with a non-number, an empty array, null and the 401-entry list give no text. An object
// with re and im is shown as a complex number.
TEST(FigureValues, AnswerValueTexts) {
  // Builds a list of 401 ones, "[1,1,...,1]". Its case expects no text, so a list this long is
  // refused even though every entry is a number.
  std::string list401 = "[";
  for (int i = 0; i < 401; ++i) list401 += (i ? ",1" : "1");
  list401 += "]";
  struct Case {
    OutputValue out;
    std::string expected;
  } cases[] = {
      {{"Q", "W", "", J("1234")}, "Q = 1234 W"},
      {{"Nu", "1", "", J("35.24567")}, "Nu = 35.25"},
      {{"Nu", "", "", J("0.00001234")}, "Nu = 1.234e-05"},
      {{"T", "K", "", J("[300, 310, 320, 330, 340]")}, "T = [300, 310, 320, 330, ...] K"},
      {{"T", "K", "", J("[300, 310, 320, 330]")}, "T = [300, 310, 320, 330] K"},
      {{"T", "K", "", J("[300, \"x\"]")}, "<none>"},
      {{"T", "K", "", J(list401)}, "<none>"},
      {{"T", "K", "", J("[]")}, "<none>"},
      {{"z", "V", "", J("{\"re\": 1, \"im\": -2}")}, "z = 1 - 2i"},
      {{"fluid", "", "", Json("water")}, "fluid = water"},
      {{"converged", "", "", Json(true)}, "converged = yes"},
      {{"bad", "", "", Json()}, "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(opt(vo::answer_value_text(c.out)), c.expected) << c.out.value.dump();
}

// complex_text drops a zero imaginary part, negative zero included, and writes a negative one with
// a minus between the parts. complex_value needs both re and im and ignores extra members such as
// abs. It reads a plain JSON number as a real with zero imaginary part and refuses a string even
// when it holds digits.
TEST(FigureValues, ComplexValuesAndTexts) {
  EXPECT_EQ(vo::complex_text(1, -2), "1 - 2i");
  EXPECT_EQ(vo::complex_text(0.5, 3), "0.5 + 3i");
  EXPECT_EQ(vo::complex_text(7, 0), "7");
  EXPECT_EQ(vo::complex_text(2, -0.0), "2");
  EXPECT_FALSE(vo::complex_value(J("{\"re\": 1}")));
  auto c = vo::complex_value(J("{\"re\": 1, \"im\": 2, \"abs\": 3}"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->first, 1.0);
  EXPECT_EQ(c->second, 2.0);
  auto x = vo::complex_value(J("4.5"));
  ASSERT_TRUE(x);
  EXPECT_EQ(x->first, 4.5);
  EXPECT_EQ(x->second, 0.0);
  EXPECT_FALSE(vo::complex_value(Json("4")));
}

// A real input keeps its decimal point ("2.0"). Integers and texts are shown as given, the empty
// text included. A JSON input gives a text only for a boolean (true) or a string (without quotes);
// numbers, arrays and null give none.
TEST(FigureValues, InputValueTexts) {
  EXPECT_EQ(opt(vo::input_value_text(InputValue::real(2.0))), "2.0");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::integer(-7))), "-7");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::text(""))), "");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::text("3 kg"))), "3 kg");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::json(Json(true)))), "true");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::json(Json("a b")))), "a b");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::json(J("[1, 2]")))), "<none>");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::json(J("5")))), "<none>");
  EXPECT_EQ(opt(vo::input_value_text(InputValue::json(Json()))), "<none>");
}

// shorten_text keeps the result within the limit, the three dots included: 20 characters cut to 12
// keep nine letters plus "...". With a limit of 3 only the dots remain.
TEST(FigureValues, ShortenCapitalizeLowercaseAndStrip) {
  EXPECT_EQ(vo::shorten_text("Thermal conductivity", 12), "Thermal c...");
  // A limit of 13 would keep "Heat flux " with its blank, but the blank before the dots is
  // dropped, so the result is 12 characters long.
  EXPECT_EQ(vo::shorten_text("Heat flux in the wall", 13), "Heat flux...");
  EXPECT_EQ(vo::shorten_text("exactly12chr", 12), "exactly12chr");
  EXPECT_EQ(vo::shorten_text("abcdef", 3), "...");
  // Characters, not bytes: five Greek letters fit in 5.
  EXPECT_EQ(vo::shorten_text("\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", 5), "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5");
  // Six two-byte letters over a limit of 5 keep two letters plus the dots, which makes five
  // characters.
  EXPECT_EQ(vo::shorten_text("\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6", 5), "\xCE\xB1\xCE\xB2...");

  // capitalize_first upper-cases only the first character; the empty text stays empty.
  EXPECT_EQ(vo::capitalize_first("heat"), "Heat");
  EXPECT_EQ(vo::capitalize_first(""), "");
  EXPECT_EQ(vo::capitalize_first("\xC3\x9F" "e"), "SSe");  // sharp s maps to two letters

  // lowercase_label lowers the first letter of "Heat transfer rate", "Re" and a non-ASCII first
  // letter. It leaves these as written: a single capital (T), a run of capitals (NTU, CO2), a word
  // with a capital past its first letter (pH), a hyphenated first word, and a text that starts
  // with blanks.
  struct Case {
    std::string in, out;
  } lower[] = {
      {"Heat transfer rate", "heat transfer rate"},
      {"Re", "re"},
      {"NTU of the exchanger", "NTU of the exchanger"},
      {"T", "T"},
      {"pH value", "pH value"},
      {"CO2 mole fraction", "CO2 mole fraction"},
      {"Dew-point temperature", "Dew-point temperature"},
      {"\xC3\x89" "clat", "\xC3\xA9" "clat"},
      {"  Heat rate", "  Heat rate"},  // the first word is capitalised but the text starts with blanks
      {"", ""},
  };
  for (const auto& c : lower) EXPECT_EQ(vo::lowercase_label(c.in), c.out) << c.in;

  // strip_paren_suffix removes only a final parenthesised group that follows other text, together
  // with the blank before it. A text that is only the group, or one that ends in a blank after the
  // group, is returned unchanged.
  EXPECT_EQ(vo::strip_paren_suffix("Pressure drop (Pa)"), "Pressure drop");
  EXPECT_EQ(vo::strip_paren_suffix("Heat flux (W/m^2) per area (m)"), "Heat flux (W/m^2) per area");
  EXPECT_EQ(vo::strip_paren_suffix("(Pa)"), "(Pa)");
  EXPECT_EQ(vo::strip_paren_suffix("Rate (kg/s) "), "Rate (kg/s) ");
}

// Nu appears twice in outs; lookups take the first entry, so the number read is 35.2 rather than
// 99 and the label comes from its description.
TEST(FigureValues, OutputNumbersLabelsAndSeriesNames) {
  std::vector<OutputValue> outs = {
      {"Nu", "1", "average Nusselt number based on the diameter", J("35.2")},
      {"T", "K", "", J("[300, 310.5, \"x\"]")},
      {"Nu", "1", "second of the name", J("99")},
      {"big", "", "", J("1e999")},
  };
  EXPECT_EQ(vo::output_number(outs, SeriesEntry::whole("Nu")), 35.2);
  EXPECT_EQ(vo::output_number(outs, SeriesEntry::at("T", 1)), 310.5);
  // Entry 2 of T is the string "x" and entry 3 lies past the end, so neither gives a number. The
  // whole array T is not one number, 1e999 overflows a double, and an unknown name gives none.
  EXPECT_FALSE(vo::output_number(outs, SeriesEntry::at("T", 2)));
  EXPECT_FALSE(vo::output_number(outs, SeriesEntry::at("T", 3)));
  EXPECT_FALSE(vo::output_number(outs, SeriesEntry::whole("T")));
  EXPECT_FALSE(vo::output_number(outs, SeriesEntry::whole("big")));
  EXPECT_FALSE(vo::output_number(outs, SeriesEntry::whole("none")));

  // A label is the capitalised description. With no description it is the symbol, the 1-based
  // entry number and the unit in parentheses. A missing output gives its capitalised name.
  EXPECT_EQ(vo::output_label(outs, SeriesEntry::whole("Nu")), "Average Nusselt number based on the diameter");
  EXPECT_EQ(vo::output_label(outs, SeriesEntry::at("T", 1)), "T, entry 2 (K)");
  EXPECT_EQ(vo::output_label(outs, SeriesEntry::whole("missing")), "Missing");
  // The 0-based index 1 is shown 1-based, as "T[2]".
  EXPECT_EQ(vo::series_name(SeriesEntry::at("T", 1)), "T[2]");
  EXPECT_EQ(vo::series_name(SeriesEntry::whole("Nu")), "Nu");
}

// parse_number_text reads one leading number and returns it with the trimmed rest. A three-byte
// sign in front reads as minus, giving -3.5. "1e" reads 1 with rest "e", since an exponent needs
// digits. It refuses an operator after the number, parentheses, a lone dot, an overflowing number,
// a text with no number and a second decimal point.
TEST(FigureValues, NumberWithUnitTexts) {
  struct Case {
    std::string text;
    bool reads;
    double value;
    std::string rest;
  } cases[] = {
      {"\xE2\x88\x92" "3.5 kg", true, -3.5, "kg"},
      {"1e3", true, 1000.0, ""},
      {"1e", true, 1.0, "e"},
      {"  12 m  ", true, 12.0, "m"},
      {"+0.5", true, 0.5, ""},
      {"2*x", false, 0, ""},
      {"5-3", false, 0, ""},
      {"3 (approx)", false, 0, ""},
      {"(3)", false, 0, ""},
      {".", false, 0, ""},
      {"1e999", false, 0, ""},
      {"kg", false, 0, ""},
      {"1.2.3", false, 0, ""},
  };
  for (const auto& c : cases) {
    auto r = vo::parse_number_text(c.text);
    EXPECT_EQ(r.has_value(), c.reads) << c.text;
    // Value and rest are checked only for texts that should read, so the zero fields of refused
    // cases are never compared.
    if (r && c.reads) {
      EXPECT_EQ(r->first, c.value) << c.text;
      EXPECT_EQ(r->second, c.rest) << c.text;
    }
  }
}
