// The figure sampler: the one budget from which every figure kind of an
// answer draws its re-solves. It bounds the number of re-solves, the runtime
// work they do (through the thread's WorkBudget, always reset to unlimited
// afterwards) and the wall-clock time of the whole figure build.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vo/engine/engine.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// The clock that figure time is measured with: whole microseconds since an
// arbitrary fixed origin, never going backwards.
using FigureClock = std::uint64_t (*)();

// The steady clock in microseconds; the figure clock unless replaced.
std::uint64_t steady_clock_us();

// Replaces the clock of every sampler made from now on, on any thread
// (nullptr: the steady clock again). Tests run figure builds on a clock that
// stands still or moves in fixed steps, so that what they draw never depends
// on the speed or load of the machine.
void set_figure_clock(FigureClock clock);
FigureClock figure_clock();

inline constexpr std::uint64_t MAX_SAMPLES = 400;
inline constexpr std::uint64_t FIGURE_TIME_BUDGET_US = 250000;
// The least cost charged for one solve, in work steps.
inline constexpr std::uint64_t MIN_SOLVE_COST = 2000;

struct FigureSampler {
  bool ms_given = false;
  double ms = 0.0;                 // time of one solve in milliseconds, when given
  bool cost_known = false;
  std::uint64_t cost = 0;          // work steps of one solve, at least MIN_SOLVE_COST once known
  FigureClock clock = steady_clock_us;
  std::uint64_t start_us = 0;      // the clock's reading when the build began
  const Pack* pack = nullptr;
  std::string key;
  std::optional<std::string> target;
  std::uint64_t taken = 0;         // samples started, the measuring solve included
  std::uint64_t sample_cap = MAX_SAMPLES;
  std::uint64_t sampled_steps = 0; // steps of all budgeted runs (saturating)
  std::uint64_t sampled_runs = 0;
  std::uint64_t used_steps = 0;    // steps charged to the budget (saturating)
  bool last_run_hit_limit = false; // the last budgeted run used up its allowance
};

// A sampler starting now. budget: min(budget, 400), and 1 for 0; none: 400.
FigureSampler figure_sampler_new(const Pack& pack, std::string key, std::optional<std::string> target,
                                 std::optional<double> ms, std::optional<std::uint64_t> budget);

// Takes the cost of one solve from a cached answer's step count.
void figure_sampler_set_cost(FigureSampler& sampler, std::uint64_t steps);

// One re-solve with these inputs under the budget: the answer when it is
// "SOLVED", else nothing (refused, cut short or not solved).
std::optional<Answer> figure_sampler_solve(FigureSampler& sampler, const NamedInputs& inputs);

// How many further samples the budget allows now. Changes nothing.
std::uint64_t figure_sampler_remaining(const FigureSampler& sampler);

// The derived quantities: the sample cap in force, the step budget (only
// when the cost is known) and the whole microseconds since start.
std::uint64_t figure_sampler_cap(const FigureSampler& sampler);
std::optional<std::uint64_t> figure_sampler_step_budget(const FigureSampler& sampler);
std::uint64_t figure_sampler_elapsed_us(const FigureSampler& sampler);

// True when no further sample can be taken: the cap is reached, the step
// budget is used up or the time is over.
bool figure_sampler_spent(const FigureSampler& sampler);

}  // namespace vo
