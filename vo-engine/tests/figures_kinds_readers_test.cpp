// Covers vo/figures/figures_text_readers.cpp.
// Name lists, boolean formulas, number texts, matrices and list texts as the
// figure kinds read them.
#include <gtest/gtest.h>

#include "vo/figures/figures_text_readers.hpp"

namespace vo {
namespace {

TEST(FigureNameList, AcceptsAndRefuses) {
  auto a = parse_name_list("a=1, b=0");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 2u);
  EXPECT_EQ((*a)[0].name, "a");
  EXPECT_EQ((*a)[1].name, "b");
  auto b = parse_name_list("a: TRUE; b: f");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->size(), 2u);
  // Each text is refused: a repeated name, seven entries, a value that is neither 0/1 nor a truth
  // word (1.5, yes), a missing value, separators with no entries, the empty text, a name starting
  // with a digit, and a name with no = or : before its value.
  for (const char* bad : {"a = 1 a = 0", "a=1 b=0 c=1 d=0 e=1 f=0 g=1", "a=1.5", "a = yes", "a=", ", ;", "", "1a=1",
                          "a 1"}) {
    EXPECT_FALSE(parse_name_list(bad)) << bad;
  }
  // Six entries is the most a list may hold; the seven-entry text above is refused.
  EXPECT_TRUE(parse_name_list("a=1 b=0 c=1 d=0 e=1 f=0"));
  // The bound covers the whole text, leading spaces included: 397 spaces plus "a=1" is 400 bytes
  // and passes, one more space fails.
  EXPECT_FALSE(parse_name_list(std::string(398, ' ') + "a=1"));  // 401 bytes
  EXPECT_TRUE(parse_name_list(std::string(397, ' ') + "a=1"));
}

TEST(FigureNameList, ValueSpanCoversTheValue) {
  const std::string text = "A = 0, B = True";
  auto list = parse_name_list(text);
  ASSERT_TRUE(list);
  const auto& e = (*list)[1];
  // value_start and value_end are byte offsets into the text given, end exclusive: "True" runs
  // from 11 to 15 in "A = 0, B = True".
  EXPECT_EQ(text.substr(e.value_start, e.value_end - e.value_start), "True");
  EXPECT_TRUE(truth_value_text("True"));
  EXPECT_TRUE(truth_value_text("T"));
  EXPECT_FALSE(truth_value_text("f"));
  EXPECT_FALSE(truth_value_text("0"));
}

// An empty vars list means the scan must fail. The cases show a formula needs an operator and a
// variable, takes only 0 and 1 as number literals, allows at most six variables, does not check
// operand order (a b &), treats no-break and ideographic spaces as blanks, refuses é, and returns
// variables sorted by byte value (capitals first), with AND read as an operator.
TEST(FigureFormula, Variables) {
  struct Case {
    const char* text;
    std::vector<std::string> vars;  // empty: no formula
  } cases[] = {
      {"a & b", {"a", "b"}},
      {"not a", {"a"}},
      {"a", {}},
      {"1 & 0", {}},
      {"a & 2", {}},
      {"a & 10", {}},
      {"a & 1.0", {}},
      {"a & 1", {"a"}},
      {"a & true", {"a"}},
      {"B | a", {"B", "a"}},
      {"a -> b", {"a", "b"}},
      {"a => b", {"a", "b"}},
      {"a <-> b", {"a", "b"}},
      {"a <=> b", {"a", "b"}},
      {"a \u2192 b", {"a", "b"}},
      {"a \u21d4 b", {"a", "b"}},
      {"a - b", {}},
      {"a = b", {}},
      {"a < b", {}},
      {"x1 \u2227 \u00acx2 \u2228 (x3 \u2295 x4)", {"x1", "x2", "x3", "x4"}},
      {"a & b & c & d & e & f & g", {}},
      {"a b &", {"a", "b"}},
      {"a\u00a0and\u3000b", {"a", "b"}},
      {"a & \u00e9", {}},
      {"a AND A", {"A", "a"}},
  };
  for (const auto& c : cases) {
    auto scan = scan_boolean_formula(c.text);
    if (c.vars.empty()) {
      EXPECT_FALSE(scan) << c.text;
    } else {
      ASSERT_TRUE(scan) << c.text;
      EXPECT_EQ(scan->variables, c.vars) << c.text;
    }
  }
  // Formulas have the same 400-byte bound as name lists.
  EXPECT_FALSE(scan_boolean_formula("a & b" + std::string(396, ' ')));  // 401 bytes
}

// Variables come back as {a, b}, so the values vector is indexed in that order: {1, 0} writes the
// first text for a and the second for b at each of the three occurrences (a twice, b once),
// leaving operators and spacing untouched.
TEST(FigureFormula, RewriteKeepsEverythingButVariables) {
  const std::string text = "a & !b | a";
  auto scan = scan_boolean_formula(text);
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->occurrences.size(), 3u);
  EXPECT_EQ(rewrite_formula(text, scan->occurrences, scan->variables, {1, 0}, "1", "0"), "1 & !0 | 1");
  EXPECT_EQ(rewrite_formula(text, scan->occurrences, scan->variables, {0, 1}, "true", "false"),
            "false & !true | false");
}

// "hello" is a lone variable with no operator, so it is skipped; the limit of 3 then keeps p, r
// and s in their given order and drops t.
TEST(FigureFormula, FormulaInputsKeepsOrderAndLimit) {
  std::vector<std::pair<std::string, std::string>> texts = {
      {"p", "a & b"}, {"q", "hello"}, {"r", "c | d"}, {"s", "!e"}, {"t", "x ^ y"}};
  auto f = formula_inputs(texts, 3);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].name, "p");
  EXPECT_EQ(f[1].name, "r");
  EXPECT_EQ(f[2].name, "s");
  // "!e" holds e once, so s has a single occurrence to rewrite.
  EXPECT_EQ(f[2].occurrences.size(), 1u);
}

// A matrix must be a non-empty list of equal-length, non-empty rows of numbers; a non-number, a
// flat list or a number beyond the double range (1e999) is refused.
TEST(FigureMatrixOfNumbers, Shapes) {
  // The parse result is dereferenced unchecked, so every text here must be valid JSON.
  auto parse = [](const char* t) { return *json_parse(t); };
  auto m = matrix_of_numbers(parse("[[1,2],[3,4.5]]"));
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)[1][1], 4.5);
  EXPECT_FALSE(matrix_of_numbers(parse("[[1,2],[3]]")));
  EXPECT_FALSE(matrix_of_numbers(parse("[[]]")));
  EXPECT_FALSE(matrix_of_numbers(parse("[[1,\"x\"]]")));
  EXPECT_FALSE(matrix_of_numbers(parse("[]")));
  EXPECT_FALSE(matrix_of_numbers(parse("[1,2]")));
  EXPECT_FALSE(matrix_of_numbers(parse("[[1e999]]")));
  // 41 one-column rows are refused; erasing the first "[1]," leaves 40, which pass, so 40 is the
  // row limit.
  std::string rows41 = "[";
  for (int i = 0; i < 41; ++i) rows41 += (i ? ",[1]" : "[1]");
  rows41 += "]";
  EXPECT_FALSE(matrix_of_numbers(parse(rows41.c_str())));
  rows41.erase(1, 4);  // 40 rows
  EXPECT_TRUE(matrix_of_numbers(parse(rows41.c_str())));
}

TEST(FigureListText, Pieces) {
  // Commas, semicolons, spaces and no-break spaces all split, and empty pieces are dropped, so
  // only x survives the second text and the empty text gives no pieces.
  EXPECT_EQ(split_list_text("A, C;D"), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(split_list_text(" ,;\u00a0x\u00a0 "), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(split_list_text("").empty());
  // 1234.5 is written as 1234 while 0.5 keeps its fraction.
  EXPECT_EQ(number_texts({1234.5, 0.5}), (std::vector<std::string>{"1234", "0.5"}));
}

}  // namespace
}  // namespace vo
