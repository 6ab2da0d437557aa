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
      {"pump_shaft_power", pump_with("1.3"), std::nullopt, vo::Outcome::InvalidInput,
       pump + "pump efficiency (eta) must be above zero and at most 1, but it was given as 1.3 (a percentage is "
              "written with %, as in \"1.3 %\"). Check this input."},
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
      {"compressor_outlet_temperature_air",
       {{"T1", text("300 K")}, {"P1", text("100 kPa")}, {"P2", text("800 kPa")}, {"eta", text("1.15")}},
       std::nullopt, vo::Outcome::InvalidInput,
       "Actual outlet temperature of an adiabatic air compressor: isentropic efficiency of the compressor (eta) must "
       "be above zero and at most 1, but it was given as 1.15 (a percentage is written with %, as in \"1.15 %\"). "
       "Check this input."},
      {"radiation_heat_transfer_coefficient", {{"eps", text("90")}, {"Ts", text("400 K")}, {"Tsur", text("300 K")}},
       std::nullopt, vo::Outcome::InvalidInput,
       "Linearised radiation heat transfer coefficient: emissivity of the surface (eps) must be above zero and at "
       "most 1, but it was given as 90 (a percentage is written with %, as in \"90 %\"). Check this input."},
      // Cmin/Cmax far beyond 1 is refused before any form is evaluated.
      {"effectiveness_parallel_flow", {{"Cr", vo::InputValue::real(3e307)}, {"eps", vo::InputValue::real(0.5)}},
       std::string("N"), vo::Outcome::InvalidInput,
       "Effectiveness of a parallel-flow heat exchanger: heat capacity rate ratio Cmin/Cmax (Cr) must be above zero "
       "and at most 1, but it was given as 3e+307. Check this input."},
      // A Carnot efficiency above 1 would need a cold reservoir below 0 K.
      {"carnot_efficiency", {{"eta", text("1.2")}, {"Th", text("600 K")}}, std::string("Tc"),
       vo::Outcome::InvalidInput,
       "Carnot efficiency of a reversible heat engine: Carnot efficiency (eta) must be above zero and at most 1, but "
       "it was given as 1.2 (a percentage is written with %, as in \"1.2 %\"). Check this input."},
      {"normal_shock_mach_air", {{"M1", text("0.8")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, since "
       "the relation holds only for supersonic flow, but it was given as 0.8. Check this input."},
      {"normal_shock_mach_air", {{"M1", text("1")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Mach number behind a normal shock in air: Mach number ahead of the shock (M1) must be greater than 1, since "
       "the relation holds only for supersonic flow, but it was given as 1. Check this input."},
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
        const vo::SymbolSign sign = vo::symbol_sign(s.sign);
        in.emplace_back(s.name, vo::InputValue::real(sign == vo::SymbolSign::Fraction ? 0.5 : 2.0));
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
