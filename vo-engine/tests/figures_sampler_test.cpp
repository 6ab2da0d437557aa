// The figure sampler's budget of samples, work steps and time.
#include <gtest/gtest.h>

#include <string>

#include "figures_core_fixture.hpp"
#include "figure_clock.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/runtime/py_ops.hpp"

using vo::FigureSampler;
using vo::InputValue;
using vo::NamedInputs;

namespace {

NamedInputs x_is(double x) { return {{"x", InputValue::real(x)}}; }

}  // namespace

// A request of 0 samples is raised to a cap of 1 so the first solve can still measure the cost,
// and the second solve is refused without reaching the fixture's counter. Requests above 400 are
// clamped to 400 (1000 gives 400); a request of 12 is kept.
TEST(FigureSampler, BudgetZeroAllowsOnlyTheMeasuringSolve) {
  vo_test::FigureFixture fx;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, 0);
  EXPECT_EQ(s.sample_cap, 1u);
  EXPECT_TRUE(vo::figure_sampler_solve(s, x_is(2)));
  EXPECT_FALSE(vo::figure_sampler_solve(s, x_is(3)));
  EXPECT_EQ(*fx.calls, 1);
  EXPECT_EQ(vo::figure_sampler_remaining(s), 0u);
  EXPECT_EQ(vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, 12).sample_cap, 12u);
  EXPECT_EQ(vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, 1000).sample_cap, 400u);
}

// The fixture's cost is set to 500, but the recorded cost comes out as 2000, so a measured cost is
// floored at 2000.
TEST(FigureSampler, MeasuredCostIsAtLeastTwoThousand) {
  vo_test::FigureFixture fx;
  *fx.cost = 500;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(vo::figure_sampler_solve(s, x_is(2)));
  // The measuring solve counts in taken and used_steps but not in sampled_runs, so later
  // statistics cover only the sampled runs.
  EXPECT_TRUE(s.cost_known);
  EXPECT_EQ(s.cost, 2000u);
  EXPECT_EQ(s.used_steps, 2000u);
  EXPECT_EQ(s.taken, 1u);
  EXPECT_EQ(s.sampled_runs, 0u);
  EXPECT_EQ(vo::figure_sampler_step_budget(s), 1200000u);  // 2000 x 400 x 3 / 2
}

TEST(FigureSampler, StepBudgetFromTheTimeOfOneSolve) {
  vo_test::FigureFixture fx;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, 2.0, 5);
  // set_cost fixes the cost directly, with no measuring solve, so the cap and budget can be
  // checked for chosen costs.
  vo::figure_sampler_set_cost(s, 30000);
  // At a cost of 30000 the cap reads 400, not the requested 5. At a cost of 10000 it goes back to
  // 5.
  EXPECT_EQ(vo::figure_sampler_cap(s), 400u);
  EXPECT_EQ(vo::figure_sampler_step_budget(s), 6750000u);  // min(450 / 2, 400) x 30000
  vo::figure_sampler_set_cost(s, 10000);
  EXPECT_EQ(vo::figure_sampler_cap(s), 5u);  // a cheap solve keeps the request's cap
}

TEST(FigureSampler, RunCutShortByItsAllowance) {
  vo_test::FigureFixture fx;
  *fx.cost = 1000;
  *fx.heavy_cost = 10'000'000;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(vo::figure_sampler_solve(s, x_is(2)));  // measures: cost 2000, budget 1200000
  // The global work-budget counter is read before the run, so spent counts only the steps of this
  // one solve.
  const std::uint64_t before = vo::work_budget().steps;
  EXPECT_FALSE(vo::figure_sampler_solve(s, x_is(5.5)));
  const std::uint64_t spent = vo::work_budget().steps - before;
  EXPECT_TRUE(s.last_run_hit_limit);
  EXPECT_EQ(s.taken, 2u);
  EXPECT_EQ(s.sampled_runs, 1u);
  // The allowance is max(3000, 1200000 / 8) = 150000 steps; the run stops right after it.
  EXPECT_GT(spent, 150000u);
  EXPECT_LT(spent, 151000u);
  // used_steps adds each run to the 2000 of the measuring solve, while sampled_steps holds only
  // the sampled runs.
  EXPECT_EQ(s.used_steps, 2000u + spent);
  EXPECT_EQ(s.sampled_steps, spent);
  // After the cut, the global budget is given back unlimited and not exhausted, so work outside
  // the sampler is not capped by this run's allowance.
  EXPECT_EQ(vo::work_budget().limit, vo::WorkBudget::kUnlimited);
  EXPECT_FALSE(vo::work_budget().exhausted);
  // A cheap run afterwards solves and clears the flag.
  EXPECT_TRUE(vo::figure_sampler_solve(s, x_is(3)));
  EXPECT_FALSE(s.last_run_hit_limit);
  EXPECT_EQ(vo::work_budget().limit, vo::WorkBudget::kUnlimited);
}

TEST(FigureSampler, UsedStepBudgetStopsSampling) {
  vo_test::FigureFixture fx;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, std::nullopt);
  vo::figure_sampler_set_cost(s, 2000);
  // Setting used_steps to the whole 1200000 budget (2000 x 400 x 3 / 2) leaves nothing, so the
  // solve is refused before the fixture is called and before taken is counted.
  s.used_steps = 1200000;
  EXPECT_EQ(vo::figure_sampler_remaining(s), 0u);
  EXPECT_FALSE(vo::figure_sampler_solve(s, x_is(2)));
  EXPECT_EQ(*fx.calls, 0);
  EXPECT_EQ(s.taken, 0u);
  EXPECT_TRUE(vo::figure_sampler_spent(s));
}

TEST(FigureSampler, RemainingByTime) {
  vo_test::FigureFixture fx;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "costly", std::nullopt, std::nullopt, std::nullopt);
  vo::figure_sampler_set_cost(s, 2000);
  // 50 samples in 125 ms: the other 125 ms leave room for 50 more.
  s.start_us = vo_test::manual_figure_clock() - 125'000;
  s.taken = 50;
  EXPECT_EQ(vo::figure_sampler_remaining(s), 50u);
  s.start_us = vo_test::manual_figure_clock() - 200'000;
  EXPECT_EQ(vo::figure_sampler_remaining(s), 12u);  // 50 ms left at 4 ms a sample
  // At 251 ms the 250 ms window is already past, so there is no room, and the solve is refused
  // without calling the fixture.
  s.start_us = vo_test::manual_figure_clock() - 251'000;
  EXPECT_EQ(vo::figure_sampler_remaining(s), 0u);
  EXPECT_FALSE(vo::figure_sampler_solve(s, x_is(2)));
  EXPECT_EQ(*fx.calls, 0);
}

// A negative duct width leaves "flow" unsolved. The solve returns false, yet it still counts in
// taken, and last_run_hit_limit stays false because the step allowance did not end it.
TEST(FigureSampler, UnsolvedAnswersGiveNothingButCount) {
  vo_test::FigureFixture fx;
  FigureSampler s = vo::figure_sampler_new(fx.pack, "flow", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(vo::figure_sampler_solve(s, {{"D", InputValue::text("-1 m")}, {"v", InputValue::text("2 m/s")}}));
  EXPECT_EQ(s.taken, 1u);
  EXPECT_FALSE(s.last_run_hit_limit);
}
