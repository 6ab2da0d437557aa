/*
 * sweep_range spans one unit on each side of the candidate's value, so a value of 3 gives 2 to 4.
 * The other sweep helpers return empty lists, zero, the input name, or the inputs unchanged.
 */
#include "figures_sweep.hpp"

namespace vo {

std::pair<double, double> sweep_range(const SweepCandidate& c) { return {c.value - 1, c.value + 1}; }
std::vector<double> sweep_positions(const SweepCandidate&, std::size_t) { return {}; }
std::vector<std::size_t> sample_order(std::size_t) { return {}; }
std::string candidate_label(const SweepCandidate& c) { return c.input_name; }
NamedInputs inputs_with_candidate(const NamedInputs& inputs, const SweepCandidate&, double) { return inputs; }
NamedInputs inputs_with_value(const NamedInputs& inputs, std::string_view, std::string_view) { return inputs; }
std::int64_t round_to_i64(double) { return 0; }

}  // namespace vo
