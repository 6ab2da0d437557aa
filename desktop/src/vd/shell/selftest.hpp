// The self-test: every worked example of every installed model computed
// and drawn through the same code the capability page uses, every
// documented question read, every formula typeset; a report on standard
// output ending in PASS or FAIL.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vd {

struct SelftestReport {
  std::size_t model_index = 0;
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_key;
  std::uint64_t caps = 0;
  std::uint64_t solved = 0;
  std::uint64_t figures = 0;
  std::uint64_t caps_with_figures = 0;
  std::uint64_t explained = 0;
  double total_ms = 0.0;
};

// One capability of the first pass (`model` is the position among the
// installed models) and what its run gave. The passes hand out single
// capabilities and questions to the threads; a run's outcome is kept at
// its task's position, so the report is folded in a fixed order.
struct SelftestTask {
  std::size_t model = 0;
  std::string cap_key;
  bool first_of_model = false;
};

struct SelftestOutcome {
  bool crashed = false;
  bool missing = false;
  bool solved = false;
  bool explained = false;
  std::string outcome, message;  // of an unsolved run
  std::uint64_t figures = 0;
  std::vector<std::string> figures_not_drawn;  // slugs
  double start_ms = 0.0, end_ms = 0.0;        // since the pass began
};

// One documented question of the question pass and how it was read.
struct SelftestQuestion {
  std::string model;
  std::string key;
  std::string question;
  bool own = false;
  bool in_top = false;
};

struct SelftestShared {
  std::atomic<std::size_t> next{0};
  bool verbose = false;
  std::chrono::steady_clock::time_point pass_start;
  std::vector<SelftestTask> tasks;
  std::vector<SelftestOutcome> outcomes;  // one per task; written only by the thread that took it
  std::vector<SelftestQuestion> questions;
  std::atomic<std::size_t> next_question{0};
};

// The per-model reports from the task outcomes, in model order; a model
// without tasks has an empty report.
std::vector<SelftestReport> fold_outcomes(const std::vector<SelftestTask>& tasks,
                                          const std::vector<SelftestOutcome>& outcomes,
                                          const std::vector<std::string>& model_ids);

// The summed reports and the lines the report lists.
struct SelftestTotals {
  std::uint64_t caps = 0, solved = 0, figures = 0, caps_with_figures = 0, explained = 0;
  std::vector<std::string> not_answered, crashed, figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_key;
};

// Sums reports in order; the overall slowest is the first report whose
// slowest run exceeds those before it.
SelftestTotals sum_reports(const std::vector<SelftestReport>& reports);

// The table, the lists (at most 40 not-answered and 40 figure lines), and
// the SUMMARY line's text for the given pass results.
std::string format_table(const std::vector<SelftestReport>& reports, const std::vector<std::string>& model_ids);
std::string format_lists(const SelftestTotals& t);
std::string format_summary(std::size_t models, const SelftestTotals& t, double seconds, unsigned threads, bool pass);

// The question pass's line.
std::string format_ask_line(std::uint64_t questions, std::uint64_t own, std::uint64_t top6);
// The formula pass's failure lines (first 20) and its line.
std::string format_math_lines(std::uint64_t formulas, std::uint64_t typeset, std::uint64_t conditions,
                              std::uint64_t conditions_typeset, const std::vector<std::string>& failures);

// Worker count: the processors available, at most 8; 2 when unknown (0).
unsigned selftest_worker_count(long processors);

// The body of one worker thread: capabilities first, then questions, until
// none is left.
void selftest_worker(SelftestShared& shared);

namespace selftest {
// Runs the whole self-test and writes its report; 0 for PASS, 1 for FAIL.
int run();
}  // namespace selftest

}  // namespace vd
