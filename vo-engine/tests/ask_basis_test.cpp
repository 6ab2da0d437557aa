// The reader of stated bases: "by mass", "per kg of dry air", "on a molar
// basis", "(mass)", read in a question, a description, after a value and in
// an input's meaning.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vo/search/ask_basis.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {
namespace {

// The phrases as "opener: word word" joined by " | ".
std::string phrases_text(const std::vector<Token>& tokens, const std::vector<BasisPhrase>& phrases) {
  std::string out;
  for (const BasisPhrase& p : phrases) {
    out += (out.empty() ? "" : " | ") + std::string(p.opener) + ":";
    for (std::size_t k : p.at) out += " " + tokens[k].text;
  }
  return out;
}

TEST(Basis, PhrasesOfAQuestionAndOfADescription) {
  const BasisReading question{.stop_at_number = true, .before_basis = true};
  const BasisReading description{.in_parentheses = true};
  struct Case {
    const char* text;
    BasisReading how;
    const char* expected;
  };
  const std::vector<Case> cases = {
      // The measure before "of" is passed over; "of" is kept and a connector ends the words.
      {"What is the humidity ratio per kg of dry air at 30 C?", question, "per: of dry air"},
      {"Find the air-fuel ratio on a molar basis", question, "basis: molar"},
      {"Find the air-fuel ratio on the dry mass basis", question, "basis: mass dry"},
      // "by" needs a word after it.
      {"ratio by mass and by", question, "by: mass"},
      // A question's bases stand before its first number.
      {"ratio by mass of 15 by volume", question, "by: mass"},
      {"ratio by mass of 15 by volume", description, "by: mass | by: volume"},
      // Parentheses are read only where asked for, and "by" inside them opens nothing.
      {"air-fuel ratio (by mass)", description, "(: by | (: mass"},
      {"air-fuel ratio (by mass)", question, "by: mass"},
      {"air-fuel ratio on a molar basis", description, ""},
      {"per", question, ""},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    EXPECT_EQ(phrases_text(tokens, basis_phrases(tokens, c.how)), c.expected) << c.text;
  }
}

TEST(Basis, ReadingStartsAndEndsWhereAsked) {
  const std::vector<Token> tokens = tokenize("Given ratio by mass, what is the ratio per mole basis");
  // From "what": the "by" before it is not read, and "basis" looks back no further than "what".
  const std::size_t what = 5;
  ASSERT_EQ(tokens[what].text, "what");
  EXPECT_EQ(phrases_text(tokens, basis_phrases(tokens, {.from = what, .before_basis = true})),
            "per: mole basis | basis: mole");
  EXPECT_EQ(phrases_text(tokens, basis_phrases(tokens, {.from = 0, .end = what})), "by: mass");
}

TEST(Basis, AfterAValueAndInAMeaning) {
  struct Case {
    const char* text;
    std::size_t from;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"15 by volume", 1, "volume"},
      {"0.5 on a molar basis", 1, "molar"},
      {"0.5 on the mass basis", 1, "mass"},
      {"0.5 on molar basis", 1, std::nullopt},
      {"0.5 on a molar scale", 1, std::nullopt},
      {"15 by", 1, std::nullopt},
      {"15 by volume", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    const std::optional<std::string_view> got = basis_after_value(tokens, c.from);
    EXPECT_EQ(got ? std::optional<std::string>(*got) : std::nullopt, c.expected) << c.text;
  }
  EXPECT_EQ(basis_of_words({"air", "fuel", "ratio", "by", "mass"}), "mass");
  EXPECT_EQ(basis_of_words({"by", "volume", "or", "by", "mass"}), "mass");
  EXPECT_EQ(basis_of_words({"ratio", "by"}), "");
  EXPECT_EQ(basis_of_words({}), "");
}

}  // namespace
}  // namespace vo
