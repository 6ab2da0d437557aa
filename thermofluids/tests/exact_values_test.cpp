// Values the float steps cannot tell, told by the exact value of the stored
// forms for the floats as given: a value a term of 0 fixes comes back however
// extreme the other inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vo/engine/engine.hpp"

namespace {

struct Case {
  const char* key;
  vo::NamedInputs inputs;
  const char* target;
  vo::Outcome outcome;
  std::string says;  // part of the message
  double value;      // the solved value
};

vo::InputValue x(double v) { return vo::InputValue::real(v); }

constexpr double kMax = std::numeric_limits<double>::max();

void check(const std::vector<Case>& cases) {
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::Answer a = vo::solve(pack, c.key, c.inputs, std::string(c.target));
    EXPECT_EQ(a.outcome, c.outcome) << c.key << " for " << c.target << ": " << a.message;
    EXPECT_NE(a.message.find(c.says), std::string::npos) << c.key << " for " << c.target << ": " << a.message;
    if (c.outcome != vo::Outcome::Solved) continue;
    ASSERT_TRUE(a.value) << c.key;
    if (c.value == 0.0)
      EXPECT_EQ(*a.value, 0.0) << c.key << " for " << c.target;
    else
      EXPECT_NEAR(*a.value / c.value, 1.0, 1e-15) << c.key << " for " << c.target;
  }
}


}  // namespace

// W = 0 or dS = 0 leaves one root, V2 = V1 or T2 = T1 (by hand), however
// small n R T or m c, however large V1: the answers are the inputs.
TEST(ExactValues, ATermOfZeroLeavesTheOtherInput) {
  check({
      {"isothermal_work_ideal_gas",
       {{"W", x(0)}, {"n", x(5e-324)}, {"R", x(8.31446)}, {"T", x(1590.44)}, {"V1", x(0.0244492)}},
       "V2",
       vo::Outcome::Solved,
       "",
       0.0244492},
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1)}, {"R", x(8.31446)}, {"T", x(300)}, {"V1", x(kMax)}},
       "V2", vo::Outcome::Solved, "", kMax},
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1.5)}, {"R", x(5e-324)}, {"T", x(350)}, {"V2", x(0.03)}},
       "V1", vo::Outcome::Solved, "", 0.03},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"m", x(1e-320)}, {"c", x(4186)}, {"T1", x(300)}}, "T2",
       vo::Outcome::Solved, "", 300.0},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"m", x(2)}, {"c", x(1e-310)}, {"T2", x(353.15)}}, "T1",
       vo::Outcome::Solved, "", 353.15},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"m", x(2)}, {"c", x(4186)}, {"T1", x(kMax)}}, "T2",
       vo::Outcome::Solved, "", kMax},
  });
}
