// Inputs that cannot be: a fraction of a whole outside (0, 1], a normal shock
// below Mach 1, a percentage written with % in a procedure's field, and a
// target the pack stores no form for. Solved through the engine and the
// question reader with the installed pack.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"
#include "vo/figures/figures_candidates.hpp"
#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_sweep.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

vo::InputValue text(const char* t) { return vo::InputValue::text(t); }

struct Refusal {
  const char* key;
  vo::NamedInputs inputs;
  std::optional<std::string> target;
  vo::Outcome outcome;
  std::string message;
};

const vo::NamedInputs kPump = {{"rho", text("1000 kg/m^3")}, {"Q", text("0.01 m^3/s")}, {"H", text("80 m")}};

vo::NamedInputs pump_with(const char* eta) {
  vo::NamedInputs in = kPump;
  in.emplace_back("eta", text(eta));
  return in;
}

}  // namespace

// Given or solved for, a fraction of a whole outside (0, 1] and a Mach number
// ahead of a normal shock at or below 1 are refused in one sentence; a
// relation asked for a symbol it stores no form for says so.
TEST(InputRanges, RefusalsWithTheirSentences) {
  const std::string pump = "Shaft power required by a pump: ";
  const std::string closing = " These inputs cannot all hold at once: check each value and its unit.";
  const std::vector<Refusal> cases = {
      // Just above 1 is no percentage: no hint, and the digits that break the
      // bound are shown.
      {"pump_shaft_power", pump_with("1.3"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 1.3. Check this input."},
      {"pump_shaft_power", pump_with("1.000001"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 1.000001. Check this "
              "input."},
      {"pump_shaft_power", pump_with("1.0000000001"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 1.0000000001. Check this "
              "input."},
      {"pump_shaft_power", pump_with("70"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 70 (a percentage is "
              "written with %, as in \"70 %\"). Check this input."},
      {"pump_shaft_power", pump_with("150 %"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 150 %. Check this input."},
      {"pump_shaft_power", pump_with("0"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 0. Check this input."},
      // 1000 kg/m^3 * 9.80665 m/s^2 * 0.01 m^3/s * 80 m / 100 W = 78.4532.
      {"pump_shaft_power",
       {{"rho", text("1000 kg/m^3")}, {"Q", text("0.01 m^3/s")}, {"H", text("80 m")}, {"P", text("100 W")}},
       std::string("eta"), vo::Outcome::InvalidInput,
       pump + "with these inputs, pump efficiency (eta) would come out as 78.45, which is impossible: it must be "
              "above zero and at most 1." + closing},
      // 7845.32 W / 7845.08464 W = 1.0000300..., far beyond the bound of the
      // computed value, and quoted with the digits that break it.
      {"pump_shaft_power",
       {{"rho", text("1000 kg/m^3")}, {"Q", text("0.01 m^3/s")}, {"H", text("80 m")}, {"P", text("7845.08464 W")}},
       std::string("eta"), vo::Outcome::InvalidInput,
       pump + "with these inputs, pump efficiency (eta) would come out as 1.00003, which is impossible: it must be "
              "above zero and at most 1." + closing},
      // 7845.32 W / 7845.312155 W = 1.000001.
      {"pump_shaft_power",
       {{"rho", text("1000 kg/m^3")}, {"Q", text("0.01 m^3/s")}, {"H", text("80 m")}, {"P", text("7845.312155 W")}},
       std::string("eta"), vo::Outcome::InvalidInput,
       pump + "with these inputs, pump efficiency (eta) would come out as 1.000001, which is impossible: it must be "
              "above zero and at most 1." + closing},
      {"compressor_outlet_temperature_air",
       {{"T1", text("300 K")}, {"P1", text("100 kPa")}, {"P2", text("800 kPa")}, {"eta", text("1.15")}},
       std::nullopt, vo::Outcome::InvalidInput,
       "Actual outlet temperature of an adiabatic air compressor: isentropic efficiency of the compressor (eta) must "
       "be above zero and at most 1, but it was given as 1.15. Check this input."},
      {"radiation_heat_transfer_coefficient", {{"eps", text("90")}, {"Ts", text("400 K")}, {"Tsur", text("300 K")}},
       std::nullopt, vo::Outcome::InvalidInput,
       "Linearised radiation heat transfer coefficient: emissivity of the surface (eps) must be above zero and at "
       "most 1, but it was given as 90 (a percentage is written with %, as in \"90 %\"). Check this input."},
      // Cmin/Cmax is a ratio of two rates, not a percentage: no hint.
      {"effectiveness_parallel_flow", {{"Cr", text("2")}, {"eps", text("0.5")}}, std::string("N"),
       vo::Outcome::InvalidInput,
       "Effectiveness of a parallel-flow heat exchanger: heat capacity rate ratio Cmin/Cmax (Cr) must be above zero "
       "and at most 1, but it was given as 2. Check this input."},
      // Cmin/Cmax far beyond 1 is refused before any form is evaluated.
      {"effectiveness_parallel_flow", {{"Cr", vo::InputValue::real(3e307)}, {"eps", vo::InputValue::real(0.5)}},
       std::string("N"), vo::Outcome::InvalidInput,
       "Effectiveness of a parallel-flow heat exchanger: heat capacity rate ratio Cmin/Cmax (Cr) must be above zero "
       "and at most 1, but it was given as 3e+307. Check this input."},
      // A Carnot efficiency above 1 would need a cold reservoir below 0 K.
      {"carnot_efficiency", {{"eta", text("1.2")}, {"Th", text("600 K")}}, std::string("Tc"),
       vo::Outcome::InvalidInput,
       "Carnot efficiency of a reversible heat engine: Carnot efficiency (eta) must be above zero and at most 1, but "
       "it was given as 1.2. Check this input."},
      // A pure number is quoted without the unit "1", and its example is a
      // bare number in its range.
      {"carnot_cop_refrigerator", {{"cop", text("-2")}, {"Tc", text("300 K")}}, std::nullopt,
       vo::Outcome::InvalidInput,
       "Coefficient of performance of a Carnot refrigerator: coefficient of performance (cop) must be greater than "
       "zero, but it was given as -2. Check this input."},
      {"pump_shaft_power", pump_with("0,7"), std::nullopt, vo::Outcome::InvalidInput,
       "cannot read eta='0,7': give a number and a unit of efficiency (e.g. '0.7')."},
      {"normal_shock_mach_air", {{"M1", text("one")}}, std::nullopt, vo::Outcome::InvalidInput,
       "cannot read M1='one': give a number and a unit of mach number (e.g. '3')."},
      // Nearly equal pressures whose difference is lost to rounding: the Mach
      // number (about 1.4e-8) has no digit left, which is a cancellation, not
      // an impossible value.
      {"stagnation_pressure_air", {{"P0", text("100000.00000000001 Pa")}, {"P", text("1e5 Pa")}},
       std::string("M"), vo::Outcome::OutOfScope,
       "Isentropic stagnation pressure of air from the Mach number: with these inputs Mach number (M) cannot be "
       "computed reliably: nearly equal quantities cancel in the formula. Give the inputs with more significant "
       "digits, or check that they are not almost equal by mistake."},
      {"normal_shock_mach_air", {{"M1", text("0.8")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, since "
       "the relation holds only for supersonic flow, but it was given as 0.8. Check this input."},
      {"normal_shock_mach_air", {{"M1", text("1")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, since "
       "the relation holds only for supersonic flow, but it was given as 1. Check this input."},
      {"normal_shock_mach_air", {{"M1", text("0.9999999")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, since "
       "the relation holds only for supersonic flow, but it was given as 0.9999999. Check this input."},
      // Equal pressures: M1 comes out as 1 within its error bound, and the
      // bound itself is refused.
      {"normal_shock_pressure_air", {{"P1", text("100 kPa")}, {"P2", text("100 kPa")}}, std::string("M1"),
       vo::Outcome::InvalidInput,
       "Static pressure behind a normal shock in air: with these inputs, Mach number ahead of the shock (M1) would "
       "come out as 1, which is impossible: it must be greater than 1, since the relation holds only for supersonic "
       "flow." + closing},
      // M2 = 1.273 behind the shock would need M1 = 0.8 (the relation is
      // symmetric in M1 and M2).
      {"normal_shock_mach_air", {{"M2", text("1.273")}}, std::string("M1"), vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: with these inputs, Mach number ahead of the shock (M1) would come "
       "out as 0.8, which is impossible: it must be greater than 1, since the relation holds only for supersonic "
       "flow." + closing},
      {"normal_shock_pressure_air", {{"P1", text("80 kPa")}, {"M1", text("0.7")}}, std::nullopt,
       vo::Outcome::InvalidInput,
       "Static pressure behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, "
       "since the relation holds only for supersonic flow, but it was given as 0.7. Check this input."},
      // A pressure that falls across the shock: M1 = sqrt((6 * 0.8 + 1) / 7) = 0.9103.
      {"normal_shock_pressure_air", {{"P1", text("100 kPa")}, {"P2", text("80 kPa")}}, std::string("M1"),
       vo::Outcome::InvalidInput,
       "Static pressure behind a normal shock in air: with these inputs, Mach number ahead of the shock (M1) would "
       "come out as 0.9103, which is impossible: it must be greater than 1, since the relation holds only for "
       "supersonic flow." + closing},
      // The Diesel efficiency cannot be rearranged for the cutoff ratio; the
      // inputs (rc = 2.72626 exists) are not to blame.
      {"diesel_efficiency_air", {{"eta", text("0.6")}, {"r", text("18")}}, std::string("rc"),
       vo::Outcome::OutOfScope,
       "Thermal efficiency of the air-standard Diesel cycle: this capability is not solved for cutoff ratio (rc) "
       "here; it is solved for eta (thermal efficiency of the cycle) and r (compression ratio)."},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Refusal& c : cases) {
    vo::Answer a = vo::solve(pack, c.key, c.inputs, c.target);
    EXPECT_EQ(a.outcome, c.outcome) << c.key << ": " << a.message;
    EXPECT_EQ(a.message, c.message) << c.key;
    EXPECT_FALSE(a.value) << c.key;
  }
}

// Values at the ends of their ranges and of the float range are told as they
// are: a value that lost its digits is refused as lost (never listed among
// several values the range forbids, never called impossible), one far
// outside its range is refused with its own value, one that cannot be put
// back into the relation within the float range is named as such, and one
// that cannot be told from an open end is that end. The values quoted come
// from mpmath at 50 digits on the floats as given: cop = Tc/(Th - Tc) =
// -1.00000000556; eps = Q/(Cmin (Thi - Tci)) = 1.23072518286e211; eta =
// ((P2/P1)^(2/7) - 1) T1/(T2 - T1) =
// 2.86881e-15, a noise-level value of its computation; Cr = 0.99999999990969
// (the stored form loses every digit near Cr = 1 at small N); D =
// +-0.0050320459952896 (both from steps below the float range); M1 = 1
// exactly for equal pressures.
TEST(InputRanges, ValuesAtTheEndsAreToldAsTheyAre) {
  struct Case {
    const char* key;
    std::vector<std::pair<const char*, double>> inputs;
    const char* target;
    vo::Outcome outcome;
    std::string says;  // a part of the message
  };
  const double max = 1.7976931348623157e308;
  const std::string closing = " These inputs cannot all hold at once: check each value and its unit.";
  const std::string cancel =
      "cannot be computed reliably: nearly equal quantities cancel in the formula. Give the inputs with more "
      "significant digits, or check that they are not almost equal by mistake.";
  const std::vector<Case> cases = {
      {"carnot_cop_refrigerator",
       {{"Tc", max}, {"Th", 1e300}},
       "cop",
       vo::Outcome::InvalidInput,
       "with these inputs, coefficient of performance (cop) would come out as -1, which is impossible: it must be "
       "greater than zero." + closing},
      {"heat_rate_effectiveness",
       {{"Q", 4.30429e-195}, {"Cmin", 5.54846e-296}, {"Thi", 6.3033e-111}, {"Tci", 8.85835e-274}},
       "eps",
       vo::Outcome::InvalidInput,
       "with these inputs, heat exchanger effectiveness (eps) would come out as 1.231e+211, which is impossible: it "
       "must be above zero and at most 1." + closing},
      {"compressor_outlet_temperature_air",
       {{"T1", 300}, {"T2", 600}, {"P1", 100000}, {"P2", 100000.000000001}},
       "eta",
       vo::Outcome::OutOfScope,
       "isentropic efficiency of the compressor (eta) " + cancel},
      {"effectiveness_parallel_flow",
       {{"eps", 1.002239899551505e-07}, {"N", 1.00224e-07}},
       "Cr",
       vo::Outcome::OutOfScope,
       "heat capacity rate ratio Cmin/Cmax (Cr) " + cancel},
      {"normal_shock_pressure_air",
       {{"P1", 42076}, {"P2", 42076}},
       "M1",
       vo::Outcome::InvalidInput,
       "Mach number ahead of the shock (M1) would come out as 1, which is impossible: it must be greater than 1, "
       "since the relation holds only for supersonic flow." + closing},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::NamedInputs given;
    for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
    vo::Answer a = vo::solve(pack, c.key, given, std::string(c.target));
    EXPECT_EQ(a.outcome, c.outcome) << c.key << ": " << a.message;
    EXPECT_NE(a.message.find(c.says), std::string::npos) << c.key << ": " << a.message;
    EXPECT_FALSE(a.value) << c.key;
  }
}

// Values whose float evaluation leaves the float range on the way, or lies
// within its rounding of an open end, are told by their value for the
// floats as given: an impossible value is called impossible (never an
// underflow), a value above an open end is a value, a step that overflowed
// and was divided into zero loses nothing, and several roots are all named.
// The values are from mpmath at 50 digits: rho = 2 (P2 - P1)/(v1^2 - v2^2) =
// -2.0e-160; M1 = sqrt((M2^2 + 5)/(7 M2^2 - 1)) = 1.0000000000000010000;
// Haaland's D = 3.7708260660e-9 or 0.015223072084 (both signs of the
// logarithm); W = 0.621945 pv/(P - pv) = 0.12458059375237290638; Ti = Tinf
// where T = Tinf, whatever exp(hAt/(rho V c)); Swamee-Jain's eps =
// 18.527486066792 or 2.3130031392792e-5 (18.529046734866 or 1.4564651157e-16
// at f = 0.29887644414568554); rho = P/(g h) = 9.80665000000000013e-305; h =
// v^2/(g Fr^2) = 7.880208356977754e-289.
TEST(InputRanges, ValuesBeyondTheFloatRangeOnTheWayAreToldByTheirValue) {
  struct Case {
    const char* key;
    std::vector<std::pair<const char*, double>> inputs;
    const char* target;
    vo::Outcome outcome;
    std::vector<std::string> says;  // parts of the message
    double value;                   // the solved value, when solved
  };
  const double max = 1.7976931348623157e308;
  const std::vector<Case> cases = {
      {"bernoulli_horizontal",
       {{"P2", 1e160}, {"P1", 200000}, {"v1", 2}, {"v2", 1e160}},
       "rho",
       vo::Outcome::InvalidInput,
       {"(rho) would come out as -2e-160 kg/m^3, which is impossible: it must be greater than zero."},
       0.0},
      // The same with the sign of the pressure difference turned: 2.0e-160.
      {"bernoulli_horizontal",
       {{"P2", 200000}, {"P1", 1e160}, {"v1", 2}, {"v2", 1e160}},
       "rho",
       vo::Outcome::Solved,
       {},
       2.0e-160},
      {"normal_shock_mach_air", {{"M2", 0.999999999999999}}, "M1", vo::Outcome::Solved, {}, 1.000000000000001},
      {"haaland_friction_factor",
       {{"f", 0.0229606}, {"eps", 2.80331e-05}, {"Re", 3e307}},
       "D",
       vo::Outcome::Ambiguous,
       {"allow 2 values of", "3.771e-09 m", "0.01522 m"},
       0.0},
      {"humidity_ratio_vapour_pressure", {{"pv", 3e307}, {"P", max}}, "W", vo::Outcome::Solved, {}, 0.1245805937523729},
      // hAt/(rho V c) = 1e8: exp of it overflows; 2 it does not.
      {"lumped_capacitance_temperature",
       {{"T", 350}, {"Tinf", 350}, {"h", 5000}, {"A", 10}, {"t", 1e5}, {"rho", 10}, {"V", 0.01}, {"c", 500}},
       "Ti",
       vo::Outcome::Solved,
       {},
       350.0},
      {"lumped_capacitance_temperature",
       {{"T", 350}, {"Tinf", 350}, {"h", 10}, {"A", 1}, {"t", 100}, {"rho", 1000}, {"V", 0.001}, {"c", 500}},
       "Ti",
       vo::Outcome::Solved,
       {},
       350.0},
      {"swamee_jain_friction_factor",
       {{"D", 0.6188}, {"Re", 72.35}, {"f", 0.2989}},
       "eps",
       vo::Outcome::Ambiguous,
       {"allow 2 values of", "18.53 m", "2.313e-05 m"},
       0.0},
      // A relation check that overflows is made precisely: rho = P/(g h).
      {"hydrostatic_gauge_pressure", {{"P", 117679.8}, {"g", 1e308}, {"h", 12}}, "rho", vo::Outcome::Solved, {},
       9.8066500000000001e-305},
      // Fr^2 leaves the float range, and its reciprocal is taken as zero:
      // h = v^2/(g Fr^2).
      {"froude_number",
       {{"g", 7.820446277495152e-16}, {"v", 4.84001980764136e+21}, {"Fr", 1.9496763345039802e+173}},
       "h",
       vo::Outcome::Solved,
       {},
       7.880208356977754e-289},
      // r1 = r2: ln(r2/r1) = 0 divides; no value, however wide the evaluation.
      {"cylinder_conduction",
       {{"k", 15}, {"L", 5}, {"T1", 393.15}, {"T2", 373.15}, {"r1", 1e160}, {"r2", 1e160}},
       "q",
       vo::Outcome::InvalidInput,
       {},
       0.0},
      // The second root, 1.4564651157e-16 m, is noise about zero in floats.
      {"swamee_jain_friction_factor",
       {{"D", 0.6188}, {"Re", 72.35}, {"f", 0.29887644414568554}},
       "eps",
       vo::Outcome::Ambiguous,
       {"allow 2 values of", "18.53 m", "1.456e-16 m"},
       0.0},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::NamedInputs given;
    for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
    vo::Answer a = vo::solve(pack, c.key, given, std::string(c.target));
    EXPECT_EQ(a.outcome, c.outcome) << c.key << ": " << a.message;
    EXPECT_EQ(a.message.find("below the smallest number"), std::string::npos) << c.key << ": " << a.message;
    for (const std::string& part : c.says) EXPECT_NE(a.message.find(part), std::string::npos) << c.key << ": " << a.message;
    if (c.outcome == vo::Outcome::Solved && a.value) { EXPECT_NEAR(*a.value / c.value, 1.0, 4.5e-16) << c.key; }
  }
  // Equal pressures across the shock still give M1 = 1 exactly, refused.
  const vo::NamedInputs equal = {{"P1", text("100 kPa")}, {"P2", text("100 kPa")}};
  EXPECT_EQ(vo::solve(pack, "normal_shock_pressure_air", equal, std::string("M1")).outcome, vo::Outcome::InvalidInput);
}

// What the high-precision step says of a value it shows: the form's exact
// value for the floats as given (an interval at up to 16384 bits), and the
// relation put back at it. A term that every precision would absorb (1 +
// 5.6e-310) widens the interval instead of being lost; a squared
// rearrangement's root of the wrong sign is no value; a cubic's real root
// that cancellation in floats lost is found; exp of 7.5e8 and beyond is no
// overflow; a ratio of two equal radii divides by an exact zero. Every value
// and sentence is checked against mpmath (the relation's equation solved
// at 3000 and 6000 bits, each root put back): h has no real root where q > 0
// and Tb < Tinf (R1, N1) or q < 0 and Tb > Tinf (k); Ti = -0.10029497649128902941
// (R2); Ts = 1.1907187880414119428e-105 (R3), 989.53586626373453439 (R4),
// 3.2794891557505463372e-98 (R5); Ti = Tinf = 300 at hAt/(rho V c) = 7.5e8,
// 1e12 and 1e100; L = -6.4884274119553427566e-156 (the real cube root of a
// negative number, which only a complex branch of the stored forms gives);
// V2 = V1 exp(W/(nRT)) = 9.9999999999999998864e-161; no T1 where r1 = r2 in
// the cylinder, no h where q < 0 and Tb exceeds Tinf by two ulps; the
// spherical shell's T2 = 3.44601891355450731e+138, r1 = 3.8404855303622925643e-304
// and r2 = 4.6463974196119009638e-152, where a form's digits cancel; Ts =
// 1.000000000000000009964679e-100 and Tsur = 2.71182710889219080814876e-67,
// real roots of a cubic whose float forms give a negative value that is no
// root; V1 = V2 exp(-W/(nRT)) = 1.000000000000000006528408e+160 and T1 = T2
// exp(-dS/(m c)) = 67.36424123538304797875753, where nRT and m c leave the
// float range and the relation weighs the value's last digit beyond its size.
// At the very ends of the float range: Blasius' Re = 2.225073858507201115649e-308,
// the spherical shell's r2 = 2.225073858507200889025e-308 and the ideal gas'
// T1 = 2.225073858507200834129e-308 lie a fraction of an ulp below the
// smallest normal float, the flat plate's Rex = 1.797693134862315860023e+308
// and 1.797693134862316045495e+308 a fraction of an ulp (0.76 and 1.69 of
// it) above the largest: each is that end's float, within its bound, and no
// size beyond the range.
TEST(InputRanges, WhatThePreciseStepSaysItShows) {
  struct Case {
    const char* key;
    std::vector<std::pair<const char*, double>> inputs;
    const char* target;
    vo::Outcome outcome;
    const char* says;  // part of the message
    double value;      // the solved value, when solved
  };
  const double max = 1.7976931348623157e308;
  const char* no_value = "no real value of";
  const std::vector<Case> cases = {
      {"infinite_fin_heat_rate",
       {{"q", 1e-323}, {"P", 0.9999999999999999}, {"k", 1e-100}, {"Ac", 1e-250}, {"Tb", 1.0000000000000002}, {"Tinf", 2}},
       "h", vo::Outcome::InvalidInput, no_value, 0.0},
      {"infinite_fin_heat_rate",
       {{"q", 100}, {"P", 0.02}, {"k", 200}, {"Ac", 3e-5}, {"Tb", 373.15}, {"Tinf", 1e300}},
       "h", vo::Outcome::InvalidInput, no_value, 0.0},
      {"lumped_capacitance_temperature",
       {{"T", 1e-160}, {"Tinf", max}, {"h", 1e-310}, {"A", 5e-324}, {"t", 1991.09}, {"rho", 73.0558}, {"V", 4.88509},
        {"c", 5e-324}},
       "Ti", vo::Outcome::InvalidInput, "would come out as -0.1003 K, which is impossible", 0.0},
      {"radiation_heat_transfer_coefficient",
       {{"hr", 5e-324}, {"eps", 0.0516114}, {"sigma", 5.67037e-08}, {"Tsur", 5e-324}},
       "Ts", vo::Outcome::Solved, "", 1.1907187880414119428e-105},
      {"radiation_net_exchange",
       {{"q", 5e-324}, {"eps", 5e-324}, {"sigma", 5.67037e-08}, {"A", 2.43816}, {"Tsur", 989.534}},
       "Ts", vo::Outcome::Solved, "", 989.53586626373453439},
      {"radiation_heat_transfer_coefficient",
       {{"hr", 1e-300}, {"eps", 0.5}, {"sigma", 5.67037e-08}, {"Tsur", 1e-150}},
       "Ts", vo::Outcome::Solved, "", 3.2794891557505463372e-98},
      {"lumped_capacitance_temperature",
       {{"T", 300}, {"Tinf", 300}, {"h", 7.5e8}, {"A", 1}, {"t", 1}, {"rho", 1}, {"V", 1}, {"c", 1}},
       "Ti", vo::Outcome::Solved, "", 300.0},
      {"lumped_capacitance_temperature",
       {{"T", 300}, {"Tinf", 300}, {"h", 1e12}, {"A", 1}, {"t", 1}, {"rho", 1}, {"V", 1}, {"c", 1}},
       "Ti", vo::Outcome::Solved, "", 300.0},
      {"lumped_capacitance_temperature",
       {{"T", 300}, {"Tinf", 300}, {"h", 1e100}, {"A", 1}, {"t", 1}, {"rho", 1}, {"V", 1}, {"c", 1}},
       "Ti", vo::Outcome::Solved, "", 300.0},
      {"grashof_number",
       {{"Gr", 1e-200}, {"g", 1e250}, {"beta", 851.5979817773292}, {"Ts", 1e-160}, {"Tinf", 1e20},
        {"nu", 4823.102453166971}},
       "L", vo::Outcome::InvalidInput, "would come out as -6.488e-156 m, which is impossible", 0.0},
      // v/g = 1: D = sqrt(18 mu / (rho_p - rho)) = 0.0050320459952896147727,
      // though both are subnormal.
      {"stokes_terminal_velocity",
       {{"v", 5e-324}, {"g", 5e-324}, {"rho_p", 2970.75}, {"rho", 5.65872}, {"mu", 0.00417114}},
       "D", vo::Outcome::Solved, "", 0.0050320459952896147727},
      {"isothermal_work_ideal_gas",
       {{"W", 1e200}, {"n", 1e-323}, {"R", 3.585883593454971e287}, {"T", 1e300}, {"V1", 1e-160}},
       "V2", vo::Outcome::Solved, "", 9.9999999999999998864e-161},
      {"cylinder_conduction",
       {{"q", 5.796199795484778e+103}, {"k", 20588.11668833843}, {"L", 10.422241814896793}, {"T2", 1e+100},
        {"r1", 10.422241814896795}, {"r2", 10.422241814896795}},
       "T1", vo::Outcome::InvalidInput, no_value, 0.0},
      {"infinite_fin_heat_rate",
       {{"q", -1e+160}, {"P", max}, {"k", 537.3789351390235}, {"Ac", 1e+200}, {"Tb", 43.99098155169486},
        {"Tinf", 43.99098155169484}},
       "h", vo::Outcome::InvalidInput, no_value, 0.0},
      {"sphere_conduction",
       {{"q", 4.757621103569385e-166}, {"k", 79.2353513110472}, {"T1", 9.671110448975933e+154}, {"r1", 5e-324},
        {"r2", 1e+300}},
       "T2", vo::Outcome::Solved, "", 3.44601891355450731e+138},
      {"sphere_conduction",
       {{"q", -1.6179596488827083e-29}, {"k", 0.00860152793504088}, {"T1", 3.0000000000000013e+307}, {"T2", 3e+307},
        {"r2", 1e-320}},
       "r1", vo::Outcome::Solved, "", 3.8404855303622925643e-304},
      {"sphere_conduction",
       {{"q", 3.8528580625971385e-268}, {"k", 6.368415107967981e-105}, {"T1", 6718.14376477205}, {"T2", 1e-20},
        {"r1", 7.166258812467181e-169}},
       "r2", vo::Outcome::Solved, "", 4.6463974196119009638e-152},
      {"radiation_heat_transfer_coefficient",
       {{"hr", 1e-300}, {"eps", 1e-160}, {"sigma", 1e160}, {"Tsur", 1e-250}},
       "Ts", vo::Outcome::Solved, "", 1.000000000000000009964679e-100},
      {"radiation_heat_transfer_coefficient",
       {{"hr", 1e-200}, {"eps", 0.0516114}, {"sigma", 9.715571821478292}, {"Ts", 1e-250}},
       "Tsur", vo::Outcome::Solved, "", 2.71182710889219080814876e-67},
      {"isothermal_work_ideal_gas",
       {{"W", 0.005275884843817646}, {"n", 1e160}, {"R", 5.545329297247136}, {"T", 1e160}, {"V2", 1e160}},
       "V1", vo::Outcome::Solved, "", 1.000000000000000006528408e+160},
      {"entropy_change_incompressible",
       {{"dS", 1e-20}, {"m", max}, {"c", 3e307}, {"T2", 67.36424123538305}},
       "T1", vo::Outcome::Solved, "", 67.36424123538304797875753},
      // T1 = T2 with q not zero: no r1, however near r2 (not a size below
      // the float range).
      {"sphere_conduction",
       {{"q", -4.0103495524712975e-225}, {"k", 0.0036914683693947607}, {"T1", 1.0000000000000004e+100},
        {"T2", 1.0000000000000004e+100}, {"r2", 2.2250738585072014e-308}},
       "r1", vo::Outcome::InvalidInput, no_value, 0.0},
      // ln(r2/r1) = -1.671e-460: r1 = r2 e^1.671e-460 =
      // 8.37259724357749898240865108153e-31 rounds to r2, where the float
      // relation divides by ln 1 = 0.
      {"cylinder_conduction",
       {{"q", 836.6452831547651}, {"k", 2.2250738585072014e-308}, {"L", 1e50}, {"T1", 2.2250738585072014e-308},
        {"T2", 1e-200}, {"r2", 8.372597243577499e-31}},
       "r1", vo::Outcome::Solved, "", 8.37259724357749898240865108153e-31},
      // Exactly zero, where T2/T1 or h A overflows in floats: m c ln 1 and
      // h A (Ts - Tinf) at Ts = Tinf.
      {"entropy_change_incompressible",
       {{"m", 7.697691470904482}, {"c", 624.3495475541755}, {"T2", 1e-323}, {"T1", 1e-323}},
       "dS", vo::Outcome::Solved, "", 0.0},
      {"newton_cooling",
       {{"h", 8.831487840871987e+230}, {"A", 1e300}, {"Ts", 8041.302323877062}, {"Tinf", 8041.302323877062}},
       "q", vo::Outcome::Solved, "", 0.0},
      // Just beyond an end of the float range, by less than its rounding.
      {"blasius_friction_factor", {{"f", 2.590600034496165e+76}}, "Re", vo::Outcome::Solved, "",
       2.225073858507201115649e-308},
      {"sphere_conduction",
       {{"q", -1e+300}, {"k", 22093.44560929713}, {"T1", 1e+20}, {"T2", 1.624735214258439},
        {"r1", 2.225073858507201e-308}},
       "r2", vo::Outcome::Solved, "", 2.225073858507200889025e-308},
      {"entropy_change_ideal_gas",
       {{"ds", -33650.983926804256}, {"cp", 834.8106910965884}, {"R", 89.83846064654678},
        {"T2", 2.2250738585072014e-308}, {"P1", 1e-160}, {"P2", 472.72754161151784}},
       "T1", vo::Outcome::Solved, "", 2.225073858507200834129e-308},
      // Rex itself rounds past the largest float; max stands for it.
      {"flat_plate_laminar_local_nusselt", {{"Nux", 2.0661532481520992e+50}, {"Pr", 1e-310}}, "Rex",
       vo::Outcome::Solved, "", max},
      {"flat_plate_laminar_local_nusselt", {{"Nux", 2.0661532481521015e+70}, {"Pr", 1e-250}}, "Rex",
       vo::Outcome::Solved, "", max},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::NamedInputs given;
    for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
    vo::Answer a = vo::solve(pack, c.key, given, std::string(c.target));
    EXPECT_EQ(a.outcome, c.outcome) << c.key << " for " << c.target << ": " << a.message;
    EXPECT_NE(a.message.find(c.says), std::string::npos) << c.key << " for " << c.target << ": " << a.message;
    if (c.outcome == vo::Outcome::Solved && a.value && c.value == 0.0) {
      EXPECT_EQ(*a.value, 0.0) << c.key << " for " << c.target;
    } else if (c.outcome == vo::Outcome::Solved && a.value) {
      // Within the 1e-5 the solver vouches for (a cubic's root once came out 21 % off here).
      EXPECT_NEAR(*a.value / c.value, 1.0, 1e-12) << c.key << " for " << c.target;
    }
  }
}

// The ends of the ranges and a percentage written with % are answers.
TEST(InputRanges, TheEndsOfTheRangesSolve) {
  const vo::Pack& pack = tf::thermofluids_pack();
  struct Case {
    const char* key;
    vo::NamedInputs inputs;
    std::optional<std::string> target;
    double want;
    double tolerance;
  };
  const std::vector<Case> cases = {
      // rho g Q H / eta: 1000 * 9.80665 * 0.01 * 80 = 7845.32 W at eta = 1.
      {"pump_shaft_power", pump_with("1"), std::nullopt, 7845.32, 1e-12},
      {"pump_shaft_power", pump_with("100 %"), std::nullopt, 7845.32, 1e-12},
      {"pump_shaft_power", pump_with("70 %"), std::nullopt, 7845.32 / 0.7, 1e-12},
      // sqrt((M1^2 + 5) / (7 M1^2 - 1)) at M1 = 2: sqrt(9 / 27).
      {"normal_shock_mach_air", {{"M1", text("2")}}, std::nullopt, 0.57735026918962576451, 1e-13},
      // (7 M1^2 - 1) / 6 P1 at M1 = 1.0001: 1.000233345 P1.
      {"normal_shock_pressure_air", {{"P1", text("100 kPa")}, {"M1", text("1.0001")}}, std::nullopt, 100023.3345,
       1e-12},
  };
  for (const Case& c : cases) {
    vo::Answer a = vo::solve(pack, c.key, c.inputs, c.target);
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << c.key << ": " << a.message;
    EXPECT_NEAR(*a.value / c.want, 1.0, c.tolerance) << c.key;
  }
}

// A fraction computed from inputs that make it exactly 1 in decimal is 1,
// never above, and never refused: the rounding of the computation lies far
// inside the answer's own error bound. The inputs are typed to four to six
// digits and the last one is the exact decimal product of the others (found
// with python's fractions: Q = Cmin (Thi - Tci); P = rho g Q H with
// g = 9.80665 m/s^2; q = sigma A (Ts^4 - Tsur^4) with sigma = 5.670374419e-8
// W/(m^2 K^4)).
TEST(InputRanges, AFractionThatIsExactlyOneIsSolved) {
  const vo::Pack& pack = tf::thermofluids_pack();
  struct Case {
    const char* key;
    vo::NamedInputs inputs;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"heat_rate_effectiveness", {{"Cmin", text("500 W/K")}, {"Thi", text("350.5 K")}, {"Tci", text("300.1 K")}, {"Q", text("25200 W")}}, "eps"},
      {"pump_shaft_power", {{"rho", text("850 kg/m^3")}, {"Q", text("0.127 m^3/s")}, {"H", text("43.2 m")}, {"P", text("45732.723876 W")}}, "eta"},
      {"heat_rate_effectiveness", {{"Cmin", text("5075.6 W/K")}, {"Thi", text("558.44 K")}, {"Tci", text("267.19 K")}, {"Q", text("1478268.5 W")}}, "eps"},
      {"heat_rate_effectiveness", {{"Cmin", text("433.5 W/K")}, {"Thi", text("512.84 K")}, {"Tci", text("294.35 K")}, {"Q", text("94715.415 W")}}, "eps"},
      {"heat_rate_effectiveness", {{"Cmin", text("1861.1 W/K")}, {"Thi", text("486.51 K")}, {"Tci", text("255.16 K")}, {"Q", text("430565.485 W")}}, "eps"},
      {"heat_rate_effectiveness", {{"Cmin", text("127.6 W/K")}, {"Thi", text("528.01 K")}, {"Tci", text("286.48 K")}, {"Q", text("30819.228 W")}}, "eps"},
      {"heat_rate_effectiveness", {{"Cmin", text("5839.4 W/K")}, {"Thi", text("462.46 K")}, {"Tci", text("295.29 K")}, {"Q", text("976172.498 W")}}, "eps"},
      {"heat_rate_effectiveness", {{"Cmin", text("2715.1 W/K")}, {"Thi", text("476.82 K")}, {"Tci", text("294.91 K")}, {"Q", text("493903.841 W")}}, "eps"},
      {"pump_shaft_power", {{"rho", text("917.9 kg/m^3")}, {"Q", text("0.1941 m^3/s")}, {"H", text("163.34 m")}, {"P", text("285386.96445370629 W")}}, "eta"},
      {"pump_shaft_power", {{"rho", text("653.7 kg/m^3")}, {"Q", text("0.8003 m^3/s")}, {"H", text("10.28 m")}, {"P", text("52740.60314383182 W")}}, "eta"},
      {"pump_shaft_power", {{"rho", text("947.1 kg/m^3")}, {"Q", text("0.4834 m^3/s")}, {"H", text("149.99 m")}, {"P", text("673419.15176635869 W")}}, "eta"},
      {"pump_shaft_power", {{"rho", text("528.1 kg/m^3")}, {"Q", text("0.6601 m^3/s")}, {"H", text("93.19 m")}, {"P", text("318578.077806860935 W")}}, "eta"},
      {"pump_shaft_power", {{"rho", text("1090.5 kg/m^3")}, {"Q", text("0.1343 m^3/s")}, {"H", text("30.29 m")}, {"P", text("43503.242834053275 W")}}, "eta"},
      {"radiation_net_exchange", {{"A", text("7.374 m^2")}, {"Ts", text("1073.7 K")}, {"Tsur", text("283.3 K")}, {"q", text("553014.64077281470698563382144 W")}}, "eps"},
      {"radiation_net_exchange", {{"A", text("6.396 m^2")}, {"Ts", text("1009 K")}, {"Tsur", text("281.1 K")}, {"q", text("373646.391829859613869138195916 W")}}, "eps"},
      {"radiation_net_exchange", {{"A", text("3.594 m^2")}, {"Ts", text("1053 K")}, {"Tsur", text("298.7 K")}, {"q", text("248932.828860183469162049037954 W")}}, "eps"},
      {"radiation_net_exchange", {{"A", text("6.024 m^2")}, {"Ts", text("1199.1 K")}, {"Tsur", text("295.1 K")}, {"q", text("703594.27253482399368773811456 W")}}, "eps"},
      {"radiation_net_exchange", {{"A", text("8.238 m^2")}, {"Ts", text("671.8 K")}, {"Tsur", text("250.6 K")}, {"q", text("93304.36532655203348793436416 W")}}, "eps"},
      {"radiation_net_exchange", {{"A", text("5.643 m^2")}, {"Ts", text("1246.6 K")}, {"Tsur", text("273.5 K")}, {"q", text("770944.050606795460706929247487 W")}}, "eps"},
  };
  for (const Case& c : cases) {
    vo::Answer a = vo::solve(pack, c.key, c.inputs, std::string(c.target));
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << c.key << ": " << a.message;
    EXPECT_LE(*a.value, 1.0) << c.key;
    EXPECT_NEAR(*a.value, 1.0, 1e-14) << c.key;
  }
  // The first two reach exactly 1 in floating point too.
  EXPECT_EQ(*vo::solve(pack, cases[0].key, cases[0].inputs, std::string("eps")).value, 1.0);
  EXPECT_EQ(*vo::solve(pack, cases[1].key, cases[1].inputs, std::string("eta")).value, 1.0);
}

// Every relation target without a stored form is refused with the sentence
// that says so, whatever the other inputs; the Mach number of the isentropic
// stagnation pressure has a form and gives its value.
TEST(InputRanges, TargetsWithoutAFormAreNotSolvedHere) {
  const vo::Pack& pack = tf::thermofluids_pack();
  std::vector<std::string> seen;
  for (const vo::Relation& r : pack.relations) {
    for (const vo::Symbol& target : r.symbols) {
      auto forms = r.forms.find(target.name);
      if (forms != r.forms.end() && !forms->second.empty()) continue;
      seen.push_back(r.key + "/" + target.name);
      vo::NamedInputs in;
      for (const vo::Symbol& s : r.symbols) {
        if (s.name == target.name || s.default_value) continue;
        in.emplace_back(s.name, vo::InputValue::real(s.range.admits(2.0) ? 2.0 : 0.5));
      }
      vo::Answer a = vo::solve(pack, r.key, in, target.name);
      EXPECT_EQ(a.outcome, vo::Outcome::OutOfScope) << r.key << "/" << target.name << ": " << a.message;
      EXPECT_EQ(a.message.rfind(r.name + ": this capability is not solved for ", 0), 0u) << a.message;
      EXPECT_EQ(a.solved_for, target.name);
    }
  }
  EXPECT_EQ(seen, std::vector<std::string>{"diesel_efficiency_air/rc"});

  // sqrt(5 ((P0 / P)^(2/7) - 1)) at P0 / P = 1.5, by high-precision evaluation.
  vo::Answer m = vo::solve(pack, "stagnation_pressure_air", {{"P0", text("150 kPa")}, {"P", text("100 kPa")}},
                           std::string("M"));
  ASSERT_EQ(m.outcome, vo::Outcome::Solved) << m.message;
  EXPECT_NEAR(*m.value, 0.78365892451228679606, 2e-16);
  // Nearly equal pressures: the form through log1p and expm1 keeps the digits
  // (sqrt(5 expm1(2/7 log1p((P0 - P) / P))) with P0 the float nearest
  // 100000.0001, by high-precision evaluation).
  m = vo::solve(pack, "stagnation_pressure_air", {{"P0", text("100000.0001 Pa")}, {"P", text("100000 Pa")}},
                std::string("M"));
  ASSERT_EQ(m.outcome, vo::Outcome::Solved) << m.message;
  EXPECT_NEAR(*m.value / 3.7796448191790803592e-5, 1.0, 1e-9);
}

// A relative humidity written "60 %" in a form field is the 0.60 that the
// question reader reads from "60 %": the same answer as RH = 0.6.
TEST(InputRanges, PercentInAProcedureField) {
  const vo::Pack& pack = tf::thermofluids_pack();
  struct Case {
    const char* key;
    vo::NamedInputs rest;
  };
  const std::vector<Case> cases = {
      {"dew_point_temperature", {{"T", text("25 °C")}}},
      {"wet_bulb_temperature", {{"T", text("30 °C")}, {"P", text("101325 Pa")}}},
      {"humidity_ratio_from_relative_humidity", {{"T", text("30 °C")}, {"P", text("101325 Pa")}}},
  };
  for (const Case& c : cases) {
    vo::NamedInputs fraction = c.rest, percent = c.rest, tight = c.rest;
    fraction.emplace_back("RH", vo::InputValue::real(0.6));
    percent.emplace_back("RH", text("60 %"));
    tight.emplace_back("RH", text("60%"));
    vo::Answer want = vo::solve(pack, c.key, fraction, std::nullopt);
    ASSERT_EQ(want.outcome, vo::Outcome::Solved) << c.key << ": " << want.message;
    for (const vo::NamedInputs* in : {&percent, &tight}) {
      vo::Answer got = vo::solve(pack, c.key, *in, std::nullopt);
      ASSERT_EQ(got.outcome, vo::Outcome::Solved) << c.key << ": " << got.message;
      EXPECT_EQ(*got.value, *want.value) << c.key;
    }
  }
  // The documented question with "RH = 60%" binds the same 0.6.
  const vo::Json r = vo::ask(pack, "Dew point temperature: T = 25 °C, RH = 60%");
  ASSERT_EQ(vo::json_string(r, "outcome"), "SOLVED") << vo::json_string(r, "message");
  vo::Answer form = vo::solve(pack, "dew_point_temperature", {{"T", text("25 °C")}, {"RH", text("60 %")}}, std::nullopt);
  const vo::Json* answer = r.find("answer");
  ASSERT_NE(answer, nullptr);
  const vo::Json* value = answer->find("value");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->as_f64(), form.value);
  // Without %, 60 is refused by the procedure with how a percentage is written.
  vo::Answer sixty = vo::solve(pack, "dew_point_temperature", {{"T", text("25 °C")}, {"RH", text("60")}}, std::nullopt);
  EXPECT_EQ(sixty.outcome, vo::Outcome::InvalidInput);
  EXPECT_NE(sixty.message.find("(or a percentage written with %)"), std::string::npos) << sixty.message;
}

// Asked in words, the same inputs are refused, not solved.
TEST(InputRanges, QuestionsMeetTheSameRules) {
  const vo::Pack& pack = tf::thermofluids_pack();
  struct Case {
    const char* question;
    const char* key;
    const char* says;
  };
  const Case cases[] = {
      {"Air meets a normal shock at Mach 0.8: Mach number behind the shock?", "normal_shock_mach_air",
       "only for supersonic flow"},
      {"Air at 80 kPa meets a normal shock at Mach 0.7. What is the pressure behind the shock?",
       "normal_shock_pressure_air", "only for supersonic flow"},
      {"What shaft power does a pump with efficiency 70 need to deliver 0.01 m^3/s of water with density 1000 "
       "kg/m^3 against a head of 80 m?",
       "pump_shaft_power", "(a percentage is written with %, as in \"70 %\")"},
  };
  for (const Case& c : cases) {
    const vo::Json r = vo::ask(pack, c.question);
    EXPECT_EQ(vo::json_string(r, "outcome"), "INVALID_INPUT") << c.question;
    EXPECT_EQ(vo::json_string(r, "capability"), c.key) << c.question;
    EXPECT_NE(vo::json_string(r, "message").find(c.says), std::string::npos) << vo::json_string(r, "message");
  }
}

// A figure sweeps a fraction written with % over the same span as the same
// value written as a plain number: the limit 1 is compared with the value in
// the unit it was written in (100 %), not with the number as written (70).
TEST(InputRanges, APercentSweepsTheSpanOfItsFraction) {
  const vo::Pack& pack = tf::thermofluids_pack();
  // The positions of the sweep of `name`, in the unit its value was written in.
  auto positions = [&](const char* key, const vo::NamedInputs& in, const char* name) {
    vo::Answer a = vo::solve(pack, key, in, std::nullopt);
    EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    std::optional<vo::FigureContext> context = vo::build_figure_context(pack, key, a, in);
    EXPECT_TRUE(context);
    std::vector<double> out;
    if (!context) return out;
    for (const vo::SweepCandidate& c : vo::construct_sweep_candidates(*context))
      if (c.input_name == name) out = vo::sweep_positions(c, 41);
    return out;
  };
  struct Case {
    const char* key;
    vo::NamedInputs rest;
    const char* name;
    const char* percent;
    const char* plain;
  };
  const std::vector<Case> cases = {
      {"pump_shaft_power", kPump, "eta", "70 %", "0.7"},
      // Near the top the span stops at 100 % and at 1 alike.
      {"pump_shaft_power", kPump, "eta", "95 %", "0.95"},
      {"radiation_heat_transfer_coefficient", {{"Ts", text("400 K")}, {"Tsur", text("300 K")}}, "eps", "80%",
       "0.8"},
  };
  for (const Case& c : cases) {
    vo::NamedInputs percent = c.rest, plain = c.rest;
    percent.emplace_back(c.name, text(c.percent));
    plain.emplace_back(c.name, text(c.plain));
    const std::vector<double> p = positions(c.key, percent, c.name);
    const std::vector<double> f = positions(c.key, plain, c.name);
    ASSERT_FALSE(f.empty()) << c.key << " " << c.plain;
    ASSERT_EQ(p.size(), f.size()) << c.key << " " << c.percent;
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i] / 100.0, f[i], 1e-12) << c.key << " " << i;
    EXPECT_LE(f.back(), 1.0) << c.key;
    EXPECT_LT(f.front(), 0.5 * f.back()) << c.key;  // a span, not a sliver
  }
}
