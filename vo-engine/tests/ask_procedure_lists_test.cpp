// Lists stated in a question (bracketed or as runs of numbers) and their
// placing on vector, matrix and edge-list inputs.
#include <gtest/gtest.h>

#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

const ReaderBench& list_bench() {
  static const ReaderBench bench(fixture_pack({
      fx_proc("one_vector", "Series mean", "mean", {fx_in("xs", "number", "data series", "vector")},
              {fx_out("mean", "mean")}),
      fx_proc("two_vectors", "Track profile", "slope",
              {fx_in("h", "number", "heights of the samples", "vector"),
               fx_in("s", "number", "speeds of the samples", "vector")},
              {fx_out("slope", "fitted slope")}),
      fx_proc("vector_then_matrix", "Grid fit", "r",
              {fx_in("v", "number", "weights", "vector"), fx_in("M", "number", "grid", "matrix")},
              {fx_out("r", "residual")}),
      fx_proc("optional_matrix", "Grid option", "r",
              {fx_in("M", "number", "grid", "matrix", false), fx_in("v", "number", "weights", "vector")},
              {fx_out("r", "residual")}),
      fx_proc("scalar", "Plain scale", "y",
              {fx_in("a", "number", "first factor"), fx_in("b", "number", "second factor")},
              {fx_out("y", "product")}),
  }));
  return bench;
}

std::string list_text(const Reading& r, const char* name) {
  const InputValue* v = input_of(r, name);
  if (v == nullptr) return "<none>";
  if (v->kind() != InputValue::JsonKind) return "<not json>";
  return std::get<0>(v->value).dump();
}

struct RunCase {
  const char* question;
  const char* bound;  // JSON text bound to xs, or "<none>"
  std::uint64_t unread;
};

TEST(ProcedureLists, BracketsAndRunsOfNumbers) {
  const ReaderBench& b = list_bench();
  const RunCase cases[] = {
      {"[1, 2, 3]", "[1,2,3]", 0},
      {"(1, 2, 3)", "[1,2,3]", 0},
      {"the data 2, 4, 6 and 8", "[2,4,6,8]", 0},
      {"the data 2, 4 and 6", "[2,4,6]", 0},
      {"the data 2, 4, and 6", "[2,4,6]", 0},
      {"the data 1, 2, 3, 4, 5", "[1,2,3,4,5]", 0},
      // Too short for a list: the numbers stay free and fit no input.
      {"the data 2 and 4", "<none>", 2},
      {"the data 1, 2 and 3, 4", "<none>", 4},
      // The second list finds no list input left.
      {"[1, 2, 3] and [4, 5]", "[1,2,3]", 1},
  };
  for (const RunCase& c : cases) {
    const Reading r = b.read("one_vector", c.question);
    EXPECT_EQ(list_text(r, "xs"), c.bound) << c.question;
    EXPECT_EQ(r.unread, c.unread) << c.question;
  }
}

TEST(ProcedureLists, PairsAndUnreadableLists) {
  const ReaderBench& b = list_bench();
  const Reading pairs = b.read("one_vector", "(1, 2) and (3, 4)");
  std::size_t pair_doubts = 0;
  for (const std::string& d : pairs.doubts) pair_doubts += d == "points written as pairs are read only by a documented form";
  EXPECT_EQ(pair_doubts, 2u) << doubts_text(pairs);
  EXPECT_EQ(list_text(pairs, "xs"), "[1,2]");
  EXPECT_EQ(pairs.unread, 1u);

  const Reading words = b.read("one_vector", "[apple, pear] and [1, 2, 3]");
  EXPECT_TRUE(has_doubt(words, "a list that is not a list of numbers")) << doubts_text(words);
  EXPECT_EQ(list_text(words, "xs"), "[1,2,3]");
  EXPECT_EQ(words.unread, 0u);
}

TEST(ProcedureLists, NoListInputCountsBracketsUnreadAndFormsNoRuns) {
  const ReaderBench& b = list_bench();
  const Reading bracket = b.read("scalar", "[1, 2, 3]");
  EXPECT_EQ(bracket.unread, 1u);
  EXPECT_TRUE(bracket.inputs.empty());
  // Without a list input the run's numbers are single numbers; the two
  // factors cannot be told apart, so all three stay open.
  const Reading run = b.read("scalar", "1, 2, 3");
  EXPECT_EQ(run.unread, 3u);
}

TEST(ProcedureLists, DepthDecidesAndARequiredInputHoldsTheCursor) {
  const ReaderBench& b = list_bench();
  // The matrix comes first, but the required vector holds the cursor: the
  // matrix is unread and the flat list then takes the vector.
  const Reading held = b.read("vector_then_matrix", "[[1, 2], [3, 4]] and [5, 6]");
  EXPECT_EQ(list_text(held, "v"), "[5,6]");
  EXPECT_EQ(list_text(held, "M"), "<none>");
  EXPECT_EQ(held.unread, 1u);
  EXPECT_EQ(held.needs, std::vector<std::string>{"M"});

  const Reading in_order = b.read("vector_then_matrix", "[5, 6] and [[1, 2], [3, 4]]");
  EXPECT_EQ(list_text(in_order, "v"), "[5,6]");
  EXPECT_EQ(list_text(in_order, "M"), "[[1,2],[3,4]]");
  EXPECT_EQ(in_order.unread, 0u);

  // An optional matrix refuses a flat list and is passed over for good.
  const Reading passed = b.read("optional_matrix", "[1, 2, 3]");
  EXPECT_EQ(list_text(passed, "v"), "[1,2,3]");
  EXPECT_EQ(list_text(passed, "M"), "<none>");
  EXPECT_TRUE(passed.needs.empty());
}

TEST(ProcedureLists, WordsBeforeTheListsDecideBetweenTwoVectors) {
  const ReaderBench& b = list_bench();
  const Reading r = b.read("two_vectors", "speeds [1, 2, 3] and heights [4, 5, 6]");
  EXPECT_EQ(list_text(r, "h"), "[4,5,6]");
  EXPECT_EQ(list_text(r, "s"), "[1,2,3]");
  EXPECT_FALSE(has_doubt(r, "which list is which is not clear from the words before them"));

  // Words that fit both inputs alike: doubt, then placed in order.
  const Reading close = b.read("two_vectors", "samples [1, 2, 3] and samples [4, 5, 6]");
  EXPECT_TRUE(has_doubt(close, "which list is which is not clear from the words before them")) << doubts_text(close);
  EXPECT_EQ(list_text(close, "h"), "[1,2,3]");
  EXPECT_EQ(list_text(close, "s"), "[4,5,6]");

  // No words at all: no doubt, in order.
  const Reading bare = b.read("two_vectors", "[1, 2, 3] and [4, 5, 6]");
  EXPECT_FALSE(has_doubt(bare, "which list is which is not clear from the words before them"));
  EXPECT_EQ(list_text(bare, "h"), "[1,2,3]");
  EXPECT_EQ(list_text(bare, "s"), "[4,5,6]");
}

TEST(ProcedureLists, RunIsCutAfter2000Numbers) {
  // Longer than any tokenized question, built token by token: 2500 numbers
  // joined by commas make a run of 2000 and one of 500.
  const std::vector<Token> pattern = tokenize("7, 8");
  ASSERT_EQ(pattern.size(), 3u);
  std::vector<Token> tokens;
  for (int k = 0; k < 2500; ++k) {
    if (k > 0) tokens.push_back(pattern[1]);
    tokens.push_back(pattern[0]);
  }
  const ReaderBench& b = list_bench();
  const Procedure* p = find_capability(b.pack.procedures, "one_vector");
  ASSERT_NE(p, nullptr);
  const Reading r = read_procedure(b.pack, b.index, *p, tokens);
  const InputValue* xs = input_of(r, "xs");
  ASSERT_NE(xs, nullptr);
  ASSERT_EQ(xs->kind(), InputValue::JsonKind);
  EXPECT_EQ(std::get<0>(xs->value).items().size(), 2000u);
  EXPECT_EQ(r.unread, 1u);
}

}  // namespace
}  // namespace vo::test
