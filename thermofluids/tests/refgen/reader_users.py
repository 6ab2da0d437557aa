#!/usr/bin/python3
"""A set of reader questions worded as students and engineers write them, written apart from the
reader's code and from the other question sets, with answers evaluated independently from the
physics (mpmath, 40 digits).

The wordings are the ones a user brings: everyday nouns the model has no word for (pool, tank, oil,
house, star), verbs (lifts, adds, emits, draws), a quantity adjective after a value ("3 m deep"),
Greek letters and subscripts (ν, ε, η_pump, T∞), "Homework:" and "Question:" in front, colon lists,
percentages, multipliers spelled in words, shapes that no relation is written for (culvert,
elliptical tube, triangular ditch, annular gap), Fanning against Darcy, and inputs that cannot be
(an efficiency of 70 written without %, a normal shock at Mach 0.8): those have no value and must
not be solved.

Writes ../data/reader_users.json in the schema of tools/ask_question_set.py (class, question,
capabilities, targets, bindings, must_solve, value in SI when the question can be completed) and
../data/reader_users.txt, the questions one per line for compare-answers. Every other question of
each class is marked "heldout": true; that half is for final measurement only.
"""
import json
import os
from mpmath import mp, mpf, sqrt, log, log10, exp, pi, tanh, findroot, ln

mp.dps = 40
g = mpf("9.80665")
SIG = mpf("5.670374419e-8")
WIEN = mpf("0.002897771955185172")
RU = mpf("8.314462618")
K0 = mpf("273.15")


def K(c):
    return mpf(c) + K0


def C(x):
    """A temperature written in °C: the number as written and in kelvin."""
    return [x, mpf(x) + K0]


# ---------------------------------------------------------------- independent physics
def p_ws(T):
    """Saturation pressure of water (Hyland-Wexler, ASHRAE), T in K."""
    T = mpf(T)
    if T - K0 <= mpf("0.01"):
        lnp = (mpf("-5674.5359") / T + mpf("6.3925247") - mpf("0.009677843") * T + mpf("6.2215701e-07") * T**2
               + mpf("2.0747825e-09") * T**3 - mpf("9.484024e-13") * T**4 + mpf("4.1635019") * log(T))
    else:
        lnp = (mpf("-5800.2206") / T + mpf("1.3914993") - mpf("0.048640239") * T + mpf("4.1764768e-05") * T**2
               - mpf("1.4452093e-08") * T**3 + mpf("6.5459673") * log(T))
    return exp(lnp)


def W_of(pv, P):
    return mpf("0.621945") * pv / (P - pv)


def dew_point(T, RH):
    pv = mpf(RH) * p_ws(T)
    return findroot(lambda x: log(p_ws(x)) - log(pv), mpf(T) - 5)


def psychro_w(T, Twb, P):
    t, ts = mpf(T) - K0, mpf(Twb) - K0
    ws = W_of(p_ws(Twb), P)
    return ((2501 - mpf("2.326") * ts) * ws - mpf("1.006") * (t - ts)) / ((2501 + mpf("1.86") * t) - mpf("4.186") * ts)


def wet_bulb(T, RH, P):
    W = W_of(mpf(RH) * p_ws(T), P)
    return findroot(lambda x: psychro_w(T, x, P) - W, mpf(T) - 5)


AIR_O2 = mpf("137.33064")
FUELS = {"methane": (1, 4), "ethane": (2, 6), "propane": (3, 8), "ethylene": (2, 4), "acetylene": (2, 2),
         "hydrogen": (0, 2)}


def afr_stoich(fuel):
    x, y = FUELS[fuel]
    return (x + mpf(y) / 4) * AIR_O2 / (x * mpf("12.011") + y * mpf("1.008"))


def colebrook(Re, eD):
    Re, eD = mpf(Re), mpf(eD)
    x = findroot(lambda x: x + 2 * log10(eD / mpf("3.7") + mpf("2.51") * x / Re), mpf(7))
    return 1 / x**2


def swamee_jain(Re, eps, D):
    return mpf("0.25") / log10(mpf(eps) / (mpf("3.7") * mpf(D)) + (mpf("6.97") / mpf(Re))**mpf("0.9"))**2


def haaland(Re, eps, D):
    return 1 / (mpf("1.8") * log10((mpf(eps) / (mpf("3.7") * mpf(D)))**mpf("1.11") + mpf("6.9") / mpf(Re)))**2


def churchill_bernstein(Re, Pr):
    Re, Pr = mpf(Re), mpf(Pr)
    return mpf("0.3") + mpf("0.62") * sqrt(Re) * Pr**(mpf(1) / 3) / (1 + (mpf("0.4") / Pr)**(mpf(2) / 3))**(mpf(1) / 4) \
        * (1 + (Re / 282000)**(mpf(5) / 8))**(mpf(4) / 5)


def churchill_chu(Ra, Pr):
    Ra, Pr = mpf(Ra), mpf(Pr)
    return (mpf("0.825") + mpf("0.387") * Ra**(mpf(1) / 6) / (1 + (mpf("0.492") / Pr)**(mpf(9) / 16))**(mpf(8) / 27))**2


def gnielinski(Re, Pr, f):
    Re, Pr, f = mpf(Re), mpf(Pr), mpf(f)
    return (f / 8) * (Re - 1000) * Pr / (1 + mpf("12.7") * sqrt(f / 8) * (Pr**(mpf(2) / 3) - 1))


def pin_fin(h, k, D, L):
    mL = sqrt(4 * mpf(h) / (mpf(k) * mpf(D))) * mpf(L)
    return tanh(mL) / mL


def eps_counter(N, Cr):
    e = exp(-N * (1 - Cr))
    return (1 - e) / (1 - Cr * e)


def eps_parallel(N, Cr):
    return (1 - exp(-N * (1 + Cr))) / (1 + Cr)


def hx_rating(Ch, Cc, UA, Thi, Tci, arrangement):
    Cmin, Cmax = min(Ch, Cc), max(Ch, Cc)
    N, Cr = mpf(UA) / Cmin, mpf(Cmin) / Cmax
    e = eps_counter(N, Cr) if arrangement == "counterflow" else eps_parallel(N, Cr)
    return e * Cmin * (mpf(Thi) - mpf(Tci))


def lmtd(Thi, Tho, Tci, Tco, arrangement):
    d1, d2 = ((Thi - Tco, Tho - Tci) if arrangement == "counterflow" else (Thi - Tci, Tho - Tco))
    d1, d2 = mpf(d1), mpf(d2)
    return (d1 - d2) / log(d1 / d2)


def diesel(r, rc):
    r, rc = mpf(r), mpf(rc)
    return 1 - r**mpf("-0.4") * (rc**mpf("1.4") - 1) / (mpf("1.4") * (rc - 1))


# ---------------------------------------------------------------- the questions
QUESTIONS = []


def q(cls, text, caps=None, b=None, must=False, v=None):
    """caps: {capability: target} that give the asked quantity ({} when none does);
    b: {input: [numbers as written or in SI, or choice texts]} an input may hold;
    v: the expected SI value when the question can be completed (None for an impossible input)."""
    caps = caps or {}
    entry = {"class": cls, "question": text, "capabilities": list(caps), "targets": dict(caps),
             "bindings": {k: [s if isinstance(s, str) else mp.nstr(mpf(s), 17) for s in vals]
                          for k, vals in (b or {}).items()},
             "must_solve": must}
    if v is not None:
        entry["value"] = float(v)
    QUESTIONS.append(entry)


# ================================================================ a: values and the words around them
# the examples of the issue: unknown nouns, verbs, adjectives after a value, Greek letters
q("a", "A swimming pool is 3 m deep. What is the gauge pressure at the bottom, water 1000 kg/m^3?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [3], "rho": [1000]}, True, 1000 * g * 3)
q("a", "What is the gauge pressure at the bottom of a 10 m deep pool, water 1000 kg/m^3?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [10], "rho": [1000]}, True, 1000 * g * 10)
q("a", "Grashof number: β = 3.3e-3 K^-1, Ts = 50 °C, Tinf = 20 °C, L = 25 cm, ν = 16e-6 m^2/s",
  {"grashof_number": "Gr"}, {"beta": ["3.3e-3"], "Ts": C(50), "Tinf": C(20), "L": [25, "0.25"], "nu": ["16e-6"]},
  True, g * mpf("3.3e-3") * 30 * mpf("0.25")**3 / mpf("16e-6")**2)
q("a", "A centrifugal pump with 75% efficiency lifts 0.02 m^3/s of water (1000 kg/m^3) through a head of 30 m. "
       "What shaft power does it need?",
  {"pump_shaft_power": "P"}, {"eta": [75, "0.75"], "Q": [0.02], "rho": [1000], "H": [30]}, True,
  1000 * g * mpf("0.02") * 30 / mpf("0.75"))
q("a", "An electric heater adds 12 kW to water flowing at 0.5 kg/s (cp = 4180 J/kg·K) that enters at 15 °C. "
       "What is the outlet temperature?",
  {"sensible_heat_rate": "Tout"}, {"Q": [12, 12000], "mdot": [0.5], "cp": [4180], "Tin": C(15)}, True,
  K(15) + mpf(12000) / (mpf("0.5") * 4180))
q("a", "A black surface emits 56.7 kW/m². What is its temperature?",
  {"blackbody_emissive_power": "T"}, {"E": ["56.7", 56700]}, True, (mpf(56700) / SIG)**mpf("0.25"))
q("a", "What is the gauge pressure 4 m below the surface of an oil (870 kg/m^3)?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [4], "rho": [870]}, True, 870 * g * 4)
q("a", "A 0.5 m³ object is fully submerged in water of density 1000 kg/m^3. What buoyant force acts on it?",
  {"buoyant_force": "F"}, {"V": [0.5], "rho": [1000]}, True, 1000 * g * mpf("0.5"))
q("a", "Air at 100 kPa and 300 K is compressed to 600 kPa by a compressor that is 82 % efficient. "
       "What is the outlet temperature?",
  {"compressor_outlet_temperature_air": "T2"}, {"P1": [100], "T1": [300], "P2": [600], "eta": [82, "0.82"]}, True,
  300 * (1 + (mpf(6)**(mpf(2) / 7) - 1) / mpf("0.82")))
q("a", "Question: a pump with η_pump = 75 % moves 0.01 m^3/s of water (ρ = 1000 kg/m^3) against a head of 12 m. "
       "Shaft power?",
  {"pump_shaft_power": "P"}, {"eta": [75, "0.75"], "Q": [0.01], "rho": [1000], "H": [12]}, True,
  1000 * g * mpf("0.01") * 12 / mpf("0.75"))
q("a", "Radiation heat transfer coefficient for a pipe with ε = 0.8 at Ts = 400 K in a room with Tsur = 300 K",
  {"radiation_heat_transfer_coefficient": "hr"}, {"eps": [0.8], "Ts": [400], "Tsur": [300]}, True,
  mpf("0.8") * SIG * 700 * (400**2 + 300**2))
q("a", "Convection from a plate: h = 15 W/m²K, A = 0.8 m², Ts = 60 °C, T∞ = 20 °C. Heat loss?",
  {"newton_cooling": "q"}, {"h": [15], "A": [0.8], "Ts": C(60), "Tinf": C(20)}, True, 15 * mpf("0.8") * 40)
q("a", "Reynolds number of water in a tube: V = 1.5 m/s, D = 25 mm, ν = 1.0e-6 m²/s",
  {"reynolds_number_kinematic": "Re"}, {"v": [1.5], "D": [25, "0.025"], "nu": ["1.0e-6"]}, True,
  mpf("1.5") * mpf("0.025") / mpf("1e-6"))
q("a", "Reynolds number: ρ = 998 kg/m³, V = 2 m/s, D = 5 cm, μ = 1.0e-3 Pa·s",
  {"reynolds_number": "Re"}, {"rho": [998], "v": [2], "D": [5, "0.05"], "mu": ["1.0e-3"]}, True,
  998 * 2 * mpf("0.05") / mpf("1e-3"))
q("a", "Kinematic viscosity of an engine oil with μ = 0.8 Pa·s and ρ = 880 kg/m³?",
  {"kinematic_viscosity": "nu"}, {"mu": [0.8], "rho": [880]}, True, mpf("0.8") / 880)
q("a", "A house wall is 20 cm thick, 3 m high and 5 m wide (15 m² of area), k = 0.7 W/m·K, inner surface 18 °C, "
       "outer surface 2 °C. Heat lost through it?",
  {"plane_wall_conduction": "q"}, {"L": [20, "0.2"], "A": [15], "k": [0.7], "T1": C(18), "T2": C(2)}, False,
  mpf("0.7") * 15 * 16 / mpf("0.2"))
q("a", "A glass pane 5 mm thick with an area of 2 m², k = 0.8 W/m·K, has 20 °C on the inside and 5 °C on the outside "
       "surface. Heat loss?",
  {"plane_wall_conduction": "q"}, {"L": [5, "0.005"], "A": [2], "k": [0.8], "T1": C(20), "T2": C(5)}, True,
  mpf("0.8") * 2 * 15 / mpf("0.005"))
q("a", "A star's surface is at 5800 K. At what wavelength does it emit most strongly?",
  {"wien_displacement": "lam"}, {"T": [5800]}, True, WIEN / 5800)
q("a", "The sun's surface is about 5778 K; what is its peak wavelength?",
  {"wien_displacement": "lam"}, {"T": [5778]}, True, WIEN / 5778)
q("a", "A tank 2 m wide holds water 1.5 m deep (1000 kg/m^3). Gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [1.5], "rho": [1000]}, True, 1000 * g * mpf("1.5"))
q("a", "A water tower is 30 m tall and full; water 1000 kg/m^3. Gauge pressure at its base?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [30], "rho": [1000]}, False, 1000 * g * 30)
q("a", "A lake is 40 m deep. What's the absolute pressure at the bottom if the air above it is at 101.325 kPa, "
       "water 1000 kg/m^3?",
  {"absolute_pressure_depth": "P"}, {"h": [40], "P0": ["101.325", 101325], "rho": [1000]}, True,
  101325 + 1000 * g * 40)
q("a", "Seawater (1025 kg/m^3): gauge pressure on a submarine 200 m down?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [200], "rho": [1025]}, True, 1025 * g * 200)
q("a", "A steel plate 0.2 m thick has a heat transfer coefficient of 60 W/m²K on its faces and k = 45 W/m·K; "
       "Biot number with Lc = 0.1 m?",
  {"biot_number": "Bi"}, {"h": [60], "k": [45], "Lc": [0.1]}, True, 60 * mpf("0.1") / 45)
q("a", "Efficiency of a pin fin 3 mm across and 5 cm long, h = 40 W/m²K, k = 200 W/m·K?",
  {"pin_fin_efficiency": "efficiency"}, {"D": [3, "0.003"], "L": [5, "0.05"], "h": [40], "k": [200]}, False,
  pin_fin(40, 200, mpf("0.003"), mpf("0.05")))
q("a", "Pin fin efficiency: a rod 4 mm across and 6 cm long, h 25 W/m²K, k 180 W/m·K",
  {"pin_fin_efficiency": "efficiency"}, {"D": [4, "0.004"], "L": [6, "0.06"], "h": [25], "k": [180]}, True,
  pin_fin(25, 180, mpf("0.004"), mpf("0.06")))
q("a", "A river is 2 m deep and flows at 1.5 m/s. What is its Froude number?",
  {"froude_number": "Fr"}, {"h": [2], "v": [1.5]}, True, mpf("1.5") / sqrt(g * 2))
q("a", "Water in a canal 3 m wide runs 0.6 m deep at 0.9 m/s. Froude number?",
  {"froude_number": "Fr"}, {"h": [0.6], "v": [0.9]}, True, mpf("0.9") / sqrt(g * mpf("0.6")))
q("a", "A heat pump draws heat from outdoor air at 0 °C and delivers it to a house at 22 °C. Best possible COP?",
  {"carnot_cop_heat_pump": "cop"}, {"Tc": C(0), "Th": C(22)}, True, K(22) / 22)
q("a", "A fridge keeps its inside at 4 °C in a kitchen at 25 °C. Maximum COP?",
  {"carnot_cop_refrigerator": "cop"}, {"Tc": C(4), "Th": C(25)}, True, K(4) / 21)
q("a", "A heat engine takes heat from a furnace at 900 K and rejects it to a river at 290 K. Maximum efficiency?",
  {"carnot_efficiency": "eta"}, {"Th": [900], "Tc": [290]}, True, 1 - mpf(290) / 900)
q("a", "A boiler heats 2 kg/s of water, cp 4.18 kJ/kg·K, from 20 °C to 80 °C. Heat input?",
  {"sensible_heat_rate": "Q"}, {"mdot": [2], "cp": [4.18, 4180], "Tin": C(20), "Tout": C(80)}, True,
  2 * 4180 * 60)
q("a", "A car moves at 30 m/s in air (1.2 kg/m³); its frontal area is 2.2 m² and Cd = 0.32. Drag?",
  {"drag_force": "F"}, {"v": [30], "rho": [1.2], "A": [2.2], "Cd": [0.32]}, True,
  mpf("0.32") * mpf("1.2") * 900 * mpf("2.2") / 2)
q("a", "A plane's wing is 30 m² with C_L = 0.6; it flies at 70 m/s in air of 1.1 kg/m³. Lift?",
  {"lift_force": "F"}, {"A": [30], "CL": [0.6], "v": [70], "rho": [1.1]}, True,
  mpf("0.6") * mpf("1.1") * 4900 * 30 / 2)
q("a", "A dust particle 20 µm across (2500 kg/m³) settles in air (1.2 kg/m³, μ = 1.8e-5 Pa·s). Terminal velocity?",
  {"stokes_terminal_velocity": "v"},
  {"D": [20, "20e-6", "2e-5"], "rho_p": [2500], "rho": [1.2], "mu": ["1.8e-5"]}, True,
  g * mpf("2e-5")**2 * (2500 - mpf("1.2")) / (18 * mpf("1.8e-5")))
q("a", "A pollen grain 30 µm across drifts at 0.02 m/s through air with μ = 1.8e-5 Pa·s. Stokes drag?",
  {"stokes_drag": "F"}, {"D": [30, "3e-5", "30e-6"], "v": [0.02], "mu": ["1.8e-5"]}, False,
  3 * pi * mpf("1.8e-5") * mpf("3e-5") * mpf("0.02"))
q("a", "An aircraft cruises at 240 m/s where the speed of sound is 300 m/s. Mach number?",
  {"mach_number": "M"}, {"v": [240], "a": [300]}, True, mpf(240) / 300)
q("a", "How fast does sound travel in air at 288 K (γ = 1.4, R = 287 J/kg·K)?",
  {"speed_of_sound_ideal_gas": "a"}, {"T": [288], "gamma": [1.4], "R": [287]}, True, sqrt(mpf("1.4") * 287 * 288))
q("a", "A jet flies at M = 0.85 where T = 220 K; γ = 1.4. Stagnation temperature?",
  {"stagnation_temperature_mach": "T0"}, {"M": [0.85], "T": [220], "gamma": [1.4]}, True,
  220 * (1 + mpf("0.4") * mpf("0.85")**2 / 2))
q("a", "A pitot tube in air at Mach 0.6 reads a static pressure of 70 kPa. Stagnation pressure?",
  {"stagnation_pressure_air": "P0"}, {"M": [0.6], "P": [70, 70000]}, True,
  70000 * (1 + mpf("0.36") / 5)**mpf("3.5"))
q("a", "A fan pushes air (1.2 kg/m³) at 12 m/s. What dynamic pressure does it produce?",
  {"dynamic_pressure": "q"}, {"rho": [1.2], "v": [12]}, True, mpf("1.2") * 144 / 2)
q("a", "A 2 m³ tank holds 80 mol of nitrogen at 300 K. Pressure?",
  {"ideal_gas_law": "P"}, {"V": [2], "n": [80], "T": [300]}, True, 80 * RU * 300 / 2)
q("a", "How many moles of gas are in a 0.05 m³ cylinder at 2 MPa and 300 K?",
  {"ideal_gas_law": "n"}, {"V": [0.05], "P": [2, 2000000], "T": [300]}, True, 2000000 * mpf("0.05") / (RU * 300))
q("a", "1 mol of ideal gas expands isothermally at 400 K from 10 L to 30 L. Work done by the gas?",
  {"isothermal_work_ideal_gas": "W"}, {"n": [1], "T": [400], "V1": [10, "0.01"], "V2": [30, "0.03"]}, True,
  RU * 400 * log(3))
q("a", "A 5 kg block of aluminium (c = 900 J/kg·K) is warmed from 300 K to 400 K. Its entropy change?",
  {"entropy_change_incompressible": "dS"}, {"m": [5], "c": [900], "T1": [300], "T2": [400]}, True,
  5 * 900 * log(mpf(400) / 300))
q("a", "Entropy change per kg of air heated from 300 K, 100 kPa to 600 K, 300 kPa (cp = 1005 J/kg·K, R = 287 J/kg·K)",
  {"entropy_change_ideal_gas": "ds"}, {"T1": [300], "P1": [100], "T2": [600], "P2": [300], "cp": [1005], "R": [287]},
  True, 1005 * log(2) - 287 * log(3))
q("a", "Critical radius of insulation: k_ins = 0.04 W/m·K around a wire cooled by air with h = 8 W/m²K",
  {"critical_insulation_radius": "r"}, {"k": [0.04], "h": [8]}, True, mpf("0.04") / 8)
q("a", "A wall generates 1e6 W/m³; it is 4 cm thick (half-thickness 2 cm), k = 25 W/m·K, both faces at 50 °C. "
       "Max temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["1e6"], "L": [2, "0.02"], "k": [25], "Ts": C(50)}, True,
  K(50) + mpf("1e6") * mpf("0.02")**2 / 50)
q("a", "Thermal diffusivity of copper: k = 401 W/m·K, ρ = 8933 kg/m³, cp = 385 J/kg·K",
  {"thermal_diffusivity": "alpha"}, {"k": [401], "rho": [8933], "cp": [385]}, True, mpf(401) / (8933 * 385))
q("a", "Fourier number for α = 1.2e-5 m²/s, t = 5 min, L_c = 1 cm",
  {"fourier_number": "Fo"}, {"alpha": ["1.2e-5"], "t": [5, 300], "Lc": [1, "0.01"]}, True,
  mpf("1.2e-5") * 300 / mpf("0.01")**2)
q("a", "Nusselt number 85, water k = 0.6 W/m·K, tube 2 cm across. Heat transfer coefficient?",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [85], "k": [0.6], "Lc": [2, "0.02"]}, False,
  85 * mpf("0.6") / mpf("0.02"))
q("a", "Prandtl number of engine oil: cp = 1900 J/kg·K, μ = 0.2 Pa·s, k = 0.14 W/m·K",
  {"prandtl_number": "Pr"}, {"cp": [1900], "mu": [0.2], "k": [0.14]}, True, 1900 * mpf("0.2") / mpf("0.14"))
q("a", "A hot-water pipe surface at 80 °C loses heat to a room at 20 °C (walls at 20 °C); ε = 0.9, area 1.5 m². "
       "Net radiation?",
  {"radiation_net_exchange": "q"}, {"Ts": C(80), "Tsur": C(20), "eps": [0.9], "A": [1.5]}, True,
  mpf("0.9") * SIG * mpf("1.5") * (K(80)**4 - K(20)**4))
q("a", "A long copper rod (k = 400 W/m·K) sticks out of a 100 °C wall into 25 °C air, h = 10 W/m²K, perimeter 0.0157 m, "
       "cross-section 1.96e-5 m². Heat rate?",
  {"infinite_fin_heat_rate": "q"},
  {"k": [400], "Tb": C(100), "Tinf": C(25), "h": [10], "P": [0.0157], "Ac": ["1.96e-5"]}, True,
  sqrt(10 * mpf("0.0157") * 400 * mpf("1.96e-5")) * 75)
q("a", "A pump adds 25 m of head to 0.04 m³/s of water (1000 kg/m³). Power delivered to the water?",
  {"hydraulic_power": "P"}, {"H": [25], "Q": [0.04], "rho": [1000]}, True, 1000 * g * mpf("0.04") * 25)
q("a", "A pump with 80 % efficiency moves 0.03 m^3/s of water (1000 kg/m^3) against 15 m of head. "
       "What power is delivered to the water?",
  {"hydraulic_power": "P"}, {"Q": [0.03], "rho": [1000], "H": [15]}, False, 1000 * g * mpf("0.03") * 15)
q("a", "A pump wastes 30 % of its input as friction; it moves 0.01 m^3/s of water (1000 kg/m^3) against a 20 m head. "
       "Shaft power?",
  {"pump_shaft_power": "P"}, {"Q": [0.01], "rho": [1000], "H": [20], "eta": ["0.7"]}, False,
  1000 * g * mpf("0.01") * 20 / mpf("0.7"))
q("a", "A copper sphere of density 8900 kg/m^3, c = 385 J/kg·K, volume 5e-6 m^3 and surface area 1.5e-3 m^2 is cooled "
       "with h = 50 W/m^2K. Time constant?",
  {"lumped_time_constant": "tau"}, {"rho": [8900], "c": [385], "V": ["5e-6"], "A": ["1.5e-3"], "h": [50]}, False,
  8900 * mpf("5e-6") * 385 / (50 * mpf("1.5e-3")))
q("a", "Homework: A steel ball (ρ = 7800 kg/m³, c = 460 J/kg·K), V = 4.2e-6 m³, A = 1.26e-3 m², starts at 300 °C in 25 °C "
       "air with h = 20 W/m²K. Temperature after 10 min?",
  {"lumped_capacitance_temperature": "T"},
  {"rho": [7800], "c": [460], "V": ["4.2e-6"], "A": ["1.26e-3"], "Ti": C(300), "Tinf": C(25), "h": [20],
   "t": [10, 600]}, False,
  K(25) + 275 * exp(-20 * mpf("1.26e-3") * 600 / (7800 * mpf("4.2e-6") * 460)))
q("a", "Hydrostatic force on a dam gate of 12 m² whose centroid is 4 m deep, water 1000 kg/m³",
  {"hydrostatic_force_plane": "F"}, {"A": [12], "hc": [4], "rho": [1000]}, True, 1000 * g * 4 * 12)
q("a", "Water flows at 3 m/s through a 10 cm pipe that narrows to 5 cm. Speed in the narrow part?",
  {"continuity_speed": "v2"}, {"v1": [3], "D1": [10, "0.1"], "D2": [5, "0.05"]}, True, 3 * mpf(4))
q("a", "Bernoulli: water (1000 kg/m³) at 150 kPa and 2 m/s speeds up to 6 m/s in a horizontal nozzle. Pressure there?",
  {"bernoulli_horizontal": "P2"}, {"rho": [1000], "P1": [150, 150000], "v1": [2], "v2": [6]}, True,
  150000 + 1000 * (4 - 36) / mpf(2))
q("a", "Water spurts from a hole 2.5 m below the water surface of a barrel. Speed?",
  {"torricelli_efflux": "v"}, {"h": [2.5]}, True, sqrt(2 * g * mpf("2.5")))
q("a", "A ball valve has K = 0.05 and water flows through it at 2 m/s. Minor head loss?",
  {"minor_loss_head": "hL"}, {"K": [0.05], "v": [2]}, True, mpf("0.05") * 4 / (2 * g))
q("a", "Darcy-Weisbach head loss: a 50 m garden hose 2 cm across, f = 0.025, water at 1.8 m/s",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [50], "D": [2, "0.02"], "f": [0.025], "v": [1.8]}, True,
  mpf("0.025") * 50 * mpf("1.8")**2 / (2 * g * mpf("0.02")))
q("a", "Pressure drop along 200 m of 15 cm oil pipeline, f = 0.02, oil 870 kg/m³ at 1.2 m/s",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [200], "D": [15, "0.15"], "f": [0.02], "rho": [870], "v": [1.2]},
  True, mpf("0.02") * 200 * 870 * mpf("1.44") / (2 * mpf("0.15")))
q("a", "Hagen-Poiseuille: honey (μ = 10 Pa·s) is pushed through a 1 cm tube 0.5 m long by 20 kPa. Flow rate?",
  {"hagen_poiseuille": "Q"}, {"mu": [10], "D": [1, "0.01"], "L": [0.5], "dP": [20, 20000]}, True,
  pi * mpf("0.01")**4 * 20000 / (128 * 10 * mpf("0.5")))
q("a", "Thin airfoil at 5 degrees angle of attack: lift coefficient?",
  {"thin_airfoil_lift_coefficient": "CL"}, {"alpha": [5, 5 * pi / 180]}, True, 2 * pi * 5 * pi / 180)
q("a", "Overall U of a house wall: h_i = 8 W/m²K, h_o = 25 W/m²K, 0.2 m thick brick with k = 0.72 W/m·K",
  {"overall_u_plane_wall": "U"}, {"h1": [8], "h2": [25], "L": [0.2], "k": [0.72]}, True,
  1 / (mpf(1) / 8 + mpf("0.2") / mpf("0.72") + mpf(1) / 25))
q("a", "A window with U = 2.8 W/m²K and 1.5 m² separates a 21 °C room from -5 °C outside air. Heat loss?",
  {"overall_heat_rate": "q"}, {"U": [2.8], "A": [1.5], "Ti": C(21), "To": C(-5)}, True, mpf("2.8") * mpf("1.5") * 26)
q("a", "Air-fuel ratio for burning methane completely (stoichiometric)?",
  {"stoichiometric_air_fuel_ratio": "afr_stoich"}, {"fuel": ["methane"]}, True, afr_stoich("methane"))
q("a", "An engine runs propane at an air-fuel ratio of 18. Equivalence ratio?",
  {"equivalence_ratio": "phi"}, {"fuel": ["propane"], "afr": [18]}, True, afr_stoich("propane") / 18)
q("a", "Saturation pressure of water at 60 °C?",
  {"saturation_vapour_pressure": "p_sat"}, {"T": C(60)}, True, p_ws(K(60)))
q("a", "Humidity ratio of room air at 24 °C, 50 % RH, 101.325 kPa",
  {"humidity_ratio_from_relative_humidity": "W", "humidity_ratio_vapour_pressure": "W"}, {"T": C(24), "RH": [50, "0.5"], "P": ["101.325", 101325]}, True,
  W_of(mpf("0.5") * p_ws(K(24)), 101325))
q("a", "Dew point of outdoor air at 30 °C and 70% relative humidity",
  {"dew_point_temperature": "T_dew"}, {"T": C(30), "RH": [70, "0.7"]}, True, dew_point(K(30), mpf("0.7")))
q("a", "Wet-bulb temperature at 30 °C, RH 40 %, 101.325 kPa",
  {"wet_bulb_temperature": "T_wb"}, {"T": C(30), "RH": [40, "0.4"], "P": ["101.325", 101325]}, True,
  wet_bulb(K(30), mpf("0.4"), 101325))
q("a", "Moist air at 25 °C has W = 0.012 kg/kg. Its enthalpy per kg of dry air?",
  {"moist_air_enthalpy": "h"}, {"T": C(25), "W": [0.012]}, True,
  1006 * 25 + mpf("0.012") * (2501000 + 1860 * 25))
q("a", "Specific volume of moist air at 30 °C, W = 0.015, P = 100 kPa",
  {"moist_air_specific_volume": "v"}, {"T": C(30), "W": [0.015], "P": [100, 100000]}, True,
  mpf("287.042") * K(30) * (1 + mpf("1.607858") * mpf("0.015")) / 100000)
q("a", "Humidity ratio when the vapour pressure is 2.3 kPa and the barometer reads 98 kPa",
  {"humidity_ratio_vapour_pressure": "W", "humidity_ratio_from_relative_humidity": "W"}, {"pv": [2.3, 2300], "P": [98, 98000]}, True, W_of(2300, 98000))
q("a", "A gas burner: LHV = 50 MJ/kg, AFR = 20, reactants at 300 K, products' cp = 1.2 kJ/kg·K. Flame temperature?",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"LHV": [50, "5e7"], "AFR": [20], "T0": [300], "cp": [1.2, 1200]},
  True, 300 + mpf("5e7") / (21 * 1200))

q("a", "Grashof number for a vertical plate 0.5 m high at 60 °C in air at 20 °C, β = 0.0033 1/K, ν = 1.6e-5 m²/s",
  {"grashof_number": "Gr"}, {"L": [0.5], "Ts": C(60), "Tinf": C(20), "beta": [0.0033], "nu": ["1.6e-5"]}, True,
  g * mpf("0.0033") * 40 * mpf("0.125") / mpf("1.6e-5")**2)
q("a", "A capillary 1.5 m long and 1 mm across carries water (μ = 0.001 Pa·s) under a pressure drop of 2 kPa. Flow rate?",
  {"hagen_poiseuille": "Q"}, {"L": [1.5], "D": [1, "0.001"], "mu": [0.001], "dP": [2, 2000]}, True,
  pi * mpf("0.001")**4 * 2000 / (128 * mpf("0.001") * mpf("1.5")))
q("a", "A column of mercury 0.76 m high (13600 kg/m³): gauge pressure at its base?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [0.76], "rho": [13600]}, True, 13600 * g * mpf("0.76"))
q("a", "A wall 0.2 m thick generates 1e5 W/m³, k = 10 W/m·K, both faces at 30 °C. Maximum temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["1e5"], "k": [10], "Ts": C(30), "L": ["0.1"]}, False,
  K(30) + mpf("1e5") * mpf("0.1")**2 / 20)
q("a", "A 5 m tall tank is full of water (1000 kg/m³). Gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [5], "rho": [1000]}, False, 1000 * g * 5)
q("a", "A pump draws 4 kW of shaft power and lifts 0.015 m³/s of water (1000 kg/m³) through 20 m. Its efficiency?",
  {"pump_shaft_power": "eta"}, {"P": [4, 4000], "Q": [0.015], "rho": [1000], "H": [20]}, True,
  1000 * g * mpf("0.015") * 20 / 4000)

# ================================================================ b: multipliers and fractions in words
q("b", "A raft floats with a quarter of its 2 m³ volume below the water (1000 kg/m³). Buoyant force?",
  {"buoyant_force": "F"}, {"rho": [1000]}, False, 1000 * g * mpf("0.5"))
q("b", "Fourteen identical pins, each 3 mm in diameter and 4 cm long, h 30 W/m²K, k 200 W/m·K: efficiency of one pin fin?",
  {"pin_fin_efficiency": "efficiency"}, {"D": [3, "0.003"], "L": [4, "0.04"], "h": [30], "k": [200]}, False,
  pin_fin(30, 200, mpf("0.003"), mpf("0.04")))
q("b", "A dozen bulbs each emit as blackbodies at 2800 K. Emissive power of one filament?",
  {"blackbody_emissive_power": "E"}, {"T": [2800]}, False, SIG * mpf(2800)**4)
q("b", "Several barrels are 1.2 m tall and full of water (1000 kg/m³). Gauge pressure at the bottom of one?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [1.2], "rho": [1000]}, False, 1000 * g * mpf("1.2"))
q("b", "Both faces of a 10 cm wall (half-thickness 5 cm) are at 40 °C; heat generation 5e4 W/m³, k = 2 W/m·K. Max temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["5e4"], "L": [5, "0.05"], "k": [2], "Ts": C(40)}, False,
  K(40) + mpf("5e4") * mpf("0.05")**2 / 4)
q("b", "A pair of plates: emissivities 0.8 and 0.6, at 600 K and 400 K. Net radiation flux between them?",
  {"radiation_parallel_plates": "qf"}, {"e1": [0.8], "e2": [0.6], "T1": [600], "T2": [400]}, False,
  SIG * (mpf(600)**4 - mpf(400)**4) / (1 / mpf("0.8") + 1 / mpf("0.6") - 1))
q("b", "Gauge pressure at two-thirds of the depth of a 9 m deep reservoir (water 1000 kg/m³)?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000]}, False, 1000 * g * 6)
q("b", "Speed of efflux from a hole at the bottom of a tank when the water is twice as deep as 1.5 m",
  {"torricelli_efflux": "v"}, {}, False, sqrt(2 * g * 3))
q("b", "Drag force on a car at double the 20 m/s test speed: Cd 0.3, A 2 m², air 1.2 kg/m³",
  {"drag_force": "F"}, {"Cd": [0.3], "A": [2], "rho": [1.2]}, False, mpf("0.3") * mpf("1.2") * 1600 * 2 / 2)
q("b", "Hydraulic power if the flow triples from 0.01 m³/s, head 10 m, water 1000 kg/m³",
  {"hydraulic_power": "P"}, {"H": [10], "rho": [1000]}, False, 1000 * g * mpf("0.03") * 10)
q("b", "Thirty metres of pipe, D = 5 cm, f = 0.02, v = 2 m/s. Head loss?",
  {"darcy_weisbach_head_loss": "hL"}, {"D": [5, "0.05"], "f": [0.02], "v": [2], "L": [30]}, False,
  mpf("0.02") * 30 * 4 / (2 * g * mpf("0.05")))
q("b", "A double-pipe heat exchanger, parallel flow, NTU = 1.2, Cr = 0.5. Effectiveness?",
  {"effectiveness_parallel_flow": "eps", "heat_rate_effectiveness": "eps"}, {"N": [1.2], "Cr": [0.5]}, True, eps_parallel(mpf("1.2"), mpf("0.5")))
q("b", "A two-phase condenser has NTU = 2. Effectiveness with one stream condensing?",
  {"effectiveness_phase_change": "eps", "heat_rate_effectiveness": "eps"}, {"N": [2]}, True, 1 - exp(-2))
q("b", "Half of a 0.4 m³ buoy is under seawater (1025 kg/m³). Buoyant force?",
  {"buoyant_force": "F"}, {"rho": [1025]}, False, 1025 * g * mpf("0.2"))
q("b", "Three moles of an ideal gas at 300 K occupy 0.02 m³. Pressure?",
  {"ideal_gas_law": "P"}, {"V": [0.02], "T": [300], "n": [3]}, False, 3 * RU * 300 / mpf("0.02"))
q("b", "Twice the convection of a plate with h = 10 W/m²K, A = 1 m², Ts 50 °C, T∞ 20 °C — what is the plate's heat loss?",
  {"newton_cooling": "q"}, {"h": [10], "A": [1], "Ts": C(50), "Tinf": C(20)}, False, 300)
q("b", "A tank is a third full; full it holds 6 m of water (1000 kg/m³). Gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000]}, False, 1000 * g * 2)
q("b", "A wire of twice the critical radius: k = 0.1 W/m·K, h = 5 W/m²K. What is the critical radius of insulation?",
  {"critical_insulation_radius": "r"}, {"k": [0.1], "h": [5]}, False, mpf("0.1") / 5)
q("b", "Ten kilograms of water (c = 4186 J/kg·K) are heated from 290 K to 350 K. Entropy change?",
  {"entropy_change_incompressible": "dS"}, {"c": [4186], "T1": [290], "T2": [350]}, False,
  10 * 4186 * log(mpf(350) / 290))
q("b", "Both streams of a counterflow exchanger: C_hot = 2000 W/K, C_cold = 3000 W/K, UA = 4000 W/K, hot in 150 °C, "
       "cold in 30 °C. Heat rate?",
  {"hx_effectiveness_ntu": "Q"},
  {"C_hot": [2000], "C_cold": [3000], "UA": [4000], "Th_in": C(150), "Tc_in": C(30), "arrangement": ["counterflow"]},
  False, hx_rating(2000, 3000, 4000, 150, 30, "counterflow"))
q("b", "Half-thickness 3 cm, q = 2e5 W/m³, k = 15 W/m·K, surfaces 60 °C: max wall temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"L": [3, "0.03"], "q": ["2e5"], "k": [15], "Ts": C(60)}, True,
  K(60) + mpf("2e5") * mpf("0.03")**2 / 30)
q("b", "A two-stage compressor's first stage: air from 100 kPa, 290 K to 300 kPa, isentropic. Outlet temperature?",
  {"isentropic_temperature_pressure_air": "T2"}, {"P1": [100], "T1": [290], "P2": [300]}, False,
  290 * mpf(3)**(mpf(2) / 7))
q("b", "A quarter-scale model wing: area 0.5 m², CL 0.4, air 1.225 kg/m³ at 40 m/s. Lift on the model?",
  {"lift_force": "F"}, {"A": [0.5], "CL": [0.4], "rho": [1.225], "v": [40]}, False,
  mpf("0.4") * mpf("1.225") * 1600 * mpf("0.5") / 2)
q("b", "Double the pipe length to 40 m: D = 0.1 m, f = 0.018, water 1000 kg/m³ at 3 m/s. Pressure drop over 40 m?",
  {"darcy_weisbach_pressure_drop": "dP"}, {"D": [0.1], "f": [0.018], "rho": [1000], "v": [3], "L": [40]}, False,
  mpf("0.018") * 40 * 1000 * 9 / (2 * mpf("0.1")))

# ================================================================ c: the asked quantity by its head noun only
q("c", "What is the pressure at 5 m depth in water (1000 kg/m³)?",
  {"hydrostatic_gauge_pressure": "P", "absolute_pressure_depth": "P"}, {"h": [5], "rho": [1000]}, False,
  1000 * g * 5)
q("c", "Temperature of air at M = 2 if the stagnation temperature is 500 K, γ = 1.4?",
  {"stagnation_temperature_mach": "T"}, {"M": [2], "T0": [500], "gamma": [1.4]}, False, mpf(500) / (1 + mpf("0.8")))
q("c", "Efficiency: pin fin, D 5 mm, L 4 cm, h 50 W/m²K, k 237 W/m·K",
  {"pin_fin_efficiency": "efficiency"}, {"D": [5, "0.005"], "L": [4, "0.04"], "h": [50], "k": [237]}, False,
  pin_fin(50, 237, mpf("0.005"), mpf("0.04")))
q("c", "Power needed by a pump: water 1000 kg/m³, 0.02 m³/s, head 40 m, efficiency 0.8",
  {"pump_shaft_power": "P"}, {"rho": [1000], "Q": [0.02], "H": [40], "eta": [0.8]}, False,
  1000 * g * mpf("0.02") * 40 / mpf("0.8"))
q("c", "Force on a submerged 3 m² gate, centroid 2 m down, water 1000 kg/m³?",
  {"hydrostatic_force_plane": "F"}, {"A": [3], "hc": [2], "rho": [1000]}, False, 1000 * g * 6)
q("c", "Friction factor at Re = 1500 in a pipe?",
  {"laminar_friction_factor": "f"}, {"Re": [1500]}, False, mpf(64) / 1500)
q("c", "Coefficient of performance of an ideal fridge between -10 °C and 30 °C",
  {"carnot_cop_refrigerator": "cop"}, {"Tc": C(-10), "Th": C(30)}, False, K(-10) / 40)
q("c", "Number for laminar flat-plate heat transfer: Re_L = 2e5, Pr = 0.7 — the average Nusselt number?",
  {"flat_plate_laminar_average_nusselt": "Nu"}, {"ReL": ["2e5"], "Pr": [0.7]}, False,
  mpf("0.664") * sqrt(mpf("2e5")) * mpf("0.7")**(mpf(1) / 3))
q("c", "Heat rate through a 3 mm copper sheet? k 400 W/m·K, area 0.1 m², 60 °C and 40 °C on its two sides",
  {"plane_wall_conduction": "q"}, {"k": [400], "A": [0.1], "L": [3, "0.003"], "T1": C(60), "T2": C(40)}, False,
  400 * mpf("0.1") * 20 / mpf("0.003"))
q("c", "Thickness at x = 0.5 m on a flat plate, laminar, Re_x = 2.5e5: the displacement thickness?",
  {"blasius_displacement_thickness": "ds"}, {"x": [0.5], "Rex": ["2.5e5"]}, False,
  mpf("1.7207876575205") * mpf("0.5") / sqrt(mpf("2.5e5")))
q("c", "Momentum thickness at x = 0.3 m with Re_x = 1e5 (laminar flat plate)",
  {"blasius_momentum_thickness": "th"}, {"x": [0.3], "Rex": ["1e5"]}, True,
  mpf("0.6641146724303926") * mpf("0.3") / sqrt(mpf("1e5")))
q("c", "Skin friction, laminar flat plate, Re_x = 3e5 — local coefficient?",
  {"blasius_local_skin_friction": "cf"}, {"Rex": ["3e5"]}, False, mpf("0.6641146724303926") / sqrt(mpf("3e5")))
q("c", "Average skin-friction coefficient of a laminar flat plate with Re_L = 4e5",
  {"blasius_average_skin_friction": "cfm"}, {"ReL": ["4e5"]}, True, mpf("1.3282293448607851") / sqrt(mpf("4e5")))
q("c", "Local Nusselt number on a flat plate: laminar, Re_x = 1e5, Pr = 0.71",
  {"flat_plate_laminar_local_nusselt": "Nux"}, {"Rex": ["1e5"], "Pr": [0.71]}, True,
  mpf("0.332") * sqrt(mpf("1e5")) * mpf("0.71")**(mpf(1) / 3))
q("c", "Rayleigh number when Gr = 4e8 and Pr = 0.71",
  {"rayleigh_number": "Ra"}, {"Gr": ["4e8"], "Pr": [0.71]}, True, mpf("4e8") * mpf("0.71"))
q("c", "Temperature after an isentropic expansion of air from 1200 K, 1 MPa to 100 kPa",
  {"isentropic_temperature_pressure_air": "T2"}, {"T1": [1200], "P1": [1, 1000000], "P2": [100, 100000]}, False,
  1200 * mpf("0.1")**(mpf(2) / 7))
q("c", "Air is compressed isentropically from 1 L to 0.1 L starting at 300 K. Final temperature?",
  {"isentropic_temperature_volume_air": "T2"}, {"T1": [300], "V1": [1, "0.001"], "V2": [0.1, "0.0001"]}, True,
  300 * mpf(10)**mpf("0.4"))
q("c", "Number of transfer units: U = 300 W/m²K, A = 20 m², Cmin = 3000 W/K",
  {"ntu_definition": "N"}, {"U": [300], "A": [20], "Cmin": [3000]}, True, mpf(300) * 20 / 3000)
q("c", "Heat rate of an exchanger with effectiveness 0.65, Cmin = 1500 W/K, hot inlet 120 °C, cold inlet 20 °C",
  {"heat_rate_effectiveness": "Q"}, {"eps": [0.65], "Cmin": [1500], "Thi": C(120), "Tci": C(20)}, True,
  mpf("0.65") * 1500 * 100)
q("c", "Log mean temperature difference, counterflow: hot 140 °C → 90 °C, cold 20 °C → 60 °C",
  {"lmtd": "lmtd"}, {"Th_in": C(140), "Th_out": C(90), "Tc_in": C(20), "Tc_out": C(60), "arrangement": ["counterflow"]},
  False, lmtd(140, 90, 20, 60, "counterflow"))
q("c", "LMTD for parallel flow: hot in 150 °C out 100 °C, cold in 30 °C out 70 °C",
  {"lmtd": "lmtd"}, {"Th_in": C(150), "Th_out": C(100), "Tc_in": C(30), "Tc_out": C(70), "arrangement": ["parallel"]},
  True, lmtd(150, 100, 30, 70, "parallel"))
q("c", "Nusselt number for a cylinder in cross flow, Re = 5000, Pr = 0.7 (Churchill-Bernstein)",
  {"churchill_bernstein_cylinder": "Nu"}, {"Re": [5000], "Pr": [0.7]}, True, churchill_bernstein(5000, mpf("0.7")))
q("c", "Churchill-Chu: vertical plate with Ra = 1e9, Pr = 0.71. Nusselt number?",
  {"churchill_chu_vertical_plate": "Nu"}, {"Ra": ["1e9"], "Pr": [0.71]}, True, churchill_chu(mpf("1e9"), mpf("0.71")))
q("c", "Gnielinski Nusselt number: Re = 20000, Pr = 4, f = 0.026",
  {"gnielinski_nusselt": "Nu"}, {"Re": [20000], "Pr": [4], "f": [0.026]}, True, gnielinski(20000, 4, mpf("0.026")))
q("c", "Colebrook: friction factor at Re = 1e5, relative roughness 0.001",
  {"colebrook_friction_factor": "f"}, {"Re": ["1e5"], "eD": [0.001]}, True, colebrook(mpf("1e5"), mpf("0.001")))
q("c", "Swamee-Jain friction factor for Re = 5e4, ε = 0.045 mm, D = 10 cm",
  {"swamee_jain_friction_factor": "f"}, {"Re": ["5e4"], "eps": [0.045, "4.5e-5"], "D": [10, "0.1"]}, True,
  swamee_jain(mpf("5e4"), mpf("4.5e-5"), mpf("0.1")))
q("c", "Haaland friction factor at Re 1e5 for a pipe of D = 0.05 m with roughness ε = 0.0001 m",
  {"haaland_friction_factor": "f"}, {"Re": ["1e5"], "D": [0.05], "eps": [0.0001]}, True,
  haaland(mpf("1e5"), mpf("0.0001"), mpf("0.05")))
q("c", "Blasius friction factor, Re = 2e4",
  {"blasius_friction_factor": "f"}, {"Re": ["2e4"]}, True, mpf("0.3164") * mpf("2e4")**mpf("-0.25"))
q("c", "Dittus-Boelter, water being cooled: Re = 50000, Pr = 5. Nusselt number?",
  {"dittus_boelter_cooling": "Nu"}, {"Re": [50000], "Pr": [5]}, True,
  mpf("0.023") * mpf(50000)**mpf("0.8") * mpf(5)**mpf("0.3"))
q("c", "Nusselt number of air being heated in a tube, Re = 30000, Pr = 0.7 (Dittus-Boelter)",
  {"dittus_boelter_heating": "Nu"}, {"Re": [30000], "Pr": [0.7]}, True,
  mpf("0.023") * mpf(30000)**mpf("0.8") * mpf("0.7")**mpf("0.4"))
q("c", "Ratio for propane burned with no excess air — the stoichiometric air-fuel ratio?",
  {"stoichiometric_air_fuel_ratio": "afr_stoich"}, {"fuel": ["propane"]}, False, afr_stoich("propane"))
q("c", "Efficiency of an Otto cycle, r = 8, air standard",
  {"otto_efficiency_air": "eta"}, {"r": [8]}, True, 1 - mpf(8)**mpf("-0.4"))
q("c", "Diesel engine (air standard): compression ratio 20, cutoff ratio 2. Thermal efficiency?",
  {"diesel_efficiency_air": "eta"}, {"r": [20], "rc": [2]}, True, diesel(20, 2))
q("c", "Brayton cycle on air with a pressure ratio of 15: efficiency?",
  {"brayton_efficiency_air": "eta"}, {"rp": [15]}, True, 1 - mpf(15)**(mpf(-2) / 7))
q("c", "Mach behind a normal shock in air if M1 = 3",
  {"normal_shock_mach_air": "M2"}, {"M1": [3]}, True, sqrt(mpf(14) / 62))
q("c", "Pressure after a normal shock in air: M1 = 2, P1 = 50 kPa",
  {"normal_shock_pressure_air": "P2"}, {"M1": [2], "P1": [50, 50000]}, True, 50000 * mpf(27) / 6)
q("c", "Power of the sun's radiation per m² if its surface is a blackbody at 5800 K",
  {"blackbody_emissive_power": "E"}, {"T": [5800]}, False, SIG * mpf(5800)**4)
q("c", "Coefficient of a heat pump between 5 °C outdoors and 35 °C indoors, Carnot",
  {"carnot_cop_heat_pump": "cop"}, {"Tc": C(5), "Th": C(35)}, False, K(35) / 30)

# ================================================================ d: situations and inputs that cannot be
q("d", "Froude number of flow in a circular culvert, v = 1.2 m/s, depth 0.6 m", {}, {}, False, None)
q("d", "Laminar flow in an elliptical tube, Re 900: what is the Darcy friction factor?", {}, {}, False, None)
q("d", "Froude number of water in a triangular ditch, v = 0.8 m/s, h = 0.3 m", {}, {}, False, None)
q("d", "Flow rate through an annular gap by Hagen-Poiseuille: D 3 cm, L 2 m, dP 200 Pa, mu 0.001 Pa*s", {}, {},
  False, None)
q("d", "Laminar friction factor in a square duct at Re = 1000", {}, {}, False, None)
q("d", "Fanning friction factor for laminar flow in a pipe at Re = 1600", {}, {}, False, None)
q("d", "Head loss in 40 m of 10 cm pipe, friction factor (Fanning) of 0.006, water at 2 m/s",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [40], "D": [10, "0.1"], "v": [2], "f": ["0.024"]}, False,
  mpf("0.024") * 40 * 4 / (2 * g * mpf("0.1")))
q("d", "Pressure drop over 25 m of 5 cm pipe, Fanning friction factor f = 0.0065, water 1000 kg/m³ at 1.5 m/s",
  {"darcy_weisbach_pressure_drop": "dP"}, {"L": [25], "D": [5, "0.05"], "rho": [1000], "v": [1.5], "f": ["0.026"]},
  False, mpf("0.026") * 25 * 1000 * mpf("2.25") / (2 * mpf("0.05")))
q("d", "Air meets a normal shock at Mach 0.8: Mach number behind the shock?",
  {"normal_shock_mach_air": "M2"}, {"M1": [0.8]}, False, None)
q("d", "Normal shock in air with M1 = 0.7 and P1 = 100 kPa: pressure behind it?",
  {"normal_shock_pressure_air": "P2"}, {"M1": [0.7], "P1": [100, 100000]}, False, None)
q("d", "Shaft power of a pump: water 1000 kg/m^3, 0.01 m^3/s, head 10 m, efficiency 70",
  {"pump_shaft_power": "P"}, {"rho": [1000], "Q": [0.01], "H": [10], "eta": [70]}, False, None)
q("d", "A pump with an efficiency of 150 % moves 0.01 m^3/s of water (1000 kg/m^3) through 10 m of head. Shaft power?",
  {"pump_shaft_power": "P"}, {"rho": [1000], "Q": [0.01], "H": [10], "eta": [150, "1.5"]}, False, None)
q("d", "Radiation heat transfer coefficient: emissivity 90, Ts = 500 K, Tsur = 300 K",
  {"radiation_heat_transfer_coefficient": "hr"}, {"eps": [90], "Ts": [500], "Tsur": [300]}, False, None)
q("d", "Compressor outlet temperature: air at 300 K, 100 kPa to 500 kPa with an isentropic efficiency of 1.15",
  {"compressor_outlet_temperature_air": "T2"}, {"T1": [300], "P1": [100], "P2": [500], "eta": [1.15]}, False, None)
q("d", "Shaft power of a pump with efficiency 1.3 moving 0.01 m^3/s of water (1000 kg/m^3) through a head of 10 m",
  {"pump_shaft_power": "P"}, {"rho": [1000], "Q": [0.01], "H": [10], "eta": [1.3]}, False, None)
q("d", "Carnot efficiency of an engine with hot reservoir 300 K and cold reservoir 500 K",
  {"carnot_efficiency": "eta"}, {"Th": [300], "Tc": [500]}, False, None)
q("d", "Dew point at 25 °C with a relative humidity of 60", {"dew_point_temperature": "T_dew"},
  {"T": C(25), "RH": [60]}, False, None)
q("d", "Mach number for P0 = 150 kPa and P = 100 kPa in air (isentropic)?",
  {"stagnation_pressure_air": "M"}, {"P0": [150, 150000], "P": [100, 100000]}, False,
  sqrt(5 * (mpf("1.5")**(mpf(2) / 7) - 1)))
q("d", "Diesel cycle on air: what cutoff ratio gives a thermal efficiency of 0.6 at a compression ratio of 18?",
  {"diesel_efficiency_air": "rc"}, {"eta": [0.6], "r": [18]}, False,
  findroot(lambda rc: diesel(18, rc) - mpf("0.6"), mpf("2.7")))
q("d", "Using the Blasius correlation, what is the friction factor for turbulent flow in a copper pipe at Re = 50000?",
  {"blasius_friction_factor": "f"}, {"Re": [50000]}, True, mpf("0.3164") * mpf(50000)**mpf("-0.25"))
q("d", "What is the thermal efficiency of a simple Brayton cycle running on air with a pressure ratio of 12?",
  {"brayton_efficiency_air": "eta"}, {"rp": [12]}, True, 1 - mpf(12)**(mpf(-2) / 7))
q("d", "Question: channel flow. What is the Froude number for v = 2 m/s and a depth of 0.5 m?",
  {"froude_number": "Fr"}, {"v": [2], "h": [0.5]}, True, 2 / sqrt(g * mpf("0.5")))
q("d", "Laminar friction factor in a smooth glass pipe at Re = 800",
  {"laminar_friction_factor": "f"}, {"Re": [800]}, False, mpf(64) / 800)
q("d", "Speed of sound in helium at 300 K, γ = 1.667, R = 2077 J/kg·K",
  {"speed_of_sound_ideal_gas": "a"}, {"T": [300], "gamma": [1.667], "R": [2077]}, True,
  sqrt(mpf("1.667") * 2077 * 300))
q("d", "Otto cycle efficiency for a compression ratio of 10 with helium as the working gas", {}, {}, False, None)
q("d", "Stagnation pressure of steam flowing at Mach 0.5, static pressure 200 kPa", {}, {}, False, None)
q("d", "Dittus-Boelter Nusselt number for laminar flow, Re = 1500, Pr = 0.7", {}, {}, False, None)
q("d", "Blasius friction factor for laminar flow at Re = 1500", {}, {}, False, None)
q("d", "Effectiveness of a counterflow heat exchanger from the parallel-flow formula? NTU 2, Cr 0.5 — counterflow",
  {}, {}, False, None)
q("d", "Froude number of flow in a rectangular channel, v = 1.5 m/s, depth 0.4 m",
  {"froude_number": "Fr"}, {"v": [1.5], "h": [0.4]}, True, mpf("1.5") / sqrt(g * mpf("0.4")))
q("d", "Hagen-Poiseuille flow in a circular pipe: D = 4 mm, L = 1 m, Δp = 500 Pa, μ = 0.001 Pa·s. Flow rate?",
  {"hagen_poiseuille": "Q"}, {"D": [4, "0.004"], "L": [1], "dP": [500], "mu": [0.001]}, True,
  pi * mpf("0.004")**4 * 500 / (128 * mpf("0.001")))
q("d", "Gauge pressure at 10 m depth on the Moon, water 1000 kg/m^3, g = 1.62 m/s^2",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [10], "rho": [1000], "g": [1.62]}, False, 1000 * mpf("1.62") * 10)
q("d", "Heat loss by radiation between two parallel plates, ε1 = 0.9, ε2 = 0.9, at 500 K and 300 K: flux?",
  {"radiation_parallel_plates": "qf"}, {"e1": [0.9], "e2": [0.9], "T1": [500], "T2": [300]}, True,
  SIG * (mpf(500)**4 - mpf(300)**4) / (2 / mpf("0.9") - 1))

# ================================================================ e: wordings that must be solved
DOC_INSULATION = ("Insulation with a thermal conductivity of 0.05 W/(m*K) covers a tube from an inner radius of 25 mm "
                  "to an outer radius of 55 mm over a length of 12 m. The inner surface temperature is 150 °C and the "
                  "outer surface temperature is 40 °C. Find the heat loss.")
q("e", "Homework: " + DOC_INSULATION, {"cylinder_conduction": "q"},
  {"k": [0.05], "r1": [25, "0.025"], "r2": [55, "0.055"], "L": [12], "T1": C(150), "T2": C(40)}, True,
  2 * pi * mpf("0.05") * 12 * 110 / log(mpf(55) / 25))
q("e", "Question: What is the critical radius of insulation for k = 0.055 W/(m*K) and h = 5 W/(m^2*K)?",
  {"critical_insulation_radius": "r"}, {"k": [0.055], "h": [5]}, True, mpf("0.055") / 5)
q("e", "Homework: blackbody emissive power, T 800 K", {"blackbody_emissive_power": "E"}, {"T": [800]}, True,
  SIG * mpf(800)**4)
q("e", "Blackbody at T 1000 K: emissive power?", {"blackbody_emissive_power": "E"}, {"T": [1000]}, True,
  SIG * mpf(1000)**4)
q("e", "Critical radius of insulation, k 0.2 W/(m*K), h 12 W/(m^2*K)", {"critical_insulation_radius": "r"},
  {"k": [0.2], "h": [12]}, True, mpf("0.2") / 12)
q("e", "Saturation pressure of water at a saturation temperature of 60 °C?",
  {"saturation_vapour_pressure": "p_sat"}, {"T": C(60)}, False, p_ws(K(60)))
q("e", "Homework: Sphere conduction: r1 = 5 cm, r2 = 8 cm, k = 0.04 W/(m*K), T1 = 120 °C, T2 = 30 °C. Heat rate?",
  {"sphere_conduction": "q"}, {"r1": [5, "0.05"], "r2": [8, "0.08"], "k": [0.04], "T1": C(120), "T2": C(30)}, True,
  4 * pi * mpf("0.04") * 90 / (1 / mpf("0.05") - 1 / mpf("0.08")))
q("e", "Question: Reynolds number? rho: 1000 kg/m^3, v: 0.5 m/s, D: 0.02 m, mu: 0.001 Pa*s",
  {"reynolds_number": "Re"}, {"rho": [1000], "v": [0.5], "D": [0.02], "mu": [0.001]}, True,
  1000 * mpf("0.5") * mpf("0.02") / mpf("0.001"))
q("e", "Homework: Find the Biot number. h = 30 W/(m^2*K), Lc = 0.01 m, k = 15 W/(m*K).",
  {"biot_number": "Bi"}, {"h": [30], "Lc": [0.01], "k": [15]}, True, 30 * mpf("0.01") / 15)
q("e", "Prandtl number: cp = 4180 J/(kg*K), mu = 0.001 Pa*s, k = 0.6 W/(m*K)",
  {"prandtl_number": "Pr"}, {"cp": [4180], "mu": [0.001], "k": [0.6]}, True, 4180 * mpf("0.001") / mpf("0.6"))
q("e", "Homework: Thermal diffusivity with k = 237 W/(m*K), rho = 2702 kg/m^3, cp = 903 J/(kg*K)",
  {"thermal_diffusivity": "alpha"}, {"k": [237], "rho": [2702], "cp": [903]}, True, mpf(237) / (2702 * 903))
q("e", "Question: heat loss by convection. h = 12 W/(m^2*K), A = 3 m^2, Ts = 45 °C, Tinf = 20 °C.",
  {"newton_cooling": "q"}, {"h": [12], "A": [3], "Ts": C(45), "Tinf": C(20)}, True, 12 * 3 * 25)
q("e", "Homework: The water in a tank stands 4 m above a small hole. How fast does it leave?",
  {"torricelli_efflux": "v"}, {"h": [4]}, True, sqrt(2 * g * 4))
q("e", "Stagnation temperature: T = 300 K, M = 1.5, gamma = 1.4",
  {"stagnation_temperature_mach": "T0"}, {"T": [300], "M": [1.5], "gamma": [1.4]}, True,
  300 * (1 + mpf("0.2") * mpf("2.25")))
q("e", "Homework: k 200 W/(m*K), A 0.5 m^2, L 0.1 m, T1 100 °C, T2 40 °C. Heat rate through the plane wall?",
  {"plane_wall_conduction": "q"}, {"k": [200], "A": [0.5], "L": [0.1], "T1": C(100), "T2": C(40)}, True,
  200 * mpf("0.5") * 60 / mpf("0.1"))
q("e", "Question: lumped time constant? rho 2700 kg/m^3, V 1e-5 m^3, c 900 J/(kg*K), h 25 W/(m^2*K), A 0.003 m^2",
  {"lumped_time_constant": "tau"}, {"rho": [2700], "V": ["1e-5"], "c": [900], "h": [25], "A": [0.003]}, True,
  2700 * mpf("1e-5") * 900 / (25 * mpf("0.003")))
q("e", "Homework: Wien's law. Peak wavelength for a surface at 1500 K?",
  {"wien_displacement": "lam"}, {"T": [1500]}, True, WIEN / 1500)
q("e", "Question: Drag on a sphere. Cd = 0.47, ρ = 1.2 kg/m^3, v = 10 m/s, A = 0.05 m^2",
  {"drag_force": "F"}, {"Cd": [0.47], "rho": [1.2], "v": [10], "A": [0.05]}, True,
  mpf("0.47") * mpf("1.2") * 100 * mpf("0.05") / 2)
q("e", "Homework: Mach number. v = 680 m/s, a = 340 m/s", {"mach_number": "M"}, {"v": [680], "a": [340]}, True, 2)
q("e", "Question: humidity ratio. T = 25 °C, RH = 60 %, P = 101.325 kPa",
  {"humidity_ratio_from_relative_humidity": "W", "humidity_ratio_vapour_pressure": "W"}, {"T": C(25), "RH": [60, "0.6"], "P": ["101.325", 101325]}, True,
  W_of(mpf("0.6") * p_ws(K(25)), 101325))
q("e", "Homework: Dew point: T = 20 °C, RH = 80%",
  {"dew_point_temperature": "T_dew"}, {"T": C(20), "RH": [80, "0.8"]}, True, dew_point(K(20), mpf("0.8")))
q("e", "Question: Equivalence ratio for ethane at AFR 20?",
  {"equivalence_ratio": "phi"}, {"fuel": ["ethane"], "afr": [20]}, True, afr_stoich("ethane") / 20)
q("e", "Homework: counterflow heat exchanger. C_hot = 1000 W/K, C_cold = 2500 W/K, UA = 1500 W/K, Th_in = 200 °C, "
       "Tc_in = 20 °C. Heat rate Q?",
  {"hx_effectiveness_ntu": "Q"},
  {"C_hot": [1000], "C_cold": [2500], "UA": [1500], "Th_in": C(200), "Tc_in": C(20), "arrangement": ["counterflow"]},
  True, hx_rating(1000, 2500, 1500, 200, 20, "counterflow"))
q("e", "Question: Colebrook friction factor, Re = 2e5, eD = 0.0002",
  {"colebrook_friction_factor": "f"}, {"Re": ["2e5"], "eD": [0.0002]}, True, colebrook(mpf("2e5"), mpf("0.0002")))
q("e", "Homework: Pin fin efficiency: h = 100 W/(m^2*K), k = 400 W/(m*K), D = 2 mm, L = 2 cm",
  {"pin_fin_efficiency": "efficiency"}, {"h": [100], "k": [400], "D": [2, "0.002"], "L": [2, "0.02"]}, True,
  pin_fin(100, 400, mpf("0.002"), mpf("0.02")))
q("e", "Question: Wet bulb temperature at T = 35 °C, RH = 30 %, P = 101.325 kPa?",
  {"wet_bulb_temperature": "T_wb"}, {"T": C(35), "RH": [30, "0.3"], "P": ["101.325", 101325]}, True,
  wet_bulb(K(35), mpf("0.3"), 101325))
q("e", "Homework: Gauge pressure at a depth of 8 m in water, density 1000 kg/m^3.",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [8], "rho": [1000]}, True, 1000 * g * 8)
q("e", "Question: buoyant force on 0.2 m^3 of displaced seawater, ρ = 1025 kg/m^3?",
  {"buoyant_force": "F"}, {"V": [0.2], "rho": [1025]}, True, 1025 * g * mpf("0.2"))
q("e", "Homework: Froude number, v = 3 m/s, h = 1 m, rectangular channel",
  {"froude_number": "Fr"}, {"v": [3], "h": [1]}, True, 3 / sqrt(g))
q("e", "Question: Carnot efficiency, Th = 800 K, Tc = 300 K", {"carnot_efficiency": "eta"}, {"Th": [800], "Tc": [300]},
  True, 1 - mpf(300) / 800)
q("e", "Homework: Grashof number. g = 9.81 m/s^2, beta = 0.0034 1/K, Ts = 60 °C, Tinf = 20 °C, L = 0.3 m, "
       "nu = 1.6e-5 m^2/s",
  {"grashof_number": "Gr"}, {"g": [9.81], "beta": [0.0034], "Ts": C(60), "Tinf": C(20), "L": [0.3], "nu": ["1.6e-5"]},
  True, mpf("9.81") * mpf("0.0034") * 40 * mpf("0.027") / mpf("1.6e-5")**2)
q("e", "Question: NTU for U = 250 W/(m^2*K), A = 8 m^2, Cmin = 1000 W/K",
  {"ntu_definition": "N"}, {"U": [250], "A": [8], "Cmin": [1000]}, True, 2)
q("e", "Homework: An ideal gas: 2 mol at 350 K in 0.01 m^3. What is its pressure?",
  {"ideal_gas_law": "P"}, {"n": [2], "T": [350], "V": [0.01]}, True, 2 * RU * 350 / mpf("0.01"))
q("e", "Question: Otto cycle, air standard, compression ratio 9.5: efficiency?",
  {"otto_efficiency_air": "eta"}, {"r": [9.5]}, True, 1 - mpf("9.5")**mpf("-0.4"))
q("e", "Homework: adiabatic flame temperature. LHV = 44 MJ/kg, AFR = 18, T0 = 298 K, cp = 1.25 kJ/(kg*K)",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"LHV": [44, "4.4e7"], "AFR": [18], "T0": [298], "cp": [1.25, 1250]},
  True, 298 + mpf("4.4e7") / (19 * 1250))
q("e", "Question: Churchill-Bernstein, Re = 20000, Pr = 0.7: Nusselt number?",
  {"churchill_bernstein_cylinder": "Nu"}, {"Re": [20000], "Pr": [0.7]}, True, churchill_bernstein(20000, mpf("0.7")))
q("e", "Homework: stoichiometric air-fuel ratio of hydrogen",
  {"stoichiometric_air_fuel_ratio": "afr_stoich"}, {"fuel": ["hydrogen"]}, True, afr_stoich("hydrogen"))

# ================================================================ f: plainly worded controls
q("f", "What is the gauge pressure at a depth of 6 m in water with density 1000 kg/m^3?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [6], "rho": [1000]}, True, 1000 * g * 6)
q("f", "What is the absolute pressure at a depth of 5 m in water (1000 kg/m^3) if the surface pressure is 101 kPa?",
  {"absolute_pressure_depth": "P"}, {"h": [5], "rho": [1000], "P0": [101, 101000]}, True, 101000 + 1000 * g * 5)
q("f", "What is the buoyant force on a body displacing 0.3 m^3 of water of density 1000 kg/m^3?",
  {"buoyant_force": "F"}, {"V": [0.3], "rho": [1000]}, True, 1000 * g * mpf("0.3"))
q("f", "Water flows at 1.5 m/s in a pipe of diameter 8 cm that reduces to 4 cm. What is the outlet speed?",
  {"continuity_speed": "v2"}, {"v1": [1.5], "D1": [8, "0.08"], "D2": [4, "0.04"]}, True, 6)
q("f", "What is the dynamic pressure of water (1000 kg/m^3) moving at 3 m/s?",
  {"dynamic_pressure": "q"}, {"rho": [1000], "v": [3]}, True, 4500)
q("f", "What is the Darcy friction factor for laminar flow in a pipe at Re = 1800?",
  {"laminar_friction_factor": "f"}, {"Re": [1800]}, True, mpf(64) / 1800)
q("f", "What is the head loss in a 100 m pipe of diameter 0.1 m with a Darcy friction factor of 0.02 at 2 m/s?",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [100], "D": [0.1], "f": [0.02], "v": [2]}, True,
  mpf("0.02") * 100 * 4 / (2 * g * mpf("0.1")))
q("f", "What is the minor head loss for a fitting with a loss coefficient of 0.9 at a mean speed of 3 m/s?",
  {"minor_loss_head": "hL"}, {"K": [0.9], "v": [3]}, True, mpf("0.9") * 9 / (2 * g))
q("f", "What is the hydraulic power of a pump delivering 0.05 m^3/s of water (1000 kg/m^3) against a head of 20 m?",
  {"hydraulic_power": "P"}, {"Q": [0.05], "rho": [1000], "H": [20]}, True, 1000 * g * mpf("0.05") * 20)
q("f", "What is the shaft power of a pump with efficiency 0.7 delivering 0.02 m^3/s of water (1000 kg/m^3) against "
       "a head of 25 m?",
  {"pump_shaft_power": "P"}, {"eta": [0.7], "Q": [0.02], "rho": [1000], "H": [25]}, True,
  1000 * g * mpf("0.02") * 25 / mpf("0.7"))
q("f", "What is the hydrostatic force on a plane surface of area 2 m^2 with its centroid 3 m below the surface of water "
       "of density 1000 kg/m^3?",
  {"hydrostatic_force_plane": "F"}, {"A": [2], "hc": [3], "rho": [1000]}, True, 1000 * g * 6)
q("f", "What is the Stokes drag on a sphere of diameter 1 mm moving at 0.01 m/s in a fluid of viscosity 0.1 Pa*s?",
  {"stokes_drag": "F"}, {"D": [1, "0.001"], "v": [0.01], "mu": [0.1]}, True, 3 * pi * mpf("0.1") * mpf("0.001") * mpf("0.01"))
q("f", "What is the lift coefficient of a thin airfoil at an angle of attack of 0.1 rad?",
  {"thin_airfoil_lift_coefficient": "CL"}, {"alpha": [0.1]}, True, 2 * pi * mpf("0.1"))
q("f", "What is the speed of sound in air at 300 K with gamma 1.4 and R 287 J/(kg*K)?",
  {"speed_of_sound_ideal_gas": "a"}, {"T": [300], "gamma": [1.4], "R": [287]}, True, sqrt(mpf("1.4") * 287 * 300))
q("f", "What is the Mach number of a flow at 500 m/s where the speed of sound is 340 m/s?",
  {"mach_number": "M"}, {"v": [500], "a": [340]}, True, mpf(500) / 340)
q("f", "What is the stagnation pressure of air flowing at Mach 0.8 with a static pressure of 90 kPa?",
  {"stagnation_pressure_air": "P0"}, {"M": [0.8], "P": [90, 90000]}, True, 90000 * (1 + mpf("0.64") / 5)**mpf("3.5"))
q("f", "What is the heat transfer rate through a plane wall of area 10 m^2, thickness 0.2 m and conductivity "
       "1.2 W/(m*K) with surfaces at 25 °C and 5 °C?",
  {"plane_wall_conduction": "q"}, {"A": [10], "L": [0.2], "k": [1.2], "T1": C(25), "T2": C(5)}, True,
  mpf("1.2") * 10 * 20 / mpf("0.2"))
q("f", "What is the heat rate through a cylindrical shell with inner radius 3 cm, outer radius 5 cm, length 2 m, "
       "conductivity 15 W/(m*K), inner surface 120 °C and outer surface 80 °C?",
  {"cylinder_conduction": "q"}, {"r1": [3, "0.03"], "r2": [5, "0.05"], "L": [2], "k": [15], "T1": C(120), "T2": C(80)},
  True, 2 * pi * 15 * 2 * 40 / log(mpf(5) / 3))
q("f", "What is the Biot number for h = 50 W/(m^2*K), a characteristic length of 0.02 m and k = 40 W/(m*K)?",
  {"biot_number": "Bi"}, {"h": [50], "Lc": [0.02], "k": [40]}, True, 50 * mpf("0.02") / 40)
q("f", "What is the emissive power of a blackbody at 1200 K?",
  {"blackbody_emissive_power": "E"}, {"T": [1200]}, True, SIG * mpf(1200)**4)
q("f", "What is the net radiation from a 0.5 m^2 surface with emissivity 0.85 at 500 K to surroundings at 300 K?",
  {"radiation_net_exchange": "q"}, {"A": [0.5], "eps": [0.85], "Ts": [500], "Tsur": [300]}, True,
  mpf("0.85") * SIG * mpf("0.5") * (mpf(500)**4 - mpf(300)**4))
q("f", "What is the effectiveness of a heat exchanger with one stream changing phase and NTU = 1.5?",
  {"effectiveness_phase_change": "eps", "heat_rate_effectiveness": "eps"}, {"N": [1.5]}, True, 1 - exp(mpf("-1.5")))
q("f", "What is the effectiveness of a parallel-flow heat exchanger with NTU = 1 and Cr = 0.5?",
  {"effectiveness_parallel_flow": "eps", "heat_rate_effectiveness": "eps"}, {"N": [1], "Cr": [0.5]}, True, eps_parallel(mpf(1), mpf("0.5")))
q("f", "What is the heat added to water flowing at 0.3 kg/s with cp 4180 J/(kg*K) heated from 20 °C to 60 °C?",
  {"sensible_heat_rate": "Q"}, {"mdot": [0.3], "cp": [4180], "Tin": C(20), "Tout": C(60)}, True,
  mpf("0.3") * 4180 * 40)
q("f", "What is the Carnot COP of a refrigerator between 260 K and 300 K?",
  {"carnot_cop_refrigerator": "cop"}, {"Tc": [260], "Th": [300]}, True, mpf(260) / 40)
q("f", "What is the thermal efficiency of an air-standard Diesel cycle with compression ratio 16 and cutoff ratio 2.5?",
  {"diesel_efficiency_air": "eta"}, {"r": [16], "rc": [2.5]}, True, diesel(16, mpf("2.5")))
q("f", "What is the temperature of air after isentropic compression from 100 kPa and 300 K to 1 MPa?",
  {"isentropic_temperature_pressure_air": "T2"}, {"P1": [100], "T1": [300], "P2": [1, 1000]}, True,
  300 * mpf(10)**(mpf(2) / 7))
q("f", "What is the entropy change of 2 kg of water with c = 4186 J/(kg*K) heated from 300 K to 360 K?",
  {"entropy_change_incompressible": "dS"}, {"m": [2], "c": [4186], "T1": [300], "T2": [360]}, True,
  2 * 4186 * log(mpf(360) / 300))
q("f", "What is the volume flow rate by Hagen-Poiseuille in a 2 mm pipe 0.5 m long with a pressure drop of 1000 Pa "
       "and viscosity 0.001 Pa*s?",
  {"hagen_poiseuille": "Q"}, {"D": [2, "0.002"], "L": [0.5], "dP": [1000], "mu": [0.001]}, True,
  pi * mpf("0.002")**4 * 1000 / (128 * mpf("0.001") * mpf("0.5")))
q("f", "What is the terminal velocity of a sphere of diameter 0.1 mm and density 2500 kg/m^3 settling in water of "
       "density 1000 kg/m^3 and viscosity 0.001 Pa*s?",
  {"stokes_terminal_velocity": "v"}, {"D": [0.1, "0.0001", "1e-4"], "rho_p": [2500], "rho": [1000], "mu": [0.001]},
  True, g * mpf("1e-4")**2 * 1500 / (18 * mpf("0.001")))
q("f", "What is the kinematic viscosity of a fluid with dynamic viscosity 0.002 Pa*s and density 800 kg/m^3?",
  {"kinematic_viscosity": "nu"}, {"mu": [0.002], "rho": [800]}, True, mpf("0.002") / 800)
q("f", "What is the overall heat transfer rate for U = 50 W/(m^2*K), A = 4 m^2, inside fluid 80 °C, outside fluid 20 °C?",
  {"overall_heat_rate": "q"}, {"U": [50], "A": [4], "Ti": C(80), "To": C(20)}, True, 50 * 4 * 60)
q("f", "What is the work done by 0.5 mol of ideal gas expanding isothermally at 300 K from 1 L to 4 L?",
  {"isothermal_work_ideal_gas": "W"}, {"n": [0.5], "T": [300], "V1": [1, "0.001"], "V2": [4, "0.004"]}, True,
  mpf("0.5") * RU * 300 * log(4))
q("f", "What is the Brayton cycle efficiency for air with a compressor pressure ratio of 8?",
  {"brayton_efficiency_air": "eta"}, {"rp": [8]}, True, 1 - mpf(8)**(mpf(-2) / 7))
q("f", "What is the Carnot COP of a heat pump between 270 K and 320 K?",
  {"carnot_cop_heat_pump": "cop"}, {"Tc": [270], "Th": [320]}, True, mpf(320) / 50)
q("f", "What is the heat transfer coefficient for a Nusselt number of 100, fluid conductivity 0.03 W/(m*K) and a "
       "characteristic length of 0.1 m?",
  {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [100], "k": [0.03], "Lc": [0.1]}, True, 100 * mpf("0.03") / mpf("0.1"))
q("f", "What is the temperature of a lumped body after 100 s if it starts at 150 °C in a fluid at 25 °C with "
       "h = 40 W/(m^2*K), A = 0.01 m^2, rho = 2700 kg/m^3, V = 1e-5 m^3 and c = 900 J/(kg*K)?",
  {"lumped_capacitance_temperature": "T"},
  {"t": [100], "Ti": C(150), "Tinf": C(25), "h": [40], "A": [0.01], "rho": [2700], "V": ["1e-5"], "c": [900]}, True,
  K(25) + 125 * exp(-40 * mpf("0.01") * 100 / (2700 * mpf("1e-5") * 900)))
q("f", "What is the humidity ratio of moist air with a vapour partial pressure of 1.8 kPa at a total pressure of "
       "101.325 kPa?",
  {"humidity_ratio_vapour_pressure": "W", "humidity_ratio_from_relative_humidity": "W"}, {"pv": [1.8, 1800], "P": ["101.325", 101325]}, True, W_of(1800, 101325))
q("f", "What is the saturation pressure of water at 25 °C?",
  {"saturation_vapour_pressure": "p_sat"}, {"T": C(25)}, True, p_ws(K(25)))
q("f", "What is the Fourier number for a thermal diffusivity of 2e-5 m^2/s, a time of 60 s and a characteristic "
       "length of 0.05 m?",
  {"fourier_number": "Fo"}, {"alpha": ["2e-5"], "t": [60], "Lc": [0.05]}, True, mpf("2e-5") * 60 / mpf("0.0025"))
q("f", "What is the radiation heat transfer coefficient for a surface with emissivity 0.7 at 350 K and surroundings "
       "at 290 K?",
  {"radiation_heat_transfer_coefficient": "hr"}, {"eps": [0.7], "Ts": [350], "Tsur": [290]}, True,
  mpf("0.7") * SIG * 640 * (350**2 + 290**2))
q("f", "What is the Rayleigh number for a Grashof number of 1e7 and a Prandtl number of 0.7?",
  {"rayleigh_number": "Ra"}, {"Gr": ["1e7"], "Pr": [0.7]}, True, mpf("7e6"))
q("f", "What is the heat rate of an exchanger with effectiveness 0.8, Cmin 500 W/K, hot inlet 90 °C and cold inlet 10 °C?",
  {"heat_rate_effectiveness": "Q"}, {"eps": [0.8], "Cmin": [500], "Thi": C(90), "Tci": C(10)}, True,
  mpf("0.8") * 500 * 80)
q("f", "What is the enthalpy of moist air at 30 °C with humidity ratio 0.02?",
  {"moist_air_enthalpy": "h"}, {"T": C(30), "W": [0.02]}, True, 1006 * 30 + mpf("0.02") * (2501000 + 1860 * 30))
q("f", "What is the Swamee-Jain friction factor at Re = 1e5 for a pipe of diameter 0.05 m with roughness 0.00005 m?",
  {"swamee_jain_friction_factor": "f"}, {"Re": ["1e5"], "D": [0.05], "eps": [0.00005, "5e-5"]}, True,
  swamee_jain(mpf("1e5"), mpf("5e-5"), mpf("0.05")))
q("f", "What is the compressor outlet temperature for air entering at 290 K and 100 kPa, leaving at 800 kPa, with an "
       "isentropic efficiency of 0.85?",
  {"compressor_outlet_temperature_air": "T2"}, {"T1": [290], "P1": [100], "P2": [800], "eta": [0.85]}, True,
  290 * (1 + (mpf(8)**(mpf(2) / 7) - 1) / mpf("0.85")))


# ---------------------------------------------------------------- the same questions as other users write them
# Each transformation writes every third question of the set the way another user would; the expectation is
# unchanged, since the words it adds or changes name nothing.
TRANSFORMS = [
    ("homework", lambda t: None if t.startswith(("Homework", "Question")) else "Homework: " + t),
    ("question", lambda t: None if t.startswith(("Homework", "Question")) else "Question: " + t),
    ("lower", lambda t: t[0].lower() + t[1:] if t[:1].isupper() else None),
    ("please", lambda t: "Can you help? " + t if not t.startswith(("Homework", "Question")) else None),
    ("superscript", lambda t: t.replace("m^3", "m³").replace("m^2", "m²") if "^" in t else None),
]


def variants(base):
    out, count = [], 0
    for e in base[::3]:
        name, fn = TRANSFORMS[count % len(TRANSFORMS)]
        t = fn(e["question"])
        count += 1
        if t and t != e["question"] and all(t != x["question"] for x in base + out):
            out.append(dict(e, question=t))
    return out


QUESTIONS.extend(variants(list(QUESTIONS)))

# every other question of each class is held out, in the order of the list
seen = {}
for e in QUESTIONS:
    n = seen.get(e["class"], 0)
    seen[e["class"]] = n + 1
    if n % 2 == 1:
        e["heldout"] = True

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "data", "reader_users.json"), "w", encoding="utf-8") as f:
    json.dump(QUESTIONS, f, ensure_ascii=False, indent=1)
    f.write("\n")
with open(os.path.join(here, "..", "data", "reader_users.txt"), "w", encoding="utf-8") as f:
    for e in QUESTIONS:
        f.write(e["question"] + "\n")
counts = {}
for e in QUESTIONS:
    counts[e["class"]] = counts.get(e["class"], 0) + 1
print(len(QUESTIONS), counts, sum(1 for e in QUESTIONS if e.get("heldout")), "held out")
