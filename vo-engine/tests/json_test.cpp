/*
 * Tests the tree JSON parser and writer. json_parse keeps number texts as written, member order
 * and repeated keys, so dump gives them back in compact form. The readers as_f64, as_i64 and
 * as_u64 each give a value only when the text fits their type. Parse failures carry a message that
 * names the line and column. Nesting depth and UTF-8 are checked, and json_quote must escape a
 * string the same way a simple byte-by-byte escaper does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "vo/core/json.hpp"

using vo::Json;
using vo::json_parse;

TEST(Json, KeepsNumberTextOrderAndRepeats) {
  auto r = json_parse(R"( {"b": 0.10, "a": -0, "b": 12345678901234567890123, "e": 1e400} )");
  ASSERT_TRUE(r) << r.error();
  // Whitespace is dropped, but 0.10, -0 and the 23-digit integer keep their texts, and both b
  // members stay in their places.
  EXPECT_EQ(r->dump(), R"({"b":0.10,"a":-0,"b":12345678901234567890123,"e":1e400})");
  EXPECT_EQ(r->find("b")->text(), "0.10");
  // 1e400 overflows a double, so it gives no value rather than infinity.
  EXPECT_FALSE(r->find("e")->as_f64().has_value());
  EXPECT_EQ(*r->find("a")->as_i64(), 0);
}

TEST(Json, NumberReadings) {
  struct Case { const char* text; std::optional<double> f; std::optional<long long> i; std::optional<unsigned long long> u; };
  // 1e-400 underflows to 0.0. 18446744073709551615 fits only the unsigned reader. 0.1 and 1E2 give
  // no integer reading, and a negative number no unsigned one.
  const Case cases[] = {
      {"0.1", 0.1, std::nullopt, std::nullopt},
      {"-12", -12.0, -12, std::nullopt},
      {"18446744073709551615", 18446744073709551615.0, std::nullopt, 18446744073709551615ull},
      {"9223372036854775807", 9223372036854775807.0, 9223372036854775807ll, 9223372036854775807ull},
      {"1e-400", 0.0, std::nullopt, std::nullopt},
      {"1E2", 100.0, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = json_parse(c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->as_f64(), c.f) << c.text;
    EXPECT_EQ(r->as_i64(), c.i) << c.text;
    EXPECT_EQ(r->as_u64(), c.u) << c.text;
  }
}

TEST(Json, StringsRoundTripWithEscapes) {
  auto r = json_parse(R"(["a\"b\\c\/\n\t\u0001\u00e9\ud83d\ude00", "é"])");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->items()[0].text(), "a\"b\\c/\n\t\x01\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(r->dump(), "[\"a\\\"b\\\\c/\\n\\t\\u0001\xC3\xA9\xF0\x9F\x98\x80\",\"\xC3\xA9\"]");
}

// Long strings are scanned several bytes at a time; a byte to escape must be
// found at any offset, beside bytes that look close to one (0x1f, 0x20,
// 0x7f, UTF-8 lead and continuation bytes).
TEST(Json, EscapesAtEveryOffsetOfALongString) {
  auto escaped = [](std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"')
        out += "\\\"";
      else if (c == '\\')
        out += "\\\\";
      else if (c == '\n')
        out += "\\n";
      else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else
        out += ch;
    }
    return out + "\"";
  };
  const std::string specials[] = {"\"", "\\", "\n", "\x1f", "\x01", " ", "\x7f", "\xC3\xA9", "!", "#", "[", "]"};
  for (std::size_t before = 0; before < 20; ++before)
    for (std::size_t after = 0; after < 12; after += 5)
      for (const std::string& c : specials) {
        // Two copies of a special sit after 0 to 19 filler bytes, with 0, 5 or 10 bytes 0xE2
        // between them, so each copy lands at many offsets of the scanned blocks.
        const std::string s = std::string(before, 'a') + c + std::string(after, '\xE2') + c;
        EXPECT_EQ(vo::json_quote(s), escaped(s)) << before << " " << after;
      }
}

TEST(Json, ErrorsNameLineAndColumn) {
  struct Case { const char* text; const char* error; };
  // The column is that of the character at fault, counted from 1, or the text's length when the
  // input ends early; an empty text gives column 0.
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{\"a\":1,\n \"b\" 2}", "expected `:` at line 2 column 6"},
      {"[1,2", "EOF while parsing a list at line 1 column 4"},
      {"[1] x", "trailing characters at line 1 column 5"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[01]", "expected `,` or `]` at line 1 column 3"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
  };
  for (const auto& c : cases) {
    auto r = json_parse(c.text);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error(), c.error) << c.text;
  }
}

TEST(Json, DepthIsBounded) {
  // 100000 opening brackets exceed the nesting bound, while 500 nested pairs stay within it.
  std::string deep(100000, '[');
  auto r = json_parse(deep);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error().find("recursion limit exceeded"), std::string::npos);
  std::string ok = std::string(500, '[') + std::string(500, ']');
  EXPECT_TRUE(json_parse(ok));
}

TEST(Json, InvalidUtf8IsRefused) {
  // Both strings hold byte sequences that are not valid UTF-8.
  EXPECT_FALSE(json_parse("\"\xC3\""));
  EXPECT_FALSE(json_parse("\"\xED\xA0\x80\""));
}

TEST(Json, BuildersAndFloats) {
  Json o = Json::object();
  // push adds a member even when its key exists. set replaces the first member with that key in
  // place and keeps the later one. A NaN is written as null.
  o.push("x", Json(1.5)).push("x", Json(2)).set("y", Json(std::nan(""))).set("x", Json("s"));
  EXPECT_EQ(o.dump(), R"({"x":"s","x":2,"y":null})");
  EXPECT_EQ(Json(0.1).text(), "0.1");
}
