// Covers the multiplier and fraction words of vo/reader/ask_wordtests.cpp:
// read as classes (every spelled cardinal, ordinal fractions, multiplicative
// words), not as a list, and a hyphenated compound of a number word with
// another word is no multiplier.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ask_fixture.hpp"
#include "vo/reader/ask_multiplier_words.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {
namespace {

TEST(MultiplierWords, ReadAsAClass) {
  struct Case {
    const char* word;
    bool multiplier;
  };
  const Case cases[] = {
      {"two", true},        {"fourteen", true},   {"thirty", true},      {"ninety", true},   {"hundred", true},
      {"dozen", true},      {"dozens", true},     {"several", true},     {"both", true},     {"pair", true},
      {"twice", true},      {"thrice", true},     {"double", true},      {"doubled", true},  {"triples", true},
      {"quadrupled", true}, {"half", true},       {"halved", true},      {"quarter", true},  {"thirds", true},
      {"fifths", true},     {"twentieths", true}, {"hundredths", true},
      // "one" is a pronoun as often as a count; an ordinal alone is a
      // place in a row, not a fraction; and words merely like numbers.
      {"one", false},       {"third", false},     {"fourth", false},     {"second", false},  {"seconds", false},
      {"often", false},     {"tenth", false},     {"doubt", false},      {"tent", false},    {"bother", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_multiplier_word(c.word), c.multiplier) << c.word;
}

TEST(MultiplierWords, InAQuestion) {
  using Found = std::vector<std::pair<std::string, std::size_t>>;
  struct Case {
    const char* question;
    Found found;
  };
  const Case cases[] = {
      {"Fourteen fins, each 2 cm long", {{"fourteen", 0}}},
      {"thirty identical tubes and a dozen valves", {{"thirty", 0}, {"dozen", 5}}},
      {"Several pumps in parallel", {{"several", 0}}},
      {"Both surfaces are black", {{"both", 0}}},
      {"a pair of wings", {{"pair", 1}}},
      // An ordinal counted by "a", "one" or a cardinal is a fraction.
      {"a third of the volume", {{"third", 1}}},
      {"one fifth of the flow", {{"fifth", 1}}},
      {"the third pipe in the row", {}},
      {"a quarter of 200 m/s", {{"quarter", 1}}},
      // A hyphenated number is one word, kept whole.
      {"A tank two-thirds full", {{"two-thirds", 2}}},
      {"twenty-five tubes", {{"twenty-five", 0}}},
      // A compound of a number word with another word is no multiplier,
      // whichever number word leads it.
      {"a double-pipe heat exchanger", {}},
      {"two-phase flow in a half-full pipe", {}},
      {"a two-stage compressor", {}},
      {"A quarter-scale model wing", {}},
      {"the plate half-thickness", {}},
      {"a one-third-scale model", {}},
      {"triple the temperature and double the speed", {{"triple", 0}, {"double", 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(multipliers_in(tokenize(c.question)), c.found) << c.question;
}

TEST(MultiplierWords, ThePiecesOfANumberCompound) {
  using Flags = std::vector<bool>;
  struct Case {
    const char* question;
    Flags pieces;
  };
  // The pieces after the first of a compound led by a number or multiplier
  // word name nothing alone; a hyphenated number and other compounds are
  // read as they stand.
  const Case cases[] = {
      {"a double-pipe heat exchanger", {false, false, true, false, false}},
      {"two-phase flow", {false, true, false}},
      {"quarter-scale wing", {false, true, false}},
      {"two-thirds full", {false, false, false}},
      {"parallel-flow exchanger", {false, false, false}},
      {"shell-and-tube", {false, false, false}},
      // A word with an apostrophe is one piece too.
      {"the pump's two-stage impeller", {false, false, false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(number_compound_pieces(tokenize(c.question)), c.pieces) << c.question;
}

TEST(MultiplierWords, TheDoubtOnTheInstalledModel) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  using Words = std::vector<std::string>;
  EXPECT_EQ(multiplier_words(tokenize("a double-pipe heat exchanger with fourteen tubes"), index->phrases),
            (Words{"fourteen"}));
  EXPECT_EQ(multiplier_words(tokenize("Two-phase flow, several pipes"), index->phrases), (Words{"several"}));
}

}  // namespace
}  // namespace vo
