// Word normalisation, stop words, index words, case-sensitive words and the
// request-phrase stripper.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "vo/search/ask_lead_in.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;

TEST(Words, StopWordTable) {
  EXPECT_EQ(STOP_WORDS.front(), "a");
  EXPECT_EQ(STOP_WORDS.back(), "answer");
  EXPECT_TRUE(is_stop_word("whats"));
  EXPECT_TRUE(is_stop_word("what's"));
  EXPECT_TRUE(is_stop_word("how"));
  EXPECT_FALSE(is_stop_word("The"));
  EXPECT_FALSE(is_stop_word("heat"));
  EXPECT_FALSE(is_stop_word(""));
  // Every word of the table is found; near misses are not.
  for (std::string_view w : STOP_WORDS) {
    EXPECT_TRUE(is_stop_word(w)) << w;
    EXPECT_FALSE(is_stop_word(std::string(w) + "x")) << w;
    EXPECT_FALSE(is_stop_word("x" + std::string(w))) << w;
  }
  for (const char* w : {"calculated", "determines", "considering", "answers", "whom's", "q", "A"}) {
    EXPECT_FALSE(is_stop_word(w)) << w;
  }
}

TEST(Words, NormalizeWord) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"times", "times"}, {"time", "time"},     {"\u03C3", "sigma"},  {"\u00B5", "mu"},
      {"\u03BC", "mu"},   {"\u0394", "delta"},  {"\u03B4", "delta"},  {"\u03C9", "omega"},
      {"\u03A3", "\u03A3"}, {"ies", "ies"},     {"flies", "fly"},     {"bias", "bia"},
      {"bus", "bus"},     {"fluids", "fluid"},  {"properties", "property"}, {"series", "sery"},
      {"flows", "flow"},  {"ties", "tie"},      {"gases", "gase"},    {"gas", "gas"},
      {"mass", "mass"},   {"analysis", "analysis"}, {"status", "status"}, {"stress", "stress"},
      {"", ""},           {"\u03C0", "pi"},     {"\u03C3\u03C3", "\u03C3\u03C3"},
      // Lengths count characters, not bytes: four characters ending in "s".
      {"\u00E9t\u00E9s", "\u00E9t\u00E9"}, {"\u00E9\u00E9s", "\u00E9\u00E9s"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalize_word(in), out) << in;
}

TEST(Words, IndexWords) {
  const std::vector<std::pair<std::string, Words>> cases = {
      {"", {}},
      {"The, and; of!", {}},
      {"heat-transfer coefficients", {"heat-transfer", "heat", "transfer", "coefficient"}},
      {"What's the Reynolds number?", {"reynold", "number"}},
      {"well-known", {"well-known", "well", "known"}},
      {"the-art", {"the-art", "art"}},
      {"fluid's", {"fluid"}},
      {"3 kg of water at 20 \u00B0C", {"kg", "water", "c"}},
      {"gauge pressure at the depth pressure", {"gauge", "pressure", "depth", "pressure"}},
      {"\u03A3 and \u03C1", {"sigma", "rho"}},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(index_words(in), out) << in;
}

TEST(Words, WordChars) {
  EXPECT_EQ(word_chars("h\u00E9at", 3), (std::vector<char32_t>{U'h', U'\u00E9', U'a'}));
  EXPECT_EQ(word_chars("ab", 40).size(), 2u);
}

TEST(Words, CaseSensitive) {
  struct C {
    std::string text;
    bool expect;
  };
  const std::vector<C> cases = {{"T", true},     {"Re", true},     {"pH", true},     {"kPa", true},
                                {"NTU", true},   {"dT", true},     {"Cp", true},     {"Water", false},
                                {"heat", false}, {"at", false},    {"AT", false},    {"Nusselt", false},
                                {"5", false},    {"?", false},     {"\u00E9\u00C9\u00E9", true}};
  for (const C& c : cases) {
    auto t = tokenize(c.text);
    ASSERT_EQ(t.size(), 1u) << c.text;
    EXPECT_EQ(is_case_sensitive_word(t[0]), c.expect) << c.text;
  }
}

TEST(Strip, Spans) {
  struct C {
    std::string q;
    TokenSpan span;
  };
  // Spans are token indexes of the tokenized question.
  const std::vector<C> cases = {
      {"Please can you tell me the Reynolds number?", {6, 8}},
      {"What is the density?", {3, 4}},
      {"Find", {0, 1}},
      {"Find?", {1, 1}},
      {"me me me", {2, 3}},
      {"get the", {1, 2}},
      {"the the answer.", {2, 3}},
      {"what, is x", {0, 4}},
      {"density?!.", {0, 1}},
      {"density)", {0, 2}},
      {"density;", {0, 2}},
      {"PLEASE What\u2019s x", {2, 3}},
      {"", {0, 0}},
      {"work out the heat", {3, 4}},
      // The Kelvin sign lower-cases to an ASCII "k".
      {"wor\u212A out the heat", {3, 4}},
      {"\u0130 the heat", {0, 3}},
  };
  for (const C& c : cases) {
    auto toks = tokenize(c.q);
    TokenSpan got = strip_request(toks);
    EXPECT_EQ(got.start, c.span.start) << c.q;
    EXPECT_EQ(got.end, c.span.end) << c.q;
    // The same span from the cut text.
    EXPECT_EQ(strip_request(TokenCut(c.q)), c.span) << c.q;
  }
}

// Headings and courtesy sentences in front of a question are read past;
// anything that states a value, asks, or holds a word of the model is not.
TEST(Words, LeadInEnd) {
  // A small vocabulary standing for the model's words.
  const std::unordered_map<std::string, float> vocabulary{{"pipe", 1.0f}, {"water", 1.0f}, {"help", 1.0f},
                                                          {"problem", 1.0f}, {"reynolds", 1.0f}};
  struct C {
    const char* q;
    std::size_t end;  // tokens read past
  };
  const C cases[] = {
      {"Problem 3: water in a pipe", 3},
      {"Q3) water in a pipe", 2},
      {"Q.5: water in a pipe", 3},
      {"[10 marks] Q2. water in a pipe", 3},
      {"(5 pts) Q3) water in a pipe", 6},
      {"[10, 20] water in a pipe", 0},
      {"Q.5 m of water in a pipe", 0},
      {"Exercise 2.4 \u2013 water in a pipe", 3},
      {"Problem 3. water in a pipe", 3},
      {"Please help. Water in a pipe", 3},
      {"Hi, water in a pipe", 2},
      {"Thanks in advance. Water in a pipe", 4},
      {"Hi, please help. Problem 3: water", 8},
      // Headings as problem sets write them: abbreviations, dotted and
      // dashed numbers, parts in brackets or glued, bare numbers and parts,
      // two headings in a row, and no mark before a capital letter.
      {"Ex. 3) water in a pipe", 4},
      {"Prob. 2.4: water in a pipe", 4},
      {"Problem 3 (b): water in a pipe", 6},
      {"Question 1(a): water in a pipe", 6},
      {"3) water in a pipe", 2},
      {"1. Water in a pipe", 2},
      {"(a) water in a pipe", 3},
      {"b) water in a pipe", 2},
      {"Part (ii): water in a pipe", 5},
      {"HW 4, Problem 2: water", 6},
      {"Example 2-5: water in a pipe", 5},
      {"Problem 2.4.1: water in a pipe", 4},
      {"Exercise 4.12 \u2013 water in a pipe", 3},
      {"#5 Water in a pipe", 2},
      {"P3.21 Water in a pipe", 2},
      {"Problem 3 Water in a pipe", 2},
      {"4(c) Water in a pipe", 4},
      {"No. 5: water in a pipe", 4},
      {"Q 3: water in a pipe", 3},
      // The count of the parts, a sign of numbering, a heading word glued
      // to its dotted number, headings in a row, a bare problem number
      // before a capital.
      {"Part 2 of 3 \u2014 water in a pipe", 5},
      {"Test #3 of 10: water in a pipe", 6},
      {"Problem No. 3: water in a pipe", 5},
      {"Question number 2: water in a pipe", 4},
      {"Q.10 A surface in air", 2},
      {"HW 3 #4: water in a pipe", 5},
      {"Homework 6 problem 2 - water in a pipe", 5},
      {"Lab 3, step 4: the manometer shows 450 Pa", 6},
      // Words naming what a heading numbers, closed by a mark; not without
      // the mark or with a unit after the number.
      {"Test rig 2000: laminar flow in a pipe", 4},
      {"Lab bench 3) water in a pipe", 4},
      {"Test pressure 200 kPa: water in a pipe", 0},
      {"Test rig 2000 water in a pipe", 0},
      // A laboratory's numbered runs and samples; a verb "run" before a
      // count is no heading.
      {"Run 12: air-standard Otto cycle", 3},
      {"Trial 3 - water in a pipe", 3},
      {"Specimen 2: a steel sphere", 3},
      {"Run 2 pumps in parallel", 0},
      {"2.14 Find the head loss", 1},
      {"2.14 Water in a pipe", 1},
      {"3 Find the head loss", 1},
      {"3 The pump moves water", 1},
      // A count of things or a value at the start, and a number after
      // "of" that is no heading's.
      {"3 Pumps move water", 0},
      {"2.5 MPa of water in a pipe", 0},
      {"0.5 Water in a pipe", 0},
      {"3 of 10 pumps move water", 0},
      // Values, not headings: a single letter and a value, a fraction below
      // one, a number followed by its unit, a bare number before a value.
      {"Q 3, H 25 m: water", 0},
      {"Q 0.03 m^3/s: water", 0},
      {"3 kg of water in a pipe", 0},
      {"3) 2 kg of water", 0},
      {"A) water in a pipe", 2},
      {"A pump moves water", 0},
      // Not a heading: no number, a negative number, no mark after it.
      {"Problem: water in a pipe", 0},
      {"Problem -3: water in a pipe", 0},
      {"Problem 3 water in a pipe", 0},
      // Not a courtesy sentence: a model word, a number, no courtesy word,
      // no sentence mark.
      {"Please help with the pipe. Water", 0},
      {"Hi 3, water", 0},
      {"Kerosene, in a pipe", 0},
      {"Please help", 0},
      // At least one token is left.
      {"Problem 3:", 0},
  };
  for (const C& c : cases) EXPECT_EQ(lead_in_end(tokenize(c.q), vocabulary), c.end) << c.q;
}

}  // namespace
}  // namespace vo
