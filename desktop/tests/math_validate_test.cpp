/*
 * Checks how math trees, given as JSON arrays headed by a tag string, are validated, read and
 * measured. validate_node returns nothing for a valid tree and one error text otherwise.
 * check_math returns either that same text or a MathExtent measured through the test's FakeText.
 * make_group_node, the lower/upper accessors of a parsed node and float_text are each checked on
 * their own.
 */
#include <gtest/gtest.h>

#include "vd/shell/math.hpp"
#include "math_fake_text.hpp"

namespace vd {
namespace {

using test::J;

// Errors name the node and the argument kind that is wrong, or the tag with its argument count
// when that pair is no known node. Arguments past the required ones are accepted, as for i and q.
// Only the limits of L may be null. The em of s must be a finite number, though zero and negatives
// pass. Within a row the first bad child is the one reported.
TEST(MathValidate, TableOfTrees) {
  struct Case {
    const char* tree;
    const char* error;  // nullptr: valid
  };
  const Case cases[] = {
      {R"j(["g", []])j", nullptr},
      {R"j(["i"])j", "i: text"},
      {R"j(["i", 5])j", "i: text"},
      {R"j(["i", "x", "extra"])j", nullptr},
      {R"j(["q"])j", "unknown node q with 0 arguments"},
      {R"j(["q", ["n", "2"], ["n", "3"], 7])j", nullptr},
      {R"j(["f", ["n", "1"]])j", "unknown node f with 1 arguments"},
      {R"j(["^_", ["i", "x"], ["n", "1"]])j", "unknown node ^_ with 2 arguments"},
      {R"j(["^", ["i", "x"]])j", "unknown node ^ with 1 arguments"},
      {R"j(["x", 1])j", "unknown node x with 1 arguments"},
      {R"j(["abc"])j", "unknown node abc with 0 arguments"},
      {R"j(["", 1])j", "unknown node  with 1 arguments"},
      {R"j(["g", "a"])j", "g: row"},
      {R"j(["g"])j", "g: row"},
      {R"j(["m", "a", "(", ")"])j", "m: rows"},
      {R"j(["m", [[["n", "1"]], 2], "(", ")"])j", "m: row"},
      {R"j(["m", [[["n", "1"]]], "(", 5])j", "m: text"},
      {R"j(["m", [["n", "1"]], "(", ")"])j", "not a node: \"n\""},
      {R"j(["s", "1"])j", "s: em"},
      {R"j(["s"])j", "s: em"},
      {R"j(["s", 1e999])j", "s: em"},
      {R"j(["s", -0.5])j", nullptr},
      {R"j(["s", 0])j", nullptr},
      {R"j(["L", "∑", null, null])j", nullptr},
      {R"j(["L", "∑", 3, null])j", "not a node: 3"},
      {R"j(["^", null, ["n", "2"]])j", "not a node: null"},
      {R"j(42)j", "not a node: 42"},
      {R"j([])j", "not a node: []"},
      {R"j(["g", [["i"], ["x"]]])j", "i: text"},
      {R"j(["g", [5, "a", ["i", "x"]]])j", "not a node: 5"},
      {R"j(["a", 1, ["i", "x"]])j", "a: text"},
      {R"j(["d", "(", 2, ["i", "x"]])j", "d: text"},
      {R"j(["L", 1, null, null])j", "L: text"},
      {R"j(["^_", ["i", "x"], ["n", "1"], ["n", "2"]])j", nullptr},
  };
  for (const auto& c : cases) {
    auto err = validate_node(J(c.tree));
    if (c.error == nullptr)
      EXPECT_FALSE(err.has_value()) << c.tree << " gave " << err.value_or("");
    else
      EXPECT_EQ(err.value_or("<valid>"), c.error) << c.tree;
  }
}

// The nodes are wrapped in order as the row of a new g node.
TEST(MathValidate, GroupNode) {
  EXPECT_EQ(make_group_node({test::N(R"j(["i","x"])j")}), test::N(R"j(["g",[["i","x"]]])j"));
}

TEST(MathRead, BigOperatorLimits) {
  struct Case {
    const char* tree;
    const char* lower;  // nullptr: none
    const char* upper;
  };
  const Case cases[] = {
      {R"j(["L", "∑", null, null])j", nullptr, nullptr},
      {R"j(["L", "∑", ["n", "1"], null])j", "1", nullptr},
      {R"j(["L", "∑", null, ["n", "2"]])j", nullptr, "2"},
      {R"j(["L", "∑", ["n", "1"], ["n", "2"]])j", "1", "2"},
  };
  for (const auto& c : cases) {
    const MathNode op = test::N(c.tree);
    EXPECT_EQ(op.tag, MathTag::BigOp) << c.tree;
    EXPECT_EQ(op.text, "∑") << c.tree;
    // One body checks both limits; a null want means the slot must read back as null.
    for (auto [got, want] : {std::pair{op.lower(), c.lower}, std::pair{op.upper(), c.upper}}) {
      if (!want) {
        EXPECT_EQ(got, nullptr) << c.tree;
        continue;
      }
      ASSERT_NE(got, nullptr) << c.tree;
      EXPECT_EQ(got->text, want) << c.tree;
    }
  }
}

// An empty group measures to a zero extent and is rejected with that extent in the message. An
// invalid tree yields the validator's own text.
TEST(MathCheck, EmptyGroupAndInvalidTree) {
  test::FakeText t;
  auto r = check_math(t, J(R"j(["g", []])j"), 21.0f);
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_EQ(std::get<std::string>(r), "empty or not finite: 0 x 0+0");
  auto v = check_math(t, J(R"j(["i"])j"), 21.0f);
  EXPECT_EQ(std::get<std::string>(v), "i: text");
  auto ok = check_math(t, J(R"j(["i", "x"])j"), 20.0f);
  ASSERT_TRUE(std::holds_alternative<MathExtent>(ok));
  EXPECT_FLOAT_EQ(std::get<MathExtent>(ok).width, 10.0f);
}

// Infinities and NaN get names instead of digits, and 0.1f prints as its short decimal form.
TEST(MathCheck, FloatTexts) {
  EXPECT_EQ(float_text(0.1f), "0.1");
  EXPECT_EQ(float_text(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(float_text(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(float_text(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace vd
