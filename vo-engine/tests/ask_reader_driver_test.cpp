// Covers vo/reader/ask_driver.cpp.
// The ask driver: size limits, documented questions, typical questions on
// the installed model, the choice between readings, the negation doubt, the
// debug line and robustness against arbitrary text.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "vo/reader/ask_driver.hpp"
#include "vo/reader/ask_vetting.hpp"
#include "ask_fixture.hpp"
#include "ask_reader_fixture.hpp"
#include "vo/core/text.hpp"

namespace vo {
namespace {

std::string outcome(const Json& r) { return r.find("outcome")->text(); }
std::string message(const Json& r) { return r.find("message")->text(); }

std::string repeat(std::string_view unit, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(Ask, SizeLimitsAndEmptyQuestions) {
  const Pack& pack = test::reader_pack();
  // Characters, not bytes, are counted.
  const Json at_limit = ask(pack, repeat("\u00e9", 2000));
  EXPECT_NE(message(at_limit), "The question is longer than 2000 characters.");
  const Json over = ask(pack, repeat("\u00e9", 2001));
  EXPECT_EQ(outcome(over), "INVALID_INPUT");
  EXPECT_EQ(over.dump(),
            R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,)"
            R"("message":"The question is longer than 2000 characters."})");

  const Json tokens399 = ask(pack, repeat("a ", 399));
  EXPECT_EQ(message(tokens399),
            "No capability of this model matches these words. Search the capabilities or use one of the documented "
            "examples.");
  const Json tokens400 = ask(pack, repeat("a ", 400));
  EXPECT_EQ(outcome(tokens400), "INVALID_INPUT");
  EXPECT_EQ(message(tokens400), "The question is too long to read.");

  // Blank means no character but Unicode white space, by the same test the
  // desktop's Ask button uses.
  const std::pair<const char*, bool> texts[] = {{"", true},          {"   \t\n", true}, {"\u00A0\u3000\u2029", true},
                                                {"\u200B", false}, {"\xFF", false},   {".", false}};
  for (const auto& [text, blank] : texts) {
    EXPECT_EQ(is_blank(text), blank) << text;
    const Json r = ask(pack, text);
    EXPECT_EQ(message(r) == "Type a question, e.g. one of the documented examples.", blank) << text;
    if (blank) {
      EXPECT_EQ(outcome(r), "UNRECOGNIZED_FORMAT");
    }
  }
  EXPECT_EQ(outcome(ask(pack, "the of and is it")), "UNRECOGNIZED_FORMAT");
}

TEST(Ask, OutOfScopeNamesTheNotes) {
  const Pack& pack = test::reader_pack();
  const Json r = ask(pack, "Is 5 percent of the pressure speed laminar?");
  EXPECT_EQ(outcome(r), "OUT_OF_SCOPE");
  EXPECT_EQ(message(r),
            "No capability of this model reads this question (the wording 'percent' is not read by this reader; this "
            "reader does not read which quantity is asked). Search the capabilities, or use a documented example.");
  ASSERT_TRUE(r.find("alternatives"));
  EXPECT_GE(r.find("alternatives")->items().size(), 1u);
  EXPECT_LE(r.find("alternatives")->items().size(), 4u);
}

struct Typical {
  const char* question;
  const char* outcome;     // nullptr: not checked
  const char* capability;  // nullptr: none
  const char* reading;     // "form", "reader" or nullptr
  const char* target;      // nullptr: none checked
  double value;            // NaN: not checked
};

TEST(Ask, TypicalQuestionsOnTheInstalledModel) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const double g = 9.80665;
  const Typical cases[] = {
      // A documented question is answered from its form.
      {"What is the gauge pressure at a depth of 12 m in a lake of water with density 1000 kg/m^3?", "SOLVED",
       "hydrostatic_gauge_pressure", "form", "P", 1000 * g * 12},
      // Documented wordings with a lead-in are read by the formula reader.
      {"Roughly, what is the dynamic pressure of air with density 1.225 kg/m^3 moving at 30 m/s?", "SOLVED",
       "dynamic_pressure", "reader", "q", 0.5 * 1.225 * 30 * 30},
      {"What is the Reynolds number of water with density 998 kg/m^3 and dynamic viscosity 0.001 Pa*s flowing at "
       "1.2 m/s through a pipe of diameter 5 cm?",
       "SOLVED", "reynolds_number", "reader", "Re", 998 * 1.2 * 0.05 / 0.001},
      {"Roughly, what is the kinematic viscosity of an oil with dynamic viscosity 0.29 Pa*s and density 888 kg/m^3?",
       "SOLVED", "kinematic_viscosity", "reader", "nu", 0.29 / 888},
      {"Roughly, what is the buoyant force on a balloon that displaces 4.2 m^3 of air with density 1.2 kg/m^3?",
       "SOLVED", "buoyant_force", "reader", "F", 1.2 * 4.2 * g},
      {"Roughly, what is the Darcy friction factor for laminar flow in a pipe at a Reynolds number of 1200?", "SOLVED",
       "laminar_friction_factor", "reader", "f", 64.0 / 1200},
      {"Roughly, what is the Froude number of water flowing at 3 m/s in an open channel with a depth of 0.6 m?",
       "SOLVED", "froude_number", "reader", "Fr", 3 / std::sqrt(g * 0.6)},
      {"Roughly, what is the lift coefficient of a thin symmetric airfoil at an angle of attack of 5 deg?", "SOLVED",
       "thin_airfoil_lift_coefficient", "reader", "CL", 2 * M_PI * (5 * M_PI / 180)},
      // A documented question of a procedure names the asked output.
      {"Colebrook friction factor: Re = 100000, eD = 0.0002", nullptr, "colebrook_friction_factor", "form", "f", NAN},
      // Missing inputs are asked for.
      {"What is the absolute pressure at a depth of 10 m?", "NEEDS_INPUT", "absolute_pressure_depth", "reader", "P",
       NAN},
      // A word that changes the meaning stops the reader from solving.
      {"What is the gauge pressure at a depth of 12 m in a lake of water with density 1000 kg/m^3, not counting the "
       "air?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "reader", "P", NAN},
      // A documented question that no capability answers.
      {"Churchill-Bernstein correlation: Re = 10000", "NEEDS_INPUT", nullptr, "form", nullptr, NAN},
      {"Tell me about quantum chromodynamics", "UNRECOGNIZED_FORMAT", nullptr, nullptr, nullptr, NAN},
  };
  for (const Typical& c : cases) {
    const Json r = ask(*pack, c.question);
    if (c.outcome) { EXPECT_EQ(outcome(r), c.outcome) << c.question << "\n" << r.dump(); }
    const Json* cap = r.find("capability");
    if (c.capability)
      EXPECT_EQ(cap->text(), c.capability) << c.question;
    else
      EXPECT_TRUE(cap->is_null()) << c.question;
    const Json* reading = r.find("reading");
    if (c.reading)
      EXPECT_TRUE(reading && reading->text() == c.reading) << c.question;
    else
      EXPECT_FALSE(reading) << c.question;
    if (c.target) { EXPECT_EQ(r.find("target")->text(), c.target) << c.question; }
    if (!std::isnan(c.value)) {
      const Json* answer = r.find("answer");
      ASSERT_TRUE(answer) << c.question;
      EXPECT_NEAR(*answer->find("value")->as_f64(), c.value, 1e-9 * std::fabs(c.value)) << c.question;
    }
  }
}

// Questions whose stated numbers belong to other quantities than an input of
// the same unit kind, or that ask for a quantity another capability gives:
// the reader never solves them with such a binding and never offers a form
// of a capability that does not give the asked quantity; a qualifier of the
// asked quantity keeps the capability that gives it.
struct Bound {
  const char* question;
  const char* outcome;
  const char* capability;  // nullptr: none
  const char* unbound;     // an input that must not hold a value, or nullptr
  const char* bound;       // an input that must hold a value, or nullptr
  const char* message;     // a part of the message, or nullptr
  double value;            // NaN: not checked
  const char* target = nullptr;  // the asked symbol, or nullptr: not checked
};

// Checks one reply against what a Bound says of it.
void expect_bound(const Pack& pack, const Bound& c) {
  SCOPED_TRACE(c.question);
  const Json r = ask(pack, c.question);
  if (c.outcome) {
    EXPECT_EQ(outcome(r), c.outcome) << r.dump();
  }
  EXPECT_NE(outcome(r) == "SOLVED" && std::isnan(c.value), true) << r.dump();
  const Json* cap = r.find("capability");
  if (c.capability) {
    EXPECT_EQ(cap->is_string() ? cap->text() : "", c.capability) << r.dump();
  } else if (c.outcome) {
    EXPECT_TRUE(cap->is_null()) << r.dump();
  }
  const Json* inputs = r.find("inputs");
  if (c.unbound) {
    EXPECT_EQ(inputs->find(c.unbound), nullptr) << r.dump();
  }
  if (c.bound) {
    EXPECT_NE(inputs->find(c.bound), nullptr) << r.dump();
  }
  if (c.message) {
    EXPECT_NE(message(r).find(c.message), std::string::npos) << message(r);
  }
  if (c.target) {
    const Json* target = r.find("target");
    EXPECT_EQ(target && target->is_string() ? target->text() : "", c.target) << r.dump();
  }
  if (!std::isnan(c.value)) {
    const Json* answer = r.find("answer");
    ASSERT_TRUE(answer) << r.dump();
    EXPECT_NEAR(*answer->find("value")->as_f64(), c.value, 1e-12 * std::fabs(c.value));
  }
}

TEST(Ask, ValuesAndFormsOfOtherQuantities) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const double nan = NAN;
  const Bound cases[] = {
      // A unit written on past what was read ("Pa s") is no measure of the
      // value: it fills no slot of the dimension read, and the doubt says
      // so of the slot its words name.
      {"Engine oil (density 885 kg/m^3, dynamic viscosity 0.25 Pa s) moves at 1.4 m/s in a 5 cm tube. What is the "
       "Reynolds number?",
       "NEEDS_INPUT", "reynolds_number", "mu", "rho",
       "0.25 Pa is named as mu, but its unit is read only as far as 'Pa'", nan},
      {"Water (1000 kg/m^3, 0.001 Pa s) flows at 0.08 m/s in a 20 mm tube. What is the Darcy friction factor?", nullptr,
       nullptr, "dP", nullptr, nullptr, nan},
      // A form that places none of the stated values gives way to one that
      // places some, each doubt naming why the rest are left; the subject of
      // "is" is read past the place it is at ("of water at 30 °C").
      {"In a sample of moist air the partial pressure of the dry air is 98 kPa and that of the water vapour is 2 kPa. "
       "Determine the humidity ratio.",
       "NEEDS_INPUT", "humidity_ratio_vapour_pressure", "P", "pv", "98 kPa is named 'partial pressure', which is not P",
       nan},
      {"Air at 30 \u00B0C and 100 kPa has a vapour pressure of 2.0 kPa. The saturation pressure of water at 30 \u00B0C "
       "is 4.246 kPa. What is the humidity ratio of this air?",
       "NEEDS_INPUT", "humidity_ratio_vapour_pressure", nullptr, "pv",
       "4.246 kPa is named 'saturation pressure', which is not pv", nan},
      // Words around a value that name another quantity of its kind.
      {"Water with density 998 kg/m^3 and viscosity 0.001 Pa*s flows at 1 m/s in a pipe of radius 2 cm. What is the "
       "Reynolds number?",
       "NEEDS_INPUT", "reynolds_number", "D", "rho", "2 cm is named 'radius', which is not D", nan},
      {"A plane wall 4 cm thick with conductivity 20 W/(m*K) generates heat at 1e6 W/m^3. Both surfaces are at 60 "
       "\u00B0C. What is the maximum temperature?",
       "NEEDS_INPUT", "wall_generation_max_temperature", "L", "k", "4 cm is named 'thick', which is not L", nan},
      // A word of another role beside the slot's own extreme says whose the
      // extreme is: 150 - 1e5 0.05^2 / (2 20) degrees Celsius.
      {"A plane wall of half-thickness 0.05 m with k = 20 W/(m*K) generates heat at 1e5 W/m^3. The maximum wall "
       "temperature is 150 \u00B0C. What is the surface temperature?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "Tmax", nullptr, 416.9, "Ts"},
      {"What is the dynamic pressure of air with density 1.2 kg/m^3 where the speed of sound is 340 m/s?",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "340 m/s is named 'speed of sound', which is not v", nan},
      {"buoyant force on a steel block of volume 0.01 m^3 and density 7850 kg/m^3 fully submerged in water",
       "NEEDS_INPUT", "buoyant_force", "rho", "V", "7850 kg/m^3 is named 'block', which is not rho", nan},
      // A free number is placed only when its words name the input's quantity.
      {"Natural convection on a vertical plate: Grashof number 5e8, Prandtl number 0.71. What is the average "
       "Nusselt number?",
       "NEEDS_INPUT", "churchill_chu_vertical_plate", "Ra", "Pr", nullptr, nan},
      {"Gnielinski correlation: Re = 50000, Pr = 5 and Fanning friction factor 0.0052", "NEEDS_INPUT",
       "gnielinski_nusselt", "f", "Re", nullptr, nan},
      {"Humidity ratio: T = 25 \u00B0C, specific humidity 0.01, P = 101325 Pa", "NEEDS_INPUT",
       "humidity_ratio_from_relative_humidity", "RH", "T", nullptr, nan},
      {"Propane burns with 150% theoretical air. What is the equivalence ratio?", nullptr, nullptr, "afr", nullptr,
       nullptr, nan},
      {"Methane is burned with an air-fuel ratio of 10 on a molar basis. Equivalence ratio?", nullptr, nullptr, "afr",
       nullptr, nullptr, nan},
      // A symbol written with a subscript mark is the symbol it spells.
      {"Air flows over a flat plate with Re_L = 200,000 and Pr = 0.71 (laminar). What is the average Nusselt "
       "number?",
       "SOLVED", "flat_plate_laminar_average_nusselt", nullptr, "ReL", nullptr, 264.912546137456219728807868563},
      // A correlation is not offered for a situation it does not describe.
      {"Air flows over a sphere with Re = 5e4 and Pr = 0.7. What is the average Nusselt number?", "OUT_OF_SCOPE",
       nullptr, nullptr, nullptr, nullptr, nan},
      {"Water flows inside a tube at Re = 20000 and Pr = 5. What is the Nusselt number?", "NEEDS_INPUT",
       "gnielinski_nusselt", nullptr, "Re", nullptr, nan},
      {"Forced flow along a plate: Re = 1e5 and Pr = 0.7. What is the average Nusselt number?", "OUT_OF_SCOPE", nullptr,
       nullptr, nullptr, nullptr, nan},
      // SYM = v binds to SYM only.
      {"Reynolds number and friction factor for laminar flow: Re = 1000 in a circular tube. Friction factor f?",
       nullptr, nullptr, "f", nullptr, nullptr, nan},
      // A qualifier of the asked quantity keeps the capability that gives it;
      // a word of the capability's own name ("Darcy friction factor in
      // laminar pipe flow") is no foreign asked word for it.
      {"What is the laminar friction factor at Re = 1200?", "NEEDS_INPUT", "laminar_friction_factor", nullptr, "Re",
       "the situation 'pipe' is not stated", nan},
      // ("behind a normal shock" is said by the capability's own name.)
      {"What is the Mach number behind a normal shock in air if the upstream Mach number is 2?", "SOLVED",
       "normal_shock_mach_air", nullptr, "M1", nullptr, 0.577350269189625764509148780502},
      {"Counterflow LMTD with Th_in = 150 \u00B0C, Th_out = 90 \u00B0C, Tc_in = 30 \u00B0C and Tc_out = 70 "
       "\u00B0C",
       nullptr, "lmtd", nullptr, "Tc_out", nullptr, nan},
      {"brayton efficiency pressure ratio 12", "NEEDS_INPUT", "brayton_efficiency_air", "eta", "rp", nullptr, nan},
      {"blasius friction factor at a reynolds number of 40000", "NEEDS_INPUT", "blasius_friction_factor", nullptr, "Re",
       nullptr, nan},
      // A fragment of a text with two readings is no value.
      {"gauge pressure at 1,000,2,000 m depth in water", "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", nullptr,
       "the numbers in '1,000,2,000' can be read in more than one way", nan},
      // The asked quantity, in words or as a symbol, decides the form.
      {"Air at M = 0.8 and static pressure 90 kPa. Find the total (stagnation) pressure.", "NEEDS_INPUT",
       "stagnation_pressure_air", nullptr, "P", nullptr, nan},
      {"A diver is at a depth of 35 ft in fresh water (1000 kg/m3); atmospheric pressure is 100 kPa. Absolute "
       "pressure?",
       "NEEDS_INPUT", "absolute_pressure_depth", nullptr, "h", nullptr, nan},
      {"Nu_D = 85, k = 0.6 W/m\u00B7K, D = 25 mm. Find h.", "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"Gr = 3.2e7 and Pr = 0.7; Rayleigh number?", "SOLVED", "rayleigh_number", nullptr, "Gr", nullptr, 2.24e7},
      {"Air at 25\u00B0C and RH = 50% at a barometric pressure of 101325 Pa: thermodynamic wet bulb temperature?",
       "NEEDS_INPUT", "wet_bulb_temperature", nullptr, "RH", nullptr, nan},
      // Words the model does not know, verbs and the things values belong to
      // leave the weighted words to place the values (rho g h, rho g V,
      // g beta dT L^3 / nu^2, rho g Q H / eta, Tin + Q / (mdot cp),
      // (E / sigma)^(1/4), eps sigma A (Ts^4 - Tsur^4), sigma T^4).
      {"A swimming pool is 3 m deep. What is the gauge pressure at the bottom, water 1000 kg/m^3?", "SOLVED",
       "hydrostatic_gauge_pressure", nullptr, "h", nullptr, 29419.95},
      {"What is the gauge pressure at the bottom of a 10 m deep pool, water 1000 kg/m^3?", "SOLVED",
       "hydrostatic_gauge_pressure", nullptr, "h", nullptr, 98066.5},
      {"Grashof number: \u03B2 = 3.3e-3 K^-1, Ts = 50 \u00B0C, Tinf = 20 \u00B0C, L = 25 cm, \u03BD = 16e-6 m^2/s",
       "SOLVED", "grashof_number", nullptr, "nu", nullptr, 59256491.0888671875},
      {"A centrifugal pump with 75% efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through a head of 30 m. What "
       "is the shaft power?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 7845.32},
      {"Shaft power: Q = 0.02 m^3/s, H = 30 m, \u03C1 = 1000 kg/m^3, \u03B7_pump = 75 %", "SOLVED", "pump_shaft_power",
       nullptr, "eta", nullptr, 7845.32},
      {"An electric heater adds 12 kW to air flowing at 0.5 kg/s (cp = 1005 J/(kg*K)) that enters at 20 \u00B0C. "
       "What is the outlet temperature?",
       "SOLVED", "sensible_heat_rate", nullptr, "Q", nullptr, 317.030597014925373134328358209},
      // Added "to water", where the model's label of a pump's hydraulic
      // power says "added to the water": the heat added to a stream says
      // "added" too. 288.15 + 12000 / (0.5 * 4180).
      {"An electric heater adds 12 kW to water flowing at 0.5 kg/s (cp = 4180 J/(kg*K)) that enters at 15 \u00B0C. "
       "What is the outlet temperature?",
       "SOLVED", "sensible_heat_rate", nullptr, "Q", nullptr, 293.891626794258373205741626794},
      {"A black surface emits 56.7 kW/m^2. What is its surface temperature?", "SOLVED", "blackbody_emissive_power",
       nullptr, "E", nullptr, 999.983491907064884309511492301},
      {"What is the buoyant force on a 0.5 m\u00B3 object fully submerged in oil (870 kg/m^3)?", "SOLVED",
       "buoyant_force", nullptr, "V", nullptr, 4265.89275},
      {"What is the net radiation heat transfer rate from a 0.5 m\u00B2 plate with \u03B5 = 0.9, Ts = 127 \u00B0C "
       "and Tsur = 27 \u00B0C?",
       "SOLVED", "radiation_net_exchange", nullptr, "eps", nullptr, 447.108697067827792570425},
      // A symbol written before a value without "=" names nothing.
      {"Emissive power of a black body, T 800 K", "SOLVED", "blackbody_emissive_power", nullptr, "T", nullptr,
       23225.853620224},
      // Evidence against a slot keeps a value off it.
      {"Gnielinski Nu for Re = 3e4 and Pr = 0.7 with a friction factor (Fanning) of 0.006", "NEEDS_INPUT",
       "gnielinski_nusselt", "f", "Re", nullptr, nan},
      {"Gnielinski Nusselt number: Re = 40000, Pr = 3, Fanning friction factor f = 0.0065", "NEEDS_INPUT",
       "gnielinski_nusselt", "f", "Re", "0.0065 is named 'fanning', which is not f", nan},
      {"A pump wastes 30 % of its input and moves 0.02 m^3/s of water (1000 kg/m^3) against a head of 30 m. What is "
       "the shaft power?",
       "NEEDS_INPUT", "pump_shaft_power", "eta", "Q", "30 % is a share said to be lost, not eta", nan},
      {"Shaft power of a water pump: Q = 0.05 m^3/s, head 20 m, motor efficiency 90%, rho 1000 kg/m^3", nullptr,
       nullptr, "eta", nullptr, nullptr, nan},
      {"Froude number of water flowing at 2 m/s in a channel 3 m wide and 0.5 m deep", "NEEDS_INPUT", "froude_number",
       nullptr, "h", "3 m is named 'wide', which is not h", nan},
      // The power a pump gives the water is the hydraulic power (P / (rho g Q)).
      {"A pump delivers 6 kW to the water while moving 0.02 m^3/s of water (1000 kg/m^3). What head does it "
       "develop?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 30.5914863893378472771027822957},
      {"The water receives 6 kW from a pump that moves 0.02 m^3/s of water (1000 kg/m^3) with an efficiency of 75 %. "
       "What is the shaft power?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      // A flight speed is the speed of the air past the craft, the flow speed
      // of the Mach number: 900/3.6/300, and 0.85 * 295.
      {"Mach number at a flight speed of 900 km/h where the speed of sound is 300 m/s", "SOLVED", "mach_number",
       nullptr, "v", nullptr, 0.83333333333333333333, "M"},
      {"A jet flies at Mach 0.85 where the speed of sound is 295 m/s. What is its flight speed?", "SOLVED",
       "mach_number", nullptr, "M", nullptr, 250.75, "v"},
      // The thermal efficiency of a reversible engine is its Carnot
      // efficiency, while a cycle's thermal efficiency stays the cycle's:
      // 700 (1 - 0.35), 300 / (1 - 0.4), 0.5^(-1/0.4).
      {"A reversible engine has a thermal efficiency of 35 % and its hot reservoir is at 700 K. What's the cold "
       "reservoir temperature?",
       "SOLVED", "carnot_efficiency", nullptr, "eta", nullptr, 455.0, "Tc"},
      {"A Carnot engine has a thermal efficiency of 40 % and rejects heat at 300 K. What is the hot reservoir "
       "temperature?",
       "SOLVED", "carnot_efficiency", nullptr, "eta", nullptr, 500.0, "Th"},
      {"An ideal Otto cycle running on air has a thermal efficiency of 50 %. What is its compression ratio?", "SOLVED",
       "otto_efficiency_air", nullptr, "eta", nullptr, 5.65685424949238019520675489684, "r"},
      // The power the water receives is the hydraulic power, whatever the
      // verb, voice or fluid; never the shaft power. The pump's efficiency
      // fills none of its inputs, so a question that states one is read in
      // part: a form with every other value, not an answer. Asked for the
      // shaft power (or the power the pump takes in), the efficiency counts:
      // 1000 g 0.05 40 over 0.72; 870 g 0.02 30; 1025 g 0.05 12.
      {"A pump with 72% efficiency delivers 0.05 m\u00B3/s of water (1000 kg/m^3) against a 40 m head. What power "
       "does the water receive?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", "1 stated value(s) could not be placed", nan, "P"},
      {"A centrifugal pump with an efficiency of 75% lifts 0.03 m^3/s of water (density 1000 kg/m^3) through a total "
       "head of 25 m. How much power is imparted to the water?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "Q", "1 stated value(s) could not be placed", nan, "P"},
      {"In a fire-fighting system a pump with an efficiency of 68% delivers 0.025 m^3/s of water (density 1000 "
       "kg/m^3) at a head of 90 m. Calculate the power taken up by the water.",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", nullptr, nan, "P"},
      {"Irrigation pump: 45 L/s of water (1000 kg/m^3), lift 9 m, efficiency 62 %. Power gained by the water stream?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "Q", nullptr, nan, "P"},
      {"A pump moves 0.02 m^3/s of oil (870 kg/m^3) against a head of 30 m. How much power does the oil receive?",
       "SOLVED", "hydraulic_power", nullptr, "Q", nullptr, 5119.0713, "P"},
      {"A pump lifts 0.05 m^3/s of seawater (1025 kg/m^3) through 12 m. What power is given to the fluid?", "SOLVED",
       "hydraulic_power", nullptr, "H", nullptr, 6031.08975, "P"},
      {"A pump with 72% efficiency delivers 0.05 m\u00B3/s of water (1000 kg/m^3) against a 40 m head. What power must "
       "the motor deliver to the pump?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 27240.6944444444444444444444444, "P"},
      {"A pump with 72% efficiency delivers 0.05 m\u00B3/s of water (1000 kg/m^3) against a 40 m head. What is the "
       "shaft power?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 27240.6944444444444444444444444, "P"},
      // The asked power's side is read from the asking sentence: the pump
      // as the subject of a verb of giving gives it to the stream, of a
      // verb of using takes it in; the pump's own power is its rating, the
      // power it takes in (1000 g 0.01 30 / 0.8); where nothing says whose
      // it is, a form says so. Another machine that moves the stream names
      // the pump relation's efficiency; the fluid before "power" gets it.
      {"A pump, 80 % efficient, moves 0.01 m^3/s of water (1000 kg/m^3) against 30 m of head. Find the power.",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "Q",
       "the question does not say whether the asked power is the one the machine takes in or the one the fluid gets",
       nan, "P"},
      {"A pump of 75 % efficiency moves 0.01 m^3/s of water (1000 kg/m^3) against 30 m of head. What power does it "
       "deliver?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", "1 stated value(s) could not be placed", nan, "P"},
      {"A pump of 75 % efficiency moves 0.01 m^3/s of water (1000 kg/m^3) against 30 m of head. What power does the "
       "pump put out?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", "1 stated value(s) could not be placed", nan, "P"},
      {"A pump lifts 0.018 m^3/s of water (1000 kg/m^3) through 30 m. How much power does the pump draw?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "Q", "it needs: eta", nan, "P"},
      // The same in the passive, said of the agent after "by": 1000 g 0.018
      // 30 / 0.75.
      {"A pump lifts 0.018 m^3/s of water (1000 kg/m^3) through 30 m. How much power is consumed by the pump?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "Q", "it needs: eta", nan, "P"},
      {"A pump of 75 % efficiency lifts 0.018 m^3/s of water (1000 kg/m^3) through 30 m. What is the power drawn by "
       "the pump?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 7060.788, "P"},
      {"A pump of 75 % efficiency lifts 0.018 m^3/s of water (1000 kg/m^3) through 30 m. What power is delivered by "
       "the pump?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", "1 stated value(s) could not be placed", nan, "P"},
      {"A pump, 80 % efficient, moves 0.01 m^3/s of water (1000 kg/m^3) against 30 m of head. What is the power of "
       "the pump?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 3677.49375, "P"},
      {"A ventilation fan, 65 % efficient, moves 4 m^3/s of air of density 1.18 kg/m^3 and produces a head of 50 m of "
       "air. What is the air power?",
       "NEEDS_INPUT", "hydraulic_power", "eta", "Q", nullptr, nan, "P"},
      {"The fan efficiency is 60 %. The fan moves 2 m^3/s of air (1.2 kg/m^3) against a head of 50 m of air. What "
       "power does the fan motor supply?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "eta", "the situation 'pump' is not stated", nan, "P"},
      // A number with a unit the grammar reads only with a caret ("m3/s")
      // is no efficiency.
      {"A pump moves 0.03 m3/s of water (density 1000 kg/m^3) through 25 m of head. What shaft power does it need?",
       "NEEDS_INPUT", "pump_shaft_power", "eta", "H", "0.03 is written in 'm3/s', a unit this reader does not read",
       nan, "P"},
      // A temperature asked "after" a time is the final one, by the label
      // "temperature after" that the words after the asked ones continue;
      // the body's density is rho, and "W/(m^2*K)" is read whole:
      // 363.15 - 70 exp(-600 1.26e-3 30 / (8900 4.2e-6 385)).
      {"Homework: A copper sphere of density 8900 kg/m^3, specific heat 385 J/(kg*K), volume 4.2e-6 m^3 and surface "
       "area 1.26e-3 m^2 is initially at 20 \u00B0C and is dropped into water at 90 \u00B0C with a heat transfer "
       "coefficient of 600 W/(m^2*K). Treating it as a lumped system, what is its temperature after 30 s?",
       "SOLVED", "lumped_capacitance_temperature", nullptr, "rho", nullptr, 348.673261725470405451248532646, "T"},
      {"A copper sphere of density 8900 kg/m^3, specific heat 385 J/(kg*K), volume 4.2e-6 m^3 and surface area "
       "1.26e-3 m^2 is initially at 20 \u00B0C and is dropped into water at 90 \u00B0C with a heat transfer "
       "coefficient of 600 W/(m^2*K). Treating it as a lumped system, what is the temperature of the sphere after 30 "
       "s?",
       "SOLVED", "lumped_capacitance_temperature", nullptr, "h", nullptr, 348.673261725470405451248532646, "T"},
      // ("expands" sets no state of a quantity of this model: 1800 (1/8)^0.4.)
      {"Air initially at 1800 K expands isentropically from an initial volume of 0.05 m^3 to a final volume of 0.4 "
       "m^3. Find the temperature after the expansion, please.",
       "SOLVED", "isentropic_temperature_volume_air", nullptr, "T1", nullptr, 783.495506966511725222643015732, "T2"},
      // A number whose words name a result is placed with that doubt.
      {"What is the saturation vapour pressure of water at a saturation temperature of 60 \u00B0C?", "NEEDS_INPUT",
       "saturation_vapour_pressure", nullptr, "T", "the words before 60 describe a result, not T", nan},
      // ... unless its words are a label of another kind than the input's.
      {"Air at 30 \u00B0C has a humidity ratio of 0.012 at 101.325 kPa. What is the wet-bulb temperature?",
       "NEEDS_INPUT", "wet_bulb_temperature", "RH", "T", "the words before 0.012 describe a result, not RH", nan},
      // ... or words of a result of the input's own kind: the partial
      // pressure of the vapour is no total pressure.
      {"Air at 30 \u00B0C and 100 kPa contains vapour at a partial pressure of 1.8 kPa; the saturation pressure is "
       "4.2 kPa. Find the humidity ratio.",
       "NEEDS_INPUT", "humidity_ratio_from_relative_humidity", nullptr, nullptr,
       "the words before 1.8 describe a result, not P", nan},
      // What the air holds is named after the verb, not by the air's own
      // pressure, and a value at the air that "is" links to the next value
      // is the air's alone: 0.621945 1.8 / (100 - 1.8).
      {"Air at 100 kPa holds water vapour at a partial pressure of 1.8 kPa. Find the humidity ratio.", "SOLVED",
       "humidity_ratio_vapour_pressure", nullptr, "P", nullptr, 0.0114002138492871690427698574338},
      {"The partial pressure of water vapour in air at 100 kPa is 1.8 kPa. What is the humidity ratio?", "SOLVED",
       "humidity_ratio_vapour_pressure", nullptr, "P", nullptr, 0.0114002138492871690427698574338},
      // A side or end that no input of the capability tells apart names no
      // other quantity (40000 1.8^3.5), and a plate's temperature is its
      // surface temperature (0.5 sigma 680 (400^2 + 280^2)).
      {"The static pressure at the exit of a nozzle is 40 kPa and the Mach number is 2. What is the stagnation "
       "pressure of the air?",
       "SOLVED", "stagnation_pressure_air", nullptr, "P", nullptr, 312977.962674690564226999220065, "P0"},
      {"A plate at 400 K radiates to surroundings at 280 K; \u03B5 = 0.5. Radiation heat transfer coefficient?",
       "SOLVED", "radiation_heat_transfer_coefficient", nullptr, "Ts", nullptr, 4.59617868906464, "hr"},
      // The walls around a body are its surroundings, though "wall
      // temperature" names a surface: 0.4 sigma 0.01 (600^4 - 1000^4).
      {"A small metal part at 600 K with emissivity 0.4 and area 0.01 m\u00B2 is placed in a furnace enclosure whose "
       "walls are at 1000 K. Find the net radiation heat transfer to the part.",
       "SOLVED", "radiation_net_exchange", nullptr, "Tsur", nullptr, -197.419755771904, "q"},
      // A barometer reads the pressure of the atmosphere: 0.621945 2.3 / (98 - 2.3).
      {"The vapor pressure of water in the air is 2.3 kPa and the barometer reads 98 kPa. Humidity ratio?", "SOLVED",
       "humidity_ratio_vapour_pressure", nullptr, "P", nullptr, 0.014947476489028213166144200627, "W"},
      // Lengths written across one another are the sides of a face: no one
      // of them is a wall's thickness or a plate's length.
      {"A wall 3 m by 4 m and 0.2 m thick has thermal conductivity 0.8 W/(m*K). Its inner surface is at 20 \u00B0C "
       "and its outer surface at 5 \u00B0C. What is the rate of heat conduction?",
       "NEEDS_INPUT", "plane_wall_conduction", "A", "L", "3 m is a side of '3 m by 4 m'", nan},
      {"A wall measuring 10 ft by 8 ft is 6 inches thick with k = 0.72 W/(m\u00B7K); its faces are at 20 \u00B0C and "
       "0 \u00B0C. What is the heat conducted through it?",
       "NEEDS_INPUT", "plane_wall_conduction", "L", "k", "8 ft is a side of '10 ft by 8 ft'", nan},
      // A heat transfer coefficient states the convection (25 + 500 / (50
      // 0.2) degrees Celsius); a form that places more values with no
      // situation left unstated comes before one of an unstated situation:
      // the pressure drop's, not the Haaland formula's, and Newton's law of
      // cooling with the plate's sides left open, not a very long fin.
      {"What surface temperature is needed to dissipate 500 W from 0.2 m\u00B2 into 25 \u00B0C air with h = 50 "
       "W/m^2/K?",
       "SOLVED", "newton_cooling", nullptr, "h", nullptr, 348.15, "Ts"},
      {"Lab 3, step 4: the manometer shows 450 Pa across a 2 m pipe of 0.05 m diameter carrying water at 1 m/s. What "
       "is the friction factor?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", nullptr, "dP", nullptr, nan, "f"},
      // (A form that places every stated value comes before one that places
      // none of them.)
      {"A manometer connected across 2 m of 5 cm pipe carrying water of density 1000 kg/m^3 reads 450 Pa. What is "
       "the Darcy friction factor?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", nullptr, "dP", nullptr, nan, "f"},
      {"A steel plate 2 m by 1 m at 80 \u00B0C is cooled by water at 20 \u00B0C with h = 500 W/(m^2*K). What is the "
       "heat transfer rate?",
       "NEEDS_INPUT", "newton_cooling", "A", "h", "1 m is a side of '2 m by 1 m'", nan, "q"},
      // A number joined by a hyphen to a word that is no unit is part of an
      // adjective and states nothing: 1 - 9.5^-0.4; a length written so
      // with a unit the grammar does not read is still a stated value.
      {"Our 4-stroke engine, modelled as an air-standard Otto cycle, has a compression ratio of 9.5. What is its "
       "thermal efficiency?",
       "SOLVED", "otto_efficiency_air", nullptr, "r", nullptr, 0.593640368439864054911754814084, "eta"},
      {"Head loss in 1,000 ft of 6-in pipe with V = 5 ft/s and f = 0.018?", "NEEDS_INPUT", "darcy_weisbach_head_loss",
       "D", "f", "2 stated value(s) could not be placed", nan},
      // A relation that fills every input it takes, leaving open only a
      // value of no use to it, comes before a procedure's form that places
      // fewer values.
      {"In a room the dry-bulb temperature is 25 \u00B0C, the atmospheric pressure is 95 kPa and the partial "
       "pressure of water vapour is 1.2 kPa. Find the humidity ratio of the room air.",
       "NEEDS_INPUT", "humidity_ratio_vapour_pressure", nullptr, "pv", "1 stated value(s) could not be placed", nan,
       "W"},
      // Whose quantity is asked, where the question says it, and which capability it names: a body the question spoke
      // of before it asks, written before the asked words or as a possessive, is the asked quantity's owner; a noun it
      // never spoke of is another thing's. A relation named by the person its name holds keeps its form where a unit
      // was not read. A conduit the air moves in is no other situation of the air, and a clause opened by ", which"
      // asks nothing.
      // A = q / (h (Ts - Tinf)) = 500 / (25 * 60).
      {"A plate at 80 \u00B0C loses 500 W to air at 20 \u00B0C with h = 25 W/(m^2*K). What is the plate's surface "
       "area?",
       "SOLVED", "newton_cooling", nullptr, "h", nullptr, 1.0 / 3.0, "A"},
      {"A plate at 80 \u00B0C loses 500 W to air at 20 \u00B0C with h = 25 W/(m^2*K). What is the plate surface "
       "area?",
       "SOLVED", "newton_cooling", nullptr, "h", nullptr, 1.0 / 3.0, "A"},
      {"A plate at 80 \u00B0C loses 500 W to air at 20 \u00B0C with h = 25 W/(m^2*K). What is the fin area?",
       "NEEDS_INPUT", "newton_cooling", nullptr, "h", "the asked 'fin' is not part of surface area", nan, "A"},
      // K = 2 g hL / v^2.
      {"The head loss across a partly open gate valve is 0.6 m when the flow speed is 2.5 m/s. What is the valve's "
       "loss coefficient?",
       "SOLVED", "minor_loss_head", nullptr, "hL", nullptr, 1.8828768, "K"},
      {"Hagen-Poiseuille: what pressure drop is needed to push 0.5 L/s of oil (viscosity 0.1 Pa s) through 15 m of "
       "20 mm pipe?",
       "NEEDS_INPUT", "hagen_poiseuille", "mu", "Q", "0.1 Pa is named as mu, but its unit is read only as far as 'Pa'",
       nan, "dP"},
      // An adjective in "-ive" is a word of its noun ("convective" heat, of
      // convection): 15 0.5 60. A comparative before "by" makes the value a
      // difference.
      {"Trial 3 - A 0.5 m^2 surface at 80 \u00B0C loses heat to 20 \u00B0C air with h = 15 W/(m^2*K). Convective "
       "heat loss?",
       "SOLVED", "newton_cooling", nullptr, "h", nullptr, 450.0, "q"},
      {"A plate's surface is hotter by 35 K than the surrounding air at 20 \u00B0C. With h = 15 W/(m^2*K) and an "
       "area of 0.5 m^2, what convective heat loss does Newton's law of cooling give?",
       "NEEDS_INPUT", "newton_cooling", "Ts", "h", "35 K is the amount of a difference ('hotter by 35 K')", nan},
      // A relation the question names by its person, with every situation it
      // requires stated, stands as a form where a value is left open; a word
      // of many capabilities' names ("Mach", "Carnot") names none of them.
      {"Using Bernoulli's equation for water (1000 kg/m^3) flowing without losses along a horizontal pipe: the "
       "pressure is 180 kPa where the speed is 1.5 m/s. What is the pressure where the speed has risen to 4 m/s?",
       "NEEDS_INPUT", "bernoulli_horizontal", nullptr, "P1", "1.5 m/s is changed by 'speed has risen to 4 m/s'", nan},
      {"A sand grain 0.1 mm in diameter (density 2650 kg/m^3) settles in water (density 1000 kg/m^3, viscosity 0.001 "
       "Pa*s). What is its terminal settling velocity, assuming Stokes flow?",
       "NEEDS_INPUT", "stokes_terminal_velocity", nullptr, "D", nullptr, nan, "v"},
      {"Air flows at Mach 1/2 with a static temperature of 300 K and gamma = 7/5. What is the stagnation temperature?",
       nullptr, nullptr, "gamma", nullptr, nullptr, nan},
      {"The supply duct carries air at 15 \u00B0C and 80 % relative humidity. What is the humidity ratio of the "
       "supply air?",
       "NEEDS_INPUT", "humidity_ratio_from_relative_humidity", "P", "RH", "it needs: P", nan, "W"},
      // A participle after "is" that a quantity's name holds with the asked
      // words ("heat conducted"): q = k A (T1 - T2) / L = 0.8 * 10 * 35 / 0.3.
      {"If the inner surface of a 0.3 m thick wall (k = 0.8 W/(m\u00B7K), area 10 m\u00B2) is at 25 \u00B0C when the "
       "outer surface is at -10 \u00B0C, how much heat is conducted through it?",
       "SOLVED", "plane_wall_conduction", nullptr, "k", nullptr, 2800.0 / 3.0, "q"},
      // The state a process starts from and the one it ends in: T2 = T1
      // (P2/P1)^(2/7) = 290 (1200/95)^(2/7); eta = (T1 5^(2/7) - T1) / (T2 -
      // T1) with T1 = 293.15 K and T2 = 503.15 K.
      {"Air at 290 K and 95 kPa is compressed isentropically to 1.2 MPa. What is the final temperature?", "SOLVED",
       "isentropic_temperature_pressure_air", nullptr, "P1", nullptr, 598.5496497058196, "T2"},
      {"Air enters an adiabatic compressor at 20 \u00B0C and 1 bar and leaves at 5 bar and 230 \u00B0C. What is the "
       "isentropic efficiency of the compressor?",
       "SOLVED", "compressor_outlet_temperature_air", nullptr, "P2", nullptr, 0.8149843729043936, "eta"},
      // h = 1006 t + W (2501000 + 1860 t), t in degrees Celsius.
      {"What is the enthalpy of the air in the supply duct, which is at 12.8 \u00B0C with a humidity ratio of 0.0086 "
       "kg/kg?",
       "SOLVED", "moist_air_enthalpy", nullptr, "W", nullptr, 34590.1488, "h"},
  };
  for (const Bound& c : cases) expect_bound(*pack, c);
}

// What a value's words say of it beyond its name: a value the question
// changes or takes only in part, or writes in a unit the reader does not
// read, fills no input, and the doubt says why in the question's own words;
// the amount of a change is no quantity of its own. Which end of a
// contrast a value is at (inlet or outlet, hot or cold reservoir, inner or
// outer) is read from the verbs and the sizes the question gives. Expected
// values: 283.15 / 0.6;
// 1 - 293.15/600; 294.15/26; 250/50; 1 - 300/800;
// 4 pi 0.5 0.1 0.15 80 / 0.05; 300 10^0.4; 2 4180 ln(350/300).
// Plain wordings and the classes beside them: a quantity taken at a value
// ("emissive power at 1200 K"), the substance a value is of, both ends of a
// change from one value to another, headings and marks notes, a clause
// that names the next value, the last value of a dimension, where a stated
// power goes and whether it is said at all, and a negation the chosen
// relation does not assume.
TEST(Ask, PlainWordingsAndTheirClasses) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const double nan = NAN;
  const Bound cases[] = {
      {"Blackbody emissive power at 1200 K?", "SOLVED", "blackbody_emissive_power", nullptr, "T", nullptr,
       117580.883952384},
      // (This pack has no native procedures: the reading, not the answer.)
      {"Air at 30 °C has a relative humidity of 60 %. What is its dew-point temperature?", nullptr,
       "dew_point_temperature", nullptr, "T", nullptr, nan, "T_dew"},
      {"Air is heated from 20 °C to 200 °C while its pressure drops from 500 kPa to 400 kPa. Taking cp = 1005 "
       "J/(kg*K) and R = 287 J/(kg*K), what is its specific entropy change?",
       "NEEDS_INPUT", "entropy_change_ideal_gas", nullptr, "P1", nullptr, nan},
      {"A nozzle reduces the diameter from 40 mm to 15 mm. If the exit velocity is 12 m/s, what is the inlet velocity?",
       "SOLVED", "continuity_speed", nullptr, "D1", nullptr, 1.6875, "v1"},
      {"Q.5: Water flows at 2 m/s in a 5 cm pipe; its density is 1000 kg/m^3 and its viscosity 0.001 Pa*s. What is "
       "the Reynolds number?",
       "SOLVED", "reynolds_number", nullptr, "rho", nullptr, 100000.0},
      {"[10 marks] Q2. An aircraft flies at 250 m/s where the speed of sound is 320 m/s. Find its Mach number.",
       "SOLVED", "mach_number", nullptr, "v", nullptr, 0.78125},
      {"An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is the Mach number?", "SOLVED",
       "mach_number", nullptr, "a", nullptr, 250.0 / 300.0},
      {"What is the entropy change of 4 kg of water with specific heat 4186 J/(kg*K), initially at 20 °C, when it is "
       "heated by 30 °C?",
       "NEEDS_INPUT", "entropy_change_incompressible", "T2", "T1", nullptr, nan},
      {"Oil of density 900 kg/m^3 flowing at 0.02 m^3/s picks up 9 kW from a pump of 75% efficiency. What head does "
       "the pump give?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan},
      {"Water (1000 kg/m^3) flowing at 0.025 m^3/s is given 12 kW by a pump whose efficiency is 70%. Find the pump "
       "head.",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan},
      {"An 85%-efficient pump delivers 20 kW of power to glycerin (1260 kg/m^3) flowing at 0.05 m^3/s. Determine the "
       "head.",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan},
      // A power nothing places on a side of the machine is doubted on
      // either side, whichever quantity is asked; asked for the efficiency,
      // the power is the one the machine takes in: 1000 g 0.02 25 / 7000.
      {"A pump of 75% efficiency running at 9 kW moves 0.02 m^3/s of oil (900 kg/m^3). What head does it give?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "P", "9 kW is not said to be the power the machine takes in", nan},
      {"A pump running at 5 kW with 75% efficiency lifts water (1000 kg/m^3) through 20 m. What flow rate does it "
       "give?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "P", "5 kW is not said to be the power the machine takes in", nan},
      {"A pump running at 2.2 kW moves 8 L/s of oil (870 kg/m^3). What head does it give?", "NEEDS_INPUT",
       "pump_shaft_power", nullptr, "P", "2.2 kW is not said to be the power the machine takes in", nan},
      {"A pump moving 0.02 m^3/s of water (1000 kg/m^3) through 25 m runs at 7 kW. What is its efficiency?", "SOLVED",
       "pump_shaft_power", nullptr, "P", nullptr, 0.700475, "eta"},
      // A power stated as the machine's rating is the power it takes in:
      // 9000 0.75 / (900 g 0.02); 12000 0.85 / (1000 g 0.05); 5000 0.75 /
      // (1000 g 20), the same with the rating's adjective and a possessive.
      // Without an efficiency it is a form, never the power the fluid gets.
      {"A 9 kW pump of 75% efficiency moves 0.02 m^3/s of oil (900 kg/m^3). What head does it give?", "SOLVED",
       "pump_shaft_power", nullptr, "P", nullptr, 38.2393579866723090963784778696, "H"},
      {"The pump power is 12 kW and the pump efficiency 85%. If it handles 0.05 m^3/s of water (1000 kg/m^3), how "
       "much head can it give?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 20.8022107447497361484298919611, "H"},
      {"A pump rated at 5 kW with an efficiency of 75% lifts water (1000 kg/m^3) through 20 m. What flow rate does it "
       "give?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 0.0191196789933361545481892389348, "Q"},
      {"A centrifugal pump with a rated power of 5 kW and an efficiency of 75% lifts water (1000 kg/m^3) through 20 m. "
       "What flow rate does it give?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 0.0191196789933361545481892389348, "Q"},
      {"A pump lifts water (1000 kg/m^3) through 20 m with an efficiency of 75%, and its power is 5 kW. What flow rate "
       "does it give?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 0.0191196789933361545481892389348, "Q"},
      {"A 4 kW pump moves water (1000 kg/m^3) at 15 L/s. What head does it develop?", "NEEDS_INPUT",
       "pump_shaft_power", nullptr, "P", nullptr, nan, "H"},
      // The output of the machine that moves the fluid, by name or by a verb
      // of producing, is the power the fluid gets; what a machine that
      // drives it produces, it takes in: 10000 / (1000 g 0.04); 10000 0.75 /
      // (1000 g 0.04).
      {"The useful power of a pump is 10 kW at 0.04 m^3/s of water (1000 kg/m^3). What head does it develop?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 25.4929053244482060642523185797, "H"},
      {"A pump produces 10 kW at 0.04 m^3/s of water (1000 kg/m^3). What head does it develop?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 25.4929053244482060642523185797, "H"},
      {"A 75% efficient pump is driven by a motor that produces 10 kW; it moves 0.04 m^3/s of water (1000 kg/m^3). "
       "What head does it develop?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 19.1196789933361545481892389348, "H"},
      // A noun phrase of its own after the value is no machine it rates.
      {"The 7 kW the pump gives off goes to 0.02 m^3/s of water (1000 kg/m^3) at 70% efficiency. What head results?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, "P", "7 kW is not said to be the power the machine takes in", nan},
      {"A pump needing 22 kW of shaft power at 78 % efficiency moves 0.05 m^3/s of water of density 1000 kg/m^3. What "
       "head does it produce?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 34.996660429402496},
      {"A 70% efficient pump driven by a 5 kW motor moves 0.01 m^3/s of water (1000 kg/m^3). What head?", "SOLVED",
       "pump_shaft_power", nullptr, "P", nullptr, 35.690067454227496},
      // Friction and losses: no isentropic or loss-free relation answers.
      {"Air in a cylinder is compressed adiabatically, but with considerable friction, from 2 L at 300 K to 0.25 L. "
       "Final temperature?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"Water leaves a tank through an orifice 3 m below the surface; the flow through the orifice has significant "
       "frictional losses. What is the efflux speed?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"A non-isentropic adiabatic compression takes air from 100 kPa and 20 °C to 800 kPa. What is the final "
       "temperature?",
       "NEEDS_INPUT", "compressor_outlet_temperature_air", nullptr, "P2", nullptr, nan},
      // A share the asked quantity is said to be: no capability gives it.
      {"How much power is lost in a pump of 80% efficiency that moves 0.03 m^3/s of water (1000 kg/m^3) against a "
       "head of 20 m?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"A pump moves 0.02 m^3/s of water (1000 kg/m^3) through a head of 25 m at 75 % efficiency. How much power is "
       "wasted?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      // A heat rate asked over a span of time is an energy: no rate answers.
      {"A roof of 100 m^2 with U = 0.25 W/(m^2*K) separates a room at 21 \u00B0C from outdoor air at 1 \u00B0C. How "
       "much heat is lost in one day?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"A wall of 10 m^2, 0.2 m thick, with k = 0.8 W/(m*K) has its inner surface at 20 \u00B0C and its outer "
       "surface at 5 \u00B0C. How much heat does it lose over 8 hours?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      // "How far below the surface" asks a depth: 250000 / (1000 g).
      {"How far below the surface of a lake (water 1000 kg/m^3) is the gauge pressure 250 kPa?", "SOLVED",
       "hydrostatic_gauge_pressure", nullptr, "P", nullptr, 25.492905324448206, "h"},
      // "How long" of a thing with a form of "be" asks for its length (a
      // time otherwise): L = 5 0.1 2 9.80665 / (0.02 2^2); 2 50000 0.04 /
      // (0.025 1000 2^2).
      {"Water at 2 m/s flows through a 10 cm tube (friction factor 0.02); the head loss is 5 m. How long must the "
       "tube be?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "hL", nullptr, 122.583125, "L"},
      {"How long can a 40 mm pipe (f = 0.025) carrying water of density 1000 kg/m^3 at 2 m/s be if the friction "
       "pressure drop is 50 kPa?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "dP", nullptr, 40.0, "L"},
      {"How much power is needed by a pump of 80% efficiency that moves 0.03 m^3/s of water (1000 kg/m^3) against a "
       "head of 20 m?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 7354.9875},
      // ... and a relation whose own words do not name what is negated
      // reads past it: 1000 g 8 and 1000 2 0.05 / 0.001.
      {"Ignoring friction, what is the gauge pressure at a depth of 8 m in water of density 1000 kg/m^3?", "SOLVED",
       "hydrostatic_gauge_pressure", nullptr, "h", nullptr, 78453.2},
      {"Without friction, what is the Reynolds number of water (1000 kg/m^3, 0.001 Pa*s) flowing at 2 m/s in a 5 cm "
       "pipe?",
       "SOLVED", "reynolds_number", nullptr, "v", nullptr, 100000.0},
      {"Neglecting friction, what is the head loss for water flowing at 3 m/s in a pipe with L = 50 m, D = 0.08 m and "
       "f = 0.025?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", nullptr, "f", "the word 'neglecting'", nan},
      // Heat verbs with their voice: where heat goes to or from the device
      // says which reservoir a value, or the asked temperature, is; "the
      // outside air" is the cold side of a heat pump, the hot side of a
      // refrigerator. 285.15 / 0.6; 290.15 / 0.65; 1 - 300/800; 300.15 / 0.5;
      // 295.15 / 27; 297.15 / 22; 318.15 (1 - 1/5); 294.15 / 24; 275.15 / 30;
      // 303.15 6/7.
      {"A Carnot engine of efficiency 40 % exhausts heat to a river at 12 \u00B0C. At what temperature is heat "
       "supplied to it?",
       "SOLVED", "carnot_efficiency", nullptr, "Tc", nullptr, 475.25, "Th"},
      {"A Carnot engine with an efficiency of 35 % discharges heat to a lake at 17 \u00B0C. At what temperature is "
       "heat added to the engine?",
       "SOLVED", "carnot_efficiency", nullptr, "Tc", nullptr, 446.384615384615384615384615385, "Th"},
      {"Heat is delivered to a reversible engine at 800 K by a furnace, and the engine rejects heat to the "
       "surroundings at 300 K. What is its efficiency?",
       "SOLVED", "carnot_efficiency", nullptr, "Th", nullptr, 0.625, "eta"},
      {"A Carnot engine has an efficiency of 50 %. Heat is rejected from the engine at 27 \u00B0C. At what "
       "temperature is heat supplied?",
       "SOLVED", "carnot_efficiency", nullptr, "Tc", nullptr, 600.3, "Th"},
      {"A Carnot heat pump supplies heat to a house at 22 \u00B0C and takes heat from outside air at -5 \u00B0C. What "
       "is its coefficient of performance?",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Tc", nullptr, 10.9314814814814814814814814815, "cop"},
      {"Heat is supplied to a house at 24 \u00B0C by a Carnot heat pump that draws heat from the outside air at 2 "
       "\u00B0C. Find the COP.",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Th", nullptr, 13.5068181818181818181818181818, "cop"},
      {"A Carnot heat pump has a COP of 5 and delivers heat at 45 \u00B0C. At what temperature is heat absorbed from "
       "the surroundings?",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Th", nullptr, 254.52, "Tc"},
      {"A Carnot heat pump maintains a room at 21 \u00B0C while the outside air is at -3 \u00B0C. What is its "
       "coefficient of performance?",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Tc", nullptr, 12.25625, "cop"},
      {"Heat is extracted from a cold room at 2 \u00B0C by an ideal refrigerator, which discharges it to the ambient "
       "at 32 \u00B0C. Determine the coefficient of performance.",
       "SOLVED", "carnot_cop_refrigerator", nullptr, "Th", nullptr, 9.17166666666666666666666666667, "cop"},
      {"A Carnot refrigerator with a COP of 6 rejects heat to the surroundings at 30 \u00B0C. At what temperature is "
       "heat absorbed?",
       "SOLVED", "carnot_cop_refrigerator", nullptr, "Th", nullptr, 259.842857142857142857142857143, "Tc"},
      // A unit the grammar does not read, told by its shape: a grammar unit
      // in capitals, an abbreviation, a short word with no vowel, a measure
      // spelled out, "per" and a measure, a degree of another scale. The
      // number fills no input (not even a pure-number one) and the doubt
      // names the unit as written.
      {"A car travels at 65 MPH in air where the speed of sound is 343 m/s. What is its Mach number?", "NEEDS_INPUT",
       "mach_number", "v", "a", "65 is written in 'MPH', a unit this reader does not read", nan},
      {"A jet cruises at 480 KTAS where the speed of sound is 295 m/s. What is its Mach number?", "NEEDS_INPUT",
       "mach_number", "v", "a", "480 is written in 'KTAS'", nan},
      {"Oil with a kinematic viscosity of 40 cSt flows at 2 m/s in a 0.05 m pipe. What is the Reynolds number?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "nu", "v", "40 is written in 'cSt'", nan},
      {"A pump delivers 40 liters per minute of water against a head of 12 m. What is the hydraulic power? Take the "
       "density as 1000 kg/m^3.",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "40 is written in 'liters per minute'", nan},
      {"Water at 3 ft per second flows in a pipe of 0.1 m diameter with a kinematic viscosity of 1e-6 m^2/s. What is "
       "the Reynolds number?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "v", "D", "3 is written in 'ft per second'", nan},
      {"A blackbody is at 1500 deg R. What is its emissive power?", "NEEDS_INPUT", "blackbody_emissive_power", "T",
       nullptr, "1500 is written in 'deg R'", nan},
      // Digit groups parted by a blank are one number; in a list they have
      // two readings, and the doubt says so. Expected: 0.02 (2500 / 0.25)
      // 0.8^2 / (2 g); 0.2 4186 40; 0.664 sqrt(500000) 0.7^(1/3); 2 R 300 /
      // 101325 with R = 8.314462618.
      {"Water flows at 0.8 m/s through a pipe 2 500 m long and 0.25 m in diameter with f = 0.02. What is the head "
       "loss?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "L", nullptr, 6.526183763058743},
      {"Water (cp = 4\u202F186 J/(kg\u00B7K)) flows at 0.2 kg/s and is heated from 20 \u00B0C to 60 \u00B0C. What "
       "is the heat transfer rate?",
       "SOLVED", "sensible_heat_rate", nullptr, "cp", nullptr, 33488.0},
      {"Air flows over a flat plate with a Reynolds number of 500 000 and a Prandtl number of 0.7. What is the "
       "average Nusselt number for laminar flow?",
       "SOLVED", "flat_plate_laminar_average_nusselt", nullptr, "ReL", nullptr, 416.8877126081104},
      {"2 mol of an ideal gas at 300 K are held at 101 325 Pa. What volume do they occupy?", "SOLVED", "ideal_gas_law",
       nullptr, "P", nullptr, 0.0492344196476684},
      {"A pipe 100 200 and 300 m long carries water at 2 m/s with f = 0.02 and D = 0.1 m. What is the head loss?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", nullptr, "f",
       "the numbers in '100 200' can be read in more than one way", nan},
      // Sides: a value its clause places inside a pipe fills no slot of the
      // outside (the critical radius takes the coefficient of the air
      // outside), and one of each side fills its own.
      {"The convection coefficient of the water in the pipe is 600 W/(m\u00B2\u00B7K); the insulation has k = 0.05 "
       "W/(m\u00B7K). What is the critical radius of insulation?",
       "NEEDS_INPUT", "critical_insulation_radius", "h", "k", "is of the inside ('in the pipe')", nan},
      {"Water flowing in a pipe has h = 2500 W/(m\u00B2\u00B7K); the pipe is to be insulated with glass wool (k = "
       "0.04 W/(m\u00B7K)). What is the critical insulation radius?",
       "NEEDS_INPUT", "critical_insulation_radius", "h", "k", "is of the inside ('in a pipe')", nan},
      {"Hot oil flows in a tube; the film coefficient on the oil side is 250 W/(m\u00B2\u00B7K). The tube is covered "
       "with a plastic insulation (k = 0.2 W/(m\u00B7K)). Find the critical radius of insulation.",
       "NEEDS_INPUT", "critical_insulation_radius", "h", "k", "('oil side')", nan},
      {"A hot-water line is insulated with a material of k = 0.06 W/(m\u00B7K). The water-side heat transfer "
       "coefficient is 3000 W/(m\u00B2\u00B7K). What is the critical radius of insulation?",
       "NEEDS_INPUT", "critical_insulation_radius", "h", "k", "('water-side')", nan},
      {"The outside convection coefficient is 10 W/(m\u00B2\u00B7K) and the insulation has k = 0.05 W/(m\u00B7K). "
       "What is the critical radius of insulation?",
       "SOLVED", "critical_insulation_radius", nullptr, "h", nullptr, 0.005},
      {"A house wall is 25 cm of brick (k = 0.72 W/(m\u00B7K)); the indoor heat transfer coefficient is 8 "
       "W/(m\u00B2\u00B7K) and the outdoor one is 22 W/(m\u00B2\u00B7K). Find the overall heat transfer "
       "coefficient.",
       "SOLVED", "overall_u_plane_wall", nullptr, "h2", nullptr, 1.931707317073171},
      {"A plane wall 12 cm thick (k = 1.1 W/(m\u00B7K)) has h = 30 W/(m\u00B2\u00B7K) on the outside and h = 9 "
       "W/(m\u00B2\u00B7K) on the inside. What is the overall heat transfer coefficient?",
       "SOLVED", "overall_u_plane_wall", nullptr, "h1", nullptr, 3.9442231075697216},
      {"A 15 cm concrete wall (k = 1.4 W/(m\u00B7K)) is exposed to the surrounding air with a heat transfer "
       "coefficient of 20 W/(m\u00B2\u00B7K). What is its overall heat transfer coefficient?",
       "NEEDS_INPUT", "overall_u_plane_wall", "h1", "h2", nullptr, nan},
      // A pronoun after "to" in the asked phrase: the fluid a machine was
      // said to give to it, else the subject of the clause before it, the
      // pump here: 1000 g 0.01 20 / 0.7.
      {"Petrol (\u03C1 = 740 kg/m^3) flows at 0.008 m^3/s; a pump with 60% efficiency adds 18 m of head to it. What "
       "power is given to it?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "H", nullptr, nan},
      {"A pump of 70% efficiency moves 0.01 m^3/s against 20 m of head at a density of 1000 kg/m^3. What power is "
       "given to it?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 2801.9, "P"},
      // A motor that gives the asked power makes the pronoun the machine it
      // drives: 850 g 0.02 40 / 0.75; 1110 g 0.01 30 / 0.65.
      {"A pump of 75 % efficiency handles 0.02 m^3/s of oil (850 kg/m^3) against a head of 40 m. What power must its "
       "motor supply to it?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 8891.362666666666666666666666667, "P"},
      {"Glycol (\u03C1 = 1110 kg/m^3) flows at 0.01 m^3/s, and a pump with 65 % efficiency adds 30 m of head to it. "
       "What power does it take from its motor?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 5024.022230769230769230769230769, "P"},
      // The power the motor gives, with no "to": it goes into the pump, so
      // without an efficiency it is a form, never the power the water gets
      // (1000 g 0.02 20 / 0.75).
      {"A pump delivers 0.015 m^3/s of water (1000 kg/m^3) against a head of 35 m. What power must the motor supply?",
       "NEEDS_INPUT", "pump_shaft_power", "eta", "H", nullptr, nan, "P"},
      {"A pump lifts 0.02 m^3/s of water (1000 kg/m^3) through 20 m with 75% efficiency. How much power must the "
       "electric motor deliver?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 5230.213333333333333333333333333, "P"},
      // The asked quantity named in words: a rate of heat by its verb's noun,
      // a length or temperature by "how" and its adjective.
      {"Air at 2 kg/s with cp = 1005 J/(kg*K) is heated from 300 K to 350 K. Find the rate of heat gain of the air.",
       "SOLVED", "sensible_heat_rate", nullptr, "mdot", nullptr, 100500.0, "Q"},
      {"Oil at 0.25 kg/s with cp = 2000 J/(kg*K) warms from 20 \u00B0C to 60 \u00B0C in a heater. What is the rate "
       "of heat addition to the oil?",
       "SOLVED", "sensible_heat_rate", nullptr, "cp", nullptr, 20000.0, "Q"},
      {"How deep is a lake whose bottom has a gauge pressure of 200 kPa? The water density is 1000 kg/m^3.",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "P", "the situation 'hydrostatic' is not stated", nan, "h"},
      {"A diver feels a gauge pressure of 150 kPa in seawater of density 1025 kg/m^3. How deep is the diver?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "the situation 'hydrostatic' is not stated", nan, "h"},
      {"How thick must a brick wall with k = 0.7 W/(m*K) be to pass 40 W/m^2 with a 20 K temperature difference?",
       "NEEDS_INPUT", "plane_wall_conduction", "L", "k", nullptr, nan, "L"},
      // Asked words that name no quantity the model knows: the note says the
      // reader did not read it, not that the question names none.
      {"What is the rate of enthalpy climb of the stream?", "OUT_OF_SCOPE", nullptr, nullptr, nullptr,
       "this reader does not read which quantity is asked", nan},
      // A word of the capability's own name is no foreign asked word: the
      // correlation ("Blasius") and the device ("refrigerator").
      {"Blasius friction factor at Re = 50000?", "NEEDS_INPUT", "blasius_friction_factor", nullptr, "Re",
       "the situation 'turbulent' is not stated", nan, "f"},
      {"Using the Blasius correlation, find the friction factor at a Reynolds number of 30000 for turbulent flow in a "
       "smooth pipe.",
       "SOLVED", "blasius_friction_factor", nullptr, "Re", nullptr, 0.0240412010940163881975587804307, "f"},
      {"Carnot refrigerator COP with a cold space at -5 \u00B0C and a room at 25 \u00B0C?", "SOLVED",
       "carnot_cop_refrigerator", nullptr, "Tc", nullptr, 8.93833333333333333333333333333, "cop"},
      {"A Carnot refrigerator works between Tc = 268 K and Th = 298 K. What is the refrigerator COP?", "SOLVED",
       "carnot_cop_refrigerator", nullptr, "Th", nullptr, 8.93333333333333333333333333333, "cop"},
      // The words of a change of a named quantity begin at its name, past
      // the unit of the value before it.
      {"A pump's 25 m head drops to 80 % of its value when the flow doubles. What is the new head?", "NEEDS_INPUT",
       "pump_shaft_power", nullptr, nullptr, "25 m is changed by 'head drops to 80 %'", nan, "H"},
      {"A fan's 12 m/s speed doubles when the motor is changed. What is the new dynamic pressure of air of density "
       "1.2 kg/m^3?",
       "NEEDS_INPUT", "dynamic_pressure", "v", nullptr, "12 m/s is changed by 'speed doubles'", nan},
      {"A pump delivers a 30 m head at 0.02 m^3/s of water; its 30 m head falls by 10 % as it wears. What hydraulic "
       "power does it give?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, nullptr, "30 m is changed by 'head falls by 10 %'", nan},
      // A specific heat beside an asked heat rate is named as its own
      // quantity, not as the asked one.
      {"A wall of area 10 m^2 and thickness 0.2 m with k = 0.8 W/(m*K) and specific heat 880 J/(kg*K) has faces at "
       "25 \u00B0C and 5 \u00B0C. What is the rate of heat transfer?",
       "NEEDS_INPUT", "plane_wall_conduction", nullptr, "k",
       "880 J/(kg*K) is named 'specific heat', which this capability does not take", nan, "q"},
      {"A slab of area 4 m^2, 0.1 m thick, with conductivity 1.2 W/(m*K), density 2000 kg/m^3 and specific heat 900 "
       "J/(kg*K), has one face at 30 \u00B0C and the other at 10 \u00B0C. Find the heat transfer rate.",
       "NEEDS_INPUT", "plane_wall_conduction", nullptr, "A",
       "900 J/(kg*K) is named 'specific heat', which this capability does not take", nan, "q"},
  };
  for (const Bound& c : cases) expect_bound(*pack, c);
  // A word before the substance a result is of ("room air", "the outdoor
  // air") says which of it, and names no result of it.
  for (const char* q : {"What is the dew point of room air at 22 \u00B0C with a relative humidity of 45 %?",
                        "Dew-point temperature of room air at 25 \u00B0C and 60 % relative humidity?"}) {
    const Json r = ask(*pack, q);
    EXPECT_EQ(message(r).find("a result of"), std::string::npos) << q << ": " << message(r);
  }
}

// Who gets a power, read from its clause (the subject of a verb of
// receiving or using, the thing after "to" or "into", a name that says
// where it goes, the subject a pronoun stands for), a quantity asked as
// lost, conditions stated as predicates against a relation's assumptions,
// numbers that name a section or a point, and quantities the model names
// with a fraction or as a ratio. Expected values by hand (g = 9.80665):
// 4000 / (880 g 0.015); 4000 0.6 / (1000 g 0.008); 1000 g 0.018 30;
// 1030 g 0.01 18; 850 g 0.018 26; 30 998 1.5^2 / 2; 860 g 3;
// 300 (1 + 0.2 1.5^2); 340 + 2e6 0.015^2 / 40; (1.3282293448607851 /
// 0.002)^2, (1.3282293448607851 / 0.0025)^2; sqrt(2 g 3), sqrt(2 g 2).
TEST(Ask, WhoGetsAPowerLossesConditionsAndNames) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const double nan = NAN;
  const Bound cases[] = {
      // A stated power: the subject of "absorbs" or "takes up" is a fluid
      // (the bracket it is stated with is part of its clause), so the
      // value is the hydraulic power, never the shaft power; what a
      // machine takes in is never the power the fluid gets.
      {"The water (1000 kg/m^3, 0.02 m^3/s) absorbs 6 kW from a pump with 70% efficiency. What is the head?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan, "H"},
      {"The oil (880 kg/m^3, 0.015 m^3/s) takes up 4 kW from a pump. What head does the pump give the oil?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 30.9004913023614618960634164603, "H"},
      // ... and so does the thing a power is transferred to, read past the
      // bracket it is stated with: 5000 / (850 g 40).
      {"The useful power transferred to the oil (\u03C1 = 850 kg/m\u00B3) by a pump is 5 kW when the head is 40 m. "
       "What is the volumetric flow rate of oil?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 0.0149958266614401212142660697528, "Q"},
      {"A pump whose output to the water is 9 kW works against a head of 40 m with an efficiency of 75 %. For water "
       "of 1000 kg/m^3, what is the flow rate?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan, "Q"},
      {"Water (1000 kg/m^3) flowing at 0.02 m^3/s is supplied with 4 kW by a pump. What is the head?", "NEEDS_INPUT",
       "hydraulic_power", nullptr, "P", nullptr, nan, "H"},
      {"A pump consumes 5 kW while moving 0.02 m^3/s of water (1000 kg/m^3). What head does it develop?", "NEEDS_INPUT",
       "pump_shaft_power", nullptr, "P", nullptr, nan, "H"},
      {"Water (1000 kg/m^3) flows at 8 L/s through a pump that is 60 % efficient. Its shaft receives 4 kW. What head "
       "is developed?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 30.5914863893378472771027822957, "H"},
      // The subject past an amount set off by commas; the first of two
      // objects of a verb of giving, a fluid or a machine, in any tense:
      // 3000 / (810 g 0.01); 3000 / (850 g 0.01); 8000 0.72 / (1000 g 0.03).
      {"Kerosene, 810 kg/m^3, absorbs 3 kW from a pump while flowing at 0.01 m^3/s. What is the pump head?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 37.7672671473306756507441756737, "H"},
      {"A pump with an efficiency of 70% gives the water 6 kW at 0.02 m^3/s; the density is 1000 kg/m^3. What head "
       "does it develop?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", "1 stated value(s) could not be placed", nan, "H"},
      {"A pump hands the oil 3 kW while moving 0.01 m^3/s of it (850 kg/m^3). What head does it develop?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 35.9899839874562909142385674067, "H"},
      // What a pump puts out, the fluid gets: 4000 / (1000 g 0.01); a
      // pronoun asked of in a sentence that opens with the pump is the
      // pump's: 1000 g 0.01 20 / 0.7.
      {"A pump puts out 4 kW while moving 0.01 m^3/s of water (1000 kg/m^3). What head does it develop?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 40.7886485191171297028037097276, "H"},
      {"If a pump of 70% efficiency moves 0.01 m^3/s of water (1000 kg/m^3) through 20 m, what power must be supplied "
       "to it?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 2801.9, "P"},
      // A machine's output: the pump's goes to the fluid (the efficiency is
      // then no input of it), a driving motor's into the pump:
      // 5000 0.8 / (1000 g 0.02).
      {"A pump rated at 3 kW output moves water (1000 kg/m^3) at 10 L/s with 65 % efficiency. What head does it "
       "develop?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", "1 stated value(s) could not be placed", nan, "H"},
      {"A motor with a 5 kW output drives a pump of 80 % efficiency moving 0.02 m^3/s of water (1000 kg/m^3). What "
       "head does the pump develop?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 20.3943242595585648514018548638, "H"},
      {"A motor gave the pump 8 kW; the pump, 72 % efficient, moves 0.03 m^3/s of water (1000 kg/m^3). What head does "
       "it develop?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 19.5785512891762222573457806692, "H"},
      // Past an aside that says more of the first object, a bracket or two
      // commas; a shaft that supplies a power drives the machine; a rating
      // named as the output is what the fluid gets: 3000 / (850 g 0.015);
      // 5000 / (1000 g 0.02); 6000 0.7 / (1000 g 30); 3000 / (1000 g 0.01).
      {"A pump hands the oil (850 kg/m^3) 3 kW at 0.015 m^3/s. What head does it add?", "SOLVED", "hydraulic_power",
       nullptr, "P", nullptr, 23.9933226583041939428257116045, "H"},
      {"A pump gives the water, at 0.02 m^3/s and 1000 kg/m^3, 5 kW. What head does it add?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 25.4929053244482060642523185797, "H"},
      {"A pump of 70% efficiency is driven by a shaft supplying 6 kW. It lifts water of density 1000 kg/m^3 through "
       "30 m. What is the volume flow rate?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 0.0142760269816909953959812984047, "Q"},
      {"A pump rated at 3 kW output (power given to the fluid) moves water (1000 kg/m^3) at 10 L/s. What head does it "
       "develop?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 30.5914863893378472771027822957, "H"},
      // The power the asking clause gives the water is the hydraulic power,
      // whatever efficiency is stated beside it (which it leaves unplaced).
      {"What power does the pump give the water if it moves 0.01 m^3/s (1000 kg/m^3) through 30 m with 65% "
       "efficiency?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "Q", "1 stated value(s) could not be placed", nan, "P"},
      {"A pump 75% efficient moves 0.03 m^3/s of water (1000 kg/m^3) through 10 m. What power does the water end up "
       "with?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "Q", "1 stated value(s) could not be placed", nan, "P"},
      // An amount set off by commas as long as a flow or a symbol's value;
      // the value as the subject of a verb of going: 5000 / (1025 g 0.02);
      // 4000 / (1200 g 0.01); 7000 0.7 / (1000 g 0.02).
      {"The oil, flowing at 0.01 m^3/s, absorbs 3 kW from a 70% efficient pump; its density is 850 kg/m^3. What is the "
       "head?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", "1 stated value(s) could not be placed", nan, "H"},
      {"Seawater, \u03C1 = 1025 kg/m^3, gains 5 kW from a pump while flowing at 0.02 m^3/s. What head does the pump "
       "develop?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 24.8711271458031278675632376388, "H"},
      {"Brine, at 1200 kg/m^3 and 0.01 m^3/s, picks up 4 kW from the pump. What is the head?", "SOLVED",
       "hydraulic_power", nullptr, "P", nullptr, 33.9905404325976080856697581063, "H"},
      {"7 kW goes into a pump of 70% efficiency that lifts 0.02 m^3/s of water (1000 kg/m^3). What head does it "
       "develop?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 24.9830472179592419429672722081, "H"},
      // An asked power: the subject before "receives how much", the thing
      // "into" an amount of a fluid, the fluid "to" a bracket; a pronoun
      // stands for the subject of the clause before (the pump).
      {"The water receives how much power from a pump that raises 0.018 m^3/s of it (density 1000 kg/m^3) against a "
       "head of 30 m?",
       "SOLVED", "hydraulic_power", nullptr, "Q", nullptr, 5295.591, "P"},
      // An adverb or a place between the receiver and its verb names
      // nothing: the water still gets the hydraulic power.
      {"A pump of 70 % efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through 15 m. How much power does the water "
       "actually receive from the pump?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "Q", nullptr, nan, "P"},
      {"A pump lifts 0.02 m^3/s of water (1000 kg/m^3) through 15 m. How much power does the water in the pipe really "
       "receive?",
       "SOLVED", "hydraulic_power", nullptr, "H", nullptr, 2941.995, "P"},
      {"A pump of 70 % efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through 15 m. How much power does the pump "
       "actually receive from its motor?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 4202.85, "P"},
      {"How much power does a pump put into 0.01 m^3/s of milk (1030 kg/m^3) raised 18 m?", "SOLVED",
       "hydraulic_power", nullptr, "Q", nullptr, 1818.15291, "P"},
      {"How much power does the pump deliver to the oil (density 850 kg/m^3) when it moves 0.018 m^3/s of it through "
       "a head of 26 m?",
       "SOLVED", "hydraulic_power", nullptr, "H", nullptr, 3901.08537, "P"},
      // The pronoun stands for the pump, and the verb that says so is read
      // (no note says "supplied" is not): 900 g 0.02 15 / 0.75.
      {"A pump of 75% efficiency moves 0.02 m^3/s of oil (900 kg/m^3) up 15 m. What power must be supplied to it?",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 3530.394, "P"},
      // The thing a verb of arrival reaches, its object or after "in":
      // 1200 g 0.01 20; 850 g 0.01 20; 900 g 0.02 15 / 0.75. The pump's
      // efficiency is no input of the power the water gets: a form.
      {"A pump moves 0.01 m^3/s of brine (1200 kg/m^3) through 20 m. What power reaches the brine?", "SOLVED",
       "hydraulic_power", nullptr, "Q", nullptr, 2353.596, "P"},
      {"How much power ends up in the oil when a pump lifts 0.01 m^3/s of it (850 kg/m^3) through 20 m?", "SOLVED",
       "hydraulic_power", nullptr, "Q", nullptr, 1667.1305, "P"},
      {"A pump of 75% efficiency moves 0.02 m^3/s of oil (900 kg/m^3) up 15 m. What power enters the pump?", "SOLVED",
       "pump_shaft_power", nullptr, "eta", nullptr, 3530.394, "P"},
      {"The pump in a cooling loop is 0.62 efficient, circulates 0.012 m^3/s of water (1000 kg/m^3) and develops 14 m "
       "of head. Find the power that ends up in the water.",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", "1 stated value(s) could not be placed", nan, "P"},
      // A thing that is neither the fluid nor the machine settles no side.
      {"A pump of 70% efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through 15 m. How much power ends up in the "
       "tank?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, nullptr, "the asked quantity goes to 'tank'", nan},
      {"A pump of 70% efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through 15 m. How much power is given to the "
       "system?",
       "NEEDS_INPUT", "pump_shaft_power", nullptr, nullptr, "the asked quantity goes to 'system'", nan},
      // A quantity asked as lost in any verb is the share a machine loses,
      // which no capability gives, unless the model names that loss
      // ("pressure loss").
      {"How much power does a pump lose if its efficiency is 80% and it lifts 0.02 m^3/s of water (1000 kg/m^3) 20 m?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"How much power is turned into heat in a pump of 80% efficiency that lifts 0.02 m^3/s of water (1000 kg/m^3) "
       "20 m?",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"How much pressure is lost to friction in a pipe 30 m long and 25 mm in diameter carrying water (998 kg/m^3) at "
       "1.5 m/s if f = 0.025?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "L", nullptr, 33682.5, "dP"},
      // "30 m of 25 mm pipe": the amount of a conduit is its length, the
      // size before its noun its bore.
      {"How much pressure is lost to friction in 30 m of 25 mm pipe carrying water (1000 kg/m^3) at 2 m/s with f = "
       "0.025?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 60000.0, "dP"},
      {"Oil (850 kg/m^3) flows at 1.2 m/s through 200 m of 8 cm pipe; f = 0.03. What pressure drop does friction "
       "cause?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "L", nullptr, 45900.0, "dP"},
      // Pumps in parallel share one head: the head each adds is the head of
      // them all, and only the flow each moves adds up.
      {"Two pumps in parallel each add 15 m of head to 0.02 m^3/s of water (1000 kg/m^3). What is the hydraulic "
       "power?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.02 m^3/s is stated for each of several", nan, "P"},
      // Friction or losses said to be significant, and a liquid, set aside
      // the relations that assume none and an ideal gas; said to be
      // negligible, they do not.
      {"Water flows out of a tank through a hole 3 m below the surface; friction in the hole is significant. What is "
       "the speed of the jet?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"Water flows out of a tank through a hole 3 m below the surface; losses at the hole cannot be neglected. What "
       "is the speed of the jet?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"Water flows out of a tank through a hole 3 m below the surface; friction in the hole is negligible. What is "
       "the speed of the jet?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.670717046013364714326592, "v"},
      {"What is the speed of sound in liquid water at 300 K if gamma is 1.01 and R is 461.5 J/(kg*K)?", nullptr,
       nullptr, nullptr, nullptr, nullptr, nan},
      {"Water flows out of a tank through a hole 3 m below the surface; friction at the hole must be taken into "
       "account. What is the speed of the jet?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"What is the speed of sound in mercury at 300 K if \u03B3 = 1.13 and R = 41.4 J/(kg*K)?", nullptr, nullptr,
       nullptr, nullptr, nullptr, nan},
      // A liquid said of another thing than the gas the question asks of
      // sets aside no ideal-gas relation: sqrt(1.4 287 300), sqrt(1.25 320
      // 1800), 0.5 8.314462618 300 / 0.002.
      {"Air at 300 K flows over a liquid film. What is the speed of sound in the air if gamma = 1.4 and R = 287 "
       "J/(kg*K)?",
       "SOLVED", "speed_of_sound_ideal_gas", nullptr, "T", nullptr, 347.18870949384285, "a"},
      {"The exhaust of a liquid-fuelled rocket is at 1800 K, with gamma = 1.25 and R = 320 J/(kg*K). Find the speed "
       "of sound in the exhaust gas.",
       "SOLVED", "speed_of_sound_ideal_gas", nullptr, "T", nullptr, 848.5281374238571, "a"},
      {"The gas above a liquid in a sealed tank amounts to 0.5 mol in a 2 L headspace at 300 K. What is its pressure?",
       "SOLVED", "ideal_gas_law", nullptr, "n", nullptr, 623584.6963500001, "P"},
      // "liquid nitrogen" is a liquid, no gas; the vapour boiling off it is
      // a gas: sqrt(1.4 296.8 80).
      {"What is the speed of sound in liquid nitrogen at 77 K if gamma = 1.4 and R = 296.8 J/(kg*K)?", nullptr,
       nullptr, nullptr, nullptr, nullptr, nan},
      {"Nitrogen vapour boiling off a liquid nitrogen tank is at 80 K. With gamma = 1.4 and R = 296.8 J/(kg*K), find "
       "the speed of sound in the vapour.",
       "SOLVED", "speed_of_sound_ideal_gas", nullptr, "T", nullptr, 182.32279067631674, "a"},
      // 4 8.314462618 303.15 / 0.1.
      {"Fermentation in a liquid-filled vat releases 4 mol of CO2 into a 0.1 m^3 gas space at 30 \u00B0C. What "
       "pressure does the CO2 exert?",
       "SOLVED", "ideal_gas_law", nullptr, "n", nullptr, 100821.173705868, "P"},
      // Losses stated as a noun phrase leave a relation that assumes none in
      // doubt; left out by a negation, they touch no relation that does not
      // name them: 1.2 30^2 / 2.
      {"Air at 90 kPa and Mach 0.7 enters a pitot probe with total-pressure losses. What stagnation pressure does the "
       "probe read?",
       "NEEDS_INPUT", "stagnation_pressure_air", nullptr, "P",
       "the question states 'total-pressure losses', which this capability does not allow for", nan, "P0"},
      {"Water drains through a lossy nozzle in the side of a large tank, 2.5 m below the free surface. Find the jet "
       "speed.",
       "NEEDS_INPUT", "torricelli_efflux", nullptr, "h", "the question states 'lossy nozzle'", nan, "v"},
      {"Ignoring losses, find the dynamic pressure of air (1.2 kg/m^3) moving at 30 m/s.", "SOLVED", "dynamic_pressure",
       nullptr, "v", nullptr, 540.0, "q"},
      // A loss said to be neglected after its name states no loss:
      // sqrt(2 g 2), sqrt(2 g 3).
      {"With losses neglected, how fast does water leave a hole 2 m below the surface of a tank?", "SOLVED",
       "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      {"With friction being negligible, what is the speed of water leaving an orifice 3 m below the free surface?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.67071704601336471432659213385, "v"},
      // So is one whose nouns follow the phrase ("with friction losses
      // neglected"), one said to be zero, one of several nouns joined by
      // "and" before the verb that drops them, and one qualified after the
      // word that drops it ("ignoring minor losses"): 250000 + 1000 (2^2 -
      // 6^2) / 2, 7^2 / (2 g), 1 - 12^(-0.4 / 1.4), 1.2 (100 / 50)^2. A loss
      // of another clause stays.
      {"With friction losses neglected, water of density 1000 kg/m^3 flows along a horizontal pipe. At the inlet the "
       "pressure is 250 kPa and the velocity is 2 m/s, and at the outlet the velocity is 6 m/s. What is the outlet "
       "pressure?",
       "SOLVED", "bernoulli_horizontal", nullptr, "P1", nullptr, 234000.0, "P2"},
      {"A water jet issues from a sharp-edged orifice in a large open tank at 7 m/s. Assuming the losses at the "
       "orifice are zero, how far below the free surface is the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "v", nullptr, 2.49830472179592419429672722081, "h"},
      {"A simple gas turbine plant operates on air with a pressure ratio of 12. Losses in the compressor and turbine "
       "are ignored. What thermal efficiency does the cycle give?",
       "SOLVED", "brayton_efficiency_air", nullptr, "rp", nullptr, 0.508342689481288601087719149299, "eta"},
      {"Ignoring minor losses in the reducer, water flows from a 100 mm inlet diameter to a 50 mm outlet diameter. If "
       "the inlet velocity is 1.2 m/s, what is the outlet velocity?",
       "SOLVED", "continuity_speed", nullptr, "v1", nullptr, 4.8, "v2"},
      {"Friction slows the flow and losses are neglected. A water jet leaves an orifice at 7 m/s. How far below the "
       "free surface is the orifice?",
       "NEEDS_INPUT", "torricelli_efflux", nullptr, "v", "the question states 'Friction'", nan, "h"},
      // A shock is stated as a loss: the isentropic stagnation pressure is a
      // form with that doubt, not the probe's reading behind the shock.
      {"Air at Mach 2 and 50 kPa enters a pitot tube, given that a normal shock stands in front of its mouth. What "
       "stagnation pressure does the probe read?",
       "NEEDS_INPUT", "stagnation_pressure_air", nullptr, "P",
       "the question states 'normal shock', which this capability does not allow for", nan, "P0"},
      // The thing a value is of names no role the model never sets beside
      // the slot's ("an air stream"); a static temperature is the one the
      // speed of sound is of: sqrt(1.4 287 200).
      {"The stagnation temperature of an air stream is 400 K and the Mach number is 2. What is the static "
       "temperature?",
       "NEEDS_INPUT", "stagnation_temperature_mach", nullptr, "T0", nullptr, nan, "T"},
      // What a flow loses of a head is a head loss: 1.8 0.04 2 g / (30 2^2).
      {"Water flows at 2 m/s through a pipe 30 m long and 40 mm in diameter and loses 1.8 m of head to friction. What "
       "is the Darcy friction factor?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "hL", nullptr, 0.01176798, "f"},
      {"A 500 m pipeline of diameter 0.3 m with a friction factor of 0.016 loses 6 m of head to friction. What is the "
       "mean flow velocity?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "L", nullptr, 2.10071237917045654753361753894, "v"},
      // (So is a head said to be lost after it, named after the value or
      // before it: 2 2 g / 3^2, 0.8 2 g / 2.2^2.)
      {"2 m of head is lost in the valve when water flows through it at 3 m/s. What is the loss coefficient of the "
       "valve?",
       "SOLVED", "minor_loss_head", nullptr, "hL", nullptr, 4.35851111111111111111111111111, "K"},
      {"A head of 0.8 m is lost across a valve through which water flows at 2.2 m/s. What is the loss coefficient of "
       "the valve?",
       "SOLVED", "minor_loss_head", nullptr, "hL", nullptr, 3.24186776859504132231404958678, "K"},
      // A size written before a conduit's noun is its bore where the
      // conduit's length is stated beside it: 0.02 40/0.025 1000 2^2/2,
      // 0.035 8/0.02 998 0.9^2/2, 0.028 40/0.025 2.1^2/(2 g).
      {"Water (density 1000 kg/m^3) flows at 2 m/s through a 40 m long 25 mm tube whose Darcy friction factor is "
       "0.02. What is the pressure drop?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 64000.0, "dP"},
      {"In a 20 mm tube, 8 m long, water of density 998 kg/m^3 flows at 0.9 m/s. If the Darcy friction factor is "
       "0.035, what pressure drop does friction cause?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 5658.66, "dP"},
      {"Water flows at 2.1 m/s through a 40 m length of 25 mm tube. Taking the Darcy friction factor as 0.028, what "
       "is the head loss?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "D", nullptr, 10.0731646382811663514044041543, "hL"},
      // A metre or more before a conduit's noun is its length, which fills
      // no diameter; no diameter is filled by a value named as the pipe's
      // length either: 0.018 (250/0.2) 1.6^2/(2 g), 0.02 (100/0.1) 2^2/(2 g).
      {"Determine the frictional head loss in a 250 m pipe of 200 mm diameter carrying water at 1.6 m/s, with f = "
       "0.018.",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "L", nullptr, 2.93678269337643333860186710039, "hL"},
      {"What is the head loss in a 100 m pipe of diameter 0.1 m with a Darcy friction factor of 0.02 at 2 m/s?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "L", nullptr, 4.07886485191171297028037097276, "hL"},
      {"Water flows at 2 m/s through a 30 m pipe with a friction factor of 0.02. What is the head loss?", "NEEDS_INPUT",
       "darcy_weisbach_head_loss", "D", "L", nullptr, nan, "hL"},
      {"Water with a kinematic viscosity of 1.0e-6 m^2/s flows at 1.5 m/s along a 25 m pipe. What is the Reynolds "
       "number?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "D", nullptr, "25 m is read as the pipe length, which is not D", nan,
       "Re"},
      {"Water with a kinematic viscosity of 1.0e-6 m^2/s flows at 1.5 m/s; the pipe length is 30 m. What is the "
       "Reynolds number?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "D", nullptr, "30 m is named 'pipe length', which is not D", nan,
       "Re"},
      {"Water with a kinematic viscosity of 1.0e-6 m^2/s flows at 1.5 m/s through 30 m of pipe. What is the Reynolds "
       "number?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "D", nullptr, "30 m is read as the pipe length, which is not D", nan,
       "Re"},
      // (Where the question states a length in other words, a metre before
      // the noun may be the bore: it fills no length.)
      {"Water flows at 2 m/s through a 1.2 m pipe with f = 0.02 over a length of 500 m. What is the head loss?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "L", nullptr, nullptr, nan, "hL"},
      // A bound on a value said "with" the flow is no variant of the flow:
      // pi 0.006^4 150000 / (128 0.08 0.00002).
      {"How long can a 6 mm tube be if it must carry 0.02 L/s of oil (0.08 Pa*s) in laminar flow with at most 150 "
       "kPa of pressure drop?",
       "SOLVED", "hagen_poiseuille", nullptr, "dP", nullptr, 2.98205865164968655057196227397, "L"},
      // One of the model's names for the asked quantity is no modifier of
      // it: 0.621945 3.1/(100 - 3.1); but a basis or a word the name does
      // not hold still is.
      {"Air at a total pressure of 100 kPa holds water vapour at a partial pressure of 3.1 kPa. What is its mixing "
       "ratio?",
       "SOLVED", "humidity_ratio_vapour_pressure", nullptr, "pv", nullptr, 0.0198971052631578947368421052632, "W"},
      {"Humidity ratio per kg of moist air, pv = 1.8 kPa, P = 101.3 kPa", nullptr, nullptr, nullptr, nullptr,
       nullptr, nan},
      {"What is the higher heating value of octane?", "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      // The noun of a thing before the asked head says whose quantity is
      // asked, not which: the overall coefficient's form, not a wall's
      // conduction.
      {"What wall area is needed to transfer 4.5 kW with an overall heat transfer coefficient of 150 W/(m^2*K) "
       "between an inside fluid at 85 \u00B0C and an outside fluid at 40 \u00B0C?",
       "NEEDS_INPUT", "overall_heat_rate", nullptr, "To", "the asked 'wall' is not part of area", nan, "A"},
      // "length of tube" is the model's pipe length: 3 0.025 2 g/(0.03 1.2^2).
      {"What length of tube gives a head loss of 3 m when water flows through a 25 mm tube at 1.2 m/s with a friction "
       "factor of 0.03?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "D", nullptr, 34.0508680555555555555555555555, "L"},
      // A word the target's description says after its head is one of its
      // own, not one in the place of its head's words: 0.019 (90/0.065)
      // 2.4^2/(2 g); (1e9 1.6e-5^2/(g 0.003 40))^(1/3); 2 22 80/0.003^2.
      {"Estimate the friction head lost in a 90 m length of 65 mm pipe carrying water at 2.4 m/s, taking f = 0.019.",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "L", nullptr, 7.72599754719030924462952729486, "hL"},
      {"What plate height gives a Grashof number of 1e9 for a surface at 60 \u00B0C in air at 20 \u00B0C with beta = "
       "0.003 K^-1 and nu = 1.6e-5 m^2/s?",
       "SOLVED", "grashof_number", nullptr, "Gr", nullptr, 0.601422051737820655488473652467, "L"},
      {"A fuel plate of half-thickness 3 mm (k = 22 W/(m*K)) has its surfaces at 310 \u00B0C and its midplane at 390 "
       "\u00B0C. What is the volumetric heat generation rate?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "L", nullptr, 391111111.111111111111111111111, "q"},
      // A basis after a value that can have none (a pressure), or set off
      // by a comma, is the asked quantity's; after a plain number it is the
      // number's: 1.006 25 + 0.01 (2501 + 1.86 25) kJ/kg.
      {"Express the moisture content of air at 100 kPa with a water-vapour partial pressure of 3 kPa on a molar "
       "basis.",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"Give the moisture content of air at 101.325 kPa, whose water vapour partial pressure is 3.2 kPa, on a molar "
       "basis.",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"Express the moisture content of air at 98 kPa with a vapour pressure of 2.2 kPa per kg of moist air.",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"Express the pressure drop for oil (870 kg/m^3) flowing at 1.2 m/s in a 40 mm pipe, 50 m long, f = 0.03, per "
       "metre of pipe length.",
       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      {"Find the enthalpy of moist air at 25 \u00B0C with W = 0.01 per kg of dry air.", "SOLVED", "moist_air_enthalpy",
       nullptr, "W", nullptr, 50625.0, "h"},
      // A thing's value before "with" or "having" and another quantity
      // named after it: the words after name the second value only.
      // 0.621945 3/97; 0.7 sigma (500 + 350)(500^2 + 350^2).
      {"Find the humidity ratio of air at 100 kPa with a vapour pressure of 3 kPa.", "SOLVED",
       "humidity_ratio_vapour_pressure", nullptr, "P", nullptr, 0.0192354123711340206185567010309, "W"},
      {"Express the moisture content of air at 100 kPa having a water-vapour partial pressure of 3 kPa per kg of dry "
       "air.",
       "SOLVED", "humidity_ratio_vapour_pressure", nullptr, "P", nullptr, 0.0192354123711340206185567010309, "W"},
      {"What is the radiation heat transfer coefficient for a surface of emissivity 0.7 at 500 K with surroundings at "
       "350 K?",
       "SOLVED", "radiation_heat_transfer_coefficient", nullptr, "Tsur", nullptr, 12.567676102911125, "hr"},
      // "due to" ends the asked name as "to" does, and "along" as
      // "through" does: 0.024 120/0.06 850 1.5^2/2, 0.025 80/0.04 1000
      // 1.5^2/2.
      {"What is the pressure drop due to friction when oil (density 850 kg/m^3) flows at 1.5 m/s through 120 m of "
       "60 mm pipe with f = 0.024?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 45900.0, "dP"},
      {"What is the pressure drop along 80 m of 40 mm pipe carrying water (1000 kg/m^3) at 1.5 m/s with f = 0.025?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 56250.0, "dP"},
      // The unit of the value before, and the measure named right after
      // it, are no words of the next value's name: 0.019 300/0.25
      // 1.8^2/(2 g), g 0.003 40 0.5^3/1.5e-5^2; and "rises 12 m" after
      // "0.25 m in diameter" is no diameter.
      {"A pipe 300 m long and 0.25 m in diameter carries water at 1.8 m/s and the friction factor is 0.019. Find the "
       "head loss.",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "v", nullptr, 3.76642380425527575675689455624, "hL"},
      {"A vertical plate 0.5 m high at 60 °C stands in still air at 20 °C. With a volume expansion coefficient of "
       "0.003 K^-1 and a kinematic viscosity of 1.5e-5 m^2/s, what is the Grashof number?",
       "SOLVED", "grashof_number", nullptr, "Tinf", nullptr, 653776666.666666666666666666667, "Gr"},
      {"A pipe 300 m long and 0.25 m in diameter rises 12 m between its ends. Water flows in it at 1.8 m/s and the "
       "friction factor is 0.019. Find the head loss.",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "D", nullptr, nullptr, nan, "hL"},
      // "How long is" a conduit asks its length, whatever words say which
      // conduit and whatever "it" names later: 4 2 g 0.1/(0.021 1.8^2),
      // 2 0.02 35000/(0.045 880 0.9^2).
      {"How long is a 100 mm pipe whose Darcy friction factor is 0.021 if water flowing in it at 1.8 m/s loses 4 m "
       "of head?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "D", nullptr, 115.304526748971193415637860082, "L"},
      {"How long is a 20 mm copper tube if oil of density 880 kg/m^3 passing through it at 0.9 m/s drops 35 kPa in "
       "pressure, its friction factor being 0.045?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "D", nullptr, 43.6463399426362389325352288315, "L"},
      // ("before" asks no time where the thing is the subject: 4 2 g
      // 0.025/(0.02 1.5^2).)
      {"How long can a 25 mm pipe be before its head loss is 4 m, if water flows in it at 1.5 m/s and f = 0.02?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "D", nullptr, 43.5851111111111111111111111111, "L"},
      // (A duct's length is a pipe's; a duct is no pipe the situation
      // names, which the form says.)
      {"Water (density 999 kg/m^3) flows at 2 m/s through a 50 mm duct with a friction factor of 0.02, and the "
       "pressure drop is 150 kPa. How long is the duct?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", nullptr, "D", "the situation 'pipe' is not stated", nan, "L"},
      {"What is the speed of sound in air at a static temperature of 200 K with gamma = 1.4 and R = 287 J/(kg*K)?",
       "SOLVED", "speed_of_sound_ideal_gas", nullptr, "T", nullptr, 283.478394238432217065456632059, "a"},
      // Losses said of another thing than the one a clause says is ideal,
      // or a label answered "no", leave the relation as it is: sqrt(2 g 2).
      {"The pipe upstream has friction losses, but the orifice itself is ideal. How fast does water leave an orifice "
       "2 m below the surface?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      // (The ideal thing is the head of its phrase, not what it is in:
      // sqrt(2 g 3.2).)
      {"A tank is filled through a pipe that has friction losses, but the small orifice in the side of the tank is "
       "ideal. The water surface is 3.2 m above the orifice. How fast does water leave the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.92228249938109692500974049990, "v"},
      // The thing a subject is measured from is where it is, not what it
      // is: a depth above an orifice is no pipe diameter.
      {"The water depth above the orifice is 6 m. What is the Reynolds number of water (1000 kg/m^3, 0.001 Pa s) "
       "flowing at 2 m/s?",
       "NEEDS_INPUT", "reynolds_number", "D", "rho", "6 m is named 'depth', which is not D", nan, "Re"},
      // (Whatever word states the losses of the other thing: sqrt(2 g 2).)
      {"A lossy pipe fills the tank, but the orifice itself is ideal. How fast does water leave an orifice 2 m below "
       "the surface?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      // The thing said to be ideal by a relative clause: sqrt(2 g 0.85).
      {"Water enters a large open cistern through an inlet duct in which frictional losses are large. The cistern "
       "drains through a small orifice that is ideal. The water surface is 850 mm above the orifice. How fast does "
       "water leave the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 4.08305094261631763932326570608, "v"},
      // So is an opening said to be ideal before its noun, in the asking
      // sentence, or at a place ("near the bottom"); and the jet named in
      // the asking sentence is the one that leaves it: sqrt(2 g 2.4),
      // sqrt(2 g 1.8), sqrt(2 g 3).
      {"How fast does water leave an ideal orifice 2.4 m below the surface of a large tank? The tank is filled "
       "through a long pipe with significant friction losses.",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.86089790042090627815805551523, "v"},
      {"The pipe that feeds the tank has significant friction losses, but the orifice itself is ideal. The water "
       "stands 1.8 m above the orifice. What is the speed of the issuing jet?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 5.94171187453582269375730537492, "v"},
      {"The hole near the bottom of the tank is lossless, but the pipe that fills the tank has large friction "
       "losses. The water surface is 3 m above the hole. How fast does the water leave the hole?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.67071704601336471432659213385, "v"},
      // (A form that needs nothing and doubts nothing comes before one whose
      // situation is not stated, "open channel", whatever their scores.)
      {"Oil at 25 °C drains from a big open tank through a frictionless orifice 3 m below the surface, while the "
       "tank is refilled through a rusty supply pipe with heavy friction. What velocity does the oil leaving the "
       "orifice have?",
       "NEEDS_INPUT", "torricelli_efflux", nullptr, "h", nullptr, nan, "v"},
      // (So is one regarded as ideal: sqrt(2 g 2).)
      {"Losses in the supply line are significant, but treat the outlet orifice as frictionless. The water surface "
       "is 2 m above the orifice. How fast does the water leave the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      {"The supply line has large friction losses; the orifice may be treated as ideal. The water surface is 2 m "
       "above the orifice. How fast does the water leave the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      {"The orifice has significant friction losses, but the tank may be treated as ideal. The water surface is 2 m "
       "above the orifice. How fast does the water leave the orifice?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      // (Not another thing so said, nor the jet of an opening with losses.)
      {"The supply pipe has significant friction losses. How fast does water leave an orifice 2.4 m below the "
       "surface of an ideal tank?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"The orifice has significant friction losses, but the supply pipe is ideal. The water stands 1.8 m above the "
       "orifice. What is the speed of the jet?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      // A level held where it is, steady or not, is at that height:
      // sqrt(2 g 4.5), sqrt(2 g 2.2).
      {"The water surface is held 4.5 m above the orifice. At what speed does water leave the orifice?", "SOLVED",
       "torricelli_efflux", nullptr, "h", nullptr, 9.39467136200090822527699182199, "v"},
      {"The water level in a large tank is held steady 2.2 m above an orifice. What is the efflux velocity from the "
       "orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.56880963341152093095149759559, "v"},
      // (Nor do losses of that other thing said as a situation of their own,
      // "significant friction losses".)
      {"A large tank is filled through a long supply pipe that has significant friction losses, but the small "
       "orifice in the side of the tank is ideal. The free surface stands 3.2 m above the orifice. With what speed "
       "does water leave the orifice?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.92228249938109692500974049990, "v"},
      {"Friction: no. How fast does water leave an orifice 2 m below the surface?", "SOLVED", "torricelli_efflux",
       nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      {"Are there losses? No. How fast does water leave an orifice 2 m below the surface?", "SOLVED",
       "torricelli_efflux", nullptr, "h", nullptr, 6.26311424133393881685132788133, "v"},
      {"Losses: none. How fast does water leave a hole 5 m below the surface of a tank?", "SOLVED",
       "torricelli_efflux", nullptr, "h", nullptr, 9.90285312422637115626217562487, "v"},
      // Another thing said to be ideal says nothing of the losses of the one
      // asked about.
      {"The nozzle has friction losses, but the tank itself is ideal. How fast does water leave the nozzle 2 m below "
       "the surface?",
       "NEEDS_INPUT", "torricelli_efflux", nullptr, "h", "the question states 'friction'", nan, "v"},
      // The same condition said by a participle of counting in, before its
      // object or after it; negated, it says the opposite.
      {"Accounting for friction at the opening, what is the speed of water leaving a hole 3 m below the surface of a "
       "tank?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"What is the efflux speed from a hole 5 m below the free surface, with friction at the hole considered?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"Water leaves a tank through an orifice 4 m below the free surface. Taking the losses at the orifice into "
       "account, what is the speed of the jet?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      {"Neglecting friction at the opening, what is the speed of water leaving a hole 3 m below the surface of a "
       "tank?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 7.670717046013364714326592, "v"},
      {"Including the atmospheric pressure of 101 kPa, what is the absolute pressure 5 m below the surface of water "
       "(1000 kg/m^3)?",
       "SOLVED", "absolute_pressure_depth", nullptr, "P0", nullptr, 150033.25, "P"},
      // Heat losses name no friction; heat a heater adds to air is no power
      // a machine gives a fluid; a stream stated with a bracket in a bracket
      // is the subject that takes up its heat.
      {"The heat losses from the tank are negligible. Water flows out through a hole 2 m below the surface. What is "
       "the speed of the jet?",
       "SOLVED", "torricelli_efflux", nullptr, "h", nullptr, 6.263114241333938816851328, "v"},
      {"A 2 m\u00B2 panel heater adds 1.2 kW to room air at 18 \u00B0C with a convection coefficient of 8 "
       "W/(m\u00B2\u00B7K). What is the panel's surface temperature?",
       "SOLVED", "newton_cooling", nullptr, "q", nullptr, 366.15, "Ts"},
      {"A water stream at 2 kg/s (cp 4180 J/(kg*K)) takes up 60 kW of heat and leaves at 50 \u00B0C. What was its "
       "inlet temperature?",
       "NEEDS_INPUT", "sensible_heat_rate", nullptr, "Q", nullptr, nan, "Tin"},
      // What a machine loses is no loss the model names.
      {"What is the pressure lost in the pump?", "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, nan},
      // A number after "section", "point" or "part" names it.
      {"At section 1 the pressure is 200 kPa and the speed is 2 m/s; at section 2 the speed is 5 m/s. Using "
       "Bernoulli's equation, find the pressure at section 2 for water (1000 kg/m^3).",
       nullptr, nullptr, "f", nullptr, nullptr, nan},
      // Two numbered places are a relation's two states in the order of
      // their numbers, for the values stated there and for the asked one:
      // P2 = 200000 - 1000 (25 - 4) / 2, P1 = 180000 + 10500, and v2 =
      // 1.5 (40 / 15)^2 = 32/3 ("points 1 and 2" names both, and places no
      // value at either).
      {"The pressure is 200 kPa at section 1 and the speed there is 2 m/s; the speed at section 2 is 5 m/s. For water "
       "(1000 kg/m^3) in a horizontal pipe without losses, what is the pressure at section 2?",
       "SOLVED", "bernoulli_horizontal", nullptr, "v1", nullptr, 189500.0, "P2"},
      {"Water (1000 kg/m^3) flows through a horizontal pipe without losses. At section 2 the pressure is 180 kPa and "
       "the speed 5 m/s; at section 1 the speed is 2 m/s. What is the pressure at section 1?",
       "SOLVED", "bernoulli_horizontal", nullptr, "P2", nullptr, 190500.0, "P1"},
      {"Between points 1 and 2 of a converging nozzle the diameter falls from 40 mm to 15 mm. If the speed at point 1 "
       "is 1.5 m/s, what is the speed at point 2?",
       "SOLVED", "continuity_speed", nullptr, "D1", nullptr, 32.0 / 3.0, "v2"},
      {"Point 2 lies 3 m below the free surface of an oil tank (860 kg/m^3). What is the gauge pressure at point 2?",
       "SOLVED", "hydrostatic_gauge_pressure", nullptr, "h", nullptr, 25301.157, "P"},
      {"For part 2, air at 300 K flows at Mach 1.5 (\u03B3 = 1.4). What is the stagnation temperature?", "SOLVED",
       "stagnation_temperature_mach", nullptr, "T", nullptr, 435.0, "T0"},
      // The half thickness, the average coefficient and the relative
      // roughness as the model names them.
      {"A plane wall generates heat at 2e6 W/m^3; half its thickness is 1.5 cm, its conductivity is 20 W/(m*K) and "
       "its surface is at 340 K. What is the maximum temperature?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "L", nullptr, 351.25, "Tmax"},
      {"Laminar boundary layer on a flat plate: what plate Reynolds number gives an average skin-friction coefficient "
       "of 0.002?",
       "SOLVED", "blasius_average_skin_friction", nullptr, "cfm", nullptr, 441048.298137327598534224947095, "ReL"},
      {"For a laminar boundary layer the mean skin-friction coefficient over the plate is 0.0025. What is the plate "
       "Reynolds number?",
       "SOLVED", "blasius_average_skin_friction", nullptr, "cfm", nullptr, 282270.910807889663061903966141, "ReL"},
      {"What is the Darcy friction factor from the Colebrook equation at Re = 300000 when the roughness is 0.05 % of "
       "the diameter?",
       nullptr, "colebrook_friction_factor", nullptr, "eD", nullptr, nan, "f"},
  };
  for (const Bound& c : cases) expect_bound(*pack, c);
}

TEST(Ask, ValuesTheQuestionChangesAndEndsOfContrasts) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const double nan = NAN;
  const Bound cases[] = {
      // A temperature said to be below another is the amount of a
      // difference, not that temperature; a symbol the question defines by
      // a formula of others takes no stated value; a fraction glued to a
      // number is part of it: sqrt((1 + 0.2 2.5^2) / (1.4 2.5^2 - 0.2)),
      // 1.5 2^2 / (2 g).
      {"The cold side of a Carnot engine is 400 K below the hot side at 700 K. What is its efficiency?", "NEEDS_INPUT",
       "carnot_efficiency", "Tc", "Th", "400 K is the amount of a difference ('400 K below'), not Tc", nan, "eta"},
      {"An aluminium cube (alpha = 9.7e-5 m^2/s) has 4 cm sides. Using Lc = V/A, what is the Fourier number after "
       "20 s?",
       "NEEDS_INPUT", "fourier_number", "Lc", "alpha", "Lc is defined as 'V/A', which this reader does not work out",
       nan, "Fo"},
      {"Air flows through a normal shock; the upstream Mach number is 2\u00BD. What is the downstream Mach number?",
       "SOLVED", "normal_shock_mach_air", nullptr, "M1", nullptr, 0.512989176042577047728337536837, "M2"},
      {"The loss coefficient is K = 1\u00BD. What is the head loss for water at 2 m/s?", "SOLVED", "minor_loss_head",
       nullptr, "K", nullptr, 0.305914863893378472771027822957, "hL"},
      // So is one whose decimal form repeats: sqrt(5/3 2077 300), (4/3) 2^2
      // / (2 g).
      {"Helium (gamma = 1\u2154, R = 2077 J/(kg*K)) is at 300 K. What is the speed of sound in it?", "SOLVED",
       "speed_of_sound_ideal_gas", nullptr, "gamma", nullptr, 1019.0682018393077110133292081, "a"},
      {"The loss coefficient is K = 1\u2153. What is the head loss for water at 2 m/s?", "SOLVED", "minor_loss_head",
       nullptr, "K", nullptr, 0.271924323460780864685358064851, "hL"},
      // Of two quantities the asked words cannot tell apart, the one the
      // question gives a value is not the one asked: 0.85 300, 90000 (1 +
      // 0.2 0.5^2)^3.5.
      {"An aircraft flies at Mach 0.85 where the speed of sound is 300 m/s. What is its speed?", "SOLVED",
       "mach_number", nullptr, "a", nullptr, 255.0, "v"},
      {"Air flows at Mach 0.5 with a static pressure of 90 kPa. What is the total pressure?", "SOLVED",
       "stagnation_pressure_air", nullptr, "P", nullptr, 106759.137423995820705386294123, "P0"},
      // So where a limit leaves the reading in part: the form is the Mach
      // number's, for the drone's speed.
      {"A survey drone flies at Mach 0.3 or less where the speed of sound is 340 m/s. How fast is it flying?",
       "NEEDS_INPUT", "mach_number", "M", "a", "0.3 is a limit ('0.3 or less')", nan, "v"},
      // "The first point" and "the second point" are points 1 and 2: sqrt(1 +
      // 2 30000 / 998).
      {"In horizontal frictionless flow of water (density 998 kg/m^3) the pressure falls from 150 kPa to 120 kPa "
       "between two points. If the speed at the first point is 1 m/s, what is the speed at the second point?",
       "SOLVED", "bernoulli_horizontal", nullptr, "v1", nullptr, 7.81794349435719085305835835938, "v2"},
      // A correlation's name never outweighs the way the question says its
      // thing stands: a horizontal plate is no vertical plate.
      {"Churchill-Chu: natural convection from the upper face of a hot horizontal plate, Ra = 5e7, Pr = 0.7. What "
       "is the average Nusselt number?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      // A flow said to be past the laminar limit is not laminar: 0.023
      // 25000^0.8 5.5^0.3.
      {"Water is being cooled in a tube, well above the laminar limit at Re = 25 000 with Pr = 5.5. What Nusselt "
       "number does the Dittus Boelter correlation give?",
       "SOLVED", "dittus_boelter_cooling", nullptr, "Re", nullptr, 126.528584579772970706719095028, "Nu"},
      // A move up or down by an amount, with or without "by", starts from
      // the place stated before it; a length that is no place stays.
      {"A diver working at 18 m in sea water (1025 kg/m^3) rises 6 m. What is the gauge pressure on her now?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "18 m is changed by 'rises 6 m'", nan},
      {"A submarine 120 m below the surface of the sea (1025 kg/m^3) climbs by 40 m. What gauge pressure acts on its "
       "hull then?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "40 m is the amount of a change ('climbs by 40 m')",
       nan},
      {"A diver at a depth of 10 m in fresh water (1000 kg/m^3) descends a further 5 m. What is the gauge pressure "
       "there?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "10 m is changed by 'descends a further 5 m'", nan},
      // A verb that moves a body anywhere moves it up or down only with "up"
      // or "down".
      {"A diver 15 m beneath the surface of a lake (1000 kg/m^3) swims up 5 m. What gauge pressure does she feel?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "15 m is changed by 'swims up 5 m'", nan},
      // An amount stated for each of several things, asked of them all.
      {"Two identical pumps in series each add 15 m of head to 0.02 m^3/s of water (1000 kg/m^3). What power does "
       "the water receive?",
       "NEEDS_INPUT", "hydraulic_power", "H", "Q", "15 m is stated for each of several ('each add 15 m')", nan},
      {"Three identical pumps in parallel each deliver 0.01 m^3/s of water (1000 kg/m^3) against a 20 m head. What "
       "total power does the water receive?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.01 m^3/s is stated for each of several", nan},
      // A thing heated by a bare amount, no value's words naming it: the one
      // temperature stated just before is its; a pronoun's is left, and a
      // value's unit is no subject.
      {"1.5 mol of an ideal gas is held in a rigid 0.03 m^3 vessel at 290 K. The gas is heated 60 K. What is its "
       "pressure?",
       "NEEDS_INPUT", "ideal_gas_law", "T", "n", "290 K is changed by 'gas is heated 60 K'", nan},
      {"Water at 0.1 kg/s (cp = 4186 J/(kg*K)) enters a boiler tube at 20 \u00B0C and is heated to 80 \u00B0C. Find "
       "the heat transfer rate.",
       "SOLVED", "sensible_heat_rate", nullptr, "Tin", nullptr, 25116.0},
      // Layers stacked add their thicknesses and stages in series multiply
      // their ratios; walls side by side keep each one's thickness: 0.8 10
      // 15 / 0.2.
      {"A cold-store wall is built of three identical layers of insulation board, each 3 cm thick with k = 0.04 "
       "W/(m*K). The wall is 5 m^2, with faces at 22 \u00B0C and -3 \u00B0C. What is the heat rate through it?",
       "NEEDS_INPUT", "plane_wall_conduction", "L", "k", "3 cm is stated for each of several", nan},
      {"In a gas turbine the air is compressed by two identical compressors in series, each with a pressure ratio of "
       "3. What is the air-standard Brayton cycle efficiency?",
       "NEEDS_INPUT", "brayton_efficiency_air", "rp", nullptr, "3 is stated for each of several", nan},
      {"Three identical walls, each 0.2 m thick with k = 0.8 W/(m*K) and area 10 m^2, have inner and outer "
       "surfaces at 20 \u00B0C and 5 \u00B0C. What is the heat loss through one wall?",
       "SOLVED", "plane_wall_conduction", nullptr, "L", nullptr, 600.0},
      // A change of one reservoir leaves the other's temperature bound, and
      // an end of "between reservoirs at X and Y" is told by its size
      // (1 - 350/600).
      {"A Carnot engine works between 600 K and 350 K. If the cold reservoir were lowered by 50 K, what would its "
       "efficiency be?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", "350 K is changed by 'cold reservoir were lowered by 50 K'",
       nan},
      {"A Carnot engine works between reservoirs at 600 K and 350 K. If the sink temperature is lowered by 50 K, "
       "what is the efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", "350 K is changed by 'sink temperature is lowered by 50 K'",
       nan},
      // A thing's temperature changed by a comparative or a bare amount is
      // the value that thing was stated at; another stays.
      {"A Carnot engine rejects heat to a river at 15 \u00B0C and takes it from steam at 250 \u00B0C. In summer the "
       "river is 10 K warmer. What is the engine's efficiency in summer?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", "15 \u00B0C is changed by 'river is 10 K warmer'", nan},
      {"An ideal heat engine runs between 1200 K and 400 K. The source temperature drops 200 K. Find the new "
       "efficiency.",
       "NEEDS_INPUT", "carnot_efficiency", "Th", "Tc", "1200 K is changed by 'source temperature drops 200 K'", nan},
      {"A Carnot engine takes heat from a source at 600 K and rejects it to a sink at 320 K. The sink is cooled to "
       "280 K. What is its thermal efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", "320 K is changed by 'sink is cooled to 280 K'", nan},
      // Two sides named in order before a pair of values give each value
      // its side, and the pair shares the first one's name: q = 0.8 20 18 /
      // 0.25; k = 30 (1/0.1 - 1/0.12) / (4 pi 40).
      {"A wall of area 20 m^2 and thickness 0.25 m has thermal conductivity 0.8 W/(m*K). Its outside and inside "
       "surface temperatures are 2 \u00B0C and 20 \u00B0C. What is the heat loss?",
       "SOLVED", "plane_wall_conduction", nullptr, "T1", nullptr, 1152.0},
      {"The outer and inner surface temperatures of a 0.2 m thick concrete wall (k = 1.4 W/(m*K), area 20 m^2) are "
       "5 \u00B0C and 25 \u00B0C. What is the heat loss through the wall?",
       "SOLVED", "plane_wall_conduction", nullptr, "T2", nullptr, 2800.0},
      {"Heat leaks at 30 W through a spherical shell of inner radius 10 cm and outer radius 12 cm whose inner and "
       "outer surfaces are at 60 \u00B0C and 20 \u00B0C. What is the thermal conductivity of the shell material?",
       "SOLVED", "sphere_conduction", nullptr, "T2", nullptr, 0.099471839432434584, "k"},
      {"Steam-pipe insulation has inner and outer diameters of 10 cm and 16 cm, a length of 5 m and k = 0.06 "
       "W/(m*K). Its inner surface is at 200 \u00B0C and its outer at 40 \u00B0C. Heat loss?",
       "NEEDS_INPUT", "cylinder_conduction", "r2", "T1", "16 cm is named 'diameter'", nan},
      // Inner and outer tell two radii apart by size, never two
      // temperatures; a slot the model fills by default does not compete
      // for a value its words do not name (1006 30 + 0.012 (2501000 + 1860
      // 30)).
      {"Heat is conducted between 600 K and 300 K through a 5 cm thick ceramic slab of area 0.4 m^2 with k = 3 "
       "W/(m*K). Find the heat rate.",
       nullptr, nullptr, "T1", nullptr, nullptr, nan},
      {"What is the specific enthalpy of moist air at 30 \u00B0C with a humidity ratio of 0.012?", "SOLVED",
       "moist_air_enthalpy", nullptr, "T", nullptr, 60861.6},
      // A comparative with no amount before it bounds the value and changes
      // nothing; "How thick must it be" asks the limit the bound gives:
      // 0.7 15 20 / 600.
      {"A brick wall (k = 0.7 W/(m*K)) of area 15 m^2 has its inner and outer faces at 20 \u00B0C and 0 \u00B0C and "
       "must pass no more than 600 W. How thick must it be?",
       "SOLVED", "plane_wall_conduction", nullptr, "q", nullptr, 0.35, "L"},
      // A rate of heat asked without its label.
      {"At what rate is heat lost through a wall of area 20 m^2, 0.25 m thick, with k = 0.8 W/(m*K), whose inner "
       "and outer faces are at 20 \u00B0C and 2 \u00B0C?",
       "SOLVED", "plane_wall_conduction", nullptr, "k", nullptr, 1152.0, "q"},
      {"A wall of area 20 m^2, 0.25 m thick, with k = 0.8 W/(m*K) has its inner and outer faces at 20 \u00B0C and "
       "2 \u00B0C. How much heat does it conduct per second?",
       "SOLVED", "plane_wall_conduction", nullptr, "A", nullptr, 1152.0, "q"},
      // "per second" asks a rate, of no one of the walls: each one's area
      // is no area of them all.
      {"A cabin has three identical walls, each 12 m^2 with U = 0.5 W/(m^2*K). Inside air is at 20 \u00B0C and "
       "outside air at -5 \u00B0C. How much heat is lost through the three walls per second?",
       "NEEDS_INPUT", "overall_heat_rate", "A", "Ti", "12 m^2 is stated for each of several ('each 12 m^2')", nan},
      // A count of the things the question asks of one of multiplies
      // nothing: 1000 g 0.2.
      {"Five identical drums of 0.2 m^3 each are held fully under water (1000 kg/m^3). What buoyant force acts on "
       "each drum?",
       "SOLVED", "buoyant_force", nullptr, "V", nullptr, 1961.33},
      // A flow stated "in total" of several counted things is no one's.
      {"A bank of 4 identical tubes carries 2 kg/s of water in total. Each tube heats its water from 15 \u00B0C to "
       "45 \u00B0C with cp = 4180 J/(kg*K). What heat rate does one tube add?",
       "NEEDS_INPUT", "sensible_heat_rate", "mdot", "cp", "2 kg/s is taken only in part ('one tube')", nan},
      {"A Carnot engine operates between two thermal reservoirs at 600 K and 350 K. Find its efficiency.", "SOLVED",
       "carnot_efficiency", nullptr, "Th", nullptr, 1.0 - 350.0 / 600.0},
      // A reversible heat engine is the Carnot engine: its thermal
      // efficiency is the Carnot efficiency, 1 - 300.15 / 800.15, and a heat
      // it receives leaves the Carnot form open, not another cycle's.
      {"A reversible heat engine takes heat from a source at 527 \u00B0C and rejects heat to a sink at 27 \u00B0C. "
       "Find "
       "its thermal efficiency.",
       "SOLVED", "carnot_efficiency", nullptr, "Th", nullptr, 0.624882834468537149284509154533, "eta"},
      {"A reversible heat engine receives 500 kJ of heat from a source at 900 K and rejects heat to a sink at 300 K. "
       "What is its thermal efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", nullptr, "Th", nullptr, nan, "eta"},
      {"A pump delivers a flow rate 15% less than 0.04 m^3/s of water (density 1000 kg/m^3) against a head of 20 m. "
       "What is the hydraulic power?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.04 m^3/s is changed by '15% less than'", nan},
      // A value stated as a limit is no value of its quantity where the
      // question asks no limit; where it asks one ("the maximum flow rate",
      // "the highest speed it can be exposed to", "How long can"), the
      // relation gives it at the limit: pi 0.006^4 150000 / (128 0.1 3),
      // sqrt(2 500 / 1.2), sqrt(2 200000 0.04 / (0.022 30 998)),
      // 5 0.1 2 g / (0.02 1.5^2).
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long with a pressure drop of at most 150 kPa. "
       "What is the flow rate?",
       "NEEDS_INPUT", "hagen_poiseuille", "dP", "D", "150 kPa is a limit ('at most 150 kPa'), not the value itself",
       nan, "Q"},
      {"Water flows at no less than 2 m/s in a 50 mm pipe 30 m long with f = 0.02. What is the head loss?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "v", "f", "2 m/s is a limit ('no less than 2 m/s')", nan, "hL"},
      {"What is the flow rate of oil (mu = 0.1 Pa*s) in laminar flow through a 6 mm tube 3 m long if the pressure "
       "drop is less than 150 kPa?",
       "NEEDS_INPUT", "hagen_poiseuille", "dP", "L", "150 kPa is a limit ('less than 150 kPa')", nan, "Q"},
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long with a pressure drop of at most 150 kPa. "
       "What is the maximum flow rate?",
       "SOLVED", "hagen_poiseuille", nullptr, "dP", nullptr, 0.0000159043128087983282697171321279, "Q"},
      {"A pitot sensor is rated for a dynamic pressure not exceeding 500 Pa. In air of density 1.2 kg/m^3, what is "
       "the highest speed it can be exposed to?",
       "SOLVED", "dynamic_pressure", nullptr, "q", nullptr, 28.8675134594812882254574390251, "v"},
      {"The pressure drop in a 30 m length of 40 mm pipe must not exceed 200 kPa. With water (998 kg/m^3) and "
       "f = 0.022, what is the highest allowable mean velocity?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "dP", nullptr, 4.9285906966326703325348747397, "v"},
      {"How long can a 10 cm pipe be if the friction head loss must not exceed 5 m with water at 1.5 m/s and a "
       "Darcy friction factor of 0.02?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "hL", nullptr, 217.925555555555555555555555556, "L"},
      // A limit said "limited to" or "is up to" is one too ("speeds up to 6
      // m/s" is a change to that speed: 1000 6^2 / 2). A maximum asked
      // beside a bound from below is no value at that bound.
      {"A pump lifts water (1000 kg/m^3) through a 40 m head at a flow rate limited to 30 L/s. What hydraulic power "
       "does it deliver?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "30 L/s is a limit ('limited to 30 L/s')", nan, "P"},
      {"A pitot tube sits in an air stream (1.2 kg/m^3) whose speed is up to 40 m/s. What dynamic pressure does it "
       "read?",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "40 m/s is a limit ('up to 40 m/s')", nan, "q"},
      {"Water speeds up to 6 m/s in a nozzle. What is the dynamic pressure of water (1000 kg/m^3) there?", "SOLVED",
       "dynamic_pressure", nullptr, "v", nullptr, 18000.0, "q"},
      // So is a value named as what is allowed, and one said "with up to".
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long; the allowable pressure drop is 150 kPa. "
       "What is the flow rate?",
       "NEEDS_INPUT", "hagen_poiseuille", "dP", "D", "150 kPa is a limit ('allowable pressure drop is 150 kPa')", nan,
       "Q"},
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long; the allowable pressure drop is 150 kPa. "
       "What is the largest flow rate?",
       "SOLVED", "hagen_poiseuille", nullptr, "dP", nullptr, 0.0000159043128087983282697171321279, "Q"},
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long with up to 150 kPa of pressure drop. What "
       "is the flow rate?",
       "NEEDS_INPUT", "hagen_poiseuille", "dP", "L", "150 kPa is a limit ('up to 150 kPa')", nan, "Q"},
      // The modal of the limit's own clause asks no limit; a limit written
      // after its value, with a sign or after a verb of staying is one too,
      // and "not be more than" is read with it: 5 0.1 2 g / (0.02 2^2),
      // 150000 0.05 2 / (0.022 1000 2.5^2), sqrt(2 g 2 / 10).
      {"Oil (mu = 0.1 Pa*s) flows laminarly through a 6 mm tube 3 m long. If the pressure drop can be at most "
       "150 kPa, what is the flow rate?",
       "NEEDS_INPUT", "hagen_poiseuille", "dP", "D", "150 kPa is a limit ('at most 150 kPa')", nan, "Q"},
      {"Water flows at 2 m/s in a 10 cm pipe with f = 0.02, and the head loss must be 5 m or less. How long can the "
       "pipe be?",
       "SOLVED", "darcy_weisbach_head_loss", nullptr, "hL", nullptr, 122.583125, "L"},
      {"Oil (870 kg/m^3) flows through a 40 m long, 60 mm diameter pipe with friction factor f = 0.03, and "
       "dP <= 80 kPa. Find the velocity.",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", "dP", "f", "80 kPa is a limit ('<= 80 kPa')", nan, "v"},
      {"Water (1000 kg/m^3) flows at 2.5 m/s in a 50 mm pipe with a Darcy friction factor of 0.022. With "
       "\u0394p \u2264 150 kPa, what is the maximum pipe length?",
       "SOLVED", "darcy_weisbach_pressure_drop", nullptr, "dP", nullptr, 109.090909090909090909090909091, "L"},
      {"A cyclist with Cd = 0.9 and a frontal area of 0.5 m^2 rides in air of density 1.2 kg/m^3, and the drag force "
       "stays below 40 N. What speed is the cyclist riding at?",
       "NEEDS_INPUT", "drag_force", "F", "Cd", "40 N is a limit ('stays below 40 N')", nan, "v"},
      {"A globe valve has a loss coefficient of 10. When the minor head loss across it must not be more than 2 m, "
       "what is the highest water velocity through it?",
       "SOLVED", "minor_loss_head", nullptr, "hL", nullptr, 1.98057062484527423125243512497, "v"},
      // A value named as the extreme the asked words ask is the limit what
      // is asked follows from: 998 2 0.025 / 0.001, 5 + 200 0.1 / (0.5 10)
      // degrees Celsius. Named as the other extreme, it answers nothing.
      {"Water (998 kg/m^3, dynamic viscosity 1.0e-3 Pa*s) in a 25 mm tube must keep a minimum velocity of 2 m/s to "
       "avoid fouling. What is the lowest Reynolds number that will occur?",
       "SOLVED", "reynolds_number", nullptr, "v", nullptr, 49900.0, "Re"},
      {"For a maximum heat loss of 200 W through a plane wall 0.1 m thick with k = 0.5 W/(m*K) and area 10 m^2, with "
       "the outer face at 5 \u00B0C, what is the highest inner-surface temperature allowed?",
       "SOLVED", "plane_wall_conduction", nullptr, "q", nullptr, 282.15, "T1"},
      {"Cooling water (998 kg/m^3, mu = 0.9 mPa*s) flows through a 20 mm tube with a maximum velocity of 1.5 m/s. What "
       "is the lowest Reynolds number?",
       nullptr, nullptr, nullptr, nullptr, nullptr, nan},
      // An auxiliary qualifies no thing: "may conduct" is a verb, no kind of
      // conduction the capability does not mention.
      {"Provided a 0.15 m thick concrete wall (k = 1.4 W/(m*K), area 20 m^2) may conduct no more than 1.5 kW, and its "
       "outer face is at 0 \u00B0C, what is the inner surface temperature?",
       "NEEDS_INPUT", "plane_wall_conduction", "q", "k",
       "(it needs: q; 1 stated value(s) could not be placed; 1.5 kW is a limit ('no more than 1.5 kW'), not the value "
       "itself).",
       nan, "T1"},
      // A limit's words and the modal before them link its name to it as
      // "is" would, so "the shaft power" says the power the pump takes in:
      // 11000 0.75 / (1000 g 30), 2 15 80 / 0.02^2.
      {"A pump with an efficiency of 75% lifts water (1000 kg/m^3) through a head of 30 m. If the shaft power can be "
       "no more than 11 kW, what is the highest flow rate it can handle?",
       "SOLVED", "pump_shaft_power", nullptr, "P", nullptr, 0.0280421958568930266706775504377, "Q"},
      {"A plane wall of half-thickness 20 mm and thermal conductivity 15 W/(m*K) has both surfaces held at 40 "
       "\u00B0C. If the peak temperature inside must not exceed 120 \u00B0C, what is the greatest uniform volumetric "
       "heat generation rate?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "Tmax", nullptr, 6000000.0, "q"},
      // A word beside a phrase that names the slot's own quantity says whose
      // it is: the wall's maximum temperature, 150 - 1e6 0.02^2 / (2 20) °C.
      {"A plane wall of half-thickness 2 cm and thermal conductivity 20 W/(m*K) generates heat uniformly at "
       "1 MW/m^3. The maximum temperature in the wall is 150 \u00B0C. What is the temperature of its surfaces?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "Tmax", nullptr, 413.15, "Ts"},
      // So does the substance of a capability with one slot of that
      // dimension: the air's temperature is the gas's, sqrt(1.4 287 280).
      {"Air flows without losses through a nozzle. At the throat the air temperature is 280 K; with a ratio of "
       "specific heats of 1.4 and a specific gas constant of 287 J/(kg*K), what is the local speed of sound there?",
       "SOLVED", "speed_of_sound_ideal_gas", nullptr, "T", nullptr, 335.416159419906303356837820687, "a"},
      // The most or least a quantity takes is not its value.
      {"Cooling water (998 kg/m^3, mu = 0.9 mPa*s) flows through a 20 mm tube with a minimum velocity of 1.5 m/s. "
       "What is the Reynolds number?",
       "NEEDS_INPUT", "reynolds_number", "v", "rho", "1.5 m/s is named 'minimum velocity', which is not v", nan, "Re"},
      {"What is the highest flow speed in a wind-tunnel test section whose Mach number must be no less than 0.8, "
       "given a speed of sound of 340 m/s?",
       "NEEDS_INPUT", "mach_number", nullptr, "M", "the asked 'highest' is not part of", nan, "v"},
      // The maximum COP between two temperatures is the reversible one's:
      // 318.15 / 30.
      {"A reversible heat pump takes heat from a river at 15 \u00B0C and supplies it to a heating loop at "
       "45 \u00B0C. Find the maximum COP.",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Tc", nullptr, 10.605, "cop"},
      {"A pump (efficiency 75%) moves 0.05 m^3/s of water of density 1000 kg/m^3. Its head of 30 m is cut by 20% after "
       "the impeller is trimmed. What shaft power is needed at the new head?",
       "NEEDS_INPUT", "pump_shaft_power", "H", "Q", "30 m is changed by 'cut by 20%'", nan},
      {"2 mol of an ideal gas at 300 K are held at a pressure of 200 kPa, which then drops by 15% at the same "
       "temperature. What volume does the gas occupy at the lower pressure?",
       "NEEDS_INPUT", "ideal_gas_law", "P", "n", "200 kPa is changed by 'drops by 15%'", nan},
      {"A rigid 0.05 m^3 tank holds 4 mol of an ideal gas at 25 \u00B0C. The temperature rises by 40 K. What is the "
       "pressure after heating?",
       "NEEDS_INPUT", "ideal_gas_law", "T", "n", "40 K is the amount of a change ('rises by 40 K')", nan},
      {"Oil (density 900 kg/m^3) flows at 1.5 m/s in a 0.05 m pipe. Heating reduces its viscosity, 0.002 Pa*s, to one "
       "quarter. What is the Reynolds number after heating?",
       "NEEDS_INPUT", "reynolds_number", "mu", "rho", "0.002 Pa*s is changed by 'reduces ... to one quarter'", nan},
      {"Water flows at 1.5 m/s in a 0.02 m tube (kinematic viscosity 1e-6 m^2/s). The speed then increases fivefold. "
       "What is the Reynolds number at the higher speed?",
       "NEEDS_INPUT", "reynolds_number_kinematic", "v", "nu", "1.5 m/s is changed by", nan},
      {"The heat transfer coefficient triples from 10 W/m^2/K. New Biot number for Lc = 5 mm and k = 0.5 W/(m*K)?",
       "NEEDS_INPUT", "biot_number", "h", "k", "10 W/m^2/K is changed by 'triples from'", nan},
      {"A wooden log of volume 0.5 m^3 floats in fresh water (density 1000 kg/m^3) with 60% of its volume submerged. "
       "What is the buoyant force on it?",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "0.5 m^3 is taken only in part ('60% of its volume submerged')",
       nan},
      {"Half of a 2 m^2 plate is exposed to an air stream at 20 \u00B0C; the plate is at 80 \u00B0C and h = 30 "
       "W/m^2/K. What is the convection heat rate from the exposed part?",
       "NEEDS_INPUT", "newton_cooling", "A", "h", "2 m^2 is taken only in part ('Half of a 2 m^2 plate')", nan},
      {"Of the 0.08 m^3/s drawn from a well, only 75% passes through a booster pump that adds a head of 20 m. Taking "
       "water at 1000 kg/m^3, what power does the booster give to the water?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.08 m^3/s is taken only in part", nan},
      // A part or a change of a quantity named without a value takes the
      // quantity's values in part or changes them, wherever they stand; a
      // point part of the way along an extent takes only the lengths along
      // that line (the pipe's 0.1 m diameter and the gate's 2 m width stay).
      {"Water stands 6 m deep in an open tank and a small orifice is located halfway down. What is the velocity of "
       "efflux?",
       "NEEDS_INPUT", "torricelli_efflux", "h", nullptr, "6 m is taken only in part ('halfway down')", nan},
      {"What is the gauge pressure at mid-depth of a freshwater lake 20 m deep (\u03C1 = 1000 kg/m\u00B3)?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "20 m is taken only in part ('mid-depth')", nan},
      {"Glycerin (density 1260 kg/m^3) fills a vented tank to a depth of 6 m; the air above it is at 101.325 kPa. "
       "What absolute pressure acts at a point halfway between the free surface and the bottom?",
       "NEEDS_INPUT", "absolute_pressure_depth", "h", "P0", "6 m is taken only in part", nan},
      {"A lock chamber holds 12 m of water (1000 kg/m^3). What gauge pressure acts on the lock gate at a point a "
       "quarter of the way up from the chamber floor?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho",
       "12 m is taken only in part ('a quarter of the way up')", nan},
      {"A submarine hovers 40% of the way down a fjord that is 300 m deep. Taking sea water as 1025 kg/m^3, what "
       "gauge pressure acts on its hull?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "300 m is taken only in part ('40% of the way down')",
       nan},
      {"A 2 m^3 pontoon sits in sea water (1025 kg/m^3) with its lower 40 % immersed. Find the buoyant force on it.",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "2 m^3 is taken only in part ('40 % immersed')", nan},
      // A share no number states is a share all the same.
      {"A wooden log of total volume 0.4 m^3 floats partly submerged in fresh water (1000 kg/m^3). What buoyant force "
       "acts on it?",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "0.4 m^3 is taken only in part ('partly submerged')", nan},
      {"A timber log of volume 0.4 m^3 floats in a river with part of it under water (1000 kg/m^3). What buoyant "
       "force acts on the log?",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "0.4 m^3 is taken only in part ('part of it under')", nan},
      // A volume its own clause puts under the surface is the part: F = rho g V.
      {"A barge is partly submerged in seawater (1025 kg/m^3); the volume of hull below the waterline is 3.2 m^3. What "
       "buoyant force acts on it?",
       "SOLVED", "buoyant_force", nullptr, "V", nullptr, 32165.812, "F"},
      // A value of the state a stream enters in fills no input of the state
      // it leaves in.
      {"Air (cp = 1005 J/(kg\u00B7K)) enters a duct heater at 15 \u00B0C with a mass flow of 0.5 kg/s, and the heater "
       "supplies 10 kW to it. What is the air's inlet temperature?",
       "NEEDS_INPUT", "sensible_heat_rate", "Tout", "Q", "it needs: Tout", nan, "Tin"},
      {"A log with a volume of 0.4 m^3 floats in a pond (water, 1000 kg/m^3) with two-thirds of it under the surface. "
       "What buoyant force does the water exert?",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "0.4 m^3 is taken only in part ('two-thirds of it under')", nan},
      // A number without a unit is told by its name: the Prandtl number
      // stays.
      {"For laminar flow over a flat plate with Pr = 0.7 the plate Reynolds number is 5e4. If the air speed is "
       "doubled, so that the Reynolds number doubles, what is the new average Nusselt number?",
       "NEEDS_INPUT", "flat_plate_laminar_average_nusselt", "ReL", "Pr", "5e4 is changed by 'Reynolds number doubles'",
       nan},
      {"Find the gauge pressure at the midpoint of the 50 m deep water column behind a dam (density 1000 kg/m^3).",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "50 m is taken only in part ('the midpoint of", nan},
      {"A vertical rectangular gate 2 m wide reaches from the free surface of water (1000 kg/m^3) down to a depth of 3 "
       "m; its centroid is at mid-height. What is the hydrostatic force on it?",
       "NEEDS_INPUT", "hydrostatic_force_plane", "hc", "rho", "3 m is taken only in part ('mid-height')", nan},
      // A volume below the waterline is the part under the surface, no
      // difference and no whole.
      {"A navigation buoy floats in seawater (1025 kg/m^3) with 30% of its volume under water, which is 0.045 m^3 "
       "below the waterline. What buoyant force acts on it?",
       "NEEDS_INPUT", "buoyant_force", nullptr, "V", "30 % is a share of another value ('30% of its volume')", nan},
      // How deep a reservoir is, is no depth of a gate's centroid; the
      // centroid's own depth is (1000 g 4 2).
      {"A reservoir is 10 m deep at the dam. A rectangular inspection gate of 1.5 m^2 is set in the vertical dam "
       "face. What hydrostatic force acts on the gate? (water, rho = 1000 kg/m^3)",
       "NEEDS_INPUT", "hydrostatic_force_plane", "hc", "A", "10 m is named 'deep', which is not hc", nan},
      {"A 2 m^2 gate's centroid is 4 m deep in water (1000 kg/m^3). What is the hydrostatic force on it?", "SOLVED",
       "hydrostatic_force_plane", nullptr, "hc", nullptr, 1000 * 9.80665 * 4 * 2},
      {"Water flows at 2 m/s through a 200 m long, 0.1 m diameter pipe with f = 0.02. What is the head loss over the "
       "first quarter of its length?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "L", "D", "200 m is taken only in part ('quarter of its length')",
       nan},
      {"Oil with a viscosity of 0.1 Pa*s flows in laminar fashion through a tube of 5 mm diameter and 4 m length. The "
       "pressure drop over the first half of the tube is measured as 20 kPa. What is the volume flow rate?",
       "NEEDS_INPUT", "hagen_poiseuille", "L", "D", "4 m is taken only in part ('half of the tube')", nan},
      {"A block of wood of volume 0.08 m^3 floats in water (1000 kg/m^3) with three quarters of its volume below the "
       "waterline. What is the buoyant force?",
       "NEEDS_INPUT", "buoyant_force", "V", "rho", "0.08 m^3 is taken only in part ('three quarters of its volume')",
       nan},
      // A flow stated of several counted pumps, asked of each: the head
      // each gives in parallel stays whole.
      {"Two identical pumps working in parallel deliver 0.05 m^3/s of brine (density 1150 kg/m^3) against a head of 22 "
       "m. What hydraulic power does each pump give to the brine?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.05 m^3/s is taken only in part ('each pump')", nan},
      {"Wind at 15 m/s (air density 1.2 kg/m^3) gusts to three times that speed. What dynamic pressure does the gust "
       "produce?",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "15 m/s is changed by 'three times that speed'", nan},
      {"A cyclist with a drag coefficient of 0.9 and a frontal area of 0.5 m^2 rides at 8 m/s through air of density "
       "1.2 kg/m^3. What drag force acts on her if she rides 25% faster?",
       "NEEDS_INPUT", "drag_force", "v", "Cd", "8 m/s is changed by '25% faster'", nan},
      // A multiple said right before the noun phrase that states a value
      // is of that value; after it ("3 m/s, twice a walking speed"), it is
      // of another.
      {"What is the dynamic pressure of air (1.2 kg/m^3) moving at twice a velocity of 1.5 m/s?", "NEEDS_INPUT",
       "dynamic_pressure", "v", "rho", "1.5 m/s is changed by 'twice'", nan},
      {"A pump lifts 0.01 m^3/s of water (1000 kg/m^3) through three times a height of 4 m. What is the hydraulic "
       "power?",
       "NEEDS_INPUT", "hydraulic_power", "H", "Q", "4 m is changed by 'three times'", nan},
      {"During a gust the wind speed is three times the mean speed of 8 m/s. For air at 1.2 kg/m^3, what is the "
       "dynamic pressure in the gust?",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "8 m/s is changed by 'three times'", nan},
      {"The cold reservoir is at half the 600 K temperature of the hot reservoir. What is the Carnot efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", nullptr, nullptr, nan},
      // A multiple said of another quantity than the value's own words name
      // (a length beside a diameter, an outer radius beside an inner one, a
      // final pressure beside an initial one, a height beside a diameter, a
      // length "as long as" a width) says that quantity from the value,
      // which stays the named quantity's own.
      {"The pipe length is 500 times its diameter of 0.04 m. Water (1000 kg/m^3) flows at 2 m/s and the friction "
       "factor is 0.02. What is the pressure drop?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", "L", "D", nullptr, nan},
      {"The length of the tube is 50 times its 2 cm diameter. Water (1000 kg/m^3) flows at 1 m/s with f = 0.03. What "
       "is the pressure drop?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", "L", "D", nullptr, nan},
      {"A tube's length is 50 times its 2 cm diameter. Water (1000 kg/m^3) flows at 1 m/s with f = 0.03. What is the "
       "pressure drop?",
       "NEEDS_INPUT", "darcy_weisbach_pressure_drop", "L", "D", nullptr, nan},
      {"An insulated pipe: the insulation's outer radius is 2.5 times its inner radius of 4 cm, its length is 5 m, "
       "and k = 0.035 W/(m*K). Inner face 90 \u00B0C, outer face 25 \u00B0C. Heat loss?",
       "NEEDS_INPUT", "cylinder_conduction", "r2", "r1", nullptr, nan},
      {"Air at 300 K is compressed isentropically to a final pressure eight times its initial 100 kPa. What is the "
       "final temperature?",
       "NEEDS_INPUT", "isentropic_temperature_pressure_air", "P2", "P1", nullptr, nan},
      {"A tank whose height is twice its 1.5 m diameter is full of water (1000 kg/m^3). What is the gauge pressure at "
       "the bottom?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "1.5 m is named 'diameter', which is not h", nan},
      {"A pipeline is 2000 times as long as its 0.1 m diameter. For water at 1.8 m/s and f = 0.017, what is the "
       "friction head loss?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "L", "D", nullptr, nan},
      {"In a horizontal pipe the outlet speed is three times the inlet speed of 2 m/s. Water (1000 kg/m^3) enters at "
       "150 kPa. What is the outlet pressure?",
       "NEEDS_INPUT", "bernoulli_horizontal", "v2", "v1", nullptr, nan},
      {"What is the gauge pressure in seawater (1025 kg/m^3) at half of the 40 m depth of the trench?", "NEEDS_INPUT",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, nan},
      {"Air (1.2 kg/m^3) moves at 3 m/s, twice a walking speed. What is its dynamic pressure?", "NEEDS_INPUT",
       "dynamic_pressure", nullptr, "v", nullptr, nan},
      // A symbol as the subject of a change names its quantity as its words
      // would: the value written after it, else the one value of its kind.
      {"A pump lifts water (1000 kg/m^3) at Q = 0.02 m^3/s through H = 15 m. What hydraulic power is needed if Q "
       "doubles?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.02 m^3/s is changed by 'Q doubles'", nan},
      {"For turbulent flow in a smooth pipe Re = 50000. What is the Blasius friction factor if Re is increased by 50 "
       "%?",
       "NEEDS_INPUT", "blasius_friction_factor", "Re", nullptr, "50000 is changed by 'Re is increased by 50 %'", nan},
      {"A wall (k = 0.8 W/(m*K), A = 10 m^2, L = 0.2 m) has an inner surface at 25 \u00B0C and an outer surface at 5 "
       "\u00B0C. What is the heat rate if A is halved?",
       "NEEDS_INPUT", "plane_wall_conduction", "A", "k", "10 m^2 is changed by 'A is halved'", nan},
      {"Water (1000 kg/m^3) flows at 2 m/s in a 0.05 m pipe with \u03BC = 0.001 Pa*s. What is the Reynolds number if "
       "D is doubled?",
       "NEEDS_INPUT", "reynolds_number", "D", "v", "0.05 m is changed by 'D is doubled'", nan},
      {"When v is 3 m/s and rho is 1000 kg/m^3, what is the dynamic pressure?", "SOLVED", "dynamic_pressure", nullptr,
       "v", nullptr, 4500.0, "q"},
      // A move by a share of the way, or a change of a place with no
      // direction, leaves the place after it unknown; a change "by" an
      // amount of one quantity is a change of that quantity.
      {"A diver is working at a depth of 12 m in sea water (1025 kg/m^3). She rises a quarter of the way to the "
       "surface. What is the gauge pressure on her now?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "12 m is changed by 'rises a quarter of the way'", nan},
      {"A diver at a depth of 10 m in water (1000 kg/m^3) changes depth by 3 m. What is the gauge pressure on the "
       "diver "
       "now?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", "10 m is changed by 'changes depth by 3 m'", nan},
      {"The flow of 0.03 m^3/s of water (1000 kg/m^3) pumped through 20 m rises by 0.01 m^3/s. What is the hydraulic "
       "power?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.03 m^3/s is changed by 'rises by 0.01 m^3/s'", nan},
      // A change by an amount with a unit is of a quantity of that
      // dimension, named as its subject names it: a value named as another
      // quantity (a specific heat beside an entropy or a specific entropy)
      // is not the one before it, nor does the change start from it. m =
      // dS / (c ln(T2/T1)); T2 = T1 exp(dS / (m c)).
      {"A block of copper with a specific heat of 385 J/(kg*K) is heated from 300 K to 350 K and its entropy "
       "increases by 200 J/K. What is its mass?",
       "SOLVED", "entropy_change_incompressible", nullptr, "c", nullptr, 3.36995282837967819818, "m"},
      {"A 2 kg block with specific heat 900 J/(kg*K) is heated from 300 K, and its entropy is increased by 400 J/K. "
       "What is the final temperature?",
       "SOLVED", "entropy_change_incompressible", nullptr, "c", nullptr, 374.654660700504600, "T2"},
      {"The specific heat of a 5 kg brick is 840 J/(kg*K). Its entropy increases by 500 J/K as it is heated from 290 "
       "K. What is its final temperature?",
       "SOLVED", "entropy_change_incompressible", nullptr, "T1", nullptr, 326.662831306181531, "T2"},
      {"A block of copper with a specific heat of 385 J/(kg*K) is heated from 300 K to 350 K and its specific "
       "entropy increases by 0.07 kJ/(kg*K). What is its mass?",
       "NEEDS_INPUT", "entropy_change_incompressible", "dS", "c", nullptr, nan},
      // A fall is a negative change and a rise a negative drop: the amount
      // as written is not the difference the slot counts.
      {"A 3 kg iron part with specific heat 450 J/(kg*K) at 350 K is cooled until its entropy has dropped by 300 "
       "J/K. What is its final temperature?",
       "NEEDS_INPUT", "entropy_change_incompressible", "dS", "c",
       "300 J/K is the amount of a fall ('dropped by 300 J/K'), not dS", nan},
      {"The entropy of 3 kg of water drops by 0.2 kJ/K when it is cooled from 80 \u00B0C; c = 4.18 kJ/(kg*K). What "
       "is the final temperature?",
       "NEEDS_INPUT", "entropy_change_incompressible", "dS", "T1", "is the amount of a fall ('drops by 0.2 kJ/K')",
       nan},
      // A change of one side, end or state of a thing is not of a value
      // said of the other: Q = m cp (Tout - Tin).
      {"A wall's outer surface is at 5 \u00B0C and its inner temperature rises by 10 K from 20 \u00B0C. The wall is "
       "0.2 m thick with k = 0.8 W/(m*K) and area 10 m^2. What is the heat transfer rate?",
       "NEEDS_INPUT", "plane_wall_conduction", "T1", "T2", "20 \u00B0C is changed by 'rises by 10 K from'", nan},
      {"A slab's outside face is kept at 0 \u00B0C and its inside face warms by 5 K from 25 \u00B0C. k = 1.2 "
       "W/(m*K), thickness 0.1 m, area 4 m^2. What is the heat flow?",
       "NEEDS_INPUT", "plane_wall_conduction", "T1", "T2", nullptr, nan},
      {"A wall's inner surface is at 20 \u00B0C and its outer surface is at 5 \u00B0C; the inner temperature then "
       "rises by 10 K. The wall is 0.2 m thick with k = 0.8 W/(m*K) and area 10 m^2. What is the heat transfer rate?",
       "NEEDS_INPUT", "plane_wall_conduction", "T1", "T2", "20 \u00B0C is changed by 'inner temperature then rises",
       nan},
      {"A Carnot engine takes heat from a furnace at 900 K and rejects it to a river at 290 K. The river temperature "
       "rises by 10 K. What is the efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", "290 K is changed by 'river temperature rises by 10 K'", nan},
      {"Water enters a heater at 20 \u00B0C and its outlet temperature is raised to 50 \u00B0C; the flow is 0.1 kg/s "
       "and cp = 4180 J/(kg*K). What is the heat rate?",
       "SOLVED", "sensible_heat_rate", nullptr, "Tin", nullptr, 12540.0, "Q"},
      {"Oil at 0.5 kg/s (cp = 2 kJ/(kg*K)) enters a cooler at 90 \u00B0C and its exit temperature is lowered to 40 "
       "\u00B0C. What is the heat rate?",
       "SOLVED", "sensible_heat_rate", nullptr, "Tin", nullptr, -50000.0, "Q"},
      {"Water enters a heater at 20 \u00B0C and leaves at 50 \u00B0C; its inlet temperature is then raised by 5 K. "
       "The flow is 0.1 kg/s and cp = 4180 J/(kg*K). What is the heat rate?",
       "NEEDS_INPUT", "sensible_heat_rate", "Tin", "Tout", "20 \u00B0C is changed by 'inlet temperature is then raised",
       nan},
      // Words that name the whole of what a symbol names half of (or half
      // of its whole) contradict the symbol: the value fills no slot.
      {"A plane wall of thickness L = 4 cm generates heat at 2e6 W/m^3; its conductivity is 20 W/(m*K) and its "
       "surfaces are at 340 K. What is the maximum temperature?",
       "NEEDS_INPUT", "wall_generation_max_temperature", "L", "k", "4 cm is named 'thickness', which is not L", nan},
      {"A plane wall with half-thickness L = 2 cm generates heat at 2e6 W/m^3; its conductivity is 20 W/(m*K) and its "
       "surfaces are at 340 K. What is the maximum temperature?",
       "SOLVED", "wall_generation_max_temperature", nullptr, "L", nullptr, 360.0, "Tmax"},
      // A quantity stated by another ("half that absolute temperature")
      // changes neither.
      {"A Carnot engine's hot reservoir is at 800 K and its cold reservoir is at half that absolute temperature. What "
       "is its efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Tc", "Th", nullptr, nan},
      {"The air speed over a wing is 50 m/s; if it is halved, what is the dynamic pressure? Air density 1.2 kg/m^3.",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "50 m/s is changed by 'it is halved'", nan},
      {"A tank 8 m high is 75% full of water. What is the speed of efflux from a small hole at the bottom?",
       "NEEDS_INPUT", "torricelli_efflux", "h", nullptr, "8 m is taken only in part ('75% full')", nan},
      // The share itself says how full the tank is: no ratio of specific
      // heats, whatever law the question names.
      {"A tank has a small hole near its base and is 80% full. By Torricelli's law, how fast does the water come out?",
       "NEEDS_INPUT", "torricelli_efflux", "gamma", nullptr, "80 % is a share of another value ('80% full')", nan},
      {"A tank filled to 80% has a small hole near its base. By Torricelli's law, how fast does the water come out?",
       "NEEDS_INPUT", "torricelli_efflux", "gamma", nullptr, "80 % is a share of another value ('filled to 80%')", nan},
      {"With the throttle valve opened to 40%, a pump moves 0.02 m^3/s of water (1000 kg/m^3) against 18 m of head. "
       "What shaft power does it need?",
       "NEEDS_INPUT", "pump_shaft_power", "eta", "Q", "40 % is a share of another value ('opened to 40%')", nan},
      // A pipe's size across is no length along it.
      {"Water flows at 3 m/s in a 10 cm pipe. What is the dynamic pressure at the middle of the pipe (density 1000 "
       "kg/m^3)?",
       "NEEDS_INPUT", "dynamic_pressure", nullptr, "v", "1 stated value(s) could not be placed)", nan},
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. If the velocity is doubled, what is the dynamic pressure?",
       "NEEDS_INPUT", "dynamic_pressure", "v", "rho", "20 m/s is changed by 'velocity is doubled'", nan},
      {"A Carnot engine's cold reservoir is at 300 K. Its hot reservoir, now at 500 K, has its absolute temperature "
       "doubled. What is the new efficiency?",
       "NEEDS_INPUT", "carnot_efficiency", "Th", "Tc", "500 K is changed by 'absolute temperature doubled'", nan},
      {"A jet cruises at 520 kts where the speed of sound is 300 m/s. Find its Mach number.", "NEEDS_INPUT",
       "mach_number", "v", "a", "520 is written in 'kts', a unit this reader does not read", nan},
      {"Two identical 80 m lengths of 10 cm pipe are joined end to end. Water flows through them at 2 m/s and the "
       "friction factor is 0.02. What is the total head loss?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "L", "f", nullptr, nan},
      {"Steam-pipe insulation has inner and outer diameters of 10 cm and 16 cm, a length of 5 m and k = 0.06 "
       "W/(m*K). Its inner surface is at 200 \u00B0C and its outer at 40 \u00B0C. Heat loss?",
       "NEEDS_INPUT", "cylinder_conduction", "r2", "L", "10 cm is named 'diameter'", nan},
      // Ends of a range are states, not a change.
      {"Air is compressed isentropically from 1 L to 0.1 L starting at 300 K. Final temperature?", "SOLVED",
       "isentropic_temperature_volume_air", nullptr, "T1", nullptr, 753.56592945287403332550962034},
      // A thing after the value leaves it named by the words before "of";
      // only a piece of the thing before "of" makes the value the thing's.
      {"An HHV of 55.5 MJ/kg fuel burns at AFR 17 with cp 1.2 kJ/(kg*K) from 298 K. Adiabatic flame temperature?",
       "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "LHV", "AFR", "55.5 MJ/kg is named 'hhv'", nan},
      // Inlets and outlets by the verbs of a flow, the subject shared over
      // "and" (the procedure's answer is the model's: here, what is bound).
      {"In a counterflow heat exchanger the hot fluid leaves at 90 \u00B0C, the cold stream enters at 20 \u00B0C and "
       "leaves at 70 \u00B0C, and the hot fluid enters at 150 \u00B0C. Find the log-mean temperature difference.",
       nullptr, "lmtd", nullptr, "Tc_out", nullptr, nan},
      {"A counterflow heat exchanger: the hot fluid enters at 150 \u00B0C and leaves at 90 \u00B0C, the cold fluid "
       "enters at 30 \u00B0C and leaves at 70 \u00B0C. What is the LMTD?",
       nullptr, "lmtd", nullptr, "Th_out", nullptr, nan},
      {"A heat exchanger has an effectiveness of 0.65 and Cmin = 1800 W/K. The hot water is discharged at 60 "
       "\u00B0C and the cold water comes in at 15 \u00B0C. Determine the heat transfer rate.",
       nullptr, nullptr, "Thi", nullptr, nullptr, nan},
      {"Propane burns with an air-fuel ratio of 15.7 (cp 1.2 kJ/(kg*K)) from 298 K; its HHV is 50.35 MJ/kg. What is "
       "the adiabatic flame temperature?",
       "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "LHV", "AFR", "50.35 MJ/kg is named 'hhv'", nan},
      {"A fuel with a gross calorific value of 50 MJ/kg burns at an air-fuel ratio of 16 with reactants at 300 K and "
       "cp 1.15 kJ/(kg*K). Find the adiabatic flame temperature.",
       "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "LHV", "AFR", "50 MJ/kg is named 'gross'", nan},
      // Reservoirs by the way heat goes at them and by the device; the two
      // ends of "between" by their sizes.
      {"A Carnot engine rejects heat to a river at 10 \u00B0C and has a thermal efficiency of 40%. What is the "
       "temperature of its heat source?",
       "SOLVED", "carnot_efficiency", nullptr, "Tc", nullptr, 471.916666666666666666666666667, "Th"},
      {"A Carnot engine takes heat from a reservoir at 600 K and exhausts to the surroundings at 20 \u00B0C. What is "
       "its thermal efficiency?",
       "SOLVED", "carnot_efficiency", nullptr, "Th", nullptr, 0.511416666666666666666666666667},
      {"A Carnot heat pump extracts heat from outdoor air at -5 \u00B0C and supplies heat to a house at 21 "
       "\u00B0C. What is its coefficient of performance?",
       "SOLVED", "carnot_cop_heat_pump", nullptr, "Tc", nullptr, 11.3134615384615384615384615385},
      {"A Carnot refrigerator operates between 250 K and 300 K. What is its coefficient of performance?", "SOLVED",
       "carnot_cop_refrigerator", nullptr, "Tc", nullptr, 5.0},
      {"A Carnot engine operates between 800 K and 300 K. Find its efficiency.", "SOLVED", "carnot_efficiency", nullptr,
       "Th", nullptr, 0.625},
      {"Heat flows through a spherical shell between radii of 0.1 m and 0.15 m with k = 0.5 W/(m*K); the inner "
       "surface is at 100 \u00B0C and the outer at 20 \u00B0C. Heat rate?",
       "SOLVED", "sphere_conduction", nullptr, "r2", nullptr, 150.796447372310075446206882397},
      // A place that opens a clause is where each value of it is; the
      // negation inside "neglecting losses" is read with the situation.
      {"Homework: Water of density 1000 kg/m^3 flows along a horizontal pipe. At the inlet the pressure is 200 kPa and "
       "the speed 2 m/s; at the outlet the speed is 5 m/s. Using Bernoulli, what is the outlet pressure?",
       "SOLVED", "bernoulli_horizontal", nullptr, "v1", nullptr, 189500.0, "P2"},
      {"At the exit the pressure is 150 kPa and the speed 6 m/s; at the inlet the speed is 2 m/s. Water (density "
       "1000 kg/m^3) flows along a horizontal pipe, neglecting losses. What is the inlet pressure?",
       "SOLVED", "bernoulli_horizontal", nullptr, "v2", nullptr, 166000.0, "P1"},
      // The power a fluid gets, whatever the fluid and however the question
      // says it goes there: the efficiency is then left unplaced, a form.
      {"Ethylene glycol (density 1110 kg/m^3) flows at 0.025 m^3/s through a pump that adds 28 m of head. With a "
       "pump efficiency of 74%, find (i) the power transferred to the glycol.",
       "NEEDS_INPUT", "hydraulic_power", "eta", "H", nullptr, nan, "P"},
      {"crude 850 kg/m^3 @ 0.2 m^3/s, H=60m, pump eff 80%, what power goes into the crude?", "NEEDS_INPUT",
       "hydraulic_power", nullptr, "Q", nullptr, nan, "P"},
      {"power delivered by pump to water? rho 1000 kg/m^3, Q 0.07 m^3/s, H 32m, eff 0.76", "NEEDS_INPUT",
       "hydraulic_power", nullptr, "H", nullptr, nan, "P"},
      {"The water passing through a pump receives 15 kW while flowing at 0.05 m^3/s. Its density is 1000 kg/m^3 "
       "and the pump runs at 75% efficiency. What head does the pump develop?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan, "H"},
      {"A pump transfers 12 kW to glycol (density 1110 kg/m^3) flowing at 0.03 m^3/s. What head does it develop?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 36.746530197402819552075414169, "H"},
      {"8 kW is taken up by the water (1000 kg/m^3) flowing at 0.02 m^3/s through a pump. What head does the pump "
       "add?",
       "SOLVED", "hydraulic_power", nullptr, "P", nullptr, 40.7886485191171297028037097276, "H"},
      {"A pump delivers 18 kW to water (density 1000 kg/m^3) while lifting it 30 m. Its efficiency is 80%. What "
       "volume flow rate does it handle?",
       "NEEDS_INPUT", "hydraulic_power", nullptr, "P", nullptr, nan, "Q"},
      // The pump's own power stays the shaft power; "the head it develops"
      // asks for the head.
      {"A pump draws 22 kW at its shaft while lifting 0.06 m^3/s of water (1000 kg/m^3); its efficiency is 80%. "
       "Determine the head it develops.",
       "SOLVED", "pump_shaft_power", nullptr, "eta", nullptr, 29.9116755806858951153893871336, "H"},
      // A verb after the asked quantity is no word of its name.
      {"A 0.05 m^3 sealed drum is fully submerged in seawater of density 1025 kg/m^3. What buoyant force acts on it?",
       "SOLVED", "buoyant_force", nullptr, "V", nullptr, 502.5908125, "F"},
      // "the depth of its centroid" is the label "depth of the centroid".
      {"A 4 m^2 plane gate experiences a 100 kN hydrostatic force from water (1000 kg/m^3). What is the depth of its "
       "centroid?",
       "SOLVED", "hydrostatic_force_plane", nullptr, "F", nullptr, 2.54929053244482060642523185797, "hc"},
      // A value that is approximate is named by the words before "about";
      // a situation word of the relation that names another quantity there
      // is no neutral word.
      {"A 5 cm ball moves at 10 m/s through water (viscosity 0.001 Pa*s); the Reynolds number is about 5e5. Find "
       "the drag force.",
       nullptr, "drag_force", "Cd", nullptr, "5e5 is named 'reynolds number', which is not Cd", nan},
      // A fraction of a thing's state takes a part of its amounts, and a
      // point part of the way along a length a part of that length.
      {"A balloon of 3 m^3 volume is only two-thirds inflated in air of 1.2 kg/m^3. Buoyant force?", "NEEDS_INPUT",
       "buoyant_force", "V", "rho", nullptr, nan},
      {"A cylindrical tank 4 m deep is half full of water (density 1000 kg/m^3). What is the gauge pressure at the "
       "bottom?",
       "NEEDS_INPUT", "hydrostatic_gauge_pressure", "h", "rho", nullptr, nan},
      {"At a point 40% of the way along a 2 m flat plate the local Reynolds number is 3e5. Determine the displacement "
       "thickness of the laminar boundary layer at that point.",
       "NEEDS_INPUT", "blasius_displacement_thickness", "x", "Rex", "2 m is taken only in part", nan},
      // "goes down by" is a change of the value before it.
      {"A very long fin (h = 20 W/(m^2*K), perimeter 0.03 m, k = 180 W/(m*K), cross-sectional area 7e-5 m^2) sits "
       "in air at 25 \u00B0C. The base temperature of 120 \u00B0C goes down by 20 \u00B0C. What is the fin heat "
       "rate afterwards?",
       nullptr, nullptr, "Tb", nullptr, "120 \u00B0C is changed by 'goes down by 20 \u00B0C'", nan},
      // The amount of a change after the verb's object is no value of its
      // own ("cuts its viscosity by 20%").
      {"Oil (density 900 kg/m^3) flows at 1.5 m/s in a 0.05 m pipe. Heating cuts its viscosity by 20% from 0.03 "
       "Pa*s. What is the Reynolds number after heating?",
       "NEEDS_INPUT", "reynolds_number", "mu", "D", "0.03 Pa*s is changed by 'cuts its viscosity by 20% from'", nan},
      // The relation the question names stays the form, though another
      // places no more of its values.
      {"Water flows at Re = 1e5 in a 0.1 m pipe with a wall roughness of 0.006 inches. Using the Haaland equation, "
       "find the Darcy friction factor.",
       "NEEDS_INPUT", "haaland_friction_factor", "eps", "Re", nullptr, nan},
      // An amount of the whole where the question asks of one part.
      {"An aircraft's total wing planform area is 30 m^2. With CL = 0.6, air at 1.1 kg/m^3 and 80 m/s, what lift "
       "does one wing produce?",
       "NEEDS_INPUT", "lift_force", "A", "CL", "30 m^2 is taken only in part ('one wing')", nan},
      {"Two identical pumps in parallel deliver a combined 0.24 m^3/s of water (1000 kg/m^3) against a head of 20 "
       "m. What power does each pump impart to the water?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "0.24 m^3/s is taken only in part ('each pump')", nan},
      // Changes written with words between: "than its rated", "and falls by".
      {"A pump delivers water (1000 kg/m^3) at a flow 20% less than its rated 50 L/s against a head of 30 m. What "
       "power is given to the water?",
       "NEEDS_INPUT", "hydraulic_power", "Q", "H", "50 L/s is changed by '20% less than its rated'", nan},
      {"The water level above a small orifice is 5 m and falls by 40%. What is the efflux speed then?", "NEEDS_INPUT",
       "torricelli_efflux", "h", nullptr, "5 m is changed by 'falls by 40%'", nan},
      // Asked quantities named by a phrase that goes on past a connector.
      {"Find the coefficient of performance of a Carnot refrigerator operating between 250 K and 300 K.", "SOLVED",
       "carnot_cop_refrigerator", nullptr, "Th", nullptr, 5.0, "cop"},
      {"What is the change in entropy when 2 kg of water is heated from 300 K to 350 K with c = 4180 J/(kg*K)?",
       "SOLVED", "entropy_change_incompressible", nullptr, "T2", nullptr, 1288.69968335587942388843821912, "dS"},
      // A multiple that names a quantity of its own ("twice the diameter")
      // changes the value of that quantity, not a length of another.
      {"Water flows at 2 m/s through 100 m of 10 cm pipe with f = 0.02. What would the head loss be at twice the "
       "diameter, with the velocity, length and friction factor unchanged?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "D", "L", "10 cm is changed by 'twice the diameter'", nan},
      {"Water flows at 2 m/s through a pipe 100 m long and 10 cm in diameter with f = 0.02. What would the head loss "
       "be at twice the diameter?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "D", "L", "10 cm is changed by 'twice the diameter'", nan},
      {"Water flows at 2 m/s through a pipe 100 m long with f = 0.02. What would the head loss be at twice the "
       "diameter?",
       "NEEDS_INPUT", "darcy_weisbach_head_loss", "D", "L", nullptr, nan},
      {"Air flows at 20 m/s through a 0.2 m duct. What is the Reynolds number at twice the diameter if rho = 1.2 "
       "kg/m^3 and mu = 1.8e-5 Pa*s?",
       "NEEDS_INPUT", "reynolds_number", "D", "mu", "0.2 m is changed by 'twice the diameter'", nan},
      // A possessive says the name it is of: "Bernoulli's equation" states
      // Bernoulli; the two numbered sections are the two states.
      {"At section 1 the pressure is 200 kPa and the speed 2 m/s; at section 2 the speed is 5 m/s. Using Bernoulli's "
       "equation for water (1000 kg/m^3), find the pressure at section 2.",
       "NEEDS_INPUT", "bernoulli_horizontal", nullptr, "P1", "the situation 'horizontal' is not stated", nan},
      {"At section 1 the pressure is 200 kPa and the speed 2 m/s; at section 2 the speed is 5 m/s. Using Bernoulli's "
       "equation for water (1000 kg/m^3), find the pressure at section 2 of the horizontal pipe.",
       "SOLVED", "bernoulli_horizontal", nullptr, "v1", nullptr, 189500.0, "P2"},
  };
  for (const Bound& c : cases) expect_bound(*pack, c);
}

// A stated process, device or shape that the relation's own excludes
// refuses it: whatever is offered, it is not that relation.
TEST(Ask, StatedSituationsRefuseTheRelationsTheyContradict) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const std::pair<const char*, const char*> cases[] = {
      // A cone is no cylinder, whatever law the question names.
      {"By Fourier's law, how much heat is conducted along a solid aluminium conical frustum (k = 200 W/(m*K)), 10 "
       "cm long, that tapers from 4 cm diameter at one end to 2 cm at the other, with the two ends held at 100 "
       "\u00B0C and 20 \u00B0C?",
       "cylinder_conduction"},
      {"One mole of an ideal gas expands adiabatically and reversibly from 0.01 m^3 to 0.02 m^3, starting at 300 K. "
       "How much work does the gas do?",
       "isothermal_work_ideal_gas"},
      {"2 mol of air in a well-insulated cylinder is compressed from 0.05 m^3 to 0.01 m^3, initially at 290 K. Find "
       "the work done by the gas.",
       "isothermal_work_ideal_gas"},
      {"2 mol of an ideal gas at 300 K is throttled through a porous plug, its volume growing from 0.01 m^3 to 0.05 "
       "m^3. What work does the gas do?",
       "isothermal_work_ideal_gas"},
      {"2 mol of an ideal gas expands at constant pressure from 0.01 m^3 to 0.02 m^3 at 300 K. What work does it do?",
       "isothermal_work_ideal_gas"},
      {"Air is compressed isothermally from 100 kPa to 500 kPa at 300 K. What is the final temperature?",
       "isentropic_temperature_pressure_air"},
      {"Carnot efficiency of an irreversible engine with 30% of its heat lost, between 800 K and 300 K",
       "carnot_efficiency"},
      {"Maximum temperature in a cylindrical rod with heat generation 5e7 W/m^3, radius 5 mm, k 30 W/(m*K), surface "
       "100 \u00B0C",
       "wall_generation_max_temperature"},
      // A wedge or a cone is no flat plate; wet steam is no ideal gas.
      {"Air flows over a wedge with a laminar boundary layer. At 0.2 m from the leading edge the local Reynolds "
       "number is 100000. What is the displacement thickness there?",
       "blasius_displacement_thickness"},
      {"Laminar flow of air (Pr = 0.7) passes over a cone; the Reynolds number based on the slant length is 50000. "
       "What is the average Nusselt number?",
       "flat_plate_laminar_average_nusselt"},
      {"Using the ideal gas law, what is the pressure of 4 mol of wet steam held in a 2 L vessel at 150 \u00B0C?",
       "ideal_gas_law"},
      // A flow past a body is not fully developed, whatever correlation the
      // question names.
      {"Using Dittus-Boelter, estimate the Nusselt number for air being heated as it flows over a hot sphere at Re = "
       "20,000 and Pr = 0.71.",
       "dittus_boelter_heating"},
      {"With the Dittus-Boelter equation, what is the Nusselt number for water being cooled as it flows across a "
       "staggered tube bank at Re = 15,000 and Pr = 5?",
       "dittus_boelter_cooling"},
      {"Air is heated as it passes over a 2 mm wire at Re = 12000 and Pr = 0.7. Dittus-Boelter Nusselt number?",
       "dittus_boelter_heating"},
      {"Air being heated flows in a wind tunnel over a hot sphere at Re = 20000 and Pr = 0.71. Dittus-Boelter "
       "Nusselt number?",
       "dittus_boelter_heating"},
      // A gas or a liquid other than water is no water vapour, and no moist
      // air; a fuel's tank of another gas is no combustion.
      {"A tank of nitrogen has a volume of 0.05 m^3 and holds 20 mol at 300 K. What is the pressure in the tank?",
       "saturation_vapour_pressure"},
      {"2 mol of nitrogen fills a 0.05 m^3 vessel at 300 K. Pressure?", "humidity_ratio_from_relative_humidity"},
      {"2 mol of liquid mercury at 300 K fill 3.0e-5 m^3. What is the pressure?", "saturation_vapour_pressure"},
      {"An oxygen tank of 0.08 m^3 is at 5 bar. How many moles of oxygen does it hold?",
       "stoichiometric_air_fuel_ratio"},
      {"An 80 L vessel of argon reads 300 kPa absolute. It sits in a workshop whose air is at 18 \u00B0C, and the "
       "argon has come to the air temperature. How many moles of argon does it hold?",
       "stoichiometric_air_fuel_ratio"},
      // Two sections of a pipe, the second's size only said of the first's,
      // are no one pipe of a Reynolds number.
      {"Oil moving at 0.8 m/s in a 40 mm tube passes into a section half that diameter. What speed does it reach "
       "there?",
       "reynolds_number"},
      {"Water moves at 1.8 m/s in a 60 mm pipe and then passes into a section whose diameter is half the upstream "
       "diameter. What speed does it reach in the narrow section?",
       "reynolds_number_kinematic"},
      // A gas written as its formula is that gas.
      {"CO2 flows through a nozzle at M = 0.9 with a static pressure of 120 kPa. What is the isentropic stagnation "
       "pressure of the CO2?",
       "stagnation_pressure_air"},
      {"A tank holds 2 mol of O2 in 0.05 m^3 at 300 K. What is the pressure?", "saturation_vapour_pressure"},
      {"CO\u2082 flows through a nozzle at M = 0.9 with a static pressure of 120 kPa. What is the stagnation "
       "pressure of the CO\u2082?",
       "stagnation_pressure_air"},
      {"A tank holds 2 mol of O\u2082 in 0.05 m^3 at 300 K. What is the pressure?", "saturation_vapour_pressure"},
      // A liquid named by its own name, with no gas beside it, is a liquid.
      {"A storage tank holds 3 m^3 of glycerin at 25 \u00B0C and 101 kPa. How many moles are in the tank?",
       "ideal_gas_law"},
      // A gas the question calls liquid is a liquid wherever it names it.
      {"A 0.3 m^3 storage tank is full of liquid propane, 5200 mol of it, at 20 \u00B0C. What pressure does the "
       "propane exert on the tank?",
       "ideal_gas_law"},
  };
  for (const auto& [question, refused] : cases) {
    SCOPED_TRACE(question);
    const Json r = ask(*pack, question);
    const Json* cap = r.find("capability");
    EXPECT_NE(cap && cap->is_string() ? cap->text() : "", refused) << r.dump();
  }
  // The gas's own law stands, with what the question gives of it and the
  // doubt it leaves, and the depth in mercury is a depth in a liquid.
  expect_bound(*pack,
               {"A tank of nitrogen has a volume of 0.05 m^3 and holds 20 mol at 300 K. What is the pressure "
                "in the tank?",
                "NEEDS_INPUT", "ideal_gas_law", nullptr, "n", "the situation 'ideal gas' is not stated", NAN, "P"});
  expect_bound(*pack, {"What is the pressure under 12 m of mercury in a vacuum?", "NEEDS_INPUT",
                       "hydrostatic_gauge_pressure", nullptr, "h", nullptr, NAN, "P"});
  // Steam is water's vapour: no other substance than the saturation
  // pressure's own.
  expect_bound(*pack, {"What is the saturation pressure of steam at 120 \u00B0C?", "NEEDS_INPUT",
                       "saturation_vapour_pressure", nullptr, "T", nullptr, NAN, "p_sat"});
  // Air holds water vapour: its dew point is the procedure's, whatever other
  // gas stands in it.
  expect_bound(*pack, {"The air around a liquid-nitrogen dewar is at 21 \u00B0C. What is its dew point?", "NEEDS_INPUT",
                       "dew_point_temperature", nullptr, "T", "it needs: RH", NAN, "T_dew"});
  // Nor is a pipe's friction factor of any kind, where the question names
  // one: no other form stands in for it.
  expect_bound(*pack, {"Glycerin moves around a sphere at Re = 12. What is the friction factor from f = 64/Re?",
                       "OUT_OF_SCOPE", nullptr, nullptr, nullptr, nullptr, NAN});
  // Flow through the tubes of a bank is flow inside a duct: 0.023 30000^0.8
  // 4^0.4.
  expect_bound(*pack, {"Water being heated flows through the tubes of a tube bank at Re = 30000 and Pr = 4. What is "
                       "the Nusselt number by Dittus-Boelter?",
                       "SOLVED", "dittus_boelter_heating", nullptr, "Re", nullptr, 152.844155368264014086527446078,
                       "Nu"});
}

// A reading of the asked symbol whose open values are open only because their
// units were not read in full, or have a dimension no input has (but not a
// pair of one such dimension), stands as a form with exactly the values its
// words support; nothing else is bound. One whose open values are only too
// close to call between two inputs does not.
TEST(Ask, FormsWhoseOpenValuesAreOpenForTheirUnits) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  struct Case {
    const char* question;
    const char* outcome;
    const char* capability;  // nullptr: the reply names no capability
    const char* target;      // nullptr: the reply names no target
    std::set<std::string> bound;
    const char* doubt = nullptr;  // held by the message
  };
  const Case cases[] = {
      // "J/kg·K" is read as J·K/kg, which fits no input: R stays empty.
      {"Speed of sound in helium at 300 K, \u03B3 = 1.667, R = 2077 J/kg\u00B7K", "NEEDS_INPUT",
       "speed_of_sound_ideal_gas", "a", {"T", "gamma"}},
      // A molar gas constant is not the specific R of the relation.
      {"Speed of sound in air at 300 K with gamma = 1.4 and R = 8.314 J/(mol K)", "NEEDS_INPUT",
       "speed_of_sound_ideal_gas", "a", {"T", "gamma"}},
      // A pair of values of a quantity the relation does not use is no unit
      // read short but a question about another relation: two pressures are
      // no volume change (the pressure relation answers), two speeds no
      // stated Mach number (no relation reads a speed beside the speed of
      // sound).
      {"Air at 300 K and 120 kPa is compressed isentropically to 800 kPa. What is the final temperature?", "SOLVED",
       "isentropic_temperature_pressure_air", "T2", {"P1", "P2", "T1"}},
      {"Stagnation temperature of air flowing at 500 m/s with a static temperature of 250 K and \u03B3 = 1.4, where "
       "the speed of sound is 317 m/s?",
       "OUT_OF_SCOPE", nullptr, nullptr, {}},
      // "W/(m^2*K)" is read whole: 50 0.02 / 40.
      {"What is the Biot number for h = 50 W/(m^2*K), a characteristic length of 0.02 m and k = 40 W/(m*K)?",
       "SOLVED", "biot_number", "Bi", {"Lc", "h", "k"}},
      // A span is a length, no area.
      {"Lift on a wing of span 10 m with CL = 0.5, rho = 1.225 kg/m^3, v = 60 m/s?", "NEEDS_INPUT", "lift_force", "F",
       {"CL", "rho", "v"}},
      // A cube is no sphere: the form offered is the drag force from a drag
      // coefficient, not Stokes' law.
      {"Stokes drag on a cubical particle of size 0.1 mm moving at 1 mm/s through water, mu 0.001 Pa s", "NEEDS_INPUT",
       "drag_force", "F", {"v"}},
      // A value whose words fit two inputs alike is too close to call: it is
      // not placed, and a relation read so is no form (each emissivity fits
      // e1 and e2 alike). ("parallel plates" sets no state of a quantity of
      // this model, so the message says nothing of it.)
      {"Two large parallel plates: the first at 600 K with emissivity 0.8, the second at 400 K with emissivity 0.6. "
       "Net radiation heat flux?",
       "OUT_OF_SCOPE", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Json r = ask(*pack, c.question);
    EXPECT_EQ(outcome(r), c.outcome) << r.dump();
    const Json* cap = r.find("capability");
    EXPECT_EQ(cap && cap->is_string() ? cap->text() : "", c.capability ? c.capability : "") << r.dump();
    const Json* target = r.find("target");
    EXPECT_EQ(target && target->is_string() ? target->text() : "", c.target ? c.target : "") << r.dump();
    std::set<std::string> bound;
    if (const Json* inputs = r.find("inputs"); inputs && inputs->is_object())
      for (const auto& [name, value] : inputs->members()) bound.insert(name);
    EXPECT_EQ(bound, c.bound) << r.dump();
    if (c.doubt) {
      EXPECT_NE(r.find("message")->text().find(c.doubt), std::string::npos) << r.dump();
    }
  }
}

TEST(Ask, NegationWordIsReportedAsWritten) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const std::string base = "What is the dynamic pressure of air with density 1.225 kg/m^3 moving at 30 m/s";
  for (auto [tail, word] : {std::pair{", don't round?", "dont"}, std::pair{" anti-clockwise?", "clockwise"}}) {
    const Json r = ask(*pack, base + tail);
    EXPECT_EQ(outcome(r), "NEEDS_INPUT");
    const std::string doubt = std::string("the word '") + word + "' changes the meaning in a way this reader does not read";
    EXPECT_NE(message(r).find(doubt + "). Check"), std::string::npos) << message(r);
  }
}

Reading reading(const char* key, float score, std::vector<std::string> needs = {}) {
  Reading r;
  r.capability = key;
  r.score = score;
  r.needs = std::move(needs);
  if (std::string_view(key) == "hydrostatic_gauge_pressure") {
    r.inputs = {{"h", InputValue::text("12 m")}, {"rho", InputValue::text("1000 kg/m^3")}};
    r.target = "P";
  } else if (std::string_view(key) == "dynamic_pressure") {
    r.inputs = {{"rho", InputValue::text("1.225 kg/m^3")}, {"v", InputValue::text("30 m/s")}};
    r.target = "q";
  } else if (std::string_view(key) == "buoyant_force") {
    r.target = "F";
  }
  return r;
}

TEST(ChooseReading, RivalsLeadAndAlternatives) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  auto choose = [&](std::vector<Reading> rs, std::vector<std::string> notes = {}) {
    return choose_reading(*pack, *index, std::move(rs), notes, {});
  };
  const std::string gauge = capability_name_and_kind(*pack, "hydrostatic_gauge_pressure").name;
  const std::string buoyant = capability_name_and_kind(*pack, "buoyant_force").name;

  // 1.2 x 8.4 = 10.08 >= 10: a rival.
  Json r = choose({reading("hydrostatic_gauge_pressure", 10.0f), reading("dynamic_pressure", 8.4f)});
  EXPECT_EQ(outcome(r), "AMBIGUOUS");
  EXPECT_EQ(message(r),
            "This question can be read by several capabilities (hydrostatic_gauge_pressure, dynamic_pressure): "
            "choose one.");
  EXPECT_FALSE(r.find("answer"));
  EXPECT_EQ(r.members().back().first, "message");
  // 1.2 x 8.3 = 9.96 < 10 and different targets: the first is solved.
  r = choose({reading("hydrostatic_gauge_pressure", 10.0f), reading("dynamic_pressure", 8.3f)});
  EXPECT_EQ(outcome(r), "SOLVED");
  EXPECT_EQ(r.find("capability")->text(), "hydrostatic_gauge_pressure");
  EXPECT_FALSE(r.find("alternatives"));
  // A rival of the same capability is no choice: the first is solved.
  r = choose({reading("hydrostatic_gauge_pressure", 10.0f), reading("hydrostatic_gauge_pressure", 9.5f)});
  EXPECT_EQ(outcome(r), "SOLVED");
  EXPECT_EQ(r.find("capability")->text(), "hydrostatic_gauge_pressure");
  // The same target within a factor 2 is a rival.
  Reading same = reading("dynamic_pressure", 5.0f);
  same.target = "P";
  r = choose({reading("hydrostatic_gauge_pressure", 10.0f), same});
  EXPECT_EQ(outcome(r), "AMBIGUOUS");

  // An incomplete first reading of 6 and a complete one of 4: 1.5 x 4 = 6 is
  // not greater than 6.
  r = choose({reading("buoyant_force", 6.0f, {"V"}), reading("hydrostatic_gauge_pressure", 4.0f)});
  EXPECT_EQ(outcome(r), "AMBIGUOUS");
  EXPECT_EQ(r.find("capability")->text(), "buoyant_force");
  EXPECT_EQ(message(r), "This could be " + buoyant + " or " + gauge + ": choose one.");
  const auto& m = r.members();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 3].first, "outcome");
  EXPECT_EQ(m[m.size() - 2].first, "needs");
  r = choose({reading("buoyant_force", 6.0f, {"V"}), reading("hydrostatic_gauge_pressure", 4.1f)});
  EXPECT_EQ(outcome(r), "SOLVED");
  EXPECT_EQ(r.find("capability")->text(), "hydrostatic_gauge_pressure");

  // A NaN score never wins the lead test.
  r = choose({reading("buoyant_force", NAN, {"V"}), reading("hydrostatic_gauge_pressure", 4.0f)});
  EXPECT_EQ(outcome(r), "SOLVED");  // NaN sorts last, so the complete reading leads
  // A complete formula reading drops every procedure reading.
  Reading proc = reading("lmtd", 50.0f, {"dT1"});
  r = choose({proc, reading("hydrostatic_gauge_pressure", 4.0f)});
  EXPECT_EQ(outcome(r), "SOLVED");
  EXPECT_EQ(r.find("capability")->text(), "hydrostatic_gauge_pressure");

  // No complete reading: the first is asked for, with at most four other keys.
  r = choose({reading("buoyant_force", 9.0f, {"V"}), reading("buoyant_force", 8.0f, {"rho"}),
              reading("lmtd", 7.0f, {"a"}), reading("lmtd", 6.0f, {"a"}), reading("dynamic_pressure", 5.0f, {"v"}),
              reading("hydrostatic_gauge_pressure", 4.0f, {"h"}), reading("reynolds_number", 3.0f, {"D"})});
  EXPECT_EQ(outcome(r), "NEEDS_INPUT");
  std::vector<std::string> alts;
  for (const auto& a : r.find("alternatives")->items()) alts.push_back(a.find("capability")->text());
  EXPECT_EQ(alts, (std::vector<std::string>{"lmtd", "lmtd", "dynamic_pressure", "hydrostatic_gauge_pressure"}));

  // Nothing read.
  r = choose({}, {"a list of values"});
  EXPECT_EQ(outcome(r), "OUT_OF_SCOPE");
  EXPECT_EQ(message(r),
            "No capability of this model reads this question (a list of values). Search the capabilities, or use a "
            "documented example.");
  EXPECT_EQ(r.find("alternatives")->dump(), "[]");
}

TEST(ChooseReading, AReadingOfAnotherQuantityNeverWins) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  Reading other = reading("lmtd", 20.0f);
  other.target = "LMTD";
  other.doubts = {"the asked 'dynamic' is not a word of this capability"};
  other.asks_other_quantity = true;
  Reading part = reading("dynamic_pressure", 3.0f, {"rho"});
  part.inputs = {{"v", InputValue::text("30 m/s")}};
  part.unread = 1;
  auto choose = [&](std::vector<Reading> rs, std::vector<Reading> partial = {}) {
    return choose_reading(*pack, *index, std::move(rs), {}, {}, std::move(partial));
  };
  auto capability = [](const Json& r) {
    const Json* c = r.find("capability");
    return c->is_string() ? c->text() : std::string("null");
  };

  // Beside a reading that gives the asked quantity, however low its score.
  Json r = choose({other, reading("dynamic_pressure", 4.0f, {"v"})});
  EXPECT_EQ(outcome(r), "NEEDS_INPUT");
  EXPECT_EQ(capability(r), "dynamic_pressure");
  EXPECT_FALSE(r.find("alternatives"));
  r = choose({other, reading("hydrostatic_gauge_pressure", 4.0f)});
  EXPECT_EQ(outcome(r), "SOLVED");
  EXPECT_EQ(capability(r), "hydrostatic_gauge_pressure");
  // A partial reading waits while a reading that gives the quantity remains.
  r = choose({other, reading("buoyant_force", 2.0f, {"V"})}, {part});
  EXPECT_EQ(capability(r), "buoyant_force");
  // Alone: the partial reading of the relation that gives it is asked for.
  r = choose({other}, {part});
  EXPECT_EQ(outcome(r), "NEEDS_INPUT");
  EXPECT_EQ(capability(r), "dynamic_pressure");
  EXPECT_EQ(r.find("inputs")->dump(), R"({"v":"30 m/s"})");
  EXPECT_NE(message(r).find("(it needs: rho; 1 stated value(s) could not be placed)"), std::string::npos);
  // Nothing gives it: out of scope, as when nothing reads the question.
  r = choose({other});
  EXPECT_EQ(outcome(r), "OUT_OF_SCOPE");
  EXPECT_EQ(capability(r), "null");
  // Without such a reading the partial readings are never used.
  r = choose({reading("buoyant_force", 2.0f, {"V"})}, {part});
  EXPECT_EQ(capability(r), "buoyant_force");
}

TEST(ChooseReading, NegationDoubtOnEveryReading) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  SharedFacts facts = read_number_facts(tokenize("not this, never that"));
  read_asked_facts(facts, *pack, *index, std::nullopt);
  std::vector<Reading> formulas{reading("hydrostatic_gauge_pressure", 10.0f)};
  std::vector<Reading> procedures;
  std::vector<Reading> partial{reading("buoyant_force", 2.0f, {"V"})};
  vet_readings(*pack, *index, facts, {}, formulas, procedures, partial);
  EXPECT_EQ(partial.front().doubts.back(), "the word 'not' changes the meaning in a way this reader does not read");
  const Json r = choose_reading(*pack, *index, std::move(formulas), {}, {});
  EXPECT_EQ(outcome(r), "NEEDS_INPUT");
  EXPECT_NE(message(r).find("(the word 'not' changes the meaning in a way this reader does not read)"),
            std::string::npos);
  EXPECT_EQ(message(r).find("never"), std::string::npos);
}

// A sign of numbering before a name number is no negation ("Sphere No. 2",
// "pump no.3"), and "number" names a thing by number only after a noun that
// opens no label "<noun> number" of the model.
TEST(ReadNumberFacts, NumberingSignsName) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  struct Case {
    const char* q;
    std::vector<std::string> numbers;  // the number tokens left, as written
    bool negation;                     // a free negation word is read
  };
  const std::vector<Case> cases = {
      {"Sphere No. 2 of diameter 1 mm moves at 2 mm/s. Drag?", {"1", "2"}, false},
      {"Pump no.3 adds 15 m of head", {"15"}, false},
      {"Tank number 4 holds water 3 m deep", {"3"}, false},
      {"Air flows at Mach number 2 and 220 K", {"2", "220"}, false},
      {"The Reynolds number 2300 marks transition", {"2300"}, false},
      {"The pump No. 2 does not run at 3 m/s", {"3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    SharedFacts facts = read_number_facts(tokenize(c.q), &index->phrases);
    std::vector<std::string> numbers;
    for (const Token& t : facts.tokens)
      if (t.kind == TokenKind::Number) numbers.push_back(t.raw);
    EXPECT_EQ(numbers, c.numbers);
    read_asked_facts(facts, *pack, *index, std::nullopt);
    EXPECT_EQ(facts.negations.free.has_value(), c.negation);
  }
}

// The unit after each number is read with the numbers as written, of the
// tokens both readers read: after "90 000" joined, the "mm"; none after a
// word, nor after a number with no unit (the power of "m^3", "3 bends").
TEST(ReadNumberFacts, UnitAfterEachNumberOfTheReadTokens) {
  const SharedFacts facts = read_number_facts(tokenize("A pipe 90 000 mm long carries 2 m^3/s through 3 bends."));
  ASSERT_EQ(facts.units.size(), facts.tokens.size());
  std::vector<std::string> units;
  for (std::size_t i = 0; i < facts.tokens.size(); ++i) {
    if (facts.tokens[i].kind != TokenKind::Number) {
      EXPECT_FALSE(facts.units[i]) << facts.tokens[i].raw;
      continue;
    }
    units.push_back(facts.tokens[i].raw + (facts.units[i] ? " " + facts.units[i]->text : std::string()));
  }
  EXPECT_EQ(units, (std::vector<std::string>{"90000 mm", "2 m^3/s", "3", "3"}));
}

// The doubts of the vetting come in the order of its rules, after the
// reader's own, on formula and procedure readings alike; the formula
// reader's wording notes go to procedure readings only.
TEST(VetReadings, DoubtsInRuleOrder) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  SharedFacts facts =
      read_number_facts(tokenize("Two valves, not 1,000,2,000 Pa: what is the dynamic pressure?"));
  read_asked_facts(facts, *pack, *index, std::nullopt);
  Reading formula = reading("dynamic_pressure", 10.0f);
  formula.doubts = {"own"};
  Reading procedure = reading("lmtd", 5.0f);
  procedure.doubts = {"own"};
  std::vector<Reading> formulas{formula};
  std::vector<Reading> procedures{procedure};
  std::vector<Reading> partial;
  const std::vector<std::string> notes{"the wording 'x' is not read by this reader", "a list of values"};
  vet_readings(*pack, *index, facts, notes, formulas, procedures, partial);
  const std::vector<std::string> vetted{"the numbers in '1,000,2,000' can be read in more than one way",
                                        "the word 'two' changes the meaning in a way this reader does not read",
                                        "the word 'not' changes the meaning in a way this reader does not read"};
  std::vector<std::string> expected{"own"};
  expected.insert(expected.end(), vetted.begin(), vetted.end());
  EXPECT_EQ(formulas.front().doubts, expected);
  // lmtd reads "two" itself ("the two ends" of its method).
  expected = {"own", notes.front(), vetted[0], vetted[2]};
  EXPECT_EQ(procedures.front().doubts, expected);
  // lmtd does not give a dynamic pressure: refused, and dropped beside a
  // reading that gives it.
  EXPECT_TRUE(procedures.front().asks_other_quantity);
  EXPECT_FALSE(formulas.front().asks_other_quantity);
  std::vector<Reading> all{procedures.front(), formulas.front()};
  drop_other_quantities(all, partial);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front().capability, "dynamic_pressure");
}

TEST(DebugLine, Format) {
  Reading r;
  r.capability = "lmtd";
  r.score = 3.14159f;
  r.needs = {"a", "b\"c"};
  r.doubts = {"x"};
  r.unread = 2;
  EXPECT_EQ(debug_line(r), "lmtd" + std::string(36, ' ') +
                               R"( score   3.142 complete false needs ["a", "b\"c"] unread 2 doubt ["x"] target None)");
  r.needs.clear();
  r.doubts.clear();
  r.unread = 0;
  r.target = "T";
  r.capability = std::string(45, 'k');
  EXPECT_EQ(debug_line(r), std::string(45, 'k') + R"( score   3.142 complete true needs [] unread 0 doubt [] target Some("T"))");
  // Every control character is escaped, not only the common five.
  const std::pair<std::string, std::string> escapes[] = {
      {"a\tb\nc\rd", R"("a\tb\nc\rd")"},
      {std::string("x\0y", 3), R"("x\u{0}y")"},
      {"\x1b[31m", R"("\u{1b}[31m")"},
      {"del\x7f", R"("del\u{7f}")"},
      {"c1\u0085 nbsp\u00a0 \u00b0C", "\"c1\\u{85} nbsp\u00a0 \u00b0C\""},
  };
  for (const auto& [target, written] : escapes) {
    r.target = target;
    const std::string line = debug_line(r);
    EXPECT_EQ(line.substr(line.find("target ") + 7), "Some(" + written + ")") << line;
  }
}

// Random texts from question words, numbers, units, marks and stray
// characters: the reader never fails and always answers a well-formed
// result object.
TEST(Ask, RandomTextAlwaysGivesAWellFormedResult) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const std::vector<std::string> pieces = {
      "what", "is", "the", "how", "far", "find", "pressure", "gauge", "absolute", "density", "depth", "water",
      "air", "speed", "velocity", "of", "at", "with", "and", "not", "from", "rest", "moon", "percent", "%",
      "Reynolds", "number", "heat", "transfer", "rate", "temperature", "outlet", "inlet", "friction", "factor",
      "3", "12.5", "-4", "1e-3", "0", "1e308", "m", "kg/m^3", "m/s", "Pa", "kPa", "\u00b0C", "K", "W/(m*K)",
      "[1, 2, 3]", "(1, 2)", "[[1,2],[3,4]]", "?", ".", ",", ";", "=", "^", "'", "-", "(", ")", "[", "]",
      "\u00e9", "\xff", "\xce\xb1", "free-fall", "don't", "Re", "Pr", "=", "NTU", "lmtd", "Colebrook"};
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  const std::set<std::string> codes = {"SOLVED", "NEEDS_INPUT", "AMBIGUOUS", "OUT_OF_SCOPE",
                                       "INVALID_INPUT", "UNRECOGNIZED_FORMAT", "INTERNAL_ERROR"};
  for (int round = 0; round < 300; ++round) {
    std::string q;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
      if (i && rng() % 4) q += ' ';
      q += pieces[pick(rng)];
    }
    const Json r = ask(*pack, q);
    ASSERT_TRUE(r.is_object()) << q;
    const Json* code = r.find("outcome");
    ASSERT_TRUE(code && code->is_string()) << q;
    EXPECT_TRUE(codes.count(code->text())) << q;
    ASSERT_TRUE(r.find("message") && r.find("message")->is_string()) << q;
    EXPECT_FALSE(r.find("message")->text().empty()) << q;
    ASSERT_TRUE(r.find("capability")) << q;
    ASSERT_TRUE(r.find("inputs") && r.find("inputs")->is_object()) << q;
    EXPECT_FALSE(r.find("needs") && r.find("answer")) << q;
    if (!r.find("capability")->is_null()) {
      ASSERT_TRUE(r.find("request")) << q;
      EXPECT_EQ(r.find("request")->find("inputs")->dump(), r.find("inputs")->dump()) << q;
    }
  }
}

}  // namespace
}  // namespace vo
