/*
 * Tests the explanation filler: `fill_explanation` replaces `{kind:name}` placeholders with text
 * drawn from the `"inputs"` or `"outputs"` object, `value_text` turns one JSON value into that
 * text, and `parse_placeholder` reads one placeholder that follows an opening brace. A single
 * placeholder that cannot be filled empties the whole result, while text that is not a well-formed
 * placeholder stays as written.
 */
#include <gtest/gtest.h>

#include "vo/engine/explain.hpp"
#include "vo/core/json.hpp"

namespace {

vo::Json parse(const char* text) { return *vo::json_parse(text); }

}  // namespace

TEST(Explain, FillsPlaceholders) {
  const vo::Json values = parse(R"({
    "inputs": {"T": {"value": 300, "unit": "K"}, "Nu": {"value": 1}, "r": {"value": 0.5, "unit": "1"},
               "list": {"value": [1, [2.5, true]], "unit": null}, "bad": 7, "z": {"value": null}},
    "outputs": {"Nu": {"value": 2.0}, "q": {"value": 1234567.0, "unit": "W"}, "u": {"value": 1, "unit": 5}}})");
  struct Case {
    const char* tmpl;
    std::optional<std::string> filled;
  };
  // `val` prefers the output over the input, so `{val:Nu}` gives 2 where `{in:Nu}` gives 1. A unit
  // of `"1"` counts as no unit: `{in:r}` prints bare and `{unit:r}` fails. Numbers keep six
  // significant digits, so 1234567 becomes 1.23457e+06. In `{{in:T}}` only the inner braces are
  // consumed.
  const Case cases[] = {
      {"no placeholders", "no placeholders"},
      {"{x} {in:} {in:2a} {IN:T} } {in:T", "{x} {in:} {in:2a} {IN:T} } {in:T"},
      {"T is {in:T}.", "T is 300 K."},
      {"r = {in:r}", "r = 0.5"},
      {"{val:Nu} vs {in:Nu} vs {out:Nu}", "2 vs 1 vs 2"},
      {"{out:T}", std::nullopt},
      {"{unit:T}/{unit:q}", "K/W"},
      {"{unit:Nu}", std::nullopt},
      {"{unit:r}", std::nullopt},
      {"{val:u}", "1 5"},  // a unit that is no text is its JSON text
      {"{val:list}", "[1, [2.5, yes]]"},
      {"q = {val:q}, T = {val:T}", "q = 1.23457e+06 W, T = 300 K"},
      {"{in:bad}", std::nullopt},
      {"{in:z}", std::nullopt},
      {"ok {in:T} then {in:missing}", std::nullopt},
      {"{{in:T}}", "{300 K}"},
  };
  for (const auto& c : cases) EXPECT_EQ(vo::fill_explanation(c.tmpl, values), c.filled) << c.tmpl;

  // "inputs" that is no object: every "in" placeholder fails.
  EXPECT_EQ(vo::fill_explanation("{in:T}", parse(R"({"inputs": [1]})")), std::nullopt);
  // Without placeholders the values are never read, so even `null` returns the text.
  EXPECT_EQ(vo::fill_explanation("plain", parse("null")), "plain");
}

TEST(Explain, ValueText) {
  struct Case {
    const char* json;
    std::optional<std::string> text;
  };
  // An object of exactly `re` then `im`, both numbers, prints as complex, with the sign taken from
  // `im`, so -0.0 prints as "- 0i". Other keys or order fall back to a braced list. Any null
  // inside gives no text.
  const Case cases[] = {
      {"2.0", "2"},
      {"0.000012345", "1.2345e-05"},
      {"123456789", "123456789"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"-0", "0"},
      {"1234567.0", "1.23457e+06"},
      {"1E3", "1000"},
      {"true", "yes"},
      {"null", std::nullopt},
      {R"("text")", "text"},
      {R"({"re": 1.5, "im": -2})", "1.5 - 2i"},
      {R"({"re": 0, "im": 0})", "0 + 0i"},
      {R"({"re": 0, "im": -0.0})", "0 - 0i"},
      {R"({"re": 1, "im": "2"})", std::nullopt},
      {R"({"re": 1, "im": 2, "x": 0})", "{re: 1, im: 2, x: 0}"},
      {R"({"im": 2, "re": 1})", "{im: 2, re: 1}"},
      {R"({"a": null})", std::nullopt},
      {"[1, [2.5, true]]", "[1, [2.5, yes]]"},
      {"[1, null]", std::nullopt},
      {"[]", "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(vo::value_text(parse(c.json)), c.text) << c.json;
}

TEST(Explain, ParsePlaceholder) {
  auto p = vo::parse_placeholder("val:Nu_2} rest");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, "val");
  EXPECT_EQ(p->name, "Nu_2");
  // The length counts "val:Nu_2}" through the closing brace, 9 characters.
  EXPECT_EQ(p->length, 9u);
  // A space inside the name rejects the placeholder.
  EXPECT_FALSE(vo::parse_placeholder("in:a b}"));
  EXPECT_FALSE(vo::parse_placeholder("in:_a"));  // no closing brace
  EXPECT_TRUE(vo::parse_placeholder("in:_a}"));
}
