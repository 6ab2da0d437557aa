// Work steps of the procedures: the counts that bound a figure's re-solve,
// and the budget boundary (at its step count a solve succeeds, one step
// less it does not).
#include <vector>

#include "tf/procedures.hpp"
#include "tf_fixture.hpp"

namespace {

using tf_test::inputs;
using tf_test::Numbers;
using tf_test::Texts;

struct Case {
  const char* key;
  Numbers numbers;
  Texts texts;
  std::uint64_t steps;  // body and re-check together; 0 when not stated
};

vo::CoercedInputs coerced(const Case& c) {
  vo::CoercedInputs map;
  for (const auto& [name, value] : c.numbers) map.insert_or_assign(name, vo::CoercedInput::number(value));
  for (const auto& [name, value] : c.texts) map.insert_or_assign(name, vo::CoercedInput::text(value));
  return map;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // 8 before the iteration, three Newton steps of 16, 2 for the result; 9 to check.
      {"colebrook_friction_factor", {{"Re", 1e5}, {"eD", 2e-4}}, {}, 8 + 3 * 16 + 2 + 9},
      {"pin_fin_efficiency", {{"h", 50}, {"k", 200}, {"D", 0.005}, {"L", 0.05}}, {}, 9 + 10},
      // liquid branch: 14 in the body; twice 14, a difference and a quotient in the check
      {"saturation_vapour_pressure", {{"T", 298.15}}, {}, 14 + 14 + 14 + 2},
      {"saturation_vapour_pressure", {{"T", 263.15}}, {}, 16 + 16 + 16 + 2},
      {"stoichiometric_air_fuel_ratio", {}, {{"fuel", "propane"}}, 8 + 20},
      {"equivalence_ratio", {{"afr", 20}}, {{"fuel", "methane"}}, 12 + 19},
      {"gnielinski_nusselt", {{"Re", 50000}, {"Pr", 5}, {"f", 0.021}}, {}, 17 + 17},
      {"churchill_chu_vertical_plate", {{"Ra", 1e9}, {"Pr", 0.71}}, {}, 12 + 11},
      {"churchill_bernstein_cylinder", {{"Re", 10000}, {"Pr", 0.7}}, {}, 15 + 14},
      {"humidity_ratio_from_relative_humidity", {{"T", 303.15}, {"RH", 0.5}, {"P", 101325}}, {}, 0},
      {"dew_point_temperature", {{"T", 298.15}, {"RH", 0.6}}, {}, 0},
      {"wet_bulb_temperature", {{"T", 303.15}, {"RH", 0.4}, {"P", 101325}}, {}, 0},
      {"lmtd", {{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}},
       {{"arrangement", "counterflow"}}, 0},
      {"hx_effectiveness_ntu", {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
       {{"arrangement", "parallel"}}, 0},
  };
  return all;
}

TEST(Budget, StatedStepCounts) {
  for (const Case& c : cases()) {
    if (c.steps == 0) continue;
    vo::CoercedInputs in = coerced(c);
    EXPECT_EQ(tf_test::steps_of([&] { tf::run_native(c.key, in); }), c.steps) << c.key;
  }
}

TEST(Budget, RefusalsCostOnlyTheirComparisons) {
  // Re refused at the first comparison; eD at the upper bound after four.
  EXPECT_EQ(tf_test::steps_of([] { tf::run_native("colebrook_friction_factor", inputs({{"Re", 100}, {"eD", 1}})); }), 1u);
  EXPECT_EQ(tf_test::steps_of([] { tf::run_native("colebrook_friction_factor", inputs({{"Re", 1e5}, {"eD", 1}})); }), 3u);
  // p_ws refused at the lower bound costs 2, at the upper bound 3.
  EXPECT_EQ(tf_test::steps_of([] { tf::p_ws(vo::PyValue::from_float(100.0)); }), 2u);
  EXPECT_EQ(tf_test::steps_of([] { tf::p_ws(vo::PyValue::from_float(500.0)); }), 3u);
  // Churchill-Bernstein reaches the product before its last comparison.
  EXPECT_EQ(
      tf_test::steps_of([] { tf::run_native("churchill_bernstein_cylinder", inputs({{"Re", 0.1}, {"Pr", 0.7}})); }), 4u);
}

TEST(Budget, AtItsStepCountEveryProcedureSolvesAndOneLessItDoesNot) {
  for (const Case& c : cases()) {
    vo::CoercedInputs in = coerced(c);
    std::uint64_t steps = tf_test::steps_of([&] { tf::run_native(c.key, in); });
    ASSERT_GT(steps, 0u) << c.key;

    vo::NativeOutcome enough = tf_test::with_budget(steps, [&] { return tf::run_native(c.key, in); });
    ASSERT_NE(tf_test::result_of(enough), nullptr) << c.key;
    EXPECT_LE(tf_test::result_of(enough)->residual, 1e-9) << c.key;

    for (std::uint64_t allowance : {steps - 1, std::uint64_t{0}, steps / 2}) {
      vo::NativeOutcome short_of = tf_test::with_budget(allowance, [&] { return tf::run_native(c.key, in); });
      const vo::NativeResult* r = tf_test::result_of(short_of);
      EXPECT_TRUE(tf_test::unhandled(short_of) || (r && std::isnan(r->residual))) << c.key << " " << allowance;
    }

    // The same boundary through the engine.
    vo::Answer solved = tf_test::with_budget(steps, [&] { return tf_test::solve(c.key, c.numbers, c.texts); });
    EXPECT_EQ(solved.outcome, vo::Outcome::Solved) << c.key << " " << solved.message;
    vo::Answer stopped = tf_test::with_budget(steps - 1, [&] { return tf_test::solve(c.key, c.numbers, c.texts); });
    EXPECT_EQ(stopped.outcome, vo::Outcome::InternalError) << c.key;
  }
}

TEST(Budget, ExhaustedFlagIsLeftForTheCaller) {
  vo::WorkBudget& b = vo::work_budget();
  b.exhausted = false;
  b.limit = b.steps + 5;
  tf::run_native("gnielinski_nusselt", inputs({{"Re", 50000}, {"Pr", 5}, {"f", 0.021}}));
  EXPECT_TRUE(b.exhausted);
  b.limit = vo::WorkBudget::kUnlimited;
  b.exhausted = false;
}

}  // namespace
