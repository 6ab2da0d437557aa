// Stored-form evaluation and the sentences for inputs that cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"

namespace {

// The range members of y: a sign, or a sign with limits.
const std::string kAny = R"("sign":"any")";
const std::string kPositive = R"("sign":"positive")";
// A percentage of a whole: above zero and at most 1.
const std::string kFraction = R"("sign":"positive","limits":{"max":1},"percent":true)";
// A ratio at most 1 that is no percentage.
const std::string kRatio = R"("sign":"positive","limits":{"max":1})";
const std::string kAboveOne =
    R"("sign":"positive","limits":{"above":1,"reason":"the relation holds only for supersonic flow"})";

// A pack with one relation "r" over x (length, positive) and y (count,
// dimensionless, with the given range members), whose forms for y are
// given; the residual is y - x.
vo::Pack pack_with_forms(const std::string& y_forms, const std::string& y_range = kAny,
                         const std::string& residual = R"([{"s":"y"},{"*":[{"n":-1},{"s":"x"}]}])") {
  std::string doc = R"({"kinds":{"length":{"dim":["0","1"],"unit":"m"},"count":{"unit":"1"}},"relations":[{"key":"r",)"
                    R"("symbols":{"x":{"kind":"length","sign":"positive","desc":"the width"},"y":{"kind":"count",)" +
                    y_range + R"(}},"order":["x","y"],"forms":{"y":)" + y_forms + R"(},"residual_terms":)" + residual +
                    R"(,"residual_bounded":)" + residual + "}]}";
  auto r = vo::load_pack(doc);
  EXPECT_TRUE(r) << r.error();
  return r ? std::move(*r) : vo::Pack{};
}

std::string form(const std::string& expr, const std::string& extra = "") {
  return R"({"form":)" + expr + R"(,"terms":[],"bounded_terms":[])" + extra + "}";
}

const std::string kX = R"({"s":"x"})";
const std::string kBig = R"({"^":[{"n":10},{"n":400}]})";
// y = 10^400, the relation the form kBig solves: the precise step puts a
// value back into it, and one it does not hold at is no value.
const std::string kIsBig = R"([{"s":"y"},{"*":[{"n":-1},)" + kBig + "]}]";
const std::string kIsMinusBig = R"([{"s":"y"},)" + kBig + "]";

}  // namespace

TEST(EvaluateForms, Classification) {
  vo::Bindings b{{"x", 2.0}};
  {
    // An input against its own sign wins before any form is looked at.
    vo::Pack p = pack_with_forms("[]");
    auto r = vo::evaluate_forms(p.relations[0], "y", vo::Bindings{{"x", 0.0}});
    ASSERT_TRUE(std::holds_alternative<vo::FormsInputSign>(r));
    EXPECT_EQ(std::get<vo::FormsInputSign>(r).symbol, "x");
    // With no form stored for the target, the relation is not solved for it.
    auto none = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsNotSolved>(none));
    EXPECT_EQ(std::get<vo::FormsNotSolved>(none).target, "y");
  }
  {
    // A form that does not evaluate is skipped; one within 1e-6 of an earlier
    // value is the same value.
    vo::Pack p = pack_with_forms("[" + form(R"({"s":"nope"})") + "," + form(kX) + "," +
                                 form(R"({"*":[{"n":1.0000001},{"s":"x"}]})") + "]");
    auto r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r));
    EXPECT_EQ(std::get<vo::FormsValue>(r).value, 2.0);
  }
  {
    // Two distinct admissible values.
    vo::Pack p = pack_with_forms("[" + form(kX) + "," + form(R"({"*":[{"n":-1},{"s":"x"}]})") + "]", kAny,
                                 R"([{"^":[{"s":"y"},{"n":2}]},{"*":[{"n":-1},{"^":[{"s":"x"},{"n":2}]}]}])");
    auto r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsSeveral>(r));
    EXPECT_EQ(std::get<vo::FormsSeveral>(r).values, (std::vector<double>{2.0, -2.0}));
    // With a positive target the negative one is rejected.
    vo::Pack q = pack_with_forms("[" + form(R"({"*":[{"n":-1},{"s":"x"}]})") + "]", kPositive,
                                 R"([{"^":[{"s":"y"},{"n":2}]},{"*":[{"n":-1},{"^":[{"s":"x"},{"n":2}]}]}])");
    r = vo::evaluate_forms(q.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsRejected>(r));
    EXPECT_EQ(std::get<vo::FormsRejected>(r).values, std::vector<double>{-2.0});
  }
  {
    // A value that fails the residual is dropped without a trace; a complex
    // one contributes nothing.
    vo::Pack p = pack_with_forms("[" + form(R"({"n":7})") + "," + form(R"({"c":[0,1]})") + "]");
    EXPECT_TRUE(std::holds_alternative<vo::FormsNoValue>(vo::evaluate_forms(p.relations[0], "y", b)));
  }
  {
    // Overflowing main expression: the finite alt replaces it; with none, a
    // reliable estimate of 400 is a magnitude, or an impossible sign for a
    // positive target when the estimate is negative.
    vo::Pack p = pack_with_forms("[" + form(kBig, R"(,"alt":{"s":"x"})") + "]");
    auto r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r));
    EXPECT_EQ(std::get<vo::FormsValue>(r).value, 2.0);
    p = pack_with_forms("[" + form(kBig) + "]", kAny, kIsBig);
    r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsMagnitude>(r));
    EXPECT_EQ(std::get<vo::FormsMagnitude>(r).exponent, 400.0);
    p = pack_with_forms("[" + form(R"({"*":[{"n":-1},)" + kBig + "]}") + "]", kPositive, kIsMinusBig);
    r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsImpossibleSign>(r));
    EXPECT_EQ(std::get<vo::FormsImpossibleSign>(r).sign, -1.0);
  }
}

TEST(ImpossibleInputs, Sentences) {
  vo::Pack p = pack_with_forms("[]", kPositive);
  const vo::Relation& rel = p.relations[0];
  vo::GivenTexts given{{"x", "default: a standard width"}};
  struct Case {
    vo::FormsResult failure;
    std::string sentence;
  };
  const Case cases[] = {
      {vo::FormsInputSign{0.0, "x"},
       "the width (x) must be greater than zero, but it was given as default: a standard width. Check this input."},
      {vo::FormsInputSign{-1234.56, "y"},
       "count (y) must be greater than zero, but it was given as -1235. Check this input."},
      {vo::FormsRejected{"y", {-0.5, -3}},
       "with these inputs, count (y) would come out as -0.5, which is impossible: it must be greater than zero. These "
       "inputs cannot all hold at once: check each value and its unit."},
      {vo::FormsSeveral{"x", {1.5, 4}},
       "these inputs allow 2 values of the width (x): 1.5 m, 4 m. The formula alone cannot choose between them; use a "
       "capability or a condition that tells them apart."},
      {vo::FormsMagnitude{-320.4, "x"},
       "with these inputs, the width (x) comes out at about 1e-321 m, smaller than the smallest number this program "
       "can represent (about 1e-308): it is effectively zero."},
      {vo::FormsMagnitude{309.9, "y"},
       "with these inputs, count (y) comes out at about 1e309, larger than the largest number this program can "
       "represent (about 1e308)."},
      {vo::FormsUnreliable{"x"},
       "with these inputs the width (x) cannot be computed reliably: nearly equal quantities cancel in the formula "
       "and no digit of the result survives in double precision. Check each value and its unit."},
      {vo::FormsImpossibleSign{-1.0, 400.2, "x"},
       "with these inputs, the width (x) would come out at about -1e400 m, which is impossible: it must be greater "
       "than zero. These inputs cannot all hold at once: check each value and its unit."},
      // An exponent of 15 digits or fewer is written whole; a longer one the
      // exact value does not give is written with the 15 significant digits
      // a float holds (2.2494568972715982e161 rounded by hand), never with
      // digits that look known and are not; one the exact value gives is
      // written whole, however long.
      {vo::FormsMagnitude{-5.7e17, "x"},
       "with these inputs, the width (x) comes out at about 10^(-5.70000000000000e17) m, smaller than the smallest "
       "number this program can represent (about 1e-308): it is effectively zero."},
      {vo::FormsMagnitude{2.2494568972715982e161, "y"},
       "with these inputs, count (y) comes out at about 10^(2.24945689727160e161), larger than the largest number "
       "this program can represent (about 1e308)."},
      {vo::FormsImpossibleSign{-1.0, 1.4e18, "x"},
       "with these inputs, the width (x) would come out at about -10^(1.40000000000000e18) m, which is impossible: "
       "it must be greater than zero. These inputs cannot all hold at once: check each value and its unit."},
      {vo::FormsMagnitude{-5e17, "x", 1.0, -500000000000000123LL},
       "with these inputs, the width (x) comes out at about 1e-500000000000000123 m, smaller than the smallest "
       "number this program can represent (about 1e-308): it is effectively zero."},
      {vo::FormsMagnitude{999999999999999.5, "y"},
       "with these inputs, count (y) comes out at about 1e999999999999999, larger than the largest number this "
       "program can represent (about 1e308)."},
      // A negative value keeps its sign, and is compared by its size.
      {vo::FormsMagnitude{-1541.26, "x", -1.0},
       "with these inputs, the width (x) comes out at about -1e-1542 m, closer to zero than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      {vo::FormsMagnitude{759.7, "y", -1.0},
       "with these inputs, count (y) comes out at about -1e759, larger in size than the largest number this program "
       "can represent (about 1e308)."},
      {vo::FormsNotSolved{"y"}, "this capability is not solved for count (y) here."},
      {vo::FormsAnyValue{"y"},
       "with these inputs, the formula holds for every value of count (y), so they do not determine it. Check each "
       "value and its unit."},
      {vo::FormsAnyValue{"x", {0.05, 2}},
       "with these inputs, the formula holds for every value of the width (x) but 0.05 m and 2 m, where it is "
       "undefined (it would divide by zero), so they do not determine it. Check each value and its unit."},
      {vo::FormsNoValue{"y", true},
       "with these inputs, no real value of count (y) satisfies the formula: it no longer depends on y, and what is "
       "left of it does not hold. These inputs cannot all hold at once: check each value and its unit."},
      {vo::FormsNoValue{"y"},
       "with these inputs, no real value of count (y) satisfies the formula (it would need, for example, the square "
       "root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at once: check "
       "each value and its unit."},
  };
  for (const auto& c : cases) EXPECT_EQ(vo::explain_impossible_inputs(rel, p, c.failure, given), c.sentence);
}

// The sentences for a range with limits: what the quantity must be, the
// value as given, and, for a percentage of a whole given as a number from 2
// to 100 without "%", how a percentage is written (not for a ratio that is
// no percentage, nor for a value just above 1). A refused computed value
// shows the digits that break the bound. A relation that stores no form for
// the target names the symbols it is solved for.
TEST(ImpossibleInputs, RangeAndNotSolvedSentences) {
  vo::Pack fraction = pack_with_forms("[" + form(kX) + "]", kFraction);
  vo::Pack ratio = pack_with_forms("[" + form(kX) + "]", kRatio);
  vo::Pack supersonic = pack_with_forms("[" + form(kX) + "]", kAboveOne);
  struct Case {
    const vo::Pack* pack;
    vo::FormsResult failure;
    vo::GivenTexts given;
    std::string sentence;
  };
  const Case cases[] = {
      {&fraction, vo::FormsInputSign{70.0, "y"}, {{"y", "70"}},
       "count (y) must be above zero and at most 1, but it was given as 70 (a percentage is written with %, as in "
       "\"70 %\"). Check this input."},
      {&fraction, vo::FormsInputSign{100.0, "y"}, {{"y", "100"}},
       "count (y) must be above zero and at most 1, but it was given as 100 (a percentage is written with %, as in "
       "\"100 %\"). Check this input."},
      {&fraction, vo::FormsInputSign{2.0, "y"}, {{"y", "2"}},
       "count (y) must be above zero and at most 1, but it was given as 2 (a percentage is written with %, as in "
       "\"2 %\"). Check this input."},
      // Below 2, above 100, with %, at zero, from a default, or for a ratio
      // that is no percentage: no hint.
      {&fraction, vo::FormsInputSign{1.15, "y"}, {{"y", "1.15"}},
       "count (y) must be above zero and at most 1, but it was given as 1.15. Check this input."},
      {&fraction, vo::FormsInputSign{1.999, "y"}, {{"y", "1.999"}},
       "count (y) must be above zero and at most 1, but it was given as 1.999. Check this input."},
      {&ratio, vo::FormsInputSign{2.0, "y"}, {{"y", "2"}},
       "count (y) must be above zero and at most 1, but it was given as 2. Check this input."},
      {&fraction, vo::FormsInputSign{150.0, "y"}, {{"y", "150"}},
       "count (y) must be above zero and at most 1, but it was given as 150. Check this input."},
      {&fraction, vo::FormsInputSign{1.5, "y"}, {{"y", "150 %"}},
       "count (y) must be above zero and at most 1, but it was given as 150 %. Check this input."},
      {&fraction, vo::FormsInputSign{0.0, "y"}, {{"y", "0"}},
       "count (y) must be above zero and at most 1, but it was given as 0. Check this input."},
      {&fraction, vo::FormsInputSign{2.0, "y"}, {{"y", "default: two"}},
       "count (y) must be above zero and at most 1, but it was given as default: two. Check this input."},
      {&fraction, vo::FormsInputSign{-0.25, "y"}, {},
       "count (y) must be above zero and at most 1, but it was given as -0.25. Check this input."},
      {&fraction, vo::FormsRejected{"y", {78.45}}, {},
       "with these inputs, count (y) would come out as 78.45, which is impossible: it must be above zero and at most "
       "1. These inputs cannot all hold at once: check each value and its unit."},
      // A refused value close to the bound shows the digits that break it.
      {&fraction, vo::FormsRejected{"y", {1.00003}}, {},
       "with these inputs, count (y) would come out as 1.00003, which is impossible: it must be above zero and at "
       "most 1. These inputs cannot all hold at once: check each value and its unit."},
      {&fraction, vo::FormsRejected{"y", {1.0000000000000002}}, {},
       "with these inputs, count (y) would come out as 1.0000000000000002, which is impossible: it must be above "
       "zero and at most 1. These inputs cannot all hold at once: check each value and its unit."},
      {&supersonic, vo::FormsRejected{"y", {0.99999}}, {},
       "with these inputs, count (y) would come out as 0.99999, which is impossible: it must be greater than 1, "
       "since the relation holds only for supersonic flow. These inputs cannot all hold at once: check each value "
       "and its unit."},
      {&supersonic, vo::FormsInputSign{0.8, "y"}, {{"y", "0.8"}},
       "count (y) must be greater than 1, since the relation holds only for supersonic flow, but it was given as "
       "0.8. Check this input."},
      // Of the two roots refused, the one above zero tells why.
      {&supersonic, vo::FormsRejected{"y", {-0.8, 0.8}}, {},
       "with these inputs, count (y) would come out as 0.8, which is impossible: it must be greater than 1, since "
       "the relation holds only for supersonic flow. These inputs cannot all hold at once: check each value and its "
       "unit."},
      {&supersonic, vo::FormsNotSolved{"x"}, {},
       "this capability is not solved for the width (x) here; it is solved for y (count)."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vo::explain_impossible_inputs(c.pack->relations[0], *c.pack, c.failure, c.given), c.sentence);
}

TEST(ImpossibleInputs, FailedCheckSentencesNameTheInputs) {
  vo::Pack p = pack_with_forms("[]", kPositive);
  const vo::Relation& rel = p.relations[0];
  EXPECT_EQ(vo::explain_failed_check(rel, p, "y", -0.5, {{"x", 1234.5678}}, true),
            "with these inputs (x = 1234.57 m), the value -0.5 computed for count (y) does not satisfy the formula "
            "when it is put back in, so it is not shown. These inputs cannot all hold at once: check each value and "
            "its unit.");
  EXPECT_EQ(vo::explain_failed_check(rel, p, "x", 3e300, {{"y", 2.5}}, false),
            "with these inputs (y = 2.5), the value 3e+300 m computed for the width (x) cannot be checked: putting it "
            "back into the formula goes beyond the range of numbers this program can represent (about 1e-308 to "
            "1e308), so it is not shown. Check each value and its unit.");
}

// Several values are each judged by the target's range. Of the roots 3 and
// 1 - x of (y - 3)(y + x - 1) at x the float after 1, the second is a value
// at the noise level, kept as a zero whose digits are lost: a positive
// target does not list it, and 3 is the value; a target of any sign lists
// both.
TEST(EvaluateForms, SeveralValuesAreJudgedByTheRange) {
  const std::string forms = "[" + form(R"({"n":3})") + "," + form(R"({"+":[{"n":1},{"*":[{"n":-1},{"s":"x"}]}]})") + "]";
  const std::string residual =
      R"([{"^":[{"s":"y"},{"n":2}]},{"*":[{"s":"x"},{"s":"y"}]},{"*":[{"n":-4},{"s":"y"}]},)"
      R"({"*":[{"n":-3},{"s":"x"}]},{"n":3}])";
  const vo::Bindings b{{"x", 1.0000000000000002}};
  vo::Pack positive = pack_with_forms(forms, kPositive, residual);
  auto r = vo::evaluate_forms(positive.relations[0], "y", b);
  ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r));
  EXPECT_EQ(std::get<vo::FormsValue>(r).value, 3.0);
  vo::Pack any = pack_with_forms(forms, kAny, residual);
  r = vo::evaluate_forms(any.relations[0], "y", b);
  ASSERT_TRUE(std::holds_alternative<vo::FormsSeveral>(r));
  EXPECT_EQ(std::get<vo::FormsSeveral>(r).values, (std::vector<double>{3.0, 0.0}));
}

// A form whose float value is zero or noise about zero, told by its exact
// value: y = x - x is exactly 0 (a value with bound 0, or 0 refused by a
// positive range); y = x - 1.0000000000000002 x at x = 2 is -2^-51 =
// -4.440892098500626e-16 (by hand), noise in floats but kept by x's own
// rounding, so it is the value; y = x - 1 at x = 1 + 2^-52 is 2^-52, whose
// digits x's rounding takes, so it stays a value with its bound, which the
// solver refuses as a cancellation.
TEST(EvaluateForms, ZerosAndNoiseToldByTheExactValue) {
  const std::string minus_x = R"({"*":[{"n":-1},{"s":"x"}]})";
  const std::string zero = R"({"+":[{"s":"x"},)" + minus_x + "]}";
  const std::string zero_residual = R"([{"s":"y"},)" + minus_x + R"(,{"s":"x"}])";
  const std::string noise = R"({"+":[{"s":"x"},{"*":[{"n":-1.0000000000000002},{"s":"x"}]}]})";
  const std::string noise_residual = R"([{"s":"y"},)" + minus_x + R"(,{"*":[{"n":1.0000000000000002},{"s":"x"}]}])";
  struct Case {
    std::string form, range, residual;
    double x;
    std::optional<double> value;  // a value, or none for 0 refused
    bool exact;                   // the value's bound is 0
  };
  const Case cases[] = {
      {zero, kAny, zero_residual, 2.0, 0.0, true},
      {zero, kAny, zero_residual, 1e300, 0.0, true},
      {zero, kPositive, zero_residual, 2.0, std::nullopt, false},
      {noise, kAny, noise_residual, 2.0, -4.440892098500626e-16, false},
      {R"({"+":[{"s":"x"},{"n":-1}]})", kPositive, R"([{"s":"y"},)" + minus_x + R"(,{"n":1}])", 1.0000000000000002,
       0.0, false},
  };
  for (const Case& c : cases) {
    vo::Pack p = pack_with_forms("[" + form(c.form) + "]", c.range, c.residual);
    auto r = vo::evaluate_forms(p.relations[0], "y", vo::Bindings{{"x", c.x}});
    if (!c.value) {
      ASSERT_TRUE(std::holds_alternative<vo::FormsRejected>(r)) << c.form;
      EXPECT_EQ(std::get<vo::FormsRejected>(r).values, std::vector<double>{0.0});
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r)) << c.form << " at " << c.x;
    const auto& v = std::get<vo::FormsValue>(r);
    EXPECT_EQ(v.value, *c.value) << c.form;
    if (c.exact) {
      EXPECT_EQ(v.bound, 0.0) << c.form;
      EXPECT_TRUE(v.shown) << c.form;
    } else if (*c.value != 0.0) {
      EXPECT_LE(v.bound, std::fabs(*c.value) * 1e-9) << c.form;
    } else {
      EXPECT_GT(v.bound, 0.0) << c.form;
    }
  }
}

TEST(RelativeResidual, ScaleAndBound) {
  vo::Pack p = pack_with_forms("[]");
  auto r = vo::relative_residual(p.relations[0], vo::Bindings{{"x", 2.0}, {"y", 2.0}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->relative, 0.0);
  EXPECT_GT(r->relative_bound, 0.0);
  r = vo::relative_residual(p.relations[0], vo::Bindings{{"x", 0.0}, {"y", 0.0}});
  EXPECT_EQ(r->relative, 0.0);
  EXPECT_EQ(r->relative_bound, 0.0);
  r = vo::relative_residual(p.relations[0], vo::Bindings{{"x", 1.0}, {"y", 3.0}});
  EXPECT_EQ(r->relative, 0.5);  // |3 - 1| / (3 + 1)
  EXPECT_FALSE(vo::relative_residual(p.relations[0], vo::Bindings{{"x", 1.0}}));
  // Terms whose magnitudes add up beyond the float range are still weighed
  // against each other: (a - b) / (a + b) with a the largest float and b
  // 2^-20 less of it is 2^-20 / (2 - 2^-20) = 4.768373855769089e-7, not zero.
  const double max = std::numeric_limits<double>::max();
  r = vo::relative_residual(p.relations[0], vo::Bindings{{"x", max * (1 - 0x1p-20)}, {"y", max}});
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->relative / 4.768373855769089e-7, 1.0, 1e-12);
}

TEST(SolveRelation, UncheckedDimensionsAndMissingKinds) {
  // A relation whose dimensions are not marked consistent: the value is
  // withheld as INTERNAL_ERROR with an empty message.
  vo::Pack p = pack_with_forms("[" + form(kX) + "]");
  vo::Answer a = vo::solve(p, "r", {{"x", vo::InputValue::text("2 m")}}, std::nullopt);
  EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(a.message, "");
  EXPECT_FALSE(a.value);
  EXPECT_EQ(a.unit, "1");
  EXPECT_EQ(a.target, "y");
  // A symbol whose kind the pack lacks is a defect of the engine's data.
  p.kinds.erase("length");
  a = vo::solve(p, "r", {{"x", vo::InputValue::text("2 m")}}, std::nullopt);
  EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(a.message,
            "Internal error: this is a defect in the engine, not a property of your question. Please report it with "
            "the question.");
}

// The ranges that bound a value from above or from above 1: a fraction of a
// whole lies in (0, 1], a supersonic Mach number above 1. A given value is
// judged exactly as given; a computed one (y = x, with an error bound of
// about one rounding) only when it lies outside by more than its bound: a
// fraction within its bound of 1 is 1, and a value at the open bound 1 is
// refused as the bound itself.
TEST(EvaluateForms, LimitedRanges) {
  struct Case {
    std::string range;
    double x;
    std::optional<double> solved;  // the value admitted, or none when refused
    bool given_admitted;
  };
  const double above_one = 1.0000000000000002;  // the float after 1
  const Case cases[] = {
      {kFraction, 0.5, 0.5, true},
      {kFraction, 1.0, 1.0, true},
      {kFraction, above_one, 1.0, false},
      {kFraction, 1.0000000000000004, std::nullopt, false},  // two roundings out
      {kFraction, 1.000001, std::nullopt, false},
      {kFraction, 70.0, std::nullopt, false},
      {kFraction, 1e-300, 1e-300, true},
      {kAboveOne, 1.0, std::nullopt, false},
      {kAboveOne, 0.9999999999999999, std::nullopt, false},
      {kAboveOne, 0.8, std::nullopt, false},
      {kAboveOne, above_one, above_one, true},
      {kAboveOne, 3.5, 3.5, true},
  };
  for (const Case& c : cases) {
    // y computed from the form y = x.
    vo::Pack p = pack_with_forms("[" + form(kX) + "]", c.range);
    auto r = vo::evaluate_forms(p.relations[0], "y", vo::Bindings{{"x", c.x}});
    if (c.solved) {
      ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r)) << c.range << " " << c.x;
      EXPECT_EQ(std::get<vo::FormsValue>(r).value, *c.solved);
    } else {
      ASSERT_TRUE(std::holds_alternative<vo::FormsRejected>(r)) << c.range << " " << c.x;
      // A value at the open bound within its error is refused as the bound.
      const double quoted = c.x < 1.0 && c.x > 0.99 ? 1.0 : c.x;
      EXPECT_EQ(std::get<vo::FormsRejected>(r).values, std::vector<double>{quoted}) << c.range << " " << c.x;
    }
    // y given, x asked for (no form stored for x): the given value is judged
    // first, exactly.
    auto given = vo::evaluate_forms(p.relations[0], "x", vo::Bindings{{"y", c.x}});
    if (c.given_admitted) {
      EXPECT_TRUE(std::holds_alternative<vo::FormsNotSolved>(given)) << c.range << " " << c.x;
    } else {
      ASSERT_TRUE(std::holds_alternative<vo::FormsInputSign>(given)) << c.range << " " << c.x;
      EXPECT_EQ(std::get<vo::FormsInputSign>(given).symbol, "y");
    }
  }
  // A positive value whose digits are all lost to cancellation (y = x - 1 at
  // x the float after 1) is no zero to refuse: it stays a value with its
  // bound, which the solver refuses as a cancellation; an exact zero (x = 1)
  // is still refused.
  {
    vo::Pack lost = pack_with_forms("[" + form(R"({"+":[{"s":"x"},{"n":-1}]})") + "]", kPositive,
                                    R"([{"s":"y"},{"*":[{"n":-1},{"s":"x"}]},{"n":1}])");
    auto r = vo::evaluate_forms(lost.relations[0], "y", {{"x", above_one}});
    ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r));
    EXPECT_EQ(std::get<vo::FormsValue>(r).value, 0.0);
    EXPECT_GT(std::get<vo::FormsValue>(r).bound, 0.0);
    auto zero = vo::evaluate_forms(lost.relations[0], "y", {{"x", 1.0}});
    ASSERT_TRUE(std::holds_alternative<vo::FormsRejected>(zero));
    EXPECT_EQ(std::get<vo::FormsRejected>(zero).values, std::vector<double>{0.0});
  }
  // A NaN given value passes every sign, as it does for "positive".
  vo::Pack p = pack_with_forms("[" + form(kX) + "]", kFraction);
  EXPECT_FALSE(std::holds_alternative<vo::FormsInputSign>(
      vo::evaluate_forms(p.relations[0], "x", vo::Bindings{{"y", std::nan("")}})));
  // Beyond the float range no fraction can lie, whatever the sign of the value.
  vo::Pack big = pack_with_forms("[" + form(kBig) + "]", kFraction, kIsBig);
  EXPECT_TRUE(std::holds_alternative<vo::FormsImpossibleSign>(vo::evaluate_forms(big.relations[0], "y", {{"x", 2.0}})));
  vo::Pack fast = pack_with_forms("[" + form(kBig) + "]", kAboveOne, kIsBig);
  EXPECT_TRUE(std::holds_alternative<vo::FormsMagnitude>(vo::evaluate_forms(fast.relations[0], "y", {{"x", 2.0}})));
}
