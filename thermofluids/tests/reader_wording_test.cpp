// The question reader on questions worded as users write them, aimed at
// answers the words do not support, grouped by class: a stated value whose
// own words name another quantity (a), a multiplier or fraction in words (b),
// an asked quantity of which a capability gives only the head noun (c),
// situation words that a relation's description contradicts (d), wordings
// that must be solved (e) and plainly worded controls (f). Four sets, each
// with expected values evaluated independently:
// data/reader_wording.json (refgen/reader_wording.py);
// data/reader_fresh.json (refgen/reader_fresh.py), written apart from the
// reader's code and from the first set; data/reader_probe.json
// (refgen/reader_probe.py), written apart as well and aimed at both sides of
// the reader's tests of what a value's words name; and data/reader_users.json
// (refgen/reader_users.py), written apart again in the words of students and
// engineers, with inputs that cannot be (which must not be solved).
//
// For every question: a solved result names a capability that gives the asked
// quantity, has the asked target and the independently computed value; a form
// proposes only such a capability; every bound input holds only a number (or
// choice) that the question states for that input's quantity.
//
// What the reader does not meet yet is written down per set, so that any
// change fails, for the better or the worse:
// - the known gaps: each question the reader answers with a fault, with the
//   outcome it gives today (outcome, capability, target, solved value) and
//   why. A gap that is answered right must be taken off; a gap whose outcome
//   changes (one wrong answer turned into another) must be examined again.
// - the must-solve questions that are not solved today, each with the
//   outcome it gives today (outcome, capability, target). One that becomes
//   solved must be taken off; one whose outcome changes (a form lost to
//   OUT_OF_SCOPE, a form turning into another capability's) fails until its
//   entry is written again; a must-solve question left unsolved that is not
//   listed fails.
// The registers are printed for pasting by
//   tools/ask_question_set.py build/vo-run --data thermofluids/tests/data/FILE --register
// which keeps the reasons written here; a new gap's reason is written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <set>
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
// or iterated to a far tighter tolerance. A gap's recorded value is compared
// at the same tolerance.
constexpr double kValueTolerance = 1e-9;

// A question the reader answers with a fault, what it answers today and why.
struct KnownGap {
  // Text of the question, matched character for character against the "question" member of the
  // set's data file, so wordings that differ only in a degree sign or a unit spelling are separate
  // entries: "Mass of air in a 1 m^3 tank at 200 kPa and 25 C" and the same question ending "25
  // °C" are each listed in kFreshGaps.
  const char* question;
  // The outcome the reply gives today, as the reply's "outcome" member spells it; every entry of
  // these lists holds "NEEDS_INPUT".
  const char* outcome;
  // The capability named by today's reply, compared together with the outcome and target so that a
  // gap turning into another capability's form fails.
  const char* capability;  // "" when the result names none
  // The output slot the reply names, such as "eps" for an effectiveness form; it is part of the
  // recorded outcome, so a reply that keeps the capability but names another output still counts
  // as a changed gap.
  const char* target;      // "" when the result names none
  // Every gap listed here is unsolved, so each one carries kNoValue; a solved gap would record its
  // value, compared at kValueTolerance.
  double value;            // the solved value for the target, kNoValue when not solved
  // Why the reply is wrong today; it is printed when the recorded outcome no longer matches, so
  // whoever examines the change again sees what the entry described.
  const char* reason;
};
// A quiet NaN differs from every finite value, and any comparison with it using == is false, so it
// cannot be mistaken for a real solved value; the test never compares it directly and leaves
// recorded outcomes to tf_test::same_outcome.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A must-solve question that is not solved today and what it gives instead.
struct Unsolved {
  // Matched exactly against the data file's question text, like KnownGap::question, so one entry
  // covers one spelling of a question.
  const char* question;
  // The outcome the must-solve question gives today: here either "NEEDS_INPUT", a form that still
  // lacks inputs, or "OUT_OF_SCOPE", where no capability is named and capability and target are
  // both "".
  const char* outcome;
  // The capability of today's form; for OUT_OF_SCOPE entries it is "", since those replies name
  // none.
  const char* capability;  // "" when the result names none
  // The output of today's form; a reply may name a capability without a target, as the
  // churchill_bernstein_cylinder entries with "" show, and such an entry records exactly that.
  const char* target;      // "" when the result names none
};

// clang-format off
// reader_wording.json: 3 known gaps, 3 must-solve questions unsolved.
const std::vector<KnownGap> kWordingGaps = {
    {"Effectiveness of a crossflow heat exchanger, both fluids unmixed, NTU = 1, Cr = 0.7",
     "NEEDS_INPUT", "effectiveness_parallel_flow", "eps", kNoValue,
     "the model has no cross-flow effectiveness; the parallel-flow form is offered with the doubt that "
     "parallel flow is not stated"},
    {"Maximum temperature in a long solid rod of radius 1 cm, k = 20 W/mK, uniform heat generation 5e7 W/m³, "
     "surface at 80 °C",
     "NEEDS_INPUT", "wall_generation_max_temperature", "Tmax", kNoValue,
     "the model has no word that sets a rod against a plane wall"},
    {"Effectiveness of a shell-and-tube heat exchanger with one shell pass and two tube passes, NTU = 1.5, Cr = 0.6",
     "NEEDS_INPUT", "effectiveness_parallel_flow", "eps", kNoValue,
     "the model has no shell-and-tube effectiveness; the parallel-flow form is offered with the doubt that "
     "parallel flow is not stated"},
};
// The must-solve questions of reader_wording.json that the reader leaves unsolved; each is
// compared with today's reply, and an entry whose question has left the file fails the test.
const std::vector<Unsolved> kWordingUnsolved = {
    {"Wet-bulb temperature: T = 35 °C, RH = 30%, P = 101325 Pa?",
     "NEEDS_INPUT", "wet_bulb_temperature", "T_wb"},
    {"Homework: What is the stoichiometric air-fuel ratio of propane C3H8?",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "afr_stoich"},
    {"What is the peak wavelength emitted by a surface at a temperature of 2500 K?",
     "OUT_OF_SCOPE", "", ""},
};
// clang-format on

// clang-format off
// reader_fresh.json: 14 known gaps, 65 must-solve questions unsolved.
const std::vector<KnownGap> kFreshGaps = {
    {"fuel-to-air ratio for stoichiometric combustion of propane",
     "NEEDS_INPUT", "equivalence_ratio", "", kNoValue,
     "'fuel-air' in the procedure's name qualifies a mixture, not the asked ratio, but counts for it"},
    {"Air-fuel ratio of ethane burning at an equivalence ratio of 0.8",
     "NEEDS_INPUT", "equivalence_ratio", "afr_stoich", kNoValue,
     "an air-fuel ratio asked without 'stoichiometric' is read as the procedure's stoichiometric output"},
    {"Mass of air in a 1 m^3 tank at 200 kPa and 25 C",
     "NEEDS_INPUT", "entropy_change_incompressible", "m", kNoValue,
     "the ideal gas law gives moles, not a mass; the incompressible entropy change, which has a mass, is "
     "offered empty with the doubts that neither its situation is stated"},
    {"Heat flux from a very long fin, h 20 W/m2K, k 200 W/mK, P 0.016 m, Ac 2e-5 m2, base 100 C, air 25 C",
     "NEEDS_INPUT", "radiation_parallel_plates", "qf", kNoValue,
     "the fin relation gives a heat rate, not a flux; the parallel plates' radiative flux is offered empty "
     "with the doubts that neither radiation nor parallel plates is stated"},
    {"Molar humidity ratio (mol water per mol dry air) for pv = 2 kPa and P = 100 kPa",
     "NEEDS_INPUT", "humidity_ratio_from_relative_humidity", "W", kNoValue,
     "'molar' is no word of the model, so the asked basis is doubted, not refused"},
    {"Otto cycle efficiency with variable specific heats for r = 10",
     "NEEDS_INPUT", "otto_efficiency_air", "eta", kNoValue,
     "the Otto relation assumes constant specific heats, which the model has no word to set against 'variable "
     "specific heats'; its form says air is not stated"},
    {"Heat transfer rate from a short pin fin with an insulated tip: h 25, k 200, P 0.0157 m, Ac 1.96e-5 m2, Tb "
     "100 C, Tinf 25 C",
     "NEEDS_INPUT", "infinite_fin_heat_rate", "q", kNoValue,
     "the model has no heat rate of a short fin; the very long fin is offered with the doubts that a long fin "
     "is not stated and that 'short' is not mentioned"},
    {"Effectiveness of a crossflow heat exchanger with NTU 2 and Cr 0.5",
     "NEEDS_INPUT", "effectiveness_parallel_flow", "eps", kNoValue,
     "the model has no cross-flow effectiveness; the parallel-flow form is offered with the doubts that "
     "parallel flow is not stated and that 'crossflow' is not mentioned"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 C",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "air_moles", kNoValue,
     "'number of moles of air' is read as the combustion procedure's moles of air per mole of fuel"},
    {"Mass of air in a 1 m^3 tank at 200 kPa and 25 °C",
     "NEEDS_INPUT", "entropy_change_incompressible", "m", kNoValue,
     "the ideal gas law gives moles, not a mass; the incompressible entropy change, which has a mass, is "
     "offered empty with the doubts that neither its situation is stated"},
    {"Heat flux from a very long fin, h 20 W/(m²*K), k 200 W/(m*K), P 0.016 m, Ac 2e-5 m^2, base 100 °C, air 25 °C",
     "NEEDS_INPUT", "radiation_parallel_plates", "qf", kNoValue,
     "the fin relation gives a heat rate, not a flux; the parallel plates' radiative flux is offered empty "
     "with the doubts that neither radiation nor parallel plates is stated"},
    {"Heat transfer rate from a short pin fin with an insulated tip: h 25, k 200, P 0.0157 m, Ac 1.96e-5 m^2, Tb "
     "100 °C, Tinf 25 °C",
     "NEEDS_INPUT", "infinite_fin_heat_rate", "q", kNoValue,
     "the model has no heat rate of a short fin; the very long fin is offered with the doubts that a long fin "
     "is not stated and that 'short' is not mentioned"},
    {"Efficiency of a straight rectangular fin 2 mm thick and 3 cm long, h 40 W/(m²*K), k 200 W/(m*K)",
     "NEEDS_INPUT", "pin_fin_efficiency", "efficiency", kNoValue,
     "the model has no word that sets a rectangular fin against a pin fin"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 °C",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "air_moles", kNoValue,
     "'number of moles of air' is read as the combustion procedure's moles of air per mole of fuel"},
};
// Near-duplicate questions are kept apart here because matching is exact: the Grashof question
// appears once with "50 C, air 20 C" and once with "50 °C, air 20 °C", and the two wordings give
// today the same NEEDS_INPUT grashof_number form.
const std::vector<Unsolved> kFreshUnsolved = {
    {"Prandtl number: cp = 4180 J/kg K, mu = 8.9e-4 Pa s, k = 0.61 W/m K?",
     "NEEDS_INPUT", "prandtl_number", "Pr"},
    {"Thermal diffusivity: k = 16 W/mK, rho = 8000 kg/m3, cp = 500 J/kgK?",
     "OUT_OF_SCOPE", "", ""},
    {"Stokes drag: mu = 1.8e-5 Pa s, D = 1e-5 m, v = 0.01 m/s?",
     "NEEDS_INPUT", "stokes_drag", "F"},
    {"Homework: a wall of half-thickness 5 cm generates q = 2e5 W/m^3; k = 20 W/mK and Ts = 80 C. Max temperature?",
     "OUT_OF_SCOPE", "", ""},
    {"Grashof number: vertical plate 30 cm tall, surface 50 C, air 20 C, beta = 0.0033 1/K, nu = 1.6e-5 m²/s",
     "NEEDS_INPUT", "grashof_number", "Gr"},
    {"Drag force on a car with Cd 0.3, frontal area 2.2 m2, at 30 m/s in air of density 1.2 kg/m3?",
     "NEEDS_INPUT", "drag_force", "F"},
    {"Entropy change of 2 kg of water heated from 20 C to 80 C, c = 4.18 kJ/kg K",
     "NEEDS_INPUT", "entropy_change_incompressible", "dS"},
    {"Prandtl number of an oil with cp 2000 J/kg K, mu 0.1 Pa s and k 0.14 W/mK",
     "NEEDS_INPUT", "prandtl_number", "Pr"},
    {"Pressure drop in a pipe: L = 100 m, D = 0.05 m, f = 0.025, rho = 998 kg/m3, V = 1.2 m/s",
     "NEEDS_INPUT", "darcy_weisbach_pressure_drop", "dP"},
    {"Flow rate of oil through a 1 cm diameter pipe 5 m long with a pressure drop of 20 kPa, mu = 0.3 Pa s "
     "(laminar)",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Carnot refrigerator COP with the cold space at -10 C and the room at 25 C",
     "NEEDS_INPUT", "carnot_cop_refrigerator", "cop"},
    {"Specific volume of moist air at 25 C, W = 0.01, P = 101.325 kPa",
     "NEEDS_INPUT", "moist_air_specific_volume", "v"},
    {"LMTD of a counterflow heat exchanger: hot in 150 C, hot out 90 C, cold in 30 C, cold out 70 C",
     "NEEDS_INPUT", "lmtd", "lmtd"},
    {"Convective heat transfer rate from a 0.4 m² surface at 90 °C to air at 30 °C, h = 50 W/m²K",
     "NEEDS_INPUT", "newton_cooling", "q"},
    {"Overall heat transfer coefficient of a wall: h inside 10 W/m2K, h outside 25 W/m2K, wall 20 cm thick, k 0.7 "
     "W/mK",
     "NEEDS_INPUT", "overall_u_plane_wall", "U"},
    {"Mass flow rate of water heated from 20 to 50 C by 100 kW, cp 4.18 kJ/kgK",
     "NEEDS_INPUT", "sensible_heat_rate", "mdot"},
    {"Saturation pressure of water at 60 C?",
     "NEEDS_INPUT", "saturation_vapour_pressure", "p_sat"},
    {"Humidity ratio of air at 30 C, RH 60 %, pressure 101.325 kPa",
     "NEEDS_INPUT", "humidity_ratio_from_relative_humidity", "W"},
    {"Speed of sound in helium: gamma 1.667, R 2077 J/kgK, T 300 K",
     "NEEDS_INPUT", "speed_of_sound_ideal_gas", "a"},
    {"brayton efficiency with pressure ratio 12",
     "NEEDS_INPUT", "brayton_efficiency_air", "eta"},
    {"Diesel cycle efficiency, r = 20, cutoff ratio 2.2",
     "NEEDS_INPUT", "diesel_efficiency_air", "eta"},
    {"Critical insulation radius for a wire, k 0.2 W/mK, h 12 W/m2K",
     "NEEDS_INPUT", "critical_insulation_radius", "r"},
    {"Heat conduction through a spherical shell with r1 = 5 cm, r2 = 10 cm, k = 0.5 W/mK, T1 = 200 C, T2 = 50 C",
     "OUT_OF_SCOPE", "", ""},
    {"Heat loss through cylindrical pipe insulation: r1 2 cm, r2 5 cm, L 10 m, k 0.05 W/mK, inner surface 150 C, "
     "outer surface 30 C",
     "NEEDS_INPUT", "cylinder_conduction", "q"},
    {"Churchill-Bernstein Nusselt number for a cylinder in crossflow, Re=20000, Pr=0.71",
     "NEEDS_INPUT", "churchill_bernstein_cylinder", "Nu"},
    {"Nusselt number for natural convection on a vertical plate, Ra = 1e9, Pr = 0.71",
     "NEEDS_INPUT", "churchill_chu_vertical_plate", "Nu"},
    {"Blasius friction factor for a smooth pipe at Re = 30000",
     "NEEDS_INPUT", "blasius_friction_factor", "f"},
    {"Colebrook friction factor with Re = 1e5 and relative roughness 0.001",
     "NEEDS_INPUT", "colebrook_friction_factor", "f"},
    {"Haaland friction factor: Re = 5e4, roughness 0.045 mm, D = 5 cm",
     "NEEDS_INPUT", "haaland_friction_factor", "f"},
    {"Lift coefficient of a thin symmetric airfoil at 5 degrees angle of attack",
     "OUT_OF_SCOPE", "", ""},
    {"Terminal settling velocity of a 50 micron sand grain (2650 kg/m³) in water, ρ = 998 kg/m³, μ = 0.001 Pa·s",
     "OUT_OF_SCOPE", "", ""},
    {"Temperature of a lumped body after 60 s: initially 200 C, fluid 25 C, h 50 W/m2K, A 0.01 m2, V 1e-5 m3, rho "
     "7800 kg/m3, c 460 J/kgK",
     "OUT_OF_SCOPE", "", ""},
    {"Time constant of a copper sphere: rho 8933 kg/m3, c 385 J/kgK, V 5.24e-7 m³, A 3.14e-4 m², h 100 W/m2K",
     "OUT_OF_SCOPE", "", ""},
    {"Fourier number: alpha = 1.2e-5 m2/s, t = 60 s, Lc = 0.01 m",
     "NEEDS_INPUT", "fourier_number", "Fo"},
    {"Biot number, h 25 W/m²K, Lc 5 mm, k 50 W/mK",
     "NEEDS_INPUT", "biot_number", "Bi"},
    {"thermal diffusivity of brick: k=0.72 W/mK, rho=1920 kg/m3, cp=835 J/kgK",
     "OUT_OF_SCOPE", "", ""},
    {"Pressure of 2 mol of ideal gas at 300 K in 0.05 m3",
     "NEEDS_INPUT", "ideal_gas_law", "P"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 C",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "air_moles"},
    {"Specific entropy change of air from 300 K, 100 kPa to 500 K, 300 kPa; cp = 1005 J/kg·K, R = 287 J/kg·K",
     "OUT_OF_SCOPE", "", ""},
    {"Adiabatic flame temperature: LHV 50 MJ/kg, air-fuel ratio 17.1, reactants at 298 K, cp 1.2 kJ/kgK",
     "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "Tad"},
    {"Compressor outlet temperature: air in at 300 K and 100 kPa, out at 800 kPa, isentropic efficiency 85%",
     "OUT_OF_SCOPE", "", ""},
    {"Velocity after a pipe reduces from 10 cm to 5 cm diameter, inlet velocity 1.5 m/s",
     "NEEDS_INPUT", "continuity_speed", "v2"},
    {"Pump shaft power: rho 1000 kg/m3, Q 0.03 m3/s, H 25 m, pump efficiency 75%",
     "NEEDS_INPUT", "pump_shaft_power", "P"},
    {"Buoyant force on a fully submerged 0.02 m3 rock in water of density 1000 kg/m3",
     "NEEDS_INPUT", "buoyant_force", "F"},
    {"Heat transfer rate with U = 2.5 W/m2K, A = 20 m2, inside 20 C, outside -5 C",
     "NEEDS_INPUT", "overall_heat_rate", "q"},
    {"Heat added to air at 2 kg/s heated from 20 C to 80 C, cp 1005 J/kgK",
     "OUT_OF_SCOPE", "", ""},
    {"Heat transfer rate from effectiveness 0.75, Cmin 3000 W/K, hot inlet 120 C, cold inlet 20 C",
     "NEEDS_INPUT", "heat_rate_effectiveness", "Q"},
    {"NTU with U 300 W/m2K, A 25 m2, Cmin 5000 W/K",
     "NEEDS_INPUT", "ntu_definition", "N"},
    {"Pin fin efficiency: h 40 W/m2K, k 180 W/mK, D 6 mm, L 4 cm",
     "NEEDS_INPUT", "pin_fin_efficiency", "efficiency"},
    {"Net radiation from a 0.5 m² plate, ε = 0.9, Ts = 127 C, surroundings 27 C",
     "OUT_OF_SCOPE", "", ""},
    {"Heat rate of a very long aluminium rod fin: h = 15 W/m2K, k = 237 W/mK, P = 0.0157 m, Ac = 1.96e-5 m², base "
     "120 C, air 20 C",
     "NEEDS_INPUT", "infinite_fin_heat_rate", "q"},
    {"Static pressure behind a normal shock in air: M1 = 3, P1 = 50 kPa",
     "OUT_OF_SCOPE", "", ""},
    {"Lift force: CL = 1.2, wing area 16 m2, air 1.1 kg/m3, 50 m/s",
     "NEEDS_INPUT", "lift_force", "F"},
    {"Homework: What is the Nusselt-based heat transfer coefficient if Nu = 60 for water (k = 0.6 W/(m*K)) flowing "
     "through a tube of diameter 20 mm?",
     "OUT_OF_SCOPE", "", ""},
    {"Homework: a wall of half-thickness 5 cm generates q = 2e5 W/m^3; k = 20 W/(m*K) and Ts = 80 °C. Max "
     "temperature?",
     "NEEDS_INPUT", "wall_generation_max_temperature", "Tmax"},
    {"Grashof number: vertical plate 30 cm tall, surface 50 °C, air 20 °C, beta = 0.0033 1/K, nu = 1.6e-5 m²/s",
     "NEEDS_INPUT", "grashof_number", "Gr"},
    {"LMTD of a counterflow heat exchanger: hot in 150 °C, hot out 90 °C, cold in 30 °C, cold out 70 °C",
     "NEEDS_INPUT", "lmtd", "lmtd"},
    {"Heat conduction through a spherical shell with r1 = 5 cm, r2 = 10 cm, k = 0.5 W/(m*K), T1 = 200 °C, T2 = 50 "
     "°C",
     "OUT_OF_SCOPE", "", ""},
    {"Terminal settling velocity of a 50 micron sand grain (2650 kg/m³) in water, ρ = 998 kg/m³, μ = 0.001 Pa*s",
     "OUT_OF_SCOPE", "", ""},
    {"Time constant of a copper sphere: rho 8933 kg/m^3, c 385 J/(kg*K), V 5.24e-7 m³, A 3.14e-4 m², h 100 W/(m²*K)",
     "NEEDS_INPUT", "lumped_time_constant", "tau"},
    {"Number of moles of air in a 1 m^3 tank at 200 kPa and 25 °C",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "air_moles"},
    {"Specific entropy change of air from 300 K, 100 kPa to 500 K, 300 kPa; cp = 1005 J/(kg*K), R = 287 J/(kg*K)",
     "OUT_OF_SCOPE", "", ""},
    {"Heat transfer rate with U = 2.5 W/(m²*K), A = 20 m^2, inside 20 °C, outside -5 °C",
     "NEEDS_INPUT", "overall_heat_rate", "q"},
    {"Heat added to air at 2 kg/s heated from 20 °C to 80 °C, cp 1005 J/(kg*K)",
     "OUT_OF_SCOPE", "", ""},
    {"Net radiation from a 0.5 m² plate, ε = 0.9, Ts = 127 °C, surroundings 27 °C",
     "OUT_OF_SCOPE", "", ""},
};
// clang-format on

// clang-format off
// reader_probe.json: 13 known gaps, 43 must-solve questions unsolved.
const std::vector<KnownGap> kProbeGaps = {
    {"What's the specific volume per kg of humid air (not dry air) at 25 °C, W = 0.01, P = 101 kPa?",
     "NEEDS_INPUT", "moist_air_specific_volume", "v", kNoValue,
     "the negated basis 'not dry air' is read as saying dry air"},
    {"Adiabatic flame temperature with a molar air-fuel ratio of 9.52, reactants 298 K, LHV 50 MJ/kg, cp 1.2 "
     "kJ/kg.K",
     "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "Tad", kNoValue,
     "'molar' is no word of the model, so 9.52 is placed as the air-fuel ratio by mass; 'kJ/kg.K' is read as "
     "kJ/kg, so cp finds no slot"},
    {"Stokes drag on a cubical particle of size 0.1 mm moving at 1 mm/s through water, mu 0.001 Pa s",
     "NEEDS_INPUT", "drag_force", "F", kNoValue,
     "the cube refuses Stokes' law for a sphere, and the drag force from a drag coefficient, which the set takes "
     "as no reading of Stokes drag, is offered with the speed alone (the size is a length, not its area, and 'Pa "
     "s' is read as Pa)"},
    {"The saturation pressure of water is 4.2 kPa; at what temperature?",
     "NEEDS_INPUT", "isentropic_temperature_pressure_air", "T2", kNoValue,
     "the saturation temperature is no output of the saturation-pressure procedure; the isentropic air "
     "relation is offered empty with the doubts that neither its situation is stated"},
    {"Equivalence ratio 0.9 for propane: what air-fuel ratio by mass?",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "afr_stoich", kNoValue,
     "an air-fuel ratio asked without 'stoichiometric' is read as the procedure's stoichiometric output"},
    {"Isentropic efficiency of a gas turbine: inlet 1200 K at 1 MPa, exit 100 kPa, actual exit temperature 750 K",
     "NEEDS_INPUT", "compressor_outlet_temperature_air", "eta", kNoValue,
     "the model has the compressor's isentropic efficiency only; its form says that neither a compressor nor "
     "air is stated"},
    {"Efficiency of a hydro turbine with 50 m head, 10 m^3/s of water and 4 MW output?",
     "NEEDS_INPUT", "pump_shaft_power", "eta", kNoValue,
     "the model has no turbine; the pump's shaft power is offered with the doubt that no pump is stated, and "
     "it would read the output as the shaft power"},
    {"Efficiency of the compressor of a Brayton cycle with pressure ratio 10?",
     "NEEDS_INPUT", "brayton_efficiency_air", "eta", kNoValue,
     "the compressor's isentropic efficiency needs temperatures the question does not give; the Brayton "
     "cycle's thermal efficiency is offered with the doubt that air is not stated"},
    {"Effectiveness of a cross-flow heat exchanger with NTU 2 and Cr 0.5",
     "NEEDS_INPUT", "effectiveness_parallel_flow", "eps", kNoValue,
     "the model has no cross-flow effectiveness; the parallel-flow form is offered with the doubt that "
     "parallel flow is not stated"},
    {"At which temperature does water boil at 50 kPa?",
     "NEEDS_INPUT", "dew_point_temperature", "T_dew", kNoValue,
     "no capability gives a boiling temperature; the dew point is offered for the asked temperature"},
    {"In a horizontal venturi meter carrying water of density 1000 kg/m³, the pressure falls from 180 kPa at the "
     "inlet, where the speed is 2 m/s, to 150 kPa at the throat. What is the speed at the throat?",
     "NEEDS_INPUT", "bernoulli_horizontal", "v1", kNoValue,
     "Bernoulli's relation is refused for a venturi meter by the situation check, so the Darcy-Weisbach form leads "
     "for the speed; neither pressure, an end of the range it falls over, fills its pressure drop"},
    {"Air at 35 °C has a relative humidity of 30%. At what temperature will moisture start to condense if the air "
     "is cooled?",
     "NEEDS_INPUT", "compressor_outlet_temperature_air", "T2", kNoValue,
     "'start to condense' is no word of the model for the dew point; the compressor outlet temperature is "
     "offered with the doubt that no compressor is stated"},
    {"A Brayton cycle with an ideal regenerator has a pressure ratio of 6. What is its thermal efficiency?",
     "NEEDS_INPUT", "brayton_efficiency_air", "eta", kNoValue,
     "the Brayton relation has no regenerator; its form says so and that air is not stated"},
};
// Several entries of the probe set record a form with a capability and an empty target, such as
// the Churchill-Bernstein question, which names the capability but no output; the register keeps
// that as today's outcome, so a reply that starts naming "Nu" fails until the entry is written
// again.
const std::vector<Unsolved> kProbeUnsolved = {
    {"Equivalence ratio of methane burned with an air-fuel ratio of 20 by mass",
     "NEEDS_INPUT", "equivalence_ratio", "phi"},
    {"Specific volume per kg of dry air: T = 25 °C, W = 0.01, P = 101325 Pa",
     "NEEDS_INPUT", "moist_air_specific_volume", "v"},
    {"Which Reynolds number does water reach at 2 m/s in a 50 mm pipe if its kinematic viscosity is 1e-6 m^2/s?",
     "NEEDS_INPUT", "reynolds_number_kinematic", "Re"},
    {"The plate over which air flows has Rex = 300000 at the trailing edge; local skin friction coefficient there?",
     "NEEDS_INPUT", "blasius_local_skin_friction", "cf"},
    {"Horizontal flow: inlet pressure 200 kPa, inlet speed 2 m/s, outlet speed 6 m/s, water 1000 kg/m^3. Outlet "
     "pressure?",
     "NEEDS_INPUT", "bernoulli_horizontal", "P2"},
    {"Outlet speed 8 m/s, outlet diameter 6 cm and inlet diameter 12 cm: what is the inlet speed?",
     "NEEDS_INPUT", "continuity_speed", "v1"},
    {"Heat pump (Carnot): hot reservoir 45 °C, cold reservoir 5 °C, COP?",
     "OUT_OF_SCOPE", "", ""},
    {"Overall U of a wall: inside h 50 W/m²K, outside h 10 W/m²K, 10 cm thick with k 0.7 W/(m*K)",
     "OUT_OF_SCOPE", "", ""},
    {"A steel pipe (k = 15 W/m·K) has inner radius 2 cm and outer radius 3 cm, 1 m long, inner surface 100 °C, "
     "outer surface 90 °C. Heat rate through the wall?",
     "NEEDS_INPUT", "cylinder_conduction", "q"},
    {"Spherical shell, inner radius 0.1 m, outer radius 0.15 m, k 0.04 W/(m K), inner surface 200 °C, outer "
     "surface 30 °C: heat rate?",
     "NEEDS_INPUT", "sphere_conduction", "q"},
    {"Blasius friction factor in a smooth plastic pipe, Re 20000",
     "NEEDS_INPUT", "blasius_friction_factor", "f"},
    {"Hagen-Poiseuille: oil with mu 0.1 Pa·s flows through a 2 m long tube of 4 mm diameter under a 50 kPa "
     "pressure drop. Flow rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Terminal settling speed of a spherical sand grain, D 0.05 mm, particle density 2650 kg/m^3, water density "
     "1000 kg/m^3, mu 0.001 Pa*s",
     "OUT_OF_SCOPE", "", ""},
    {"Displacement thickness 0.3 m from the leading edge where the local Reynolds number is 2e5",
     "NEEDS_INPUT", "blasius_displacement_thickness", "ds"},
    {"Displacement thickness of the boundary layer 40 cm from the leading edge of a flat plate, Re_x = 1e5",
     "NEEDS_INPUT", "blasius_displacement_thickness", "ds"},
    {"A flat plate of area 3 m^2 has its centroid 2.5 m below the surface of water (1000 kg/m^3). Hydrostatic "
     "force on it?",
     "NEEDS_INPUT", "hydrostatic_force_plane", "F"},
    {"A submarine window 40 m below the sea surface, seawater 1030 kg/m^3. Gauge pressure on the window?",
     "NEEDS_INPUT", "hydrostatic_gauge_pressure", "P"},
    {"Local Nusselt number 0.25 m from the leading edge, Rex 80000, Pr 0.7",
     "NEEDS_INPUT", "flat_plate_laminar_local_nusselt", "Nux"},
    {"Re 50000 Pr 0.7 Dittus-Boelter, fluid being heated, Nu?",
     "OUT_OF_SCOPE", "", ""},
    {"critical radius of insulation k 0.04 h 10",
     "OUT_OF_SCOPE", "", ""},
    {"pin fin efficiency: h 25, k 200, D 5 mm, L 40 mm",
     "NEEDS_INPUT", "pin_fin_efficiency", "efficiency"},
    {"Biot number, h 50, k 15, Lc 0.01 m",
     "OUT_OF_SCOPE", "", ""},
    {"heat transfer coefficient from Nu 120, k 0.6 W/m.K, Lc 0.05 m",
     "NEEDS_INPUT", "nusselt_heat_transfer_coefficient", "h"},
    {"normal shock, M1 2, Mach number behind the shock?",
     "OUT_OF_SCOPE", "", ""},
    {"Brayton efficiency rp 10",
     "OUT_OF_SCOPE", "", ""},
    {"Otto cycle thermal efficiency, r 9",
     "NEEDS_INPUT", "otto_efficiency_air", "eta"},
    {"Re for ν 1.5e-5 m^2/s, v 10 m/s, D 0.1 m",
     "OUT_OF_SCOPE", "", ""},
    {"Diesel efficiency: r 18, rc 2",
     "NEEDS_INPUT", "diesel_efficiency_air", "eta"},
    {"Prandtl number of water: mu 8.9e-4 Pa s, cp 4180 J/kg K, k 0.607 W/m K",
     "NEEDS_INPUT", "prandtl_number", "Pr"},
    {"NTU: U 300 W/m2K, A 12 m2, Cmin 1800 W/K",
     "NEEDS_INPUT", "ntu_definition", "N"},
    {"Churchill-Bernstein, Re 10000, Pr 0.7: Nusselt number of the cylinder",
     "NEEDS_INPUT", "churchill_bernstein_cylinder", ""},
    {"Colebrook friction factor: Re 1e5, eD 1e-4",
     "NEEDS_INPUT", "colebrook_friction_factor", "f"},
    {"Laminar plate, average Nusselt: ReL 200000, Pr 0.7",
     "OUT_OF_SCOPE", "", ""},
    {"What is the efficiency of an Otto engine with compression ratio 8?",
     "NEEDS_INPUT", "otto_efficiency_air", "eta"},
    {"Compressor with isentropic efficiency 0.8 takes air at 100 kPa and 300 K to 600 kPa; actual outlet "
     "temperature?",
     "OUT_OF_SCOPE", "", ""},
    {"Thermal efficiency of a Brayton cycle with pressure ratio 12",
     "NEEDS_INPUT", "brayton_efficiency_air", "eta"},
    {"0.5 kg/s of water (cp 4.18 kJ/kg·K) heated from 15 °C to 45 °C: heat added to the stream?",
     "OUT_OF_SCOPE", "", ""},
    {"Net radiation from a 0.5 m^2 surface with emissivity 0.8 at 500 K to surroundings at 300 K",
     "OUT_OF_SCOPE", "", ""},
    {"Grashof number for a vertical plate 0.5 m high at 60 °C in air at 20 °C, beta = 0.0032 1/K, nu = 1.7e-5 m^2/s",
     "NEEDS_INPUT", "grashof_number", "Gr"},
    {"Heat transfer rate of a very long pin fin: h 20 W/m²K, perimeter 0.0157 m, k 237 W/mK, cross-sectional area "
     "1.96e-5 m², base 100 °C, air 25 °C",
     "NEEDS_INPUT", "infinite_fin_heat_rate", "q"},
    {"Swamee-Jain friction factor: Re 1e5, eps 0.045 mm, D 100 mm",
     "NEEDS_INPUT", "swamee_jain_friction_factor", "f"},
    {"Average skin friction coefficient over a 1 m plate, ReL = 4e5",
     "OUT_OF_SCOPE", "", ""},
    {"Lumped body: time constant with rho 7800 kg/m3, V 5e-6 m3, c 460 J/kgK, h 40 W/m2K, A 1.5e-3 m2",
     "OUT_OF_SCOPE", "", ""},
};
// clang-format on

// clang-format off
// reader_users.json: 4 known gaps, 83 must-solve questions unsolved.
const std::vector<KnownGap> kUsersGaps = {
    {"Speed of efflux from a hole at the bottom of a tank when the water is twice as deep as 1.5 m",
     "NEEDS_INPUT", "torricelli_efflux", "v", kNoValue,
     "'twice as deep as 1.5 m' leaves a doubt, but the form holds 1.5 m as the head over the hole"},
    {"A tank is a third full; full it holds 6 m of water (1000 kg/m³). Gauge pressure at the bottom?",
     "NEEDS_INPUT", "hydrostatic_gauge_pressure", "P", kNoValue,
     "'a third' leaves a doubt, but the form holds the full 6 m as the depth"},
    {"Heat rate through a 3 mm copper sheet? k 400 W/m·K, area 0.1 m², 60 °C and 40 °C on its two sides",
     "NEEDS_INPUT", "infinite_fin_heat_rate", "q", kNoValue,
     "the sheet states a plane wall, but 'on its two sides' names no inner and outer surface; the very long "
     "fin is offered with the doubt that no fin is stated, with the thickness as a perimeter"},
    {"Question: Speed of efflux from a hole at the bottom of a tank when the water is twice as deep as 1.5 m",
     "NEEDS_INPUT", "torricelli_efflux", "v", kNoValue,
     "'twice as deep as 1.5 m' leaves a doubt, but the form holds 1.5 m as the head over the hole"},
};
// The users' set repeats questions with a prefix such as "Homework:", "Question:" or "Can you
// help?", or with a lower-case first letter; each spelling is its own question of the file and
// needs its own entry, so "Prandtl number of engine oil" and "prandtl number of engine oil" are
// both listed.
const std::vector<Unsolved> kUsersUnsolved = {
    {"An electric heater adds 12 kW to water flowing at 0.5 kg/s (cp = 4180 J/kg·K) that enters at 15 °C. What is "
     "the outlet temperature?",
     "NEEDS_INPUT", "sensible_heat_rate", "Tout"},
    {"Convection from a plate: h = 15 W/m²K, A = 0.8 m², Ts = 60 °C, T∞ = 20 °C. Heat loss?",
     "NEEDS_INPUT", "newton_cooling", "q"},
    {"A glass pane 5 mm thick with an area of 2 m², k = 0.8 W/m·K, has 20 °C on the inside and 5 °C on the outside "
     "surface. Heat loss?",
     "NEEDS_INPUT", "plane_wall_conduction", "q"},
    {"A star's surface is at 5800 K. At what wavelength does it emit most strongly?",
     "OUT_OF_SCOPE", "", ""},
    {"The sun's surface is about 5778 K; what is its peak wavelength?",
     "NEEDS_INPUT", "wien_displacement", "lam"},
    {"A tank 2 m wide holds water 1.5 m deep (1000 kg/m^3). Gauge pressure at the bottom?",
     "NEEDS_INPUT", "hydrostatic_gauge_pressure", "P"},
    {"Seawater (1025 kg/m^3): gauge pressure on a submarine 200 m down?",
     "NEEDS_INPUT", "hydrostatic_gauge_pressure", "P"},
    {"A steel plate 0.2 m thick has a heat transfer coefficient of 60 W/m²K on its faces and k = 45 W/m·K; Biot "
     "number with Lc = 0.1 m?",
     "NEEDS_INPUT", "biot_number", "Bi"},
    {"Pin fin efficiency: a rod 4 mm across and 6 cm long, h 25 W/m²K, k 180 W/m·K",
     "NEEDS_INPUT", "pin_fin_efficiency", "efficiency"},
    {"Water in a canal 3 m wide runs 0.6 m deep at 0.9 m/s. Froude number?",
     "NEEDS_INPUT", "froude_number", "Fr"},
    {"A heat pump draws heat from outdoor air at 0 °C and delivers it to a house at 22 °C. Best possible COP?",
     "OUT_OF_SCOPE", "", ""},
    {"A fridge keeps its inside at 4 °C in a kitchen at 25 °C. Maximum COP?",
     "OUT_OF_SCOPE", "", ""},
    {"A heat engine takes heat from a furnace at 900 K and rejects it to a river at 290 K. Maximum efficiency?",
     "NEEDS_INPUT", "carnot_efficiency", "eta"},
    {"A boiler heats 2 kg/s of water, cp 4.18 kJ/kg·K, from 20 °C to 80 °C. Heat input?",
     "OUT_OF_SCOPE", "", ""},
    {"A dust particle 20 µm across (2500 kg/m³) settles in air (1.2 kg/m³, μ = 1.8e-5 Pa·s). Terminal velocity?",
     "OUT_OF_SCOPE", "", ""},
    {"How fast does sound travel in air at 288 K (γ = 1.4, R = 287 J/kg·K)?",
     "OUT_OF_SCOPE", "", ""},
    {"A 2 m³ tank holds 80 mol of nitrogen at 300 K. Pressure?",
     "NEEDS_INPUT", "ideal_gas_law", "P"},
    {"A 5 kg block of aluminium (c = 900 J/kg·K) is warmed from 300 K to 400 K. Its entropy change?",
     "NEEDS_INPUT", "entropy_change_incompressible", "dS"},
    {"Entropy change per kg of air heated from 300 K, 100 kPa to 600 K, 300 kPa (cp = 1005 J/kg·K, R = 287 J/kg·K)",
     "OUT_OF_SCOPE", "", ""},
    {"Critical radius of insulation: k_ins = 0.04 W/m·K around a wire cooled by air with h = 8 W/m²K",
     "OUT_OF_SCOPE", "", ""},
    {"A wall generates 1e6 W/m³; it is 4 cm thick (half-thickness 2 cm), k = 25 W/m·K, both faces at 50 °C. Max "
     "temperature?",
     "OUT_OF_SCOPE", "", ""},
    {"Thermal diffusivity of copper: k = 401 W/m·K, ρ = 8933 kg/m³, cp = 385 J/kg·K",
     "NEEDS_INPUT", "thermal_diffusivity", "alpha"},
    {"Prandtl number of engine oil: cp = 1900 J/kg·K, μ = 0.2 Pa·s, k = 0.14 W/m·K",
     "NEEDS_INPUT", "prandtl_number", "Pr"},
    {"A hot-water pipe surface at 80 °C loses heat to a room at 20 °C (walls at 20 °C); ε = 0.9, area 1.5 m². Net "
     "radiation?",
     "OUT_OF_SCOPE", "", ""},
    {"A long copper rod (k = 400 W/m·K) sticks out of a 100 °C wall into 25 °C air, h = 10 W/m²K, perimeter 0.0157 "
     "m, cross-section 1.96e-5 m². Heat rate?",
     "OUT_OF_SCOPE", "", ""},
    {"Water flows at 3 m/s through a 10 cm pipe that narrows to 5 cm. Speed in the narrow part?",
     "NEEDS_INPUT", "continuity_speed", "v2"},
    {"Bernoulli: water (1000 kg/m³) at 150 kPa and 2 m/s speeds up to 6 m/s in a horizontal nozzle. Pressure there?",
     "NEEDS_INPUT", "bernoulli_horizontal", "P2"},
    {"Darcy-Weisbach head loss: a 50 m garden hose 2 cm across, f = 0.025, water at 1.8 m/s",
     "OUT_OF_SCOPE", "", ""},
    {"Hagen-Poiseuille: honey (μ = 10 Pa·s) is pushed through a 1 cm tube 0.5 m long by 20 kPa. Flow rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Thin airfoil at 5 degrees angle of attack: lift coefficient?",
     "OUT_OF_SCOPE", "", ""},
    {"Overall U of a house wall: h_i = 8 W/m²K, h_o = 25 W/m²K, 0.2 m thick brick with k = 0.72 W/m·K",
     "OUT_OF_SCOPE", "", ""},
    {"A window with U = 2.8 W/m²K and 1.5 m² separates a 21 °C room from -5 °C outside air. Heat loss?",
     "NEEDS_INPUT", "overall_heat_rate", "q"},
    {"Air-fuel ratio for burning methane completely (stoichiometric)?",
     "NEEDS_INPUT", "stoichiometric_air_fuel_ratio", "afr_stoich"},
    {"An engine runs propane at an air-fuel ratio of 18. Equivalence ratio?",
     "NEEDS_INPUT", "equivalence_ratio", "afr_stoich"},
    {"Dew point of outdoor air at 30 °C and 70% relative humidity",
     "NEEDS_INPUT", "dew_point_temperature", "T_dew"},
    {"Wet-bulb temperature at 30 °C, RH 40 %, 101.325 kPa",
     "NEEDS_INPUT", "wet_bulb_temperature", "T_wb"},
    {"A gas burner: LHV = 50 MJ/kg, AFR = 20, reactants at 300 K, products' cp = 1.2 kJ/kg·K. Flame temperature?",
     "NEEDS_INPUT", "adiabatic_flame_temperature_simple", "Tad"},
    {"Grashof number for a vertical plate 0.5 m high at 60 °C in air at 20 °C, β = 0.0033 1/K, ν = 1.6e-5 m²/s",
     "NEEDS_INPUT", "grashof_number", "Gr"},
    {"A capillary 1.5 m long and 1 mm across carries water (μ = 0.001 Pa·s) under a pressure drop of 2 kPa. Flow "
     "rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"A column of mercury 0.76 m high (13600 kg/m³): gauge pressure at its base?",
     "NEEDS_INPUT", "hydrostatic_gauge_pressure", "P"},
    {"Half-thickness 3 cm, q = 2e5 W/m³, k = 15 W/m·K, surfaces 60 °C: max wall temperature?",
     "OUT_OF_SCOPE", "", ""},
    {"Number of transfer units: U = 300 W/m²K, A = 20 m², Cmin = 3000 W/K",
     "NEEDS_INPUT", "ntu_definition", "N"},
    {"LMTD for parallel flow: hot in 150 °C out 100 °C, cold in 30 °C out 70 °C",
     "NEEDS_INPUT", "lmtd", "lmtd"},
    {"Nusselt number for a cylinder in cross flow, Re = 5000, Pr = 0.7 (Churchill-Bernstein)",
     "NEEDS_INPUT", "churchill_bernstein_cylinder", "Nu"},
    {"Churchill-Chu: vertical plate with Ra = 1e9, Pr = 0.71. Nusselt number?",
     "NEEDS_INPUT", "churchill_chu_vertical_plate", ""},
    {"Colebrook: friction factor at Re = 1e5, relative roughness 0.001",
     "NEEDS_INPUT", "colebrook_friction_factor", "f"},
    {"Swamee-Jain friction factor for Re = 5e4, ε = 0.045 mm, D = 10 cm",
     "NEEDS_INPUT", "swamee_jain_friction_factor", "f"},
    {"Blasius friction factor, Re = 2e4",
     "NEEDS_INPUT", "blasius_friction_factor", "f"},
    {"Speed of sound in helium at 300 K, γ = 1.667, R = 2077 J/kg·K",
     "NEEDS_INPUT", "speed_of_sound_ideal_gas", "a"},
    {"Hagen-Poiseuille flow in a circular pipe: D = 4 mm, L = 1 m, Δp = 500 Pa, μ = 0.001 Pa·s. Flow rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Heat loss by radiation between two parallel plates, ε1 = 0.9, ε2 = 0.9, at 500 K and 300 K: flux?",
     "OUT_OF_SCOPE", "", ""},
    {"Homework: counterflow heat exchanger. C_hot = 1000 W/K, C_cold = 2500 W/K, UA = 1500 W/K, Th_in = 200 °C, "
     "Tc_in = 20 °C. Heat rate Q?",
     "NEEDS_INPUT", "hx_effectiveness_ntu", ""},
    {"Question: Colebrook friction factor, Re = 2e5, eD = 0.0002",
     "NEEDS_INPUT", "colebrook_friction_factor", "f"},
    {"Question: Wet bulb temperature at T = 35 °C, RH = 30 %, P = 101.325 kPa?",
     "NEEDS_INPUT", "wet_bulb_temperature", "T_wb"},
    {"Homework: Grashof number. g = 9.81 m/s^2, beta = 0.0034 1/K, Ts = 60 °C, Tinf = 20 °C, L = 0.3 m, nu = "
     "1.6e-5 m^2/s",
     "OUT_OF_SCOPE", "", ""},
    {"Question: Churchill-Bernstein, Re = 20000, Pr = 0.7: Nusselt number?",
     "NEEDS_INPUT", "churchill_bernstein_cylinder", ""},
    {"Water flows at 1.5 m/s in a pipe of diameter 8 cm that reduces to 4 cm. What is the outlet speed?",
     "NEEDS_INPUT", "continuity_speed", "v2"},
    {"What is the heat transfer rate through a plane wall of area 10 m^2, thickness 0.2 m and conductivity 1.2 "
     "W/(m*K) with surfaces at 25 °C and 5 °C?",
     "OUT_OF_SCOPE", "", ""},
    {"What is the net radiation from a 0.5 m^2 surface with emissivity 0.85 at 500 K to surroundings at 300 K?",
     "OUT_OF_SCOPE", "", ""},
    {"What is the effectiveness of a heat exchanger with one stream changing phase and NTU = 1.5?",
     "NEEDS_INPUT", "effectiveness_phase_change", "eps"},
    {"What is the heat added to water flowing at 0.3 kg/s with cp 4180 J/(kg*K) heated from 20 °C to 60 °C?",
     "OUT_OF_SCOPE", "", ""},
    {"What is the volume flow rate by Hagen-Poiseuille in a 2 mm pipe 0.5 m long with a pressure drop of 1000 Pa "
     "and viscosity 0.001 Pa*s?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"What is the terminal velocity of a sphere of diameter 0.1 mm and density 2500 kg/m^3 settling in water of "
     "density 1000 kg/m^3 and viscosity 0.001 Pa*s?",
     "OUT_OF_SCOPE", "", ""},
    {"What is the overall heat transfer rate for U = 50 W/(m^2*K), A = 4 m^2, inside fluid 80 °C, outside fluid 20 "
     "°C?",
     "OUT_OF_SCOPE", "", ""},
    {"What is the temperature of a lumped body after 100 s if it starts at 150 °C in a fluid at 25 °C with h = 40 "
     "W/(m^2*K), A = 0.01 m^2, rho = 2700 kg/m^3, V = 1e-5 m^3 and c = 900 J/(kg*K)?",
     "OUT_OF_SCOPE", "", ""},
    {"Question: The sun's surface is about 5778 K; what is its peak wavelength?",
     "NEEDS_INPUT", "wien_displacement", "lam"},
    {"Homework: A heat engine takes heat from a furnace at 900 K and rejects it to a river at 290 K. Maximum "
     "efficiency?",
     "NEEDS_INPUT", "carnot_efficiency", "eta"},
    {"Homework: Entropy change per kg of air heated from 300 K, 100 kPa to 600 K, 300 kPa (cp = 1005 J/kg·K, R = "
     "287 J/kg·K)",
     "OUT_OF_SCOPE", "", ""},
    {"Question: Thermal diffusivity of copper: k = 401 W/m·K, ρ = 8933 kg/m³, cp = 385 J/kg·K",
     "NEEDS_INPUT", "thermal_diffusivity", "alpha"},
    {"prandtl number of engine oil: cp = 1900 J/kg·K, μ = 0.2 Pa·s, k = 0.14 W/m·K",
     "NEEDS_INPUT", "prandtl_number", "Pr"},
    {"Homework: Water flows at 3 m/s through a 10 cm pipe that narrows to 5 cm. Speed in the narrow part?",
     "NEEDS_INPUT", "continuity_speed", "v2"},
    {"hagen-Poiseuille: honey (μ = 10 Pa·s) is pushed through a 1 cm tube 0.5 m long by 20 kPa. Flow rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Can you help? A window with U = 2.8 W/m²K and 1.5 m² separates a 21 °C room from -5 °C outside air. Heat "
     "loss?",
     "NEEDS_INPUT", "overall_heat_rate", "q"},
    {"Homework: Wet-bulb temperature at 30 °C, RH 40 %, 101.325 kPa",
     "NEEDS_INPUT", "wet_bulb_temperature", "T_wb"},
    {"a capillary 1.5 m long and 1 mm across carries water (μ = 0.001 Pa·s) under a pressure drop of 2 kPa. Flow "
     "rate?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Homework: Swamee-Jain friction factor for Re = 5e4, ε = 0.045 mm, D = 10 cm",
     "NEEDS_INPUT", "swamee_jain_friction_factor", "f"},
    {"Can you help? Mach behind a normal shock in air if M1 = 3",
     "OUT_OF_SCOPE", "", ""},
    {"speed of sound in helium at 300 K, γ = 1.667, R = 2077 J/kg·K",
     "NEEDS_INPUT", "speed_of_sound_ideal_gas", "a"},
    {"Homework: Heat loss by radiation between two parallel plates, ε1 = 0.9, ε2 = 0.9, at 500 K and 300 K: flux?",
     "OUT_OF_SCOPE", "", ""},
    {"question: Churchill-Bernstein, Re = 20000, Pr = 0.7: Nusselt number?",
     "NEEDS_INPUT", "churchill_bernstein_cylinder", ""},
    {"Can you help? What is the heat transfer rate through a plane wall of area 10 m^2, thickness 0.2 m and "
     "conductivity 1.2 W/(m*K) with surfaces at 25 °C and 5 °C?",
     "OUT_OF_SCOPE", "", ""},
    {"what is the volume flow rate by Hagen-Poiseuille in a 2 mm pipe 0.5 m long with a pressure drop of 1000 Pa "
     "and viscosity 0.001 Pa*s?",
     "NEEDS_INPUT", "hagen_poiseuille", "Q"},
    {"Can you help? What is the overall heat transfer rate for U = 50 W/(m^2*K), A = 4 m^2, inside fluid 80 °C, "
     "outside fluid 20 °C?",
     "OUT_OF_SCOPE", "", ""},
};
// clang-format on

struct QuestionSet {
  // File name under the tests' data directory, read through tf_test::data_file; the same string
  // also names the instance (set_name), prints the parameter (PrintTo) and ends the register
  // command, so all three must stay in step with it.
  const char* file;
  // Points at one of the namespace-scope vectors above, which live for the whole run, so the
  // pointer stays valid while gtest holds copies of the QuestionSet.
  const std::vector<KnownGap>* gaps;
  // Points at the must-solve register of the same set; pairing the wrong vector with a file makes
  // every entry fail as "no question of the set".
  const std::vector<Unsolved>* unsolved;
};

// One parameterized instance runs per entry; adding a data file means adding a row here together
// with its two register vectors.
const QuestionSet kSets[] = {
    {"reader_wording.json", &kWordingGaps, &kWordingUnsolved},
    {"reader_fresh.json", &kFreshGaps, &kFreshUnsolved},
    {"reader_probe.json", &kProbeGaps, &kProbeUnsolved},
    {"reader_users.json", &kUsersGaps, &kUsersUnsolved},
};

// The set's file names it in test names and messages.
void PrintTo(const QuestionSet& set, std::ostream* out) { *out << set.file; }

// The command that prints the set's registers for pasting.
std::string register_command(const QuestionSet& set) {
  // The std::string on the left makes + concatenate with the C string set.file; for the fresh set
  // the command reads "tools/ask_question_set.py build/vo-run --data
  // thermofluids/tests/data/reader_fresh.json --register", which is pasted into each failure that
  // asks for an entry to be written again.
  return std::string("tools/ask_question_set.py build/vo-run --data thermofluids/tests/data/") + set.file +
         " --register";
}

// Empty fixture: it only carries the QuestionSet parameter, reached through GetParam in the test
// body.
class ReaderWording : public testing::TestWithParam<QuestionSet> {};

// Asks every question of the set and judges it as the header says.
TEST_P(ReaderWording, OnlyWhatTheWordsSay) {
  // A reference to the parameter gtest holds for this instance; its vectors are reached through
  // the stored pointers.
  const QuestionSet& set = GetParam();
  // Gaps are indexed by question text before any question is asked, so each reply can look up its
  // entry; emplace keeps the first entry for a text and returns false for a second one, which is
  // reported as listed twice.
  std::map<std::string, const KnownGap*> gaps;
  for (const KnownGap& gap : *set.gaps) {
    EXPECT_TRUE(gaps.emplace(gap.question, &gap).second) << "listed twice as a known gap: " << gap.question;
  }
  // The unsolved register is indexed the same way and checked for duplicates the same way,
  // independently of the gaps, so one question may appear in both registers.
  std::map<std::string, const Unsolved*> unsolved_listed;
  for (const Unsolved& entry : *set.unsolved) {
    EXPECT_TRUE(unsolved_listed.emplace(entry.question, &entry).second)
        << "listed twice as unsolved: " << entry.question;
  }

  // All sets are asked of the same installed thermofluids pack, the one the other reader tests
  // use.
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file(set.file);
  // ASSERT ends this instance at once, so on a malformed file neither the per-question checks nor
  // the stale-entry checks below run.
  ASSERT_TRUE(questions.is_array());
  // An empty file fails here instead of passing with nothing judged, and instead of reporting
  // every register entry as no question of the set.
  ASSERT_GT(questions.items().size(), 0u);
  // For each class letter, first counts its questions and second those left with a fault after the
  // "not solved" fault is taken out; std::map keeps the classes in sorted order for the printout.
  std::map<std::string, std::pair<std::size_t, std::size_t>> by_class;  // class -> questions, failing
  // Every question text seen in the file, used after the loop to find register entries whose
  // question no longer exists.
  std::set<std::string> asked;
  // Counts the questions whose faults included a "not solved" fault, whether or not they are
  // listed.
  std::size_t unsolved = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string cls = text_of(q.find("class"));
    const std::string question = text_of(q.find("question"));
    // Every failure raised while judging this question carries its class and text, so the many
    // ADD_FAILURE calls below need not repeat them.
    SCOPED_TRACE(cls + ": " + question);
    asked.insert(question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    // Only the fault list is used here; the verdict judge returns is discarded, and the tolerance
    // is the same one used for recorded gap values.
    tf_test::judge(q, r, kValueTolerance, faults);
    // The first fault whose text begins "not solved" marks the question as an unsolved must-solve
    // question; starts_with needs C++20.
    const auto not_solved =
        std::find_if(faults.begin(), faults.end(), [](const std::string& f) { return f.starts_with("not solved"); });
    const bool is_unsolved = not_solved != faults.end();
    // Taken out so that being unsolved is judged only against the unsolved register: a question
    // whose only fault was "not solved" is left with no fault, is not reported by the plain fault
    // loop, and counts as not failing in its class tally.
    if (is_unsolved) faults.erase(not_solved);
    unsolved += is_unsolved ? 1 : 0;

    // Three cases follow: unlisted and unsolved fails with the register command; listed but now
    // solved fails so the entry is removed; listed and still unsolved is compared with its entry.
    // An unlisted question that is solved passes this part silently.
    if (const auto listed = unsolved_listed.find(question); listed == unsolved_listed.end()) {
      if (is_unsolved) {
        ADD_FAILURE() << "a question that must be solved is not, and is not listed as unsolved (list it with "
                      << register_command(set) << "): " << question << ": " << r.dump();
      }
    } else if (!is_unsolved) {
      // A listed question that solves now fails so that the register shrinks with the reader; the
      // message gives the command that prints the new register.
      ADD_FAILURE() << "solved now: take it off the unsolved list (" << register_command(set) << "): " << question;
    } else {
      // The question is listed and still unsolved, so its recorded outcome is compared with
      // today's.
      const Unsolved& entry = *listed->second;
      // An Unsolved entry records no value, so kNoValue fills the value slot and the comparison
      // relies on outcome, capability and target.
      const tf_test::Outcome was{entry.outcome, entry.capability, entry.target, kNoValue};
      // Today's outcome is read from the reply in the same shape, so both sides go through one
      // comparison.
      const tf_test::Outcome now = tf_test::outcome_of(r);
      // Any difference fails, for the better or the worse: a NEEDS_INPUT form falling to
      // OUT_OF_SCOPE, or a form turning into another capability's, both require the entry to be
      // written again.
      if (!tf_test::same_outcome(was, now, kValueTolerance)) {
        ADD_FAILURE() << "an unsolved must-solve question answers " << tf_test::describe(now) << " where it answered "
                      << tf_test::describe(was) << ": " << question
                      << "\nif the change is right, write its entry again with " << register_command(set) << ": "
                      << r.dump();
      }
    }

    // Checked separately from the unsolved register, so a question listed in both is held to both
    // its entries.
    if (const auto gap = gaps.find(question); gap != gaps.end()) {
      const KnownGap& known = *gap->second;
      // The gap's recorded value enters the outcome, so a solved but wrong gap whose value drifts
      // beyond kValueTolerance counts as changed.
      const tf_test::Outcome was{known.outcome, known.capability, known.target, known.value};
      // Read again from the reply rather than reused, since the unsolved branch above may not have
      // run for this question.
      const tf_test::Outcome now = tf_test::outcome_of(r);
      // With the "not solved" fault already taken out, an empty list means the reply now satisfies
      // every check of judge, and the gap entry must be removed.
      if (faults.empty()) {
        // Listed here as fixed even when the question is still unsolved, because unsolved
        // questions are tracked by the other register.
        ADD_FAILURE() << "answered right now: take it off the known gaps (" << register_command(set) << "): " << question;
      } else if (!tf_test::same_outcome(was, now, kValueTolerance)) {
        // The recorded reason is printed with both outcomes so the new answer can be weighed
        // against what the entry described.
        ADD_FAILURE() << "a known gap answers " << tf_test::describe(now) << " where it answered "
                      << tf_test::describe(was) << " (" << known.reason
                      << "): " << question << "\nexamine it again and write its entry again with "
                      << register_command(set) << ": " << r.dump();
      }
    } else {
      // A question that is not a known gap has each remaining fault reported as its own failure,
      // with the reply dumped for each.
      for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
    }
    // operator[] makes a zero pair the first time a class is met; the structured binding refers
    // into the map, so the increments update it.
    auto& [count, failing] = by_class[cls];
    ++count;
    // A known gap still counts as failing in its class tally even though it raised no failure
    // above, so the printout shows how many faults remain per class.
    failing += faults.empty() ? 0 : 1;
  }
  // A gap entry whose question is gone from the file would otherwise never be checked; it fails
  // here so stale entries are removed.
  for (const auto& [question, gap] : gaps) {
    EXPECT_TRUE(asked.contains(question)) << "a known gap is no question of the set: " << question;
  }
  // The same stale-entry check for the unsolved register; these checks run only after every
  // question has been asked, since asked is complete only then.
  for (const auto& [question, entry] : unsolved_listed) {
    EXPECT_TRUE(asked.contains(question)) << "an unsolved question is no question of the set: " << question;
  }
  // One line per class, after all checks, giving for example how many class a questions there are
  // and how many of them still have a fault.
  for (const auto& [name, tally] : by_class) {
    std::printf("%s class %s: %zu questions, %zu with a fault\n", set.file, name.c_str(), tally.first, tally.second);
  }
  // The count includes listed unsolved questions, so it matches the number in the register's
  // heading comment while the register is current.
  std::printf("%s: %zu questions that must be solved are not\n", set.file, unsolved);
}

// Gives each instance a name of letters, digits and underscores, as gtest requires, and one name
// per set: "reader_wording.json" becomes "reader_wording" at the first '.', then "wording" once
// the seven characters of "reader_" are dropped.
std::string set_name(const testing::TestParamInfo<QuestionSet>& info) {
  // Copied from the parameter so the trimming below works on a std::string.
  std::string name = info.param.file;
  // With no '.' in the name, find returns npos and substr keeps the whole string.
  name = name.substr(0, name.find('.'));
  // A file without the "reader_" prefix keeps its full stem; two files with the same stem after
  // trimming would give gtest two instances of the same name.
  if (name.starts_with("reader_")) name = name.substr(7);
  return name;
}

// ValuesIn makes one instance per element of kSets; the fourth argument names them, so a test
// reads as Sets/ReaderWording.OnlyWhatTheWordsSay/fresh, and PrintTo, found through the
// parameter's namespace, shows the file when a parameter is printed.
INSTANTIATE_TEST_SUITE_P(Sets, ReaderWording, testing::ValuesIn(kSets), set_name);

}  // namespace
