// Tokenizer: folding, kinds, flags, limits and the fall-backs of malformed
// constructs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {
namespace {

// One expected token: kind letter (W, N, G, M), raw text, spaced flag.
struct Tok {
  char kind;
  std::string raw;
  int spaced = -1;  // -1: not checked
};

char kind_letter(TokenKind k) {
  switch (k) {
    case TokenKind::Word: return 'W';
    case TokenKind::Number: return 'N';
    case TokenKind::Group: return 'G';
    case TokenKind::Mark: return 'M';
  }
  return '?';
}

std::string describe(const std::vector<Token>& ts) {
  std::string s;
  for (const Token& t : ts) {
    s += kind_letter(t.kind);
    s += "«" + t.raw + "»" + (t.spaced ? "s " : " ");
  }
  return s;
}

struct Case {
  std::string input;
  std::vector<Tok> expect;
};

TEST(Tokenize, KindsAndBoundaries) {
  const std::vector<Case> cases = {
      {"", {}},
      {" \t\n\u3000 ", {}},
      {"\u2264 \u2265", {{'M', "<"}, {'M', "="}, {'M', ">"}, {'M', "="}}},
      {"a\u00D7b\u00B7c\u22C5d", {{'W', "a"}, {'M', "*"}, {'W', "b"}, {'M', "*"}, {'W', "c"}, {'M', "*"}, {'W', "d"}}},
      {"\u2212 \u2013 \u2014", {{'M', "-"}, {'M', "-"}, {'M', "-"}}},
      {"\u2018what\u2019s\u2019", {{'M', "'"}, {'W', "what's"}, {'M', "'"}}},
      {"\u201Cq\u201D", {{'M', "\""}, {'W', "q"}, {'M', "\""}}},
      {"-5", {{'N', "-5", 1}}},
      {"x -5", {{'W', "x"}, {'N', "-5", 1}}},
      {"(\u22123)", {{'M', "("}, {'N', "-3", 0}, {'M', ")"}}},
      {"a=-2", {{'W', "a"}, {'M', "="}, {'N', "-2", 0}}},
      {"x-5", {{'W', "x"}, {'M', "-"}, {'N', "5"}}},
      {"3-2", {{'N', "3"}, {'M', "-"}, {'N', "2"}}},
      {"10^-3", {{'N', "10"}, {'M', "^"}, {'M', "-"}, {'N', "3"}}},
      {"3.5kg", {{'N', "3.5", 1}, {'W', "kg", 0}}},
      {"3.5 kg", {{'N', "3.5", 1}, {'W', "kg", 1}}},
      {"1.2.3", {{'N', "1.2"}, {'N', ".3"}}},
      {".5", {{'N', ".5"}}},
      {"5.", {{'N', "5"}, {'M', "."}}},
      {"1e5", {{'N', "1e5"}}},
      {"1e5m", {{'N', "1"}, {'W', "e5m"}}},
      {"1E+3", {{'N', "1E+3"}}},
      {"2e-", {{'N', "2"}, {'W', "e"}, {'M', "-"}}},
      {"1,000", {{'N', "1"}, {'M', ","}, {'N', "000"}}},
      {"[1, 2, [3, 4]]", {{'G', "[1, 2, [3, 4]]"}}},
      {"[1, 2", {{'M', "["}, {'N', "1"}, {'M', ","}, {'N', "2"}}},
      {"(1,2)", {{'G', "(1, 2)"}}},
      {"( 1 , 2 )", {{'G', "(1, 2)"}}},
      {"( 1,2 , 3e2)", {{'G', "(1, 2, 3e2)"}}},
      {"(1)", {{'M', "("}, {'N', "1"}, {'M', ")"}}},
      {"(a, b)", {{'M', "("}, {'W', "a"}, {'M', ","}, {'W', "b"}, {'M', ")"}}},
      {"(1,,2)", {{'M', "("}, {'N', "1"}, {'M', ","}, {'M', ","}, {'N', "2"}, {'M', ")"}}},
      {"(1, 2", {{'M', "("}, {'N', "1"}, {'M', ","}, {'N', "2"}}},
      {"(1, (2, 3))", {{'M', "("}, {'N', "1"}, {'M', ","}, {'G', "(2, 3)"}, {'M', ")"}}},
      {"m\u00B2 heat-transfer don't", {{'W', "m\u00B2"}, {'W', "heat-transfer"}, {'W', "don't"}}},
      {"well-", {{'W', "well"}, {'M', "-"}}},
      {"x-2", {{'W', "x"}, {'M', "-"}, {'N', "2"}}},
      {"x2 2x", {{'W', "x2"}, {'N', "2"}, {'W', "x", 0}}},
      {"20 \u00B0C", {{'N', "20"}, {'M', "\u00B0", 1}, {'W', "C", 0}}},
      {"_a1", {{'W', "_a1"}}},
      {"\u00B2", {{'M', "\u00B2"}}},
      {"\u03C1=1000", {{'W', "\u03C1"}, {'M', "="}, {'N', "1000"}}},
      {"a\u00A0b", {{'W', "a"}, {'W', "b", 1}}},
      // One blank of any width (what parts digit groups) is 1; more white
      // space, a tab or a line break is 2.
      {"1 200\u2009000\u202F5", {{'N', "1", 1}, {'N', "200", 1}, {'N', "000", 1}, {'N', "5", 1}}},
      {"1  2\t3\n4 \n5", {{'N', "1", 1}, {'N', "2", 2}, {'N', "3", 2}, {'N', "4", 2}, {'N', "5", 2}}},
  };
  for (const Case& c : cases) {
    auto got = tokenize(c.input);
    ASSERT_EQ(got.size(), c.expect.size()) << "input «" << c.input << "» gave " << describe(got);
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(kind_letter(got[k].kind), c.expect[k].kind) << c.input << " #" << k;
      EXPECT_EQ(got[k].raw, c.expect[k].raw) << c.input << " #" << k;
      if (c.expect[k].spaced >= 0) {
        EXPECT_EQ(got[k].spaced, c.expect[k].spaced) << c.input << " #" << k;
      }
    }
  }
}

TEST(Tokenize, NumberValues) {
  struct V {
    std::string in;
    double value;
  };
  const std::vector<V> cases = {{"+5", 5.0}, {".5", 0.5}, {"-5", -5.0}, {"1e5", 1e5}, {"2e-3", 2e-3},
                                {"1E+3", 1000.0}, {"0.1", 0.1}, {"1e400", INFINITY}, {"-1e400", -INFINITY},
                                {"1e-400", 0.0}};
  for (const V& c : cases) {
    auto t = tokenize(c.in);
    ASSERT_EQ(t.size(), 1u) << c.in;
    EXPECT_EQ(t[0].kind, TokenKind::Number);
    EXPECT_EQ(t[0].number, c.value) << c.in;
  }
  // Values at the edges of the double range, and signed zeros.
  const std::vector<V> edges = {{"4.9e-324", 0x1p-1074},
                                {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
                                {"2.2250738585072014e-308", 0x1p-1022},
                                {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
                                {"1.7976931348623159e308", INFINITY},
                                {"-0", -0.0},
                                {"-1e-400", -0.0},
                                {"+0.0", 0.0},
                                {"9007199254740993", 9007199254740992.0}};
  for (const V& c : edges) {
    auto t = tokenize(c.in);
    ASSERT_EQ(t.size(), 1u) << c.in;
    EXPECT_EQ(t[0].number, c.value) << c.in;
    EXPECT_EQ(std::signbit(t[0].number), std::signbit(c.value)) << c.in;
  }
  // Only numbers carry a value.
  for (const Token& t : tokenize("a [1] (1, 2) ,")) EXPECT_TRUE(std::isnan(t.number)) << t.raw;
}

TEST(Tokenize, LowerCasing) {
  auto t = tokenize("T t \u03A3\u0391\u03A3 \u0130 STRASSE Gro\u00DF");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].text, "t");
  EXPECT_EQ(t[0].raw, "T");
  EXPECT_EQ(t[1].text, "t");
  // Capital sigma at the end of a word becomes final sigma.
  EXPECT_EQ(t[2].text, "\u03C3\u03B1\u03C2");
  // Full mapping: one character may become several.
  EXPECT_EQ(t[3].text, "i\u0307");
  EXPECT_EQ(t[4].text, "strasse");
  EXPECT_EQ(t[5].text, "gro\u00DF");
  // A parenthesised group keeps its rewritten form; a bracket group is lowered.
  auto g = tokenize("(1E3, 2) [A]");
  EXPECT_EQ(g[0].text, "(1E3, 2)");
  EXPECT_EQ(g[1].text, "[a]");
  EXPECT_EQ(g[1].raw, "[A]");
}

// A vulgar fraction written right after a digit is that number's fraction
// (to 16 places where its decimal form repeats); elsewhere it stays a mark
// of its own.
TEST(Tokenize, FractionsGluedToNumbers) {
  struct F {
    std::string in;
    double value;
    std::string raw;
  };
  const std::vector<F> cases = {{"2\u00BD", 2.5, "2.5"},   {"1\u00BC", 1.25, "1.25"}, {"8\u00BE", 8.75, "8.75"},
                                {"3\u215B", 3.125, "3.125"}, {"4\u2156", 4.4, "4.4"},
                                {"8\u2153", 25.0 / 3.0, "8.3333333333333333"},
                                {"1\u2154", 5.0 / 3.0, "1.6666666666666667"}};
  for (const F& c : cases) {
    auto t = tokenize(c.in);
    ASSERT_EQ(t.size(), 1u) << c.in;
    EXPECT_EQ(t[0].kind, TokenKind::Number) << c.in;
    EXPECT_EQ(t[0].number, c.value) << c.in;
    EXPECT_EQ(t[0].raw, c.raw) << c.in;
  }
  // Apart from a number the fraction is a mark.
  for (const std::string& in : {std::string("2 \u00BD"), std::string("\u00BD cup"), std::string("\u2153 cup")}) {
    const auto t = tokenize(in);
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const Token& k) { return k.kind == TokenKind::Mark; })) << in;
  }
  // Folded fractions never outgrow the folded text: 2000 characters of
  // "⅛" after a digit, each three bytes folding to four characters.
  std::string eighths = "1";
  for (int k = 0; k < 2100; ++k) eighths += "\u215B";
  const auto t = tokenize(eighths);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t[0].kind, TokenKind::Number);
  EXPECT_EQ(t[0].number, 1.125);
  // Nor do repeating ones, written out only for the first eight numbers: a
  // ninth "1⅔" is the number 1 and a mark.
  std::string thirds;
  for (int k = 0; k < 700; ++k) thirds += "1\u2154 ";
  const auto r = tokenize(thirds);
  ASSERT_GE(r.size(), 10u);
  EXPECT_EQ(r[7].number, 5.0 / 3.0);
  EXPECT_EQ(r[8].number, 1.0);
  EXPECT_EQ(r[9].kind, TokenKind::Mark);
}

TEST(Tokenize, Limits) {
  // 2000 characters are read: the 2001st "b" is dropped.
  std::string text(1999, ' ');
  text += "ab";
  auto t = tokenize(text);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].raw, "a");
  // Folding ≤ into two characters does not count twice toward the limit.
  std::string wide;
  for (int k = 0; k < 1000; ++k) wide += "\u2264 ";
  wide += "z";
  t = tokenize(wide);
  EXPECT_EQ(t.size(), 400u);
  std::string many;
  for (int k = 0; k < 500; ++k) many += "a ";
  EXPECT_EQ(tokenize(many).size(), 400u);
  // A long list in parentheses is one group; more than 2000 pieces is none.
  std::string list = "(";
  for (int k = 0; k < 900; ++k) list += k ? ",1" : "1";
  list += ")";
  t = tokenize(list);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, TokenKind::Group);
}

// for_each_word hands over the texts of exactly the word tokens.
TEST(Tokenize, WordsAlone) {
  std::string many;
  for (int k = 0; k < 450; ++k) {
    if (k % 3) {
      many += 'w';
      many += std::to_string(k);
      many += ' ';
    } else {
      many += "1 ";
    }
  }
  const std::vector<std::string> texts = {
      "", "Heat-Flux of AIR's 2nd [a b] (1, 2) (x, 1) 1e5e 3.5kPa",
      "ΣΑΣ İstanbul Groß don’t ≤ x² µm",
      "rate_of_change -.5x +x 1e-3 e5 a-b-c a--b 'quoted'",
      std::string("aÿ") + "b â c",
      many,
      // Plain letters and blanks, read without the scan, and one too long
      // for that.
      "Density of the FLUID", "  two   blanks ", "x", std::string(300, 'a') + " b"};
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    for (const Token& t : tokenize(text))
      if (t.kind == TokenKind::Word) expected.push_back(t.text);
    std::vector<std::string> words;
    for_each_word(text, [&words](std::string w) { words.push_back(std::move(w)); });
    EXPECT_EQ(words, expected) << text;
  }
}

// A cut text gives each token as tokenize does, and compares texts without
// spelling them.
TEST(Tokenize, CutAgreesWithTokens) {
  const std::vector<std::string> texts = {
      "", "What is the Heat-Flux at 3.5e2 kPa (1, 2) [A, b] in \u00B0C?",
      "wor\u212A \u0130 \u03A3\u0391\u03A3 x\u00B2 \u2264 5 don\u2019t",
      std::string("a\xff") + "b (1, x) +.5 -3", "(1,2,3)(4, 5)"};
  for (const std::string& text : texts) {
    const std::vector<Token> tokens = tokenize(text);
    const TokenCut cut(text);
    ASSERT_EQ(cut.size(), tokens.size()) << text;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const Token t = cut.token(k);
      EXPECT_EQ(t.text, tokens[k].text) << text << " @" << k;
      EXPECT_EQ(t.raw, tokens[k].raw) << text << " @" << k;
      EXPECT_EQ(t.kind, tokens[k].kind) << text << " @" << k;
      EXPECT_EQ(t.spaced, tokens[k].spaced) << text << " @" << k;
      EXPECT_EQ(std::isnan(t.number), std::isnan(tokens[k].number)) << text << " @" << k;
      if (!std::isnan(t.number)) {
        EXPECT_EQ(t.number, tokens[k].number) << text << " @" << k;
      }
      EXPECT_EQ(cut.kind(k), tokens[k].kind) << text << " @" << k;
      // Every token's texts against every token's texts.
      for (const Token& other : tokens) {
        EXPECT_EQ(cut.raw_is(k, other.raw), tokens[k].raw == other.raw) << text << " @" << k << " " << other.raw;
        EXPECT_EQ(cut.text_is(k, other.text), tokens[k].text == other.text) << text << " @" << k;
        EXPECT_EQ(cut.text_is(k, other.raw), tokens[k].text == other.raw) << text << " @" << k;
      }
    }
  }
  EXPECT_TRUE(TokenCut("wor\u212A").text_is(0, "work"));
  EXPECT_FALSE(TokenCut("wor\u212A").raw_is(0, "work"));
  EXPECT_FALSE(TokenCut("work").raw_is(0, "wor"));
  EXPECT_FALSE(TokenCut("wor").raw_is(0, "work"));
}

TEST(Tokenize, IllFormedUtf8DoesNotBreak) {
  auto t = tokenize(std::string("a\xff\xfe b"));
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1].raw, "\uFFFD");
  EXPECT_EQ(t[3].raw, "b");
}

TEST(Tokenize, TakeChars) {
  EXPECT_EQ(take_chars("h\u00E9llo", 2), "h\u00E9");
  EXPECT_EQ(take_chars("abc", 3), "abc");
  EXPECT_EQ(take_chars("abc", 10), "abc");
  EXPECT_EQ(take_chars("", 4), "");
  EXPECT_EQ(take_chars("\u2026\u2026", 1), "\u2026");
}

}  // namespace
}  // namespace vo
