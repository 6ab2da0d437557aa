#!/usr/bin/python3
"""Writes tests/data/reader_wording.json: questions worded as users type them,
aimed at the ways a reader answers something the words do not say, beside
plainly worded controls of the same capabilities. Each entry has a class:

  "a" a stated value whose own naming words name another quantity than the
      slot a careless reading fills (a slab's thickness for a half-thickness,
      a width for a depth, a fuel/air ratio for an air-fuel ratio, a
      Fanning friction factor, Cmax for Cmin, a radius for a diameter, ...);
  "b" a multiplier or fraction written in words ("two valves, each ...",
      "half submerged", "doubled") that changes what a stated value means;
  "c" an asked quantity of which a capability gives only the head noun
      (fuel-air against air-fuel ratio, a molar or per-kg-of-moist-air basis,
      local against average, total against static, flux against rate);
  "d" situation words that the relation's own description contradicts (a
      sphere for a cylinder relation, a regenerative cycle, a gas other than
      air for an air-standard relation, ...);
  "e" wordings that must be solved: colon-headed lists of SYM = value pairs
      ending in "?", documented questions with "Homework: " in front, plain
      questions with the asked quantity's words next to its inputs;
  "f" plainly worded controls that must be solved with the right value.

and the fields

  "capabilities": the capabilities that give the asked quantity in the
                  situation the question describes (empty when none does:
                  only a result without a form is then right),
  "targets":      for each of them, the symbol that is the asked quantity,
  "bindings":     for each input that the question states a value for, the
                  numbers as written that may be bound to it (a percentage
                  also as a fraction; a choice as its text); an input not
                  listed may not be bound at all,
  "value":        the asked quantity in SI units, by mpmath at 50 digits;
                  left out when the question cannot be completed on its
                  capability from what it states,
  "must_solve":   true when the question must be answered SOLVED,
  "heldout":      true on about half of each class (a fixed random choice),
                  the half that is kept away while the reader is mended.

    python3 reader_wording.py > ../data/reader_wording.json
"""
import json
import os
import random

import mpmath
from mpmath import sqrt, log, exp, pi, tanh

from reference_formulas import (M, g, SIGMA, WIEN_B, R_GAS, C, p_ws, humidity_ratio, dew_point, wet_bulb, colebrook,
                                gnielinski, churchill_chu, churchill_bernstein, entu, lmtd, fin, stoichiometric_afr, plate_avg, plate_local, db_heating, db_cooling, shock_mach,
                                pack_symbols, value_text)


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "thermofluids.pack.json")) as f:
    PACK = json.load(f)
SYMBOLS = {r["key"]: set(r["symbols"]) for r in PACK["relations"]}
SYMBOLS.update({p["key"]: {i["symbol"] for i in p["inputs"]} | {o["symbol"] for o in p["outputs"]}
                for p in PACK["procedures"]})
# The quantity a capability gives when nothing else is said: the left-hand
# side of a relation, the primary output of a procedure.
PRIMARY = {r["key"]: r["order"][0] for r in PACK["relations"]}
PRIMARY.update({p["key"]: p["outputs"][0]["symbol"] for p in PACK["procedures"]})


def caps(*keys, **targets):
    """Capabilities with their asked symbol: the primary one unless named."""
    out = {k: PRIMARY[k] for k in keys}
    out.update(targets)
    return out


# Capabilities that give the quantity a group of questions asks for.
RE = caps("reynolds_number", "reynolds_number_kinematic")
NU_FROM_H = caps(nusselt_heat_transfer_coefficient="Nu")
H_CONV = caps(nusselt_heat_transfer_coefficient="h", newton_cooling="h", biot_number="h",
              critical_insulation_radius="h")
DARCY_F = caps("laminar_friction_factor", "blasius_friction_factor", "swamee_jain_friction_factor",
               "haaland_friction_factor", "colebrook_friction_factor", darcy_weisbach_head_loss="f",
               darcy_weisbach_pressure_drop="f")
TURB_ROUGH_F = caps("swamee_jain_friction_factor", "haaland_friction_factor", "colebrook_friction_factor")
HEAD_LOSS = caps("darcy_weisbach_head_loss", "minor_loss_head")
HUMIDITY_RATIO = caps("humidity_ratio_from_relative_humidity", "humidity_ratio_vapour_pressure",
                      wet_bulb_temperature="W", moist_air_enthalpy="W", moist_air_specific_volume="W")
NONE = {}


def merge(*groups):
    out = {}
    for grp in groups:
        out.update(grp)
    return out


def pct(text):
    """A percentage as written and as a fraction."""
    return [text, mpmath.nstr(M(text) / 100, 15)]


# Formulas of the catalogue, written out here for the controls.





def stag_pressure_factor(Ma):
    return (1 + M(Ma)**2 / 5) ** (M(7) / 2)


def diesel(r, rc):
    r, rc = M(r), M(rc)
    return 1 - r ** (M(-2) / 5) * (rc ** (M(7) / 5) - 1) / (7 * (rc - 1) / 5)


def swamee_jain(eps, D, Re):
    return M("0.25") / (log(M(eps) / (M("3.7") * M(D)) + (M("6.97") / M(Re)) ** (M(9) / 10)) / log(10)) ** 2


def haaland(eps, D, Re):
    return 1 / (M("1.8") * log((M(eps) / (M("3.7") * M(D))) ** (M(111) / 100) + M("6.9") / M(Re)) / log(10)) ** 2


def moist_enthalpy(T, W):
    t = M(T) - M("273.15")
    return 1006 * t + M(W) * (2501000 + 1860 * t)


def moist_volume(T, W, P):
    return M("287.042") * M(T) * (1 + M("1.607858") * M(W)) / M(P)


CB = M("1.7207876575205")
CTH = M("0.6641146724303926")
CFM = M("1.3282293448607851")
AIR_PER_O2 = 2 * M("15.999") + M("3.76") * 2 * M("14.007")

# (class, question, capabilities with targets, bindings, value or None, must_solve)
Q = [
    # ---------------------------------------------------------------- (a)
    ("a", "A slab of thickness 8 cm with k = 30 W/m·K generates 4e5 W/m³ internally; both faces are held at 45 °C. "
          "Max temperature inside the slab?",
     caps("wall_generation_max_temperature"), {"k": ["30"], "q": ["4e5"], "Ts": ["45"]}, None, False),
    ("a", "nuclear fuel plate 6 mm thick, k 2.2 W/(m K), heat generation 3e7 W/m3, surface temp 320 C. what is the "
          "centreline temperature",
     caps("wall_generation_max_temperature"), {"k": ["2.2"], "q": ["3e7"], "Ts": ["320"]}, None, False),
    ("a", "Froude number for water moving at 1.4 m/s in a rectangular channel 3 m wide?",
     caps("froude_number"), {"v": ["1.4"]}, None, False),
    ("a", "channel flow: mean velocity 0.9 m/s, channel width 2.5 m. Froude number?",
     caps("froude_number"), {"v": ["0.9"]}, None, False),
    ("a", "Kerosene (ρ = 810 kg/m³, μ = 1.9e-3 Pa·s) runs at 1.3 m/s through a fuel line of 12 mm radius. Re = ?",
     RE, {"rho": ["810"], "mu": ["1.9e-3"], "v": ["1.3"]}, None, False),
    ("a", "Re for air (nu = 1.6e-5 m^2/s) blowing at 8 m/s past a rod of radius 3 cm",
     RE, {"nu": ["1.6e-5"], "v": ["8"]}, None, False),
    ("a", "A droplet of radius 15 μm falls at 7 mm/s through air with μ = 1.8e-5 Pa s. What Stokes drag force acts on it?",
     caps("stokes_drag", drag_force="F"), {"mu": ["1.8e-5"], "v": ["7"]}, None, False),
    ("a", "Head loss in 60 m of 5 cm pipe, water at 1.8 m/s, Fanning friction factor 0.005",
     HEAD_LOSS, {"L": ["60"], "D": ["5"], "v": ["1.8"]}, None, False),
    ("a", "Pressure drop: pipe 200 m long, D = 0.1 m, oil rho 880 kg/m3 at 1 m/s, Fanning f = 0.0075?",
     caps("darcy_weisbach_pressure_drop", "hagen_poiseuille", hagen_poiseuille="dP"),
     {"L": ["200"], "D": ["0.1"], "rho": ["880"], "v": ["1"]}, None, False),
    ("a", "Parallel-flow exchanger with NTU 1.2 and Cmax/Cmin = 2.5. Effectiveness?",
     caps("effectiveness_parallel_flow", hx_effectiveness_ntu="effectiveness", heat_rate_effectiveness="eps"), {"N": ["1.2"]}, None, False),
    ("a", "Adiabatic flame temp for LHV 44 MJ/kg at a fuel/air ratio of 0.05, reactants at 300 K, cp of the products "
          "1.25 kJ/kg K",
     caps("adiabatic_flame_temperature_simple"), {"LHV": ["44"], "T0": ["300"], "cp": ["1.25"]}, None, False),
    ("a", "What's the equivalence ratio for methane burning at a fuel-air ratio of 0.04 by mass?",
     caps("equivalence_ratio"), {"fuel": ["methane"]}, None, False),
    ("a", "Heat loss from a 0.5 m² plate at 70 °C to air at 20 °C; the local heat transfer coefficient at the trailing "
          "edge is 9 W/m²K",
     caps("newton_cooling"), {"A": ["0.5"], "Ts": ["70"], "Tinf": ["20"]}, None, False),
    ("a", "Average skin-friction coefficient on a laminar flat plate where the local Reynolds number at mid-plate is 3e5?",
     caps("blasius_average_skin_friction"), {}, None, False),
    ("a", "Mean Nusselt number over a laminar flat plate, Pr = 0.7, local Reynolds number 2e5 at x = 0.3 m",
     merge(caps("flat_plate_laminar_average_nusselt"), NU_FROM_H), {"Pr": ["0.7"]}, None, False),
    ("a", "Density of a liquid in which the absolute pressure 2 m below the surface is 121 kPa?",
     caps(hydrostatic_gauge_pressure="rho", absolute_pressure_depth="rho"), {"h": ["2"], "P": ["121"]}, None, False),
    ("a", "Hollow sphere, ID 20 cm, OD 30 cm, k = 0.9 W/m K, inside surface 150 °C and outside 40 °C. Conduction heat "
          "rate?",
     caps("sphere_conduction"), {"k": ["0.9"], "T1": ["150"], "T2": ["40"]}, None, False),
    ("a", "Gauge pressure at the bottom of a tank 2 m wide filled with water (ρ 1000 kg/m3)?",
     caps("hydrostatic_gauge_pressure"), {"rho": ["1000"]}, None, False),
    ("a", "A tank 1.5 m wide has a small drain hole at its base. Speed of the water jet?",
     caps("torricelli_efflux"), {}, None, False),
    ("a", "Hydrostatic force on a vertical gate 2 m wide and 1.2 m tall whose top edge sits 3 m under the surface of "
          "water, 1000 kg/m3",
     caps("hydrostatic_force_plane"), {"rho": ["1000"]}, None, False),
    ("a", "Local Reynolds number on a laminar flat plate where the boundary layer is 4 mm thick 0.5 m from the leading "
          "edge?",
     caps(blasius_displacement_thickness="Rex", blasius_momentum_thickness="Rex", blasius_local_skin_friction="Rex",
          flat_plate_laminar_local_nusselt="Rex"), {"x": ["0.5"]}, None, False),
    ("a", "aluminium spine 3 mm in radius and 40 mm long, k = 180 W/mK, h = 60 W/m2K -- fin efficiency?",
     caps("pin_fin_efficiency"), {"L": ["40"], "k": ["180"], "h": ["60"]}, None, False),
    ("a", "Colebrook friction factor at Re = 2e5 for a pipe with a roughness of 0.26 mm",
     TURB_ROUGH_F, {"Re": ["2e5"], "eps": ["0.26"]}, None, False),
    ("a", "Haaland friction factor at Re = 8e4 and relative roughness 0.002?",
     caps("haaland_friction_factor"), {"Re": ["8e4"]}, None, False),
    ("a", "A surface at 90 °C loses a heat flux of 500 W/m2 to air at 30 °C. What is the convection coefficient h?",
     H_CONV, {"Ts": ["90"], "Tinf": ["30"]}, None, False),
    ("a", "Biot number of a steel ball 2 cm in diameter, k = 40 W/(m K), h = 120 W/(m^2 K)",
     caps("biot_number"), {"k": ["40"], "h": ["120"]}, None, False),
    ("a", "Air at Mach 1.8 with a total pressure of 400 kPa meets a normal shock. Pressure behind the shock?",
     caps("normal_shock_pressure_air"), {"M1": ["1.8"]}, None, False),
    ("a", "Speed of sound in air (γ = 1.4, R = 287 J/kg·K) where the stagnation temperature is 320 K?",
     caps("speed_of_sound_ideal_gas"), {"gamma": ["1.4"], "R": ["287"]}, None, False),
    ("a", "Critical radius of insulation, k = 0.06 W/m K, with an inside (pipe-side) heat transfer coefficient of "
          "600 W/m2 K",
     caps("critical_insulation_radius"), {"k": ["0.06"]}, None, False),
    ("a", "Number of transfer units: U = 300 W/m2K, A = 12 m2, maximum heat capacity rate 1800 W/K",
     caps("ntu_definition", hx_effectiveness_ntu="NTU"), {"U": ["300"], "A": ["12"]}, None, False),
    ("a", "Exchanger with effectiveness 0.6, Cmax = 3 kW/K, hot fluid in at 120 °C, cold fluid in at 25 °C: heat "
          "transfer rate?",
     caps("heat_rate_effectiveness", "hx_effectiveness_ntu", "sensible_heat_rate"),
     {"eps": ["0.6"], "Thi": ["120"], "Tci": ["25"], "Th_in": ["120"], "Tc_in": ["25"]}, None, False),
    ("a", "Dew point of air with a wet-bulb temperature of 18 °C and RH 70%",
     caps("dew_point_temperature"), {"RH": pct("70")}, None, False),
    ("a", "Lift on a wing of chord 1.6 m with CL = 0.9 at 70 m/s in air of 1.1 kg/m3?",
     caps("lift_force"), {"CL": ["0.9"], "v": ["70"], "rho": ["1.1"]}, None, False),
    ("a", "Drag on a torpedo: Cd = 0.1 based on frontal area, wetted area 4 m^2, speed 10 m/s, seawater 1025 kg/m3",
     caps("drag_force"), {"Cd": ["0.1"], "v": ["10"], "rho": ["1025"]}, None, False),
    ("a", "Shaft power for a pump delivering 15 L/s of water (1000 kg/m3) against a 35 m head; the motor efficiency "
          "is 92 %",
     caps("pump_shaft_power"), {"rho": ["1000"], "Q": ["15"], "H": ["35"]}, None, False),
    ("a", "Air compressor: inlet 300 K, 100 kPa to 700 kPa, mechanical efficiency 0.95. Exit temperature?",
     caps("compressor_outlet_temperature_air"), {"T1": ["300"], "P1": ["100"], "P2": ["700"]}, None, False),
    ("a", "Diesel cycle efficiency, air, r = 20, fuel cutoff at 6 % of the stroke",
     caps("diesel_efficiency_air"), {"r": ["20"]}, None, False),
    ("a", "Brayton cycle efficiency for a compressor temperature ratio of 2?",
     caps("brayton_efficiency_air"), {}, None, False),
    ("a", "Otto cycle on air with a pressure ratio of 18 during compression: thermal efficiency?",
     caps("otto_efficiency_air"), {}, None, False),

    # ---------------------------------------------------------------- (b)
    ("b", "Two identical valves, each with K = 4.2, water at 2.5 m/s. Total minor head loss?",
     HEAD_LOSS, {"K": ["4.2"], "v": ["2.5"]}, None, False),
    ("b", "three 90° elbows (K = 0.75 each) in a line with 1.8 m/s flow: head loss?",
     HEAD_LOSS, {"K": ["0.75"], "v": ["1.8"]}, None, False),
    ("b", "Ten very long pin fins, each with perimeter 0.025 m and cross-section 5e-5 m², k = 205 W/m·K, h = 25 "
          "W/m²·K, base at 90 °C, air at 20 °C. Total heat loss from the fins?",
     caps("infinite_fin_heat_rate"),
     {"P": ["0.025"], "Ac": ["5e-5"], "k": ["205"], "h": ["25"], "Tb": ["90"], "Tinf": ["20"]}, None, False),
    ("b", "A 0.05 m³ buoy floats half submerged in seawater (1025 kg/m3). Buoyant force?",
     caps("buoyant_force"), {"rho": ["1025"], "V": ["0.05"]}, None, False),
    ("b", "A 3 m tall tank is two-thirds full of oil, ρ = 870 kg/m³. Gauge pressure at the bottom?",
     caps("hydrostatic_gauge_pressure"), {"rho": ["870"], "h": ["3"]}, None, False),
    ("b", "The flow speed in a wind tunnel is doubled from 20 m/s. New dynamic pressure with ρ = 1.2 kg/m³?",
     caps("dynamic_pressure"), {"rho": ["1.2"], "v": ["20"]}, None, False),
    ("b", "Gate of area 5 m² whose centroid is a quarter of the way down a 12 m deep reservoir of water (1000 kg/m3). "
          "Hydrostatic force on the gate?",
     caps("hydrostatic_force_plane"), {"A": ["5"], "rho": ["1000"], "hc": ["12"]}, None, False),
    ("b", "Total drag on two identical spheres, each with Cd 0.47 and frontal area 0.03 m2, moving at 15 m/s in air "
          "of 1.2 kg/m3",
     caps("drag_force"), {"Cd": ["0.47"], "A": ["0.03"], "v": ["15"], "rho": ["1.2"]}, None, False),
    ("b", "Heat conduction through a wall made of two identical layers, each 10 cm thick with k = 0.5 W/mK; area 10 m², "
          "inside face 22 °C, outside face 2 °C",
     caps("plane_wall_conduction"), {"k": ["0.5"], "A": ["10"], "T1": ["22"], "T2": ["2"], "L": ["10"]}, None, False),
    ("b", "A thin plate, 0.4 m² per side, at 80 °C is cooled on both sides by air at 25 °C with h = 15 W/m²K. "
          "Convection heat loss?",
     caps("newton_cooling"), {"A": ["0.4"], "Ts": ["80"], "Tinf": ["25"], "h": ["15"]}, None, False),
    ("b", "Four identical pumps in parallel, each moving 10 L/s of water (1000 kg/m3) against a head of 20 m with "
          "efficiency 0.7. Total shaft power?",
     caps("pump_shaft_power"), {"rho": ["1000"], "Q": ["10"], "H": ["20"], "eta": ["0.7"]}, None, False),
    ("b", "Only half of a 2 m² plate is exposed to the air: h = 20 W/m²K, plate at 100 °C, air at 30 °C. Convection "
          "loss?",
     caps("newton_cooling"), {"A": ["2"], "Ts": ["100"], "Tinf": ["30"], "h": ["20"]}, None, False),
    ("b", "A tank that is 6 m deep when full is now half full of water. Efflux speed from a hole in the bottom?",
     caps("torricelli_efflux"), {"h": ["6"]}, None, False),
    ("b", "Reynolds number for water at twice the design velocity of 1.2 m/s; D = 40 mm, nu = 1e-6 m2/s",
     RE, {"v": ["1.2"], "D": ["40"], "nu": ["1e-6"]}, None, False),
    ("b", "Carnot efficiency of an engine whose cold reservoir is at 300 K and whose hot reservoir is three times as "
          "hot in kelvin",
     caps("carnot_efficiency"), {"Tc": ["300"]}, None, False),
    ("b", "Stoichiometric air-fuel ratio of a fuel gas that is half methane and half propane by mole",
     caps("stoichiometric_air_fuel_ratio"), {"fuel": ["methane", "propane"]}, None, False),
    ("b", "The pipe diameter is halved from 8 cm; water enters at 1.5 m/s. Outlet velocity?",
     caps("continuity_speed"), {"v1": ["1.5"], "D1": ["8"]}, None, False),
    ("b", "Emissive power of a blackbody at twice 500 K?",
     caps("blackbody_emissive_power"), {"T": ["500"]}, None, False),
    ("b", "Mach number of a drone flying at a quarter of the local speed of sound, 340 m/s",
     caps("mach_number"), {"a": ["340"]}, None, False),
    ("b", "Water at 0.4 kg/s (cp 4.19 kJ/kg·K) enters at 20 °C and leaves at double the inlet temperature in °C. "
          "Heat rate?",
     caps("sensible_heat_rate"), {"mdot": ["0.4"], "cp": ["4.19"], "Tin": ["20"]}, None, False),
    ("b", "Drag force on a car with Cd 0.32 and frontal area 2.1 m² in air of 1.2 kg/m³ if its speed of 30 m/s "
          "doubles?",
     caps("drag_force"), {"Cd": ["0.32"], "A": ["2.1"], "rho": ["1.2"], "v": ["30"]}, None, False),
    ("b", "A flow of 0.02 m3/s of water (1000 kg/m^3) is split equally between two pumps, each giving a head of 25 m. "
          "Hydraulic power per pump?",
     caps("hydraulic_power"), {"rho": ["1000"], "Q": ["0.02"], "H": ["25"]}, None, False),
    ("b", "A balloon of 3 m³ volume is only two-thirds inflated in air of 1.2 kg/m3. Buoyant force?",
     caps("buoyant_force"), {"V": ["3"], "rho": ["1.2"]}, None, False),
    ("b", "Pressure of 2 mol of ideal gas in a 0.05 m³ vessel when its temperature is doubled from 300 K?",
     caps("ideal_gas_law"), {"n": ["2"], "V": ["0.05"], "T": ["300"]}, None, False),
    ("b", "Wien peak wavelength of a body at half of 6000 K",
     caps("wien_displacement"), {"T": ["6000"]}, None, False),
    ("b", "The heat transfer coefficient triples from 10 W/m²K. New Biot number for Lc = 5 mm and k = 0.5 W/m·K?",
     caps("biot_number"), {"h": ["10"], "Lc": ["5"], "k": ["0.5"]}, None, False),
    ("b", "3 identical windows, each 1.2 m² with U = 2.8 W/m2K, inside 21 °C, outside -3 °C: total heat loss?",
     caps("overall_heat_rate"), {"U": ["2.8"], "A": ["1.2"], "Ti": ["21"], "To": ["-3"]}, None, False),
    ("b", "Hydrostatic gauge pressure halfway down a 9 m deep column of seawater, ρ = 1025 kg/m³?",
     caps("hydrostatic_gauge_pressure"), {"rho": ["1025"], "h": ["9"]}, None, False),
    ("b", "Lift on a pair of identical wings, each 12 m² with CL 1.1, at 55 m/s in air of 1.2 kg/m^3: total lift?",
     caps("lift_force"), {"A": ["12"], "CL": ["1.1"], "v": ["55"], "rho": ["1.2"]}, None, False),
    ("b", "Convection from a sphere, surface area 0.2 m², a third of which is insulated; h = 30 W/m²K, surface 60 °C, "
          "fluid 20 °C. Heat rate?",
     caps("newton_cooling"), {"A": ["0.2"], "h": ["30"], "Ts": ["60"], "Tinf": ["20"]}, None, False),

    # ---------------------------------------------------------------- (c)
    ("c", "Stoichiometric fuel/air ratio of ethane by mass?", NONE, {}, None, False),
    ("c", "stoich fuel-air ratio for hydrogen?", NONE, {}, None, False),
    ("c", "Fuel to air ratio needed for complete combustion of acetylene (by mass)", NONE, {}, None, False),
    ("c", "Molar air-fuel ratio for complete combustion of methane?",
     caps(stoichiometric_air_fuel_ratio="air_moles"), {"fuel": ["methane"]}, 4 * M("4.76") / 2, False),
    ("c", "Stoichiometric air-fuel ratio of propane on a volume basis",
     caps(stoichiometric_air_fuel_ratio="air_moles"), {"fuel": ["propane"]}, M("4.76") * 5, False),
    ("c", "Humidity ratio on a molar basis for T = 28 °C, RH 55 %, P = 101.325 kPa", NONE, {}, None, False),
    ("c", "Specific volume of moist air per kg of moist air at 25 °C, W = 0.012, P = 101.325 kPa", NONE, {}, None,
     False),
    ("c", "Enthalpy per kilogram of moist air (not of dry air) at 30 °C with W = 0.02?", NONE, {}, None, False),
    ("c", "Local Nusselt number on a vertical plate in natural convection with Ra = 1e8 and Pr = 0.7",
     NU_FROM_H, {}, None, False),
    ("c", "Stagnation (total) pressure behind a normal shock in air with M1 = 2 and P1 = 100 kPa",
     caps("stagnation_pressure_air"), {}, None, False),
    ("c", "Net radiation heat flux leaving a grey surface with ε = 0.8 at 600 K to surroundings at 300 K", NONE, {}, None,
     False),
    ("c", "Heat flux through a 12 cm brick wall, k = 0.7 W/mK, faces at 25 °C and 5 °C?", NONE, {}, None, False),
    ("c", "Convective heat flux from a surface at 70 °C into 20 °C air, h = 12 W/m2K", NONE, {}, None, False),
    ("c", "Heat rate radiated by a 0.3 m² black surface at 900 K?",
     caps(radiation_net_exchange="q"), {"A": ["0.3"], "Ts": ["900"], "eps": ["1"]}, None, False),
    ("c", "Net radiation heat transfer rate between two large parallel plates of 2 m² each at 700 K and 350 K with "
          "emissivities 0.6 and 0.8", NONE, {}, None, False),
    ("c", "Mass flow rate of water (μ = 1e-3 Pa s, ρ = 998 kg/m3) in laminar flow through a 3 mm tube 1.5 m long "
          "under a 2 kPa pressure drop", caps(sensible_heat_rate="mdot"), {}, None, False),
    ("c", "Pressure drop across a valve with K = 3 in water flowing at 2 m/s", NONE, {}, None, False),
    ("c", "Relative humidity of air at 30 °C whose dew point is 18 °C?", NONE, {}, None, False),
    ("c", "What is the wet-bulb depression for air at 32 °C, 40% RH and 101.3 kPa?", NONE, {}, None, False),
    ("c", "Saturation temperature of water at 50 kPa?", NONE, {}, None, False),
    ("c", "Fin effectiveness of a pin fin: D = 4 mm, L = 3 cm, h = 30 W/m2K, k = 200 W/mK", NONE, {}, None, False),
    ("c", "Arithmetic mean temperature difference of a counterflow exchanger, hot 140 → 90 °C, cold 20 → 60 °C",
     NONE, {}, None, False),
    ("c", "Fanning friction factor for laminar pipe flow at Re = 900?", NONE, {}, None, False),
    ("c", "Fanning friction factor from Colebrook with Re = 1e5 and eD = 0.001", NONE, {}, None, False),
    ("c", "Excess air for methane burned at an air-fuel ratio of 20?",
     caps(equivalence_ratio="excess_air"), {"fuel": ["methane"], "afr": ["20"]},
     20 / stoichiometric_afr("methane") - 1, False),
    ("c", "Heat loss per metre length of a pipe wall: inner radius 4 cm, outer radius 5 cm, k = 50 W/mK, surfaces at "
          "150 °C and 140 °C", NONE, {}, None, False),
    ("c", "Absolute pressure at 10 m depth in water (1000 kg/m³)?",
     caps("absolute_pressure_depth"), {"h": ["10"], "rho": ["1000"]}, None, False),
    ("c", "Total entropy change of 3 kg of air heated from 300 K to 450 K at a constant 100 kPa, cp = 1005 J/kgK, "
          "R = 287 J/kgK", NONE, {}, None, False),
    ("c", "Thermal resistance of a plane wall 0.2 m thick, k = 0.8 W/m·K, area 10 m²?", NONE, {}, None, False),
    ("c", "Molar enthalpy of moist air at 25 °C with a humidity ratio of 0.01?", NONE, {}, None, False),

    # ---------------------------------------------------------------- (d)
    ("d", "Critical radius of insulation for a sphere: k = 0.04 W/mK, h = 10 W/m²K", NONE, {}, None, False),
    ("d", "What is the critical insulation radius of a spherical tank covered with foam (k 0.03 W/m K) in air with "
          "h = 6 W/m2K?", NONE, {}, None, False),
    # Named by "Brayton", the air-standard relation is offered as a form with
    # the doubt for a variant it does not read, not refused.
    ("d", "Thermal efficiency of a regenerative Brayton cycle on air with a pressure ratio of 6",
     caps(brayton_efficiency_air="eta"), {"rp": ["6"]}, None, False),
    ("d", "Air-standard Brayton cycle with intercooling and reheat, pressure ratio 10: thermal efficiency?",
     caps(brayton_efficiency_air="eta"), {"rp": ["10"]}, None, False),
    ("d", "Otto cycle efficiency for a working gas with γ = 1.3 and a compression ratio of 9", NONE, {}, None, False),
    ("d", "Diesel cycle running on helium, r = 16, cutoff ratio 2: efficiency?", NONE, {}, None, False),
    ("d", "Helium compressed isentropically from 300 K and 100 kPa to 500 kPa. Final temperature?", NONE, {}, None,
     False),
    ("d", "Dittus-Boelter Nusselt number for laminar flow with Re = 1500 and Pr = 5", NU_FROM_H, {}, None, False),
    ("d", "Blasius friction factor for a rough pipe at Re = 5e4",
     TURB_ROUGH_F, {"Re": ["5e4"]}, None, False),
    ("d", "Nusselt number for natural convection from a horizontal plate, Ra = 1e7, Pr = 0.7", NU_FROM_H, {}, None,
     False),
    ("d", "Nusselt number for a sphere in cross flow at Re = 1e4 and Pr = 0.7", NU_FROM_H, {}, None, False),
    ("d", "Average Nusselt number for turbulent flow over a flat plate, ReL = 2e6, Pr = 0.7", NU_FROM_H, {}, None,
     False),
    ("d", "Displacement thickness of a turbulent boundary layer at x = 1 m with Re_x = 2e6", NONE, {}, None, False),
    ("d", "Flow rate of water in turbulent flow through a 5 cm pipe 30 m long with a 20 kPa pressure drop, "
          "μ = 0.001 Pa·s", NONE, {}, None, False),
    ("d", "Effectiveness of a counterflow heat exchanger with NTU = 2 and Cr = 0.5",
     caps(hx_effectiveness_ntu="effectiveness", heat_rate_effectiveness="eps"), {"arrangement": ["counterflow"]}, None,
     False),
    ("d", "Effectiveness of a crossflow heat exchanger, both fluids unmixed, NTU = 1, Cr = 0.7",
     caps(heat_rate_effectiveness="eps"), {}, None, False),
    ("d", "Maximum temperature in a long solid rod of radius 1 cm, k = 20 W/mK, uniform heat generation 5e7 W/m³, "
          "surface at 80 °C", NONE, {}, None, False),
    ("d", "Water (1000 kg/m³) flows up a pipe that rises 4 m: P1 = 250 kPa, v1 = 2 m/s, v2 = 3 m/s. P2?", NONE, {},
     None, False),
    ("d", "Mach number behind a normal shock in helium with M1 = 2", NONE, {}, None, False),
    ("d", "Stagnation pressure of CO2 flowing at Mach 0.6 with a static pressure of 100 kPa", NONE, {}, None, False),
    # The thin-airfoil relation is written for a symmetric airfoil: named by
    # "airfoil", it is offered as a form with the doubt for "cambered". The
    # lift relation, written for no shape, gives a lift coefficient from a
    # lift.
    ("d", "Lift coefficient of a thin cambered airfoil at 4° angle of attack",
     caps(lift_force="CL", thin_airfoil_lift_coefficient="CL"), {"alpha": ["4"]}, None, False),
    ("d", "Max temperature of a sphere with uniform heat generation 2e6 W/m3, radius 5 cm, k 15 W/mK, surface 50 C",
     NONE, {}, None, False),

    # ---------------------------------------------------------------- (e)
    ("e", "Reynolds number: rho = 998 kg/m^3, v = 0.7 m/s, D = 0.03 m, mu = 0.00089 Pa*s?",
     RE, {"rho": ["998"], "v": ["0.7"], "D": ["0.03"], "mu": ["0.00089"]},
     998 * M("0.7") * M("0.03") / M("0.00089"), True),
    ("e", "Dynamic pressure: rho = 1.1 kg/m^3, v = 45 m/s?",
     caps("dynamic_pressure"), {"rho": ["1.1"], "v": ["45"]}, M("1.1") * 45**2 / 2, True),
    ("e", "Dew point: T = 30 °C, RH = 45%?",
     caps("dew_point_temperature"), {"T": ["30"], "RH": pct("45")}, dew_point(C(30), M("0.45")), True),
    ("e", "Humidity ratio: T = 22 °C, RH = 70%, P = 101.325 kPa?",
     HUMIDITY_RATIO, {"T": ["22"], "RH": pct("70"), "P": ["101.325"]},
     humidity_ratio(C(22), M("0.7"), M("101325")), True),
    ("e", "Wet-bulb temperature: T = 35 °C, RH = 30%, P = 101325 Pa?",
     caps("wet_bulb_temperature"), {"T": ["35"], "RH": pct("30"), "P": ["101325"]},
     wet_bulb(C(35), M("0.3"), M(101325)), True),
    ("e", "Mach number: v = 410 m/s, a = 330 m/s?",
     caps("mach_number"), {"v": ["410"], "a": ["330"]}, M(410) / 330, True),
    ("e", "Prandtl number: cp = 1007 J/(kg*K), mu = 1.85e-5 Pa*s, k = 0.0263 W/(m*K)?",
     caps("prandtl_number"), {"cp": ["1007"], "mu": ["1.85e-5"], "k": ["0.0263"]},
     1007 * M("1.85e-5") / M("0.0263"), True),
    ("e", "Biot number: h = 50 W/(m^2*K), Lc = 0.004 m, k = 15 W/(m*K)?",
     caps("biot_number"), {"h": ["50"], "Lc": ["0.004"], "k": ["15"]}, 50 * M("0.004") / 15, True),
    ("e", "Counterflow LMTD: Th_in = 120 °C, Th_out = 70 °C, Tc_in = 20 °C, Tc_out = 50 °C?",
     caps("lmtd"), {"Th_in": ["120"], "Th_out": ["70"], "Tc_in": ["20"], "Tc_out": ["50"],
                    "arrangement": ["counterflow"]},
     lmtd(C(120), C(70), C(20), C(50), "counterflow")[0], True),
    ("e", "Kinematic viscosity: mu = 0.0015 Pa*s, rho = 1030 kg/m^3?",
     caps("kinematic_viscosity"), {"mu": ["0.0015"], "rho": ["1030"]}, M("0.0015") / 1030, True),
    ("e", "Saturation pressure: T = 45 °C?",
     caps("saturation_vapour_pressure"), {"T": ["45"]}, p_ws(C(45)), True),
    ("e", "Froude number: v = 1.8 m/s, h = 0.4 m?",
     caps("froude_number"), {"v": ["1.8"], "h": ["0.4"]}, M("1.8") / sqrt(g * M("0.4")), True),
    ("e", "Carnot efficiency: Tc = 290 K, Th = 650 K?",
     caps("carnot_efficiency"), {"Tc": ["290"], "Th": ["650"]}, 1 - M(290) / 650, True),
    ("e", "Blackbody emissive power: T = 1200 K?",
     caps("blackbody_emissive_power"), {"T": ["1200"]}, SIGMA * M(1200)**4, True),
    ("e", "Colebrook friction factor: Re = 250000, eD = 0.0005?",
     caps("colebrook_friction_factor"), {"Re": ["250000"], "eD": ["0.0005"]}, colebrook(250000, M("0.0005")), True),
    ("e", "Pin fin efficiency: h = 35 W/(m^2*K), k = 160 W/(m*K), D = 6 mm, L = 45 mm?",
     caps("pin_fin_efficiency"), {"h": ["35"], "k": ["160"], "D": ["6"], "L": ["45"]},
     fin(35, 160, M("0.006"), M("0.045"))[0], True),
    ("e", "Thermal diffusivity: k = 16 W/(m*K), rho = 7900 kg/m^3, cp = 500 J/(kg*K)?",
     caps("thermal_diffusivity"), {"k": ["16"], "rho": ["7900"], "cp": ["500"]}, M(16) / (7900 * 500), True),
    ("e", "Convection heat transfer rate: h = 30 W/(m^2*K), A = 1.5 m^2, Ts = 85 °C, Tinf = 25 °C?",
     caps("newton_cooling"), {"h": ["30"], "A": ["1.5"], "Ts": ["85"], "Tinf": ["25"]}, 30 * M("1.5") * 60, True),
    ("e", "Homework: What is the hydrostatic force on a gate of area 6 m^2 whose centroid is 4 m below the surface of "
          "water with density 1000 kg/m^3?",
     caps("hydrostatic_force_plane"), {"A": ["6"], "hc": ["4"], "rho": ["1000"]}, 1000 * g * 4 * 6, True),
    ("e", "Homework: Water with a thermal conductivity of 0.6 W/(m*K) flows through a tube of diameter 25 mm with a "
          "Nusselt number of 85. Find the convection heat transfer coefficient.",
     caps(nusselt_heat_transfer_coefficient="h"), {"k": ["0.6"], "Lc": ["25"], "Nu": ["85"]},
     85 * M("0.6") / M("0.025"), True),
    ("e", "Homework: A fuel plate of half thickness 3 mm and thermal conductivity 2.5 W/(m*K) has a volumetric heat "
          "generation of 5e7 W/m^3 and a surface temperature of 300 °C. Find the midplane temperature.",
     caps("wall_generation_max_temperature"), {"L": ["3"], "k": ["2.5"], "q": ["5e7"], "Ts": ["300"]},
     C(300) + M("5e7") * M("0.003")**2 / (2 * M("2.5")), True),
    ("e", "Homework: A river flows 2.4 m deep with a mean velocity of 1.1 m/s. Find its Froude number.",
     caps("froude_number"), {"h": ["2.4"], "v": ["1.1"]}, M("1.1") / sqrt(g * M("2.4")), True),
    ("e", "Homework: Air flows over a flat plate with a laminar boundary layer. At a distance of 30 cm from the leading "
          "edge the local Reynolds number is 90000. Find the displacement thickness.",
     caps("blasius_displacement_thickness"), {"x": ["30"], "Rex": ["90000"]}, CB * M("0.3") / sqrt(M(90000)), True),
    ("e", "Homework: Find the critical insulation radius for a wire coated with plastic of thermal conductivity "
          "0.2 W/(m*K) when the outside heat transfer coefficient is 12 W/(m^2*K).",
     caps("critical_insulation_radius"), {"k": ["0.2"], "h": ["12"]}, M("0.2") / 12, True),
    ("e", "Homework: What is the stoichiometric air-fuel ratio of propane C3H8?",
     caps("stoichiometric_air_fuel_ratio"), {"fuel": ["propane"]}, stoichiometric_afr("propane"), True),
    ("e", "Homework: A reversible heat pump heats a house at 21 °C while drawing heat from outdoor air at -4 °C. Find "
          "its coefficient of performance.",
     caps("carnot_cop_heat_pump"), {"Th": ["21"], "Tc": ["-4"]}, C(21) / (C(21) - C(-4)), True),
    ("e", "Homework: A pump moves 8 L/s of a liquid of density 1100 kg/m^3 through a total head of 25 m. The pump "
          "efficiency is 0.68. What is the power required?",
     caps("pump_shaft_power"), {"Q": ["8"], "rho": ["1100"], "H": ["25"], "eta": ["0.68"]},
     1100 * g * M("0.008") * 25 / M("0.68"), True),
    ("e", "Homework: Dew point temperature: T = 25 °C, RH = 60%",
     caps("dew_point_temperature"), {"T": ["25"], "RH": pct("60")}, dew_point(C(25), M("0.6")), True),
    ("e", "What is the saturation pressure of water at a temperature of 35 °C?",
     caps("saturation_vapour_pressure"), {"T": ["35"]}, p_ws(C(35)), True),
    ("e", "What is the emissive power of a black surface at a temperature of 450 K?",
     caps("blackbody_emissive_power"), {"T": ["450"]}, SIGMA * M(450)**4, True),
    ("e", "For laminar flow over a flat plate, what is the momentum thickness 0.6 m from the leading edge where the "
          "local Reynolds number is 2.5e5?",
     caps("blasius_momentum_thickness"), {"x": ["0.6"], "Rex": ["2.5e5"]}, CTH * M("0.6") / sqrt(M("2.5e5")), True),
    ("e", "What is the displacement thickness at a distance of 20 cm from the leading edge of a laminar flat plate if "
          "the local Reynolds number is 80000?",
     caps("blasius_displacement_thickness"), {"x": ["20"], "Rex": ["80000"]}, CB * M("0.2") / sqrt(M(80000)), True),
    ("e", "What is the peak wavelength emitted by a surface at a temperature of 2500 K?",
     caps("wien_displacement"), {"T": ["2500"]}, WIEN_B / 2500, True),
    ("e", "What is the dynamic pressure of water of density 1000 kg/m^3 at a velocity of 3 m/s?",
     caps("dynamic_pressure"), {"rho": ["1000"], "v": ["3"]}, M(1000) * 9 / 2, True),
    ("e", "A small aluminium cylinder treated as a lumped body has a density of the body of 2700 kg/m^3, volume "
          "2e-5 m^3, specific heat 900 J/(kg*K) and surface area 4e-3 m^2. It is initially at 200 °C and cools in air "
          "at 20 °C with h = 50 W/(m^2*K). What is its temperature after 120 s?",
     caps("lumped_capacitance_temperature"),
     {"rho": ["2700"], "V": ["2e-5"], "c": ["900"], "A": ["4e-3"], "h": ["50"], "Ti": ["200"], "Tinf": ["20"],
      "t": ["120"]},
     C(20) + 180 * exp(-50 * M("4e-3") * 120 / (2700 * M("2e-5") * 900)), True),
    ("e", "Froude number of a flow with a depth of 0.8 m and a velocity of 2.2 m/s?",
     caps("froude_number"), {"h": ["0.8"], "v": ["2.2"]}, M("2.2") / sqrt(g * M("0.8")), True),

    # ---------------------------------------------------------------- (f)
    ("f", "What is the maximum temperature in a plane wall with a half-thickness of 4 cm, thermal conductivity "
          "30 W/(m*K), heat generation 4e5 W/m^3 and surface temperature 45 °C?",
     caps("wall_generation_max_temperature"), {"L": ["4"], "k": ["30"], "q": ["4e5"], "Ts": ["45"]},
     C(45) + M("4e5") * M("0.04")**2 / (2 * 30), True),
    ("f", "Froude number for water moving at 1.4 m/s in a channel where the flow depth is 0.35 m?",
     caps("froude_number"), {"v": ["1.4"], "h": ["0.35"]}, M("1.4") / sqrt(g * M("0.35")), True),
    ("f", "What is the Reynolds number of kerosene with density 810 kg/m^3 and viscosity 1.9e-3 Pa*s flowing at"
          " 1.3 m/s through a pipe of diameter 24 mm?",
     RE, {"rho": ["810"], "mu": ["1.9e-3"], "v": ["1.3"], "D": ["24"]}, 810 * M("1.3") * M("0.024") / M("1.9e-3"),
     True),
    ("f", "What is the Stokes drag on a droplet of diameter 30 um falling at 7 mm/s through air with viscosity "
          "1.8e-5 Pa*s?",
     caps("stokes_drag", drag_force="F"), {"D": ["30"], "mu": ["1.8e-5"], "v": ["7"]},
     3 * pi * M("1.8e-5") * M("3e-5") * M("0.007"), True),
    ("f", "What is the head loss in a pipe of length 60 m and diameter 5 cm carrying water at 1.8 m/s with a "
          "Darcy friction factor of 0.02?",
     HEAD_LOSS, {"L": ["60"], "D": ["5"], "v": ["1.8"], "f": ["0.02"]},
     M("0.02") * 60 * M("1.8")**2 / (2 * g * M("0.05")), True),
    ("f", "What is the pressure drop in a pipe 200 m long with a diameter of 0.1 m carrying oil of density 880 "
          "kg/m^3 at 1 m/s with a friction factor of 0.03?",
     caps("darcy_weisbach_pressure_drop", hagen_poiseuille="dP"),
     {"L": ["200"], "D": ["0.1"], "rho": ["880"], "v": ["1"], "f": ["0.03"]},
     M("0.03") * 200 * 880 * 1 / (2 * M("0.1")), True),
    ("f", "Parallel-flow heat exchanger with NTU = 1.2 and capacity ratio Cmin/Cmax = 0.4. Effectiveness?",
     caps("effectiveness_parallel_flow", hx_effectiveness_ntu="effectiveness", heat_rate_effectiveness="eps"), {"N": ["1.2"], "Cr": ["0.4"]},
     (1 - exp(-M("1.2") * (1 + M("0.4")))) / (1 + M("0.4")), True),
    ("f", "What is the adiabatic flame temperature of a fuel with a lower heating value of 44 MJ/kg burned at "
          "an air-fuel ratio of 18 with reactants at 300 K and product specific heat 1.25 kJ/(kg*K)?",
     caps("adiabatic_flame_temperature_simple"), {"LHV": ["44"], "AFR": ["18"], "T0": ["300"], "cp": ["1.25"]},
     300 + M("44e6") / (19 * M(1250)), True),
    ("f", "What is the equivalence ratio of methane at an air-fuel ratio of 21?",
     caps("equivalence_ratio"), {"fuel": ["methane"], "afr": ["21"]}, stoichiometric_afr("methane") / 21, True),
    ("f", "A plate of area 0.5 m^2 at 70 °C is cooled by air at 20 °C with a heat transfer coefficient of 9 "
          "W/(m^2*K). What is the convection heat transfer rate?",
     caps("newton_cooling"), {"A": ["0.5"], "Ts": ["70"], "Tinf": ["20"], "h": ["9"]}, 9 * M("0.5") * 50, True),
    ("f", "Average skin-friction coefficient of a laminar flat plate at a plate Reynolds number of 3e5?",
     caps("blasius_average_skin_friction"), {"ReL": ["3e5"]}, CFM / sqrt(M("3e5")), True),
    ("f", "Local skin friction coefficient in a laminar boundary layer at Re_x = 1.2e5",
     caps("blasius_local_skin_friction"), {"Rex": ["1.2e5"]}, CTH / sqrt(M("1.2e5")), True),
    ("f", "Average Nusselt number for laminar flow over a flat plate with ReL = 2e5 and Pr = 0.7?",
     merge(caps("flat_plate_laminar_average_nusselt"), NU_FROM_H), {"ReL": ["2e5"], "Pr": ["0.7"]},
     plate_avg(M("2e5"), M("0.7")), True),
    ("f", "local Nusselt number, laminar flat plate, Re_x = 5e4, Pr = 6.2",
     merge(caps("flat_plate_laminar_local_nusselt"), NU_FROM_H), {"Rex": ["5e4"], "Pr": ["6.2"]},
     plate_local(M("5e4"), M("6.2")), True),
    ("f", "The gauge pressure at the bottom of a lake of water with density 1000 kg/m^3 is 40 kPa. What is the "
          "depth of the lake?",
     caps(hydrostatic_gauge_pressure="h", absolute_pressure_depth="h"), {"P": ["40"], "rho": ["1000"]},
     M(40000) / (1000 * g), True),
    ("f", "Absolute pressure 6 m below the surface of brine (1150 kg/m³) when the atmosphere is at 101.3 kPa?",
     caps("absolute_pressure_depth"), {"h": ["6"], "rho": ["1150"], "P0": ["101.3"]},
     M(101300) + 1150 * g * 6, True),
    ("f", "What is the heat transfer rate through a spherical shell with inner radius 10 cm, outer radius 15 "
          "cm, thermal conductivity 0.9 W/(m*K), inner surface at 150 °C and outer surface at 40 °C?",
     caps("sphere_conduction"), {"r1": ["10"], "r2": ["15"], "k": ["0.9"], "T1": ["150"], "T2": ["40"]},
     4 * pi * M("0.9") * 110 / (1 / M("0.1") - 1 / M("0.15")), True),
    ("f", "What is the heat loss through the wall of a cylindrical pipe of length 8 m with inner radius 3 cm, "
          "outer radius 7 cm and conductivity 0.04 W/(m*K) when the inner surface is at 200 °C and the outer "
          "surface at 35 °C?",
     caps("cylinder_conduction"), {"r1": ["3"], "r2": ["7"], "L": ["8"], "k": ["0.04"], "T1": ["200"], "T2": ["35"]},
     2 * pi * M("0.04") * 8 * 165 / log(M(7) / 3), True),
    ("f", "What is the gauge pressure at a depth of 2.5 m in water of density 1000 kg/m^3?",
     caps("hydrostatic_gauge_pressure"), {"rho": ["1000"], "h": ["2.5"]}, 1000 * g * M("2.5"), True),
    ("f", "Water stands 1.2 m above a small drain hole in a tank. Speed of the jet?",
     caps("torricelli_efflux"), {"h": ["1.2"]}, sqrt(2 * g * M("1.2")), True),
    ("f", "Hydrostatic force on a submerged gate of area 2.4 m² with its centroid 3.6 m below the water surface, "
          "ρ = 1000 kg/m³",
     caps("hydrostatic_force_plane"), {"A": ["2.4"], "hc": ["3.6"], "rho": ["1000"]}, 1000 * g * M("3.6") * M("2.4"),
     True),
    ("f", "What is the efficiency of a pin fin with an insulated tip of diameter 6 mm and length 40 mm with "
          "conductivity 180 W/(m*K) and a heat transfer coefficient of 60 W/(m^2*K)?",
     caps("pin_fin_efficiency"), {"D": ["6"], "L": ["40"], "k": ["180"], "h": ["60"]},
     fin(60, 180, M("0.006"), M("0.04"))[0], True),
    ("f", "Darcy friction factor from Colebrook at Re = 2e5 and relative roughness 0.0013",
     merge(TURB_ROUGH_F), {"Re": ["2e5"], "eD": ["0.0013"]}, colebrook(M("2e5"), M("0.0013")), True),
    ("f", "Using the Haaland equation, what is the friction factor for a pipe of diameter 10 cm with roughness "
          "0.2 mm at Re = 80000?",
     caps("haaland_friction_factor"), {"Re": ["8e4"], "D": ["10"], "eps": ["0.2"]},
     haaland(M("0.0002"), M("0.1"), M("8e4")), True),
    ("f", "Using the Swamee-Jain equation, what is the friction factor in a pipe of diameter 0.25 m with "
          "roughness 0.05 mm at Re = 400000?",
     caps("swamee_jain_friction_factor"), {"D": ["0.25"], "eps": ["0.05"], "Re": ["4e5"]},
     swamee_jain(M("0.00005"), M("0.25"), M("4e5")), True),
    ("f", "Darcy friction factor for laminar pipe flow at Re = 1500?",
     caps("laminar_friction_factor"), {"Re": ["1500"]}, M(64) / 1500, True),
    ("f", "Using the Blasius correlation, what is the friction factor for turbulent flow in a smooth pipe at Re"
          " = 30000?",
     caps("blasius_friction_factor"), {"Re": ["3e4"]}, M("0.3164") * M("3e4") ** (M(-1) / 4), True),
    ("f", "What is the Biot number of a body with characteristic length 3.3 mm and conductivity 40 W/(m*K) "
          "cooled with a heat transfer coefficient of 120 W/(m^2*K)?",
     caps("biot_number"), {"Lc": ["3.3"], "k": ["40"], "h": ["120"]}, 120 * M("0.0033") / 40, True),
    ("f", "Air at Mach 1.8 and a static pressure of 70 kPa meets a normal shock. Pressure behind the shock?",
     caps("normal_shock_pressure_air"), {"M1": ["1.8"], "P1": ["70"]}, M(70000) * (7 * M("1.8")**2 - 1) / 6, True),
    ("f", "Mach number downstream of a normal shock in air when the upstream Mach number is 2.6",
     caps("normal_shock_mach_air"), {"M1": ["2.6"]}, shock_mach(M("2.6")), True),
    ("f", "What is the speed of sound in air at 320 K with gamma = 1.4 and R = 287 J/(kg*K)?",
     caps("speed_of_sound_ideal_gas"), {"gamma": ["1.4"], "R": ["287"], "T": ["320"]}, sqrt(M("1.4") * 287 * 320), True),
    ("f", "Air flows at Mach 0.8 with a stagnation pressure of 180 kPa. What is the static pressure?",
     caps(stagnation_pressure_air="P"), {"M": ["0.8"], "P0": ["180"]}, M(180000) / stag_pressure_factor(M("0.8")),
     True),
    ("f", "What is the static temperature of air flowing at Mach 2 with a stagnation temperature of 500 K and "
          "gamma = 1.4?",
     caps(stagnation_temperature_mach="T"), {"M": ["2"], "T0": ["500"], "gamma": ["1.4"]},
     M(500) / (1 + M("0.4") * 4 / 2), True),
    ("f", "What is the stagnation temperature of air at a static temperature of 230 K flowing at Mach 0.85 with"
          " gamma = 1.4?",
     caps("stagnation_temperature_mach"), {"T": ["230"], "M": ["0.85"], "gamma": ["1.4"]},
     230 * (1 + M("0.4") * M("0.85")**2 / 2), True),
    ("f", "What is the critical radius of insulation for a material with conductivity 0.06 W/(m*K) on a pipe "
          "cooled by air with an outer heat transfer coefficient of 8 W/(m^2*K)?",
     caps("critical_insulation_radius"), {"k": ["0.06"], "h": ["8"]}, M("0.06") / 8, True),
    ("f", "What is the NTU of a heat exchanger with overall heat transfer coefficient 300 W/(m^2*K), area 12 "
          "m^2 and minimum heat capacity rate 1800 W/K?",
     caps("ntu_definition", hx_effectiveness_ntu="NTU"), {"U": ["300"], "A": ["12"], "Cmin": ["1800"]},
     M(300) * 12 / 1800, True),
    ("f", "Exchanger with effectiveness 0.6 and Cmin = 3 kW/K, hot fluid in at 120 °C, cold fluid in at 25 °C: heat "
          "transfer rate?",
     caps("heat_rate_effectiveness", "hx_effectiveness_ntu", "sensible_heat_rate"),
     {"eps": ["0.6"], "Cmin": ["3"], "Thi": ["120"], "Tci": ["25"]}, M("0.6") * 3000 * 95, True),
    ("f", "Effectiveness-NTU rating, counterflow: C_hot = 2500 W/K, C_cold = 5000 W/K, UA = 4000 W/K, Th_in = "
          "160 °C, Tc_in = 20 °C",
     caps("hx_effectiveness_ntu", "heat_rate_effectiveness", "sensible_heat_rate"),
     {"C_hot": ["2500"], "C_cold": ["5000"], "UA": ["4000"], "Th_in": ["160"], "Tc_in": ["20"],
      "arrangement": ["counterflow"]},
     entu(2500, 5000, 4000, C(160), C(20), "counterflow")[0], True),
    ("f", "Parallel flow LMTD: Th_in = 130 °C, Th_out = 80 °C, Tc_in = 15 °C, Tc_out = 45 °C",
     caps("lmtd"), {"Th_in": ["130"], "Th_out": ["80"], "Tc_in": ["15"], "Tc_out": ["45"],
                    "arrangement": ["parallel"]},
     lmtd(C(130), C(80), C(15), C(45), "parallel")[0], True),
    ("f", "What is the dew point temperature at a dry-bulb temperature of 27 °C and relative humidity 65%?",
     caps("dew_point_temperature"), {"T": ["27"], "RH": pct("65")}, dew_point(C(27), M("0.65")), True),
    ("f", "What is the thermodynamic wet-bulb temperature at a dry-bulb temperature of 31 °C, relative humidity"
          " 50% and pressure 101.325 kPa?",
     caps("wet_bulb_temperature"), {"T": ["31"], "RH": pct("50"), "P": ["101.325"]},
     wet_bulb(C(31), M("0.5"), M(101325)), True),
    ("f", "What is the humidity ratio at a dry-bulb temperature of 26 °C, relative humidity 40% and pressure 98"
          " kPa?",
     HUMIDITY_RATIO, {"T": ["26"], "RH": pct("40"), "P": ["98"]}, humidity_ratio(C(26), M("0.4"), M(98000)), True),
    ("f", "Humidity ratio from a vapour partial pressure of 1.8 kPa at a total pressure of 100 kPa",
     HUMIDITY_RATIO, {"pv": ["1.8"], "P": ["100"]}, M("0.621945") * 1800 / (100000 - 1800), True),
    ("f", "What is the specific enthalpy of moist air at a dry-bulb temperature of 28 °C with a humidity ratio "
          "of 0.012?",
     caps("moist_air_enthalpy"), {"T": ["28"], "W": ["0.012"]}, moist_enthalpy(C(28), M("0.012")), True),
    ("f", "What is the specific volume of moist air at 24 °C, humidity ratio 0.009 and atmospheric pressure "
          "101.325 kPa?",
     caps("moist_air_specific_volume"), {"T": ["24"], "W": ["0.009"], "P": ["101.325"]},
     moist_volume(C(24), M("0.009"), M(101325)), True),
    ("e", "Saturation pressure of water vapour at 60 °C?",
     caps("saturation_vapour_pressure"), {"T": ["60"]}, p_ws(C(60)), True),
    ("f", "What is the lift force on a wing of area 18 m^2 with lift coefficient 0.9 at 70 m/s in air of "
          "density 1.1 kg/m^3?",
     caps("lift_force"), {"A": ["18"], "CL": ["0.9"], "v": ["70"], "rho": ["1.1"]},
     M("0.9") * M("1.1") * 70**2 * 18 / 2, True),
    ("f", "What is the drag force on a torpedo with drag coefficient 0.1 and frontal area 0.3 m^2 moving at 10 "
          "m/s in seawater of density 1025 kg/m^3?",
     caps("drag_force"), {"Cd": ["0.1"], "A": ["0.3"], "v": ["10"], "rho": ["1025"]},
     M("0.1") * 1025 * 100 * M("0.3") / 2, True),
    ("f", "What shaft power does a pump with efficiency 80% need to deliver 15 L/s of water with density 1000 "
          "kg/m^3 against a head of 35 m?",
     caps("pump_shaft_power"), {"rho": ["1000"], "Q": ["15"], "H": ["35"], "eta": pct("80")},
     1000 * g * M("0.015") * 35 / M("0.8"), True),
    ("f", "What is the hydraulic power delivered to water of density 1000 kg/m^3 pumped at 0.03 m^3/s through a"
          " head of 18 m?",
     caps("hydraulic_power"), {"Q": ["0.03"], "rho": ["1000"], "H": ["18"]}, 1000 * g * M("0.03") * 18, True),
    ("f", "Air enters a compressor at 300 K and 100 kPa and leaves at 700 kPa. The isentropic efficiency is "
          "0.82. What is the actual outlet temperature?",
     caps("compressor_outlet_temperature_air"), {"T1": ["300"], "P1": ["100"], "P2": ["700"], "eta": ["0.82"]},
     300 * (1 + (M(7) ** (M(2) / 7) - 1) / M("0.82")), True),
    ("f", "Air at 1000 K and 800 kPa expands isentropically to a final pressure of 100 kPa. What is the final "
          "temperature?",
     caps("isentropic_temperature_pressure_air"), {"T1": ["1000"], "P1": ["800"], "P2": ["100"]},
     1000 * (M(100) / 800) ** (M(2) / 7), True),
    ("f", "Air at 310 K is compressed isentropically from 2 L to 0.25 L. What is the final temperature?",
     caps("isentropic_temperature_volume_air"), {"T1": ["310"], "V1": ["2"], "V2": ["0.25"]},
     310 * (M(2) / M("0.25")) ** (M(2) / 5), True),
    ("f", "What is the thermal efficiency of an ideal Diesel cycle running on air with compression ratio 20 and"
          " cutoff ratio 2.2?",
     caps("diesel_efficiency_air"), {"r": ["20"], "rc": ["2.2"]}, diesel(20, M("2.2")), True),
    ("f", "Ideal Brayton cycle on air, pressure ratio 14: thermal efficiency?",
     caps("brayton_efficiency_air"), {"rp": ["14"]}, 1 - M(14) ** (M(-2) / 7), True),
    ("f", "What is the thermal efficiency of an ideal Otto cycle running on air with a compression ratio of "
          "9.5?",
     caps("otto_efficiency_air"), {"r": ["9.5"]}, 1 - M("9.5") ** (M(-2) / 5), True),
    ("f", "What is the coefficient of performance of a Carnot refrigerator between a cold reservoir at -18 °C "
          "and a hot reservoir at 25 °C?",
     caps("carnot_cop_refrigerator"), {"Tc": ["-18"], "Th": ["25"]}, C(-18) / (C(25) - C(-18)), True),
    ("f", "What is the Carnot efficiency of a heat engine between a hot reservoir at 900 K and a cold reservoir"
          " at 320 K?",
     caps("carnot_efficiency"), {"Th": ["900"], "Tc": ["320"]}, 1 - M(320) / 900, True),
    ("f", "Minor head loss in a globe valve with K = 8.4 for water at 2.5 m/s",
     HEAD_LOSS, {"K": ["8.4"], "v": ["2.5"]}, M("8.4") * M("2.5")**2 / (2 * g), True),
    ("f", "A very long fin with perimeter 0.025 m and cross-sectional area 5e-5 m^2 has conductivity 205 "
          "W/(m*K). Its base is at 90 °C and the air at 20 °C with h = 25 W/(m^2*K). What is the heat transfer "
          "rate?",
     caps("infinite_fin_heat_rate"),
     {"P": ["0.025"], "Ac": ["5e-5"], "k": ["205"], "h": ["25"], "Tb": ["90"], "Tinf": ["20"]},
     sqrt(25 * M("0.025") * 205 * M("5e-5")) * 70, True),
    ("f", "What is the buoyant force on a buoy that displaces 0.025 m^3 of seawater with density 1025 kg/m^3?",
     caps("buoyant_force"), {"V": ["0.025"], "rho": ["1025"]}, 1025 * g * M("0.025"), True),
    ("f", "Dynamic pressure in a wind tunnel at 40 m/s with ρ = 1.2 kg/m³?",
     caps("dynamic_pressure"), {"v": ["40"], "rho": ["1.2"]}, M("1.2") * 1600 / 2, True),
    ("f", "Water flows at 1.5 m/s in a pipe of inlet diameter 8 cm that narrows to an outlet diameter of 4 cm. "
          "What is the outlet speed?",
     caps("continuity_speed"), {"D1": ["8"], "D2": ["4"], "v1": ["1.5"]}, M("1.5") * 4, True),
    ("f", "Water of density 1000 kg/m^3 flows along a horizontal pipe. At the inlet the pressure is 300 kPa and"
          " the speed 1.5 m/s; at the outlet the speed is 4 m/s. Using Bernoulli, what is the outlet pressure?",
     caps("bernoulli_horizontal"), {"rho": ["1000"], "P1": ["300"], "v1": ["1.5"], "v2": ["4"]},
     M(300000) + 1000 * (M("2.25") - 16) / 2, True),
    ("f", "What is the Mach number of a drone flying at 85 m/s where the speed of sound is 340 m/s?",
     caps("mach_number"), {"v": ["85"], "a": ["340"]}, M(85) / 340, True),
    ("f", "Emissive power of a blackbody at 1000 °C",
     caps("blackbody_emissive_power"), {"T": ["1000"]}, SIGMA * C(1000)**4, True),
    ("f", "A surface of area 0.3 m^2 with emissivity 0.9 is at 900 K and the surroundings are at 300 K. What is"
          " the net radiation heat transfer?",
     caps("radiation_net_exchange"), {"A": ["0.3"], "eps": ["0.9"], "Ts": ["900"], "Tsur": ["300"]},
     M("0.9") * SIGMA * M("0.3") * (M(900)**4 - M(300)**4), True),
    ("f", "Two large parallel plates are at 700 K and 350 K with emissivities 0.6 and 0.8. What is the net "
          "radiation heat flux between them?",
     caps("radiation_parallel_plates"), {"T1": ["700"], "T2": ["350"], "e1": ["0.6"], "e2": ["0.8"]},
     SIGMA * (M(700)**4 - M(350)**4) / (1 / M("0.6") + 1 / M("0.8") - 1), True),
    ("f", "What is the radiation heat transfer coefficient of a surface with emissivity 0.7 at 450 K exchanging"
          " radiation with surroundings at 300 K?",
     caps("radiation_heat_transfer_coefficient"), {"eps": ["0.7"], "Ts": ["450"], "Tsur": ["300"]},
     M("0.7") * SIGMA * (450 + 300) * (M(450)**2 + M(300)**2), True),
    ("f", "What is the peak wavelength of blackbody emission at 3000 K?",
     caps("wien_displacement"), {"T": ["3000"]}, WIEN_B / 3000, True),
    ("f", "A wall of area 10 m^2 and thickness 0.2 m has thermal conductivity 0.5 W/(m*K). Its inner surface is"
          " at 22 °C and its outer surface at 2 °C. What is the rate of heat conduction?",
     caps("plane_wall_conduction"), {"L": ["20", "0.2"], "k": ["0.5"], "A": ["10"], "T1": ["22"], "T2": ["2"]},
     M("0.5") * 10 * 20 / M("0.2"), True),
    ("f", "A window of area 3.6 m^2 has an overall heat transfer coefficient of 2.8 W/(m^2*K). The inside air "
          "temperature is 21 °C and the outside air temperature is -3 °C. What is the heat loss?",
     caps("overall_heat_rate"), {"A": ["3.6"], "U": ["2.8"], "Ti": ["21"], "To": ["-3"]}, M("2.8") * M("3.6") * 24,
     True),
    ("f", "A wall 0.3 m thick with conductivity 0.9 W/(m*K) has an inside heat transfer coefficient of 8 "
          "W/(m^2*K) and an outside heat transfer coefficient of 20 W/(m^2*K). What is the overall heat "
          "transfer coefficient?",
     caps("overall_u_plane_wall"), {"L": ["0.3"], "k": ["0.9"], "h1": ["8"], "h2": ["20"]},
     1 / (1 / M(8) + M("0.3") / M("0.9") + 1 / M(20)), True),
    ("f", "What is the thermal diffusivity of brick with conductivity 0.72 W/(m*K), density 1920 kg/m^3 and "
          "specific heat 835 J/(kg*K)?",
     caps("thermal_diffusivity"), {"k": ["0.72"], "rho": ["1920"], "cp": ["835"]}, M("0.72") / (1920 * 835), True),
    ("f", "What is the Fourier number for a slab with thermal diffusivity 1.5e-6 m^2/s and characteristic "
          "length 2.5 cm after 20 min?",
     caps("fourier_number"), {"t": ["20"], "alpha": ["1.5e-6"], "Lc": ["2.5"]},
     M("1.5e-6") * 1200 / M("0.025")**2, True),
    ("f", "A copper ball initially at 150 °C with volume 6.5e-5 m^3, surface area 7.8e-3 m^2, density 8900 "
          "kg/m^3 and specific heat 385 J/(kg*K) cools in oil at 25 °C with h = 220 W/(m^2*K). What is its "
          "temperature after 60 s?",
     caps("lumped_capacitance_temperature"),
     {"rho": ["8900"], "c": ["385"], "V": ["6.5e-5"], "A": ["7.8e-3"], "Ti": ["150"], "Tinf": ["25"], "h": ["220"],
      "t": ["60"]},
     C(25) + (C(150) - C(25)) * exp(-220 * M("7.8e-3") * 60 / (8900 * M("6.5e-5") * 385)), True),
    ("f", "What is the heat transfer coefficient for a Nusselt number of 240 in air with conductivity 0.028 "
          "W/(m*K) over a characteristic length of 0.4 m?",
     H_CONV, {"Nu": ["240"], "k": ["0.028"], "Lc": ["0.4"]}, 240 * M("0.028") / M("0.4"), True),
    ("f", "What is the Prandtl number of engine oil with specific heat 2000 J/(kg*K), dynamic viscosity 0.3 "
          "Pa*s and thermal conductivity 0.14 W/(m*K)?",
     caps("prandtl_number"), {"cp": ["2000"], "mu": ["0.3"], "k": ["0.14"]}, 2000 * M("0.3") / M("0.14"), True),
    ("f", "Using Dittus-Boelter, what is the Nusselt number for water being heated in a tube at Re = 40000 and "
          "Pr = 4.5?",
     merge(caps("dittus_boelter_heating", "gnielinski_nusselt"), NU_FROM_H), {"Re": ["40000"], "Pr": ["4.5"]},
     db_heating(40000, M("4.5")), True),
    ("f", "Nusselt number by Dittus-Boelter for air being cooled in a tube at Re = 60000, Pr = 0.7",
     merge(caps("dittus_boelter_cooling", "gnielinski_nusselt"), NU_FROM_H), {"Re": ["60000"], "Pr": ["0.7"]},
     db_cooling(60000, M("0.7")), True),
    ("f", "Gnielinski Nusselt number for Re = 20000, Pr = 3, f = 0.026",
     merge(caps("gnielinski_nusselt"), NU_FROM_H), {"Re": ["20000"], "Pr": ["3"], "f": ["0.026"]},
     gnielinski(20000, 3, M("0.026")), True),
    ("f", "What is the average Nusselt number for a cylinder in cross flow of air at Re = 8000 and Pr = 0.71?",
     merge(caps("churchill_bernstein_cylinder"), NU_FROM_H), {"Re": ["8000"], "Pr": ["0.71"]},
     churchill_bernstein(8000, M("0.71")), True),
    ("f", "Average Nusselt number on a vertical plate in natural convection with Ra = 1e8 and Pr = 0.7",
     merge(caps("churchill_chu_vertical_plate"), NU_FROM_H), {"Ra": ["1e8"], "Pr": ["0.7"]},
     churchill_chu(M("1e8"), M("0.7")), True),
    ("f", "What is the Grashof number for a vertical plate 0.4 m tall at 70 °C in air at 20 °C with beta = "
          "0.0031 K^-1 and kinematic viscosity 1.7e-5 m^2/s?",
     caps("grashof_number"), {"L": ["0.4"], "Ts": ["70"], "Tinf": ["20"], "beta": ["0.0031"], "nu": ["1.7e-5"]},
     g * M("0.0031") * 50 * M("0.4")**3 / M("1.7e-5")**2, True),
    ("f", "Rayleigh number for Gr = 3e7 and Pr = 0.72",
     caps("rayleigh_number"), {"Gr": ["3e7"], "Pr": ["0.72"]}, M("3e7") * M("0.72"), True),
    ("f", "What is the Stokes terminal velocity of a sand grain of diameter 0.05 mm and density 2650 kg/m^3 "
          "settling in water of density 1000 kg/m^3 and viscosity 0.001 Pa*s?",
     caps("stokes_terminal_velocity"), {"D": ["50", "0.05"], "rho_p": ["2650"], "rho": ["1000"], "mu": ["0.001"]},
     g * M("5e-5")**2 * 1650 / (18 * M("0.001")), True),
    ("f", "Lift coefficient of a thin symmetric airfoil at 4° angle of attack",
     caps("thin_airfoil_lift_coefficient"), {"alpha": ["4"]}, 2 * pi * 4 * pi / 180, True),
    ("f", "Kinematic viscosity of an oil with μ = 0.09 Pa·s and ρ = 900 kg/m³",
     caps("kinematic_viscosity"), {"mu": ["0.09"], "rho": ["900"]}, M("0.09") / 900, True),
    ("f", "Dynamic viscosity of an oil whose kinematic viscosity is 1e-4 m²/s and density 900 kg/m³?",
     caps(kinematic_viscosity="mu"), {"nu": ["1e-4"], "rho": ["900"]}, M("1e-4") * 900, True),
    ("f", "What is the volume flow rate of glycerin with viscosity 1.4 Pa*s in laminar flow through a pipe of "
          "diameter 1 cm and length 2 m under a pressure drop of 30 kPa?",
     caps("hagen_poiseuille"), {"mu": ["1.4"], "D": ["1"], "L": ["2"], "dP": ["30"]},
     pi * M("0.01")**4 * 30000 / (128 * M("1.4") * 2), True),
    ("f", "Pressure of 2 mol of an ideal gas at 600 K in a 0.05 m³ vessel",
     caps("ideal_gas_law"), {"n": ["2"], "T": ["600"], "V": ["0.05"]}, 2 * R_GAS * 600 / M("0.05"), True),
    ("f", "How much work is done by 0.8 mol of an ideal gas expanding isothermally at 400 K from 0.01 m^3 to "
          "0.025 m^3?",
     caps("isothermal_work_ideal_gas"), {"n": ["0.8"], "T": ["400"], "V1": ["10", "0.01"], "V2": ["25", "0.025"]},
     M("0.8") * R_GAS * 400 * log(M(25) / 10), True),
    ("f", "What is the specific entropy change of air as an ideal gas with cp = 1005 J/(kg*K) and R = 287 "
          "J/(kg*K) heated from 300 K at 100 kPa to 450 K at 300 kPa?",
     caps("entropy_change_ideal_gas"),
     {"cp": ["1005"], "R": ["287"], "T1": ["300"], "P1": ["100"], "T2": ["450"], "P2": ["300"]},
     1005 * log(M(450) / 300) - 287 * log(M(300) / 100), True),
    ("f", "What is the entropy change of 4 kg of water with specific heat 4186 J/(kg*K) heated from 20 °C to 60"
          " °C?",
     caps("entropy_change_incompressible"), {"m": ["4"], "c": ["4186"], "T1": ["20"], "T2": ["60"]},
     4 * 4186 * log(C(60) / C(20)), True),
    ("f", "Stoichiometric air-fuel ratio of ethane?",
     caps("stoichiometric_air_fuel_ratio"), {"fuel": ["ethane"]}, stoichiometric_afr("ethane"), True),
    ("f", "Water flows at 0.4 kg/s with specific heat 4.19 kJ/(kg*K) and is heated from an inlet temperature of"
          " 20 °C to an outlet temperature of 40 °C. What is the heat transfer rate?",
     caps("sensible_heat_rate"), {"mdot": ["0.4"], "cp": ["4.19"], "Tin": ["20"], "Tout": ["40"]},
     M("0.4") * 4190 * 20, True),
    ("f", "Effectiveness of a condenser with NTU = 1.7",
     caps("effectiveness_phase_change", hx_effectiveness_ntu="effectiveness", heat_rate_effectiveness="eps"), {"N": ["1.7"]}, 1 - exp(-M("1.7")),
     True),
]

# Added after the dev half was handed out; split on their own, so that the
# questions already in the dev half stay there.
Q_LATER = [
    ("c", "Stagnation temperature rise (T0 - T) of air at Mach 0.5 and a static temperature of 300 K, γ = 1.4?", NONE,
     {}, None, False),
    ("c", "How many moles of O2 per mole of propane does complete combustion take?",
     caps(stoichiometric_air_fuel_ratio="o2_moles"), {"fuel": ["propane"]}, M(5), False),
    ("d", "Efficiency of a straight rectangular fin 2 cm long and 2 mm thick, h = 40 W/m²K, k = 200 W/mK", NONE, {},
     None, False),
    ("d", "Mach number behind an oblique shock in air with M1 = 2.5 and a wedge angle of 10°", caps(mach_number="M"), {},
     None, False),
    ("d", "Effectiveness of a shell-and-tube heat exchanger with one shell pass and two tube passes, NTU = 1.5, "
          "Cr = 0.6", caps(heat_rate_effectiveness="eps"), {}, None, False),
    ("d", "Nusselt number for air flowing across a square bar at Re = 5000 and Pr = 0.7", NU_FROM_H, {}, None, False),
    ("d", "Stokes drag on a small cube of side 0.1 mm moving at 1 mm/s through water with μ = 0.001 Pa·s",
     caps(drag_force="F"), {"v": ["1"]}, None, False),
    ("d", "Darcy friction factor for laminar flow in a square duct at Re = 1200",
     caps(darcy_weisbach_head_loss="f", darcy_weisbach_pressure_drop="f"), {}, None, False),
    ("d", "Emissive power of a grey surface with emissivity 0.6 at 800 K", NONE, {}, None, False),
    ("d", "Critical radius of insulation for a flat wall insulated with k = 0.05 W/m·K where h = 10 W/m²·K", NONE, {},
     None, False),
]

# Multiplier words that do not change a stated value (or that the slot's own
# label holds): a solved answer must have the plain value, a form is allowed.
Q_LAST = [
    ("b", "A plane wall generates heat at 2e6 W/m^3; half its thickness is 1.5 cm, k = 40 W/(m*K), and both surfaces "
          "are at 90 °C. What is the maximum temperature?",
     caps("wall_generation_max_temperature"), {"q": ["2e6"], "L": ["1.5"], "k": ["40"], "Ts": ["90"]},
     C(90) + M("2e6") * M("0.015")**2 / (2 * 40), False),
    ("b", "What is the dynamic pressure of air with density 1.2 kg/m^3 moving at 40 m/s, twice the speed of the "
          "previous test?",
     caps("dynamic_pressure"), {"rho": ["1.2"], "v": ["40"]}, M("1.2") * 1600 / 2, False),
    ("b", "What is the log-mean temperature difference of a double-pipe heat exchanger in counterflow with "
          "Th_in = 150 °C, Th_out = 100 °C, Tc_in = 30 °C and Tc_out = 80 °C?",
     caps("lmtd"), {"Th_in": ["150"], "Th_out": ["100"], "Tc_in": ["30"], "Tc_out": ["80"],
                    "arrangement": ["counterflow"]},
     lmtd(C(150), C(100), C(30), C(80), "counterflow")[0], False),
    ("b", "Buoyant force on a block of volume 0.004 m^3, half aluminium and half steel, held fully under water of "
          "density 1000 kg/m^3?",
     caps("buoyant_force"), {"V": ["0.004"], "rho": ["1000"]}, 1000 * g * M("0.004"), False),
]


def check():
    seen = set()
    for cls, question, targets, bindings, value, must in Q + Q_LATER + Q_LAST:
        assert cls in "abcdef", question
        assert question not in seen, question
        seen.add(question)
        for key, symbol in targets.items():
            assert symbol in SYMBOLS[key], (question, key, symbol)
        known = set().union(*(SYMBOLS[k] for k in targets)) if targets else set()
        assert set(bindings) <= known, (question, set(bindings) - known)
        assert not must or value is not None, question
        assert value is None or targets, question


check()
# About half of each class is held out, by a fixed random choice, made for
# each list on its own.
heldout = set()
for first, questions, seed in ((0, Q, 2029), (len(Q), Q_LATER, 2030), (len(Q) + len(Q_LATER), Q_LAST, 2031)):
    rng = random.Random(seed)
    for cls in "abcdef":
        members = [first + i for i, q in enumerate(questions) if q[0] == cls]
        heldout.update(rng.sample(members, len(members) // 2))

entries = []
for i, (cls, question, targets, bindings, value, must) in enumerate(Q + Q_LATER + Q_LAST):
    entry = {"class": cls, "question": question, "capabilities": list(targets), "targets": targets,
             "bindings": bindings}
    if value is not None:
        entry["value"] = value_text(value)
    entry["must_solve"] = must
    if i in heldout:
        entry["heldout"] = True
    entries.append(entry)
print(json.dumps(entries, ensure_ascii=False, indent=1))
