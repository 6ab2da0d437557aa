// The procedures' worked examples and refusals as the engine answers them.
#include <cmath>
#include <vector>

#include "tf/procedures.hpp"
#include "tf_fixture.hpp"

namespace {

using tf_test::answer_value;
using tf_test::near_rel;
using tf_test::solve;

// One named output of an answer with its expected value; rel is the relative tolerance handed to
// near_rel, and 0 selects exact double equality.
struct Expect {
  const char* name;
  double value;
  double rel;  // 0 for an exact value
};

// The ASSERT on the outcome returns from this helper only, so the calling test goes on to its next
// case. An empty expected list checks only that the inputs solve, which is how the accepted range
// ends below are written.
void expect_solved(const vo::Answer& a, std::initializer_list<Expect> expected) {
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  for (const Expect& e : expected) {
    if (e.rel == 0)
      EXPECT_EQ(answer_value(a, e.name), e.value) << a.name << " " << e.name;
    else
      EXPECT_TRUE(near_rel(answer_value(a, e.name), e.value, e.rel)) << a.name << " " << e.name;
  }
}

TEST(Worked, FrictionFinsAndConvection) {
  expect_solved(solve("colebrook_friction_factor", {{"Re", 1e5}, {"eD", 2e-4}}), {{"f", 1.90e-2, 5e-3}});
  // Re = 4000 and eD of 0 and 0.05 are the inclusive ends of the accepted ranges; 3999.999 and
  // 0.0500001 are refused in the Refusals test.
  expect_solved(solve("colebrook_friction_factor", {{"Re", 4000}, {"eD", 0}}), {});
  expect_solved(solve("colebrook_friction_factor", {{"Re", 4000}, {"eD", 0.05}}), {});
  // Here m² = 4h/(kD) = 4·50/(200·0.005) = 200, so mL = √200·0.05 = 1/√2, and the efficiency
  // tanh(mL)/mL equals √2·tanh(1/√2), about 0.86.
  expect_solved(solve("pin_fin_efficiency", {{"h", 50}, {"k", 200}, {"D", 0.005}, {"L", 0.05}}),
                {{"efficiency", std::sqrt(2.0) * std::tanh(1 / std::sqrt(2.0)), 1e-15}, {"mL", 1 / std::sqrt(2.0), 1e-15}});
  expect_solved(solve("gnielinski_nusselt", {{"Re", 50000}, {"Pr", 5}, {"f", 0.021}}), {{"Nu", 286, 2e-3}});
  expect_solved(solve("churchill_chu_vertical_plate", {{"Ra", 1e9}, {"Pr", 0.71}}), {{"Nu", 123, 3e-3}});
  expect_solved(solve("churchill_bernstein_cylinder", {{"Re", 10000}, {"Pr", 0.7}}), {{"Nu", 53.3, 1e-3}});
  // Range ends that are accepted.
  expect_solved(solve("gnielinski_nusselt", {{"Re", 3000}, {"Pr", 0.5}, {"f", std::nextafter(0.2, 0.0)}}), {});
  // Re = 5e6 and Pr = 2000 are the inclusive upper ends.
  expect_solved(solve("gnielinski_nusselt", {{"Re", 5e6}, {"Pr", 2000}, {"f", 0.01}}), {});
  // Ra = 1e13 is accepted; 1.0000001e13 is refused.
  expect_solved(solve("churchill_chu_vertical_plate", {{"Ra", 1e13}, {"Pr", 0.71}}), {});
  // Re·Pr = 1·0.2 sits exactly on the lower bound Re·Pr >= 0.2 and is accepted.
  expect_solved(solve("churchill_bernstein_cylinder", {{"Re", 1}, {"Pr", 0.2}}), {});
}

// Temperatures are in kelvin and pressures in pascals; the expected values are rounded figures
// checked to their stated relative tolerances.
TEST(Worked, Psychrometrics) {
  expect_solved(solve("saturation_vapour_pressure", {{"T", 298.15}}), {{"p_sat", 3.17e3, 2e-3}});
  expect_solved(solve("saturation_vapour_pressure", {{"T", 373.15}}), {{"p_sat", 101.4e3, 1e-3}});
  // 0 °C and 0.01 °C, giving 611 and 612 Pa.
  expect_solved(solve("saturation_vapour_pressure", {{"T", 273.15}}), {{"p_sat", 611, 1e-3}});
  expect_solved(solve("saturation_vapour_pressure", {{"T", 273.16}}), {{"p_sat", 612, 1e-3}});
  // 173.15 K and 473.15 K are -100 °C and 200 °C, the accepted ends; 173.14 and 473.16 are refused
  // below.
  expect_solved(solve("saturation_vapour_pressure", {{"T", 173.15}}), {{"p_sat", 1.41e-3, 5e-3}});
  expect_solved(solve("saturation_vapour_pressure", {{"T", 473.15}}), {{"p_sat", 1.56e6, 5e-3}});
  expect_solved(solve("humidity_ratio_from_relative_humidity", {{"T", 303.15}, {"RH", 0.5}, {"P", 101325}}),
                {{"W", 1.33e-2, 3e-3}, {"p_v", 2.12e3, 3e-3}});
  expect_solved(solve("dew_point_temperature", {{"T", 298.15}, {"RH", 0.6}}),
                {{"T_dew", 273.15 + 16.7, 2e-4}, {"p_v", 1.90e3, 3e-3}});
  // A dry bulb below freezing, -10 °C, with a dew point of -17.6 °C.
  expect_solved(solve("dew_point_temperature", {{"T", 263.15}, {"RH", 0.5}}),
                {{"T_dew", 273.15 - 17.6, 2e-4}, {"p_v", 130, 3e-3}});
  expect_solved(solve("wet_bulb_temperature", {{"T", 303.15}, {"RH", 0.4}, {"P", 101325}}),
                {{"T_wb", 273.15 + 20.1, 2e-4}, {"W", 1.06e-2, 3e-3}});
  expect_solved(solve("wet_bulb_temperature", {{"T", 263.15}, {"RH", 0.5}, {"P", 101325}}),
                {{"T_wb", 273.15 - 11.6, 2e-4}, {"W", 7.99e-4, 3e-3}});
  // Saturated air: no search, the dry bulb itself.
  expect_solved(solve("wet_bulb_temperature", {{"T", 303.15}, {"RH", 1}, {"P", 101325}}),
                {{"T_wb", 303.15, 0}, {"W", 2.72e-2, 3e-3}});
  // At RH = 1 the dew point is the dry bulb exactly, and p_v must equal, bit for bit, the p_sat
  // that saturation_vapour_pressure returns at the same T.
  vo::Answer dew = solve("dew_point_temperature", {{"T", 298.15}, {"RH", 1}});
  expect_solved(dew, {{"T_dew", 298.15, 0}});
  EXPECT_EQ(answer_value(dew, "p_v"), answer_value(solve("saturation_vapour_pressure", {{"T", 298.15}}), "p_sat"));
}

TEST(Worked, CombustionAndExchangers) {
  // 2 × 15.999 + 3.76 × 2 × 14.007 rounds to the stored constant.
  EXPECT_EQ(2 * 15.999 + 3.76 * 2 * 14.007, 137.33064);
  // For each fuel, the O2 moles per mole of fuel, the air moles (4.76 × O2, e.g. 2 × 4.76 = 9.52
  // for methane) and the stoichiometric air-fuel ratio to 3e-3.
  struct Fuel {
    const char* name;
    double o2, air, afr;
  };
  for (const Fuel& f : std::vector<Fuel>{{"methane", 2, 9.52, 17.1}, {"ethane", 3.5, 16.66, 16.0},
                                         {"propane", 5, 23.8, 15.6}, {"ethylene", 3, 14.28, 14.7},
                                         {"acetylene", 2.5, 11.9, 13.2}, {"hydrogen", 0.5, 2.38, 34.1}}) {
    // The fuel is the only input and comes as text; there are no numbers.
    vo::Answer a = solve("stoichiometric_air_fuel_ratio", {}, {{"fuel", f.name}});
    expect_solved(a, {{"o2_moles", f.o2, 0}, {"air_moles", f.air, 1e-15}, {"afr_stoich", f.afr, 3e-3}});
    // Exactly three outputs with afr_stoich first. values[1]'s text must contain a decimal point,
    // so a whole number of moles such as methane's 2 is still written as a float.
    ASSERT_EQ(a.values.size(), 3u);
    EXPECT_EQ(a.values[0].name, "afr_stoich");
    EXPECT_NE(a.values[1].value.text().find('.'), std::string::npos) << "o2_moles is a float: " << f.name;
  }
  double afr_s = answer_value(solve("stoichiometric_air_fuel_ratio", {}, {{"fuel", "methane"}}), "afr_stoich");
  // Compared exactly: phi = afr_s/afr and excess_air = afr/afr_s − 1 must come from these same
  // operations. With afr_s ≈ 17.1 and afr = 20, phi ≈ 0.855 and excess_air ≈ 0.17.
  expect_solved(solve("equivalence_ratio", {{"afr", 20}}, {{"fuel", "methane"}}),
                {{"phi", afr_s / 20, 0}, {"afr_stoich", afr_s, 0}, {"excess_air", 20 / afr_s - 1, 0}});
  expect_solved(solve("equivalence_ratio", {{"afr", afr_s}}, {{"fuel", "methane"}}), {{"phi", 1, 0}, {"excess_air", 0, 0}});
  // An afr below stoichiometric (12 < 17.1) is a rich mixture: phi above 1 and negative excess
  // air.
  vo::Answer rich = solve("equivalence_ratio", {{"afr", 12}}, {{"fuel", "methane"}});
  EXPECT_GT(answer_value(rich, "phi"), 1);
  EXPECT_LT(answer_value(rich, "excess_air"), 0);
  // Surrounding spaces and letter case are ignored; the Refusals test shows that formulas, other
  // names and inner spaces are refused.
  for (const char* spelling : {" propane ", "PROPANE", "Propane"})
    expect_solved(solve("stoichiometric_air_fuel_ratio", {}, {{"fuel", spelling}}), {{"o2_moles", 5, 0}});

  // Counterflow: dT1 = Th_in − Tc_out = 80 and dT2 = Th_out − Tc_in = 60, so lmtd = 20/ln(80/60) ≈
  // 69.5 K.
  expect_solved(solve("lmtd", {{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}},
                      {{"arrangement", "counterflow"}}),
                {{"lmtd", 20 / std::log(4.0 / 3.0), 1e-13}, {"dT1", 80, 1e-13}, {"dT2", 60, 1e-13}});
  // Parallel flow pairs the inlets and the outlets: dT1 = 120 and dT2 = 20, so lmtd = 100/ln 6 ≈
  // 55.8 K.
  expect_solved(solve("lmtd", {{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}},
                      {{"arrangement", "parallel"}}),
                {{"lmtd", 100 / std::log(6.0), 1e-13}});
  // Balanced counterflow: the mean is the common difference itself.
  expect_solved(solve("lmtd", {{"Th_in", 400}, {"Th_out", 350}, {"Tc_in", 300}, {"Tc_out", 350}},
                      {{"arrangement", "counterflow"}}),
                {{"lmtd", 50, 0}});
  // Th_out equal to Th_in is accepted: a hot stream that holds its temperature passes the
  // direction check. The differences are 70 and 80.
  expect_solved(solve("lmtd", {{"Th_in", 373.15}, {"Th_out", 373.15}, {"Tc_in", 293.15}, {"Tc_out", 303.15}},
                      {{"arrangement", "counterflow"}}),
                {});

  // C_hot is Cmin, so Cr = 0.5 and NTU = 3000/2000 = 1.5, giving eps ≈ 0.69. Then Q =
  // 0.69·2000·120 ≈ 166 kW, Th_out = 423.15 − 83 ≈ 340 K and Tc_out = 303.15 + 41.5 ≈ 345 K.
  expect_solved(solve("hx_effectiveness_ntu",
                      {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
                      {{"arrangement", "counterflow"}}),
                {{"effectiveness", 0.69, 2e-3}, {"Q", 166e3, 2e-3}, {"Th_out", 340, 2e-3}, {"Tc_out", 345, 2e-3}});
  // Balanced counterflow, Cr = 1 and NTU = 1: eps = NTU/(1+NTU) = 0.5 exactly, Q = 0.5·3000·120 =
  // 180 kW, and both outlets meet at 363.15 K.
  expect_solved(solve("hx_effectiveness_ntu",
                      {{"C_hot", 3000}, {"C_cold", 3000}, {"UA", 3000}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
                      {{"arrangement", "counterflow"}}),
                {{"effectiveness", 0.5, 0}, {"Q", 180000, 1e-15}, {"Th_out", 363.15, 1e-15}, {"Tc_out", 363.15, 1e-15}});
  // Balanced parallel flow: eps = (1 − e^(−2·NTU))/2 with NTU = 1.
  expect_solved(solve("hx_effectiveness_ntu",
                      {{"C_hot", 3000}, {"C_cold", 3000}, {"UA", 3000}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
                      {{"arrangement", "parallel"}}),
                {{"effectiveness", (1 - std::exp(-2.0)) / 2, 1e-15}});
}

// A refused input set: the capability, its numeric and text inputs, and the exact message the
// answer must carry.
struct Refusal {
  const char* key;
  tf_test::Numbers numbers;
  tf_test::Texts texts;
  const char* message;
};

// Each expected message is the capability's title, a colon, then the procedure's sentence with a
// closing period; the RH sentence is shared by three capabilities under their own titles.
TEST(Refusals, EverySentenceWithTheCapabilityName) {
  const char* colebrook_re =
      "Darcy friction factor from the Colebrook equation: the Colebrook equation is for turbulent flow: Re must be at "
      "least 4000.";
  const char* colebrook_ed =
      "Darcy friction factor from the Colebrook equation: relative roughness eD must lie between 0 and 0.05.";
  const char* fin = "Efficiency of a pin fin with an insulated tip: h, k, D and L must be positive.";
  const char* sat = "Saturation pressure of water vapour: temperature must lie between -100 °C and 200 °C.";
  const char* rh = "relative humidity must be a fraction between 0 and 1 (or a percentage written with %).";
  const std::string hr = "Humidity ratio from temperature, relative humidity and pressure: ";
  const std::string dp = "Dew-point temperature from dry-bulb temperature and relative humidity: ";
  const std::string wb = "Thermodynamic wet-bulb temperature: ";
  const std::string hr_rh = hr + rh, dp_rh = dp + rh, wb_rh = wb + rh;
  const char* afr = "Equivalence ratio of a fuel-air mixture: the air-fuel ratio must be positive.";
  const char* direction =
      "Log-mean temperature difference of a heat exchanger: the hot stream must cool and the cold stream must warm.";
  const char* cross =
      "Log-mean temperature difference of a heat exchanger: each terminal temperature difference must be positive (the "
      "streams' temperatures cross).";
  const char* rates = "Heat exchanger rating by the effectiveness-NTU method: heat capacity rates and UA must be positive.";
  const char* inlets =
      "Heat exchanger rating by the effectiveness-NTU method: the hot inlet must be hotter than the cold inlet.";
  const char* gn =
      "Gnielinski correlation for turbulent pipe flow: Gnielinski holds for 3000 <= Re <= 5e6, 0.5 <= Pr <= 2000 and "
      "a Darcy friction factor 0 < f < 0.2.";
  const char* cc = "Churchill-Chu correlation for natural convection on a vertical plate: Churchill-Chu holds for 0 < Ra "
                   "<= 1e13 and Pr > 0.";
  const char* cb =
      "Churchill-Bernstein correlation for a cylinder in cross flow: Churchill-Bernstein holds for Re * Pr >= 0.2.";
  // Notable cases: RH = 60 is refused because a percentage must be written with %; RH = 0 and
  // values just above 1 are refused. Re = 100 with eD = 1 breaks both bounds and gets the Re
  // sentence. Re = Pr = −1 gives Re·Pr = 1 yet is still refused with the cylinder's sentence.
  const std::vector<Refusal> cases = {
      {"colebrook_friction_factor", {{"Re", 3999.999}, {"eD", 1e-4}}, {}, colebrook_re},
      {"colebrook_friction_factor", {{"Re", 100}, {"eD", 1}}, {}, colebrook_re},
      {"colebrook_friction_factor", {{"Re", 1e5}, {"eD", -1e-9}}, {}, colebrook_ed},
      {"colebrook_friction_factor", {{"Re", 1e5}, {"eD", 0.0500001}}, {}, colebrook_ed},
      {"pin_fin_efficiency", {{"h", 0}, {"k", 200}, {"D", 0.005}, {"L", 0.05}}, {}, fin},
      {"pin_fin_efficiency", {{"h", 50}, {"k", 200}, {"D", 0.005}, {"L", -0.05}}, {}, fin},
      {"pin_fin_efficiency", {{"h", 50}, {"k", 0}, {"D", 0.005}, {"L", 0.05}}, {}, fin},
      {"saturation_vapour_pressure", {{"T", 573.15}}, {}, sat},
      {"saturation_vapour_pressure", {{"T", 173.14}}, {}, sat},
      {"saturation_vapour_pressure", {{"T", 473.16}}, {}, sat},
      {"humidity_ratio_from_relative_humidity", {{"T", 303.15}, {"RH", 60}, {"P", 101325}}, {}, hr_rh.c_str()},
      {"humidity_ratio_from_relative_humidity", {{"T", 303.15}, {"RH", 0}, {"P", 101325}}, {}, hr_rh.c_str()},
      {"humidity_ratio_from_relative_humidity", {{"T", 900}, {"RH", 1.4}, {"P", 101325}}, {}, hr_rh.c_str()},
      {"humidity_ratio_from_relative_humidity", {{"T", 373.15}, {"RH", 1}, {"P", 101325}}, {},
       "Humidity ratio from temperature, relative humidity and pressure: the total pressure must exceed the vapour "
       "pressure."},
      {"dew_point_temperature", {{"T", 298.15}, {"RH", 1.0000001}}, {}, dp_rh.c_str()},
      {"dew_point_temperature", {{"T", 298.15}, {"RH", -0.5}}, {}, dp_rh.c_str()},
      {"wet_bulb_temperature", {{"T", 303.15}, {"RH", 60}, {"P", 101325}}, {}, wb_rh.c_str()},
      {"wet_bulb_temperature", {{"T", 303.15}, {"RH", 0}, {"P", 101325}}, {}, wb_rh.c_str()},
      {"equivalence_ratio", {{"afr", 0}}, {{"fuel", "methane"}}, afr},
      {"equivalence_ratio", {{"afr", -5}}, {{"fuel", "methane"}}, afr},
      {"equivalence_ratio", {{"afr", 20}}, {{"fuel", "butane"}},
       "fuel: one of methane, ethane, propane, ethylene, acetylene, hydrogen; got 'butane'."},
      {"lmtd", {{"Th_in", 363.15}, {"Th_out", 423.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}}, {{"arrangement", "parallel"}},
       direction},
      {"lmtd", {{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 343.15}, {"Tc_out", 303.15}},
       {{"arrangement", "counterflow"}}, direction},
      {"lmtd", {{"Th_in", 423.15}, {"Th_out", 333.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}}, {{"arrangement", "parallel"}},
       cross},
      {"hx_effectiveness_ntu", {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 0}, {"Th_in", 293.15}, {"Tc_in", 303.15}},
       {{"arrangement", "counterflow"}}, rates},
      {"hx_effectiveness_ntu", {{"C_hot", -1}, {"C_cold", 4000}, {"UA", 10}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
       {{"arrangement", "parallel"}}, rates},
      {"hx_effectiveness_ntu", {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 293.15}, {"Tc_in", 303.15}},
       {{"arrangement", "counterflow"}}, inlets},
      {"hx_effectiveness_ntu", {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 303.15}, {"Tc_in", 303.15}},
       {{"arrangement", "counterflow"}}, inlets},
      {"gnielinski_nusselt", {{"Re", 1000}, {"Pr", 5}, {"f", 0.06}}, {}, gn},
      {"gnielinski_nusselt", {{"Re", 5.0000001e6}, {"Pr", 5}, {"f", 0.02}}, {}, gn},
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 0.49}, {"f", 0.02}}, {}, gn},
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 2001}, {"f", 0.02}}, {}, gn},
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 5}, {"f", 0}}, {}, gn},
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 5}, {"f", 0.2}}, {}, gn},
      {"churchill_chu_vertical_plate", {{"Ra", 0}, {"Pr", 0.7}}, {}, cc},
      {"churchill_chu_vertical_plate", {{"Ra", -5}, {"Pr", 0.7}}, {}, cc},
      {"churchill_chu_vertical_plate", {{"Ra", 1.0000001e13}, {"Pr", 0.7}}, {}, cc},
      {"churchill_chu_vertical_plate", {{"Ra", 1e9}, {"Pr", 0}}, {}, cc},
      {"churchill_chu_vertical_plate", {{"Ra", 1e9}, {"Pr", -1}}, {}, cc},
      {"churchill_bernstein_cylinder", {{"Re", 0.1}, {"Pr", 0.7}}, {}, cb},
      {"churchill_bernstein_cylinder", {{"Re", -1}, {"Pr", -1}}, {}, cb},
  };
  // Each case must be InvalidInput and carry exactly the listed message, title included.
  for (const Refusal& c : cases) {
    vo::Answer a = solve(c.key, c.numbers, c.texts);
    EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput) << c.key << " " << c.message;
    EXPECT_EQ(a.message, c.message) << c.key;
  }
  // Chemical formulas, other names for a fuel and spaces inside a name are refused.
  for (const char* fuel : {"CH4", "natural gas", "meth ane"})
    EXPECT_EQ(solve("stoichiometric_air_fuel_ratio", {}, {{"fuel", fuel}}).outcome, vo::Outcome::InvalidInput) << fuel;
}

// run_native goes straight to the procedure body. Both infinity, which is not below 4000, and NaN
// get the Re sentence, so non-finite Re is refused there too; tf_test::refusal yields the bare
// sentence with no title and no period.
TEST(Refusals, NonFiniteInputsReachingTheBodies) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double Re : {inf, std::nan("")})
    EXPECT_EQ(tf_test::refusal(tf::run_native("colebrook_friction_factor", tf_test::inputs({{"Re", Re}, {"eD", 0.01}}))),
              "the Colebrook equation is for turbulent flow: Re must be at least 4000");
  EXPECT_EQ(tf_test::refusal(tf::run_native("equivalence_ratio", tf_test::inputs({{"afr", std::nan("")}}, {{"fuel", "methane"}}))),
            "the air-fuel ratio must be positive");
}

// Just past the inputs where each method still gives a result that passes its
// re-check (measured against mpmath: see refgen/mpmath_extremes.py for the
// solved side), the procedure refuses with a sentence naming its inputs.
TEST(Refusals, InputsBeyondTheNumericalRangeOfTheMethod) {
  // Shared by three wet-bulb cases below that fail for different reasons.
  const char* const wet_bulb =
      "Thermodynamic wet-bulb temperature: with these T, RH and P the psychrometric equation cannot fix the wet "
      "bulb to the precision its check needs: the air is too dry (its humidity ratio too small, or its dew point "
      "below -100 °C) or its vapour pressure lies too close to P.";
  const char* const rating =
      "Heat exchanger rating by the effectiveness-NTU method: with these C_hot, C_cold, UA, Th_in and Tc_in the heat "
      "rate and the outlet temperatures cannot be computed to the precision their energy balances need.";
  const char* const rating_underflow =
      "Heat exchanger rating by the effectiveness-NTU method: with these C_hot, C_cold, UA, Th_in and Tc_in the heat "
      "rate or a quantity it is computed from is too small for floating-point numbers to carry it to full precision.";
  // The smallest positive subnormal double, about 4.9e-324.
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* key;
    tf_test::Numbers numbers;
    const char* message;
    tf_test::Texts texts = {};
  };
  const Case cases[] = {
      // A vapour pressure 1e-5 below P: W_s of the psychrometric equation
      // loses digits to P - p_ws near its pole at the boiling point.
      {"wet_bulb_temperature", {{"T", 373.15}, {"RH", 0.5}, {"P", 50709.36348493202}}, wet_bulb},
      // Air so dry (W about 8e-9) that the wet bulb's last bit moves the
      // psychrometric equation by more than the residual bound.
      {"wet_bulb_temperature", {{"T", 298.15}, {"RH", 4e-7}, {"P", 101325}}, wet_bulb},
      // Near vacuum: W is about 0.02, but the dew point lies below -100 °C,
      // where the search for it, and so the wet bulb's bracket, ends.
      {"wet_bulb_temperature", {{"T", 300}, {"RH", 1e-7}, {"P", 0.01}}, wet_bulb},
      // A vapour pressure so small that the humidity ratio is a subnormal
      // number with too few digits.
      {"humidity_ratio_from_relative_humidity", {{"T", 303.15}, {"RH", 5e-315}, {"P", 101325}},
       "Humidity ratio from temperature, relative humidity and pressure: with these T, RH and P the humidity ratio "
       "is too small or too large for floating-point numbers to carry it to the precision its check needs."},
      // 4h overflows (h = 4.4e307 still solves).
      {"pin_fin_efficiency", {{"h", 4.5e307}, {"k", 200}, {"D", 0.005}, {"L", 0.05}},
       "Efficiency of a pin fin with an insulated tip: with these h, k, D and L the fin parameter mL leaves the "
       "range of floating-point numbers."},
      // afr / afr_stoich - 1 rounds too close to -1 to give afr back.
      {"equivalence_ratio", {{"afr", 5e-9}},
       "Equivalence ratio of a fuel-air mixture: with this afr the equivalence ratio and the excess air cannot be "
       "computed to the precision their check needs (afr lies too far from the stoichiometric ratio).",
       {{"fuel", "methane"}}},
      // The hot stream's drop (about 1e153 K) lies far below the resolution
      // of its outlet near 3e307 K: the hot balance cannot be met.
      {"hx_effectiveness_ntu",
       {{"C_hot", 30543}, {"C_cold", 1e-150}, {"UA", 515.76}, {"Th_in", 3e307}, {"Tc_in", 457.24}},
       rating,
       {{"arrangement", "parallel"}}},
      // An inlet difference of a millionth of a kelvin at 1000 K: the outlet
      // temperatures round by more than the balances allow.
      {"hx_effectiveness_ntu",
       {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 1000}, {"Tc_in", 1000 - 5e-7}},
       rating,
       {{"arrangement", "counterflow"}}},
      // NTU = UA / Cmin is subnormal and keeps too few digits.
      {"hx_effectiveness_ntu",
       {{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 1e-320}, {"Th_in", 423.15}, {"Tc_in", 303.15}},
       rating_underflow,
       {{"arrangement", "counterflow"}}},
      // The heat rate (about 5e-331 W) underflows to zero.
      {"hx_effectiveness_ntu",
       {{"C_hot", 1e-310}, {"C_cold", 1e-310}, {"UA", 5e-324}, {"Th_in", 1000}, {"Tc_in", 999.9999999}},
       rating_underflow,
       {{"arrangement", "parallel"}}},
      // Air too dry for the dew-point bracket.
      {"dew_point_temperature", {{"T", 298.15}, {"RH", 1e-7}},
       "Dew-point temperature from dry-bulb temperature and relative humidity: RH is too low at this T: the dew "
       "point would lie below -100 °C, where the saturation-pressure correlation ends."},
      // A fin so long that mL overflows.
      {"pin_fin_efficiency", {{"h", 1e300}, {"k", 1e-300}, {"D", 1e-10}, {"L", 1.0}},
       "Efficiency of a pin fin with an insulated tip: with these h, k, D and L the fin parameter mL leaves the "
       "range of floating-point numbers."},
      // A friction factor so small that f/8 underflows: the re-check divides by zero.
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 5}, {"f", 5e-324}},
       "Gnielinski correlation for turbulent pipe flow: with these Re, Pr and f the Nusselt number leaves the range "
       "or the precision of floating-point numbers."},
      // The largest f whose eighth still underflows to zero (5 x the smallest
      // subnormal solves).
      {"gnielinski_nusselt", {{"Re", 1e4}, {"Pr", 5}, {"f", 4 * tiny}},
       "Gnielinski correlation for turbulent pipe flow: with these Re, Pr and f the Nusselt number leaves the range "
       "or the precision of floating-point numbers."},
  };
  // As in the earlier table: InvalidInput with exactly the listed sentence.
  for (const Case& c : cases) {
    vo::Answer a = solve(c.key, c.numbers, c.texts);
    EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput) << c.key;
    EXPECT_EQ(a.message, c.message) << c.key;
  }
}

// RH = p_low/p_dry puts the dew point 5e-10 K above -100 °C, the end of the saturation-pressure
// range. The refusal is then the temperature-range sentence, not the precision sentence used for
// drier air.
TEST(Withheld, WetBulbWithDewPointAtTheRangeEndIsRefused) {
  double p_low = tf::p_ws(vo::PyValue::from_float(173.15 + 5e-10))->float_value();
  double p_dry = tf::p_ws(vo::PyValue::from_float(298.15))->float_value();
  vo::Answer a = solve("wet_bulb_temperature", {{"T", 298.15}, {"RH", p_low / p_dry}, {"P", 101325}});
  EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
  EXPECT_EQ(a.message, "Thermodynamic wet-bulb temperature: temperature must lie between -100 °C and 200 °C.");
}

// Whenever the vapour pressure lies below P a wet bulb exists below the
// boiling point at P, also for a dry bulb far above it (dryers, ovens). Over
// 60-200 °C, dry to nearly saturated air and pressures from a vacuum dryer's
// to a pressure vessel's, every such state solves, with the wet bulb between
// the dew point and the smaller of the dry bulb and the boiling point.
TEST(Worked, WetBulbOfHotAirBelowTheBoilingPoint) {
  // Saturation pressure in Pa at T in kelvin, read from the procedures' own correlation.
  auto p_ws = [](double T) { return tf::p_ws(vo::PyValue::from_float(T))->float_value(); };
  int solved = 0;
  // 5 pressures × 15 dry bulbs × 7 humidities gives 525 states before filtering.
  for (double P : {20000.0, 50000.0, 101325.0, 200000.0, 500000.0}) {
    for (int celsius = 60; celsius <= 200; celsius += 10) {
      const double T = celsius + 273.15;
      for (double RH : {0.002, 0.01, 0.03, 0.1, 0.3, 0.6, 0.95}) {
        // Only states whose vapour pressure lies below P are asked. At 200 °C, p_ws ≈ 1.56 MPa, so
        // RH = 0.95 exceeds even 500 kPa and is skipped.
        if (!(RH * p_ws(T) < P)) continue;
        const vo::Answer a = solve("wet_bulb_temperature", {{"T", T}, {"RH", RH}, {"P", P}});
        ASSERT_EQ(a.outcome, vo::Outcome::Solved) << T << " K, RH " << RH << ", " << P << " Pa: " << a.message;
        const double T_wb = answer_value(a, "T_wb");
        const double T_dew = answer_value(solve("dew_point_temperature", {{"T", T}, {"RH", RH}}), "T_dew");
        // The wet bulb lies strictly above the dew point and below the dry bulb, and its
        // saturation pressure stays below P, so it is below the boiling point at P.
        EXPECT_LT(T_dew, T_wb) << T << " " << RH << " " << P;
        EXPECT_LT(T_wb, T) << T << " " << RH << " " << P;
        EXPECT_LT(p_ws(T_wb), P) << T << " " << RH << " " << P;
        ++solved;
      }
    }
  }
  // More than 350 of the 525 states must pass the filter and solve.
  EXPECT_GT(solved, 350);
}

// At 100 °C and saturation, P is only 3 Pa above the vapour pressure. The state is still solved,
// and the humidity ratio exceeds 1e4.
TEST(Withheld, WideOpenPressureGivesAHugeHumidityRatio) {
  double p_v = tf::p_ws(vo::PyValue::from_float(373.15))->float_value();
  vo::Answer a = solve("humidity_ratio_from_relative_humidity", {{"T", 373.15}, {"RH", 1}, {"P", p_v + 3}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_GT(answer_value(a, "W"), 1e4);
}

}  // namespace
