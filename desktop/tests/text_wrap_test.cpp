// Wrapping at blanks only, and cutting one line with an ellipsis. Widths in
// these tests are one unit per character.
#include <gtest/gtest.h>

#include <cmath>

#include "vd/shell/text_wrap.hpp"

namespace vd {
namespace {

float chars(std::string_view s) {
  float n = 0.0f;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return n;
}

std::vector<std::string> wrapped(std::string_view text, float first, float width) {
  std::vector<std::string> out;
  for (const TextLine& l : wrap_at_spaces(text, first, width, chars))
    out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

TEST(TextWrap, BreaksAtBlanksOnly) {
  struct Case {
    const char* text;
    float first, width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // A number is never split after its point or comma.
      {"T_wb = 295.2 K", 11, 11, {"T_wb =", "295.2 K"}},
      {"p = 1.013e+05 Pa", 9, 9, {"p =", "1.013e+05", "Pa"}},
      {"1,234,567 items", 10, 10, {"1,234,567", "items"}},
      {"fits on one line", 16, 16, {"fits on one line"}},
      // Blanks at a break are dropped; runs of blanks inside a line stay.
      {"a  b   c", 4, 4, {"a  b", "c"}},
      {"a b ", 3, 3, {"a b"}},
      // A word longer than the line is cut, by whole characters.
      {"abcdefghij", 4, 4, {"abcd", "efgh", "ij"}},
      {"ab αβγδε", 2, 2, {"ab", "αβ", "γδ", "ε"}},
      {"ab cd", 0, 0, {"a", "b", "c", "d"}},
      // Line feeds end lines; an empty text is one empty line.
      {"ab\ncd ef", 5, 5, {"ab", "cd ef"}},
      {"ab\n\ncd", 5, 5, {"ab", "", "cd"}},
      {"", 5, 5, {""}},
      // A shorter first line (text after a label on the same line).
      {"alpha beta gamma", 6, 10, {"alpha", "beta gamma"}},
      {"abcdef gh", 3, 9, {"", "abcdef gh"}},
      {"abcdefghijk", 3, 5, {"abc", "defgh", "ijk"}},
      // No limit.
      {"no limit at all", std::nanf(""), std::nanf(""), {"no limit at all"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.first, c.width), c.lines) << c.text;
}

TEST(TextWrap, EllipsisOnlyWhenTheTextIsTooWide) {
  struct Case {
    const char* text;
    float width;
    const char* shown;
  };
  const Case cases[] = {
      {"Drag force", 10, "Drag force"},
      {"Drag force on a body", 10, "Drag forc…"},
      {"Drag force on a body", 6, "Drag…"},  // no blank before the ellipsis
      {"Δp of a bend", 4, "Δp…"},
      {"abc", 0, "…"},
  };
  for (const Case& c : cases) EXPECT_EQ(ellipsize(c.text, c.width, chars), c.shown) << c.text;
}

TEST(TextWrap, ACutLineIsToldByItsTextNotItsLength) {
  struct Case {
    const char* text;
    float width;
    bool cut;
  };
  const Case cases[] = {
      {"Drag force", 10, false},
      {"Drag force", 8, true},   // "Drag fo…": three bytes cut, three added
      {"Drag force", 9, true},   // "Drag for…"
      {"Δp of a bend", 4, true},
  };
  for (const Case& c : cases) {
    const FittedLine line = fit_line(c.text, c.width, chars);
    EXPECT_EQ(line.cut, c.cut) << c.text << " in " << c.width;
    EXPECT_EQ(line.shown, ellipsize(c.text, c.width, chars));
  }
  EXPECT_EQ(fit_line("Drag force", 8, chars).shown.size(), std::string_view("Drag force").size());
}

}  // namespace
}  // namespace vd
