// Covers vo/reader/ask_value_apart.cpp, ask_value_changes.cpp and
// ask_value_parts.cpp on the installed model: a form never keeps a value
// the question changes, restates, compares with or takes in part, and the
// sentences of a reply are true of its question.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask_fixture.hpp"
#include "vo/reader/ask_driver.hpp"

namespace vo {
namespace {

struct Told {
  const char* question;
  const char* capability;  // nullptr: not checked
  const char* empty;       // an input that must hold no value, or nullptr
  const char* bound;       // an input that must hold `bound_text`, or nullptr
  const char* bound_text;  // nullptr: any value
  const char* says;        // a part of the message, or nullptr
  const char* never_says;  // a text the message must not hold, or nullptr
  double value = NAN;      // the answer when it must be solved, else NaN
};

std::string text_of(const Json& r, const char* member) {
  const Json* m = r.find(member);
  return m && m->is_string() ? m->text() : std::string();
}

void expect_told(const Pack& pack, const Told& c) {
  SCOPED_TRACE(c.question);
  const Json r = ask(pack, c.question);
  const std::string message = text_of(r, "message");
  if (c.capability) {
    EXPECT_EQ(text_of(r, "capability"), c.capability) << r.dump();
  }
  const Json* inputs = r.find("inputs");
  ASSERT_NE(inputs, nullptr);
  if (c.empty) {
    EXPECT_EQ(inputs->find(c.empty), nullptr) << r.dump();
  }
  if (c.bound) {
    const Json* v = inputs->find(c.bound);
    ASSERT_NE(v, nullptr) << r.dump();
    if (c.bound_text) {
      EXPECT_EQ(v->is_string() ? v->text() : v->dump(), c.bound_text) << r.dump();
    }
  }
  if (c.says) {
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  if (c.never_says) {
    EXPECT_EQ(message.find(c.never_says), std::string::npos) << message;
  }
  if (std::isnan(c.value)) {
    EXPECT_NE(text_of(r, "outcome"), "SOLVED") << r.dump();
  } else {
    ASSERT_EQ(text_of(r, "outcome"), "SOLVED") << r.dump();
    const Json* answer = r.find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_NEAR(answer->find("value")->as_f64().value_or(NAN), c.value, 1e-9 * std::fabs(c.value)) << r.dump();
  }
}

// Where the reader cannot work out the new value, the input stays empty
// with the doubt; the old value is never kept. Controls: the same things
// stated with no change are read whole.
TEST(AskTruth, FormsKeepNoValueTheQuestionChanges) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const Told cases[] = {
      // A multiple of a quantity stated before, in the asking sentence.
      {"Air (density 1.2 kg/m^3) flows at 30 m/s. What is the dynamic pressure at half that speed?", "dynamic_pressure",
       "v", "rho", nullptr, "30 m/s is changed by 'half that speed'", nullptr},
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. What is the dynamic pressure at twice the speed?", "dynamic_pressure",
       "v", "rho", nullptr, "20 m/s is changed by 'twice the speed'", nullptr},
      // "that speed" is the aircraft's, not the speed of sound.
      {"An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number at twice that speed?",
       "mach_number", "v", "a", "300 m/s", "250 m/s is changed by 'twice that speed'", nullptr},
      // Outside the asking sentence a multiple restates its value: it fills
      // no slot where the relation has one of its dimension, and keeps its
      // own beside two (the cold reservoir takes the multiple).
      {"Air (density 1.2 kg/m^3) flows at 30 m/s. The wind then blows at half that speed. What is the dynamic "
       "pressure?",
       "dynamic_pressure", "v", "rho", nullptr, "30 m/s is not the value at 'half that speed'", nullptr},
      {"A Carnot engine's hot reservoir is at 800 K and its cold reservoir is at half that absolute temperature. What "
       "is its efficiency?",
       "carnot_efficiency", "Tc", "Th", "800 K", nullptr, "is not the value at"},
      // A verb of change before the quantity it changes, and a change "in
      // half".
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. Doubling the velocity, what is the dynamic pressure?",
       "dynamic_pressure", "v", "rho", nullptr, "20 m/s is changed by 'Doubling the velocity'", nullptr},
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. What is the dynamic pressure when the speed is cut in half?",
       "dynamic_pressure", "v", "rho", nullptr, "20 m/s is changed by 'speed is cut in half'", nullptr},
      // A subject no one label reads: the labels "flow" opens; a place up
      // or down ("level") changes a length along it.
      {"A pump delivers 30 L/s of water (1000 kg/m^3) against a 20 m head; the flow is then halved at the same head. "
       "What hydraulic power is delivered now?",
       "hydraulic_power", "Q", "H", "20 m", "30 L/s is changed by 'flow is then halved'", nullptr},
      {"A pump delivers 30 L/s of water (1000 kg/m^3) against a 20 m head. What hydraulic power is delivered at half "
       "the flow?",
       "hydraulic_power", "Q", "H", "20 m", "30 L/s is taken only in part ('half the flow')", nullptr},
      {"A tank holds water (1000 kg/m^3) 3 m deep; the level then changes by 1 m. What is the gauge pressure at the "
       "bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "3 m is changed by 'level then changes by 1 m'", nullptr},
      // A fraction of a state written "one-third" or "a third".
      {"A tank 6 m deep is one-third full of water (1000 kg/m^3). What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "the word 'one-third'", nullptr},
      {"A tank 6 m deep is a third full of water (1000 kg/m^3). What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, nullptr, nullptr},
      // A value of the thing another is compared with.
      {"A brine 25% denser than water (1000 kg/m^3) fills a tank 4 m deep. What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "rho", "h", "4 m", "1000 kg/m^3 is changed by '25% denser than water'", nullptr},
      {"A tank holds brine to a depth of 4 m; the brine is 1.25 times as dense as water (1000 kg/m^3). What is the "
       "gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "rho", "h", "4 m", "'1.25 times as dense as water'", nullptr},
      // 1000 9.80665 4.
      {"Water (1000 kg/m^3) fills a tank 4 m deep. What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", nullptr, "rho", "1000 kg/m^3", nullptr, nullptr, 39226.6},
      // A multiple said by an adjective: of a length along its line, or of a
      // time after "for".
      {"A wall of area 10 m^2, 0.2 m thick, k = 0.8 W/(m*K), has inner and outer surfaces at 20 \u00B0C and 5 "
       "\u00B0C. What is the heat rate through a wall twice as thick?",
       "plane_wall_conduction", "L", "k", nullptr, "0.2 m is changed by 'twice as thick'", nullptr},
      {"A slab with thermal diffusivity 1e-6 m^2/s and characteristic length 1 cm has been cooling for 5 min. What "
       "will the Fourier number be when it has cooled for twice as long?",
       "fourier_number", "t", "Lc", "1 cm", "5 min is changed by 'twice as long'", "1 cm is changed"},
      {"A gasoline 30 % less dense than water (1000 kg/m^3) fills a tank 3 m deep. What is the gauge pressure at the "
       "bottom?",
       "hydrostatic_gauge_pressure", "rho", "h", "3 m", "'30 % less dense than water'", nullptr},
      // A place said after "is" ("A diver is 20 m below the surface").
      {"A diver is 20 m below the surface of seawater (1025 kg/m^3) and then ascends 8 m. What is the gauge pressure "
       "on the diver now?",
       nullptr, "h", nullptr, nullptr, nullptr, nullptr},
      // Moves by "a distance of" and by a length spelled out.
      {"A diver is at a depth of 20 m in seawater (1025 kg/m^3) and then ascends a distance of 8 m. What is the gauge "
       "pressure on the diver?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "20 m is changed by 'ascends a distance of 8 m'", nullptr},
      {"A diver is at a depth of 20 m in seawater (1025 kg/m^3) and then ascends 8 metres. What is the gauge pressure "
       "on the diver?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "20 m is changed by 'ascends 8 metres'", nullptr},
      // Two heights above one floor: the hole's depth is their difference.
      {"A hole is 1.5 m above the floor of a large tank whose water surface is 5 m above the floor. What is the speed "
       "of efflux from the hole?",
       "torricelli_efflux", "h", nullptr, nullptr, "5 m is measured from 'floor', as 1.5 m is", nullptr},
      {"The water surface of a tank is 4 m above the floor. What is the gauge pressure at the floor of the tank (water "
       "1000 kg/m^3)?",
       "hydrostatic_gauge_pressure", nullptr, "h", "4 m", nullptr, "measured from"},
      // A part stated as a value: the whole is taken only in part, and the
      // part is the volume under water.
      {"A block of 0.2 m^3 floats in water (1000 kg/m^3) with 0.05 m^3 of its volume below the waterline. What is the "
       "buoyant force on it?",
       "buoyant_force", nullptr, "V", "0.05 m^3", "0.2 m^3 is taken only in part ('0.05 m^3 of its volume')", nullptr},
  };
  for (const Told& c : cases) expect_told(*pack, c);
}

// Every sentence of a reply is true of its question: a name that says which
// side or state of a thing a value is of names no other quantity where the
// capability holds one side or state; an adjective names its noun; what a
// thing that is no machine gives a fluid is heat; a wording that sets a
// state says nothing where no quantity of the capability has two. Controls:
// the same sentences where they are true stay.
TEST(AskTruth, SentencesAreTrueOfTheirQuestion) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const Told cases[] = {
      // 25 2 40.
      {"A surface of area 2 m\u00B2 loses heat by convection to air at 20 \u00B0C with h = 25 W/(m\u00B2\u00B7K); the "
       "outer surface is at 60 \u00B0C. What is the convection heat rate?",
       "newton_cooling", nullptr, "Ts", "60 \u00B0C", nullptr, "is named", 2000.0},
      // 250 3 / 600.
      {"The outer area of a heat exchanger is 3 m\u00B2, and the U based on it is 250 W/(m\u00B2\u00B7K); Cmin = 600 "
       "W/K. What is the NTU?",
       "ntu_definition", nullptr, "A", "3 m\u00B2", nullptr, "is named", 1.25},
      // Beside an inner and an outer surface temperature the sides tell
      // them apart: 2 pi 0.06 20 140 / ln(8/5).
      {"Steam-pipe insulation has an inner radius of 5 cm at 200 \u00B0C and an outer radius of 8 cm, with the outer "
       "surface at 60 \u00B0C; k = 0.06 W/(m*K) and the pipe is 20 m long. What is the heat loss?",
       "cylinder_conduction", nullptr, "T2", "60 \u00B0C", nullptr, "the wording sets", 2245.88719304181414161755139307},
      {"Methane with a lower heating value of 50 MJ/kg burns with air at an air-fuel ratio of 17.2, initial "
       "temperature 300 K, product specific heat 1.3 kJ/kgK. Adiabatic flame temperature?",
       "adiabatic_flame_temperature_simple", "cp", "T0", "300 K", nullptr, "initial temperature"},
      // "68 % efficient" names the efficiency: 998 9.80665 0.03 22 / 0.68.
      {"How much power must the motor supply to a 68 % efficient pump that lifts 30 L/s of water (density 998 "
       "kg/m^3) through 22 m?",
       "pump_shaft_power", nullptr, "eta", "68 %", nullptr, "is named", 9499.18267941176470588235294},
      // A heater and a surface give heat: 15 + 1600 / (0.02 4180) in K, and
      // 1600 / (2 60).
      {"A heater delivers 1.6 kW to water flowing at 0.02 kg/s (cp = 4180 J/(kg*K)) that enters at 15 \u00B0C. Find "
       "the exit temperature.",
       "sensible_heat_rate", nullptr, "Q", "1.6 kW", nullptr, "is named", 307.288755980861244019138755981},
      {"A surface at 80 \u00B0C gives 1.6 kW to the air at 20 \u00B0C by convection over 2 m^2. What is the heat "
       "transfer coefficient?",
       "newton_cooling", nullptr, "q", "1.6 kW", nullptr, "is named", 13.3333333333333333333333333},
      // A pump's power given to the water is no shaft power; the doubt
      // quotes the question's words, not a label it never wrote
      // ("imparts", not "added").
      {"A pump imparts 7.5 kW to the water it moves: 20 L/s of water (998 kg/m^3) against a head of 28 m. What is its "
       "efficiency?",
       "pump_shaft_power", "P", nullptr, nullptr, "7.5 kW is said to go to 'the water', which is not P",
       nullptr},
      // "cable" and "brake" set no state of a quantity of this model: 0.13 /
      // 10, and 1000 9.80665 0.04 18 / 0.72.
      {"Determine the critical radius of insulation for a cable insulated with rubber (k = 0.13 W/(m*K)) exposed to "
       "air with h = 10 W/(m\u00B2\u00B7K).",
       "critical_insulation_radius", nullptr, "k", nullptr, nullptr, "the wording sets", 0.013},
      {"Pump efficiency 0.72, Q = 40 L/s, H = 18 m, water density 1000 kg/m\u00B3: what is the brake power?",
       "pump_shaft_power", nullptr, "eta", nullptr, nullptr, "the wording sets", 9806.65},
      {"Two large parallel plates: the first at 600 K with emissivity 0.8, the second at 400 K with emissivity 0.6. "
       "Net radiation heat flux?",
       nullptr, nullptr, nullptr, nullptr, nullptr, "the wording sets"},
      // Pumps in parallel share the head, in series the flow: that is each
      // one's whole, and the amount of them all is the next value.
      {"Two pumps in parallel work against a 20 m head with 30 L/s of water (1000 kg/m^3) in total. What hydraulic "
       "power does each pump give to the water?",
       "hydraulic_power", "Q", "H", "20 m", "30 L/s is taken only in part ('each pump')", "20 m is taken"},
      {"Two identical pumps in series lift 0.02 m^3/s of water (1000 kg/m^3) through 40 m. What hydraulic power does "
       "each pump give to the water?",
       "hydraulic_power", "H", "Q", "0.02 m^3/s", "40 m is taken only in part ('each pump')", "0.02 m^3/s is taken"},
      // A note of marks lists no values, wherever it stands: 0.8 10 20 /
      // 0.2; (1.4 287 300)^(1/2); 1000 2 0.05 / 0.001.
      {"A wall of area 10 m^2, 0.2 m thick, with k = 0.8 W/(m*K), has its inner and outer surfaces at 25 \u00B0C and 5 "
       "\u00B0C. What is the heat rate? [4 marks]",
       "plane_wall_conduction", nullptr, "A", "10 m^2", nullptr, "a list of values", 800.0},
      {"Question 7 [3 marks]: Air is at 300 K with \u03B3 = 1.4 and R = 287 J/(kg\u00B7K). Find the speed of sound.",
       "speed_of_sound_ideal_gas", nullptr, "T", "300 K", nullptr, "a list of values", 347.188709493842843771914318872},
      {"Q3 (a) What is the Reynolds number for water of density 1000 kg/m^3 and viscosity 0.001 Pa*s flowing at 2 m/s "
       "in a 0.05 m pipe? [2 marks]",
       "reynolds_number", nullptr, "D", "0.05 m", nullptr, "a list of values", 100000.0},
      // Function words, the unit of the answer and a word's stem are not
      // what a question asks about; a part stated with a value ("with hot
      // fluid entering at 140 °C") names that value. (The procedure itself
      // is solved in the model's tests.)
      {"How much is the LMTD of a counterflow exchanger with hot fluid entering at 140 \u00B0C and leaving at 80 "
       "\u00B0C, and cold fluid entering at 20 \u00B0C and leaving at 60 \u00B0C?",
       "lmtd", nullptr, "Th_in", "140 \u00B0C", nullptr, "asks about"},
      {"Using the Colebrook equation, find f for Re = 80000 in a pipe whose relative roughness is 0.001.",
       "colebrook_friction_factor", nullptr, "eD", nullptr, nullptr, "'whose'"},
      {"Determine the LMTD of a parallel-flow exchanger in which the hot fluid goes from 140 \u00B0C to 80 \u00B0C and "
       "the cold fluid from 20 \u00B0C to 60 \u00B0C.",
       "lmtd", nullptr, nullptr, nullptr, nullptr, "'goe'"},
      {"What is the effectiveness in percent of a heat exchanger with NTU = 2 and Cr = 0.5 in counterflow?", nullptr,
       nullptr, nullptr, nullptr, nullptr, "asks about a result of 'percent'"},
      // A quantity qualified from both sides ("static pressure" and
      // "pressure downstream"): 80 (1 + 2.8/2.4 (1.8^2 - 1)).
      {"Determine the static pressure downstream of a normal shock in air if M1 = 1.8 and the upstream static pressure "
       "is 80 kPa.",
       "normal_shock_pressure_air", nullptr, "P1", "80 kPa", nullptr, "more than one quantity",
       289066.666666666666666666667},
      // The jet from a hole is its efflux: (2 9.80665 2.5)^(1/2).
      {"What is the jet speed from a hole 2.5 m below the water surface of a large open tank?", "torricelli_efflux",
       nullptr, "h", "2.5 m", nullptr, "the asked 'jet'", 7.00237459723485515844539179646},
  };
  for (const Told& c : cases) expect_told(*pack, c);
}

}  // namespace
}  // namespace vo
