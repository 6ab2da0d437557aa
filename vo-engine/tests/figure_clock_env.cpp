// Every test of this program builds figures on the manual figure clock.
#include <gtest/gtest.h>

#include "figure_clock.hpp"
#include "vo/figures/figures_sampler.hpp"

namespace {

class ManualFigureClock : public ::testing::Environment {
 public:
  void SetUp() override { vo::set_figure_clock(&vo_test::manual_figure_clock); }
  void TearDown() override { vo::set_figure_clock(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kClock = ::testing::AddGlobalTestEnvironment(new ManualFigureClock);

}  // namespace
