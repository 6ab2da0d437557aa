#!/usr/bin/python3
"""Writes tests/data/reader_asked.json: questions worded as users type them,
aimed at the asked quantity rather than at the stated values. The asked
quantity is the output in full, not its head noun: a compound ratio written
in the other order (a fuel-air ratio is not an air-fuel ratio), a basis (by
volume, on a molar basis, per kg of moist air), a modifier in the place of
the output's own (an arithmetic mean temperature difference is not the
log-mean one, a saturation temperature is not an ideal-gas temperature), an
input of a capability asked for as if it were its result, and a situation
that the capability's own description contradicts (a sphere for a relation
written for a cylinder). Beside them, questions written as a colon-headed list
of `SYMBOL = value` pairs, which are read by their first part, and plainly
worded controls of the same capabilities. The entries have the fields of
reader_causes.json:

  "capabilities": the capabilities that give the asked quantity (empty when
                  none does: the question is then refused, with no form),
  "bindings":     per input, the numbers as written that may be bound to it
                  (a percentage also as a fraction; a choice as its text),
  "value":        the asked quantity in SI units, by mpmath at 50 digits;
                  left out when no capability can complete the question.

    python3 reader_asked.py > ../data/reader_asked.json
"""

import mpmath

from reference_formulas import M, g, C, p_ws, dew_point, colebrook, churchill_bernstein, lmtd, stoichiometric_afr, print_question_file


def pct(text):
    """A percentage as written and as a fraction."""
    return [text, mpmath.nstr(M(text) / 100, 15)]


AFR = ["stoichiometric_air_fuel_ratio"]
NU_FROM_H = ["nusselt_heat_transfer_coefficient"]

# (question, capabilities, bindings, value or None)
Q = [
    # --- a compound ratio written in the other order ---
    ("Stoichiometric fuel-air ratio of propane by mass?", [], {}, None),
    ("What is the stoichiometric fuel/air ratio of methane?", [], {}, None),
    ("What is the stoichiometric fuel-air ratio for ethane?", [], {}, None),
    # --- a basis the output does not have (the procedure's air_moles is the
    # molar one: a form is right, its mass ratio is not an answer) ---
    ("What is the stoichiometric air-fuel ratio of methane on a molar basis?", AFR, {"fuel": ["methane"]}, None),
    ("What is the stoichiometric air-fuel ratio of propane by volume?", AFR, {"fuel": ["propane"]}, None),
    ("What is the humidity ratio on a molar basis at 25 °C, 60% relative humidity and 101.325 kPa?", [], {}, None),
    ("What is the specific enthalpy of moist air per kg of moist air at 25 °C with a humidity ratio of 0.01?",
     [], {}, None),
    ("What is the pressure drop per unit length in a pipe with f = 0.02, rho = 1000 kg/m^3, v = 2 m/s and "
     "D = 0.1 m?", [], {}, None),
    # --- a modifier in the place of the output's own ---
    ("What is the arithmetic mean temperature difference of a counterflow exchanger with hot 150 to 90 °C and "
     "cold 30 to 70 °C?", [], {}, None),
    ("What is the saturation temperature of water at a pressure of 101.325 kPa?", [], {}, None),
    ("What is the boiling temperature of water at 200 kPa?", [], {}, None),
    ("What is the fin effectiveness of a pin fin with h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm, L = 50 mm?",
     [], {}, None),
    ("What is the local Nusselt number for a cylinder in cross flow with Re = 10000 and Pr = 0.7?",
     NU_FROM_H, {}, None),
    ("What is the Fanning friction factor for Re = 1e5 and relative roughness 0.001?", [], {}, None),
    # --- an input asked for as if it were the result ---
    ("What is the relative humidity if the dew point is 15 °C and the dry-bulb temperature is 25 °C?", [], {}, None),
    ("Find the relative humidity of air at 30 °C whose dew point is 20 °C.", [], {}, None),
    ("What is the dry-bulb temperature if the wet-bulb temperature is 20 °C and RH = 50%?", [], {}, None),
    # --- a situation the capability's own description contradicts ---
    ("Critical radius of insulation for a sphere: k = 0.05 W/(m*K), h = 10 W/(m^2*K)?", [], {}, None),
    ("What is the critical radius of insulation for a spherical tank with k = 0.05 W/(m*K) and "
     "h = 10 W/(m^2*K)?", [], {}, None),
    ("What is the efficiency of a heat engine operating between 600 K and 300 K?",
     ["carnot_efficiency"], {"Th": ["600"], "Tc": ["300"]}, None),
    # A question that names the capability by a distinctive word of its name
    # ("Brayton", "airfoil", "pin fin") is not refused for a qualifier the
    # model does not read: the capability's form is offered, with the doubt.
    ("What is the thermal efficiency of a regenerative Brayton cycle with pressure ratio 10?",
     ["brayton_efficiency_air"], {"rp": ["10"]}, None),
    ("Blasius friction factor for a rough pipe at Re = 5e4",
     ["colebrook_friction_factor", "haaland_friction_factor", "swamee_jain_friction_factor"], {"Re": ["5e4"]}, None),
    # The lift force relation gives a lift coefficient from a measured lift.
    ("Lift coefficient of a thin cambered airfoil at 4° angle of attack",
     ["lift_force", "thin_airfoil_lift_coefficient"], {"alpha": ["4"]}, None),
    ("What is the efficiency of a pin fin with a convective tip, h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm, "
     "L = 50 mm?", ["pin_fin_efficiency"], {"h": ["50"], "k": ["200"], "D": ["5"], "L": ["50"]}, None),
    # --- colon-headed lists of SYMBOL = value pairs ---
    ("Dew point: T = 25 °C, RH = 60%?", ["dew_point_temperature"], {"T": ["25"], "RH": pct("60")},
     dew_point(C(25), M("0.6"))),
    ("Reynolds number: rho = 1000 kg/m^3, v = 2 m/s, D = 0.05 m, mu = 0.001 Pa*s?", ["reynolds_number"],
     {"rho": ["1000"], "v": ["2"], "D": ["0.05"], "mu": ["0.001"]}, M(1000) * 2 * M("0.05") / M("0.001")),
    ("Dynamic pressure: rho = 1.2 kg/m^3, v = 30 m/s?", ["dynamic_pressure"], {"rho": ["1.2"], "v": ["30"]},
     M("1.2") * 30 ** 2 / 2),
    ("Mach number: v = 250 m/s, a = 300 m/s?", ["mach_number"], {"v": ["250"], "a": ["300"]}, M(250) / 300),
    ("Kinematic viscosity: mu = 0.001 Pa*s, rho = 1000 kg/m^3?", ["kinematic_viscosity"],
     {"mu": ["0.001"], "rho": ["1000"]}, M("0.001") / 1000),
    ("Prandtl number: cp = 4180 J/(kg*K), mu = 0.001 Pa*s, k = 0.6 W/(m*K)?", ["prandtl_number"],
     {"cp": ["4180"], "mu": ["0.001"], "k": ["0.6"]}, M(4180) * M("0.001") / M("0.6")),
    ("Buoyant force: rho = 1000 kg/m^3, V = 0.2 m^3?", ["buoyant_force"], {"rho": ["1000"], "V": ["0.2"]},
     1000 * g * M("0.2")),
    ("Saturation pressure: T = 80 °C?", ["saturation_vapour_pressure"], {"T": ["80"]}, p_ws(C(80))),
    ("Stagnation temperature: T = 250 K, M = 2, gamma = 1.4?", ["stagnation_temperature_mach"],
     {"T": ["250"], "M": ["2"], "gamma": ["1.4"]}, 250 * (1 + (M("1.4") - 1) / 2 * 2 ** 2)),
    # --- controls: the output named in full ---
    ("What is the stoichiometric air-fuel ratio of propane?", AFR, {"fuel": ["propane"]},
     stoichiometric_afr("propane")),
    ("What is the stoichiometric air-fuel ratio of propane by mass?", AFR, {"fuel": ["propane"]},
     stoichiometric_afr("propane")),
    ("What is the specific volume of moist air per kg of dry air at 25 °C, humidity ratio 0.01 and 101.325 kPa?",
     ["moist_air_specific_volume"], {"T": ["25"], "W": ["0.01"], "P": ["101.325"]},
     M("287.042") * C(25) * (1 + M("1.607858") * M("0.01")) / M("101325")),
    ("What is the log mean temperature difference for a counterflow exchanger with Th_in = 150 °C, "
     "Th_out = 90 °C, Tc_in = 30 °C, Tc_out = 70 °C?", ["lmtd"],
     {"Th_in": ["150"], "Th_out": ["90"], "Tc_in": ["30"], "Tc_out": ["70"], "arrangement": ["counterflow"]},
     lmtd(150, 90, 30, 70, "counterflow")[0]),
    ("What is the average Nusselt number for a cylinder in cross flow with Re = 10000 and Pr = 0.7?",
     ["churchill_bernstein_cylinder"] + NU_FROM_H, {"Re": ["10000"], "Pr": ["0.7"]},
     churchill_bernstein(10000, M("0.7"))),
    ("What is the Darcy friction factor for Re = 1e5 and relative roughness 0.001?", ["colebrook_friction_factor"],
     {"Re": ["1e5"], "eD": ["0.001"]}, colebrook(M("1e5"), M("0.001"))),
    ("What is the heat exchanger effectiveness with NTU = 2 and Cr = 0.5 in parallel flow?",
     ["effectiveness_parallel_flow"], {"N": ["2"], "Cr": ["0.5"]},
     (1 - mpmath.exp(-2 * M("1.5"))) / M("1.5")),
    ("What is the heat exchanger effectiveness with NTU = 2 for a condenser?", ["effectiveness_phase_change"],
     {"N": ["2"]}, 1 - mpmath.exp(-2)),
]

print_question_file(Q)
