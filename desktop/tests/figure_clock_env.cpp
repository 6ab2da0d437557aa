// The figures these tests draw are measured on a clock that stands still, so
// that what a figure build samples follows from its budgets alone, never from
// the speed or load of the machine.
#include <gtest/gtest.h>

#include <cstdint>

#include "vo/figures/figures_sampler.hpp"

namespace {

std::uint64_t still_clock() { return 0; }

class StillFigureClock : public ::testing::Environment {
 public:
  void SetUp() override { vo::set_figure_clock(&still_clock); }
  void TearDown() override { vo::set_figure_clock(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kClock = ::testing::AddGlobalTestEnvironment(new StillFigureClock);

}  // namespace
