// Covers vo/engine/lib.cpp.
// Input values, their reading as quantities, and the quoted message texts.
#include <gtest/gtest.h>

#include <cmath>

#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/core/text.hpp"

using vo::InputValue;

namespace {

// Dereferences without a check, so every literal passed here must be valid JSON.
vo::Json parse(const char* text) { return *vo::json_parse(text); }

}  // namespace

TEST(InputValue, FromJson) {
  struct Case {
    const char* json;
    InputValue::Kind kind;
    std::string repr;
  };
  // From the cases: an integer past the int64 maximum becomes a float, -0 becomes integer 0,
  // floats beyond range keep their written text, texts are quoted in single quotes unless they
  // contain one, and JSON null/true/false read as None/True/False.
  const Case cases[] = {
      {"42", InputValue::IntKind, "42"},
      {"42.0", InputValue::FloatKind, "42.0"},
      {"-0", InputValue::IntKind, "0"},
      {"9223372036854775807", InputValue::IntKind, "9223372036854775807"},
      {"9223372036854775808", InputValue::FloatKind, "9.223372036854776e+18"},
      // Beyond the float range: NaN, quoted as written.
      {"1e400", InputValue::FloatKind, "1e400"},
      {"-1.5E+999", InputValue::FloatKind, "-1.5E+999"},
      {"[1, 1e400]", InputValue::JsonKind, "[1, 1e400]"},
      {"\"12\"", InputValue::TextKind, "'12'"},
      {"\"it's\"", InputValue::TextKind, "\"it's\""},
      {"null", InputValue::JsonKind, "None"},
      {"[true, false, null]", InputValue::JsonKind, "[True, False, None]"},
      {R"({"a": [1, "x", null], "b": true})", InputValue::JsonKind, "{'a': [1, 'x', None], 'b': True}"},
      {"[2.50, [], {}]", InputValue::JsonKind, "[2.5, [], {}]"},
  };
  for (const auto& c : cases) {
    InputValue v = vo::input_value_from_json(parse(c.json));
    EXPECT_EQ(v.kind(), c.kind) << c.json;
    EXPECT_EQ(vo::input_value_repr(v), c.repr) << c.json;
  }
  EXPECT_EQ(vo::input_value_repr(InputValue::text("3 m")), "'3 m'");
  EXPECT_EQ(vo::input_value_repr(InputValue::real(3.0)), "3.0");
}

TEST(InputValue, ReadQuantity) {
  struct Case {
    const char* text;
    double number;
    const char* unit;
  };
  // A number must lead the text; "3e m" shows an 'e' without exponent digits stays in the unit, a
  // bare number or trailing no-break space takes the default unit, and "1e400 m" reads as infinity
  // instead of failing.
  const Case cases[] = {
      {"  -1.5e3 m/s  ", -1500.0, "m/s"}, {".5 m", 0.5, "m"},      {"5. m", 5.0, "m"},
      {"3e m", 3.0, "e m"},               {"2.5kPa", 2.5, "kPa"},  {"12", 12.0, "DEF"},
      {"+7 \u00a0", 7.0, "DEF"},          {"1e400 m", INFINITY, "m"}, {"25 °C", 25.0, "°C"},
  };
  for (const auto& c : cases) {
    auto q = vo::read_quantity(InputValue::text(c.text), "DEF");
    ASSERT_TRUE(q) << c.text;
    EXPECT_EQ(q->first, c.number) << c.text;
    EXPECT_EQ(q->second, c.unit) << c.text;
  }
  // A missing number, a sign or dot split from its digits, and the words inf and nan are all
  // refused.
  for (const char* t : {"", "   ", "abc", "e5", "-", "- 3", "inf", "nan", ". 5"})
    EXPECT_FALSE(vo::read_quantity(InputValue::text(t), "m")) << t;
  // JSON booleans and null are not quantities.
  EXPECT_FALSE(vo::read_quantity(InputValue::json(vo::Json(true)), "m"));
  EXPECT_FALSE(vo::read_quantity(InputValue::json(vo::Json()), "m"));
  // An integer takes the default unit; q is dereferenced unchecked, so success is expected here.
  auto q = vo::read_quantity(InputValue::integer(3), "K");
  EXPECT_EQ(q->first, 3.0);
  EXPECT_EQ(q->second, "K");
  // A real NaN passes through as a value, unlike the text "nan" refused above.
  q = vo::read_quantity(InputValue::real(std::nan("")), "K");
  EXPECT_TRUE(std::isnan(q->first));
}

TEST(InputValue, TrimUnicodeSpace) {
  // Ideographic space, thin space and newline are trimmed at the ends only; the inner space stays.
  EXPECT_EQ(vo::trim_unicode_space("\u3000 a b\u2009\n"), "a b");
  EXPECT_EQ(vo::trim_unicode_space("   "), "");
  EXPECT_EQ(vo::trim_unicode_space("x"), "x");
}
