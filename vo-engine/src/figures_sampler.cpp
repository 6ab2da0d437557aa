/*
 * Creates a figure sampler holding the pack's address, the key, the target and its start time; the
 * double and step arguments are dropped. The queries report the sampler as spent, with no solve,
 * no budget and zero remaining or elapsed, and the cap as stored.
 */
#include "figures_sampler.hpp"

namespace vo {

FigureSampler figure_sampler_new(const Pack& pack, std::string key, std::optional<std::string> target,
                                 std::optional<double>, std::optional<std::uint64_t>) {
  FigureSampler s;
  // Only the pack's address is kept, so the pack must outlive the sampler.
  s.pack = &pack;
  s.key = std::move(key);
  s.target = std::move(target);
  s.start = std::chrono::steady_clock::now();
  return s;
}
void figure_sampler_set_cost(FigureSampler&, std::uint64_t) {}
std::optional<Answer> figure_sampler_solve(FigureSampler&, const NamedInputs&) { return std::nullopt; }
std::uint64_t figure_sampler_remaining(const FigureSampler&) { return 0; }
std::uint64_t figure_sampler_cap(const FigureSampler& s) { return s.sample_cap; }
std::optional<std::uint64_t> figure_sampler_step_budget(const FigureSampler&) { return std::nullopt; }
std::uint64_t figure_sampler_elapsed_us(const FigureSampler&) { return 0; }
bool figure_sampler_spent(const FigureSampler&) { return true; }

}  // namespace vo
