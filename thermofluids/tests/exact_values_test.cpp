// Values the float steps cannot tell, told by the exact value of the stored
// forms for the floats as given: a zero that equal inputs make is a value
// (its relative uncertainty 0), and a value a term of 0 fixes comes back
// however extreme the other inputs.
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

vo::InputValue text(const char* t) { return vo::InputValue::text(t); }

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


const std::string kCancel = "nearly equal quantities cancel in the formula";
const std::string kTiny = "smaller than the smallest number this program can represent (about 1e-308): it is "
                          "effectively zero.";

}  // namespace

// Equal inputs whose difference, or whose ratio's logarithm, the formula
// takes give exactly 0 (by hand): a value, or 0 refused where the range
// refuses it (a Carnot efficiency must be above 0). Inputs that are only
// nearly equal still cancel. Equal inputs of a relation that is not linear
// in them: q = 0 makes Ts = Tsur however small eps sigma A is (300 K, by
// hand), and Ts = Tsur = 5e-324 K is a size below the float range (log10 of
// 4.94e-324 is -323.3).
TEST(ExactValues, AZeroIsAValue) {
  check({
      {"newton_cooling", {{"h", x(25)}, {"A", x(2)}, {"Ts", x(300)}, {"Tinf", x(300)}}, "q", vo::Outcome::Solved,
       "", 0.0},
      {"plane_wall_conduction",
       {{"T1", text("20 degC")}, {"T2", text("20 degC")}, {"k", x(0.8)}, {"A", x(10)}, {"L", x(0.2)}},
       "q",
       vo::Outcome::Solved,
       "",
       0.0},
      {"isothermal_work_ideal_gas", {{"n", x(1)}, {"R", x(8.314)}, {"T", x(300)}, {"V1", x(0.02)}, {"V2", x(0.02)}},
       "W", vo::Outcome::Solved, "", 0.0},
      {"cylinder_conduction",
       {{"k", x(15)}, {"L", x(5)}, {"T1", x(393.15)}, {"T2", x(393.15)}, {"r1", x(0.02)}, {"r2", x(0.03)}},
       "q",
       vo::Outcome::Solved,
       "",
       0.0},
      {"entropy_change_incompressible", {{"m", x(2)}, {"c", x(4186)}, {"T1", x(300)}, {"T2", x(300)}}, "dS",
       vo::Outcome::Solved, "", 0.0},
      {"carnot_efficiency", {{"Th", x(300)}, {"Tc", x(300)}}, "eta", vo::Outcome::InvalidInput,
       "(eta) would come out as 0, which is impossible", 0.0},
      {"newton_cooling", {{"h", x(25)}, {"A", x(2)}, {"Ts", x(300)}, {"Tinf", x(300.00000000001)}}, "q",
       vo::Outcome::OutOfScope, kCancel, 0.0},
      {"radiation_net_exchange", {{"q", x(0)}, {"eps", x(5e-324)}, {"A", x(1)}, {"Tsur", x(300)}}, "Ts",
       vo::Outcome::Solved, "", 300.0},
      {"radiation_net_exchange", {{"q", x(0)}, {"eps", x(0.8)}, {"A", x(0.5)}, {"Tsur", x(5e-324)}}, "Ts",
       vo::Outcome::OutOfScope, "(Ts) comes out at about 1e-324 K, " + kTiny, 0.0},
  });
}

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
