// Float intervals of formula trees: each holds the exact value of the tree
// for the bound floats, and is narrow; a step the floats cannot be certain
// of gives none.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <string>
#include <vector>

#include "vo/core/json.hpp"
#include "expr_tree.hpp"
#include "vo/expr/expr.hpp"
#include "vo/expr/expr_float_interval.hpp"

namespace {

using expr_test::tree;

// Whether [lo, hi] holds the number written in decimal, and is no wider
// than 2^-40 of it.
::testing::AssertionResult holds_closely(const vo::FloatInterval& v, const char* exact) {
  mpfr_t x, width;
  mpfr_inits2(400, x, width, static_cast<mpfr_ptr>(nullptr));
  mpfr_strtofr(x, exact, nullptr, 10, MPFR_RNDN);
  const bool inside = mpfr_cmp_d(x, v.lo) >= 0 && mpfr_cmp_d(x, v.hi) <= 0;
  mpfr_abs(width, x, MPFR_RNDN);
  mpfr_mul_2si(width, width, -40, MPFR_RNDN);
  const bool narrow = mpfr_cmp_d(width, v.hi - v.lo) >= 0;
  mpfr_clears(x, width, static_cast<mpfr_ptr>(nullptr));
  if (inside && narrow) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "[" << v.lo << ", " << v.hi << "] for " << exact
                                       << (inside ? " is too wide" : " misses it");
}

}  // namespace

// Exact values from mpmath at 400 bits, each of the floats as bound (0.1 is
// the float nearest to it).
TEST(ExprFloatInterval, HoldsTheExactValueClosely) {
  const vo::Bindings b = {{"x", 0.1}, {"y", 0.2}, {"z", 3.0}, {"r", 1.7}, {"n", -2.5}, {"t", 0.3}, {"u", 0.05}};
  struct Case {
    const char* tree;
    const char* exact;
  };
  const Case cases[] = {
      {R"({"*": [{"+": [{"s": "x"}, {"s": "y"}]}, {"s": "z"}]})", "0.9000000000000000499600361081320443190634"},
      {R"({"q": [1, 3]})", "0.3333333333333333333333333333333333333333"},
      {R"({"^": [{"n": 2}, {"q": [1, 2]}]})", "1.41421356237309504880168872420969807857"},
      {R"({"a": [{"n": 1.5}], "f": "exp"})", "4.481689070338064822602055460119275819006"},
      {R"({"a": [{"n": 10}], "f": "log"})", "2.302585092994045684017991454684364207601"},
      {R"({"a": [{"n": 1e5}], "f": "sin"})", "0.03574879797201650931647050069580882900905"},
      {R"({"a": [{"n": 0.5}], "f": "cos"})", "0.8775825618903727161162815826038296519916"},
      {R"({"a": [{"n": 3}], "f": "atan"})", "1.249045772398254425829917077281090123078"},
      {R"({"^": [{"s": "u"}, {"q": [111, 100]}]})", "0.03596306556724840999886043746004166431972"},
      {R"({"^": [{"s": "u"}, {"q": [-2, 3]}]})", "7.368062997280772938886539451501074224187"},
      {R"({"a": [{"n": -2}], "f": "cosh"})", "3.762195691083631459562213477773746108294"},
      {R"({"a": [{"s": "t"}], "f": "tanh"})", "0.2913126124515908956581600157693989482617"},
      {R"({"a": [{"n": 1e-10}], "f": "expm1"})", "1.000000000050000003643386398580766964423e-10"},
      {R"({"a": [{"n": 1e-10}], "f": "log1p"})", "9.999999999500000364355306451876051813134e-11"},
      {R"({"a": [{"s": "t"}], "f": "asin"})", "0.3046926540153974963337033402865641950864"},
      {R"({"a": [{"s": "t"}], "f": "acos"})", "1.266103672779499122897618351353187247012"},
      {R"({"^": [{"s": "r"}, {"n": -3}]})", "0.2035416242621616280009534075285008334878"},
      {R"({"^": [{"s": "n"}, {"n": 3}]})", "-15.625"},
      {R"({"*": [{"k": "pi"}, {"n": 2}]})", "6.283185307179586476925286766559005768394"},
  };
  for (const Case& c : cases) {
    auto v = vo::float_interval(tree(c.tree), b);
    ASSERT_TRUE(v) << c.tree;
    EXPECT_TRUE(holds_closely(*v, c.exact)) << c.tree;
  }
}

// A name bound to an interval: x^2 over [-1, 2] is [0, 4], and x^3 over it
// is [-1, 8].
TEST(ExprFloatInterval, NameBoundToAnInterval) {
  const vo::FloatInterval span{-1.0, 2.0};
  auto square = vo::float_interval(tree(R"({"^": [{"s": "x"}, {"n": 2}]})"), {}, "x", &span);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->lo, 0.0);
  EXPECT_EQ(square->hi, 4.0);
  auto cube = vo::float_interval(tree(R"({"^": [{"s": "x"}, {"n": 3}]})"), {}, "x", &span);
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->lo, -1.0);
  EXPECT_EQ(cube->hi, 8.0);
}

// Steps the floats cannot be certain of give no interval, for the precise
// evaluation to tell.
TEST(ExprFloatInterval, UncertainStepsGiveNone) {
  const vo::Bindings b = {{"zero", 0.0}, {"tiny", 1e-300}, {"huge", 1e300}};
  const char* refused[] = {
      R"({"a": [{"s": "zero"}], "f": "log"})",     // a pole
      R"({"^": [{"s": "zero"}, {"n": -1}]})",      // a pole
      R"({"^": [{"n": -1}, {"q": [1, 2]}]})",      // not real
      R"({"c": [0, 1]})",                          // not real
      R"({"*": [{"s": "tiny"}, {"s": "tiny"}]})",  // below the float range
      R"({"*": [{"s": "huge"}, {"s": "huge"}]})",  // beyond it
      R"({"a": [{"n": 1000}], "f": "exp"})",       // beyond it
      R"({"a": [{"n": 1}], "f": "LambertW"})",     // not enclosed in floats
      R"({"a": [{"n": 2}], "f": "asin"})",         // outside the domain
      R"({"s": "missing"})",                       // no value
  };
  for (const char* t : refused) EXPECT_FALSE(vo::float_interval(tree(t), b)) << t;
}

// The relative residual of x^2 - 2 at the float nearest to sqrt 2:
// |x^2 - 2| / (x^2 + 2) = 6.835808657661922734e-17 (mpmath, 400 bits).
TEST(ExprFloatInterval, RelativeResidualHoldsItsExactValue) {
  const std::vector<vo::FormulaExpr> terms = {tree(R"({"^": [{"s": "x"}, {"n": 2}]})"), vo::FormulaExpr::num(-2.0)};
  auto r = vo::float_relative_residual(terms, terms, true, {{"x", 1.4142135623730951}});
  ASSERT_TRUE(r);
  mpfr_t exact;
  mpfr_init2(exact, 200);
  mpfr_set_str(exact, "6.835808657661922734438429085332296484263e-17", 10, MPFR_RNDN);
  EXPECT_LE(mpfr_cmp_d(exact, r->hi), 0);
  EXPECT_GE(mpfr_cmp_d(exact, r->lo), 0);
  mpfr_clear(exact);
  EXPECT_LT(r->hi, 1e-9);
}
