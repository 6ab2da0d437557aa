// Covers vo/reader/ask_situation.cpp on the installed model: a relation is
// refused for a situation only on evidence the model's own texts give (a
// shape other than the one it states, a situation word in the place of its
// name's own), a qualifier is read within its sentence and right before its
// noun, and a capability the question names is doubted, not refused, for a
// qualifier; a word no text has is a doubt at most; a heading or courtesy
// sentence in front changes nothing. Expected values
// are evaluated independently (mpmath, 30 digits).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask_fixture.hpp"
#include "vo/reader/ask_driver.hpp"

namespace vo {
namespace {

struct Case {
  const char* question;
  const char* outcome;
  const char* capability;  // null: none
  double value;            // of a SOLVED answer
};

TEST(SituationReading, RefusedOnlyOnEvidence) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const Case cases[] = {
      // Named by the correlation, a material the model knows says nothing
      // against it: 0.3164 * 50000^-0.25.
      {"Using the Blasius correlation, what is the friction factor for turbulent flow in a copper pipe at "
       "Re = 50000?",
       "SOLVED", "blasius_friction_factor", 0.0211589432494539928},
      // "simple" is a word the model knows: 1 - 8^(-0.4/1.4).
      {"Thermal efficiency of a simple Brayton cycle running on air with a pressure ratio of 8?", "SOLVED",
       "brayton_efficiency_air", 0.447955243163093831},
      // "Homework:" qualifies nothing after the colon:
      // 2 pi 0.05 12 110 / ln(55/25).
      {"Homework: Insulation with a thermal conductivity of 0.05 W/(m*K) covers a tube from an inner radius of "
       "25 mm to an outer radius of 55 mm over a length of 12 m. The inner surface temperature is 150 °C and the "
       "outer surface temperature is 40 °C. Find the heat loss.",
       "SOLVED", "cylinder_conduction", 525.951371780287918},
      // Nor does "Question:": 1.5 / sqrt(9.80665 * 0.6).
      {"Question: channel flow. What is the Froude number for a mean velocity of 1.5 m/s and a depth of 0.6 m?",
       "SOLVED", "froude_number", 0.618379802279087291},
      // A shape other than the rectangular channel or circular pipe that the
      // relations assume.
      {"Froude number of flow in a circular culvert, v = 1 m/s, depth 0.5 m", "OUT_OF_SCOPE", nullptr, 0},
      // The laminar relation, which reads 'Re 900', is refused for the
      // shape; a Darcy-Weisbach form that places none of the stated values
      // is not offered in its place.
      {"Laminar flow in an elliptical tube, Re 900: what is the Darcy friction factor?", "OUT_OF_SCOPE", nullptr, 0},
      {"Froude number of flow in a triangular ditch: v = 1 m/s, h = 0.4 m", "OUT_OF_SCOPE", nullptr, 0},
      {"Darcy friction factor for laminar flow in an annular gap at Re = 1200", "OUT_OF_SCOPE", nullptr, 0},
      // The assumed shape said: 64 / 900.
      {"Laminar flow in a circular pipe at Re 900: what is the Darcy friction factor?", "SOLVED",
       "laminar_friction_factor", 0.0711111111111111111},
      // A situation the relation excludes, in the place of the name's
      // "smooth" ("Blasius" names five capabilities, none by itself): the
      // Blasius relation is set aside, and what stands is the form of a
      // relation for rough pipes, whose own situation is not stated.
      {"Friction factor for turbulent flow in a rough pipe at Re = 50000 using the Blasius correlation",
       "NEEDS_INPUT", "haaland_friction_factor", 0},
      // A material the model does not know, or knows only as a substance,
      // in that place: the relation's form, with the doubt.
      {"Using the Blasius correlation, what is the friction factor for turbulent flow in a PVC pipe at Re = 50000?",
       "NEEDS_INPUT", "blasius_friction_factor", 0},
      {"Using the Blasius correlation, what is the friction factor for turbulent flow in a galvanised pipe at "
       "Re = 50000?",
       "NEEDS_INPUT", "blasius_friction_factor", 0},
      {"Using the Blasius correlation, what is the friction factor for turbulent flow in a aluminum pipe at "
       "Re = 50000?",
       "NEEDS_INPUT", "blasius_friction_factor", 0},
      // A situation only inferred to be another ("smooth" of Bernoulli's
      // frictionless flow) says nothing against a relation the question
      // names and whose required situations it states:
      // 0.023 50000^0.8 6^0.4, 0.023 40000^0.8 4.5^0.4, 0.6641146724303926 / sqrt(1e5).
      {"Using Dittus-Boelter, what is the Nusselt number for water being heated in a smooth tube at Re = 50000 and "
       "Pr = 6?",
       "SOLVED", "dittus_boelter_heating", 270.498175180674921694544897207},
      {"Water is heated in a smooth tube with Re = 40,000 and Pr = 4.5. Estimate the Nusselt number with the "
       "Dittus–Boelter equation.",
       "SOLVED", "dittus_boelter_heating", 201.679072123825699818523692215},
      {"What's the local skin friction coefficient at a point where the local Reynolds number is 1e5 on a smooth "
       "flat plate with a laminar boundary layer?",
       "SOLVED", "blasius_local_skin_friction", 0.00210011499241667160892380950911},
      // "combustion" is no other situation of the stagnation temperature:
      // 900 (1 + 0.33/2 0.6^2).
      {"Combustion gases with a specific heat ratio of 1.33 flow at Mach 0.6 and 900 K. What is their stagnation "
       "temperature?",
       "SOLVED", "stagnation_temperature_mach", 953.46},
      // A numbered heading and a courtesy sentence in front change nothing.
      {"Problem 3: Water is heated in a smooth tube with Re = 40,000 and Pr = 4.5. Estimate the Nusselt number "
       "with the Dittus–Boelter equation.",
       "SOLVED", "dittus_boelter_heating", 201.679072123825699818523692215},
      {"Please help. Thermal efficiency of a simple Brayton cycle running on air with a pressure ratio of 8?",
       "SOLVED", "brayton_efficiency_air", 0.447955243163093831},
      {"Hi, Q3) Thermal efficiency of a simple Brayton cycle running on air with a pressure ratio of 8?",
       "SOLVED", "brayton_efficiency_air", 0.447955243163093831},
      // The "air" the vapour is in names no total pressure:
      // 0.621945 1.8 / (100 - 1.8).
      {"The partial pressure of water vapour in room air is 1.8 kPa and the total pressure is 100 kPa. What's the "
       "humidity ratio?",
       "SOLVED", "humidity_ratio_vapour_pressure", 0.0114002138492871690427698574338},
      // "laminar" before a comma qualifies no "Re_x": 0.332 sqrt(1e5) 0.71^(1/3).
      {"Local Nusselt number on a flat plate: laminar, Re_x = 1e5, Pr = 0.71", "SOLVED",
       "flat_plate_laminar_local_nusselt", 93.6607288975947153627664734629},
      // A double-pipe heat exchanger is no pipe: (1 - exp(-1.2 * 1.5)) / 1.5.
      {"A double-pipe heat exchanger, parallel flow, NTU = 1.2, Cr = 0.5. Effectiveness?", "SOLVED",
       "effectiveness_parallel_flow", 0.556467407852275641135463519712},
      // "quarter-scale" is an adjective, no fraction: 0.4 * 1.225 * 40^2 * 0.5 / 2.
      {"A quarter-scale model wing: area 0.5 m², CL 0.4, air 1.225 kg/m³ at 40 m/s. Lift on the model?", "SOLVED",
       "lift_force", 196.0},
      // A word no text has in the place of "Brayton", the name's distinctive
      // word, which the question does not say: another cycle.
      {"Thermal efficiency of a Rankine cycle with pressure ratio 10?", "OUT_OF_SCOPE", nullptr, 0},
      // An airside coefficient is the convection coefficient on the air's
      // side, as a film coefficient is, and states the convection: 25 2 60.
      {"A surface at 80 \u00B0C loses heat to air at 20 \u00B0C with an airside coefficient of 25 W/(m^2*K) over an "
       "area of 2 m^2. What is the heat transfer rate?",
       "SOLVED", "newton_cooling", 3000.0},
      // A body's solid shape: a cube is no sphere, a sphere no cylinder; a
      // spherical particle is the sphere of Stokes drag: 3*pi*1e-3*1e-4*1e-3.
      {"Stokes drag on a cubical particle of size 0.1 mm moving at 1 mm/s through water, mu 0.001 Pa*s",
       "NEEDS_INPUT", "drag_force", 0},
      {"Stokes drag on a spherical particle of diameter 0.1 mm moving at 1 mm/s through water, mu 0.001 Pa*s",
       "SOLVED", "stokes_drag", 3e-10 * 3.14159265358979323846},
      {"What is the critical radius of insulation on a spherical vessel with conductivity 0.05 W/(m*K) and outer "
       "heat transfer coefficient 5 W/(m^2*K)?",
       "OUT_OF_SCOPE", nullptr, 0},
      // A word that names another capability's situation refuses nothing
      // ("cooled" of a fluid being cooled): 25 0.5 (80 - 20).
      {"A surface of area 0.5 m^2 at 80 \u00B0C is cooled by air at 20 \u00B0C with h = 25 W/m^2/K. What is the "
       "convection heat transfer rate?",
       "SOLVED", "newton_cooling", 750.0},
      // The relation's own name states its situation, whatever noun follows
      // it: sqrt(2 9.80665 3).
      {"By Torricelli's theorem, how fast does water leave a hole 3 m below the surface of a tank?", "SOLVED",
       "torricelli_efflux", 7.67071704601336447},
      // A law's name states what the name itself says: the law of cooling
      // is convection, 12 1.5 (60 - 20); Fourier's law says no plane wall,
      // which stays a doubt, and never outweighs the shape the question
      // states: a spherical shell and a pipe's lagging are read by the
      // radial relations, whose radii the question does not give. "Newton's
      // second law" is another law, which states nothing; the heat transfer
      // coefficient states the convection.
      {"By Newton's law of cooling, what is the heat transfer rate from a 1.5 m^2 surface at 60 \u00B0C to air at "
       "20 \u00B0C if h = 12 W/m^2/K?",
       "SOLVED", "newton_cooling", 720.0},
      {"By Fourier's law, what is the heat rate with k = 0.8 W/(m*K), A = 10 m^2, L = 0.2 m, T1 = 30 \u00B0C and "
       "T2 = 10 \u00B0C?",
       "NEEDS_INPUT", "plane_wall_conduction", 0},
      {"By Fourier's law, what is the heat transfer rate through a spherical shell 0.05 m thick with an area of "
       "0.5 m^2, k = 1 W/(m*K), its inner surface at 100 \u00B0C and its outer surface at 20 \u00B0C?",
       "NEEDS_INPUT", "sphere_conduction", 0},
      {"By Fourier's law, what is the heat loss through an insulated pipe's lagging 0.03 m thick with an area of "
       "2 m^2, k = 0.04 W/(m*K), its inner surface at 150 \u00B0C and its outer surface at 30 \u00B0C?",
       "NEEDS_INPUT", "cylinder_conduction", 0},
      // A wall said to be of a spherical tank is no plane wall; a pump on a
      // line is no frictionless streamline; a boundary layer on a cylinder
      // is no flat plate's.
      {"By Fourier's law, how much heat is lost through the wall of a spherical tank that is 4 cm thick and has an "
       "area of 2 m^2, k = 0.8 W/(m*K), with its inner face at 90 \u00B0C and its outer face at 30 \u00B0C?",
       "NEEDS_INPUT", "sphere_conduction", 0},
      {"By Bernoulli's equation, water (1000 kg/m^3) enters a horizontal line at 120 kPa and 2 m/s, passes through a "
       "pump, and leaves at 2 m/s. What is the outlet pressure?",
       "OUT_OF_SCOPE", nullptr, 0},
      {"A laminar boundary layer grows on the surface of a circular cylinder in cross flow; 0.05 m from the "
       "stagnation point Rex = 20000. Momentum thickness?",
       "OUT_OF_SCOPE", nullptr, 0},
      // A situation said not to hold is not stated ("heated, not cooled",
      // "cooled rather than heated"), and the negation is read: 0.023
      // 40000^0.8 0.7^0.4, 0.023 30000^0.8 5^0.3. Of two forms the
      // search ranks alike, the one whose situation the question states
      // comes first ("Otto-cycle", not the Diesel cycle).
      {"Air is heated, not cooled, in a tube at a Reynolds number of 40000 and a Prandtl number of 0.7. What is the "
       "Nusselt number from the Dittus-Boelter correlation?",
       "SOLVED", "dittus_boelter_heating", 95.810927654692846228862326061},
      {"Water is cooled rather than heated in a tube at Re = 30000 and Pr = 5. What is the Nusselt number from "
       "Dittus-Boelter?",
       "SOLVED", "dittus_boelter_cooling", 142.270822113781645630211694075},
      {"An Otto-cycle engine has a compression ratio of 10. What is its thermal efficiency?", "NEEDS_INPUT",
       "otto_efficiency_air", 0},
      // Named by none of its situations, a relation is no form for a
      // question that states a correlation's own situation instead.
      {"nusselt number for a sphere in cross flow, re 1000, pr 0.71", "OUT_OF_SCOPE", nullptr, 0},
      // The "gas" of the ideal gas law names no gas: the liquid is the
      // substance, which the relation excludes.
      {"A rigid tank holds 0.5 m^3 of liquid water, 27700 mol, at 300 K. Find the pressure from the ideal gas law.",
       "OUT_OF_SCOPE", nullptr, 0},
      {"By Newton's second law, what is the heat transfer rate from a 1.5 m^2 surface at 60 \u00B0C to air at "
       "20 \u00B0C if h = 12 W/m^2/K?",
       "SOLVED", "newton_cooling", 720.0},
      // Where a reading is complete, a form whose situations the question
      // never names (a Froude number, of an open channel) leads no choice:
      // sqrt(2 9.80665 0.8).
      {"Frictionless flow: how fast does water leave an orifice 0.8 m below the surface of an open reservoir?",
       "SOLVED", "torricelli_efflux", 3.96114124969054830},
      // A part said to be absent is no part the relation does not mention:
      // 1 - 10^(-2/7).
      {"An air-standard Brayton cycle with no losses runs at a pressure ratio of 10. What is its thermal efficiency?",
       "SOLVED",
       "brayton_efficiency_air", 0.48205253207687876},
      // A cylinder's section is a circle: a square bar is no cylinder.
      {"A long square bar sits in a cross flow of air at Re = 20 000 and Pr = 0.7. Find the average Nusselt number.",
       "OUT_OF_SCOPE", nullptr, 0},
      // A symbol of the relation after "with" names a value, no variant:
      // 0.8 5.670374419e-8 2 (400^4 - 300^4).
      {"For a surface with eps 0.8 and A = 2 m^2 at Ts = 400 K and Tsur = 300 K, find the net radiation heat transfer "
       "rate.",
       "SOLVED", "radiation_net_exchange", 1587.704837320000},
      // A noun the model does not know in the place of the name's own ("a
      // large room" for large surroundings) is a doubt.
      {"A small grey surface of area 0.2 m^2 with emissivity 0.8 is at 500 K in a large room whose walls are at "
       "300 K. What is the net radiation heat transfer rate from the surface?",
       "NEEDS_INPUT", "radiation_net_exchange", 0},
  };
  for (const Case& c : cases) {
    const Json r = ask(*pack, c.question);
    EXPECT_EQ(r.find("outcome")->text(), c.outcome) << c.question << "\n" << r.dump();
    const Json* capability = r.find("capability");
    if (c.capability == nullptr) {
      EXPECT_TRUE(capability == nullptr || capability->is_null()) << c.question;
      continue;
    }
    ASSERT_NE(capability, nullptr) << c.question;
    EXPECT_EQ(capability->text(), c.capability) << c.question;
    if (std::string(c.outcome) != "SOLVED") continue;
    const Json* answer = r.find("answer");
    ASSERT_NE(answer, nullptr) << c.question;
    EXPECT_NEAR(*answer->find("value")->as_f64(), c.value, 1e-9 * std::fabs(c.value)) << c.question;
  }
}

TEST(SituationReading, AnUnknownQualifierOfAnAssumedThingIsADoubt) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  // "shallow" is no word of the model: the Froude relation is offered with
  // the doubt, not refused.
  const Json r = ask(*pack, "Froude number in a shallow channel, velocity 1 m/s, h = 0.5 m");
  EXPECT_EQ(r.find("outcome")->text(), "NEEDS_INPUT") << r.dump();
  ASSERT_NE(r.find("capability"), nullptr);
  EXPECT_EQ(r.find("capability")->text(), "froude_number") << r.dump();
  EXPECT_NE(r.find("message")->text().find("the question asks about 'shallow', which this capability does not mention"),
            std::string::npos)
      << r.dump();
}

TEST(SituationReading, ACapabilityTheQuestionNamesIsDoubtedForAQualifier) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  struct Named {
    const char* question;
    const char* capability;
    const char* word;  // of the doubt
  };
  // Named by a distinctive word of its name, the capability is offered as a
  // form with the doubt, never refused and never solved.
  const Named cases[] = {
      {"What is the thermal efficiency of a regenerative Brayton cycle with pressure ratio 10?",
       "brayton_efficiency_air", "regenerative"},
      {"Air-standard Brayton cycle with intercooling and reheat, pressure ratio 10: thermal efficiency?",
       "brayton_efficiency_air", "intercooling"},
      {"Lift coefficient of a thin cambered airfoil at 4° angle of attack", "thin_airfoil_lift_coefficient",
       "cambered"},
      {"What is the efficiency of a pin fin with a convective tip, h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm, "
       "L = 50 mm?",
       "pin_fin_efficiency", "convective"},
  };
  for (const Named& c : cases) {
    const Json r = ask(*pack, c.question);
    EXPECT_EQ(r.find("outcome")->text(), "NEEDS_INPUT") << c.question << "\n" << r.dump();
    ASSERT_NE(r.find("capability"), nullptr) << c.question;
    EXPECT_EQ(r.find("capability")->text(), c.capability) << c.question;
    const std::string doubt =
        std::string("the question asks about '") + c.word + "', which this capability does not mention";
    EXPECT_NE(r.find("message")->text().find(doubt), std::string::npos) << c.question << "\n" << r.dump();
  }
}

}  // namespace
}  // namespace vo
