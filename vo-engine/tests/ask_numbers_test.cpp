// Numbers written with thousands groups or as a mantissa times a power of
// ten become one number token; texts with two readings are left as they are
// and named in a doubt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vo/search/ask_numbers.hpp"

namespace vo {
namespace {

struct Case {
  std::string text;
  std::vector<std::string> numbers;  // raw texts of the number tokens after joining
  std::vector<double> values;        // their values
  bool doubted = false;
};

TEST(WrittenNumbers, JoinedAsTheOneNumberWritten) {
  const std::vector<Case> cases = {
      {"Re = 50,000", {"50000"}, {50000.0}},
      {"-1,250,000.5 J", {"-1250000.5"}, {-1250000.5}},
      {"1,234.5 and 7", {"1234.5", "7"}, {1234.5, 7.0}},
      {"Re = 50,000, Pr = 0.7", {"50000", "0.7"}, {50000.0, 0.7}},
      {"1,000, 2,000 and 3,000", {"1000", "2000", "3000"}, {1000.0, 2000.0, 3000.0}},
      {"Re = 2\u00D710^5", {"2e5"}, {2e5}},
      {"mu = 1.002\u00D710\u207B\u00B3 Pa\u00B7s", {"1.002e-3"}, {1.002e-3}},
      {"1.2\u00D710\u00B3 km/h", {"1.2e3"}, {1.2e3}},
      {"3 x 10**4 W", {"3e4"}, {3e4}},
      {"2x10^5", {"2e5"}, {2e5}},
      {"2.5 X 10^-3 m", {"2.5e-3"}, {2.5e-3}},
      {"6.02*10^(23)", {"6.02e23"}, {6.02e23}},
      {"5\u00B710^(-3)", {"5e-3"}, {5e-3}},
      {"4 \u22C5 10^+2", {"4e2"}, {400.0}},
      {"10^5 Pa", {"1e5"}, {1e5}},
      {"10\u2075 Pa", {"1e5"}, {1e5}},
      // Not a power of ten, or no exponent: the numbers stay.
      {"2 x 10 m", {"2", "10"}, {2.0, 10.0}},
      {"3 m^2 and 2^3", {"3", "2", "2", "3"}, {3.0, 2.0, 2.0, 3.0}},
      {"1e5 and 1, 2, 3", {"1e5", "1", "2", "3"}, {1e5, 1.0, 2.0, 3.0}},
      {"1,2,3", {"1", "2", "3"}, {1.0, 2.0, 3.0}},
      {"[100,200,300]", {}, {}},
      // Two readings: kept as written, with a doubt.
      {"1,000,2,000", {"1", "000", "2", "000"}, {1.0, 0.0, 2.0, 0.0}, true},
      {"0,500 kg", {"0", "500"}, {0.0, 500.0}, true},
      {"[1,000,2,000]", {}, {}, true},
      {"[1,500, 2,500]", {}, {}, true},
      {"(1,000, 2,000)", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WrittenNumbers w = read_written_numbers(tokenize(c.text));
    std::vector<std::string> raws;
    std::vector<double> values;
    for (const Token& t : w.tokens) {
      if (t.kind != TokenKind::Number) continue;
      raws.push_back(t.raw);
      values.push_back(t.number);
    }
    EXPECT_EQ(raws, c.numbers);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(w.doubts.size(), c.doubted ? 1u : 0u);
  }
}

TEST(WrittenNumbers, DoubtNamesTheText) {
  const WrittenNumbers w = read_written_numbers(tokenize("lengths 1,000,2,000 m"));
  ASSERT_EQ(w.doubts.size(), 1u);
  EXPECT_EQ(w.doubts[0], "the numbers in '1,000,2,000' can be read in more than one way");
}

// A text with two readings becomes one mark for the readers: no fragment
// of it ("000 m") is ever a value, and the numbers around it stay.
TEST(WrittenNumbers, UnclearTextsBecomeOneMark) {
  struct Unclear {
    std::string text;
    std::vector<std::string> numbers;  // raw texts of the number tokens left
    std::vector<std::string> marks;    // the marks that stand for unclear texts
  };
  const std::vector<Unclear> cases = {
      {"gauge pressure at 1,000,2,000 m depth", {}, {"1,000,2,000"}},
      {"0,500 kg and 50,000 Pa", {"50000"}, {"0,500"}},
      {"Re = 50,000, Pr = 0.7", {"50000", "0.7"}, {}},
      {"[1,000,2,000] and 3", {"3"}, {}},  // a list keeps its token; its doubt stays
  };
  for (const Unclear& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Token> read = without_unclear_numbers(read_written_numbers(tokenize(c.text)));
    std::vector<std::string> numbers, marks;
    for (const Token& t : read) {
      if (t.kind == TokenKind::Number) numbers.push_back(t.raw);
      if (t.kind == TokenKind::Mark && t.raw.size() > 1) marks.push_back(t.raw);
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(WrittenNumbers, OtherTokensKeepTheirPlace) {
  const std::vector<Token> in = tokenize("rho = 1.2 kg/m^3, v = 3\u00D710^1 m/s?");
  const WrittenNumbers w = read_written_numbers(in);
  std::vector<std::string> raws;
  for (const Token& t : w.tokens) raws.push_back(t.raw);
  EXPECT_EQ(raws, (std::vector<std::string>{"rho", "=", "1.2", "kg", "/", "m", "^", "3", ",", "v", "=", "3e1", "m",
                                            "/", "s", "?"}));
  EXPECT_EQ(w.tokens[11].spaced, 1);
}

}  // namespace
}  // namespace vo
