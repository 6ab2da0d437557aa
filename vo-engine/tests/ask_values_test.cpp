// Value and unit readers: lists in JSON and hand-written form, size limits,
// units after a number, and value equality.
#include <gtest/gtest.h>

#include <thread>

#include "vo/search/ask_values.hpp"

namespace vo {
namespace {

TEST(ParseValueText, Lists) {
  struct C {
    std::string in;
    std::optional<std::string> out;  // compact JSON of the result
  };
  const std::vector<C> cases = {
      {"[1, 2, 3]", "[1,2,3]"},
      {"(1, 2)", "[1,2]"},
      {" [ [1,2] , [3,4] ] ", "[[1,2],[3,4]]"},
      {"[]", "[]"},
      {"[[[1]]]", "[[[1]]]"},
      {"5", std::nullopt},
      {"[1, \"a\"]", std::nullopt},
      {"[true]", std::nullopt},
      {"[null]", std::nullopt},
      {"[[[[1]]]]", std::nullopt},
      {"[1, 2", std::nullopt},
      {"(1, 2", std::nullopt},
      {"[1, 2,]", "[1,2]"},
      {"[+1, .5]", "[1,0.5]"},
      {"[1., 2]", "[1,2]"},
      {"[1e999, 2,]", std::nullopt},
      {"[1e999, 2]", "[1e999,2]"},  // JSON keeps the text, unchecked
      {"[1 2]", std::nullopt},
      {"[1; 2]", std::nullopt},
      {"[a]", std::nullopt},
      {"\u00A0[1,\u00A02,]\u00A0", "[1,2]"},
      {"()", "[]"},
      {"{\"a\": 1}", std::nullopt},
  };
  for (const C& c : cases) {
    auto v = parse_value_text(c.in);
    if (c.out) {
      ASSERT_TRUE(v.has_value()) << c.in;
      EXPECT_EQ(v->dump(), *c.out) << c.in;
    } else {
      EXPECT_FALSE(v.has_value()) << c.in << " gave " << (v ? v->dump() : "");
    }
  }
}

TEST(ParseValueText, SizeLimits) {
  auto list_of = [](int n) {
    std::string s(1, '[');
    for (int k = 0; k < n; ++k) s += k ? ",1" : "1";
    s.push_back(']');
    return s;
  };
  EXPECT_TRUE(parse_value_text(list_of(2000)));
  EXPECT_FALSE(parse_value_text(list_of(2001)));
  // The same through the hand-written reader (trailing comma).
  std::string hand = list_of(2000);
  hand.insert(hand.end() - 1, ',');
  EXPECT_TRUE(parse_value_text(hand));
  hand = list_of(2001);
  hand.insert(hand.end() - 1, ',');
  EXPECT_FALSE(parse_value_text(hand));
  // An inner list of 2001 elements fails too.
  std::string nested(1, '[');
  nested += list_of(2001);
  nested.push_back(']');
  EXPECT_FALSE(parse_value_text(nested));
}

TEST(ReadUnitTokens, Table) {
  struct C {
    std::string text;
    std::optional<std::string> unit;
    std::size_t count = 0;
  };
  const std::vector<C> cases = {
      {"5 m/s", "m/s", 3},
      {"5m", "m", 1},
      {"5 kg / m", "kg", 1},
      {"25 \u00B0C", "\u00B0C", 2},
      {"200 W/(m*K)", "W/(m*K)", 7},
      {"1000 kg/m^3", "kg/m^3", 5},
      {"50 W/(m^2*K)", "W/(m^2*K)", 9},
      {"5 %", "%", 1},
      {"5 / s", std::nullopt},
      {"5 6", std::nullopt},
      {"5 [1]", std::nullopt},
      {"5", std::nullopt},
      {"5 apples", std::nullopt},
      // A hyphen joining the number to a unit: "a 150-mm pipe".
      {"150-mm pipe", "mm", 2},
      {"3-way valve", std::nullopt},
      {"5 -mm", std::nullopt},
      {"5- mm", std::nullopt},
  };
  for (const C& c : cases) {
    auto toks = tokenize(c.text);
    auto u = read_unit_tokens(toks, 0);
    if (c.unit) {
      ASSERT_TRUE(u.has_value()) << c.text;
      EXPECT_EQ(u->text, *c.unit) << c.text;
      EXPECT_EQ(u->token_count, c.count) << c.text;
    } else {
      EXPECT_FALSE(u.has_value()) << c.text;
    }
  }
  auto toks = tokenize("25 \u00B0C");
  auto u = read_unit_tokens(toks, 0);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->unit.offset, 273.15);
  // A start at the last token reads nothing.
  EXPECT_FALSE(read_unit_tokens(toks, 2));
}

// Unit readings are kept per thread: a text read again, or read after more
// distinct texts than are kept, reads as it did the first time.
TEST(ReadUnitTokens, RepeatedReadings) {
  auto scale_of = [](const std::string& text) -> std::optional<double> {
    auto toks = tokenize(text);
    auto u = read_unit_tokens(toks, 0);
    if (!u) return std::nullopt;
    return u->unit.scale;
  };
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(scale_of("5 km"), 1000.0);
    EXPECT_EQ(scale_of("5 km/h"), 1000.0 / 3600.0);
    EXPECT_FALSE(scale_of("5 apples"));
    // More distinct texts than the cache holds: "m^1" to "m^600".
    for (int k = 1; k <= 600; ++k) {
      std::string text = "5 m^";
      text += std::to_string(k);
      auto toks = tokenize(text);
      auto u = read_unit_tokens(toks, 0);
      ASSERT_TRUE(u) << k;
      EXPECT_EQ(u->unit.dimension.exponents[Dimension::Length], Rational::integer(k)) << k;
    }
  }
  EXPECT_EQ(scale_of("5 km"), 1000.0);
  EXPECT_FALSE(scale_of("5 apples"));
  // Threads keep their own readings.
  std::optional<double> other;
  std::thread t([&] { other = scale_of("5 km"); });
  t.join();
  EXPECT_EQ(other, 1000.0);
}

// The units after a list's numbers, read at once: each number's is the one
// read_unit_tokens reads after it; a word, even one before a unit, has none.
TEST(ReadUnitsAfterNumbers, OneEntryPerToken) {
  const auto toks = tokenize("Air at 25 \u00B0C flows 3 m/s past 2 plates, square m 4");
  const UnitsAfterNumbers units = read_units_after_numbers(toks);
  ASSERT_EQ(units.size(), toks.size());
  std::size_t numbers = 0;
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind != TokenKind::Number) {
      EXPECT_FALSE(units[i]) << i;
      continue;
    }
    ++numbers;
    const std::optional<UnitReading> read = read_unit_tokens(toks, i);
    ASSERT_EQ(units[i].has_value(), read.has_value()) << toks[i].raw;
    if (read) {
      EXPECT_EQ(units[i]->text, read->text);
      EXPECT_EQ(units[i]->token_count, read->token_count);
    }
  }
  EXPECT_EQ(numbers, 4u);
  ASSERT_TRUE(units[2]);
  EXPECT_EQ(units[2]->text, "\u00B0C");
  EXPECT_FALSE(units[toks.size() - 1]);
  EXPECT_TRUE(read_units_after_numbers({}).empty());
}

TEST(ValuesEqual, Table) {
  auto num = [](const char* t) { return Json::number_text(t); };
  EXPECT_TRUE(values_equal(num("1"), num("1.0000000001")));
  EXPECT_FALSE(values_equal(num("1"), num("1.00001")));
  EXPECT_TRUE(values_equal(num("0"), num("1e-310")));
  EXPECT_FALSE(values_equal(num("0"), num("1e-300")));
  EXPECT_FALSE(values_equal(Json("a"), Json("a")));
  EXPECT_FALSE(values_equal(num("1"), *parse_value_text("[1]")));
  EXPECT_TRUE(values_equal(*parse_value_text("[1, [2, 3]]"), *parse_value_text("[1.0, [2, 3.0]]")));
  EXPECT_FALSE(values_equal(*parse_value_text("[1, 2]"), *parse_value_text("[1, 2, 3]")));
  EXPECT_FALSE(values_equal(num("1e999"), num("1e999")));
}

}  // namespace
}  // namespace vo
