// Stored-form evaluation and the sentences for inputs that cannot hold.
#include <gtest/gtest.h>

#include <cmath>

#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"

namespace {

// A pack with one relation "r" over x (length, sign of the argument) and y
// (count, dimensionless), whose forms for y are given; the residual is y - x.
vo::Pack pack_with_forms(const std::string& y_forms, const std::string& y_sign = "any",
                         const std::string& residual = R"([{"s":"y"},{"*":[{"n":-1},{"s":"x"}]}])") {
  std::string doc = R"({"kinds":{"length":{"dim":["0","1"],"unit":"m"},"count":{"unit":"1"}},"relations":[{"key":"r",)"
                    R"("symbols":{"x":{"kind":"length","sign":"positive","desc":"the width"},"y":{"kind":"count","sign":")" +
                    y_sign + R"("}},"order":["x","y"],"forms":{"y":)" + y_forms + R"(},"residual_terms":)" + residual +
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
    vo::Pack p = pack_with_forms("[" + form(kX) + "," + form(R"({"*":[{"n":-1},{"s":"x"}]})") + "]", "any",
                                 R"([{"^":[{"s":"y"},{"n":2}]},{"*":[{"n":-1},{"^":[{"s":"x"},{"n":2}]}]}])");
    auto r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsSeveral>(r));
    EXPECT_EQ(std::get<vo::FormsSeveral>(r).values, (std::vector<double>{2.0, -2.0}));
    // With a positive target the negative one is rejected.
    vo::Pack q = pack_with_forms("[" + form(R"({"*":[{"n":-1},{"s":"x"}]})") + "]", "positive");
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
    p = pack_with_forms("[" + form(kBig) + "]");
    r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsMagnitude>(r));
    EXPECT_EQ(std::get<vo::FormsMagnitude>(r).exponent, 400.0);
    p = pack_with_forms("[" + form(R"({"*":[{"n":-1},)" + kBig + "]}") + "]", "positive");
    r = vo::evaluate_forms(p.relations[0], "y", b);
    ASSERT_TRUE(std::holds_alternative<vo::FormsImpossibleSign>(r));
    EXPECT_EQ(std::get<vo::FormsImpossibleSign>(r).sign, -1.0);
  }
}

TEST(ImpossibleInputs, Sentences) {
  vo::Pack p = pack_with_forms("[]", "positive");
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
      {vo::FormsNotSolved{"y"}, "this capability is not solved for count (y) here."},
      {vo::FormsNoValue{"y"},
       "with these inputs, no real value of count (y) satisfies the formula (it would need, for example, the square "
       "root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at once: check "
       "each value and its unit."},
  };
  for (const auto& c : cases) EXPECT_EQ(vo::explain_impossible_inputs(rel, p, c.failure, given), c.sentence);
}

// The sentences for a fraction of a whole and a supersonic Mach number: what
// the quantity must be, the value as given without the unit "1", and, for a
// fraction given as a number between 1 and 100 without "%", how a percentage
// is written. A relation that stores no form for the target names the
// symbols it is solved for.
TEST(ImpossibleInputs, FractionSupersonicAndNotSolvedSentences) {
  vo::Pack fraction = pack_with_forms("[" + form(kX) + "]", "fraction");
  vo::Pack supersonic = pack_with_forms("[" + form(kX) + "]", "supersonic");
  struct Case {
    const vo::Pack* pack;
    vo::FormsResult failure;
    vo::GivenTexts given;
    std::string sentence;
  };
  const Case cases[] = {
      {&fraction, vo::FormsInputSign{70.0, "y"}, {{"y", "70 1"}},
       "count (y) must be above zero and at most 1, but it was given as 70 (a percentage is written with %, as in "
       "\"70 %\"). Check this input."},
      {&fraction, vo::FormsInputSign{100.0, "y"}, {{"y", "100"}},
       "count (y) must be above zero and at most 1, but it was given as 100 (a percentage is written with %, as in "
       "\"100 %\"). Check this input."},
      // Above 100, with %, at zero, or from a default: no hint.
      {&fraction, vo::FormsInputSign{150.0, "y"}, {{"y", "150 1"}},
       "count (y) must be above zero and at most 1, but it was given as 150. Check this input."},
      {&fraction, vo::FormsInputSign{1.5, "y"}, {{"y", "150 %"}},
       "count (y) must be above zero and at most 1, but it was given as 150 %. Check this input."},
      {&fraction, vo::FormsInputSign{0.0, "y"}, {{"y", "0 1"}},
       "count (y) must be above zero and at most 1, but it was given as 0. Check this input."},
      {&fraction, vo::FormsInputSign{2.0, "y"}, {{"y", "default: two"}},
       "count (y) must be above zero and at most 1, but it was given as default: two. Check this input."},
      {&fraction, vo::FormsInputSign{-0.25, "y"}, {},
       "count (y) must be above zero and at most 1, but it was given as -0.25. Check this input."},
      {&fraction, vo::FormsRejected{"y", {78.45}}, {},
       "with these inputs, count (y) would come out as 78.45, which is impossible: it must be above zero and at most "
       "1. These inputs cannot all hold at once: check each value and its unit."},
      {&supersonic, vo::FormsInputSign{0.8, "y"}, {{"y", "0.8 1"}},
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
  vo::Pack p = pack_with_forms("[]", "positive");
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

// The signs that bound a value from both sides or from above 1: a fraction of
// a whole lies in (0, 1], a supersonic Mach number above 1; the bound itself
// is in or out as stated, for a given value and for a computed one alike.
TEST(EvaluateForms, FractionAndSupersonicSigns) {
  struct Case {
    const char* sign;
    double x;
    bool admitted;
  };
  const Case cases[] = {
      {"fraction", 0.5, true},         {"fraction", 1.0, true},    {"fraction", 1.0000000000000002, false},
      {"fraction", 70.0, false},       {"fraction", 1e-300, true}, {"supersonic", 1.0, false},
      {"supersonic", 0.8, false},      {"supersonic", 1.0000000000000002, true}, {"supersonic", 3.5, true},
  };
  for (const Case& c : cases) {
    // y computed from the form y = x.
    vo::Pack p = pack_with_forms("[" + form(kX) + "]", c.sign);
    auto r = vo::evaluate_forms(p.relations[0], "y", vo::Bindings{{"x", c.x}});
    if (c.admitted) {
      ASSERT_TRUE(std::holds_alternative<vo::FormsValue>(r)) << c.sign << " " << c.x;
      EXPECT_EQ(std::get<vo::FormsValue>(r).value, c.x);
    } else {
      ASSERT_TRUE(std::holds_alternative<vo::FormsRejected>(r)) << c.sign << " " << c.x;
      EXPECT_EQ(std::get<vo::FormsRejected>(r).values, std::vector<double>{c.x});
    }
    // y given, x asked for (no form stored for x): the given value is judged
    // first.
    auto given = vo::evaluate_forms(p.relations[0], "x", vo::Bindings{{"y", c.x}});
    if (c.admitted) {
      EXPECT_TRUE(std::holds_alternative<vo::FormsNotSolved>(given)) << c.sign << " " << c.x;
    } else {
      ASSERT_TRUE(std::holds_alternative<vo::FormsInputSign>(given)) << c.sign << " " << c.x;
      EXPECT_EQ(std::get<vo::FormsInputSign>(given).symbol, "y");
    }
  }
  // A NaN given value passes every sign, as it does for "positive".
  vo::Pack p = pack_with_forms("[" + form(kX) + "]", "fraction");
  EXPECT_FALSE(std::holds_alternative<vo::FormsInputSign>(
      vo::evaluate_forms(p.relations[0], "x", vo::Bindings{{"y", std::nan("")}})));
  // Beyond the float range no fraction can lie, whatever the sign of the value.
  vo::Pack big = pack_with_forms("[" + form(kBig) + "]", "fraction");
  EXPECT_TRUE(std::holds_alternative<vo::FormsImpossibleSign>(vo::evaluate_forms(big.relations[0], "y", {{"x", 2.0}})));
  vo::Pack fast = pack_with_forms("[" + form(kBig) + "]", "supersonic");
  EXPECT_TRUE(std::holds_alternative<vo::FormsMagnitude>(vo::evaluate_forms(fast.relations[0], "y", {{"x", 2.0}})));
}
