// The precise evaluation takes its steps once and stops where no precision
// tells more: steps kept within a session give each binding its own value,
// a tree that has no value at any precision is said to have none, and the
// shortcuts that give a step's correctly rounded ends (powers at two
// corners, logarithms near 1) give the values mpmath gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vo/core/json.hpp"
#include "expr_tree.hpp"
#include "vo/expr/expr.hpp"
#include "vo/expr/expr_precise.hpp"

namespace {

using expr_test::tree;

double value_of(const vo::FormulaExpr& e, const vo::Bindings& b) {
  auto p = vo::eval_precise(e, b);
  EXPECT_TRUE(p && p->real);
  return p && p->real ? p->value : -1.0;
}

}  // namespace

// Within one session, and from one session to the next under a shared-step
// scope (the re-solves of one figure build), a step is kept under the values
// of the names it reads: x^(1/3) y is 2 y at x = 8 and 3 y at x = 27,
// however often either is asked for, and the check of x^3 - 8 at each
// follows its own binding, given as a value or as the value of a tree.
TEST(ExprPreciseSteps, KeptStepsFollowEachBindingsOwnValue) {
  const vo::FormulaExpr root = tree(R"({"*": [{"^": [{"s": "x"}, {"q": [1, 3]}]}, {"s": "y"}]})");
  const std::vector<vo::FormulaExpr> cube = {tree(R"({"^": [{"s": "x"}, {"n": 3}]})"), vo::FormulaExpr::num(-8.0)};
  const vo::FormulaExpr c = tree(R"({"*": [{"s": "c"}, {"^": [{"n": 8}, {"q": [1, 3]}]}]})");  // 2 c
  auto asks = [&] {
    EXPECT_EQ(value_of(root, {{"x", 8.0}, {"y", 5.0}}), 10.0);
    EXPECT_EQ(value_of(root, {{"x", 27.0}, {"y", 5.0}}), 15.0);
    EXPECT_EQ(value_of(root, {{"x", 27.0}, {"y", 0.5}}), 1.5);
    EXPECT_EQ(vo::precise_relation_check(cube, cube, {{"x", 2.0}}).check, vo::PreciseCheck::Holds);
    EXPECT_EQ(vo::precise_relation_check(cube, cube, {{"x", 3.0}}).check, vo::PreciseCheck::Fails);
    EXPECT_EQ(vo::precise_relation_check(cube, cube, {{"c", 1.0}}, "x", &c).check, vo::PreciseCheck::Holds);
    EXPECT_EQ(vo::precise_relation_check(cube, cube, {{"c", 1.5}}, "x", &c).check, vo::PreciseCheck::Fails);
  };
  {
    vo::PreciseSession session;
    for (int round = 0; round < 2; ++round) asks();
  }
  {
    vo::PreciseSharedSteps shared;
    for (int round = 0; round < 2; ++round) {
      vo::PreciseSession session;
      asks();
    }
  }
}

// (a + b) - a with a = 1e300, b = 1e-300 is b exactly, which 256 bits do not
// tell (the inner sum absorbs b) and the spread of the exponents does: its
// cube root is 1.000000000000000008353e-100 (mpmath), the float 1e-100. The
// same difference under i times its cube root and i over it is not real in
// both terms, so their sum has no value at any precision: none is given.
TEST(ExprPreciseSteps, NoValueAtAnyPrecisionIsNone) {
  const vo::Bindings b = {{"a", 1e300}, {"b", 1e-300}};
  const std::string difference = R"({"+": [{"+": [{"s": "a"}, {"s": "b"}]}, {"*": [{"n": -1}, {"s": "a"}]}]})";
  EXPECT_EQ(value_of(tree(R"({"^": [)" + difference + R"(, {"q": [1, 3]}]})"), b), 1e-100);
  const vo::FormulaExpr branches =
      tree(R"({"+": [{"*": [{"c": [0, 1]}, {"^": [)" + difference +
           R"(, {"q": [1, 3]}]}]}, {"*": [{"c": [0, 1]}, {"^": [)" + difference + R"(, {"q": [-1, 3]}]}]}]})");
  EXPECT_FALSE(vo::eval_precise(branches, b));
}

// exp(-exp(50)) is about 10^(-2.25e21), below even MPFR's widest exponent
// range: no precision places it, and none is given. exp(-1e6) lies within
// that range: beyond the floats, with log10 of it -434294.48190325182765
// (mpmath), the float -434294.48190325184.
TEST(ExprPreciseSteps, BelowTheWidestRangeIsNone) {
  const vo::FormulaExpr far_below = tree(R"({"a": [{"*": [{"n": -1}, {"a": [{"n": 50}], "f": "exp"}]}], "f": "exp"})");
  EXPECT_FALSE(vo::eval_precise(far_below, {}));
  auto deep = vo::eval_precise(tree(R"({"a": [{"n": -1e6}], "f": "exp"})"), {});
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->sign, 1);
  EXPECT_EQ(deep->value, 0.0);
  EXPECT_EQ(deep->decimal_exponent, -434294.48190325184);
}

// Steps whose correctly rounded ends come from fewer evaluations: a power of
// a positive base at its two extreme corners, a logarithm near 1 by the
// series about 1. Values from mpmath at 2000 bits, rounded to the nearest
// float: 0.05^1.11 = 0.03596306556724841, 0.05^(-2/3) = 7.368062997280773,
// 2^(1/3) = 1.2599210498948732, ln(1.0000000000000002 / 1) =
// 2.22044604925031283433e-16, the float 2.2204460492503128e-16.
TEST(ExprPreciseSteps, ShortcutsGiveCorrectlyRoundedValues) {
  const vo::Bindings b = {{"u", 0.05}, {"x", 1.0000000000000002}, {"y", 1.0}};
  EXPECT_EQ(value_of(tree(R"({"^": [{"s": "u"}, {"q": [111, 100]}]})"), b), 0.03596306556724841);
  EXPECT_EQ(value_of(tree(R"({"^": [{"s": "u"}, {"q": [-2, 3]}]})"), b), 7.368062997280773);
  EXPECT_EQ(value_of(tree(R"({"^": [{"n": 2}, {"q": [1, 3]}]})"), b), 1.2599210498948732);
  EXPECT_EQ(value_of(tree(R"({"a": [{"*": [{"s": "x"}, {"^": [{"s": "y"}, {"n": -1}]}]}], "f": "log"})"), b),
            2.2204460492503128e-16);
}

// Products, whole and fractional powers, reciprocals and fractions with a
// whole denominator take cheaper roads where the operands allow (two corners
// of intervals of one sign each, one rounding of a point, a short operand, a
// division by a machine integer, a root for a power held exactly): the
// enclosures must still hold the exact values. Expected: the value rounded
// to the nearest float, by mpmath at 400 bits (e.g. mpf(-1)/3*(mpf(-5)/7),
// mpf(0.05)**-2, 2*mpf(3)**(mpf(-9)/10)).
TEST(ExprPreciseSteps, CheaperRoadsGiveTheSameValues) {
  const vo::Bindings b = {{"u", 0.05}, {"v", -0.05}, {"w", 3.0}, {"x", 1.0000000000000002}};
  const struct {
    const char* tree;
    double expected;
  } cases[] = {
      {R"({"*": [{"q": [-1, 3]}, {"q": [2, 7]}]})", -0.09523809523809523},   // negative times positive
      {R"({"*": [{"q": [-1, 3]}, {"q": [-5, 7]}]})", 0.23809523809523808},   // negative times negative
      {R"({"*": [{"q": [27, 2]}, {"s": "u"}]})", 0.675},                    // a short operand
      {R"({"*": [{"+": [{"s": "x"}, {"n": -1}]}, {"q": [-1, 3]}]})", -7.401486830834377e-17},
      {R"({"^": [{"q": [-3, 7]}, {"n": 2}]})", 0.1836734693877551},          // even power of a negative interval
      {R"({"^": [{"q": [-3, 7]}, {"n": 3}]})", -0.07871720116618076},
      {R"({"^": [{"s": "u"}, {"n": 3}]})", 0.00012500000000000003},         // powers of a point
      {R"({"^": [{"s": "v"}, {"n": 2}]})", 0.0025000000000000005},
      {R"({"^": [{"s": "u"}, {"n": -1}]})", 20.0},
      {R"({"^": [{"s": "u"}, {"n": -2}]})", 399.99999999999994},
      // fractional powers of a bound value within a product (mpf(0.05)**(mpf(1)/2), ...)
      {R"({"*": [{"n": 2}, {"^": [{"s": "u"}, {"q": [1, 2]}]}]})", 0.4472135954999579},
      {R"({"*": [{"n": 2}, {"^": [{"s": "u"}, {"q": [-1, 2]}]}]})", 8.94427190999916},
      {R"({"*": [{"n": 2}, {"^": [{"s": "u"}, {"q": [1, 4]}]}]})", 0.9457416090031758},
      {R"({"*": [{"n": 2}, {"^": [{"s": "u"}, {"q": [3, 2]}]}]})", 0.0223606797749979},
      {R"({"*": [{"n": 2}, {"^": [{"s": "u"}, {"q": [9, 10]}]}]})", 0.13492828476735633},
      {R"({"*": [{"n": 2}, {"^": [{"s": "w"}, {"q": [9, 10]}]}]})", 5.375750759044573},
      {R"({"*": [{"n": 2}, {"^": [{"s": "w"}, {"q": [-9, 10]}]}]})", 0.744082116022603},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(tree(c.tree), b), c.expected) << c.tree;
  // Whose exact value is a float: every enclosure holds it, so no side of
  // it is ever shown (an end rounded the wrong way, or a wrong corner taken,
  // shows one).
  const struct {
    const char* tree;
    double exact;
  } exact[] = {
      {R"({"*": [{"q": [-1, 3]}, {"n": -3}]})", 1.0},
      {R"({"*": [{"q": [-1, 3]}, {"n": 6}]})", -2.0},
      {R"({"*": [{"n": -6}, {"q": [1, 3]}]})", -2.0},
      {R"({"*": [{"q": [-2, 3]}, {"q": [-3, 7]}, {"n": 7}]})", 2.0},
      {R"({"*": [{"^": [{"q": [-1, 3]}, {"n": 2}]}, {"n": 9}]})", 1.0},
      {R"({"*": [{"^": [{"q": [-1, 3]}, {"n": 3}]}, {"n": -27}]})", 1.0},
      {R"({"^": [{"q": [-1, 3]}, {"n": -1}]})", -3.0},
      {R"({"^": [{"n": 0.5}, {"n": -3}]})", 8.0},
  };
  for (const auto& c : exact) EXPECT_EQ(vo::precise_side_of(tree(c.tree), b, c.exact), 0) << c.tree;
}

// In a check the target bound to one float equal to an input is that input:
// ln(r2 / r1) at r2 = r1 is exactly 0, and q - c / ln(r2 / r1) divides by it,
// so the relation has no value there.
TEST(ExprPreciseSteps, TargetEqualToAnInputIsExactlyIt) {
  const std::string log_ratio = R"({"a": [{"*": [{"s": "r2"}, {"^": [{"s": "r1"}, {"n": -1}]}]}], "f": "log"})";
  const std::vector<vo::FormulaExpr> terms = {
      tree(R"({"s": "q"})"), tree(R"({"*": [{"n": -1}, {"s": "c"}, {"^": [)" + log_ratio + R"(, {"n": -1}]}]})")};
  const vo::Bindings b = {{"q", 3.0}, {"c", 5.0}, {"r1", 0.02}};
  const vo::FormulaExpr at_r1 = tree(R"({"s": "r1"})");
  EXPECT_EQ(vo::precise_relation_check(terms, terms, b, "r2", &at_r1).check, vo::PreciseCheck::Undefined);
}

// Over an interval given as floats, a step that needs a part away from zero
// where that part takes opposite signs at the two ends has no value at any
// precision: 1/(t - 2) over [1, 3] changes sign across its pole, not a
// root. And a relative residual whose interval holds the limit because of
// the interval's own width holds it at every precision: t - 1 over [0.5,
// 1.5] is neither shown to hold nor to fail.
TEST(ExprPreciseSteps, IntervalsGivenAsFloatsDecideOnceForAll) {
  const std::vector<vo::FormulaExpr> pole = {tree(R"({"^": [{"+": [{"s": "t"}, {"n": -2}]}, {"n": -1}]})")};
  EXPECT_FALSE(vo::precise_root_between(pole, {}, "t", 1.0, 3.0));
  EXPECT_EQ(vo::precise_relation_check_between(pole, pole, {}, "t", 1.0, 3.0).check, vo::PreciseCheck::Unknown);
  EXPECT_FALSE(vo::precise_root_between(pole, {}, "t", 2.5, 3.0));
  const std::vector<vo::FormulaExpr> line = {tree(R"({"s": "t"})"), vo::FormulaExpr::num(-1.0)};
  EXPECT_EQ(vo::precise_relation_check_between(line, line, {}, "t", 0.5, 1.5).check, vo::PreciseCheck::Unknown);
  EXPECT_TRUE(vo::precise_root_between(line, {}, "t", 0.5, 1.5));
}

// Subtrees of one shape are one step, kept for the binding they read: two
// cube roots of x + 1 written apart add up to 2 (8.5)^(1/3) =
// 4.081655101917348 (mpmath), and a sum whose exponential reads the name
// bound to an interval tells each interval apart: e^t - 2 changes sign over
// [0.6, 0.7] (ln 2 = 0.693...) and not over [0.7, 0.8], asked in one session.
TEST(ExprPreciseSteps, OneStepPerShapeAndBinding) {
  vo::PreciseSession session;
  EXPECT_EQ(value_of(tree(R"({"+": [{"^": [{"+": [{"s": "x"}, {"n": 1}]}, {"q": [1, 3]}]},
                                    {"^": [{"+": [{"s": "x"}, {"n": 1}]}, {"q": [1, 3]}]}]})"),
                     {{"x", 7.5}}),
            4.081655101917348);
  const std::vector<vo::FormulaExpr> terms = {tree(R"({"a": [{"s": "t"}], "f": "exp"})"), vo::FormulaExpr::num(-2.0)};
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(vo::precise_root_between(terms, {}, "t", 0.6, 0.7));
    EXPECT_FALSE(vo::precise_root_between(terms, {}, "t", 0.7, 0.8));
  }
}

// Roots and exponentials taken by their cheaper forms: 3^(5/4) =
// 3.9482220388574776 and 8^(-1/3) = 0.5 by a fourth and a cube root; e^x - 1
// at x = 1e-200 is x + x^2/2, the float 1e-200 (mpmath), from 1 + x <= e^x
// <= 1 + x + x^2.
TEST(ExprPreciseSteps, RootsAndTinyExponentials) {
  EXPECT_EQ(value_of(tree(R"({"^": [{"n": 3}, {"q": [5, 4]}]})"), {}), 3.9482220388574776);
  EXPECT_EQ(value_of(tree(R"({"^": [{"n": 8}, {"q": [-1, 3]}]})"), {}), 0.5);
  EXPECT_EQ(value_of(tree(R"({"+": [{"a": [{"s": "x"}], "f": "exp"}, {"n": -1}]})"), {{"x", 1e-200}}), 1e-200);
}

// Terms that differ only in a whole coefficient adding up to zero cancel
// whatever their other factors, where those have real values: Tinf + T e^k -
// Tinf e^k at T = Tinf is Tinf exactly however large e^k (by hand), while T /
// (x - y) - T / (x - y) at x = y divides by zero and has no value.
TEST(ExprPreciseSteps, EqualTermsCancelButNotAtAPole) {
  const vo::FormulaExpr lumped = tree(R"({"+": [{"s": "Tinf"}, {"*": [{"s": "T"}, {"a": [{"s": "k"}], "f": "exp"}]},
                                                {"*": [{"n": -1}, {"s": "Tinf"}, {"a": [{"s": "k"}], "f": "exp"}]}]})");
  auto p = vo::eval_precise(lumped, {{"T", 2.5}, {"Tinf", 2.5}, {"k", 1e8}});
  ASSERT_TRUE(p && p->real);
  EXPECT_EQ(p->value, 2.5);
  EXPECT_EQ(p->bound, 0.0);
  const std::string reciprocal = R"({"^": [{"+": [{"s": "x"}, {"*": [{"n": -1}, {"s": "y"}]}]}, {"n": -1}]})";
  const vo::FormulaExpr poles = tree(R"({"+": [{"*": [{"s": "T"}, )" + reciprocal +
                                     R"(]}, {"*": [{"n": -1}, {"s": "T"}, )" + reciprocal + R"(]}]})");
  EXPECT_FALSE(vo::eval_precise(poles, {{"T", 2.5}, {"x", 3.0}, {"y", 3.0}}));
}

// A sum drops the name over an interval only where the terms that read it
// are zero or cancel for every value there: h a T - h a S at T = S (by
// hand), 1/h - 1/h over [1, 2], rho v1^2/2 - rho v2^2/2 at v1 = v2; not h
// a T - h a S at T != S, nor h - 1, which is zero at one value only, nor
// 1/h - 1/h over [-1, 1], whose terms have no value at h = 0. What is left
// tells whether the sum is zero for every value (0) or for none (its
// sign): q = 5 beside the cancelling terms is 5; h - W hg at W = 0.01, hg =
// 2501000, h = 25010 leaves -5.2e-13 (exact rationals), within 1e-9 of
// 25010, which counts as 0 as the relation check counts it.
TEST(ExprPreciseSteps, ASumDropsANameOverAnIntervalOnlyWhereItsTermsCancelThere) {
  const std::vector<vo::FormulaExpr> alike = {tree(R"({"*": [{"s": "h"}, {"s": "a"}, {"s": "T"}]})"),
                                              tree(R"({"*": [{"n": -1}, {"s": "h"}, {"s": "a"}, {"s": "S"}]})"),
                                              tree(R"({"s": "q"})")};
  const std::vector<vo::FormulaExpr> reciprocals = {tree(R"({"^": [{"s": "h"}, {"n": -1}]})"),
                                                    tree(R"({"*": [{"n": -1}, {"^": [{"s": "h"}, {"n": -1}]}]})")};
  const std::vector<vo::FormulaExpr> halves = {
      tree(R"({"*": [{"q": [1, 2]}, {"s": "h"}, {"^": [{"s": "v1"}, {"n": 2}]}]})"),
      tree(R"({"*": [{"q": [-1, 2]}, {"s": "h"}, {"^": [{"s": "v2"}, {"n": 2}]}]})")};
  const std::vector<vo::FormulaExpr> line = {tree(R"({"s": "h"})"), vo::FormulaExpr::num(-1.0)};
  const std::vector<vo::FormulaExpr> moist = {tree(R"({"s": "e"})"), tree(R"({"*": [{"n": -1}, {"s": "W"}, {"s": "g"}]})"),
                                              tree(R"({"*": [{"s": "h"}, {"s": "T0"}]})"),
                                              tree(R"({"*": [{"n": -1}, {"s": "h"}, {"s": "T"}]})")};
  struct Case {
    const std::vector<vo::FormulaExpr>* terms;
    vo::Bindings b;
    double lo, hi;
    std::optional<int> rest;
  };
  const Case cases[] = {
      {&alike, {{"a", 2.0}, {"T", 300.0}, {"S", 300.0}, {"q", 0.0}}, 1e-300, 1e300, 0},
      {&alike, {{"a", 2.0}, {"T", 300.0}, {"S", 300.0}, {"q", 5.0}}, 1e-300, 1e300, 1},
      {&alike, {{"a", 2.0}, {"T", 300.0}, {"S", 300.0}, {"q", -5.0}}, 1e-300, 1e300, -1},
      {&alike, {{"a", 2.0}, {"T", 300.0}, {"S", 301.0}, {"q", 0.0}}, 1e-300, 1e300, std::nullopt},
      {&reciprocals, {}, 1.0, 2.0, 0},
      {&reciprocals, {}, -1.0, 1.0, std::nullopt},
      {&halves, {{"v1", 3.0}, {"v2", 3.0}}, 1e-300, 1e300, 0},
      {&halves, {{"v1", 3.0}, {"v2", 3.5}}, 1e-300, 1e300, std::nullopt},
      {&line, {}, 0.5, 1.5, std::nullopt},
      {&moist, {{"e", 25010.0}, {"W", 0.01}, {"g", 2501000.0}, {"T", 300.0}, {"T0", 300.0}}, 1e-300, 1e300, 0},
      {&moist, {{"e", 25011.0}, {"W", 0.01}, {"g", 2501000.0}, {"T", 300.0}, {"T0", 300.0}}, 1e-300, 1e300, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vo::precise_sum_free_of(*c.terms, c.b, "h", c.lo, c.hi), c.rest) << &c - cases;
}
