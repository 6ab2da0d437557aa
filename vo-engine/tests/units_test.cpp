/*
 * Tests the unit-expression reader parse_unit, the number reader parse_rational and the checked
 * arithmetic on Rational. Expected dimensions are written as eight exponent pairs and turned into
 * Dimension values by dim_of, and dim_text renders a result for failure output. Accepted texts
 * must match dimension, scale and offset with exact double equality, and refused texts must match
 * their error message word for word. A seeded random test and a prefix sweep feed malformed input
 * and check that each result is either a value or an error starting with one of the known
 * messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "vo/units/units.hpp"

using vo::Dimension;
using vo::parse_rational;
using vo::parse_unit;
using vo::Rational;

namespace {

// Exponents as (numerator, denominator) pairs in the order M L T I Θ N J angle.
using Exps = std::array<std::pair<int, int>, 8>;

// Every denominator is 1 and the trailing dimensions default to zero, so ints(0, 1, -1) is length
// over time, as for m/s.
Exps ints(int m, int l, int t, int i = 0, int th = 0, int n = 0, int j = 0, int a = 0) {
  return {{{m, 1}, {l, 1}, {t, 1}, {i, 1}, {th, 1}, {n, 1}, {j, 1}, {a, 1}}};
}

Dimension dim_of(const Exps& e) {
  Dimension d;
  // The optional from Rational::make is dereferenced without a check, so every pair passed in must
  // have a nonzero denominator.
  for (std::size_t k = 0; k < 8; ++k) d.exponents[k] = *Rational::make(e[k].first, e[k].second);
  return d;
}

// Renders each exponent's text() followed by a space; used only in failure messages.
std::string dim_text(const Dimension& d) {
  std::string s;
  for (const auto& r : d.exponents) s += r.text() + " ";
  return s;
}

}  // namespace

// Scales are compared with EXPECT_EQ on doubles, so each expected value must match the reader's
// arithmetic bit for bit.
TEST(Units, ReadsUnitTexts) {
  struct Case {
    const char* text;
    Exps dim;
    double scale;
    double offset;
  };
  const double pi = 3.141592653589793;
  // Some expected scales keep the rounding of the arithmetic rather than the ideal value: cm^3
  // expects 1.0000000000000002e-06, the result of cubing 0.01 in double, not 1e-6.
  const Case cases[] = {
      {"m", ints(0, 1, 0), 1.0, 0.0},
      {" m / s ", ints(0, 1, -1), 1.0, 0.0},
      {"N\u00B7m", ints(1, 2, -2), 1.0, 0.0},
      {"N\u22C5m", ints(1, 2, -2), 1.0, 0.0},
      {"N*m", ints(1, 2, -2), 1.0, 0.0},
      {"m\u00B2", ints(0, 2, 0), 1.0, 0.0},
      {"m^2", ints(0, 2, 0), 1.0, 0.0},
      {"m**2", ints(0, 2, 0), 1.0, 0.0},
      {"m\u00B3", ints(0, 3, 0), 1.0, 0.0},
      {"m^\u22121", ints(0, -1, 0), 1.0, 0.0},
      {"m ^2", ints(0, 2, 0), 1.0, 0.0},
      {"1/s", ints(0, 0, -1), 1.0, 0.0},
      {"1^2", ints(0, 0, 0), 1.0, 0.0},
      {"1", ints(0, 0, 0), 1.0, 0.0},
      {"m^(1/2)", {{{0, 1}, {1, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}}, 1.0, 0.0},
      {"m^( -1 / 2 )", {{{0, 1}, {-1, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}}, 1.0, 0.0},
      {"m^0.5", {{{0, 1}, {1, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}}, 1.0, 0.0},
      {"m^1.5", {{{0, 1}, {3, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}}, 1.0, 0.0},
      {"m^0", ints(0, 0, 0), 1.0, 0.0},
      {"m^(0)", ints(0, 0, 0), 1.0, 0.0},
      {"\u00B0C", ints(0, 0, 0, 0, 1), 1.0, 273.15},
      {"degC", ints(0, 0, 0, 0, 1), 1.0, 273.15},
      {"(\u00B0C)", ints(0, 0, 0, 0, 1), 1.0, 273.15},
      {"\u00B0", ints(0, 0, 0, 0, 0, 0, 0, 1), pi / 180, 0.0},
      {"deg", ints(0, 0, 0, 0, 0, 0, 0, 1), 0.017453292519943295, 0.0},
      {"rev", ints(0, 0, 0, 0, 0, 0, 0, 1), 6.283185307179586, 0.0},
      {"K", ints(0, 0, 0, 0, 1), 1.0, 0.0},
      {"mK", ints(0, 0, 0, 0, 1), 0.001, 0.0},
      {"kcal", ints(1, 2, -2), 4184.0, 0.0},
      {"mbar", ints(1, -1, -2), 100.0, 0.0},
      {"keV", ints(1, 2, -2), 1.602176634e-16, 0.0},
      {"kWh", ints(1, 2, -2), 3600000.0, 0.0},
      {"k\u03A9", ints(1, 2, -3, -2), 1000.0, 0.0},
      {"kohm", ints(1, 2, -3, -2), 1000.0, 0.0},
      {"\u00B5m", ints(0, 1, 0), 1e-6, 0.0},
      {"\u03BCm", ints(0, 1, 0), 1e-6, 0.0},
      {"um", ints(0, 1, 0), 1e-6, 0.0},
      {"mg", ints(1, 0, 0), 1e-06, 0.0},
      {"km/h", ints(0, 1, -1), 1000.0 / 3600.0, 0.0},
      {"cm^3", ints(0, 3, 0), 1.0000000000000002e-06, 0.0},
      {"cd", ints(0, 0, 0, 0, 0, 0, 1), 1.0, 0.0},
      {"ft", ints(0, 1, 0), 0.3048, 0.0},
      {"min", ints(0, 0, 1), 60.0, 0.0},
      {"mi", ints(0, 1, 0), 1609.344, 0.0},
      {"mmHg", ints(1, -1, -2), 133.322387415, 0.0},
      {"ms", ints(0, 0, 1), 0.001, 0.0},
      {"mm", ints(0, 1, 0), 0.001, 0.0},
      {"%", ints(0, 0, 0), 0.01, 0.0},
      {"rpm", ints(0, 0, -1, 0, 0, 0, 0, 1), 0.10471975511965977, 0.0},
      {"W/(m^2*K)", ints(1, 0, -3, 0, -1), 1.0, 0.0},
      {"(m/s)^2", ints(0, 2, -2), 1.0, 0.0},
      {"kg*m/s^2", ints(1, 1, -2), 1.0, 0.0},
      {"GPa", ints(1, -1, -2), 1e9, 0.0},
      {"F", ints(-1, -2, 4, 2), 1.0, 0.0},
      {"mho", ints(-1, -2, 3, 2), 1.0, 0.0},
  };
  // ASSERT stops at the first refused text, so u-> below is only reached on success.
  for (const auto& c : cases) {
    auto u = parse_unit(c.text);
    ASSERT_TRUE(u.ok()) << c.text << ": " << u.error();
    EXPECT_EQ(u->dimension, dim_of(c.dim)) << c.text << " got " << dim_text(u->dimension);
    EXPECT_EQ(u->scale, c.scale) << c.text;
    EXPECT_EQ(u->offset, c.offset) << c.text;
  }
}

TEST(Units, RefusesWithItsMessages) {
  std::string m30;
  // Each m² is three bytes, one for m and two for ², so m30 has 60 characters in 90 bytes and is
  // still expected to be refused as oversized.
  for (int i = 0; i < 30; ++i) m30 += "m\u00B2";
  // 61 characters of a valid expression.
  std::string long61 = "m";
  while (long61.size() < 61) long61 += "*m";
  // The loop stops at exactly 61 bytes ("m" plus thirty "*m"); the first 59 bytes end on an m, so
  // appending "*m" keeps the text a valid product.
  long61 = long61.substr(0, 59) + "*m";
  ASSERT_EQ(long61.size(), 61u);
  struct Case {
    std::string text;
    std::string message;
  };
  // The refusal cases show that errors name either the whole text or one token ("k%" gives
  // "unknown unit: k"), and that a reported token is trimmed (" x " gives "unknown unit: x").
  const Case cases[] = {
      {"", "empty or oversized unit"},
      {"   ", "empty or oversized unit"},
      {long61, "empty or oversized unit"},
      {m30, "empty or oversized unit"},
      {"s\u207B\u00B9", "not a unit: s\u207B\u00B9"},
      {"m ** 2", "not a unit: m ** 2"},
      {"10/s", "not a unit: 10/s"},
      {"1s", "not a unit: 1s"},
      {"1.5", "not a unit: 1.5"},
      {"m^(+2)", "not a unit: m^(+2)"},
      {"m^(1.5)", "not a unit: m^(1.5)"},
      {"m^(1/)", "not a unit: m^(1/)"},
      {"m^(- 1)", "not a unit: m^(- 1)"},
      {"m^ 2", "not a unit: m^ 2"},
      {"m2", "not a unit: m2"},
      {"N m", "not a unit: N m"},
      {"m(s)", "not a unit: m(s)"},
      {"m*", "not a unit: m*"},
      {"m/", "not a unit: m/"},
      {"m^2^2", "not a unit: m^2^2"},
      {"m^(1/0)", "not a unit: m^(1/0)"},
      {"(m", "unbalanced parenthesis"},
      {"m)", "not a unit: m)"},
      {"*m", "not a unit: *m"},
      {"\u00B0F", "unknown unit: \u00B0F"},
      {"\u00B0C/s", "an offset unit cannot be combined with another unit"},
      {"s/\u00B0C", "an offset unit cannot be combined with another unit"},
      {"1/\u00B0C", "an offset unit cannot be combined with another unit"},
      {"\u00B0C*\u00B0C", "an offset unit cannot be combined with another unit"},
      {"\u00B0C^2", "an offset unit cannot be raised to a power"},
      {"\u00B0C^0.5", "an offset unit cannot be raised to a power"},
      {"\u00B0C^1", "an offset unit cannot be raised to a power"},
      {"kkg", "unknown unit: kkg"},
      {"kNm", "unknown unit: kNm"},
      {"kCal", "unknown unit: kCal"},
      {"khr", "unknown unit: khr"},
      {"kt", "unknown unit: kt"},
      {"mmin", "unknown unit: mmin"},
      {"mdeg", "unknown unit: mdeg"},
      {"k\u00B0C", "unknown unit: k\u00B0C"},
      {"k%", "unknown unit: k"},
      {"Tm", "unknown unit: Tm"},
      {"dam", "unknown unit: dam"},
      {" x ", "unknown unit: x"},
      {"m\xff", "not a unit: m\xff"},
      // Exponents beyond the 64-bit rational range are refused, not wrapped.
      {"(m^3037000500)^3037000500", "not a unit: (m^3037000500)^3037000500"},
  };
  // ASSERT_FALSE comes before error(), so error() is only read on a refused result.
  for (const auto& c : cases) {
    auto u = parse_unit(c.text);
    ASSERT_FALSE(u.ok()) << c.text;
    EXPECT_EQ(u.error(), c.message) << c.text;
  }
}

TEST(Units, ParseRational) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::int64_t, std::int64_t>> value;
  };
  // Results are normalised: the sign moves to the numerator, the fraction is reduced, and zero
  // becomes 0/1. A decimal becomes a power-of-ten fraction: 1.25 is 125/100, which reduces to 5/4.
  // Eighteen decimal places need a denominator of 10^18, which fits in int64, while nineteen need
  // 10^19, which is above INT64_MAX and is refused.
  const Case cases[] = {
      {"2", std::pair<std::int64_t, std::int64_t>{2, 1}},
      {" -4 ", std::pair<std::int64_t, std::int64_t>{-4, 1}},
      {"+3", std::pair<std::int64_t, std::int64_t>{3, 1}},
      {"1/-2", std::pair<std::int64_t, std::int64_t>{-1, 2}},
      {"2/4", std::pair<std::int64_t, std::int64_t>{1, 2}},
      {"-2/-4", std::pair<std::int64_t, std::int64_t>{1, 2}},
      {" 3 / 6 ", std::pair<std::int64_t, std::int64_t>{1, 2}},
      {"0/5", std::pair<std::int64_t, std::int64_t>{0, 1}},
      {"-0", std::pair<std::int64_t, std::int64_t>{0, 1}},
      {"1.", std::pair<std::int64_t, std::int64_t>{1, 1}},
      {".5", std::pair<std::int64_t, std::int64_t>{1, 2}},
      {"-.5", std::pair<std::int64_t, std::int64_t>{-1, 2}},
      {"1.25", std::pair<std::int64_t, std::int64_t>{5, 4}},
      {"0.000000000000000001", std::pair<std::int64_t, std::int64_t>{1, 1000000000000000000}},
      {"9223372036854775807", std::pair<std::int64_t, std::int64_t>{INT64_MAX, 1}},
      {"0.0000000000000000001", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"1/0", std::nullopt},
      {"1/-0", std::nullopt},
      {"1/2/3", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.5e3", std::nullopt},
      {"1.-5", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"1_0", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = parse_rational(c.text);
    // Presence is asserted first, so r-> and c.value-> are only touched when both hold a value.
    ASSERT_EQ(r.has_value(), c.value.has_value()) << c.text;
    if (r) {
      EXPECT_EQ(r->num, c.value->first) << c.text;
      EXPECT_EQ(r->den, c.value->second) << c.text;
    }
  }
}

TEST(Units, RationalArithmeticIsCheckedAndNormalised) {
  auto half = *Rational::make(1, 2);
  // (-2, -6) normalises to 1/3, so half + third is 3/6 + 2/6 = 5/6.
  auto third = *Rational::make(-2, -6);
  EXPECT_EQ(*vo::rational_add(half, third), *Rational::make(5, 6));
  EXPECT_EQ(*vo::rational_sub(half, half), Rational::integer(0));
  // A zero result must carry denominator 1, not 2.
  EXPECT_EQ(vo::rational_sub(half, half)->den, 1);
  // 1/2 times -4/3 is -4/6, which reduces to -2/3 with the sign on the numerator.
  EXPECT_EQ(*vo::rational_mul(half, *Rational::make(4, -3)), *Rational::make(-2, 3));
  EXPECT_FALSE(Rational::make(1, 0).has_value());
  // Normalising INT64_MIN/-1 would require -INT64_MIN, which int64 cannot hold.
  EXPECT_FALSE(Rational::make(INT64_MIN, -1).has_value());
  EXPECT_FALSE(vo::rational_mul(Rational::integer(INT64_MAX), Rational::integer(2)).has_value());
  // The naive sum of the numerators, 2*INT64_MAX, does not fit in int64, yet the result must be
  // exactly INT64_MAX, so addition over equal denominators has to avoid that intermediate value.
  EXPECT_EQ(*vo::rational_add(Rational{INT64_MAX, 2}, Rational{INT64_MAX, 2}), Rational::integer(INT64_MAX));
}

// Garbage of every kind: the reader answers with a value or one of its texts
// and never crashes.
TEST(Units, RandomGarbageNeverCrashes) {
  // The pieces mix real tokens, Unicode operators and superscripts, truncated UTF-8 sequences, raw
  // high bytes and numbers near the int64 limit. 3037000500 squared is just above INT64_MAX.
  const std::vector<std::string> pieces = {
      "m", "s", "k", "g", "1", "2", "0", "-", "+", ".", "/", "*", "**", "^", "(", ")", " ", "\t", "%", "\u00B0",
      "\u00B5", "\u03A9", "\u03BC", "\u00B2", "\u00B3", "\u00B7", "\u22C5", "\u2212", "C", "deg", "Pa", "_", "e",
      "\xff", "\xc3", "\xe2\x82", "\x00", "^(", "^(-", "9223372036854775807", "3037000500", "\u3000", "\u00A0"};
  // Every error message must begin with one of these texts.
  const std::vector<std::string> prefixes = {"empty or oversized unit", "not a unit: ", "unknown unit: ",
                                             "unbalanced parenthesis",
                                             "an offset unit cannot be combined with another unit",
                                             "an offset unit cannot be raised to a power"};
  // The fixed seed replays the same 30000 inputs on every run, so a failure can be reproduced.
  std::mt19937 rng(20261212);
  for (int iter = 0; iter < 30000; ++iter) {
    std::string text;
    // Lengths run from 0 to 23 pieces, so the empty text is among the inputs.
    int n = static_cast<int>(rng() % 24);
    for (int i = 0; i < n; ++i) {
      // About one piece in ten is a random byte from 0 to 255, which reaches bytes the list does
      // not contain.
      if (rng() % 10 == 0) text.push_back(static_cast<char>(rng() % 256));
      else text += pieces[rng() % pieces.size()];
    }
    auto u = parse_unit(text);
    if (u.ok()) {
      // The only offsets a successful result may carry are 0 and the 273.15 of °C.
      EXPECT_TRUE(u->offset == 0.0 || u->offset == 273.15);
      continue;
    }
    bool known = false;
    // rfind with position 0 matches only at the start of the text, so it acts as a starts-with
    // test.
    for (const auto& p : prefixes) known = known || u.error().rfind(p, 0) == 0;
    EXPECT_TRUE(known) << u.error();
  }
  // Every prefix of a valid text is read or refused, never crashes.
  const std::string full = "kg*m^(1/2)/(s\u00B2\u00B7\u00B0C)";
  // Cutting at every byte boundary splits the multi-byte ², · and ° sequences and leaves
  // parentheses unbalanced. The result is discarded; only the absence of a crash is checked.
  for (std::size_t i = 0; i <= full.size(); ++i) (void)parse_unit(full.substr(0, i));
}
