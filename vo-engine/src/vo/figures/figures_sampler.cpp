// The figure sampler: re-solves under one budget of samples, work steps and
// wall-clock time.
#include "vo/figures/figures_sampler.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include "vo/runtime/py_ops.hpp"

namespace vo {
namespace {

// Runs re-solves for figures under three limits at once: a count of samples, a total of runtime
// work steps and the wall-clock time since the sampler was made. The first solve, made while the
// cost of one solve is unknown, runs without a step limit, and its step count sets that cost. Each
// later solve runs under a per-solve allowance that LimitGuard sets on the thread's WorkBudget.
// figure_sampler_spent and figure_sampler_remaining read the same cap, step budget and elapsed
// time that figure_sampler_solve checks before it starts a run. Step totals saturate instead of
// wrapping.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return a > kMax - b ? kMax : a + b; }
std::uint64_t sat_mul(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > kMax / a) return kMax;
  return a * b;
}

// A float truncated to an unsigned count: NaN and negatives 0, too large the
// largest count.
std::uint64_t to_count(double x) {
  if (std::isnan(x) || x <= 0.0) return 0;
  if (x >= 18446744073709551616.0) return kMax;
  return static_cast<std::uint64_t>(x);
}

// Sets the thread's work limit and puts it back to unlimited when the run
// ends, however it ends.
struct LimitGuard {
  WorkBudget& wb;
  LimitGuard(WorkBudget& b, std::uint64_t limit) : wb(b) {
    wb.limit = limit;
    wb.exhausted = false;
  }
  ~LimitGuard() { wb.limit = WorkBudget::kUnlimited; }
  LimitGuard(const LimitGuard&) = delete;
  LimitGuard& operator=(const LimitGuard&) = delete;
};

// Shared by every thread; a sampler copies the clock when it is made, so a replacement does not
// affect samplers already running.
std::atomic<FigureClock> g_clock{nullptr};

}  // namespace

std::uint64_t steady_clock_us() {
  const auto d = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

void set_figure_clock(FigureClock clock) { g_clock.store(clock); }

FigureClock figure_clock() {
  FigureClock c = g_clock.load();
  return c ? c : steady_clock_us;
}

FigureSampler figure_sampler_new(const Pack& pack, std::string key, std::optional<std::string> target,
                                 std::optional<double> ms, std::optional<std::uint64_t> budget) {
  FigureSampler s;
  s.clock = figure_clock();
  s.start_us = s.clock();
  s.pack = &pack;
  s.key = std::move(key);
  s.target = std::move(target);
  if (ms) {
    s.ms_given = true;
    s.ms = *ms;
  }
  if (budget) s.sample_cap = *budget == 0 ? 1 : std::min(*budget, MAX_SAMPLES);
  return s;
}

void figure_sampler_set_cost(FigureSampler& sampler, std::uint64_t steps) {
  sampler.cost_known = true;
  sampler.cost = std::max(steps, MIN_SOLVE_COST);
}

std::uint64_t figure_sampler_cap(const FigureSampler& s) {
  // With a given solve time and a cost of at least 20000 steps, the cap is MAX_SAMPLES whatever
  // budget was asked for.
  if (s.ms_given && s.cost_known && s.cost >= 20000) return MAX_SAMPLES;
  return s.sample_cap;
}

std::optional<std::uint64_t> figure_sampler_step_budget(const FigureSampler& s) {
  if (!s.cost_known) return std::nullopt;
  if (s.ms_given) {
    // The budget is per × cost with per = min(450 / ms, 400): ms = 3 gives 150 solves' worth of
    // steps, and any ms up to 1.125, zero included, gives 400.
    double per = std::min(450.0 / s.ms, 400.0);
    return to_count(per * static_cast<double>(s.cost));
  }
  // Without a time, one and a half times cost × cap: cost 2000 and cap 400 give 1,200,000 steps.
  return sat_mul(sat_mul(s.cost, s.sample_cap), 3) / 2;
}

std::uint64_t figure_sampler_elapsed_us(const FigureSampler& s) {
  const std::uint64_t now = s.clock ? s.clock() : steady_clock_us();
  // A clock reading before the start counts as no time passed.
  return now < s.start_us ? 0 : now - s.start_us;
}

bool figure_sampler_spent(const FigureSampler& s) {
  if (s.taken >= figure_sampler_cap(s)) return true;
  if (std::optional<std::uint64_t> b = figure_sampler_step_budget(s); b && s.used_steps >= *b) return true;
  return figure_sampler_elapsed_us(s) >= FIGURE_TIME_BUDGET_US;
}

std::optional<Answer> figure_sampler_solve(FigureSampler& s, const NamedInputs& inputs) {
  s.last_run_hit_limit = false;
  if (s.taken >= figure_sampler_cap(s)) return std::nullopt;
  std::optional<std::uint64_t> budget = figure_sampler_step_budget(s);
  if (budget && s.used_steps >= *budget) return std::nullopt;
  if (figure_sampler_elapsed_us(s) >= FIGURE_TIME_BUDGET_US) return std::nullopt;
  s.taken += 1;
  WorkBudget& wb = work_budget();
  const std::uint64_t s0 = wb.steps;
  Answer answer;
  if (budget) {
    std::uint64_t left = s.used_steps > *budget ? 0 : *budget - s.used_steps;
    // 1.5 × cost or an eighth of the budget, whichever is larger, then cut to what is left and
    // never 0: cost 4000, budget 1,200,000 and 50,000 left give min(150,000, 50,000) = 50,000.
    std::uint64_t allowance = std::max(sat_add(s.cost, s.cost / 2), *budget / 8);
    allowance = std::min(allowance, left);
    allowance = std::max<std::uint64_t>(allowance, 1);
    {
      // The limit is absolute because wb.steps keeps counting across runs: the start count plus
      // the allowance.
      LimitGuard guard(wb, sat_add(s0, allowance));
      answer = solve(*s.pack, s.key, inputs, s.target);
    }
    const bool hit = wb.exhausted;
    const std::uint64_t d = wb.steps - s0;
    s.used_steps = sat_add(s.used_steps, d);
    s.sampled_steps = sat_add(s.sampled_steps, d);
    s.last_run_hit_limit = hit;
    // Cleared after reading; the guard has already put the limit back to unlimited.
    wb.exhausted = false;
    s.sampled_runs += 1;
    if (hit) return std::nullopt;
  } else {
    answer = solve(*s.pack, s.key, inputs, s.target);
    const std::uint64_t d = wb.steps - s0;
    figure_sampler_set_cost(s, d);
    // The measuring solve's steps, raised to MIN_SOLVE_COST, become the first charge against the
    // budget.
    s.used_steps = s.cost;
  }
  if (answer.outcome != Outcome::Solved) return std::nullopt;
  return answer;
}

std::uint64_t figure_sampler_remaining(const FigureSampler& s) {
  const std::uint64_t cap = figure_sampler_cap(s);
  std::uint64_t slots = s.taken > cap ? 0 : cap - s.taken;
  if (std::optional<std::uint64_t> b = figure_sampler_step_budget(s)) {
    std::uint64_t mean = s.cost;
    // Steps per remaining slot are the mean of budgeted runs so far, or the measured cost before
    // any.
    if (s.sampled_runs > 0) mean = std::max<std::uint64_t>(s.sampled_steps / s.sampled_runs, 1);
    std::uint64_t left = s.used_steps > *b ? 0 : *b - s.used_steps;
    slots = std::min(slots, left / std::max<std::uint64_t>(mean, 1));
  }
  const std::uint64_t elapsed = figure_sampler_elapsed_us(s);
  if (elapsed > FIGURE_TIME_BUDGET_US - 1) return 0;
  if (s.taken == 0) return slots;
  // Time per sample is the whole elapsed time over samples taken: 50,000 µs after 10 samples
  // leaves (250,000 − 50,000) / 5,000 = 40.
  std::uint64_t mean_time = std::max<std::uint64_t>(elapsed / s.taken, 1);
  return std::min((FIGURE_TIME_BUDGET_US - elapsed) / mean_time, slots);
}

}  // namespace vo
