// The figure clock of the tests: a manual clock that stands still unless a
// test moves it, so that what a figure build samples follows from its budgets
// alone, never from the speed or load of the machine.
#pragma once

#include <atomic>
#include <cstdint>

namespace vo_test {

// The manual clock's reading in microseconds.
inline std::atomic<std::uint64_t>& figure_clock_now() {
  static std::atomic<std::uint64_t> now{1'000'000'000};
  return now;
}
inline std::uint64_t manual_figure_clock() { return figure_clock_now().load(); }
// Moves the manual clock on; a stand-in procedure "takes" time this way.
inline void advance_figure_clock(std::uint64_t us) { figure_clock_now() += us; }

}  // namespace vo_test
