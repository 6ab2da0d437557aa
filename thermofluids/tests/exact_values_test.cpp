// Values the float steps cannot tell, told by the exact value of the stored
// forms for the floats as given: a zero that equal inputs make is a value
// (its relative uncertainty 0), a value a term of 0 fixes comes back however
// extreme the other inputs, and the sentences for values beyond the float
// range, of the wrong sign, or lost to cancellation are said only where they
// are true.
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

// Equal inputs whose difference, whose ratio's logarithm, or whose ratio to
// a fractional power less 1 the formula takes give exactly 0 (by hand): a
// value, or 0 refused where the range refuses it (a Carnot efficiency and a
// Mach number must be above 0), or no value where the target drops out of a
// relation that then fails (a compressor's efficiency). Inputs that are only
// nearly equal still cancel. Equal inputs of a relation that is not linear
// in them: q = 0 makes Ts = Tsur however small eps sigma A is (300 K, by
// hand), and Ts = Tsur = 5e-324 K is a size below the float range (log10 of
// 4.94e-324 is -323.3); P1 = P2 makes v1 = v2 = 5e-324 m/s likewise; T = T0 =
// 1e160 leaves hg = h/W, whose digits the rounding of T and T0 cancels.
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
      // Equal pressures to a fraction: (P0/P)^(2/7) - 1 and P1^(2/7) -
      // P2^(2/7) are exactly 0.
      {"stagnation_pressure_air", {{"P", x(101325)}, {"P0", x(101325)}}, "M", vo::Outcome::InvalidInput,
       "(M) would come out as 0, which is impossible", 0.0},
      // With T2 - T1 = 235.9 K, the terms with eta in them are 0 for every
      // eta: the 0 the stored form gives is where its denominator vanishes,
      // and no eta satisfies the relation.
      {"compressor_outlet_temperature_air", {{"T1", x(300)}, {"T2", x(535.9)}, {"P1", x(600000)}, {"P2", x(600000)}},
       "eta", vo::Outcome::InvalidInput, "no real value of isentropic efficiency of the compressor (eta) satisfies the "
       "formula: it no longer depends on eta", 0.0},
      {"newton_cooling", {{"h", x(25)}, {"A", x(2)}, {"Ts", x(300)}, {"Tinf", x(300.00000000001)}}, "q",
       vo::Outcome::OutOfScope, kCancel, 0.0},
      {"radiation_net_exchange", {{"q", x(0)}, {"eps", x(5e-324)}, {"A", x(1)}, {"Tsur", x(300)}}, "Ts",
       vo::Outcome::Solved, "", 300.0},
      {"radiation_net_exchange", {{"q", x(0)}, {"eps", x(0.8)}, {"A", x(0.5)}, {"Tsur", x(5e-324)}}, "Ts",
       vo::Outcome::OutOfScope, "(Ts) comes out at about 1e-324 K, " + kTiny, 0.0},
      {"bernoulli_horizontal", {{"P1", x(189500)}, {"P2", x(189500)}, {"rho", x(1000)}, {"v2", x(5e-324)}}, "v1",
       vo::Outcome::OutOfScope, "(v1) comes out at about 1e-324 m/s, " + kTiny, 0.0},
      {"moist_air_enthalpy",
       {{"h", x(68532)}, {"T", x(1e160)}, {"W", x(0.015)}, {"cpa", x(1006)}, {"cpv", x(1860)}, {"T0", x(1e160)}},
       "hg",
       vo::Outcome::OutOfScope,
       kCancel,
       0.0},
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
      // n below the normal floats: 1/n overflows, so a variant through
      // ln V1 stands in for V1 e^(W/(n R T)) in floats.
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1e-310)}, {"R", x(8.31446)}, {"T", x(1590.44)}, {"V1", x(kMax)}},
       "V2", vo::Outcome::Solved, "", kMax},
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1e-310)}, {"R", x(8.31446)}, {"T", x(1590.44)}, {"V1", x(1e300)}},
       "V2", vo::Outcome::Solved, "", 1e300},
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

// Values a step beyond the float range took from the float evaluation, from
// mpmath at 50 to 400 digits on the floats as given: Haaland's D =
// 10^-5.0050050050050126503e154 (f = 1e-310); the Grashof L = (Gr nu^2/(g
// beta (Ts - Tinf)))^(1/3) = -2.5141587659142612e-315, which no length can
// be; the lumped rho = 1.1669589372581230e309 and the gas' V2 =
// 10^83494.22, beyond the largest float; the cylinder's q =
// 1.201088185032153640e173 (r2/r1 underflows); the lumped T = Tinf +
// (Ti - Tinf) e^-1.0e306 = 298.15 and h = 9.966666666666666785e-139, where
// h A t/(rho V c) and (Ti - Tinf)/(T - Tinf) leave the float steps nothing.
// P1 = P2 with eta = 1e-300 gives T1 = T2, but a rounding of either
// pressure moves T1 by a factor of 1e283: that cancellation stays.
TEST(ExactValues, SizesSignsAndCancellationOnlyWhereTrue) {
  check({
      {"haaland_friction_factor", {{"f", x(1e-310)}, {"eps", x(3e307)}, {"Re", x(32035.5)}}, "D",
       vo::Outcome::OutOfScope, "(D) comes out at about 10^(-5.00500500500501e154) m", 0.0},
      // Swamee-Jain's D = 0.5/3.7 10^(-L) with L = 1/(2 sqrt(1e-200)) =
      // 5.0000000000000000447e99 (mpmath): of its exponent, only the 15
      // digits a float holds are written.
      {"swamee_jain_friction_factor", {{"f", x(1e-200)}, {"eps", x(0.5)}, {"Re", x(1e100)}}, "D",
       vo::Outcome::OutOfScope, "(D) comes out at about 10^(-5.00000000000000e99) m, smaller than", 0.0},
      // An exponent of 18 digits the exact value gives is written whole:
      // log10 T1 = log10 T2 - (ds + R ln(P2/P1))/(cp ln 10), whose whole part
      // is -347661582399381807 (mpmath, 80 digits).
      {"entropy_change_ideal_gas",
       {{"ds", x(115.51327024341197)}, {"cp", x(0.6417297877245873)}, {"R", x(1.5094686924496756e+16)},
        {"T2", x(0.00044474899833287033)}, {"P1", x(100000.0)}, {"P2", x(6.030488452538134e+19)}},
       "T1",
       vo::Outcome::OutOfScope,
       "(T1) comes out at about 1e-347661582399381807 K, smaller than",
       0.0},
      // Sizes keep their sign: q = -5.454e-1542 W and P2 = -5.000e759 Pa
      // (mpmath).
      {"radiation_net_exchange",
       {{"eps", x(1e-310)}, {"sigma", x(2.2250738585072014e-308)}, {"A", x(1e307)}, {"Ts", x(1e-310)},
        {"Tsur", x(2.225073858507202e-308)}},
       "q",
       vo::Outcome::OutOfScope,
       "(q) comes out at about -1e-1542 W, closer to zero than the smallest number",
       0.0},
      {"bernoulli_horizontal", {{"P1", x(1e300)}, {"rho", x(1e300)}, {"v1", x(1)}, {"v2", x(1e230)}}, "P2",
       vo::Outcome::OutOfScope, "(P2) comes out at about -1e759 Pa, larger in size than the largest number", 0.0},
      {"grashof_number",
       {{"Gr", x(612915625)}, {"g", x(9.80665)}, {"beta", x(0.0032)}, {"Ts", x(333.15)}, {"Tinf", x(3e307)},
        {"nu", x(5e-324)}},
       "L",
       vo::Outcome::InvalidInput,
       "(L) would come out at about -1e-315 m, which is impossible: it must be greater than zero.",
       0.0},
      {"lumped_capacitance_temperature",
       {{"T", x(482.24157150313516)}, {"Tinf", x(kMax)}, {"Ti", x(5e-324)}, {"h", x(40)}, {"A", x(0.03)},
        {"t", x(600)}, {"V", x(0.0005)}, {"c", x(460)}},
       "rho",
       vo::Outcome::OutOfScope,
       "(rho) comes out at about 1e309 kg/m^3, larger than the largest number",
       0.0},
      {"isothermal_work_ideal_gas",
       {{"W", x(4795.544673048371)}, {"n", x(3e307)}, {"R", x(8.314462618)}, {"T", x(1e-310)}, {"V1", x(0.01)}},
       "V2",
       vo::Outcome::OutOfScope,
       "(V2) comes out at about 1e83494 m^3, larger than the largest number",
       0.0},
      {"cylinder_conduction",
       {{"k", x(2.5042410969977414e-221)}, {"L", x(4.28418212954691e+93)}, {"T1", x(9.267407790627722e-74)},
        {"T2", x(2.183702965637807e+302)}, {"r1", x(6.273081105855106e+257)}, {"r2", x(3.4174538390831934e-275)}},
       "q",
       vo::Outcome::Solved,
       "",
       1.201088185032153640e173},
      {"lumped_capacitance_temperature",
       {{"Tinf", x(298.15)}, {"Ti", x(573.15)}, {"h", x(1e308)}, {"A", x(0.03)}, {"t", x(600)}, {"rho", x(7800)},
        {"V", x(0.0005)}, {"c", x(460)}},
       "T",
       vo::Outcome::Solved,
       "",
       298.15},
      {"lumped_capacitance_temperature",
       {{"T", x(1e160)}, {"Tinf", x(1e300)}, {"Ti", x(573.15)}, {"A", x(0.03)}, {"t", x(600)}, {"rho", x(7800)},
        {"V", x(0.0005)}, {"c", x(460)}},
       "h",
       vo::Outcome::Solved,
       "",
       9.966666666666666785e-139},
      {"compressor_outlet_temperature_air",
       {{"T2", x(535.9448615388794)}, {"P2", x(600000)}, {"P1", x(600000)}, {"eta", x(1e-300)}},
       "T1",
       vo::Outcome::OutOfScope,
       kCancel,
       0.0},
  });
}

// Inputs that leave the target free: with q = 0 and equal temperatures, every
// h satisfies q = h A (Ts - Tinf) (by hand), and likewise for each relation
// below; "no real value" would be untrue. A nonzero q with equal
// temperatures has no value, and a pole inside the range (1/eps at eps = 0
// is outside the range, so it is none here) does not count.
TEST(ExactValues, InputsThatLeaveTheTargetFreeAreSaidToDoSo) {
  const std::string kFree = "the formula holds for every value of ";
  const std::string kNone = "no real value of ";
  check({
      {"newton_cooling", {{"q", x(0)}, {"A", x(2)}, {"Ts", x(300)}, {"Tinf", x(300)}}, "h",
       vo::Outcome::InvalidInput, kFree + "heat transfer coefficient (h), so they do not determine it", 0.0},
      {"newton_cooling", {{"q", x(5)}, {"A", x(2)}, {"Ts", x(300)}, {"Tinf", x(300)}}, "h",
       vo::Outcome::InvalidInput, kNone, 0.0},
      {"radiation_parallel_plates",
       {{"qf", x(0)}, {"sigma", x(5.670374419e-8)}, {"T1", x(800)}, {"T2", x(800)}, {"e2", x(0.7)}}, "e1",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"lumped_capacitance_temperature",
       {{"T", x(400)}, {"Tinf", x(400)}, {"Ti", x(400)}, {"h", x(40)}, {"A", x(0.03)}, {"t", x(600)}, {"V", x(5e-4)},
        {"c", x(460)}},
       "rho", vo::Outcome::InvalidInput, kFree, 0.0},
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"R", x(8.314462618)}, {"T", x(350)}, {"V1", x(0.03)}, {"V2", x(0.03)}},
       "n", vo::Outcome::InvalidInput, kFree, 0.0},
      {"infinite_fin_heat_rate",
       {{"q", x(0)}, {"h", x(15)}, {"P", x(0.016)}, {"Ac", x(2e-5)}, {"Tb", x(373.15)}, {"Tinf", x(373.15)}}, "k",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"m", x(2)}, {"T1", x(353.15)}, {"T2", x(353.15)}}, "c",
       vo::Outcome::InvalidInput, kFree, 0.0},
      // 1/2 rho v1^2 - 1/2 rho v2^2 at v1 = v2 cancels for every rho.
      {"bernoulli_horizontal", {{"P1", x(101325)}, {"P2", x(101325)}, {"v1", x(3)}, {"v2", x(3)}}, "rho",
       vo::Outcome::InvalidInput, kFree + "density of the fluid (rho), so", 0.0},
      // T = T0 and h = W hg: h - W hg is 0 for W = 0.5 (exactly), and
      // -5.2e-13 of 25010 for W = 0.01 (exact rationals), within the
      // rounding of the inputs as given.
      {"moist_air_enthalpy",
       {{"h", x(1250500)}, {"T", x(300)}, {"W", x(0.5)}, {"hg", x(2501000)}, {"cpv", x(1860)}, {"T0", x(300)}}, "cpa",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"moist_air_enthalpy",
       {{"h", x(25010)}, {"T", x(300)}, {"W", x(0.01)}, {"hg", x(2501000)}, {"cpa", x(1006)}, {"T0", x(300)}}, "cpv",
       vo::Outcome::InvalidInput, kFree, 0.0},
      // Terms that overflow at the trial values (h A Ts at Ts = 1.8e308,
      // eps sigma A Ts^4 at Ts = 1e100) cancel all the same.
      {"newton_cooling", {{"q", x(0)}, {"A", x(2)}, {"Ts", x(kMax)}, {"Tinf", x(kMax)}}, "h",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"plane_wall_conduction", {{"q", x(0)}, {"A", x(2)}, {"L", x(0.1)}, {"T1", x(kMax)}, {"T2", x(kMax)}}, "k",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"radiation_net_exchange", {{"q", x(0)}, {"A", x(1)}, {"Ts", x(1e100)}, {"Tsur", x(1e100)}}, "eps",
       vo::Outcome::InvalidInput, kFree, 0.0},
      // V2/V1 at V1 = V2 is 1 whatever their size, where 1/V1 rounds or
      // overflows in floats.
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1)}, {"V1", x(5e-324)}, {"V2", x(5e-324)}}, "T",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"isothermal_work_ideal_gas", {{"W", x(0)}, {"n", x(1)}, {"V1", x(1e-300)}, {"V2", x(1e-300)}}, "T",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"c", x(4186)}, {"T1", x(kMax)}, {"T2", x(kMax)}}, "m",
       vo::Outcome::InvalidInput, kFree, 0.0},
      {"entropy_change_incompressible", {{"dS", x(0)}, {"c", x(4186)}, {"T1", x(5e-324)}, {"T2", x(5e-324)}}, "m",
       vo::Outcome::InvalidInput, kFree, 0.0},
      // Every r2 but r2 = r1, where ln(r2/r1) or 1/r1 - 1/r2 divides by 0.
      {"cylinder_conduction", {{"q", x(0)}, {"k", x(0.04)}, {"L", x(1)}, {"T1", x(350)}, {"T2", x(350)}, {"r1", x(0.05)}},
       "r2", vo::Outcome::InvalidInput,
       kFree + "outer radius (r2) but 0.05 m, where it is undefined (it would divide by zero)", 0.0},
      {"sphere_conduction", {{"q", x(0)}, {"k", x(0.04)}, {"T1", x(350)}, {"T2", x(350)}, {"r2", x(0.05)}}, "r1",
       vo::Outcome::InvalidInput, kFree + "inner radius (r1) but 0.05 m, where it is undefined", 0.0},
      // r1 at the top of the range, or below the normal floats, is named as
      // well.
      {"cylinder_conduction", {{"q", x(0)}, {"k", x(0.04)}, {"L", x(1)}, {"T1", x(350)}, {"T2", x(350)}, {"r1", x(kMax)}},
       "r2", vo::Outcome::InvalidInput, kFree + "outer radius (r2) but 1.798e+308 m, where it is undefined", 0.0},
      {"cylinder_conduction",
       {{"q", x(0)}, {"k", x(0.04)}, {"L", x(1)}, {"T1", x(350)}, {"T2", x(350)}, {"r1", x(5e-324)}},
       "r2", vo::Outcome::InvalidInput, kFree + "outer radius (r2) but 4.941e-324 m, where it is undefined", 0.0},
      // T1 = T2 with qf = 100: the terms with e1 in them are 0 for every e1
      // in the range, and qf is not; -4 is only where the stored form's
      // denominator vanishes.
      {"radiation_parallel_plates",
       {{"qf", x(100)}, {"sigma", x(5.670374419e-8)}, {"T1", x(800)}, {"T2", x(800)}, {"e2", x(0.8)}}, "e1",
       vo::Outcome::InvalidInput, kNone + "emissivity of the first plate (e1) satisfies the formula: it no longer "
       "depends on e1", 0.0},
  });
}

// Roots within a hair of the largest float, whose check overflows in floats
// and which no precision tells the residual of from the limit: each is the
// largest float within its bound (mpmath, 50 digits): V1 = V2 e^(-W/(n R T))
// = 1.7976931348623157e308 (1 + 3.3e-662) and (1 + 2.0e-650), T2 = T1 (1 +
// 1.1e-865), T1 = T2 (1 - 9.9e-631). The relation changes sign about each.
TEST(ExactValues, RootsAtTheTopOfTheFloatRangeAreSolved) {
  check({
      {"isothermal_work_ideal_gas",
       {{"W", x(-1e-200)}, {"n", x(1)}, {"R", x(3e307)}, {"T", x(1e154)}, {"V2", x(kMax)}},
       "V1",
       vo::Outcome::Solved,
       "",
       kMax},
      {"isothermal_work_ideal_gas",
       {{"W", x(-2)}, {"n", x(1e150)}, {"R", x(1e200)}, {"T", x(1e300)}, {"V2", x(kMax)}},
       "V1",
       vo::Outcome::Solved,
       "",
       kMax},
      {"entropy_change_incompressible",
       {{"dS", x(1e-250)}, {"m", x(1e307)}, {"c", x(8.98846567431158e307)}, {"T1", x(kMax)}},
       "T2",
       vo::Outcome::Solved,
       "",
       kMax},
      {"entropy_change_incompressible", {{"dS", x(5e-324)}, {"m", x(0.5)}, {"c", x(1e307)}, {"T2", x(kMax)}}, "T1",
       vo::Outcome::Solved, "", kMax},
  });
}
