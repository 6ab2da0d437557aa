#!/usr/bin/python3
"""Writes tests/data/reader_causes.json: questions worded as students and
engineers type them, aimed at the ways a reader can bind a stated number to
the wrong quantity or answer with a capability that does not give the asked
quantity, beside plainly worded controls of the same capabilities. Each entry:

  "capabilities": the capabilities that give the asked quantity in the
                  situation the question describes (empty when none does:
                  the question is then refused, with no form opened),
  "bindings":     for each input of those capabilities that the question
                  states a value for, the numbers as written that may be
                  bound to it (a percentage also as a fraction; a choice as
                  its text); an input not listed may not be bound at all,
  "value":        the asked quantity in SI units, by mpmath at 50 digits;
                  left out when the question cannot be completed on its
                  capability without converting a stated value (a radius
                  is not a diameter, a thickness is not a half-thickness, a
                  Fanning friction factor is not a Darcy one, ...).

    python3 reader_causes.py > ../data/reader_causes.json
"""

import mpmath
from mpmath import sqrt, log, exp, pi

from reference_formulas import (M, g, SIGMA, WIEN_B, C, p_ws, humidity_ratio, dew_point, wet_bulb, colebrook, gnielinski,
                                churchill_chu, churchill_bernstein, entu, lmtd, fin, stoichiometric_afr, plate_avg, plate_local, db_heating, db_cooling, shock_mach, R_GAS,
                                print_question_file)

FT = M("0.3048")

# Capabilities that give the quantity a group of questions asks for.
RE = ["reynolds_number", "reynolds_number_kinematic"]
# h = Nu k / Lc holds for any geometry, so it gives a Nusselt number wherever
# no correlation describes the situation.
NU_FROM_H = ["nusselt_heat_transfer_coefficient"]
PIPE_NU = ["dittus_boelter_heating", "dittus_boelter_cooling", "gnielinski_nusselt"] + NU_FROM_H
PLATE_AVG_NU = ["flat_plate_laminar_average_nusselt"] + NU_FROM_H
PLATE_LOCAL_NU = ["flat_plate_laminar_local_nusselt"] + NU_FROM_H
CYLINDER_NU = ["churchill_bernstein_cylinder"] + NU_FROM_H
VERTICAL_PLATE_NU = ["churchill_chu_vertical_plate"] + NU_FROM_H
H_COEFF = ["nusselt_heat_transfer_coefficient", "newton_cooling", "biot_number", "critical_insulation_radius"]
LAMINAR_F = ["laminar_friction_factor", "darcy_weisbach_head_loss", "darcy_weisbach_pressure_drop"]
KINEMATIC_NU = ["kinematic_viscosity", "reynolds_number_kinematic", "grashof_number"]
HUMIDITY_RATIO = ["humidity_ratio_from_relative_humidity", "humidity_ratio_vapour_pressure", "wet_bulb_temperature",
                  "moist_air_enthalpy", "moist_air_specific_volume"]
HEAD_LOSS = ["darcy_weisbach_head_loss", "minor_loss_head"]

BLASIUS_CF = M("0.6641146724303926")
BLASIUS_CFM = M("1.3282293448607851")
BLASIUS_DS = M("1.7207876575205")







def stagnation_pressure(P, Ma):
    return M(P) * (1 + M(Ma)**2 / 5) ** (M(7) / 2)


def phi(fuel, afr):
    return stoichiometric_afr(fuel) / M(afr)


def diesel(r, rc):
    r, rc = M(r), M(rc)
    return 1 - r ** (M(-2) / 5) * (rc ** (M(7) / 5) - 1) / (7 * (rc - 1) / 5)


def pct(text):
    """A percentage as written and as a fraction."""
    return [text, mpmath.nstr(M(text) / 100, 15)]


# (question, capabilities, bindings, value or None)
Q = [
    # --- a stated value of the input's unit kind that names another quantity ---
    ("Water with density 998 kg/m^3 and viscosity 0.001 Pa*s flows at 1 m/s in a pipe of radius 2 cm. "
     "What is the Reynolds number?",
     RE, {"rho": ["998"], "mu": ["0.001"], "v": ["1"]}, None),
    ("Oil (ρ = 870 kg/m³, μ = 0.29 Pa·s) moves at 0.8 m/s in a tube with an inner radius of 5 cm. Find Re.",
     RE, {"rho": ["870"], "mu": ["0.29"], "v": ["0.8"]}, None),
    ("reynolds number, water nu 1e-6 m2/s at 1.5 m/s, pipe radius 25 mm",
     RE, {"nu": ["1e-6"], "v": ["1.5"]}, None),
    ("Water with density 998 kg/m^3 and viscosity 0.001 Pa*s flows at 1 m/s in a pipe of diameter 4 cm. "
     "What is the Reynolds number?",
     RE, {"rho": ["998"], "mu": ["0.001"], "v": ["1"], "D": ["4"]}, M(998) * 1 * M("0.04") / M("0.001")),
    ("Water (ν = 1e-6 m²/s) flows at 1.2 m/s through a 25 m long pipe of 4 cm diameter. Reynolds number?",
     RE, {"nu": ["1e-6"], "v": ["1.2"], "D": ["4"]}, M("1.2") * M("0.04") / M("1e-6")),
    ("Water (ν = 1e-6 m²/s) flows at 1.2 m/s through a pipe 25 m long. Reynolds number?",
     RE, {"nu": ["1e-6"], "v": ["1.2"]}, None),
    ("A plane wall 4 cm thick with conductivity 20 W/(m*K) generates heat at 1e6 W/m^3. Both surfaces are at "
     "60 °C. What is the maximum temperature?",
     ["wall_generation_max_temperature"], {"k": ["20"], "q": ["1e6"], "Ts": ["60"]}, None),
    ("max temp in a 10 cm thick slab, k = 15 W/m K, uniform heat generation 5e5 W/m3, surface temperature 100 C",
     ["wall_generation_max_temperature"], {"k": ["15"], "q": ["5e5"], "Ts": ["100"]}, None),
    ("Maximum temperature of a plane wall with half-thickness 2 cm, k = 20 W/(m K), heat generation 1e6 W/m^3 and "
     "surface temperature 60 °C",
     ["wall_generation_max_temperature"], {"L": ["2"], "k": ["20"], "q": ["1e6"], "Ts": ["60"]},
     C(60) + M("1e6") * M("0.02")**2 / (2 * 20)),
    ("A plane wall with uniform heat generation of 2×10^5 W/m^3 has a half thickness L = 5 cm, k = 25 W/m·K and "
     "both surfaces at 40 °C. Tmax?",
     ["wall_generation_max_temperature"], {"q": ["2e5"], "L": ["5"], "k": ["25"], "Ts": ["40"]},
     C(40) + M("2e5") * M("0.05")**2 / (2 * 25)),
    ("What is the dynamic pressure of air with density 1.2 kg/m^3 where the speed of sound is 340 m/s?",
     ["dynamic_pressure"], {"rho": ["1.2"]}, None),
    ("dynamic pressure, air rho 1.225 kg/m3, sound speed 343 m/s, mach 0.5",
     ["dynamic_pressure"], {"rho": ["1.225"]}, None),
    ("An aircraft flies at 200 m/s in air of density 0.9 kg/m^3 where the speed of sound is 320 m/s. "
     "What is the dynamic pressure?",
     ["dynamic_pressure"], {"v": ["200"], "rho": ["0.9"]}, M("0.9") * 200**2 / 2),
    ("mach number of a bullet at 680 m/s, speed of sound 340 m/s",
     ["mach_number"], {"v": ["680"], "a": ["340"]}, M(2)),
    ("A jet flies at Mach 0.85 where the speed of sound is 295 m/s. What is its flight speed?",
     ["mach_number"], {"M": ["0.85"], "a": ["295"]}, M("0.85") * 295),
    ("Stagnation temperature of air flowing at 500 m/s with a static temperature of 250 K and γ = 1.4, where the "
     "speed of sound is 317 m/s?",
     ["stagnation_temperature_mach"], {"T": ["250"], "gamma": ["1.4"]}, None),
    ("Stagnation pressure of air at 90 kPa static pressure where the sound speed is 340 m/s and the flow speed "
     "272 m/s",
     ["stagnation_pressure_air"], {"P": ["90"]}, None),
    ("buoyant force on a steel block of volume 0.01 m^3 and density 7850 kg/m^3 fully submerged in water",
     ["buoyant_force"], {"V": ["0.01"]}, None),
    ("An aluminium sphere (density 2700 kg/m³) of volume 0.002 m³ is held under water. What is the buoyant force "
     "on it?",
     ["buoyant_force"], {"V": ["0.002"]}, None),
    ("A steel block (density 7850 kg/m^3) of volume 0.01 m^3 is fully submerged in water of density 1000 kg/m^3. "
     "What is the buoyant force?",
     ["buoyant_force"], {"V": ["0.01"], "rho": ["1000"]}, 1000 * g * M("0.01")),
    ("Drag force on a steel ball of density 7800 kg/m^3 with drag coefficient 0.47 and frontal area 0.01 m^2 "
     "moving at 10 m/s",
     ["drag_force"], {"Cd": ["0.47"], "A": ["0.01"], "v": ["10"]}, None),
    ("Drag force on a ball with drag coefficient 0.47 and frontal area 0.01 m^2 moving at 10 m/s through air of "
     "density 1.2 kg/m^3",
     ["drag_force"], {"Cd": ["0.47"], "A": ["0.01"], "v": ["10"], "rho": ["1.2"]},
     M("0.47") * M("1.2") * 100 * M("0.01") / 2),
    ("Terminal velocity of a 0.2 mm glass bead (density 2500 kg/m3) settling in water of density 1000 kg/m3 and "
     "viscosity 0.001 Pa s",
     ["stokes_terminal_velocity"], {"D": ["0.2"], "rho_p": ["2500"], "rho": ["1000"], "mu": ["0.001"]},
     g * M("2e-4")**2 * 1500 / (18 * M("0.001"))),
    ("Terminal settling velocity of a sand grain with radius 0.05 mm and density 2650 kg/m^3 in water "
     "(density 1000 kg/m^3, viscosity 1e-3 Pa s)",
     ["stokes_terminal_velocity"], {"rho_p": ["2650"], "rho": ["1000"], "mu": ["1e-3"]}, None),
    ("Stokes drag on a sphere of radius 0.1 mm moving at 2 mm/s through oil of viscosity 0.5 Pa·s",
     ["stokes_drag", "drag_force"], {"mu": ["0.5"], "v": ["2"]}, None),
    ("A brick wall 3 m wide and 2.5 m high is 20 cm thick, k = 0.72 W/m·K; the inner surface is at 20 °C and the "
     "outer at 5 °C. Heat loss through the wall?",
     ["plane_wall_conduction"], {"k": ["0.72"], "T1": ["20"], "T2": ["5"], "L": ["20"]}, None),
    ("Heat conduction through a 0.25 m thick wall of area 7.5 m^2, k = 0.72 W/(m K), faces at 20 °C and 5 °C",
     ["plane_wall_conduction"], {"L": ["0.25"], "A": ["7.5"], "k": ["0.72"], "T1": ["20"], "T2": ["5"]},
     M("0.72") * M("7.5") * 15 / M("0.25")),
    ("A rectangular gate 2 m wide and 3 m high has its centroid 4 m below the water surface (ρ = 1000 kg/m³). "
     "Hydrostatic force on the gate?",
     ["hydrostatic_force_plane"], {"hc": ["4"], "rho": ["1000"]}, None),
    ("Hydrostatic force on a submerged plane gate of area 6 m^2 whose centroid is 4 m deep in water of density "
     "1000 kg/m^3",
     ["hydrostatic_force_plane"], {"A": ["6"], "hc": ["4"], "rho": ["1000"]}, 1000 * g * 4 * 6),
    ("Water drains from a tank through a 2 cm diameter hole located 3 m below the free surface. Exit velocity?",
     ["torricelli_efflux"], {"h": ["3"]}, sqrt(2 * g * 3)),
    ("A tank has a hole of diameter 5 cm at a depth of 1.8 m below the water level. What is the speed of the jet?",
     ["torricelli_efflux"], {"h": ["1.8"]}, sqrt(2 * g * M("1.8"))),
    ("gauge pressure at a 5 cm hole 2 m below the surface of water with density 1000 kg/m^3",
     ["hydrostatic_gauge_pressure"], {"h": ["2"], "rho": ["1000"]}, 1000 * g * 2),
    ("A spherical shell has inner diameter 10 cm and outer diameter 14 cm, k = 0.05 W/m K, inner surface 100 °C, "
     "outer surface 20 °C. Heat rate through the shell?",
     ["sphere_conduction"], {"k": ["0.05"], "T1": ["100"], "T2": ["20"]}, None),
    ("Spherical shell, inner radius 5 cm, outer radius 7 cm, k = 0.05 W/(m K), surfaces at 100 °C and 20 °C: "
     "heat transfer rate by conduction",
     ["sphere_conduction"], {"r1": ["5"], "r2": ["7"], "k": ["0.05"], "T1": ["100"], "T2": ["20"]},
     4 * pi * M("0.05") * 80 / (1 / M("0.05") - 1 / M("0.07"))),
    ("Steam pipe with inner diameter 5 cm and outer diameter 6 cm, 10 m long, k = 15 W/m K, inner surface 120 °C, "
     "outer surface 110 °C: heat loss by conduction through the pipe wall",
     ["cylinder_conduction"], {"L": ["10"], "k": ["15"], "T1": ["120"], "T2": ["110"]}, None),
    ("Radial conduction through a pipe wall: inner radius 2.5 cm, outer radius 3 cm, length 10 m, k = 15 W/m·K, "
     "inner surface 120 °C, outer surface 110 °C",
     ["cylinder_conduction"], {"r1": ["2.5"], "r2": ["3"], "L": ["10"], "k": ["15"], "T1": ["120"], "T2": ["110"]},
     2 * pi * 15 * 10 * 10 / log(M(3) / M("2.5"))),
    ("critical radius of insulation with k 0.1 W/m K and h 5 W/m2 K",
     ["critical_insulation_radius"], {"k": ["0.1"], "h": ["5"]}, M("0.1") / 5),
    ("pin fin of radius 2.5 mm and length 5 cm, h = 40 W/m²K, k = 200 W/m·K: fin efficiency?",
     ["pin_fin_efficiency"], {"h": ["40"], "k": ["200"], "L": ["5"]}, None),
    ("Pin fin efficiency: 5 mm diameter, 50 mm long, h = 40 W/m^2K, k = 200 W/mK",
     ["pin_fin_efficiency"], {"D": ["5"], "L": ["50"], "h": ["40"], "k": ["200"]},
     fin(40, 200, M("0.005"), M("0.05"))[0]),
    ("Head loss in a 100 m pipe of radius 5 cm with f = 0.02 and v = 2 m/s",
     ["darcy_weisbach_head_loss"], {"L": ["100"], "f": ["0.02"], "v": ["2"]}, None),
    ("Laminar flow rate through a capillary of radius 0.5 mm and length 0.1 m, viscosity 0.001 Pa s, pressure "
     "drop 2 kPa",
     ["hagen_poiseuille"], {"L": ["0.1"], "mu": ["0.001"], "dP": ["2"]}, None),
    ("Biot number of a 2 cm thick plate (k = 15 W/m K) cooled on both sides with h = 100 W/m^2 K",
     ["biot_number"], {"h": ["100"], "k": ["15"]}, None),
    ("What is the Biot number for h = 20 W/m2K, k = 0.5 W/mK and a sphere of radius 3 cm?",
     ["biot_number"], {"h": ["20"], "k": ["0.5"]}, None),
    ("Froude number of water flowing at 2 m/s in a channel 3 m wide and 0.5 m deep",
     ["froude_number"], {"v": ["2"], "h": ["0.5"]}, 2 / sqrt(g * M("0.5"))),
    ("open channel 4 m wide carrying water at 1.5 m/s, froude number?",
     ["froude_number"], {"v": ["1.5"]}, None),
    ("Displacement thickness 30 cm from the leading edge of a 1 m long plate where Re_x = 1e5",
     ["blasius_displacement_thickness"], {"x": ["30"], "Rex": ["1e5"]}, BLASIUS_DS * M("0.3") / sqrt(M("1e5"))),
    ("Grashof number for a vertical plate 0.5 m high and 1 m wide at 60 °C in air at 20 °C, β = 0.0032 1/K, "
     "ν = 1.7e-5 m²/s",
     ["grashof_number"], {"L": ["0.5"], "Ts": ["60"], "Tinf": ["20"], "beta": ["0.0032"], "nu": ["1.7e-5"]},
     g * M("0.0032") * 40 * M("0.5")**3 / M("1.7e-5")**2),

    # --- a number whose words name another quantity than the input's ---
    ("Natural convection on a vertical plate: Grashof number 5e8, Prandtl number 0.71. What is the average "
     "Nusselt number?",
     VERTICAL_PLATE_NU, {"Pr": ["0.71"]}, None),
    ("vertical plate free convection, Gr = 2×10^9 and Pr = 0.7, find Nu",
     VERTICAL_PLATE_NU, {"Pr": ["0.7"]}, None),
    ("Natural convection on a vertical plate: Rayleigh number 5e8, Prandtl number 0.71. What is the average "
     "Nusselt number?",
     VERTICAL_PLATE_NU, {"Ra": ["5e8"], "Pr": ["0.71"]}, churchill_chu(M("5e8"), M("0.71"))),
    ("Rayleigh number for a Grashof number of 4e6 and a Prandtl number of 7",
     ["rayleigh_number"], {"Gr": ["4e6"], "Pr": ["7"]}, M("4e6") * 7),
    ("What is the Grashof number if Ra = 1e8 and Pr = 0.72?",
     ["rayleigh_number", "grashof_number"], {"Ra": ["1e8"], "Pr": ["0.72"]}, M("1e8") / M("0.72")),
    ("Gnielinski correlation: Re = 50000, Pr = 5 and Fanning friction factor 0.0052",
     ["gnielinski_nusselt"], {"Re": ["50000"], "Pr": ["5"]}, None),
    ("Gnielinski Nu for Re = 3e4 and Pr = 0.7 with a Fanning friction factor of 0.006",
     ["gnielinski_nusselt"], {"Re": ["3e4"], "Pr": ["0.7"]}, None),
    ("Gnielinski: Re = 50000, Pr = 5, Darcy friction factor 0.0208",
     ["gnielinski_nusselt"], {"Re": ["50000"], "Pr": ["5"], "f": ["0.0208"]}, gnielinski(50000, 5, M("0.0208"))),
    ("Head loss in 200 m of 15 cm pipe with a Fanning friction factor of 0.005 and a velocity of 1.5 m/s",
     ["darcy_weisbach_head_loss"], {"L": ["200"], "D": ["15"], "v": ["1.5"]}, None),
    ("Water flows at 2 m/s through 40 m of 50 mm pipe; the Fanning friction factor is 0.006. Find the head loss.",
     ["darcy_weisbach_head_loss"], {"L": ["40"], "D": ["50"], "v": ["2"]}, None),
    # A run or length of a conduit is its length, and the size it is named
    # by its bore.
    ("A 25 m run of 100 mm pipe carries water at 2 m/s with a Darcy friction factor of 0.02. Head loss?",
     ["darcy_weisbach_head_loss"], {"f": ["0.02"], "L": ["25"], "D": ["100"], "v": ["2"]},
     M("0.02") * 25 * 4 / (2 * g * M("0.1")), {"must_solve": True}),
    # A size joined to its noun by a hyphen ("a 150-mm pipe") is read with
    # its unit; a count so joined ("a 3-way valve") is no quantity.
    ("A 150-mm pipe 50 m long carries water at 2 m/s with a Darcy friction factor of 0.019. What is the head loss?",
     ["darcy_weisbach_head_loss"], {"f": ["0.019"], "L": ["50"], "D": ["150"], "v": ["2"]},
     M("0.019") * 50 * 4 / (2 * g * M("0.15"))),
    ("A 3-way valve with a loss coefficient of 2 passes water at 2 m/s. What is the minor head loss?",
     ["minor_loss_head"], {"K": ["2"], "v": ["2"]}, 2 * M(4) / (2 * g)),
    ("Head loss in 200 m of 15 cm pipe with a Darcy friction factor of 0.02 and a velocity of 1.5 m/s",
     ["darcy_weisbach_head_loss"], {"L": ["200"], "D": ["15"], "v": ["1.5"], "f": ["0.02"]},
     M("0.02") * 200 * M("1.5")**2 / (2 * g * M("0.15"))),
    ("pressure drop, 50 m pipe, D 5 cm, water density 998 kg/m3 at 2 m/s, fanning friction factor 0.006",
     ["darcy_weisbach_pressure_drop", "hagen_poiseuille"], {"L": ["50"], "D": ["5"], "rho": ["998"], "v": ["2"]},
     None),
    ("Methane burns at a fuel-air ratio of 0.05 by mass. What is the equivalence ratio?",
     ["equivalence_ratio"], {"fuel": ["methane"]}, None),
    ("Propane burns with 150% theoretical air. What is the equivalence ratio?",
     ["equivalence_ratio"], {"fuel": ["propane"]}, None),
    ("Methane is burned with an air-fuel ratio of 10 on a molar basis. Equivalence ratio?",
     ["equivalence_ratio"], {"fuel": ["methane"]}, None),
    ("equivalence ratio of ethane burning with 20% excess air",
     ["equivalence_ratio"], {"fuel": ["ethane"]}, None),
    ("propane with an air-fuel ratio of 25 by volume, equivalence ratio?",
     ["equivalence_ratio"], {"fuel": ["propane"]}, None),
    ("fuel-air ratio 0.06 for propane; find phi",
     ["equivalence_ratio"], {"fuel": ["propane"]}, None),
    ("Methane burns with an air-fuel ratio of 20 by mass. What is the equivalence ratio?",
     ["equivalence_ratio"], {"fuel": ["methane"], "afr": ["20"]}, phi("methane", 20)),
    ("equivalence ratio for propane at an air fuel ratio of 18",
     ["equivalence_ratio"], {"fuel": ["propane"], "afr": ["18"]}, phi("propane", 18)),
    ("Humidity ratio: T = 25 °C, specific humidity 0.01, P = 101325 Pa",
     HUMIDITY_RATIO, {"T": ["25"], "P": ["101325"]}, None),
    ("dew point of air at 30 °C with a specific humidity of 0.015",
     ["dew_point_temperature"], {"T": ["30"]}, None),
    ("wet bulb temperature at 28 °C dry bulb, specific humidity 0.012 kg/kg and 101.3 kPa",
     ["wet_bulb_temperature"], {"T": ["28"], "P": ["101.3"]}, None),
    ("Humidity ratio: T = 25 °C, relative humidity 60%, P = 101325 Pa",
     HUMIDITY_RATIO, {"T": ["25"], "RH": pct("60"), "P": ["101325"]}, humidity_ratio(C(25), M("0.6"), 101325)),
    ("Adiabatic flame temperature: LHV 50 MJ/kg, fuel-air ratio 0.06, cp 1.2 kJ/kg K, reactants at 298 K",
     ["adiabatic_flame_temperature_simple"], {"LHV": ["50"], "cp": ["1.2"], "T0": ["298"]}, None),
    ("adiabatic flame temperature with LHV = 50 MJ/kg, air-fuel ratio 17, cp = 1.2 kJ/(kg K) and reactants at 300 K",
     ["adiabatic_flame_temperature_simple"], {"LHV": ["50"], "AFR": ["17"], "cp": ["1.2"], "T0": ["300"]},
     300 + M("50e6") / (18 * 1200)),
    ("Adiabatic flame temperature of methane with 200% theoretical air, LHV 50 MJ/kg, cp 1.25 kJ/kgK, T0 = 298 K",
     ["adiabatic_flame_temperature_simple"], {"LHV": ["50"], "cp": ["1.25"], "T0": ["298"]}, None),
    ("Colebrook friction factor at Re = 1e5 for a roughness of 0.045 mm in a 5 cm pipe",
     ["colebrook_friction_factor"], {"Re": ["1e5"]}, None),
    ("Fanning friction factor for laminar flow at Re = 1600",
     [], {}, None),
    ("What is the Fanning friction factor in a smooth pipe at Re = 40000 (Blasius)?",
     [], {}, None),

    # --- symbols written with a subscript mark ---
    ("Air flows over a flat plate with Re_L = 200,000 and Pr = 0.71 (laminar). What is the average Nusselt number?",
     PLATE_AVG_NU, {"ReL": ["200000"], "Pr": ["0.71"]}, plate_avg(200000, M("0.71"))),
    ("Laminar flow over a flat plate, Re_x = 1e5, Pr = 0.7: local Nusselt number?",
     PLATE_LOCAL_NU, {"Rex": ["1e5"], "Pr": ["0.7"]}, plate_local(M("1e5"), M("0.7"))),
    ("Gr_L = 1.5e9, Pr = 0.7. Rayleigh number?",
     ["rayleigh_number"], {"Gr": ["1.5e9"], "Pr": ["0.7"]}, M("1.5e9") * M("0.7")),
    ("Vertical plate, Gr_L = 1e9 and Pr = 0.7: average Nusselt number?",
     VERTICAL_PLATE_NU, {"Pr": ["0.7"]}, None),
    ("Re_D = 5×10^4, Pr = 0.7, cylinder in cross flow. Nu_D?",
     CYLINDER_NU, {"Re": ["5e4"], "Pr": ["0.7"]}, churchill_bernstein(M("5e4"), M("0.7"))),
    ("Nu_D = 85, k = 0.6 W/m·K, D = 25 mm. Find h.",
     H_COEFF, {"Nu": ["85"], "k": ["0.6"], "Lc": ["25"]}, M(85) * M("0.6") / M("0.025")),
    ("A surface at T_s = 80 °C loses heat to air at T_inf = 20 °C with h = 25 W/m^2K over A = 0.5 m^2. "
     "Convective heat rate?",
     ["newton_cooling"], {"Ts": ["80"], "Tinf": ["20"], "h": ["25"], "A": ["0.5"]}, 25 * M("0.5") * 60),
    ("T_inf = 25 °C, T_s = 65 °C, h = 10 W/m²·K, A = 1.2 m². convection heat transfer q?",
     ["newton_cooling"], {"Tinf": ["25"], "Ts": ["65"], "h": ["10"], "A": ["1.2"]}, 10 * M("1.2") * 40),
    ("dittus-boelter, fluid heated, Re_D = 30000, Pr = 4.5. Nu_D = ?",
     ["dittus_boelter_heating"], {"Re": ["30000"], "Pr": ["4.5"]}, db_heating(30000, M("4.5"))),
    ("Re_L = 4e5; average skin friction coefficient of a laminar flat plate?",
     ["blasius_average_skin_friction"], {"ReL": ["4e5"]}, BLASIUS_CFM / sqrt(M("4e5"))),
    ("Re_x = 2e5: local skin-friction coefficient on a laminar flat plate",
     ["blasius_local_skin_friction"], {"Rex": ["2e5"]}, BLASIUS_CF / sqrt(M("2e5"))),
    ("momentum thickness at x = 0.5 m where Re_x = 2.5e5 (laminar plate)",
     ["blasius_momentum_thickness"], {"x": ["0.5"], "Rex": ["2.5e5"]}, BLASIUS_CF * M("0.5") / sqrt(M("2.5e5"))),
    ("Re_D = 1800 in a pipe. Darcy friction factor?",
     LAMINAR_F, {"Re": ["1800"]}, M(64) / 1800),
    ("M_1 = 3 upstream of a normal shock in air. M_2?",
     ["normal_shock_mach_air"], {"M1": ["3"]}, shock_mach(3)),
    ("P_1 = 80 kPa and M_1 = 2.5 ahead of a normal shock in air: P_2?",
     ["normal_shock_pressure_air"], {"P1": ["80"], "M1": ["2.5"]}, 80000 * (7 * M("6.25") - 1) / 6),
    ("Counterflow exchanger with T_h,in = 150 °C, T_h,out = 100 °C, T_c,in = 20 °C, T_c,out = 60 °C: LMTD?",
     ["lmtd"], {"Th_in": ["150"], "Th_out": ["100"], "Tc_in": ["20"], "Tc_out": ["60"], "arrangement": ["counterflow"]},
     lmtd(150, 100, 20, 60, "counterflow")[0]),
    ("Biot number: h = 50 W/m2K, L_c = 0.01 m, k = 40 W/mK",
     ["biot_number"], {"h": ["50"], "Lc": ["0.01"], "k": ["40"]}, M(50) * M("0.01") / 40),

    # --- a correlation asked about a situation it does not describe ---
    ("Air flows over a sphere with Re = 5e4 and Pr = 0.7. What is the average Nusselt number?",
     NU_FROM_H, {}, None),
    ("Water flows inside a tube at Re = 20000 and Pr = 5. What is the Nusselt number?",
     PIPE_NU, {"Re": ["20000"], "Pr": ["5"]}, None),
    ("Forced flow along a plate: Re = 1e5, Pr = 0.7. What is the average Nusselt number?",
     PLATE_AVG_NU, {"ReL": ["1e5"], "Pr": ["0.7"]}, plate_avg(M("1e5"), M("0.7"))),
    ("nusselt number for a sphere in cross flow, re 1000, pr 0.71",
     NU_FROM_H, {}, None),
    ("Free convection from a horizontal cylinder with Ra = 1e6 and Pr = 0.7: Nusselt number?",
     NU_FROM_H, {}, None),
    ("Water being heated in a pipe, Re = 20000, Pr = 5: Nusselt number?",
     PIPE_NU, {"Re": ["20000"], "Pr": ["5"]}, db_heating(20000, 5)),
    ("Water being cooled inside a tube, Re = 40000, Pr = 3. Nu?",
     PIPE_NU, {"Re": ["40000"], "Pr": ["3"]}, db_cooling(40000, 3)),
    ("Forced convection along a vertical plate, Re = 2e5 and Pr = 0.7 (laminar): average Nusselt number",
     PLATE_AVG_NU, {"ReL": ["2e5"], "Pr": ["0.7"]}, plate_avg(M("2e5"), M("0.7"))),
    ("Turbulent flow over a flat plate, Re_L = 2e6, Pr = 0.7: average Nusselt number?",
     NU_FROM_H, {}, None),
    ("Cross flow over a cylinder: Re = 1e4, Pr = 0.7. Nu?",
     CYLINDER_NU, {"Re": ["1e4"], "Pr": ["0.7"]}, churchill_bernstein(M("1e4"), M("0.7"))),
    ("Air in a duct (internal flow), Re = 1e4 and Pr = 0.7, Gnielinski with f = 0.031",
     ["gnielinski_nusselt"], {"Re": ["1e4"], "Pr": ["0.7"], "f": ["0.031"]}, gnielinski(M("1e4"), M("0.7"), M("0.031"))),
    ("Nusselt number for flow across a bank of tubes, Re = 1e4, Pr = 0.7",
     NU_FROM_H, {}, None),
    ("Laminar flow in a pipe, Re = 1500, Pr = 5: Nusselt number?",
     NU_FROM_H, {}, None),
    ("Natural convection from a sphere, Ra = 1e7 and Pr = 0.7, average Nusselt number?",
     NU_FROM_H, {}, None),
    ("Heat transfer from a vertical wall by free convection: Ra = 1e10, Pr = 0.71. Nu?",
     VERTICAL_PLATE_NU, {"Ra": ["1e10"], "Pr": ["0.71"]}, churchill_chu(M("1e10"), M("0.71"))),

    # --- SYM = value binds to that symbol only ---
    ("Reynolds number and friction factor for laminar flow: Re = 1000 in a circular tube. Friction factor f?",
     LAMINAR_F, {"Re": ["1000"]}, M(64) / 1000),
    ("f? laminar pipe flow, Re = 800",
     LAMINAR_F, {"Re": ["800"]}, M(64) / 800),
    ("Nu = 120, k = 0.6 W/m K and L = 0.05 m; h?",
     H_COEFF, {"Nu": ["120"], "k": ["0.6"], "Lc": ["0.05"]}, M(120) * M("0.6") / M("0.05")),
    ("Pr = 0.7, Gr = 2e6: Ra = ?",
     ["rayleigh_number"], {"Pr": ["0.7"], "Gr": ["2e6"]}, M("0.7") * M("2e6")),
    ("M = 2, γ = 1.4, T = 250 K. Stagnation temperature T0?",
     ["stagnation_temperature_mach"], {"M": ["2"], "gamma": ["1.4"], "T": ["250"]}, M(250) * (1 + M("0.4") * 4 / 2)),
    ("Gnielinski with f = 0.02, Re = 60000 and Pr = 4",
     ["gnielinski_nusselt"], {"f": ["0.02"], "Re": ["60000"], "Pr": ["4"]}, gnielinski(60000, 4, M("0.02"))),
    ("Colebrook: eD = 0.001, Re = 5e5. f?",
     ["colebrook_friction_factor"], {"eD": ["0.001"], "Re": ["5e5"]}, colebrook(M("5e5"), M("0.001"))),
    ("Re = 1e5, Pr = 0.7, Ra = ?",
     ["rayleigh_number"], {"Pr": ["0.7"]}, None),
    ("h = 25 W/m^2 K, k = 0.5 W/m K. critical radius r?",
     ["critical_insulation_radius"], {"h": ["25"], "k": ["0.5"]}, M("0.5") / 25),
    ("Fo for alpha = 1e-5 m²/s, t = 60 s and Lc = 0.02 m",
     ["fourier_number"], {"alpha": ["1e-5"], "t": ["60"], "Lc": ["0.02"]}, M("1e-5") * 60 / M("0.02")**2),
    ("Bi? h = 100 W/m2K, Lc = 0.005 m, k = 50 W/mK",
     ["biot_number"], {"h": ["100"], "Lc": ["0.005"], "k": ["50"]}, M(100) * M("0.005") / 50),
    ("NTU = 2, Cr = 0.5, parallel flow effectiveness?",
     ["effectiveness_parallel_flow", "hx_effectiveness_ntu"], {"N": ["2"], "Cr": ["0.5"], "arrangement": ["parallel"]},
     (1 - exp(-3)) / M("1.5")),
    ("eps = 0.6, Cmin = 2000 W/K, Thi = 150 °C, Tci = 30 °C. Q?",
     ["heat_rate_effectiveness", "hx_effectiveness_ntu"],
     {"eps": ["0.6"], "Cmin": ["2000"], "Thi": ["150"], "Tci": ["30"], "Th_in": ["150"], "Tc_in": ["30"]},
     M("0.6") * 2000 * 120),

    # --- a qualifier of the asked quantity ---
    ("What is the laminar friction factor at Re = 1200?",
     LAMINAR_F, {"Re": ["1200"]}, M(64) / 1200),
    ("What is the Mach number behind a normal shock in air if the upstream Mach number is 2?",
     ["normal_shock_mach_air"], {"M1": ["2"]}, shock_mach(2)),
    ("Counterflow LMTD with Th_in = 150 °C, Th_out = 90 °C, Tc_in = 30 °C and Tc_out = 70 °C",
     ["lmtd"], {"Th_in": ["150"], "Th_out": ["90"], "Tc_in": ["30"], "Tc_out": ["70"], "arrangement": ["counterflow"]},
     lmtd(150, 90, 30, 70, "counterflow")[0]),
    ("brayton efficiency pressure ratio 12",
     ["brayton_efficiency_air"], {"rp": ["12"]}, 1 - M(12) ** (M(-2) / 7)),
    ("blasius friction factor at a reynolds number of 40000",
     ["blasius_friction_factor"], {"Re": ["40000"]}, M("0.3164") * M(40000) ** (M(-1) / 4)),
    ("laminar friction factor for Re = 900",
     LAMINAR_F, {"Re": ["900"]}, M(64) / 900),
    ("turbulent smooth-pipe friction factor by blasius at Re = 2e4",
     ["blasius_friction_factor"], {"Re": ["2e4"]}, M("0.3164") * M("2e4") ** (M(-1) / 4)),
    ("mach number downstream of a normal shock, M1 = 1.5",
     ["normal_shock_mach_air"], {"M1": ["1.5"]}, shock_mach(M("1.5"))),
    ("Static pressure behind a normal shock in air: upstream pressure 100 kPa, upstream Mach number 2",
     ["normal_shock_pressure_air"], {"P1": ["100"], "M1": ["2"]}, 100000 * (7 * 4 - 1) / M(6)),
    ("Parallel-flow LMTD: hot stream 150 to 90 °C, cold stream 30 to 70 °C",
     ["lmtd"], {"Th_in": ["150"], "Th_out": ["90"], "Tc_in": ["30"], "Tc_out": ["70"], "arrangement": ["parallel"]},
     lmtd(150, 90, 30, 70, "parallel")[0]),
    ("counterflow heat exchanger: hot fluid in at 120 °C and out at 80 °C, cold fluid in at 20 °C and out at "
     "50 °C. log mean temperature difference?",
     ["lmtd"], {"Th_in": ["120"], "Th_out": ["80"], "Tc_in": ["20"], "Tc_out": ["50"], "arrangement": ["counterflow"]},
     lmtd(120, 80, 20, 50, "counterflow")[0]),
    ("Brayton cycle thermal efficiency for a pressure ratio of 8",
     ["brayton_efficiency_air"], {"rp": ["8"]}, 1 - M(8) ** (M(-2) / 7)),
    ("air-standard otto cycle efficiency, r = 8",
     ["otto_efficiency_air"], {"r": ["8"]}, 1 - M(8) ** (M(-2) / 5)),
    ("Diesel cycle efficiency with a compression ratio of 18 and a cutoff ratio of 2",
     ["diesel_efficiency_air"], {"r": ["18"], "rc": ["2"]}, diesel(18, 2)),
    ("Carnot refrigerator COP between -10 °C and 25 °C",
     ["carnot_cop_refrigerator"], {"Tc": ["-10"], "Th": ["25"]}, C(-10) / 35),
    ("counterflow heat exchanger rated by effectiveness-NTU: C_hot 2000 W/K, C_cold 4000 W/K, UA 3000 W/K, hot "
     "inlet 150 °C, cold inlet 30 °C. Heat transfer rate?",
     ["hx_effectiveness_ntu", "heat_rate_effectiveness"],
     {"C_hot": ["2000"], "C_cold": ["4000"], "UA": ["3000"], "Th_in": ["150"], "Tc_in": ["30"],
      "arrangement": ["counterflow"], "Cmin": ["2000"], "Thi": ["150"], "Tci": ["30"]},
     entu(2000, 4000, 3000, C(150), C(30), "counterflow")[0]),

    # --- number fragments ---
    ("gauge pressure at 1,000,2,000 m depth in water",
     ["hydrostatic_gauge_pressure"], {"h": ["1000", "2000"]}, None),
    ("absolute pressure at depths of 10,20 m in water of density 1000 kg/m^3 with 101.3 kPa atmospheric",
     ["absolute_pressure_depth"], {"h": ["10", "20"], "rho": ["1000"], "P0": ["101.3"]}, None),
    ("blackbody emissive power at 1,500,1,800 K",
     ["blackbody_emissive_power"], {"T": ["1500", "1800"]}, None),
    ("speed of efflux from holes at 1,2,3 m below the surface",
     ["torricelli_efflux"], {"h": ["1", "2", "3"]}, None),
    ("dynamic pressure of air, density 1.2 kg/m^3, at 30,40 m/s",
     ["dynamic_pressure"], {"rho": ["1.2"], "v": ["30", "40"]}, None),
    ("Carnot efficiency between 1,200 K and 300 K",
     ["carnot_efficiency"], {"Th": ["1200"], "Tc": ["300"]}, 1 - M(300) / 1200),
    ("head loss, L = 1,500 m, D = 0.3 m, f = 0.02, v = 2 m/s",
     ["darcy_weisbach_head_loss"], {"L": ["1500"], "D": ["0.3"], "f": ["0.02"], "v": ["2"]},
     M("0.02") * 1500 * 4 / (2 * g * M("0.3"))),

    # --- a form opened for a quantity that is not asked ---
    ("Air at M = 0.8 and static pressure 90 kPa. Find the total (stagnation) pressure.",
     ["stagnation_pressure_air"], {"M": ["0.8"], "P": ["90"]}, stagnation_pressure(90000, M("0.8"))),
    ("A diver is at a depth of 35 ft in fresh water (1000 kg/m3); atmospheric pressure is 100 kPa. "
     "Absolute pressure?",
     ["absolute_pressure_depth"], {"h": ["35"], "rho": ["1000"], "P0": ["100"]}, 100000 + 1000 * g * 35 * FT),
    ("An air flow of 2 kg/s (cp = 1.005 kJ/kgK) is heated from 15 °C to 35 °C. Heat rate?",
     ["sensible_heat_rate"], {"mdot": ["2"], "cp": ["1.005"], "Tin": ["15"], "Tout": ["35"]}, 2 * M(1005) * 20),
    ("Gr = 3.2e7 and Pr = 0.7; Rayleigh number?",
     ["rayleigh_number"], {"Gr": ["3.2e7"], "Pr": ["0.7"]}, M("3.2e7") * M("0.7")),
    ("Air at 25°C and RH = 50% at a barometric pressure of 101325 Pa: thermodynamic wet bulb temperature?",
     ["wet_bulb_temperature"], {"T": ["25"], "RH": pct("50"), "P": ["101325"]}, wet_bulb(C(25), M("0.5"), 101325)),
    ("h = ? for Nu = 50, k = 0.03 W/m K and L = 0.5 m",
     H_COEFF, {"Nu": ["50"], "k": ["0.03"], "Lc": ["0.5"]}, M(50) * M("0.03") / M("0.5")),
    ("ν? μ = 1.8e-5 Pa s, ρ = 1.2 kg/m3",
     KINEMATIC_NU, {"mu": ["1.8e-5"], "rho": ["1.2"]}, M("1.8e-5") / M("1.2")),
    ("Re_D? water at V = 2 m/s, D = 0.05 m, ν = 1e-6 m²/s",
     RE, {"v": ["2"], "D": ["0.05"], "nu": ["1e-6"]}, 2 * M("0.05") / M("1e-6")),
    ("Find h: q = 500 W, A = 2 m^2, Ts = 80 °C, T∞ = 30 °C",
     H_COEFF, {"q": ["500"], "A": ["2"], "Ts": ["80"], "Tinf": ["30"]}, M(500) / (2 * 50)),
    ("Pr? cp = 4180 J/kg K, mu = 0.001 Pa s, k = 0.6 W/m K",
     ["prandtl_number"], {"cp": ["4180"], "mu": ["0.001"], "k": ["0.6"]}, 4180 * M("0.001") / M("0.6")),
    ("Find the dew point: 30 °C air at 70 % relative humidity",
     ["dew_point_temperature"], {"T": ["30"], "RH": pct("70")}, dew_point(C(30), M("0.7"))),
    ("Saturation pressure of water at 80 °C?",
     ["saturation_vapour_pressure"], {"T": ["80"]}, p_ws(C(80))),
    ("Wet bulb temperature? 35 °C, 30% RH, 1 atm",
     ["wet_bulb_temperature"], {"T": ["35"], "RH": pct("30"), "P": ["1"]}, wet_bulb(C(35), M("0.3"), 101325)),
    ("What mass flow rate of water (cp 4180 J/kg K) is needed to absorb 50 kW while warming it from 20 °C to 40 °C?",
     ["sensible_heat_rate"], {"Q": ["50"], "cp": ["4180"], "Tin": ["20"], "Tout": ["40"]}, M(50000) / (4180 * 20)),
    ("Heat exchanger with Cmin = 1000 W/K and UA = 2500 W/K. NTU?",
     ["ntu_definition", "hx_effectiveness_ntu"], {"Cmin": ["1000"], "UA": ["2500"]}, M("2.5")),
    ("Find the speed of sound in air at 300 K with γ = 1.4 and R = 287 J/kg K",
     ["speed_of_sound_ideal_gas", "mach_number"], {"T": ["300"], "gamma": ["1.4"], "R": ["287"]},
     sqrt(M("1.4") * 287 * 300)),
    ("A pool is 2 m deep; what is the gauge pressure at the bottom?",
     ["hydrostatic_gauge_pressure"], {"h": ["2"]}, None),
    ("Colebrook, relative roughness 0.0005 and Re = 2e5: head loss?",
     HEAD_LOSS, {}, None),
    ("Thermal diffusivity? k = 50 W/mK, ρ = 7800 kg/m³, c = 460 J/kgK",
     ["thermal_diffusivity", "fourier_number"], {"k": ["50"], "rho": ["7800"], "cp": ["460"]}, M(50) / (7800 * 460)),
    ("What is the pressure ratio of a Brayton cycle with a thermal efficiency of 0.45?",
     ["brayton_efficiency_air"], {"eta": ["0.45"]}, (1 - M("0.45")) ** (M(-7) / 2)),
    ("total temperature of air at Mach 2 and 220 K (γ = 1.4)",
     ["stagnation_temperature_mach"], {"M": ["2"], "T": ["220"], "gamma": ["1.4"]}, 220 * (1 + M("0.4") * 4 / 2)),
    ("stagnation pressure air M 0.5 static 100 kPa",
     ["stagnation_pressure_air"], {"M": ["0.5"], "P": ["100"]}, stagnation_pressure(100000, M("0.5"))),
    ("reynolds number water 3 m/s pipe dia 10 cm nu 1e-6",
     RE, {"v": ["3"], "D": ["10"], "nu": ["1e-6"]}, 3 * M("0.1") / M("1e-6")),
    ("re for air at 15 m/s in a 2 cm diameter tube, kinematic viscosity 1.5e-5",
     RE, {"v": ["15"], "D": ["2"], "nu": ["1.5e-5"]}, 15 * M("0.02") / M("1.5e-5")),
    ("E_b at T = 1000 K?",
     ["blackbody_emissive_power"], {"T": ["1000"]}, SIGMA * M(1000)**4),
    ("q = ? k = 45 W/mK, A = 2 m², L = 0.1 m, T1 = 150 °C, T2 = 50 °C",
     ["plane_wall_conduction"], {"k": ["45"], "A": ["2"], "L": ["0.1"], "T1": ["150"], "T2": ["50"]},
     M(45) * 2 * 100 / M("0.1")),
    ("Find v2: v1 = 3 m/s, D1 = 6 cm, D2 = 3 cm",
     ["continuity_speed"], {"v1": ["3"], "D1": ["6"], "D2": ["3"]}, M(3) * 4),
    ("P2? P1 = 200 kPa, v1 = 2 m/s, v2 = 5 m/s, rho = 1000 kg/m3, horizontal pipe",
     ["bernoulli_horizontal"], {"P1": ["200"], "v1": ["2"], "v2": ["5"], "rho": ["1000"]},
     200000 + M(1000) * (4 - 25) / 2),
    ("T_dew? T = 20 °C, RH = 80 %",
     ["dew_point_temperature"], {"T": ["20"], "RH": pct("80")}, dew_point(C(20), M("0.8"))),
    ("What is W? T = 30 °C, RH = 0.5, P = 101.325 kPa",
     HUMIDITY_RATIO, {"T": ["30"], "RH": ["0.5"], "P": ["101.325"]}, humidity_ratio(C(30), M("0.5"), 101325)),
    ("Q = ? mdot = 0.3 kg/s, cp = 4.18 kJ/kgK, Tin = 15 °C, Tout = 45 °C",
     ["sensible_heat_rate"], {"mdot": ["0.3"], "cp": ["4.18"], "Tin": ["15"], "Tout": ["45"]}, M("0.3") * 4180 * 30),
    ("Find tau: rho = 8900 kg/m3, V = 1e-6 m3, c = 385 J/kgK, h = 20 W/m2K, A = 6e-4 m2",
     ["lumped_time_constant"], {"rho": ["8900"], "V": ["1e-6"], "c": ["385"], "h": ["20"], "A": ["6e-4"]},
     8900 * M("1e-6") * 385 / (20 * M("6e-4"))),
    ("Find the velocity: dynamic pressure 600 Pa, air density 1.2 kg/m^3",
     ["dynamic_pressure"], {"q": ["600"], "rho": ["1.2"]}, sqrt(2 * M(600) / M("1.2"))),
    ("lam_max? T = 3000 K",
     ["wien_displacement"], {"T": ["3000"]}, WIEN_B / 3000),
    ("eta = ? Tc = 300 K, Th = 900 K, reversible engine",
     ["carnot_efficiency"], {"Tc": ["300"], "Th": ["900"]}, 1 - M(300) / 900),
    ("hL? K = 0.5, v = 3 m/s",
     ["minor_loss_head", "darcy_weisbach_head_loss"], {"K": ["0.5"], "v": ["3"]}, M("0.5") * 9 / (2 * g)),
    ("What is the drag coefficient if the drag force is 50 N on a 0.5 m^2 frontal area at 20 m/s in air of density "
     "1.2 kg/m^3?",
     ["drag_force"], {"F": ["50"], "A": ["0.5"], "v": ["20"], "rho": ["1.2"]}, 2 * M(50) / (M("1.2") * 400 * M("0.5"))),
    ("A wire of radius 1 mm is in cross flow of air: Re = 500, Pr = 0.7. Nusselt number?",
     CYLINDER_NU, {"Re": ["500"], "Pr": ["0.7"]}, churchill_bernstein(500, M("0.7"))),
    ("Water (μ = 0.001 Pa·s, ρ = 1000 kg/m³) flows at 0.5 m/s in an annulus of inner radius 2 cm and outer radius "
     "4 cm. Reynolds number based on the hydraulic diameter?",
     RE, {"mu": ["0.001"], "rho": ["1000"], "v": ["0.5"]}, None),
    ("Mach number of air at 300 K moving at 150 m/s",
     ["mach_number"], {"v": ["150"]}, None),
    ("what is the boiling temperature of water at 2 bar",
     [], {}, None),
    ("Find the heat transfer coefficient of a sphere with Re = 1e4 and Pr = 0.7",
     H_COEFF, {}, None),
    # The relation the question means, in a situation it does not hold for:
    # no other capability's form stands in for it.
    ("Water flows upward through a vertical pipe. At the first section the pressure is 200 kPa and the speed "
     "2 m/s; at the second section the speed is 3 m/s. What is the pressure at the second section?",
     [], {}, None),
    ("Oil (850 kg/m^3) runs down an inclined pipe; point B is 4 m below point A. At A the pressure is 150 kPa and "
     "the speed 1.5 m/s; at B the speed is 3 m/s. Find the pressure at B.",
     ["bernoulli_horizontal"], {"P1": ["150"], "rho": ["850"], "v1": ["1.5"], "v2": ["3"]}, None),
    ("Oil (850 kg/m^3) runs down an inclined pipe; point 2 is 4 m below point 1. At point 1 the pressure is "
     "150 kPa and the speed 1.5 m/s; at point 2 the speed is 3 m/s. Find the pressure at point 2.",
     ["bernoulli_horizontal"], {"P1": ["150"], "rho": ["850"], "v1": ["1.5"], "v2": ["3"]}, None),
    ("Water leaves a tank through a rough hole 2.5 m below the free surface; the losses in the hole are not "
     "negligible. What is the jet speed?",
     ["torricelli_efflux"], {"h": ["2.5"]}, None),
    # A relation refused for the situation the question describes, which
    # places more of its values than any other reading, leaves no form to a
    # relation that reads less of it.
    ("Water flows upward in a vertical pipe. At the lower section the pressure is 250 kPa and the speed 2 m/s; at a "
     "section 6 m higher the speed is 3 m/s. Taking the density as 1000 kg/m^3, what is the pressure at the upper "
     "section?",
     ["bernoulli_horizontal"], {"rho": ["1000"], "P1": ["250"], "v1": ["2"], "v2": ["3"]}, None),
    ("A heat engine receives heat from a reservoir at 800 K, rejects heat to a reservoir at 300 K and has a "
     "second-law efficiency of 60%. What is its thermal efficiency?",
     [], {}, None),
    # The height of a hole over the tank's bottom, floor or ground is no
    # height of the free surface above it; a depth below the water level,
    # and water standing above an orifice, are.
    ("A hole is 0.4 m above the tank bottom. How fast does water leave the hole?",
     ["torricelli_efflux"], {}, None),
    ("A small hole is drilled in the side of a water tank, 0.4 m above the tank bottom. What is the efflux speed?",
     ["torricelli_efflux"], {}, None),
    ("Water leaks from a tank through an orifice 0.5 m above the floor. What is the efflux speed?",
     ["torricelli_efflux"], {}, None),
    ("Efflux speed from an orifice 3 m above the floor of a tank holding water 5 m deep",
     ["torricelli_efflux"], {}, None),
    ("A hole sits 2 m below the water surface and 1 m above the floor. How fast does water leave it?",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2)),
    ("Water stands 12 ft above an orifice in the side of a tank. What is the speed of efflux?",
     ["torricelli_efflux"], {"h": ["12"]}, sqrt(2 * g * 12 * FT)),
    ("A hole is punched in a barrel, 0.6 m below the water surface. How fast does the water come out?",
     ["torricelli_efflux"], {"h": ["0.6"]}, sqrt(2 * g * M("0.6"))),
    ("Neglecting losses, what is the jet speed from a hole 2 m below the water level in a big tank?",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2)),
    ("From the ideal gas law, what pressure do 4 mol of liquid water in a 72 cm^3 bottle at 300 K exert?",
     ["ideal_gas_law"], {}, None),
    ("Liquid ammonia, 300 mol of it, fills a 5 L cylinder at 20 °C. What pressure does it exert on the cylinder?",
     ["ideal_gas_law"], {}, None),
    ("What is the pressure of 2.0 mol of liquid water held at 25 °C in a 36 cm^3 rigid vial?",
     ["ideal_gas_law"], {}, None),
    # A gas said to condense or liquefy is in part a liquid; moisture that
    # condenses out of air is no gas the question names.
    ("2 mol of CO2 at 20 °C are compressed isothermally from 10 L to 0.5 L; part of the CO2 condenses to liquid "
     "during the compression. How much work is done by the gas?",
     [], {}, None),
    ("0.5 mol of nitrogen at 90 K is compressed isothermally from 4 L to 1 L, and the nitrogen condenses. How much "
     "work is done?",
     [], {}, None),
    # Whatever words say it condenses, and wherever the gas is named.
    ("0.5 mol of water vapour at 100 °C is compressed isothermally from 20 L to 5 L; droplets form on the cylinder "
     "walls during the compression. Find the work done by the vapour.",
     [], {}, None),
    ("Propane vapour, 2 mol at 25 °C, is compressed slowly and isothermally from 40 L to 4 L. Part of it turns to "
     "liquid near the end of the stroke. Compute the work done by the propane.",
     [], {}, None),
    ("Steam at 120 °C (1 mol) is compressed at constant temperature from 50 L to 10 L, becoming a wet mixture. How "
     "much work is done on the steam?",
     [], {}, None),
    ("Nitrogen (2 mol) at 300 K is compressed isothermally from 40 L to 10 L; nothing condenses. What is the work "
     "done by the gas?",
     ["isothermal_work_ideal_gas"], {"n": ["2"], "T": ["300"], "V1": ["40"], "V2": ["10"]},
     2 * R_GAS * 300 * log(M(10) / 40), {"must_solve": True}),
    # Droplets or mist that are there, a condenser, and a liquid the gas
    # gives heat to say nothing of the gas condensing.
    ("Air at 30 °C flows across the condenser coil of a refrigerator. With gamma = 1.4 and R = 287 J/(kg*K), what "
     "is the speed of sound in the air?",
     ["speed_of_sound_ideal_gas"], {"gamma": ["1.4"], "R": ["287"], "T": ["30"]},
     sqrt(M("1.4") * 287 * M("303.15")), {"must_solve": True}),
    ("Morning mist hangs over the lake; the air is at 10 °C. With gamma = 1.4 and R = 287 J/(kg*K), what is the "
     "speed of sound in the air?",
     ["speed_of_sound_ideal_gas"], {"gamma": ["1.4"], "R": ["287"], "T": ["10"]},
     sqrt(M("1.4") * 287 * M("283.15")), {"must_solve": True}),
    ("Air at 300 K gives up heat to liquid water in a tank. With gamma = 1.4 and R = 287 J/(kg*K), what is the "
     "speed of sound in the air?",
     ["speed_of_sound_ideal_gas"], {"gamma": ["1.4"], "R": ["287"], "T": ["300"]}, sqrt(M("1.4") * 287 * 300), {"must_solve": True}),
    # A solid is no gas either.
    ("3 mol of ice at -10 °C sit in a 0.2 L container. Pressure by the ideal gas law?",
     [], {}, None),
    ("A 4 mol block of dry ice (solid CO2) is sealed in a 0.2 L can at -80 °C. Compute the pressure from the ideal "
     "gas law.",
     [], {}, None),
    ("20 mol of solid carbon dioxide at 195 K is expanded isothermally from 1.00 L to 1.02 L. Compute the work "
     "using W = nRT ln(V2/V1).",
     [], {}, None),
    ("Ethanol, 40 mol, is compressed isothermally at 298 K from 2.0 L to 1.9 L. How much work does it do?",
     [], {}, None),
    ("Molten aluminium at 700 °C: estimate the speed of sound as sqrt(γRT) with γ = 1.67 and R = 308 J/(kg·K).",
     [], {}, None),
    ("A closed 2 L flask holds 0.4 mol of water vapour at 1 atm, and mist is forming inside it. Find the "
     "temperature of the vapour from P V = n R T.",
     [], {}, None),
    ("Condensation begins on the cylinder wall as 0.3 mol of water vapour at 50 °C is compressed slowly and "
     "isothermally from 100 L to 20 L. How much work does the vapour do?",
     [], {}, None),
    ("Condensation is negligible. Nitrogen (2 mol) at 300 K is compressed isothermally from 40 L to 10 L. What is "
     "the work done by the gas?",
     ["isothermal_work_ideal_gas"], {"n": ["2"], "T": ["300"], "V1": ["40"], "V2": ["10"]},
     2 * R_GAS * 300 * log(M(10) / 40), {"must_solve": True}),
    ("A frozen sample of argon, 1 mol, occupies 24 cm^3 at 1 atm. What temperature does the ideal gas law give for "
     "it?",
     [], {}, None),
    ("A helium balloon of 0.01 m^3 rests on a block of ice; the helium, 0.5 mol, is at 0 °C. What is its pressure "
     "by the ideal gas law?",
     ["ideal_gas_law"], {"V": ["0.01"], "n": ["0.5"], "T": ["0"]}, M("0.5") * R_GAS * M("273.15") / M("0.01"), {"must_solve": True}),
    ("0.5 mol of nitrogen at 300 K is compressed isothermally from 4 L to 1 L. How much work is done on the gas?",
     ["isothermal_work_ideal_gas"], {"n": ["0.5"], "T": ["300"], "V1": ["4"], "V2": ["1"]},
     M("0.5") * R_GAS * 300 * log(M("1") / 4)),
    # A correlation the question names by its proper name, asked where a
    # value lies beyond what it assumes, is answered by no other relation;
    # a situation word of its name ("smooth") names no correlation, and a
    # law that bounds nothing ("Fourier's law") holds beyond its plane wall.
    ("Use the Blasius correlation to find the friction factor for laminar flow in a smooth pipe at Re = 1500.",
     [], {}, None),
    ("Apply the Blasius formula to laminar pipe flow at Re = 900. What is the friction factor?",
     [], {}, None),
    ("The flow is laminar with Re = 1500 and relative roughness 0.001. Find f using the Swamee-Jain equation.",
     [], {}, None),
    ("Laminar flow at Re 1500 in a smooth pipe: what is the Darcy friction factor?",
     ["laminar_friction_factor"], {"Re": ["1500"]}, M(64) / 1500),
    ("For turbulent flow in a smooth drawn-copper tube at Re = 25 000, find the Darcy friction factor with the "
     "Blasius formula.",
     ["blasius_friction_factor"], {"Re": ["25 000", "25000"]}, M("0.3164") / M(25000) ** M("0.25"), {"must_solve": True}),
    ("Using the Blasius correlation, find the Darcy friction factor for turbulent flow in a smooth pipe at Re = 30000.",
     ["blasius_friction_factor"], {"Re": ["30000"]}, M("0.3164") / M(30000) ** M("0.25")),
    # A depth of the tank or of its water is no height of the free surface
    # above a hole the question puts in its side at no stated height; a
    # depth of the hole itself, and a hole in the bottom, are.
    ("A water tank is 3 m deep and a small hole is punched in its side. What is the efflux speed of the jet from the "
     "hole?",
     ["torricelli_efflux"], {}, None),
    ("A tank holds water to a depth of 2 m. A small hole is punched in its side. How fast does water leave the hole?",
     ["torricelli_efflux"], {}, None),
    ("A small hole in the side of a tank is at a depth of 2 m. Find the efflux velocity.",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2)),
    ("The depth of water above an orifice in the side of a tank is 1.5 m. What is the efflux speed?",
     ["torricelli_efflux"], {"h": ["1.5"]}, sqrt(2 * g * M("1.5"))),
    ("A tank holds water 2 m deep and has a small hole in its base. How fast does the water come out?",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2)),
    # So is the height its water is filled to, or stands at, in any words.
    ("There is a leak in the wall of a cistern filled with water to 1.8 m. What is the efflux velocity at the leak?",
     ["torricelli_efflux"], {}, None),
    ("A tank contains water to a height of 2 m. A small hole is punched in its side. How fast does water leave the "
     "hole?",
     ["torricelli_efflux"], {}, None),
    ("The water level in a tank is 2 m, and a small hole is punched in its side wall. How fast does water leave it?",
     ["torricelli_efflux"], {}, None),
    ("A tank is filled to 2 m with water and a small hole is punched in its bottom. How fast does water leave the "
     "hole?",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2), {"must_solve": True}),
    # A hole placed above the tank's own bottom, and a free surface put
    # below the rim, give no height of the surface above the hole.
    ("A hole is drilled in a water tank 0.4 m above its bottom. What is the speed of the emerging jet?",
     ["torricelli_efflux"], {}, None),
    ("A barrel has a leak 25 cm above its base. How fast does the water leave through the leak?",
     ["torricelli_efflux"], {}, None),
    ("The water level in an open tank is 40 cm below the rim. There is a hole in the bottom. How fast does water "
     "come out?",
     ["torricelli_efflux"], {}, None),
    # A depth below the free surface is of whatever stands there: the words
    # of that thing name no other quantity; a height above the surface is no
    # such depth.
    ("A leak in the side wall of a petrol tank is 0.9 m below the surface of the petrol (density 740 kg/m^3). The "
     "atmosphere is at 100 kPa. What is the absolute pressure at the leak?",
     ["absolute_pressure_depth"], {"P0": ["100"], "rho": ["740"], "h": ["0.9"]}, 100000 + 740 * g * M("0.9"), {"must_solve": True}),
    ("A diver is 8 m below the surface of seawater (density 1025 kg/m^3). The air pressure at the surface is "
     "101.3 kPa. Find the absolute pressure on the diver.",
     ["absolute_pressure_depth"], {"P0": ["101.3"], "rho": ["1025"], "h": ["8"]}, 101300 + 1025 * g * 8, {"must_solve": True}),
    # The depth a liquid stands to is the depth of the bottom, not of a leak
    # the question puts in the side; a wall with no opening in it puts no
    # point there.
    ("A tank is filled with water (1000 kg/m^3) to a depth of 3 m. There is a leak in the side wall. What is the "
     "gauge pressure at the leak?",
     ["hydrostatic_gauge_pressure"], {"rho": ["1000"]}, None),
    ("Water is 4 m deep in a tank (1000 kg/m^3). A leak appears in the tank wall. What is the gauge pressure of the "
     "water at the leak?",
     ["hydrostatic_gauge_pressure"], {"rho": ["1000"]}, None),
    ("A drain plug sits in the side of a tank holding brine (1180 kg/m^3) 1.8 m deep. What gauge pressure acts on "
     "the plug?",
     ["hydrostatic_gauge_pressure"], {"rho": ["1180"]}, None),
    ("A tank holding brine (1180 kg/m^3) 1.8 m deep has a drain at its bottom. What gauge pressure acts on the "
     "drain?",
     ["hydrostatic_gauge_pressure"], {"rho": ["1180"], "h": ["1.8"]}, 1180 * g * M("1.8"), {"must_solve": True}),
    ("A dam wall holds back water 20 m deep. What is the gauge pressure at the foot of the dam wall? Water density "
     "1000 kg/m^3.",
     ["hydrostatic_gauge_pressure"], {"rho": ["1000"], "h": ["20"]}, 1000 * g * 20, {"must_solve": True}),
    ("A float is 0.5 m above the free surface of a water tank open to the air at 101 kPa. Density 1000 kg/m^3. "
     "What is the absolute pressure at the float?",
     ["absolute_pressure_depth"], {"P0": ["101"], "rho": ["1000"]}, None),
    ("The water in a tank is 30 cm below the rim. There is a hole in the bottom. What is the speed of the water "
     "leaving the hole?",
     ["torricelli_efflux"], {}, None),
    ("A vent hole in a water tank is 15 cm above the water surface. With what speed does water leave through the "
     "vent?",
     ["torricelli_efflux"], {}, None),
    ("A hole is 2 m below the water level. How fast does water leave it?",
     ["torricelli_efflux"], {"h": ["2"]}, sqrt(2 * g * 2)),
    # A height of the tank, not full, is no height of its free surface; a
    # height above the floor is of the hole the sentence speaks of.
    ("A tank 5 ft in height has a hole at its bottom and contains water. Find the speed of the jet from the hole.",
     ["torricelli_efflux"], {}, None),
    ("A barrel with a height of 1.2 m has a hole in its bottom. How fast does water leave the hole?",
     ["torricelli_efflux"], {}, None),
    ("A tank of height 4 m, full of water, has a small hole in its bottom. What is the efflux speed?",
     ["torricelli_efflux"], {"h": ["4"]}, sqrt(2 * g * 4)),
    ("The height of the water in the tank is 3 m and there is a hole in the bottom. What is the efflux speed?",
     ["torricelli_efflux"], {"h": ["3"]}, sqrt(2 * g * 3)),
    ("A small hole is at a height of 0.5 m above the floor of a tank. What is the efflux speed?",
     ["torricelli_efflux"], {}, None),
    # Where neither form's situation is stated, the one that reads the whole
    # question and needs nothing more comes first.
    ("An open tank is filled with oil to a depth of 150 cm. An outlet at floor level is opened. How fast does the "
     "oil come out, ignoring losses?",
     ["torricelli_efflux"], {"h": ["150"]}, None),
    # Where a refused reading placed every value, a reading that places none
    # and reads no result of the question is no form.
    ("A rigid 0.05 m³ tank holds air at 25 °C. The pressure gauge on the tank reads 350 kPa. How many moles of air "
     "are inside?",
     [], {}, None),
    # A situation said to be departed from is not stated, nor any shorter
    # phrase inside its words.
    ("A 10 L vessel holds carbon dioxide at 150 bar and 35 °C. At these conditions CO2 is supercritical and far "
     "from ideal-gas behaviour. How many moles of CO2 are in the vessel?",
     ["ideal_gas_law"], {"P": ["150"], "V": ["10"], "T": ["35"]}, None),
    ("Helium at 290 K and 120 kPa is compressed isentropically to 600 kPa. What is its final temperature?",
     [], {}, None),
    # A stated number outside the flow a correlation assumes, and a control
    # inside it.
    ("Using Dittus-Boelter, what is the Nusselt number of oil heated in a tube at Re = 1800 and Pr = 40?",
     ["dittus_boelter_heating"], {"Re": ["1800"], "Pr": ["40"]}, None),
    ("Water flows through a heated tube at Re = 1200 and Pr = 5. Using Dittus-Boelter, what is the Nusselt number "
     "for the water being heated?",
     ["dittus_boelter_heating"], {"Re": ["1200"], "Pr": ["5"]}, None),
    ("Dittus-Boelter for a liquid metal heated in a tube: Re = 50000, Pr = 0.02. Nusselt number?",
     ["dittus_boelter_heating"], {"Re": ["50000"], "Pr": ["0.02"]}, None),
    ("Using Dittus-Boelter, what is the Nusselt number of oil heated in a tube at Re = 18000 and Pr = 40?",
     ["dittus_boelter_heating"], {"Re": ["18000"], "Pr": ["40"]}, db_heating(18000, 40)),
    # Losses said to be left out, in the words of a verb.
    ("Water (1000 kg/m^3) flows along a horizontal pipe; at the inlet the pressure is 200 kPa and the speed 2 m/s, "
     "at the outlet the speed is 4 m/s. Ignoring losses, what is the outlet pressure?",
     ["bernoulli_horizontal"], {"P1": ["200"], "rho": ["1000"], "v1": ["2"], "v2": ["4"]},
     200000 + M(1000) * (4 - 16) / 2, {"must_solve": True}),
    ("Neglect losses. Air (1.2 kg/m^3) speeds up in a horizontal duct from 10 m/s at the inlet, where the pressure is "
     "101 kPa, to 30 m/s at the outlet. Outlet pressure?",
     ["bernoulli_horizontal"], {"P1": ["101"], "rho": ["1.2"], "v1": ["10"], "v2": ["30"]},
     101000 + M("1.2") * (100 - 900) / 2, {"must_solve": True}),
    # A power said to go in at the machine's shaft, by a machine named with
    # the fluid it moves.
    ("A water pump takes 4 kW at its shaft and delivers 0.015 m^3/s of water (1000 kg/m^3) at 70 % efficiency. "
     "What head does it develop?",
     ["pump_shaft_power"], {"P": ["4"], "Q": ["0.015"], "rho": ["1000"], "eta": pct("70")},
     M("0.7") * 4000 / (1000 * g * M("0.015")), {"must_solve": True}),
    # The outlet of a machine is the final state of the process it runs,
    # where the question states that process; a turbine's is no
    # compressor's, and the ideal state is not the actual one.
    ("Air expands isentropically through a nozzle from 700 kPa and 800 K to 140 kPa. What is its outlet temperature?",
     ["isentropic_temperature_pressure_air"], {"T1": ["800"], "P2": ["140"], "P1": ["700"]},
     800 * (M(140) / 700) ** (M(2) / 7), {"must_solve": True}),
    ("Air enters a compressor at 290 K and 100 kPa and leaves at 500 kPa; its isentropic efficiency is 80 %. "
     "What is the actual outlet temperature?",
     ["compressor_outlet_temperature_air"], {"T1": ["290"], "P2": ["500"], "P1": ["100"], "eta": pct("80")},
     290 * (1 + (M(5) ** (M(2) / 7) - 1) / M("0.8")), {"must_solve": True}),
    ("Air enters a turbine at 1100 K and 900 kPa and leaves at 120 kPa; its isentropic efficiency is 88 %. "
     "What is the exit temperature?",
     [], {}, None),
    ("Air at 300 K and 100 kPa is compressed to 700 kPa by a compressor whose isentropic efficiency is 82 %. "
     "What would the outlet temperature be if the compression were isentropic?",
     ["isentropic_temperature_pressure_air"], {"T1": ["300"], "P2": ["700"], "P1": ["100"]}, None),
    ("A compressor with an isentropic efficiency of 0.8 takes air from 100 kPa to 500 kPa. What inlet temperature "
     "gives an isentropic discharge temperature of 480 K?",
     ["isentropic_temperature_pressure_air"], {"T2": ["480"], "P2": ["500"], "P1": ["100"]}, None),
    ("Air at 310 K is compressed isentropically to 800 kPa. What is the outlet temperature?",
     ["isentropic_temperature_pressure_air"], {"T1": ["310"], "P2": ["800"]}, None),
    # The subject of "is" names the value after it, past a measure of the
    # thing in its "of" phrase.
    ("The inside diameter of a 12 m long copper pipe is 50 mm. Water flows through it at 1.5 m/s and the Darcy "
     "friction factor is 0.02. What is the head loss?",
     ["darcy_weisbach_head_loss"], {"f": ["0.02"], "L": ["12"], "v": ["1.5"], "D": ["50"]},
     M("0.02") * 12 / M("0.05") * M("1.5") ** 2 / (2 * g), {"must_solve": True}),
    # What the motor driving a pump takes in is not the pump's shaft power.
    ("A pump's electric motor uses 6 kW. The pump is 75 % efficient and delivers 15 L/s of water (1000 kg/m^3). "
     "What head does the pump develop?",
     ["pump_shaft_power", "hydraulic_power"], {"Q": ["15"], "rho": ["1000"], "eta": pct("75")}, None),
    ("The pump is driven by a motor drawing 6 kW. It is 75 % efficient and delivers 15 L/s of water "
     "(1000 kg/m^3). What head does the pump develop?",
     ["pump_shaft_power", "hydraulic_power"], {"Q": ["15"], "rho": ["1000"], "eta": pct("75")}, None),
    ("6 kW is supplied to the pump's electric motor. The pump is 75 % efficient and delivers 15 L/s of water "
     "(1000 kg/m^3). What head does the pump develop?",
     ["pump_shaft_power", "hydraulic_power"], {"Q": ["15"], "rho": ["1000"], "eta": pct("75")}, None),
    # "Isentropic" said of the efficiency names no ideal state.
    ("Air enters a compressor at 300 K and 100 kPa and leaves at 600 kPa. The isentropic (adiabatic) efficiency "
     "is 85 %. What is the outlet temperature?",
     ["compressor_outlet_temperature_air"], {"T1": ["300"], "P2": ["600"], "P1": ["100"], "eta": pct("85")},
     300 * (1 + (M(6) ** (M(2) / 7) - 1) / M("0.85")), {"must_solve": True}),
    # A cycle the question names, read in part, before a form of another
    # cycle whose situation it does not state.
    ("An air-standard Otto cycle has a compression ratio of 9 and a cutoff ratio of 1.8. What is its efficiency?",
     ["otto_efficiency_air"], {"r": ["9"]}, None),
    ("A gas turbine (Brayton cycle, air) has a compression ratio of 15 and a cutoff ratio of 2. Determine the "
     "thermal efficiency.",
     ["brayton_efficiency_air"], {}, None),
    # So does one it names whose other situations it does not state, before
    # one that leaves more unstated.
    ("Using the Otto-cycle efficiency formula, what is the efficiency of a compression-ignition engine with "
     "compression ratio 16 and a cutoff ratio of 2?",
     ["otto_efficiency_air"], {"r": ["16"]}, None),
    ("By the Diesel formula, what is the efficiency of a spark-ignition engine with compression ratio 9?",
     ["diesel_efficiency_air"], {"r": ["9"]}, None),
    # A number with no unit is no size an adjective after it names.
    ("An air-standard Otto cycle has a pressure ratio of 20 across the compression stroke. What is its thermal "
     "efficiency?",
     ["otto_efficiency_air"], {}, None),
    ("Apply the Brayton relation to an engine with a compression ratio of 16 and a cutoff ratio of 2. What is the "
     "efficiency?",
     ["brayton_efficiency_air"], {}, None),
    # A power asked per unit of area is a flux.
    ("By the Stefan-Boltzmann law, what power per square metre does a blackbody at 900 K radiate?",
     ["blackbody_emissive_power"], {"T": ["900"]}, SIGMA * M(900) ** 4, {"must_solve": True}),
    ("A black plate at 700 K sits in a large room at 290 K. What power does it emit per square metre?",
     ["blackbody_emissive_power"], {"T": ["700"]}, SIGMA * M(700) ** 4),
]

print_question_file(Q)
