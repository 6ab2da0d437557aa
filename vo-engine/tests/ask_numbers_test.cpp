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
      // Digit groups parted by one blank of any width: a whole number of
      // one to three digits, then groups of three.
      {"Re = 90 000", {"90000"}, {90000.0}},
      {"Re = 1 000 000", {"1000000"}, {1e6}},
      {"a pipe 1 200 m long", {"1200"}, {1200.0}},
      {"101\u202F325 Pa", {"101325"}, {101325.0}},
      {"cp = 4\u2009186 J", {"4186"}, {4186.0}},
      {"2\u00A0000.5 kg", {"2000.5"}, {2000.5}},
      {"at 1 000, 2 000 and 3 000 kPa", {"1000", "2000", "3000"}, {1000.0, 2000.0, 3000.0}},
      {"between 1 200 and 1 500 K", {"1200", "1500"}, {1200.0, 1500.0}},
      {"from 1 200 to 1 500 K", {"1200", "1500"}, {1200.0, 1500.0}},
      // No digit groups: a list, a pair, four digits, a leading zero, more
      // white space than one blank.
      {"at 20 40 and 60 \u00B0C", {"20", "40", "60"}, {20.0, 40.0, 60.0}},
      {"between 300 and 500 K", {"300", "500"}, {300.0, 500.0}},
      {"1 2000 kg", {"1", "2000"}, {1.0, 2000.0}},
      {"0 500 kg", {"0", "500"}, {0.0, 500.0}},
      {"1  200 m", {"1", "200"}, {1.0, 200.0}},
      {"Problem 1\n200 kg", {"1", "200"}, {1.0, 200.0}},
      // A number right after a noun that names things by number, with no
      // unit after it, is a name and no number token; with a unit it is a
      // value.
      {"For part 2 300 K air", {"300"}, {300.0}},
      {"at section 2 the speed is 5 m/s", {"5"}, {5.0}},
      {"between sections 1 and 2, 3 m apart", {"3"}, {3.0}},
      {"Plate 1 (eps = 0.6)", {"0.6"}, {0.6}},
      {"section 2.3 of my notes", {}, {}},
      {"see Figure 3.2 and Table 2.1", {}, {}},
      // Only a whole number names: a fraction after such a noun is a value.
      {"the skin-friction coefficient on a flat plate 0.0025", {"0.0025"}, {0.0025}},
      {"at point 2.5 the coefficient", {"2.5"}, {2.5}},
      {"Figure 0.5 of it", {"0.5"}, {0.5}},
      // A sign of numbering before a whole number: "No.", "#", "number"
      // after a noun; "number" after a determiner counts nothing.
      {"Sphere No. 2 of diameter 1 mm", {"1"}, {1.0}},
      {"sphere no.2 of diameter 1 mm", {"1"}, {1.0}},
      {"Nos. 1 and 2 are 3 m apart", {"3"}, {3.0}},
      {"Test #3 at 20 kPa", {"20"}, {20.0}},
      {"Pump No. 2.5 kW", {"2.5"}, {2.5}},
      {"the number 4", {"4"}, {4.0}},
      // A ratio to one states its first number; numbers joined by ":"
      // otherwise are read as no value, with a doubt.
      {"a compression ratio of 8:1", {"8"}, {8.0}},
      {"a ratio of 8.5:1 and 20 kPa", {"8.5", "20"}, {8.5, 20.0}},
      {"a pressure ratio of 10 : 1", {"10"}, {10.0}},
      {"a compression ratio of 8 to 1", {"8"}, {8.0}},
      {"an 8 to 1 compression ratio", {"8"}, {8.0}},
      {"cooled from 8 to 1", {"8", "1"}, {8.0, 1.0}},
      {"a ratio of 8 to 1 m", {"8", "1"}, {8.0, 1.0}},
      {"State 1: 300 K", {"300"}, {300.0}},
      {"a ratio of 16:2", {"16", "2"}, {16.0, 2.0}, true},
      {"at 3:45 pm, 14 m deep", {"3", "45", "14"}, {3.0, 45.0, 14.0}, true},
      {"mixed 1:2:4", {"1", "2", "4"}, {1.0, 2.0, 4.0}, true},
      {"a plate 2 m wide", {"2"}, {2.0}},
      {"a section 10 cm long at 50 %", {"10", "50"}, {10.0, 50.0}},
      {"point -2 and state 1e3", {"-2", "1e3"}, {-2.0, 1e3}},
      // A number inside a value's unit is no value: a power glued to a
      // unit symbol, a denominator after "per"; the unit is doubted.
      {"h = 25 W m-2 K-1 here", {"25"}, {25.0}, true},
      {"1000 kg m-3 and 2 m/s", {"1000", "2"}, {1000.0, 2.0}, true},
      {"1000 kg per 1 m^3", {"1000", "3"}, {1000.0, 3.0}, true},
      {"8 L per 100 km", {"8"}, {8.0}, true},
      {"the heat rate per 1 m^2 of wall at 20 K", {"1", "2", "20"}, {1.0, 2.0, 20.0}},
      {"Point-2 is 3 m away", {"2", "3"}, {2.0, 3.0}},
      // Two readings: kept as written, with a doubt.
      {"at 100 200 and 300 kPa", {"100", "200", "300"}, {100.0, 200.0, 300.0}, true},
      {"lengths 20 1 500 m", {"20", "1", "500"}, {20.0, 1.0, 500.0}, true},
      {"1 234,5 m", {"1", "234", "5"}, {1.0, 234.0, 5.0}, true},
      {"Problem 3 200 kg", {"3", "200"}, {3.0, 200.0}, true},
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

// "No." before a name number abbreviates "number": its word is no negation
// and its point no sentence's end. "number" after a noun names a thing only
// where the model has no label "<noun> number" ("Mach number 2").
TEST(WrittenNumbers, NumberingSignIsSpelledOut) {
  const WrittenNumbers w = read_written_numbers(tokenize("Sphere No. 2 falls"));
  std::vector<std::string> texts;
  for (const Token& t : w.tokens) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"sphere", "number", "2", "falls"}));
  EXPECT_EQ(w.tokens[1].raw, "No.");
  EXPECT_EQ(w.tokens[2].kind, TokenKind::Word);
  // Without the model's labels, "number" is never read as a sign.
  const WrittenNumbers unknown = read_written_numbers(tokenize("tank number 4"));
  EXPECT_EQ(unknown.tokens.back().kind, TokenKind::Number);
}

TEST(WrittenNumbers, DoubtNamesTheText) {
  const WrittenNumbers w = read_written_numbers(tokenize("lengths 1,000,2,000 m"));
  ASSERT_EQ(w.doubts.size(), 1u);
  EXPECT_EQ(w.doubts[0], "the numbers in '1,000,2,000' can be read in more than one way");
  const WrittenNumbers spaced = read_written_numbers(tokenize("at 1 200 and 1 500 rpm"));
  EXPECT_EQ(spaced.doubts, (std::vector<std::string>{"the numbers in '1 200' can be read in more than one way",
                                                      "the numbers in '1 500' can be read in more than one way"}));
  const WrittenNumbers units = read_written_numbers(tokenize("rho = 1000 kg per 1 m^3, h = 25 W m-2 K-1"));
  EXPECT_EQ(units.doubts, (std::vector<std::string>{"1000 is written in 'kg per 1 m^3', a unit this reader does not read",
                                                     "25 is written in 'W m-2 K-1', a unit this reader does not read"}));
  const WrittenNumbers ratio = read_written_numbers(tokenize("a ratio of 16:2"));
  EXPECT_EQ(ratio.doubts, (std::vector<std::string>{"'16:2' is read as no value: a ratio is read only to 1, as '8:1'"}));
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
      {"at 100 200 and 300 kPa", {"300"}, {"100 200"}},
      {"a ratio of 16:2 and 5 kPa", {"5"}, {"16:2"}},
      {"at 3:45 pm, 14 m deep", {"14"}, {"3:45"}},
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
