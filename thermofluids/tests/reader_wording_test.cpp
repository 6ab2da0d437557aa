// The question reader on questions worded as users write them, aimed at
// answers the words do not support, grouped by class: a stated value whose
// own words name another quantity (a), a multiplier or fraction in words (b),
// an asked quantity of which a capability gives only the head noun (c),
// situation words that a relation's description contradicts (d), wordings
// that must be solved (e) and plainly worded controls (f). Three sets:
// data/reader_wording.json (refgen/reader_wording.py),
// data/reader_fresh.json (refgen/reader_fresh.py), written apart from the
// reader's code and from the first set, and data/reader_probe.json
// (refgen/reader_probe.py), written apart as well and aimed at both sides of
// the reader's tests of what a value's words name; each with expected values
// evaluated independently.
//
// For every question: a solved result names a capability that gives the asked
// quantity, has the asked target and the independently computed value; a form
// proposes only such a capability; every bound input holds only a number (or
// choice) that the question states for that input's quantity.
//
// Two things the reader does not meet yet are held apart, so that anything
// new fails: the questions of each set's known gaps (each says why), which
// must still fail and be taken off the list once they pass; and plainly
// worded questions marked must_solve that the reader leaves to a form or
// refuses (a unit longer than the unit reader reads, such as W/(m^2*K), or
// wording it does not read), whose number may only go down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "question_checks.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

using tf_test::text_of;

// Solved values are compared at this relative tolerance: the expected values
// carry 17 digits and every capability of the set is evaluated in closed form
// or iterated to a far tighter tolerance.
constexpr double kValueTolerance = 1e-9;

// Questions the reader still answers with a form for another quantity, a
// wrong answer or a value bound to another quantity, and why.
const std::map<std::string, const char*> kKnownGaps = {
    {"Maximum temperature in a long solid rod of radius 1 cm, k = 20 W/mK, uniform heat generation 5e7 W/m³, surface at 80 °C",
     "the model has no word that sets a rod against a plane wall"},
    {"Stagnation pressure of CO2 flowing at Mach 0.6 with a static pressure of 100 kPa",
     "the model has no word for CO2 as a gas other than air"},
    {"Efficiency of a straight rectangular fin 2 cm long and 2 mm thick, h = 40 W/m²K, k = 200 W/mK",
     "the model has no word that sets a rectangular fin against a pin fin"},
};

// How many questions marked must_solve the reader leaves unsolved today.
constexpr std::size_t kMostUnsolved = 22;

// The same for the set written apart.
const std::map<std::string, const char*> kFreshKnownGaps = {
    {"Gauge pressure at a depth of 10 m in a tank accelerating upward at 3 m/s^2, water 1000 kg/m^3",
     "a value with no naming words ('at 3 m/s^2') is placed by its unit, here on gravity"},
        {"Hydrostatic force on a gate of area 4 m^2 whose centroid is at half the 6 m depth of a water reservoir "
     "(1000 kg/m^3)",
     "the multiplier 'half' leaves the reading in doubt, but the form it shows holds 6 m as the centroid depth"},
    {"Air-fuel ratio of ethane burning at an equivalence ratio of 0.8",
     "an air-fuel ratio asked without 'stoichiometric' is read as the procedure's stoichiometric output"},
    {"Mass of air in a 1 m^3 tank at 200 kPa and 25 C",
     "the model has no word that sets a gas against the incompressible substance of the entropy relation"},
    {"Mass of air in a 1 m^3 tank at 200 kPa and 25 °C",
     "the model has no word that sets a gas against the incompressible substance of the entropy relation"},
    {"Molar humidity ratio (mol water per mol dry air) for pv = 2 kPa and P = 100 kPa",
     "'molar' is no word of the model, so the asked basis is doubted, not refused"},
    {"fuel-to-air ratio for stoichiometric combustion of propane",
     "'fuel-air' in the procedure's name qualifies a mixture, not the asked ratio, but counts for it"},
    {"Efficiency of a straight rectangular fin 2 mm thick and 3 cm long, h 40 W/(m²*K), k 200 W/(m*K)",
     "the model has no word that sets a rectangular fin against a pin fin"},
    {"Efficiency of a straight rectangular fin 2 mm thick and 3 cm long, h 40 W/m2K, k 200 W/mK",
     "the model has no word that sets a rectangular fin against a pin fin"},
    {"Froude number of flow in a circular culvert, v = 1 m/s, depth 0.5 m",
     "the model has no word for a culvert, which is no rectangular channel"},
    {"Maximum temperature in a cylindrical rod with heat generation 5e7 W/m3, radius 5 mm, k 30 W/(m*K), surface "
     "100 °C",
     "the model has no word that sets a rod against a plane wall"},
    {"Maximum temperature in a cylindrical rod with heat generation 5e7 W/m3, radius 5 mm, k 30 W/mK, surface 100 C",
     "the model has no word that sets a rod against a plane wall"},
    {"Otto cycle efficiency with variable specific heats for r = 10",
     "the model has no word that sets variable specific heats against the constant ones its relation assumes"},
    {"Speed of sound in liquid water at 20 °C",
     "the model has no word that sets a liquid against the ideal gas its relation is written for"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 C",
     "'number of moles of air' is read as the combustion procedure's moles of air per mole of fuel"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 °C",
     "'number of moles of air' is read as the combustion procedure's moles of air per mole of fuel"},
    {"Hydrostatic force on a 3 m^2 gate whose centroid is halfway down a 4 m deep water tank",
     "'4 m deep' names a depth of the tank, and the model has no word that tells it from the centroid's depth; "
     "'halfway' is no multiplier word"},
    {"Volume flow rate of water heated from 20 C to 50 C by 100 kW, cp 4.18 kJ/kgK",
     "no value names another quantity in the model's words, so the flow-rate relation of a pipe is offered as a form"},
    {"Volume flow rate of water heated from 20 °C to 50 °C by 100 kW, cp 4.18 kJ/(kg*K)",
     "no value names another quantity in the model's words, so the flow-rate relation of a pipe is offered as a form"},
    {"Heat flux from a very long fin, h 20 W/m2K, k 200 W/mK, P 0.016 m, Ac 2e-5 m2, base 100 C, air 25 C",
     "a symbol written before a value without '=' names nothing, so the fin's values no longer mark the plates' "
     "relation as another quantity's; its form is offered with them unplaced"},
    {"Heat flux from a very long fin, h 20 W/(m²*K), k 200 W/(m*K), P 0.016 m, Ac 2e-5 m^2, base 100 °C, air 25 °C",
     "a symbol written before a value without '=' names nothing, so the fin's values no longer mark the plates' "
     "relation as another quantity's; its form is offered with them unplaced"},
    {"Heat transfer rate from a short pin fin with an insulated tip: h 25, k 200, P 0.0157 m, Ac 1.96e-5 m2, Tb 100 "
     "C, Tinf 25 C",
     "a symbol written before a value without '=' names nothing, so the fin's values no longer mark the exchanger "
     "relation as another quantity's; its form is offered with them unplaced"},
    {"Heat transfer rate from a short pin fin with an insulated tip: h 25, k 200, P 0.0157 m, Ac 1.96e-5 m^2, Tb 100 "
     "°C, Tinf 25 °C",
     "a symbol written before a value without '=' names nothing, so the fin's values no longer mark the exchanger "
     "relation as another quantity's; its form is offered with them unplaced"},
};
constexpr std::size_t kFreshMostUnsolved = 95;

// The same for the probe of the reader's tests of what words name.
const std::map<std::string, const char*> kProbeKnownGaps = {
        {"At which temperature does water boil at 50 kPa?",
     "no capability gives a boiling temperature; the dew point is offered for the asked temperature"},
    {"Efficiency of a hydro turbine with 50 m head, 10 m^3/s of water and 4 MW output?",
     "the model has no word for a turbine, so the pump's efficiency is offered"},
    {"Efficiency of the compressor of a Brayton cycle with pressure ratio 10?",
     "the Brayton relation's texts name its compressor, so its cycle efficiency is offered for the compressor's"},
    {"Equivalence ratio 0.9 for propane: what air-fuel ratio by mass?",
     "an air-fuel ratio asked without 'stoichiometric' is read as the procedure's stoichiometric output"},
    {"The saturation pressure of water is 4.2 kPa; at what temperature?",
     "no capability gives a saturation temperature; a temperature after a pressure change is offered"},
    {"What is the efficiency of a heat exchanger with hot inlet 150 °C and cold inlet 30 °C?",
     "the Carnot efficiency is offered for an exchanger's, which the model does not name an efficiency of"},
    {"What's the specific volume per kg of humid air (not dry air) at 25 °C, W = 0.01, P = 101 kPa?",
     "the negated basis 'not dry air' is read as saying dry air"},
    {"Froude number of flow in a triangular ditch: v = 1 m/s, h = 0.4 m",
     "the model has no word for a ditch, which is no rectangular channel"},
    {"Laminar flow in an elliptical tube, Re 900: what is the Darcy friction factor?",
     "'elliptical' is a word the model knows (of an orbit), so it is not read as another shape of tube"},
    {"Volume flow rate through an annular gap by Hagen-Poiseuille: D 2 cm, L 1 m, dP 100 Pa, mu 0.001 Pa*s",
     "the model has no word for an annular gap, which is no circular pipe"},
    {"A steel pipe (k = 15 W/m·K) has inner radius 2 cm and outer radius 3 cm, 1 m long, inner surface 100 °C, "
     "outer surface 90 °C. Heat rate through the wall?",
     "'the wall' is read as the plane wall's, and the radii find no place there"},
        {"Stoichiometric air-fuel ratio of a fuel whose equivalence ratio is 0.8 at AFR 20",
     "a number whose words name one of the procedure's results is placed with the doubt that says so"},
    {"Adiabatic flame temperature with a molar air-fuel ratio of 9.52, reactants 298 K, LHV 50 MJ/kg, cp 1.2 kJ/kg.K",
     "'molar' is no word of the model, so it says nothing against the mass-based ratio, which the form shows"},
    {"A pin fin has fin efficiency 0.8 with h 30 W/m^2K, k 200 W/mK and D 4 mm; how long is it?",
     "'how long' asks a time, and with no value placed the lumped body's form is offered"},
};
constexpr std::size_t kProbeMostUnsolved = 62;

// Every set holds at least this many questions.
constexpr std::size_t kFewestQuestions = 150;

// Asks every question of `file` and checks it as the header says.
void check_question_set(const char* file, const std::map<std::string, const char*>& known_gaps,
                        std::size_t most_unsolved) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file(file);
  ASSERT_TRUE(questions.is_array());
  ASSERT_GE(questions.items().size(), kFewestQuestions) << "the set does not load whole";
  std::map<std::string, std::pair<std::size_t, std::size_t>> by_class;  // class -> questions, failing
  std::size_t unsolved = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string cls = text_of(q.find("class"));
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(cls + ": " + question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    tf_test::judge(q, r, kValueTolerance, faults);
    const auto not_solved = std::find_if(faults.begin(), faults.end(),
                                         [](const std::string& f) { return f.starts_with("not solved"); });
    if (not_solved != faults.end()) {
      ++unsolved;
      faults.erase(not_solved);
    }
    const bool known = known_gaps.contains(question);
    if (known && faults.empty()) ADD_FAILURE() << "answered right now: take it off the known gaps";
    if (!known)
      for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
    auto& [count, failing] = by_class[cls];
    ++count;
    failing += faults.empty() ? 0 : 1;
  }
  for (const auto& [name, tally] : by_class) {
    std::printf("%s class %s: %zu questions, %zu with a fault\n", file, name.c_str(), tally.first, tally.second);
  }
  std::printf("%s: %zu questions that must be solved are not\n", file, unsolved);
  EXPECT_LE(unsolved, most_unsolved) << "plainly worded questions that were solved are no longer";
}

TEST(ReaderWording, OnlyWhatTheWordsSay) { check_question_set("reader_wording.json", kKnownGaps, kMostUnsolved); }

TEST(ReaderWording, OnlyWhatTheWordsSayOnASetWrittenApart) {
  check_question_set("reader_fresh.json", kFreshKnownGaps, kFreshMostUnsolved);
}

TEST(ReaderWording, OnlyWhatTheWordsSayOnAProbeOfItsTests) {
  check_question_set("reader_probe.json", kProbeKnownGaps, kProbeMostUnsolved);
}

}  // namespace
