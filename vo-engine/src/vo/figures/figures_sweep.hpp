// Sweep candidates as records: one number of the user's inputs that a sweep
// can vary (a whole numeric input, an entry of a vector or matrix input, or
// a number written inside a text), its sweep range, the positions at which
// it is re-solved and their coarse-to-fine order, its label, and the inputs
// rewritten so that a re-solve sees a sampled value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/figures/figures_poles.hpp"
#include "vo/figures/figures_values.hpp"
#include "vo/engine/lib.hpp"

namespace vo {

struct SweepCandidate {
  enum class Source { Whole, Entry };
  Source source = Source::Whole;
  std::size_t entry_index = 0;       // row by row for a matrix
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> step;        // 0.5 or 1; set by probing
  std::optional<std::size_t> columns;  // for a matrix entry
  std::string input_name;
  std::string unit_written;          // the unit written after a number input's value
  std::string label;
  std::string unit;                  // unit shown on axes; may be empty
  std::vector<double> entry_values;  // all numbers of a vector or matrix input
  std::vector<SeriesEntry> series;   // probing: the outputs that respond
  std::optional<std::string> text;   // the whole text when the number lies inside a text
  std::pair<std::size_t, std::size_t> text_span{0, 0};  // byte range of the digits
  std::optional<std::string> text_output;  // probing: a text output that changes
  std::optional<std::vector<double>> explicit_values;  // probing: fixed sample positions
  double value = 0.0;
  bool integer = false;
  bool wide_symmetric = false;
  bool wide_scale = false;
  bool window = false;
  double score = 0.0;                // probing: how strongly the outputs respond
  // The stretch around the value that holds no pole of the answer, once a
  // sweep has found a pole; the sweep range keeps within it.
  PoleFreeStretch stretch;

  bool is_matrix_entry() const { return source == Source::Entry && columns.has_value(); }
  bool in_text() const { return text.has_value(); }
};

// (lo, hi) of the candidate's sweep, within its pole-free stretch.
std::pair<double, double> sweep_range(const SweepCandidate& candidate);

// The sample positions, ascending, the user's value among them.
std::vector<double> sweep_positions(const SweepCandidate& candidate, std::size_t n);

// Whether the position x is the user's value v, within the rounding that
// computing the positions makes.
bool at_own_value(double x, double v);

// The values of the candidate's series in one answer's outputs.
std::vector<std::optional<double>> series_values(const std::vector<OutputValue>& outputs,
                                                 const SweepCandidate& candidate);

// 0, n-1, then midpoints breadth first: a permutation of 0..n-1.
std::vector<std::size_t> sample_order(std::size_t n);

// "x", "T[3]", "A[2,1]" or "the number in s".
std::string candidate_label(const SweepCandidate& candidate);

// The inputs with the candidate's number set to a (the rewritten input as a
// text, as the user would type it).
NamedInputs inputs_with_candidate(const NamedInputs& inputs, const SweepCandidate& candidate, double a);

// The inputs with every input of that name replaced by the text.
NamedInputs inputs_with_value(const NamedInputs& inputs, std::string_view name, std::string_view text);

// a rounded half away from zero to a 64-bit integer (saturating, NaN 0).
std::int64_t round_to_i64(double a);

}  // namespace vo
