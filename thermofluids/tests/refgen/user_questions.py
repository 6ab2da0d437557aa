#!/usr/bin/python3
"""Writes tests/data/user_questions.json: questions worded as users write
them (textbook problems, terse queries, non-default targets, numbers written
with thousands groups or as a mantissa times a power of ten), each with

  "capabilities": the capabilities that give the asked quantity,
  "numbers":      every value a reader may bind from the question's text
                  (the numbers as written; a percentage also as a fraction),
  "value":        the asked quantity in SI units, by mpmath at 50 digits.

    /usr/bin/python3 user_questions.py > ../data/user_questions.json
"""
import json

import mpmath
from mpmath import mp, sqrt, log, pi

from reference_formulas import (M, g, SIGMA, R_GAS, WIEN_B, C, p_ws, humidity_ratio, dew_point, wet_bulb, colebrook,
                                churchill_bernstein, gnielinski, fin, lmtd)

mp.dps = 50


def pin_fin(h, k, D, L):
    return fin(h, k, D, L)[0]


# Capabilities that give a Nusselt number, a Darcy friction factor, a
# Reynolds number or a humidity ratio (as an output, or a symbol of a formula).
NU = ["churchill_bernstein_cylinder", "churchill_chu_vertical_plate", "gnielinski_nusselt", "dittus_boelter_heating",
      "dittus_boelter_cooling", "flat_plate_laminar_average_nusselt", "flat_plate_laminar_local_nusselt",
      "nusselt_heat_transfer_coefficient"]
FRICTION = ["laminar_friction_factor", "blasius_friction_factor", "swamee_jain_friction_factor",
            "haaland_friction_factor", "colebrook_friction_factor", "darcy_weisbach_head_loss",
            "darcy_weisbach_pressure_drop"]
RE = ["reynolds_number", "reynolds_number_kinematic"]
HUMIDITY_RATIO = ["humidity_ratio_from_relative_humidity", "humidity_ratio_vapour_pressure", "wet_bulb_temperature"]

# (question, capabilities, numbers, value)
Q = [
    # --- fluid mechanics ---
    ("Air with density 1.2 kg/m3 moves at 30 m/s. What is the dynamic pressure?",
     ["dynamic_pressure"], ["1.2", "30"], M("1.2") * 30**2 / 2),
    ("What is the dynamic pressure of air (density 1.225 kg/m^3) moving at 250 km/h?",
     ["dynamic_pressure"], ["1.225", "250"], M("1.225") * (M(250) / M("3.6"))**2 / 2),
    ("The dynamic pressure in a wind tunnel is 1,500 Pa with air of density 1.2 kg/m^3. What is the flow speed?",
     ["dynamic_pressure"], ["1500", "1.2"], sqrt(2 * M(1500) / M("1.2"))),
    ("dynamic pressure of 1.2 kg/m^3 air at 45 m/s?",
     ["dynamic_pressure"], ["1.2", "45"], M("1.2") * 45**2 / 2),
    ("Water with viscosity 1.002×10⁻³ Pa·s and density 998 kg/m^3 flows at 2 m/s in a pipe of diameter 0.05 m. "
     "What is the Reynolds number?",
     RE, ["1.002e-3", "998", "2", "0.05"], M(998) * 2 * M("0.05") / M("1.002e-3")),
    ("Water with kinematic viscosity 1e-6 m2/s flows at 2 m/s in a pipe of 5 cm diameter. What is the Reynolds number?",
     RE, ["1e-6", "2", "5"], M(2) * M("0.05") / M("1e-6")),
    ("Reynolds number for a mean flow speed of 1.5 m/s in a 25 mm pipe diameter with kinematic viscosity "
     "1.5×10^-5 m^2/s?",
     RE, ["1.5", "25", "1.5e-5"], M("1.5") * M("0.025") / M("1.5e-5")),
    ("Oil of density 870 kg/m^3 and dynamic viscosity 0.29 Pa*s flows at 0.8 m/s through a pipe of diameter 0.1 m. "
     "Find the Reynolds number.",
     RE, ["870", "0.29", "0.8", "0.1"], M(870) * M("0.8") * M("0.1") / M("0.29")),
    ("What is the kinematic viscosity of an oil with dynamic viscosity 0.29 Pa*s and density 870 kg/m^3?",
     ["kinematic_viscosity"], ["0.29", "870"], M("0.29") / 870),
    ("Water flows at 2 m/s in a 10 cm diameter pipe which then narrows to 5 cm diameter. "
     "What is the velocity in the narrow section?",
     ["continuity_speed"], ["2", "10", "5"], M(2) * (M(10) / 5)**2),
    ("Water enters a nozzle at 3 m/s through a 6 cm inlet diameter and leaves through a 2 cm outlet diameter. "
     "Find the outlet velocity.",
     ["continuity_speed"], ["3", "6", "2"], M(3) * (M(6) / 2)**2),
    ("Water flows through a 100 m long pipe of diameter 0.1 m with Darcy friction factor 0.02 at 2 m/s. "
     "What is the head loss?",
     ["darcy_weisbach_head_loss"], ["100", "0.1", "0.02", "2"], M("0.02") * 100 * 2**2 / (2 * g * M("0.1"))),
    ("Head loss in 2,500 m of pipe with diameter 0.3 m, friction factor 0.018 and mean flow speed 1.8 m/s?",
     ["darcy_weisbach_head_loss"], ["2500", "0.3", "0.018", "1.8"],
     M("0.018") * 2500 * M("1.8")**2 / (2 * g * M("0.3"))),
    ("Find the pressure drop in a 50 m long pipe of 0.08 m diameter carrying water of density 1,000 kg/m^3 "
     "at 1.5 m/s if the Darcy friction factor is 0.025.",
     ["darcy_weisbach_pressure_drop"], ["50", "0.08", "1000", "1.5", "0.025"],
     M("0.025") * 50 * 1000 * M("1.5")**2 / (2 * M("0.08"))),
    ("What is the Darcy friction factor for laminar pipe flow at Re = 1,200?",
     FRICTION, ["1200"], M(64) / 1200),
    ("Darcy friction factor for laminar flow in a pipe with Reynolds number 1.8×10³",
     FRICTION, ["1.8e3"], M(64) / 1800),
    ("Blasius friction factor for turbulent flow in a smooth pipe at Re = 5×10^4",
     FRICTION, ["5e4"], M("0.3164") * M("5e4") ** (M(-1) / 4)),
    ("Laminar flow of oil with dynamic viscosity 0.1 Pa*s through a pipe of diameter 2 cm and length 10 m with "
     "a pressure drop of 20 kPa. What is the volume flow rate?",
     ["hagen_poiseuille"], ["0.1", "2", "10", "20"], pi * M("0.02")**4 * 20000 / (128 * M("0.1") * 10)),
    ("A fitting with loss coefficient 0.9 sits in a pipe with mean flow speed 3 m/s. What is the minor head loss?",
     ["minor_loss_head"], ["0.9", "3"], M("0.9") * 9 / (2 * g)),
    ("A pump delivers 0.05 m^3/s of water of density 1000 kg/m^3 against a pump head of 30 m. "
     "What is the hydraulic power?",
     ["hydraulic_power"], ["0.05", "1000", "30"], 1000 * g * M("0.05") * 30),
    ("What shaft power does a pump with pump efficiency 0.75 need to deliver 0.05 m^3/s of water of density "
     "1000 kg/m^3 against a pump head of 30 m?",
     ["pump_shaft_power"], ["0.75", "0.05", "1000", "30"], 1000 * g * M("0.05") * 30 / M("0.75")),
    ("Gauge pressure 4,000 m below the surface of seawater with density 1025 kg/m^3?",
     ["hydrostatic_gauge_pressure"], ["4000", "1025"], 1025 * g * 4000),
    ("What is the absolute pressure at a depth of 35 m in fresh water of density 1000 kg/m^3 when the "
     "atmospheric pressure is 101.3 kPa?",
     ["absolute_pressure_depth"], ["35", "1000", "101.3"], M("101300") + 1000 * g * 35),
    ("What is the buoyant force on a body that displaces 0.25 m^3 of seawater of density 1,025 kg/m^3?",
     ["buoyant_force"], ["0.25", "1025"], 1025 * g * M("0.25")),
    ("Buoyant force on a block with 2.5×10⁻³ m³ submerged in water of density 1000 kg/m³?",
     ["buoyant_force"], ["2.5e-3", "1000"], 1000 * g * M("2.5e-3")),
    ("Water drains through a hole 2.5 m below the free surface of a tank. What is the speed of efflux?",
     ["torricelli_efflux"], ["2.5"], sqrt(2 * g * M("2.5"))),
    ("Find the drag force on a car with drag coefficient 0.3 and frontal area 2.2 m^2 moving at 30 m/s "
     "through air of density 1.2 kg/m^3.",
     ["drag_force"], ["0.3", "2.2", "30", "1.2"], M("0.3") * M("1.2") * 30**2 * M("2.2") / 2),
    ("A wing of planform area 16 m^2 has lift coefficient 0.5 in air of density 1.225 kg/m^3 at a flow speed of "
     "60 m/s. What is the lift force?",
     ["lift_force"], ["16", "0.5", "1.225", "60"], M("0.5") * M("1.225") * 60**2 * 16 / 2),
    ("What is the terminal settling velocity of a sand particle of diameter 0.1 mm and density 2,650 kg/m^3 in "
     "water of density 1000 kg/m^3 and dynamic viscosity 1.0×10^-3 Pa*s?",
     ["stokes_terminal_velocity"], ["0.1", "2650", "1000", "1.0e-3"],
     g * M("1e-4")**2 * (2650 - 1000) / (18 * M("1e-3"))),
    ("An aircraft flies at 250 m/s where the speed of sound is 340 m/s. What is the Mach number?",
     ["mach_number"], ["250", "340"], M(250) / 340),
    ("Mach number of a jet at 1.2×10³ km/h when the speed of sound is 340 m/s",
     ["mach_number"], ["1.2e3", "340"], (M(1200) / M("3.6")) / 340),
    ("Speed of sound in air at an absolute temperature of 300 K, ratio of specific heats 1.4 and specific gas "
     "constant 287 J/(kg*K)?",
     ["speed_of_sound_ideal_gas"], ["300", "1.4", "287"], sqrt(M("1.4") * 287 * 300)),
    ("Air at a static temperature of 250 K moves at Mach number 2 with ratio of specific heats 1.4. "
     "What is the stagnation temperature?",
     ["stagnation_temperature_mach"], ["250", "2", "1.4"], 250 * (1 + (M("1.4") - 1) * 4 / 2)),
    ("What is the Mach number behind a normal shock in air if the Mach number ahead of the shock is 2.5?",
     ["normal_shock_mach_air"], ["2.5"], sqrt((M("6.25") + 5) / (7 * M("6.25") - 1))),
    ("Open channel flow with a flow depth of 1.2 m and a mean flow speed of 2 m/s: what is the Froude number?",
     ["froude_number"], ["1.2", "2"], 2 / sqrt(g * M("1.2"))),
    # --- heat transfer ---
    ("A brick wall 0.2 m thick with area 12 m^2 and thermal conductivity 0.72 W/(m*K) has an inner surface "
     "temperature of 20 °C and an outer surface temperature of -5 °C. Find the heat transfer rate through the wall.",
     ["plane_wall_conduction"], ["0.2", "12", "0.72", "20", "-5"], M("0.72") * 12 * 25 / M("0.2")),
    ("Convection heat transfer rate from a 0.5 m^2 surface at 80 °C to air at 20 °C with a heat transfer "
     "coefficient of 25 W/(m^2*K)?",
     ["newton_cooling"], ["0.5", "80", "20", "25"], 25 * M("0.5") * 60),
    ("What heat transfer coefficient gives a convection heat transfer rate of 1,200 W from a 2 m^2 surface at "
     "60 °C to a fluid at 20 °C?",
     ["newton_cooling"], ["1200", "2", "60", "20"], M(1200) / (2 * 40)),
    ("emissive power of a blackbody at 1,000 K",
     ["blackbody_emissive_power"], ["1000"], SIGMA * M(1000)**4),
    ("blackbody emissive power at T = 5.8 x 10^3 K",
     ["blackbody_emissive_power"], ["5.8e3"], SIGMA * M(5800)**4),
    ("Net radiation heat transfer rate from a 1.5 m^2 surface of emissivity 0.8 at 400 K to surroundings at 300 K?",
     ["radiation_net_exchange"], ["1.5", "0.8", "400", "300"], M("0.8") * SIGMA * M("1.5") * (M(400)**4 - M(300)**4)),
    ("What is the wavelength of peak emission of a surface at 5,800 K?",
     ["wien_displacement"], ["5800"], WIEN_B / 5800),
    ("Biot number for a steel sphere with heat transfer coefficient 50 W/(m^2*K), characteristic length 0.005 m "
     "and thermal conductivity 40 W/(m*K)",
     ["biot_number"], ["50", "0.005", "40"], M(50) * M("0.005") / 40),
    ("Thermal diffusivity of copper with thermal conductivity 401 W/(m*K), density 8,933 kg/m^3 and specific heat "
     "385 J/(kg*K)?",
     ["thermal_diffusivity"], ["401", "8933", "385"], M(401) / (8933 * 385)),
    ("What is the Prandtl number of air with specific heat 1007 J/(kg*K), dynamic viscosity 1.846×10⁻⁵ kg/(m*s) "
     "and thermal conductivity 0.0263 W/(m*K)?",
     ["prandtl_number"], ["1007", "1.846e-5", "0.0263"], 1007 * M("1.846e-5") / M("0.0263")),
    ("The Nusselt number is 120 for a characteristic length of 0.05 m and a fluid thermal conductivity of "
     "0.6 W/(m*K). Find the heat transfer coefficient.",
     ["nusselt_heat_transfer_coefficient"], ["120", "0.05", "0.6"], M(120) * M("0.6") / M("0.05")),
    ("Dittus-Boelter Nusselt number for water being heated with Re = 50,000 and Pr = 5.8",
     NU, ["50000", "5.8"], M("0.023") * M(50000) ** M("0.8") * M("5.8") ** M("0.4")),
    ("Average Nusselt number over a flat plate in laminar flow with a Reynolds number based on the plate length "
     "of 2×10^5 and a Prandtl number of 0.71",
     NU, ["2e5", "0.71"], M("0.664") * sqrt(M("2e5")) * M("0.71") ** (M(1) / 3)),
    ("Rayleigh number when the Grashof number is 3.2×10^7 and the Prandtl number 0.7",
     ["rayleigh_number"], ["3.2e7", "0.7"], M("3.2e7") * M("0.7")),
    ("Critical radius of insulation for insulation of thermal conductivity 0.05 W/(m*K) and an outside heat "
     "transfer coefficient of 10 W/(m^2*K)?",
     ["critical_insulation_radius"], ["0.05", "10"], M("0.05") / 10),
    ("Water at a mass flow rate of 0.5 kg/s and specific heat 4,180 J/(kg*K) is heated from 20 °C to 60 °C. "
     "How much heat is added to the stream?",
     ["sensible_heat_rate"], ["0.5", "4180", "20", "60"], M("0.5") * 4180 * 40),
    ("Number of transfer units of a heat exchanger with overall heat transfer coefficient 500 W/(m^2*K), "
     "heat transfer area 10 m^2 and smaller heat capacity rate 2,000 W/K",
     ["ntu_definition", "hx_effectiveness_ntu"], ["500", "10", "2000"], M(500) * 10 / 2000),
    ("Thermal time constant of a copper sphere: density 8,933 kg/m^3, volume 5.24×10^-7 m^3, specific heat "
     "385 J/(kg*K), heat transfer coefficient 100 W/(m^2*K), surface area 3.14×10^-4 m^2",
     ["lumped_time_constant"], ["8933", "5.24e-7", "385", "100", "3.14e-4"],
     8933 * M("5.24e-7") * 385 / (100 * M("3.14e-4"))),
    # --- thermodynamics ---
    ("Carnot efficiency of an engine working between a hot reservoir at 800 K and a cold reservoir at 300 K",
     ["carnot_efficiency"], ["800", "300"], 1 - M(300) / 800),
    ("What is the coefficient of performance of a Carnot refrigerator between a cold reservoir at 263 K and a hot "
     "reservoir at 303 K?",
     ["carnot_cop_refrigerator"], ["263", "303"], M(263) / (303 - 263)),
    ("Thermal efficiency of an air-standard Otto cycle with a compression ratio of 9.5",
     ["otto_efficiency_air"], ["9.5"], 1 - M("9.5") ** (M(-2) / 5)),
    ("Brayton cycle with air and a compressor pressure ratio of 12: thermal efficiency of the cycle?",
     ["brayton_efficiency_air"], ["12"], 1 - M(12) ** (M(-2) / 7)),
    ("What is the absolute pressure of 2 mol of an ideal gas in a volume of 0.05 m^3 at 300 K?",
     ["ideal_gas_law"], ["2", "0.05", "300"], 2 * R_GAS * 300 / M("0.05")),
    ("How many moles of ideal gas occupy a volume of 0.0224 m^3 at 101,325 Pa and 273.15 K?",
     ["ideal_gas_law"], ["0.0224", "101325", "273.15"], M(101325) * M("0.0224") / (R_GAS * M("273.15"))),
    ("Work done by 1.5 mol of ideal gas expanding isothermally at 350 K from an initial volume of 0.01 m^3 to a "
     "final volume of 0.03 m^3",
     ["isothermal_work_ideal_gas"], ["1.5", "350", "0.01", "0.03"], M("1.5") * R_GAS * 350 * log(3)),
    ("Air is compressed isentropically from an initial pressure of 100 kPa and initial temperature 300 K to a "
     "final pressure of 1,000 kPa. What is the final temperature?",
     ["isentropic_temperature_pressure_air"], ["100", "300", "1000"], 300 * M(10) ** (M(2) / 7)),
    # --- psychrometrics and correlations ---
    ("wet bulb temperature for a dry-bulb temperature of 30 °C, relative humidity 50% and pressure 101.325 kPa",
     ["wet_bulb_temperature"], ["30", "50", "0.5", "101.325"], wet_bulb(C(30), M("0.5"), 101325)),
    ("What is the dew-point temperature of air at a dry-bulb temperature of 25 °C and 60% relative humidity?",
     ["dew_point_temperature"], ["25", "60", "0.6"], dew_point(C(25), M("0.6"))),
    ("Humidity ratio of air at a dry-bulb temperature of 30 °C, relative humidity 40 % and pressure 101,325 Pa?",
     HUMIDITY_RATIO, ["30", "40", "0.4", "101325"],
     humidity_ratio(C(30), M("0.4"), 101325)),
    ("saturation pressure of water vapour at 50 °C",
     ["saturation_vapour_pressure"], ["50"], p_ws(C(50))),
    ("Average Nusselt number for a cylinder in cross flow by the Churchill-Bernstein correlation: "
     "Re = 2.5×10^4, Pr = 0.71",
     NU, ["2.5e4", "0.71"], churchill_bernstein(M("2.5e4"), M("0.71"))),
    ("What is the Nusselt number for Re = 2×10^5 and Pr = 0.7 for a cylinder in cross flow?",
     NU, ["2e5", "0.7"], churchill_bernstein(M("2e5"), M("0.7"))),
    ("Gnielinski Nusselt number for turbulent pipe flow with Re = 50,000, Pr = 4 and Darcy friction factor 0.0209",
     NU, ["50000", "4", "0.0209"], gnielinski(50000, 4, M("0.0209"))),
    ("Colebrook friction factor for Re = 1 x 10^5 and relative roughness 0.0002",
     FRICTION, ["1e5", "0.0002"], colebrook(M("1e5"), M("0.0002"))),
    ("Darcy friction factor from the Colebrook equation with Re = 250,000 and relative roughness 0.001",
     FRICTION, ["250000", "0.001"], colebrook(250000, M("0.001"))),
    ("Efficiency of a pin fin with an insulated tip: heat transfer coefficient 40 W/(m^2*K), fin thermal "
     "conductivity 200 W/(m*K), pin diameter 5 mm, fin length 50 mm",
     ["pin_fin_efficiency"], ["40", "200", "5", "50"], pin_fin(40, 200, M("0.005"), M("0.05"))),
    ("Log-mean temperature difference of a counterflow heat exchanger: hot stream inlet 150 °C, hot stream "
     "outlet 90 °C, cold stream inlet 30 °C, cold stream outlet 70 °C",
     ["lmtd"], ["150", "90", "30", "70"], lmtd(150, 90, 30, 70, "counterflow")[0]),
]

entries = []
for question, capabilities, numbers, value in Q:
    entries.append({"question": question, "capabilities": capabilities, "numbers": numbers,
                    "value": mpmath.nstr(value, 17, min_fixed=-5, max_fixed=15)})
print(json.dumps(entries, ensure_ascii=False, indent=1))
