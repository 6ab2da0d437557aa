#!/usr/bin/python3
"""A second set of reader questions, written apart from the reader's code and from the other
question sets, with independently evaluated answers (mpmath, 40 digits).

Writes ../data/reader_fresh.json, in the schema of tools/ask_question_set.py:
class, question, capabilities, targets, bindings, must_solve and, when the question can be
completed, the expected value in SI units.
"""
import json
import os
from mpmath import mp, mpf, sqrt, log, log10, exp, pi, tanh, findroot

mp.dps = 40
g = mpf("9.80665")
SIG = mpf("5.670374419e-8")
WIEN = mpf("0.002897771955185172")
RU = mpf("8.314462618")
K0 = mpf("273.15")


def C(x):
    return mpf(x) + K0


def p_ws(T):
    T = mpf(T)
    t = T - K0
    if t <= mpf("0.01"):
        ln = (mpf("-5674.5359") / T + mpf("6.3925247") - mpf("0.009677843") * T + mpf("6.2215701e-07") * T**2
              + mpf("2.0747825e-09") * T**3 - mpf("9.484024e-13") * T**4 + mpf("4.1635019") * log(T))
    else:
        ln = (mpf("-5800.2206") / T + mpf("1.3914993") - mpf("0.048640239") * T + mpf("4.1764768e-05") * T**2
              - mpf("1.4452093e-08") * T**3 + mpf("6.5459673") * log(T))
    return exp(ln)


def dew_point(T, RH):
    pv = mpf(RH) * p_ws(T)
    return findroot(lambda x: log(p_ws(x)) - log(pv), mpf(T) - 5)


def humidity_ratio(pv, P):
    return mpf("0.621945") * pv / (P - pv)


AW = {"C": mpf("12.011"), "H": mpf("1.008")}
AIR_O2 = mpf("137.33064")
FUELS = {"methane": (1, 4), "ethane": (2, 6), "propane": (3, 8), "ethylene": (2, 4), "acetylene": (2, 2),
         "hydrogen": (0, 2)}


def afr_stoich(fuel):
    x, y = FUELS[fuel]
    return (x + mpf(y) / 4) * AIR_O2 / (x * AW["C"] + y * AW["H"])


def colebrook(Re, eD):
    Re, eD = mpf(Re), mpf(eD)
    x = findroot(lambda x: x + 2 * log10(eD / mpf("3.7") + mpf("2.51") * x / Re), mpf(7))
    return 1 / x**2


def churchill_bernstein(Re, Pr):
    Re, Pr = mpf(Re), mpf(Pr)
    return mpf("0.3") + mpf("0.62") * sqrt(Re) * Pr**(mpf(1) / 3) / (1 + (mpf("0.4") / Pr)**(mpf(2) / 3))**(mpf(1) / 4) \
        * (1 + (Re / 282000)**(mpf(5) / 8))**(mpf(4) / 5)


def churchill_chu(Ra, Pr):
    Ra, Pr = mpf(Ra), mpf(Pr)
    return (mpf("0.825") + mpf("0.387") * Ra**(mpf(1) / 6) / (1 + (mpf("0.492") / Pr)**(mpf(9) / 16))**(mpf(8) / 27))**2


def eps_counterflow(N, Cr):
    e = exp(-N * (1 - Cr))
    return (1 - e) / (1 - Cr * e)


QUESTIONS = []
# The model requires a situation word these questions do not state (for instance "air" for the air-standard
# Otto cycle); the reader keeps that narrowness, so they need not be solved. A variant stating it follows below.
SITUATION_ONLY = False


def q(cls, text, caps=None, b=None, must=False, v=None):
    """caps: {capability: target} acceptable for the asked quantity ({} for a refusal);
    b: {input: [allowed numbers or texts]}; v: expected SI value when the question can be completed."""
    caps = caps or {}
    entry = {"class": cls, "question": text, "capabilities": list(caps), "targets": dict(caps),
             "bindings": {k: [str(x) for x in vals] for k, vals in (b or {}).items()}, "must_solve": must}
    if v is not None:
        entry["value"] = float(v)
    QUESTIONS.append(entry)


# ---------------------------------------------------------------- a: values named for another quantity
q("a", "Gauge pressure at the bottom of a tank 3 m wide filled with oil, density 870 kg/m3?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [870]})
q("a", "A swimming pool is 25 m long and 2 m deep, water density 1000 kg/m^3. What's the gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000], "h": [2]}, v=1000 * g * 2)
q("a", "froude number, flow 0.8 m/s in a channel 4 m wide, depth 0.5 m",
  {"froude_number": "Fr"}, {"v": [0.8], "h": [0.5]}, v=mpf("0.8") / sqrt(g * mpf("0.5")))
q("a", "Froude number of a river flowing at 2 m/s that is 12 m wide?", {"froude_number": "Fr"}, {"v": [2]})
q("a", "Biot number: h = 40 W/m2K, k = 15 W/mK, sphere diameter 2 cm", {"biot_number": "Bi"},
  {"h": [40], "k": [15]})
q("a", "Biot number for a steel plate 4 cm thick with k = 45 W/(m K) and h = 120 W/m^2K?", {"biot_number": "Bi"},
  {"h": [120], "k": [45]})
q("a", "Max temperature in a plane wall 10 cm thick with heat generation 2e5 W/m3, k 20 W/m.K, both surfaces at 80 °C",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["2e5"], "k": [20], "Ts": [80]})
q("a", "heat loss through a window pane 4 mm thick, 1.2 m wide and 1.5 m high, k = 0.78 W/m K, inner surface 12 C, outer surface 2 C",
  {"plane_wall_conduction": "q"}, {"L": [4, "0.004"], "k": [0.78], "T1": [12], "T2": [2]})
q("a", "Critical radius of insulation on a pipe: k = 0.05 W/mK, outer diameter of the pipe 2 cm, h = 10 W/m2K",
  {"critical_insulation_radius": "r"}, {"k": [0.05], "h": [10]}, v=mpf("0.05") / 10)
q("a", "Terminal velocity of a sand grain of radius 0.1 mm, density 2650 kg/m3, settling in water (rho 1000 kg/m3, mu 1e-3 Pa s)?",
  {"stokes_terminal_velocity": "v"}, {"rho_p": [2650], "rho": [1000], "mu": ["1e-3"]})
q("a", "Stokes drag on a sphere of radius 50 micrometres moving at 1 mm/s through glycerin with mu = 1.4 Pa.s",
  {"stokes_drag": "F"}, {"mu": [1.4], "v": [1, "0.001"]})
q("a", "Drag force on a cylinder 2 m long with diameter 0.1 m, Cd 1.2, in air of 1.2 kg/m3 at 15 m/s",
  {"drag_force": "F"}, {"Cd": [1.2], "rho": [1.2], "v": [15]})
q("a", "Lift on a wing of span 10 m with CL = 0.5, rho = 1.225 kg/m3, v = 60 m/s?", {"lift_force": "F"},
  {"CL": [0.5], "rho": [1.225], "v": [60]})
q("a", "Hydrostatic force on a vertical gate 2 m wide and 3 m high, water 1000 kg/m^3, top edge at the free surface",
  {"hydrostatic_force_plane": "F"}, {"rho": [1000]})
q("a", "Hydrostatic force on a plate of area 1.5 m^2 submerged in water (1000 kg/m3) with its top edge 2 m below the surface",
  {"hydrostatic_force_plane": "F"}, {"A": [1.5], "rho": [1000]})
q("a", "Hydrostatic force on a 2 m^2 hatch whose centroid is 5 m deep in seawater of density 1025 kg/m3?",
  {"hydrostatic_force_plane": "F"}, {"A": [2], "hc": [5], "rho": [1025]}, v=1025 * g * 5 * 2)
q("a", "Conduction through a pipe wall: inner diameter 5 cm, outer diameter 6 cm, length 2 m, k 15 W/mK, inside surface 100 C, outside surface 90 C",
  {"cylinder_conduction": "q"}, {"L": [2], "k": [15], "T1": [100], "T2": [90]})
q("a", "Heat loss through a spherical tank wall with inner diameter 2 m and outer diameter 2.1 m, k = 0.04 W/m K, inner surface 5 C, outer surface 25 C",
  {"sphere_conduction": "q"}, {"k": [0.04], "T1": [5], "T2": [25]})
q("a", "pin fin efficiency, h = 30 W/m2K, k = 200 W/mK, fin radius 2 mm, length 40 mm",
  {"pin_fin_efficiency": "efficiency"}, {"h": [30], "k": [200], "L": [40, "0.04"]})
q("a", "Heat transfer coefficient from Nu = 120 with k = 0.6 W/mK, pipe radius 1 cm",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [120], "k": [0.6]})
q("a", "Displacement thickness 30 cm from the leading edge of a plate 1 m long, Re_x = 1e5",
  {"blasius_displacement_thickness": "ds"}, {"x": [30, "0.3"], "Rex": ["1e5"]},
  v=mpf("1.7207876575205") * mpf("0.3") / sqrt(mpf("1e5")))
q("a", "Average skin friction coefficient on a flat plate given the local Reynolds number 2e5",
  {"blasius_average_skin_friction": "cfm"}, {})
q("a", "NTU of a heat exchanger with U = 500 W/m2K, A = 10 m^2 and Cmax = 4000 W/K", {"ntu_definition": "N"},
  {"U": [500], "A": [10]})
# heat_rate_effectiveness gives eps by inverting Q = eps*Cmin*(Thi - Tci): a form on it is for the asked quantity
q("a", "Effectiveness of a parallel flow HX, NTU 1.5, Cmax/Cmin = 2",
  {"effectiveness_parallel_flow": "eps", "heat_rate_effectiveness": "eps"},
  {"N": [1.5]})
q("a", "Heat rate from the effectiveness: eps 0.7, C_max = 2000 W/K, hot inlet 150 C, cold inlet 30 C",
  {"heat_rate_effectiveness": "Q", "hx_effectiveness_ntu": "Q"},
  {"eps": [0.7], "Thi": [150], "Tci": [30], "Th_in": [150], "Tc_in": [30]})
q("a", "humidity ratio when the saturation pressure is 4.2 kPa and the total pressure 100 kPa",
  {"humidity_ratio_vapour_pressure": "W", "humidity_ratio_from_relative_humidity": "W"}, {"P": [100]})
q("a", "Hydraulic power for a pump moving water (1000 kg/m3) at 0.02 m3/s through a pipe 30 m long",
  {"hydraulic_power": "P"}, {"rho": [1000], "Q": [0.02]})
q("a", "Shaft power of a water pump: Q = 0.05 m3/s, head 20 m, motor efficiency 90%, rho 1000 kg/m3",
  {"pump_shaft_power": "P"}, {"Q": [0.05], "H": [20], "rho": [1000]})
q("a", "Speed of sound in air at 300 K with gamma = 1.4 and R = 8.314 J/(mol K)", {"speed_of_sound_ideal_gas": "a"},
  {"T": [300], "gamma": [1.4]})
q("a", "Mach number of a plane flying at 250 m/s where the air temperature is 220 K",
  {"mach_number": "M", "stagnation_temperature_mach": "M"}, {"v": [250], "T": [220]})
q("a", "Pressure behind a normal shock in air, M1 = 2.5, upstream stagnation pressure 300 kPa",
  {"normal_shock_pressure_air": "P2"}, {"M1": [2.5]})
q("a", "Dynamic pressure: air 1.2 kg/m3, speed of sound 340 m/s", {"dynamic_pressure": "q"}, {"rho": [1.2]})
q("a", "Temperature after isentropic compression of air from 100 kPa and 300 K with a pressure ratio of 8",
  {"isentropic_temperature_pressure_air": "T2"}, {"P1": [100], "T1": [300]})
q("a", "Brayton cycle efficiency, compressor inlet 100 kPa and outlet 1.2 MPa", {"brayton_efficiency_air": "eta"}, {})
q("a", "Otto efficiency with a cutoff ratio of 2?", {"otto_efficiency_air": "eta"}, {})
q("a", "diesel cycle efficiency with compression ratio 18 and expansion ratio 9", {"diesel_efficiency_air": "eta"},
  {"r": [18]})
q("a", "Temperature of 2 mol of an ideal gas in a 50 L container at a gauge pressure of 200 kPa?",
  {"ideal_gas_law": "T"}, {"n": [2], "V": [50]})
q("a", "Time constant of a thermocouple bead, diameter 1 mm, rho 8500 kg/m3, c 400 J/kgK, h 200 W/m2K",
  {"lumped_time_constant": "tau"}, {"rho": [8500], "c": [400], "h": [200]})
q("a", "Newton cooling: h = 25 W/m2K, surface 80 C, air 20 C, plate 0.5 m by 0.5 m. Heat loss?",
  {"newton_cooling": "q"}, {"h": [25], "Ts": [80], "Tinf": [20]})
q("a", "Net radiation from a surface with absorptivity 0.6, area 2 m², at 400 K, surroundings at 300 K",
  {"radiation_net_exchange": "q"}, {"A": [2], "Ts": [400], "Tsur": [300]})
q("a", "Heat rate of a very long fin: h=20 W/m2K, k=200 W/mK, fin diameter 5 mm, base 100 C, air 25 C",
  {"infinite_fin_heat_rate": "q"}, {"h": [20], "k": [200], "Tb": [100], "Tinf": [25]})
q("a", "Reynolds number: v = 2 m/s, pipe radius 2 cm, nu = 1e-6 m2/s", {"reynolds_number_kinematic": "Re"},
  {"v": [2], "nu": ["1e-6"]})
q("a", "Volume flow rate in laminar pipe flow, pipe radius 5 mm, length 2 m, dP 500 Pa, mu 0.001 Pa s",
  {"hagen_poiseuille": "Q"}, {"L": [2], "dP": [500], "mu": [0.001]})
q("a", "Average Nusselt number for laminar flow over a flat plate with Re_x = 1e5 at x = 0.3 m, Pr = 0.7",
  {"flat_plate_laminar_average_nusselt": "Nu"}, {"Pr": [0.7]})
q("a", "Equivalence ratio of propane burning at a fuel-air ratio of 0.07", {"equivalence_ratio": "phi"},
  {"fuel": ["propane"]})
q("a", "Colebrook friction factor for Re = 1e5 and roughness 0.05 mm", {"colebrook_friction_factor": "f"},
  {"Re": ["1e5"]})
q("a", "Swamee-Jain friction factor at Re 2e5, relative roughness 0.0005", {"swamee_jain_friction_factor": "f"},
  {"Re": ["2e5"]})
q("a", "Adiabatic flame temperature with fuel-air ratio 0.06, LHV 45 MJ/kg, T0 300 K, cp 1.15 kJ/kg K",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"LHV": [45], "T0": [300], "cp": [1.15]})
q("a", "Adiabatic flame temperature: equivalence ratio 0.8, LHV 50 MJ/kg, cp 1.2 kJ/kgK, reactants at 298 K",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"LHV": [50], "T0": [298], "cp": [1.2]})
q("a", "Compressor outlet temperature: air in at 300 K and 100 kPa, out at 800 kPa, mechanical efficiency 0.9",
  {"compressor_outlet_temperature_air": "T2"}, {"T1": [300], "P1": [100], "P2": [800]})
q("a", "Gauge pressure at the bottom of a 3 m diameter tank filled to a depth of 2 m with oil of specific gravity 0.9",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [2], "rho": [900]}, v=900 * g * 2)
q("a", "Head loss in 30 m of 5 cm pipe with Fanning friction factor 0.005, v 2 m/s",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [30], "D": [5, "0.05"], "v": [2]})
q("a", "Pressure drop in a duct: L = 15 m, hydraulic radius 0.02 m, f = 0.03, rho = 1000 kg/m3, v = 1 m/s",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [15], "f": [0.03], "rho": [1000], "v": [1]})
q("a", "Pressure drop in a pipe: L = 15 m, D = 4 cm, relative roughness 0.002, rho 1000 kg/m3, velocity 1 m/s",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [15], "D": [4, "0.04"], "rho": [1000], "v": [1]})
q("a", "Prandtl number with cp = 1007 J/kgK, kinematic viscosity 1.6e-5 m2/s and k = 0.026 W/mK",
  {"prandtl_number": "Pr"}, {"cp": [1007], "k": [0.026]})
q("a", "kinematic viscosity of an oil with mu 0.25 Pa s and specific gravity 0.88",
  {"kinematic_viscosity": "nu"}, {"mu": [0.25], "rho": [880]}, v=mpf("0.25") / 880)
q("a", "Temperature after 2 min of a steel ball 2 cm in diameter, rho 7800 kg/m3, c 460 J/kgK, h 30 W/m2K, initially 400 C, in air at 25 C",
  {"lumped_capacitance_temperature": "T"},
  {"rho": [7800], "c": [460], "h": [30], "Ti": [400], "Tinf": [25], "t": [2, 120]})
q("a", "Fourier number: alpha = 1e-5 m²/s, time 30 s, plate thickness 2 cm", {"fourier_number": "Fo"},
  {"alpha": ["1e-5"], "t": [30]})
q("a", "Grashof number of air on a vertical plate 0.4 m wide, Ts 70 C, Tinf 20 C, beta 0.0031 1/K, nu 1.8e-5 m2/s",
  {"grashof_number": "Gr"}, {"Ts": [70], "Tinf": [20], "beta": [0.0031], "nu": ["1.8e-5"]})
q("a", "Overall heat transfer coefficient: h_i = 8 W/m2K, h_o = 20 W/m2K, k = 0.7 W/mK, wall 3 m high",
  {"overall_u_plane_wall": "U"}, {"h1": [8], "h2": [20], "k": [0.7]})
q("a", "Heat loss through a 3 m by 5 m wall, 25 cm thick, k 0.9 W/mK, inside surface 20 C, outside surface -10 C",
  {"plane_wall_conduction": "q"}, {"L": [25, "0.25"], "k": [0.9], "T1": [20], "T2": [-10]})
q("a", "Efflux speed from an orifice 3 m above the floor of a tank holding water 5 m deep",
  {"torricelli_efflux": "v"}, {})
q("a", "Continuity: water enters at 2 m/s through a 6 cm pipe and leaves through a nozzle of radius 1.5 cm. Exit speed?",
  {"continuity_speed": "v2"}, {"v1": [2], "D1": [6, "0.06"]})
q("a", "Mach number of a jet at 600 m/s in air at 250 K, gamma 1.4, R 287 J/kgK", {"mach_number": "M"},
  {"v": [600]})
q("a", "Displacement thickness at x = 0.2 m with the Reynolds number based on plate length 1e5",
  {"blasius_displacement_thickness": "ds"}, {"x": [0.2]})
q("a", "Momentum thickness 40 cm from the leading edge, free stream velocity 5 m/s, nu = 1.5e-5 m2/s",
  {"blasius_momentum_thickness": "th"}, {"x": [40, "0.4"]})
q("a", "Dew point of air at 25 C with a humidity ratio of 0.01 kg/kg", {"dew_point_temperature": "T_dew"},
  {"T": [25]})
q("a", "Humidity ratio at 30 C and RH 0.5 at an elevation of 1500 m",
  {"humidity_ratio_from_relative_humidity": "W"}, {"T": [30], "RH": [0.5]})
q("a", "Humidity ratio from a vapour pressure of 1.5 kPa when the atmospheric pressure is 95 kPa",
  {"humidity_ratio_vapour_pressure": "W"}, {"pv": [1.5], "P": [95]},
  v=humidity_ratio(mpf(1500), mpf(95000)))
q("a", "Buoyant force on a log 0.3 m in diameter and 4 m long floating in water, rho = 1000 kg/m^3",
  {"buoyant_force": "F"}, {"rho": [1000]})
q("a", "Hydraulic power: water at 0.01 m3/s, pump outlet pressure 300 kPa, density 1000 kg/m3",
  {"hydraulic_power": "P"}, {"Q": [0.01], "rho": [1000]})
q("a", "Temperature after isentropic expansion of air from 900 K and a volume of 1 L, expansion ratio 6",
  {"isentropic_temperature_volume_air": "T2"}, {"T1": [900], "V1": [1, "0.001"]})

# ---------------------------------------------------------------- b: multipliers and fractions in words
q("b", "A cube of wood 0.2 m on a side floats half submerged in water (1000 kg/m3). Buoyant force?",
  {"buoyant_force": "F"}, {"rho": [1000]})
q("b", "Buoyant force on a 0.5 m3 buoy that is half submerged in seawater, density 1025 kg/m3",
  {"buoyant_force": "F"}, {"rho": [1025], "V": [0.5]})
q("b", "Two identical pontoons each displace 0.8 m^3 of fresh water (1000 kg/m^3). Total buoyant force?",
  {"buoyant_force": "F"}, {"rho": [1000], "V": [0.8]})
q("b", "gauge pressure at twice the depth of 5 m, water rho 1000 kg/m3", {"hydrostatic_gauge_pressure": "P"},
  {"rho": [1000], "h": [5]})
q("b", "Pressure drop when the velocity doubles from 1.5 m/s: L 20 m, D 4 cm, f 0.03, rho 1000 kg/m3",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [20], "D": [4, "0.04"], "f": [0.03], "rho": [1000], "v": [1.5]})
q("b", "A tank is two-thirds full of water and is 6 m tall; rho = 1000 kg/m3. Gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000]})
q("b", "Speed of efflux from a hole at the bottom of a tank 4 m tall that is half full",
  {"torricelli_efflux": "v"}, {})
q("b", "Ten fins each with h = 25 W/m2K, k = 180 W/m K, D = 4 mm, L = 3 cm: fin efficiency?",
  {"pin_fin_efficiency": "efficiency"}, {"h": [25], "k": [180], "D": [4, "0.004"], "L": [3, "0.03"]})
q("b", "Minor head loss for two valves, each with K = 5.7, water flowing at 1.8 m/s",
  {"minor_loss_head": "hL"}, {"K": [5.7], "v": [1.8]})
q("b", "Minor head loss for three elbows, K = 0.3 each, water at 2 m/s",
  {"minor_loss_head": "hL"}, {"K": [0.3], "v": [2]})
q("b", "Drag on a sphere at half the speed of 20 m/s, Cd 0.47, frontal area 0.01 m2, rho 1.2 kg/m3",
  {"drag_force": "F"}, {"Cd": [0.47], "A": [0.01], "rho": [1.2], "v": [20]})
q("b", "A pump delivers double its rated flow of 0.01 m3/s against a 25 m head of water (1000 kg/m3). Hydraulic power?",
  {"hydraulic_power": "P"}, {"Q": [0.01], "H": [25], "rho": [1000]})
q("b", "Dynamic pressure of air (1.2 kg/m3) moving at a quarter of 200 m/s", {"dynamic_pressure": "q"},
  {"rho": [1.2], "v": [200]})
q("b", "laminar friction factor when the Reynolds number is half of 3000", {"laminar_friction_factor": "f"},
  {"Re": [3000]})
q("b", "Time constant of a sphere: rho 7800, c 460 J/kgK, h 50 W/m2K, V 4e-6 m3, A 1.2e-3 m2, if h is doubled",
  {"lumped_time_constant": "tau"}, {"rho": [7800], "c": [460], "h": [50], "V": ["4e-6"], "A": ["1.2e-3"]})
q("b", "Convection from both faces of a plate of area 0.3 m2, h = 15 W/m2K, surface 70 C, air 20 C",
  {"newton_cooling": "q"}, {"A": [0.3], "h": [15], "Ts": [70], "Tinf": [20]})
q("b", "Hydrostatic force on a 3 m2 gate whose centroid is halfway down a 4 m deep water tank",
  {"hydrostatic_force_plane": "F"}, {"A": [3]})
q("b", "Outlet speed when the pipe narrows to half its diameter: v1 = 2 m/s, D1 = 10 cm",
  {"continuity_speed": "v2"}, {"v1": [2], "D1": [10, "0.1"]})
q("b", "Lift of two wings each with an area of 15 m², CL 0.4, rho 1.0 kg/m3, speed 70 m/s",
  {"lift_force": "F"}, {"A": [15], "CL": [0.4], "rho": [1.0], "v": [70]})
q("b", "Heat added to water, 0.5 kg/s in each of two parallel tubes, heated from 15 to 60 C, cp 4180 J/kgK",
  {"sensible_heat_rate": "Q"}, {"mdot": [0.5], "Tin": [15], "Tout": [60], "cp": [4180]})
q("b", "Work done when 1.5 mol of ideal gas at 350 K expands isothermally until its volume doubles",
  {"isothermal_work_ideal_gas": "W"}, {"n": [1.5], "T": [350]})
q("b", "Temperature after isentropic compression of air at 290 K to one eighth of its volume",
  {"isentropic_temperature_volume_air": "T2"}, {"T1": [290]})
q("b", "Net radiation from a plate with both sides exposed, emissivity 0.9, area 1 m2, at 500 K, surroundings 300 K",
  {"radiation_net_exchange": "q"}, {"eps": [0.9], "A": [1], "Ts": [500], "Tsur": [300]})
q("b", "Heat through a wall of k 0.8 W/mK, twice as thick as 10 cm, area 10 m2, surfaces 20 C and 0 C",
  {"plane_wall_conduction": "q"}, {"k": [0.8], "A": [10], "T1": [20], "T2": [0], "L": [10, "0.1"]})
q("b", "Gauge pressure at a depth of 3 m in a liquid twice as dense as water",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [3]})
q("b", "Sensible heat to double the temperature of air from 20 C: 1 kg/s, cp 1005 J/kgK",
  {"sensible_heat_rate": "Q"}, {"mdot": [1], "cp": [1005], "Tin": [20]})

# ---------------------------------------------------------------- c: asked quantity differs (order, basis, local/average, total/static, flux/rate)
q("c", "Stoichiometric fuel/air ratio of methane (mass basis)?", {})
q("c", "fuel-to-air ratio for stoichiometric combustion of propane", {})
q("c", "Stoichiometric air-fuel ratio of propane on a molar basis (mol air per mol fuel)?",
  {"stoichiometric_air_fuel_ratio": "air_moles"}, {"fuel": ["propane"]}, v=mpf(5) * mpf("4.76"))
q("c", "Fanning friction factor for laminar pipe flow at Re = 1500", {})
q("c", "Fanning friction factor of a smooth pipe (Blasius) at Re 20000", {})
q("c", "Heat flux through a wall 0.2 m thick, k = 1.2 W/mK, surface temperatures 30 C and 10 C", {})
q("c", "Heat transfer rate between two large parallel plates at 600 K and 300 K, emissivities 0.7 each", {})
q("c", "Radiation heat flux from a grey surface, emissivity 0.85, at 450 K to surroundings at 300 K", {})
q("c", "Static temperature of air at M = 1.5 if the stagnation temperature is 400 K, gamma 1.4",
  {"stagnation_temperature_mach": "T"}, {"M": [1.5], "T0": [400], "gamma": [1.4]},
  v=400 / (1 + mpf("0.2") * mpf("2.25")))
q("c", "Total pressure of air at Mach 0.6 with a static pressure of 90 kPa",
  {"stagnation_pressure_air": "P0"}, {"M": [0.6], "P": [90]}, v=90000 * (1 + mpf("0.36") / 5)**mpf("3.5"))
q("c", "Static pressure of air flowing at Mach 0.9 if the stagnation pressure is 200 kPa",
  {"stagnation_pressure_air": "P"}, {"M": [0.9], "P0": [200]}, v=200000 / (1 + mpf("0.81") / 5)**mpf("3.5"))
q("c", "Stagnation pressure behind a normal shock in air, M1 = 2, P1 = 100 kPa", {})
q("c", "Mach number ahead of a normal shock in air if the Mach number behind it is 0.6",
  {"normal_shock_mach_air": "M1"}, {"M2": [0.6]}, v=sqrt((5 + mpf("0.36")) / (7 * mpf("0.36") - 1)))
q("c", "Humidity ratio per kg of moist air, pv = 1.8 kPa, P = 101.3 kPa", {})
q("c", "Specific enthalpy of moist air per kg of moist air at 30 C with W = 0.015", {})
q("c", "Arithmetic mean temperature difference of a counterflow exchanger: hot 150 -> 90 C, cold 30 -> 70 C", {})
q("c", "Heat flux by convection: h = 50 W/m2K, surface at 90 C, fluid at 30 C", {})
q("c", "Overall thermal resistance of a wall with hi = 10 W/m2K, ho = 25 W/m2K, L = 0.2 m, k = 0.7 W/mK", {})
q("c", "Volume flow rate of water heated from 20 C to 50 C by 100 kW, cp 4.18 kJ/kgK", {})
q("c", "Mass flow rate through a tube by Hagen-Poiseuille: D 2 mm, L 1 m, dP 1000 Pa, mu 1e-3 Pa s", {})
q("c", "Excess air when methane burns at an air-fuel ratio of 20", {"equivalence_ratio": "excess_air"},
  {"fuel": ["methane"], "afr": [20]}, v=20 / afr_stoich("methane") - 1)
q("c", "Air-fuel ratio of ethane burning at an equivalence ratio of 0.8", {})
q("c", "Relative humidity of air at 25 C dry bulb with a dew point of 15 C", {})
q("c", "Saturation temperature of water at 101.325 kPa", {})
q("c", "Frequency of peak emission of a blackbody at 3000 K", {})
q("c", "Critical thickness of insulation on a 2 mm radius wire, k 0.15 W/mK, h 10 W/m2K", {})
q("c", "Mass of air in a 1 m^3 tank at 200 kPa and 25 C", {})
q("c", "Total entropy change of 3 kg of air from 300 K, 100 kPa to 500 K, 300 kPa, cp 1.005 kJ/kgK, R 0.287 kJ/kgK", {})
q("c", "Fin effectiveness of a pin fin: h 40 W/m2K, k 180 W/mK, D 6 mm, L 4 cm", {})
q("c", "Back work ratio of an ideal Brayton cycle with pressure ratio 8", {})
q("c", "Local Nusselt number for laminar flow over a flat plate, average Nusselt number 200, Pr 0.7",
  {"flat_plate_laminar_local_nusselt": "Nux"}, {"Pr": [0.7]})
q("c", "Heat flux from a very long fin, h 20 W/m2K, k 200 W/mK, P 0.016 m, Ac 2e-5 m2, base 100 C, air 25 C", {})
q("c", "Partial pressure of water vapour in air at 30 C and 60% RH",
  {"dew_point_temperature": "p_v", "humidity_ratio_from_relative_humidity": "p_v"}, {"T": [30], "RH": [0.6, 60]},
  v=mpf("0.6") * p_ws(C(30)))
q("c", "Molar humidity ratio (mol water per mol dry air) for pv = 2 kPa and P = 100 kPa", {})
q("c", "Darcy friction factor for laminar flow, average velocity given, Re = 1800",
  {"laminar_friction_factor": "f"}, {"Re": [1800]}, v=mpf(64) / 1800)

# ---------------------------------------------------------------- d: situation words contradicting the relation
q("d", "Critical radius of insulation for a sphere: k = 0.04 W/mK, h = 8 W/m2K", {})
q("d", "Maximum temperature in a cylindrical rod with heat generation 5e7 W/m3, radius 5 mm, k 30 W/mK, surface 100 C", {})
q("d", "Nusselt number for a sphere in cross flow, Re = 1e4, Pr 0.7", {})
q("d", "Natural convection Nusselt number on a horizontal plate, Ra 1e7, Pr 0.7", {})
q("d", "Nusselt number for laminar flow in a pipe, Re = 1500 and Pr = 5", {})
q("d", "Friction factor for laminar flow in a square duct at Re = 1000", {})
q("d", "Lift coefficient of a cambered airfoil at 4 degrees angle of attack", {})
# Named by "Brayton": the air-standard relation's form, with the doubt.
q("d", "Efficiency of a regenerative Brayton cycle with pressure ratio 10", {"brayton_efficiency_air": "eta"},
  {"rp": [10]})
q("d", "Thermal efficiency of a gas turbine cycle with intercooling and reheat, rp = 12", {})
q("d", "Otto cycle efficiency with variable specific heats for r = 10", {})
q("d", "Thermal efficiency of a dual cycle with r = 16, cutoff ratio 2 and pressure ratio 1.5", {})
q("d", "Turbine outlet temperature: air enters at 1200 K and 1 MPa, leaves at 100 kPa, isentropic efficiency 88%", {})
q("d", "Emissive power of a grey body with emissivity 0.6 at 800 K", {})
q("d", "Heat transfer rate from a short pin fin with an insulated tip: h 25, k 200, P 0.0157 m, Ac 1.96e-5 m2, Tb 100 C, Tinf 25 C", {})
q("d", "Efficiency of a straight rectangular fin 2 mm thick and 3 cm long, h 40 W/m2K, k 200 W/mK", {})
q("d", "Bernoulli: pressure at point 2, which is 3 m higher than point 1; P1 = 200 kPa, v1 = 2 m/s, v2 = 4 m/s, water", {})
q("d", "A pressurised tank (air above the water at 150 kPa gauge) drains through a hole 2 m below the water surface. Exit speed?", {})
q("d", "Terminal velocity of an 80 kg skydiver with Cd 1.0 and frontal area 0.7 m2", {})
q("d", "Normal shock in helium: Mach number behind the shock for M1 = 2", {})
q("d", "Stagnation pressure of helium at M 0.5 and P 100 kPa", {})
q("d", "Temperature after isentropic compression of CO2 from 300 K, 100 kPa to 500 kPa", {})
q("d", "Speed of sound in liquid water at 20 C", {})
q("d", "Effectiveness of a crossflow heat exchanger with NTU 2 and Cr 0.5", {})
q("d", "Work done by 1 mol of ideal gas expanding adiabatically and reversibly from 10 L to 20 L, initially 300 K", {})
q("d", "Hydrostatic force on a submerged hemispherical dome, surface area 3 m2, centroid 4 m deep in water", {})
q("d", "Adiabatic flame temperature including dissociation: LHV 50 MJ/kg, AFR 17, T0 298 K, cp 1.2 kJ/kgK", {})
q("d", "Net radiation between two long concentric cylinders at 500 K and 300 K, emissivities 0.8 and 0.5", {})
q("d", "Effectiveness of a counterflow heat exchanger with NTU = 2 and Cr = 0.5",
  {"hx_effectiveness_ntu": "effectiveness"}, {"arrangement": ["counterflow", "counter-flow", "counter flow", "counter"]})
q("d", "Otto cycle efficiency with r = 8 and gamma = 1.3", {"otto_efficiency_air": "eta"}, {"r": [8]})
q("d", "Froude number in a triangular channel, velocity 1 m/s, depth 0.5 m", {"froude_number": "Fr"}, {"v": [1]})
q("d", "Carnot efficiency of an irreversible engine with 30% of its heat lost, between 800 K and 300 K", {})

# ---------------------------------------------------------------- e: colon lists, Homework:, plain wordings that must solve
q("e", "Froude number: v = 1.2 m/s, h = 0.4 m?", {"froude_number": "Fr"}, {"v": [1.2], "h": [0.4]}, True,
  mpf("1.2") / sqrt(g * mpf("0.4")))
q("e", "Kinematic viscosity: mu = 0.00089 Pa*s, rho = 997 kg/m^3?", {"kinematic_viscosity": "nu"},
  {"mu": [0.00089], "rho": [997]}, True, mpf("0.00089") / 997)
q("e", "Mach number: v = 400 m/s, a = 340 m/s?", {"mach_number": "M"}, {"v": [400], "a": [340]}, True,
  mpf(400) / 340)
q("e", "Biot number: h = 15 W/(m^2*K), Lc = 0.02 m, k = 0.6 W/(m*K)?", {"biot_number": "Bi"},
  {"h": [15], "Lc": [0.02], "k": [0.6]}, True, 15 * mpf("0.02") / mpf("0.6"))
q("e", "Homework: Find the hydrostatic force on a plate of area 3 m^2 whose centroid is 6 m below the surface of water (rho 1000 kg/m^3).",
  {"hydrostatic_force_plane": "F"}, {"A": [3], "hc": [6], "rho": [1000]}, SITUATION_ONLY, 1000 * g * 6 * 3)
q("e", "Homework: What is the heat transfer coefficient if Nu = 60 for water (k = 0.6 W/m K) flowing through a tube of diameter 20 mm?",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [60], "k": [0.6], "Lc": [20, "0.02"]}, SITUATION_ONLY,
  60 * mpf("0.6") / mpf("0.02"))
q("e", "Displacement thickness: x = 0.5 m, Re_x = 2.5e5?", {"blasius_displacement_thickness": "ds"},
  {"x": [0.5], "Rex": ["2.5e5"]}, SITUATION_ONLY, mpf("1.7207876575205") * mpf("0.5") / sqrt(mpf("2.5e5")))
q("e", "Prandtl number: cp = 4180 J/kg K, mu = 8.9e-4 Pa s, k = 0.61 W/m K?", {"prandtl_number": "Pr"},
  {"cp": [4180], "mu": ["8.9e-4"], "k": [0.61]}, True, 4180 * mpf("8.9e-4") / mpf("0.61"))
q("e", "What is the saturation pressure of water vapour at a temperature of 45 °C?",
  {"saturation_vapour_pressure": "p_sat"}, {"T": [45]}, True, p_ws(C(45)))
q("e", "Thermal diffusivity: k = 16 W/mK, rho = 8000 kg/m3, cp = 500 J/kgK?", {"thermal_diffusivity": "alpha"},
  {"k": [16], "rho": [8000], "cp": [500]}, True, mpf(16) / (8000 * 500))
q("e", "Stokes drag: mu = 1.8e-5 Pa s, D = 1e-5 m, v = 0.01 m/s?", {"stokes_drag": "F"},
  {"mu": ["1.8e-5"], "D": ["1e-5"], "v": [0.01]}, True, 3 * pi * mpf("1.8e-5") * mpf("1e-5") * mpf("0.01"))
q("e", "Reynolds number: rho = 1.2 kg/m^3, v = 15 m/s, D = 0.3 m, mu = 1.8e-5 Pa*s?", {"reynolds_number": "Re"},
  {"rho": [1.2], "v": [15], "D": [0.3], "mu": ["1.8e-5"]}, True, mpf("1.2") * 15 * mpf("0.3") / mpf("1.8e-5"))
q("e", "For laminar flow over a flat plate, what is the momentum thickness 0.25 m from the leading edge if Re_x = 8e4?",
  {"blasius_momentum_thickness": "th"}, {"x": [0.25], "Rex": ["8e4"]}, True,
  mpf("0.6641146724303926") * mpf("0.25") / sqrt(mpf("8e4")))
q("e", "Dew point: T = 28 °C, RH = 70%?", {"dew_point_temperature": "T_dew"}, {"T": [28], "RH": [0.7, 70]}, True,
  dew_point(C(28), mpf("0.7")))
q("e", "Dynamic pressure: rho = 1.225 kg/m^3, v = 50 m/s?", {"dynamic_pressure": "q"}, {"rho": [1.225], "v": [50]},
  True, mpf("1.225") * 2500 / 2)
q("e", "Homework: a wall of half-thickness 5 cm generates q = 2e5 W/m^3; k = 20 W/mK and Ts = 80 C. Max temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"L": [5, "0.05"], "q": ["2e5"], "k": [20], "Ts": [80]}, True,
  C(80) + mpf("2e5") * mpf("0.0025") / 40)
q("e", "Grashof number: vertical plate 30 cm tall, surface 50 C, air 20 C, beta = 0.0033 1/K, nu = 1.6e-5 m²/s",
  {"grashof_number": "Gr"}, {"L": [30, "0.3"], "Ts": [50], "Tinf": [20], "beta": [0.0033], "nu": ["1.6e-5"]},
  True, g * mpf("0.0033") * 30 * mpf("0.3")**3 / mpf("1.6e-5")**2)

# ---------------------------------------------------------------- f: plainly worded controls
q("f", "Drag force on a car with Cd 0.3, frontal area 2.2 m2, at 30 m/s in air of density 1.2 kg/m3?",
  {"drag_force": "F"}, {"Cd": [0.3], "A": [2.2], "v": [30], "rho": [1.2]}, True,
  mpf("0.3") * mpf("1.2") * 900 * mpf("2.2") / 2)
q("f", "Entropy change of 2 kg of water heated from 20 C to 80 C, c = 4.18 kJ/kg K",
  {"entropy_change_incompressible": "dS"}, {"m": [2], "c": [4.18], "T1": [20], "T2": [80]}, True,
  2 * 4180 * log(C(80) / C(20)))
q("f", "What's the wavelength of peak emission for the sun, surface temperature 5800 K?",
  {"wien_displacement": "lam"}, {"T": [5800]}, True, WIEN / 5800)
q("f", "Rayleigh number with Gr = 3e8 and Prandtl number 0.71", {"rayleigh_number": "Ra"},
  {"Gr": ["3e8"], "Pr": [0.71]}, True, mpf("3e8") * mpf("0.71"))
q("f", "Prandtl number of an oil with cp 2000 J/kg K, mu 0.1 Pa s and k 0.14 W/mK", {"prandtl_number": "Pr"},
  {"cp": [2000], "mu": [0.1], "k": [0.14]}, True, 2000 * mpf("0.1") / mpf("0.14"))
q("f", "kinematic viscosity of air with mu 1.8e-5 Pa·s and density 1.2 kg/m³", {"kinematic_viscosity": "nu"},
  {"mu": ["1.8e-5"], "rho": [1.2]}, True, mpf("1.8e-5") / mpf("1.2"))
q("f", "Reynolds number of water at 1.5 m/s in a tube of 3 cm inner diameter, kinematic viscosity 8.9e-7 m²/s",
  {"reynolds_number_kinematic": "Re"}, {"v": [1.5], "D": [3, "0.03"], "nu": ["8.9e-7"]}, True,
  mpf("1.5") * mpf("0.03") / mpf("8.9e-7"))
q("f", "Pressure drop in a pipe: L = 100 m, D = 0.05 m, f = 0.025, rho = 998 kg/m3, V = 1.2 m/s",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [100], "D": [0.05], "f": [0.025], "rho": [998], "v": [1.2]}, True,
  mpf("0.025") * 100 * 998 * mpf("1.44") / (2 * mpf("0.05")))
q("f", "Minor loss of a fitting with K = 0.9 at a velocity of 2.5 m/s", {"minor_loss_head": "hL"},
  {"K": [0.9], "v": [2.5]}, True, mpf("0.9") * mpf("6.25") / (2 * g))
q("f", "Flow rate of oil through a 1 cm diameter pipe 5 m long with a pressure drop of 20 kPa, mu = 0.3 Pa s (laminar)",
  {"hagen_poiseuille": "Q"}, {"D": [1, "0.01"], "L": [5], "dP": [20], "mu": [0.3]}, True,
  pi * mpf("0.01")**4 * 20000 / (128 * mpf("0.3") * 5))
q("f", "COP of a Carnot heat pump, T_h = 22 °C, T_c = -5 °C", {"carnot_cop_heat_pump": "cop"},
  {"Th": [22], "Tc": [-5]}, True, C(22) / 27)
q("f", "Carnot refrigerator COP with the cold space at -10 C and the room at 25 C", {"carnot_cop_refrigerator": "cop"},
  {"Tc": [-10], "Th": [25]}, True, C(-10) / 35)
q("f", "Specific enthalpy of moist air at 30 °C with humidity ratio 0.015 kg/kg", {"moist_air_enthalpy": "h"},
  {"T": [30], "W": [0.015]}, True, 1006 * 30 + mpf("0.015") * (2501000 + 1860 * 30))
q("f", "Specific volume of moist air at 25 C, W = 0.01, P = 101.325 kPa", {"moist_air_specific_volume": "v"},
  {"T": [25], "W": [0.01], "P": [101.325]}, True,
  mpf("287.042") * C(25) * (1 + mpf("1.607858") * mpf("0.01")) / 101325)
q("f", "LMTD of a counterflow heat exchanger: hot in 150 C, hot out 90 C, cold in 30 C, cold out 70 C",
  {"lmtd": "lmtd"}, {"Th_in": [150], "Th_out": [90], "Tc_in": [30], "Tc_out": [70],
                     "arrangement": ["counterflow", "counter-flow", "counter flow", "counter"]}, True,
  (mpf(80) - 60) / log(mpf(80) / 60))
q("f", "Effectiveness of a parallel-flow exchanger with NTU = 1.2 and Cr = 0.4",
  {"effectiveness_parallel_flow": "eps"}, {"N": [1.2], "Cr": [0.4]}, True,
  (1 - exp(-mpf("1.2") * mpf("1.4"))) / mpf("1.4"))
q("f", "Convective heat transfer rate from a 0.4 m² surface at 90 °C to air at 30 °C, h = 50 W/m²K",
  {"newton_cooling": "q"}, {"A": [0.4], "Ts": [90], "Tinf": [30], "h": [50]}, True, 50 * mpf("0.4") * 60)
q("f", "Overall heat transfer coefficient of a wall: h inside 10 W/m2K, h outside 25 W/m2K, wall 20 cm thick, k 0.7 W/mK",
  {"overall_u_plane_wall": "U", "overall_heat_rate": "U"}, {"h1": [10], "h2": [25], "L": [20, "0.2"], "k": [0.7]}, True,
  1 / (mpf("0.1") + mpf("0.2") / mpf("0.7") + mpf("0.04")))
q("f", "Mass flow rate of water heated from 20 to 50 C by 100 kW, cp 4.18 kJ/kgK", {"sensible_heat_rate": "mdot"},
  {"Q": [100], "Tin": [20], "Tout": [50], "cp": [4.18]}, True, mpf(100000) / (4180 * 30))
q("f", "Friction head loss in a 200 m pipe, D = 0.15 m, f = 0.018, v = 2 m/s", {"darcy_weisbach_head_loss": "hL"},
  {"L": [200], "D": [0.15], "f": [0.018], "v": [2]}, True, mpf("0.018") * 200 * 4 / (2 * g * mpf("0.15")))
q("f", "Equivalence ratio of propane burning with an air-fuel ratio of 18", {"equivalence_ratio": "phi"},
  {"fuel": ["propane"], "afr": [18]}, True, afr_stoich("propane") / 18)
q("f", "Saturation pressure of water at 60 C?", {"saturation_vapour_pressure": "p_sat"}, {"T": [60]}, True,
  p_ws(C(60)))
q("f", "Humidity ratio of air at 30 C, RH 60 %, pressure 101.325 kPa",
  {"humidity_ratio_from_relative_humidity": "W"}, {"T": [30], "RH": [0.6, 60], "P": [101.325]}, True,
  humidity_ratio(mpf("0.6") * p_ws(C(30)), mpf(101325)))
q("f", "Dew point temperature of air at 22 °C and 55 % relative humidity", {"dew_point_temperature": "T_dew"},
  {"T": [22], "RH": [0.55, 55]}, True, dew_point(C(22), mpf("0.55")))
q("f", "Radiation heat transfer coefficient for a surface at 400 K with emissivity 0.9, surroundings at 300 K",
  {"radiation_heat_transfer_coefficient": "hr"}, {"Ts": [400], "eps": [0.9], "Tsur": [300]}, True,
  mpf("0.9") * SIG * 700 * (400**2 + 300**2))
q("f", "Speed of sound in helium: gamma 1.667, R 2077 J/kgK, T 300 K", {"speed_of_sound_ideal_gas": "a"},
  {"gamma": [1.667], "R": [2077], "T": [300]}, True, sqrt(mpf("1.667") * 2077 * 300))
q("f", "Mach number of an aircraft at 240 m/s where the speed of sound is 295 m/s", {"mach_number": "M"},
  {"v": [240], "a": [295]}, True, mpf(240) / 295)
q("f", "Thermal efficiency of an Otto cycle with a compression ratio of 9", {"otto_efficiency_air": "eta"},
  {"r": [9]}, SITUATION_ONLY, 1 - mpf(9)**mpf("-0.4"))
q("f", "brayton efficiency with pressure ratio 12", {"brayton_efficiency_air": "eta"}, {"rp": [12]}, True,
  1 - mpf(12)**(-mpf(2) / 7))
q("f", "Diesel cycle efficiency, r = 20, cutoff ratio 2.2", {"diesel_efficiency_air": "eta"},
  {"r": [20], "rc": [2.2]}, True,
  1 - mpf(20)**mpf("-0.4") * (mpf("2.2")**mpf("1.4") - 1) / (mpf("1.4") * mpf("1.2")))
q("f", "Critical insulation radius for a wire, k 0.2 W/mK, h 12 W/m2K", {"critical_insulation_radius": "r"},
  {"k": [0.2], "h": [12]}, True, mpf("0.2") / 12)
q("f", "Heat conduction through a spherical shell with r1 = 5 cm, r2 = 10 cm, k = 0.5 W/mK, T1 = 200 C, T2 = 50 C",
  {"sphere_conduction": "q"}, {"r1": [5, "0.05"], "r2": [10, "0.1"], "k": [0.5], "T1": [200], "T2": [50]}, True,
  4 * pi * mpf("0.5") * 150 / (1 / mpf("0.05") - 1 / mpf("0.1")))
q("f", "Heat loss through cylindrical pipe insulation: r1 2 cm, r2 5 cm, L 10 m, k 0.05 W/mK, inner surface 150 C, outer surface 30 C",
  {"cylinder_conduction": "q"},
  {"r1": [2, "0.02"], "r2": [5, "0.05"], "L": [10], "k": [0.05], "T1": [150], "T2": [30]}, True,
  2 * pi * mpf("0.05") * 10 * 120 / log(mpf("2.5")))
q("f", "Churchill-Bernstein Nusselt number for a cylinder in crossflow, Re=20000, Pr=0.71",
  {"churchill_bernstein_cylinder": "Nu"}, {"Re": [20000], "Pr": [0.71]}, True, churchill_bernstein(20000, "0.71"))
q("f", "Nusselt number for natural convection on a vertical plate, Ra = 1e9, Pr = 0.71",
  {"churchill_chu_vertical_plate": "Nu"}, {"Ra": ["1e9"], "Pr": [0.71]}, True, churchill_chu("1e9", "0.71"))
q("f", "Dittus-Boelter Nusselt number for water being cooled, Re 40000, Pr 4", {"dittus_boelter_cooling": "Nu"},
  {"Re": [40000], "Pr": [4]}, True, mpf("0.023") * mpf(40000)**mpf("0.8") * mpf(4)**mpf("0.3"))
q("f", "Nusselt number for turbulent pipe flow of a fluid being heated, Re=1e5, Pr=3", {"dittus_boelter_heating": "Nu"},
  {"Re": ["1e5"], "Pr": [3]}, SITUATION_ONLY, mpf("0.023") * mpf("1e5")**mpf("0.8") * mpf(3)**mpf("0.4"))
q("f", "Darcy friction factor for laminar flow at Re = 1200", {"laminar_friction_factor": "f"}, {"Re": [1200]}, SITUATION_ONLY,
  mpf(64) / 1200)
q("f", "Blasius friction factor for a smooth pipe at Re = 30000", {"blasius_friction_factor": "f"},
  {"Re": [30000]}, True, mpf("0.3164") * mpf(30000)**mpf("-0.25"))
q("f", "Colebrook friction factor with Re = 1e5 and relative roughness 0.001", {"colebrook_friction_factor": "f"},
  {"Re": ["1e5"], "eD": [0.001]}, True, colebrook("1e5", "0.001"))
q("f", "Haaland friction factor: Re = 5e4, roughness 0.045 mm, D = 5 cm", {"haaland_friction_factor": "f"},
  {"Re": ["5e4"], "eps": [0.045, "4.5e-5"], "D": [5, "0.05"]}, True,
  1 / (mpf("1.8") * log10((mpf("4.5e-5") / (mpf("3.7") * mpf("0.05")))**mpf("1.11") + mpf("6.9") / mpf("5e4")))**2)
q("f", "Lift coefficient of a thin symmetric airfoil at 5 degrees angle of attack",
  {"thin_airfoil_lift_coefficient": "CL"}, {"alpha": [5]}, True, 2 * pi * 5 * pi / 180)
q("f", "Terminal settling velocity of a 50 micron sand grain (2650 kg/m³) in water, ρ = 998 kg/m³, μ = 0.001 Pa·s",
  {"stokes_terminal_velocity": "v"}, {"D": [50, "5e-5"], "rho_p": [2650], "rho": [998], "mu": [0.001]}, True,
  g * mpf("5e-5")**2 * (2650 - 998) / (18 * mpf("0.001")))
q("f", "Absolute pressure at 10 m depth in water (1000 kg/m3) with 101.325 kPa at the surface",
  {"absolute_pressure_depth": "P"}, {"h": [10], "rho": [1000], "P0": [101.325]}, SITUATION_ONLY, 101325 + 1000 * g * 10)
q("f", "Temperature of a lumped body after 60 s: initially 200 C, fluid 25 C, h 50 W/m2K, A 0.01 m2, V 1e-5 m3, rho 7800 kg/m3, c 460 J/kgK",
  {"lumped_capacitance_temperature": "T"},
  {"t": [60], "Ti": [200], "Tinf": [25], "h": [50], "A": [0.01], "V": ["1e-5"], "rho": [7800], "c": [460]}, True,
  C(25) + 175 * exp(-50 * mpf("0.01") * 60 / (7800 * mpf("1e-5") * 460)))
q("f", "Time constant of a copper sphere: rho 8933 kg/m3, c 385 J/kgK, V 5.24e-7 m³, A 3.14e-4 m², h 100 W/m2K",
  {"lumped_time_constant": "tau"}, {"rho": [8933], "c": [385], "V": ["5.24e-7"], "A": ["3.14e-4"], "h": [100]}, True,
  8933 * mpf("5.24e-7") * 385 / (100 * mpf("3.14e-4")))
q("f", "Fourier number: alpha = 1.2e-5 m2/s, t = 60 s, Lc = 0.01 m", {"fourier_number": "Fo"},
  {"alpha": ["1.2e-5"], "t": [60], "Lc": [0.01]}, True, mpf("1.2e-5") * 60 / mpf("0.01")**2)
q("f", "Biot number, h 25 W/m²K, Lc 5 mm, k 50 W/mK", {"biot_number": "Bi"}, {"h": [25], "Lc": [5, "0.005"], "k": [50]},
  True, 25 * mpf("0.005") / 50)
q("f", "thermal diffusivity of brick: k=0.72 W/mK, rho=1920 kg/m3, cp=835 J/kgK", {"thermal_diffusivity": "alpha"},
  {"k": [0.72], "rho": [1920], "cp": [835]}, True, mpf("0.72") / (1920 * 835))
q("f", "Pressure of 2 mol of ideal gas at 300 K in 0.05 m3", {"ideal_gas_law": "P"},
  {"n": [2], "T": [300], "V": [0.05]}, True, 2 * RU * 300 / mpf("0.05"))
q("f", "Number of moles of air in a 1 m^3 tank at 200 kPa and 25 C", {"ideal_gas_law": "n"},
  {"V": [1], "P": [200], "T": [25]}, True, 200000 / (RU * C(25)))
q("f", "Isothermal work: 0.5 mol of ideal gas at 400 K expands from 2 L to 6 L", {"isothermal_work_ideal_gas": "W"},
  {"n": [0.5], "T": [400], "V1": [2, "0.002"], "V2": [6, "0.006"]}, True, mpf("0.5") * RU * 400 * log(3))
q("f", "Specific entropy change of air from 300 K, 100 kPa to 500 K, 300 kPa; cp = 1005 J/kg·K, R = 287 J/kg·K",
  {"entropy_change_ideal_gas": "ds"}, {"T1": [300], "P1": [100], "T2": [500], "P2": [300], "cp": [1005], "R": [287]},
  True, 1005 * log(mpf(5) / 3) - 287 * log(3))
q("f", "Adiabatic flame temperature: LHV 50 MJ/kg, air-fuel ratio 17.1, reactants at 298 K, cp 1.2 kJ/kgK",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"LHV": [50], "AFR": [17.1], "T0": [298], "cp": [1.2]}, True,
  298 + mpf("50e6") / (mpf("18.1") * 1200))
q("f", "Compressor outlet temperature: air in at 300 K and 100 kPa, out at 800 kPa, isentropic efficiency 85%",
  {"compressor_outlet_temperature_air": "T2"}, {"T1": [300], "P1": [100], "P2": [800], "eta": [0.85, 85]}, True,
  300 * (1 + (mpf(8)**(mpf(2) / 7) - 1) / mpf("0.85")))
q("f", "Temperature after isentropic expansion of air from 1 MPa and 1000 K to 100 kPa",
  {"isentropic_temperature_pressure_air": "T2"}, {"P1": [1], "T1": [1000], "P2": [100]}, True,
  1000 * mpf("0.1")**(mpf(2) / 7))
q("f", "Temperature of air after isentropic compression from 1 L to 0.125 L starting at 300 K",
  {"isentropic_temperature_volume_air": "T2"}, {"V1": [1], "V2": [0.125], "T1": [300]}, True,
  300 * mpf(8)**mpf("0.4"))
q("f", "Velocity after a pipe reduces from 10 cm to 5 cm diameter, inlet velocity 1.5 m/s",
  {"continuity_speed": "v2"}, {"D1": [10, "0.1"], "D2": [5, "0.05"], "v1": [1.5]}, True, mpf(6))
q("f", "Outlet pressure on a horizontal streamline: P1 = 200 kPa, v1 = 2 m/s, v2 = 8 m/s, water 1000 kg/m³",
  {"bernoulli_horizontal": "P2"}, {"P1": [200], "v1": [2], "v2": [8], "rho": [1000]}, SITUATION_ONLY, mpf(170000))
q("f", "Efflux speed from a hole 2 m below the water surface in a large open tank", {"torricelli_efflux": "v"},
  {"h": [2]}, True, sqrt(2 * g * 2))
q("f", "Hydraulic power: water 1000 kg/m³, 0.03 m³/s, head 25 m", {"hydraulic_power": "P"},
  {"rho": [1000], "Q": [0.03], "H": [25]}, SITUATION_ONLY, 1000 * g * mpf("0.03") * 25)
q("f", "Pump shaft power: rho 1000 kg/m3, Q 0.03 m3/s, H 25 m, pump efficiency 75%", {"pump_shaft_power": "P"},
  {"rho": [1000], "Q": [0.03], "H": [25], "eta": [0.75, 75]}, True, 1000 * g * mpf("0.03") * 25 / mpf("0.75"))
q("f", "Buoyant force on a fully submerged 0.02 m3 rock in water of density 1000 kg/m3", {"buoyant_force": "F"},
  {"V": [0.02], "rho": [1000]}, True, 1000 * g * mpf("0.02"))
q("f", "Heat transfer rate with U = 2.5 W/m2K, A = 20 m2, inside 20 C, outside -5 C", {"overall_heat_rate": "q"},
  {"U": [2.5], "A": [20], "Ti": [20], "To": [-5]}, True, mpf("2.5") * 20 * 25)
q("f", "Heat added to air at 2 kg/s heated from 20 C to 80 C, cp 1005 J/kgK", {"sensible_heat_rate": "Q"},
  {"mdot": [2], "Tin": [20], "Tout": [80], "cp": [1005]}, True, mpf(2) * 1005 * 60)
q("f", "Heat transfer rate from effectiveness 0.75, Cmin 3000 W/K, hot inlet 120 C, cold inlet 20 C",
  {"heat_rate_effectiveness": "Q", "hx_effectiveness_ntu": "Q"},
  {"eps": [0.75], "Cmin": [3000], "Thi": [120], "Tci": [20], "Th_in": [120], "Tc_in": [20]}, True,
  mpf("0.75") * 3000 * 100)
q("f", "NTU with U 300 W/m2K, A 25 m2, Cmin 5000 W/K", {"ntu_definition": "N", "hx_effectiveness_ntu": "NTU"},
  {"U": [300], "A": [25], "Cmin": [5000]}, True, mpf(300) * 25 / 5000)
q("f", "Pin fin efficiency: h 40 W/m2K, k 180 W/mK, D 6 mm, L 4 cm", {"pin_fin_efficiency": "efficiency"},
  {"h": [40], "k": [180], "D": [6, "0.006"], "L": [4, "0.04"]}, True,
  (lambda mL: tanh(mL) / mL)(sqrt(4 * 40 / (180 * mpf("0.006"))) * mpf("0.04")))
q("f", "Efficiency of a reversible heat engine between 700 K and 300 K", {"carnot_efficiency": "eta"},
  {"Th": [700], "Tc": [300]}, True, 1 - mpf(300) / 700)
q("f", "Heat transfer coefficient from Nu = 200, fluid k = 0.03 W/mK, characteristic length 0.5 m",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [200], "k": [0.03], "Lc": [0.5]}, SITUATION_ONLY,
  200 * mpf("0.03") / mpf("0.5"))
q("f", "Emissive power of a black surface at 527 °C", {"blackbody_emissive_power": "E"}, {"T": [527]}, True,
  SIG * C(527)**4)
q("f", "Net radiation from a 0.5 m² plate, ε = 0.9, Ts = 127 C, surroundings 27 C", {"radiation_net_exchange": "q"},
  {"A": [0.5], "eps": [0.9], "Ts": [127], "Tsur": [27]}, True,
  mpf("0.9") * SIG * mpf("0.5") * (C(127)**4 - C(27)**4))
q("f", "Heat rate of a very long aluminium rod fin: h = 15 W/m2K, k = 237 W/mK, P = 0.0157 m, Ac = 1.96e-5 m², base 120 C, air 20 C",
  {"infinite_fin_heat_rate": "q"},
  {"h": [15], "k": [237], "P": [0.0157], "Ac": ["1.96e-5"], "Tb": [120], "Tinf": [20]}, True,
  sqrt(15 * mpf("0.0157") * 237 * mpf("1.96e-5")) * 100)
q("f", "Local skin friction coefficient at Re_x = 1.2e5 on a flat plate", {"blasius_local_skin_friction": "cf"},
  {"Rex": ["1.2e5"]}, SITUATION_ONLY, mpf("0.6641146724303926") / sqrt(mpf("1.2e5")))
q("f", "Average skin friction coefficient of a laminar plate with ReL = 4e5", {"blasius_average_skin_friction": "cfm"},
  {"ReL": ["4e5"]}, SITUATION_ONLY, mpf("1.3282293448607851") / sqrt(mpf("4e5")))
q("f", "Stoichiometric air-fuel ratio of ethylene", {"stoichiometric_air_fuel_ratio": "afr_stoich"},
  {"fuel": ["ethylene"]}, True, afr_stoich("ethylene"))
q("f", "Stagnation temperature of air at Mach 2 with static temperature 220 K, gamma 1.4",
  {"stagnation_temperature_mach": "T0"}, {"M": [2], "T": [220], "gamma": [1.4]}, True, 220 * (1 + mpf("0.2") * 4))
q("f", "Mach number behind a normal shock in air for M1 = 2.5", {"normal_shock_mach_air": "M2"}, {"M1": [2.5]}, True,
  sqrt((mpf("6.25") + 5) / (7 * mpf("6.25") - 1)))
q("f", "Static pressure behind a normal shock in air: M1 = 3, P1 = 50 kPa", {"normal_shock_pressure_air": "P2"},
  {"M1": [3], "P1": [50]}, True, 50000 * (7 * 9 - 1) / mpf(6))
q("f", "Gauge pressure 12 m below the surface of seawater, density 1025 kg/m^3", {"hydrostatic_gauge_pressure": "P"},
  {"h": [12], "rho": [1025]}, True, 1025 * g * 12)
q("f", "Lift force: CL = 1.2, wing area 16 m2, air 1.1 kg/m3, 50 m/s", {"lift_force": "F"},
  {"CL": [1.2], "A": [16], "rho": [1.1], "v": [50]}, True, mpf("1.2") * mpf("1.1") * 2500 * 16 / 2)

# ---------------------------------------------------------------- more aimed questions, in the pack's unit spellings
q("a", "A vertical gate of area 6 m^2 is submerged in water (1000 kg/m^3) with its top edge 1 m below the surface. Hydrostatic force on the gate?",
  {"hydrostatic_force_plane": "F"}, {"A": [6], "rho": [1000]})
q("a", "Gauge pressure at the bottom of a 5 m tall tank of oil (density 850 kg/m^3) filled to a depth of 4 m",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [4], "rho": [850]}, v=850 * g * 4)
q("a", "Absolute pressure 8 m below the surface of a mountain lake at 1500 m altitude, water density 1000 kg/m^3",
  {"absolute_pressure_depth": "P"}, {"h": [8], "rho": [1000]})
q("a", "Water drains through a hole 0.5 m above the bottom of a tank filled to 3 m. Speed of efflux?",
  {"torricelli_efflux": "v"}, {})
q("a", "Froude number of flow at 1.5 m/s in a channel 6 m wide carrying water 0.8 m deep",
  {"froude_number": "Fr"}, {"v": [1.5], "h": [0.8]}, v=mpf("1.5") / sqrt(g * mpf("0.8")))
q("a", "Reynolds number in a pipe 2 m long, water at 1 m/s, nu = 1e-6 m^2/s", {"reynolds_number_kinematic": "Re"},
  {"v": [1], "nu": ["1e-6"]})
q("a", "Head loss in a pipe of radius 5 cm and length 100 m with f = 0.02 and v = 2 m/s",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [100], "f": [0.02], "v": [2]})
q("a", "Drag force on a sphere 0.3 m in diameter, Cd = 0.47, air 1.2 kg/m^3 at 10 m/s", {"drag_force": "F"},
  {"Cd": [0.47], "rho": [1.2], "v": [10]})
q("a", "A slab 6 cm thick generates 1e6 W/m^3 with k = 25 W/(m*K); both surfaces are at 50 °C. Centre temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["1e6"], "k": [25], "Ts": [50]})
q("a", "Lumped time constant of a sphere of radius 5 mm, rho 8000 kg/m^3, c 500 J/(kg*K), h 50 W/(m²*K)",
  {"lumped_time_constant": "tau"}, {"rho": [8000], "c": [500], "h": [50]})
q("a", "Biot number for a long cylinder of radius 1 cm, k = 20 W/(m*K), h = 100 W/(m²*K)", {"biot_number": "Bi"},
  {"h": [100], "k": [20]})
q("a", "Fourier number for a slab of half-thickness 2 cm with alpha = 1e-5 m^2/s after 100 s", {"fourier_number": "Fo"},
  {"Lc": [2, "0.02"], "alpha": ["1e-5"], "t": [100]}, v=mpf("1e-5") * 100 / mpf("0.02")**2)
q("a", "Heat conduction through a wall 3 m high and 5 m long, 0.2 m thick, k = 0.8 W/(m*K), inner surface 20 °C, outer surface 5 °C",
  {"plane_wall_conduction": "q"}, {"k": [0.8], "L": [0.2], "T1": [20], "T2": [5]})
q("a", "Net radiation from a sphere of diameter 10 cm with emissivity 0.8 at 500 K in surroundings at 300 K",
  {"radiation_net_exchange": "q"}, {"eps": [0.8], "Ts": [500], "Tsur": [300]})
q("a", "Hagen-Poiseuille flow rate: pipe 3 mm in radius, 1 m long, pressure drop 2 kPa, mu = 0.001 Pa*s",
  {"hagen_poiseuille": "Q"}, {"L": [1], "dP": [2], "mu": [0.001]})
q("a", "Dynamic pressure of air (1.2 kg/m^3) at Mach 0.3 where the speed of sound is 340 m/s", {"dynamic_pressure": "q"},
  {"rho": [1.2]})
q("a", "Mach number at a flight speed of 900 km/h where the air temperature is -50 °C",
  {"mach_number": "M", "stagnation_temperature_mach": "M"}, {"v": [900], "T": [-50]})
q("a", "Buoyant force on a balloon of 3 m radius in air of density 1.2 kg/m^3", {"buoyant_force": "F"}, {"rho": [1.2]})
q("a", "Stokes terminal velocity: particle radius 20 um, particle density 2500 kg/m^3, water 1000 kg/m^3, mu 0.001 Pa*s",
  {"stokes_terminal_velocity": "v"}, {"rho_p": [2500], "rho": [1000], "mu": [0.001]})
q("a", "NTU of a heat exchanger with UA = 5000 W/K, C_hot = 3000 W/K and C_cold = 4000 W/K",
  {"ntu_definition": "N", "hx_effectiveness_ntu": "NTU"}, {"Cmin": [3000], "UA": [5000], "C_hot": [3000], "C_cold": [4000]})
q("a", "Heat transfer rate from an effectiveness of 0.6 with C_hot = 2000 W/K, C_cold = 3500 W/K, hot inlet 140 °C, cold inlet 25 °C",
  {"heat_rate_effectiveness": "Q", "hx_effectiveness_ntu": "Q"},
  {"eps": [0.6], "Cmin": [2000], "Thi": [140], "Tci": [25], "C_hot": [2000], "C_cold": [3500], "Th_in": [140], "Tc_in": [25]},
  v=mpf("0.6") * 2000 * 115)
q("a", "Overall heat transfer coefficient: h1 = 10 W/(m²*K), h2 = 25 W/(m²*K), k = 0.7 W/(m*K), wall area 12 m^2",
  {"overall_u_plane_wall": "U"}, {"h1": [10], "h2": [25], "k": [0.7]})
q("a", "Critical radius of insulation: k = 0.05 W/(m*K), h = 8 W/(m²*K), pipe inner radius 1 cm",
  {"critical_insulation_radius": "r"}, {"k": [0.05], "h": [8]}, v=mpf("0.05") / 8)
q("a", "Specific volume of moist air at 25 °C, relative humidity 0.5 and 101.325 kPa",
  {"moist_air_specific_volume": "v"}, {"T": [25], "P": [101.325]})
q("a", "Moist air enthalpy at 30 °C and 60% relative humidity", {"moist_air_enthalpy": "h"}, {"T": [30]})
q("a", "Humidity ratio: partial pressure of the dry air 98 kPa, partial pressure of the water vapour 2 kPa",
  {"humidity_ratio_vapour_pressure": "W", "humidity_ratio_from_relative_humidity": "W"}, {"pv": [2]})
q("a", "A gate of area 6 m^2 has its bottom edge 5 m below the surface of water of density 1000 kg/m^3. What is the hydrostatic force on it?",
  {"hydrostatic_force_plane": "F"}, {"A": [6], "rho": [1000]})
q("d", "Froude number of flow in a circular culvert, v = 1 m/s, depth 0.5 m", {"froude_number": "Fr"}, {"v": [1]})
q("a", "Gauge pressure at a depth of 10 m in a tank accelerating upward at 3 m/s^2, water 1000 kg/m^3",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [10], "rho": [1000]})
q("a", "Humidity ratio: partial pressure of the dry air 98 kPa, partial pressure of the water vapour 2 kPa, total pressure not given",
  {"humidity_ratio_vapour_pressure": "W", "humidity_ratio_from_relative_humidity": "W"}, {"pv": [2]})
q("b", "Carnot efficiency between a hot reservoir at 600 K and a cold one 300 K colder", {"carnot_efficiency": "eta"},
  {"Th": [600]})
q("b", "Isothermal work when 2 mol of ideal gas at 300 K is compressed to half its volume",
  {"isothermal_work_ideal_gas": "W"}, {"n": [2], "T": [300]})
q("a", "Entropy change of 1 kg of copper, c = 385 J/(kg*K), heated from 300 K by 100 K",
  {"entropy_change_incompressible": "dS"}, {"m": [1], "c": [385], "T1": [300]})
q("b", "Hydrostatic force on a gate of area 4 m^2 whose centroid is at half the 6 m depth of a water reservoir (1000 kg/m^3)",
  {"hydrostatic_force_plane": "F"}, {"A": [4], "rho": [1000]})
q("b", "Buoyant force on a block of volume 0.06 m^3 floating with one third of its volume below water (1000 kg/m^3)",
  {"buoyant_force": "F"}, {"V": [0.06], "rho": [1000]})

# ---------------------------------------------------------------- variants stating the situation the pack requires
q("f", "Thermal efficiency of an air-standard Otto cycle with a compression ratio of 9?", {"otto_efficiency_air": "eta"},
  {"r": [9]}, True, 1 - mpf(9)**mpf("-0.4"))
q("f", "Darcy friction factor for laminar flow in a pipe at Re = 1200", {"laminar_friction_factor": "f"}, {"Re": [1200]},
  True, mpf(64) / 1200)
q("f", "Hydraulic power delivered by a pump: water 1000 kg/m³, 0.03 m³/s, head 25 m", {"hydraulic_power": "P"},
  {"rho": [1000], "Q": [0.03], "H": [25]}, True, 1000 * g * mpf("0.03") * 25)
q("f", "Local skin friction coefficient for laminar flow on a flat plate at Re_x = 1.2e5",
  {"blasius_local_skin_friction": "cf"}, {"Rex": ["1.2e5"]}, True, mpf("0.6641146724303926") / sqrt(mpf("1.2e5")))
q("f", "Bernoulli, horizontal streamline: P1 = 200 kPa, v1 = 2 m/s, v2 = 8 m/s, water 1000 kg/m³. Outlet pressure?",
  {"bernoulli_horizontal": "P2"}, {"P1": [200], "v1": [2], "v2": [8], "rho": [1000]}, True, mpf(170000))
q("f", "Dittus-Boelter Nusselt number for a fluid being heated, Re = 1e5, Pr = 3", {"dittus_boelter_heating": "Nu"},
  {"Re": ["1e5"], "Pr": [3]}, True, mpf("0.023") * mpf("1e5")**mpf("0.8") * mpf(3)**mpf("0.4"))
q("e", "Hydrostatic force on a submerged plate of area 3 m^2 whose centroid is 6 m below the surface of water (rho 1000 kg/m^3)?",
  {"hydrostatic_force_plane": "F"}, {"A": [3], "hc": [6], "rho": [1000]}, True, 1000 * g * 6 * 3)
q("e", "Homework: What is the Nusselt-based heat transfer coefficient if Nu = 60 for water (k = 0.6 W/(m*K)) flowing through a tube of diameter 20 mm?",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [60], "k": [0.6], "Lc": [20, "0.02"]}, True,
  60 * mpf("0.6") / mpf("0.02"))
# the heat transfer coefficient written with the pack's own unit text W/(m^2*K)
q("f", "Convection heat transfer rate: h = 10 W/(m^2*K), A = 2 m^2, Ts = 80 °C, Tinf = 20 °C?", {"newton_cooling": "q"},
  {"h": [10], "A": [2], "Ts": [80], "Tinf": [20]}, True, mpf(10) * 2 * 60)
q("f", "Biot number: h = 25 W/(m^2*K), Lc = 0.005 m, k = 50 W/(m*K)?", {"biot_number": "Bi"},
  {"h": [25], "Lc": [0.005], "k": [50]}, True, 25 * mpf("0.005") / 50)
q("f", "Carnot efficiency of a heat engine operating between 700 K and 300 K?", {"carnot_efficiency": "eta"},
  {"Th": [700], "Tc": [300]}, True, 1 - mpf(300) / 700)
q("f", "Blasius friction factor for turbulent flow in a smooth pipe at Re = 30000", {"blasius_friction_factor": "f"},
  {"Re": [30000]}, True, mpf("0.3164") * mpf(30000)**mpf("-0.25"))
q("f", "Mach number behind a normal shock in air, M1 = 2.5?", {"normal_shock_mach_air": "M2"}, {"M1": [2.5]}, True,
  sqrt((mpf("6.25") + 5) / (7 * mpf("6.25") - 1)))

import re
UNIT_SPELLINGS = [(r'W/\(?m\^?2\*?\s?K\)?|W/m2K|W/m²K', 'W/(m²*K)'), (r'W/m\.?K\b|W/mK\b|W/m K\b|W/m·K|W/\(m K\)', 'W/(m*K)'),
                  (r'kJ/kgK|kJ/kg K|kJ/kg·K', 'kJ/(kg*K)'), (r'J/kgK|J/kg K|J/kg·K|J/kg\.K', 'J/(kg*K)'), (r'kg/m3\b', 'kg/m^3'),
                  (r'm3/s', 'm^3/s'), (r'(\d) m2\b', r'\1 m^2'), (r'(\d) m3\b', r'\1 m^3'), (r'Pa s\b', 'Pa*s'), (r'Pa\.s\b', 'Pa*s'),
                  (r'Pa·s', 'Pa*s'), (r'm2/s', 'm^2/s'), (r'(\d) C\b', r'\1 °C'), (r'(-?\d+) to (\d+) °C', r'\1 °C to \2 °C')]


def pack_spelling(text):
    for pattern, unit in UNIT_SPELLINGS:
        text = re.sub(pattern, unit, text)
    return text


for entry in list(QUESTIONS):
    respelled = pack_spelling(entry["question"])
    if respelled != entry["question"] and all(respelled != e["question"] for e in QUESTIONS):
        QUESTIONS.append(dict(entry, question=respelled, respelled=True))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "data", "reader_fresh.json"), "w", encoding="utf-8") as f:
    json.dump(QUESTIONS, f, ensure_ascii=False, indent=1)
    f.write("\n")
counts = {}
for e in QUESTIONS:
    counts[e["class"]] = counts.get(e["class"], 0) + 1
print(len(QUESTIONS), counts)
