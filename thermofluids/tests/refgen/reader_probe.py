#!/usr/bin/python3
"""Writes ../data/reader_probe.json: questions written apart from the reader's code, aimed at
both sides of its tests of what a value's words name (a basis in an answer's description, a
relative "which", a place measured from a thing, a symbol written before its value, a thing
qualified otherwise, a quantity asked of another thing): questions each test must refuse and
plainly worded ones it must leave solved. Expected values by mpmath at 40 digits.

    python3 reader_probe.py
"""
import json
from reference_formulas import dew_point
from mpmath import mp, mpf, sqrt, log, exp, tanh, pi, findroot
mp.dps = 40
g = mpf('9.80665'); SIG = mpf('5.670374419e-8'); R = mpf('8.314462618'); B = mpf('2.897771955e-3')
C = lambda t: mpf(t) + mpf('273.15')
Q = []
def q(cls, text, caps=None, bind=None, value=None, must=False, group=""):
    """caps: {capability: target} acceptable for the asked quantity ({} for a refusal);
    bind: {input: [allowed numbers or texts]}; value: expected SI value when the question can be
    completed; group: the test of the reader the question is aimed at (not written out)."""
    caps = caps or {}
    e = {"class": cls, "question": text, "capabilities": list(caps), "targets": dict(caps),
         "bindings": {k: [str(x) for x in v] for k, v in (bind or {}).items()}, "must_solve": must}
    if value is not None:
        e["value"] = mp.nstr(mpf(value), 17)
    Q.append(e)
def afr(x, y):
    return (x + mpf(y)/4) * mpf('137.33064') / (mpf('12.011')*x + mpf('1.008')*y)

# ---- basis ----
q("c", "What is the molar air-fuel ratio for burning propane stoichiometrically?", group="1")
q("c", "Stoichiometric air to fuel ratio on a volume basis for methane?", group="1")
q("c", "Specific humidity per kg of moist air at 25 °C, 50% RH and 101.325 kPa?", group="1")
q("c", "Enthalpy of humid air per kg of mixture at 30 °C, humidity ratio 0.012", group="1")
q("c", "What's the specific volume per kg of humid air (not dry air) at 25 °C, W = 0.01, P = 101 kPa?", group="1")
q("c", "Fuel/air ratio by mass for stoichiometric ethane?", group="1")
q("f", "Stoichiometric air-fuel ratio (by mass) of propane?", {"stoichiometric_air_fuel_ratio": "afr_stoich"}, {"fuel": ["propane"]}, afr(3, 8), True, "1")
q("f", "how many kg of air per kg of methane for stoichiometric combustion", {"stoichiometric_air_fuel_ratio": "afr_stoich"}, {"fuel": ["methane"]}, afr(1, 4), False, "1")
q("f", "Equivalence ratio of methane burned with an air-fuel ratio of 20 by mass", {"equivalence_ratio": "phi"}, {"fuel": ["methane"], "afr": [20]}, afr(1, 4)/20, True, "1")
q("f", "Specific volume per kg of dry air: T = 25 °C, W = 0.01, P = 101325 Pa", {"moist_air_specific_volume": "v"}, {"T": [25], "W": [0.01], "P": [101325]},
  mpf('287.042')*C(25)*(1 + mpf('1.607858')*mpf('0.01'))/101325, True, "1")
q("f", "Humidity ratio (kg water per kg dry air) when the vapour partial pressure is 2 kPa and the total pressure 100 kPa",
  {"humidity_ratio_vapour_pressure": "W"}, {"pv": [2], "P": [100]}, mpf('0.621945')*2/(100-2), True, "1")
q("f", "Adiabatic flame temperature: reactants at 298 K, LHV 50 MJ/kg, air-fuel ratio 17.2 by mass, product cp 1.2 kJ/(kg*K)",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"T0": [298], "LHV": [50], "AFR": [17.2], "cp": [1.2]}, 298 + mpf(50e6)/((1+mpf('17.2'))*1200), True, "1")
q("c", "Adiabatic flame temperature with a molar air-fuel ratio of 9.52, reactants 298 K, LHV 50 MJ/kg, cp 1.2 kJ/kg.K",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"T0": [298], "LHV": [50], "cp": [1.2]}, group="1")

# ---- which after a preposition ----
q("f", "A tank in which the water is 4 m deep, density 1000 kg/m^3: what is the gauge pressure at the bottom?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000], "h": [4]}, 1000*g*4, True, "2")
q("f", "A jet in which the flow speed is 600 m/s passes through air in which the speed of sound is 340 m/s. Mach number?",
  {"mach_number": "M"}, {"v": [600], "a": [340]}, mpf(600)/340, True, "2")
q("f", "A pipe through which water (1000 kg/m^3) flows at 3 m/s. What is the dynamic pressure?",
  {"dynamic_pressure": "q"}, {"rho": [1000], "v": [3]}, mpf(1000)*9/2, True, "2")
q("f", "Which Reynolds number does water reach at 2 m/s in a 50 mm pipe if its kinematic viscosity is 1e-6 m^2/s?",
  {"reynolds_number_kinematic": "Re"}, {"v": [2], "D": [50], "nu": ["1e-6"]}, mpf(2)*mpf('0.05')/mpf('1e-6'), True, "2")
q("f", "Which is the Carnot efficiency between reservoirs at 900 K and 300 K?", {"carnot_efficiency": "eta"}, {"Th": [900], "Tc": [300]}, 1 - mpf(300)/900, True, "2")
q("f", "Oil of density 880 kg/m^3 fills a vessel in which a point lies 3.5 m below the free surface. Gauge pressure at that point?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [880], "h": [3.5]}, 880*g*mpf('3.5'), False, "2")
q("f", "The plate over which air flows has Rex = 300000 at the trailing edge; local skin friction coefficient there?",
  {"blasius_local_skin_friction": "cf"}, {"Rex": [300000]}, mpf('0.6641146724303926')/sqrt(300000), True, "2")

# ---- place vs subject ----
q("f", "The absolute pressure 3 m below the surface of an oil tank is 130 kPa and the oil density is 900 kg/m^3. What is the pressure at the free surface?",
  {"absolute_pressure_depth": "P0"}, {"P": [130], "rho": [900], "h": [3]}, 130000 - 900*g*3, True, "3")
q("f", "The gauge pressure 5 m below the surface of a liquid is 49 kPa. What is the liquid's density?",
  {"hydrostatic_gauge_pressure": "rho"}, {"P": [49], "h": [5]}, mpf(49000)/(g*5), True, "3")
q("f", "At 10 m below the surface the absolute pressure reads 200 kPa while the surface is at 100 kPa. What is the density of the liquid?",
  {"absolute_pressure_depth": "rho"}, {"P": [200], "P0": [100], "h": [10]}, mpf(100000)/(g*10), True, "3")
q("a", "The temperature 2 m below the surface is 15 °C. What is the gauge pressure there?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [2]}, group="3")
q("a", "The pressure 4 m below the surface of seawater is 141 kPa. What is the gauge pressure at 8 m?",
  {"hydrostatic_gauge_pressure": "P", "absolute_pressure_depth": "P"}, {"h": [8]}, group="3")
q("f", "Gauge pressure 12 m below the surface of seawater, density 1025 kg/m³?", {"hydrostatic_gauge_pressure": "P"}, {"rho": [1025], "h": [12]}, 1025*g*12, True, "3")
q("f", "The absolute pressure at a depth of 6 m in water (1000 kg/m^3) with 101.3 kPa at the surface?",
  {"absolute_pressure_depth": "P"}, {"rho": [1000], "h": [6], "P0": [101.3]}, 101300 + 1000*g*6, True, "3")
q("a", "The density 2 m below the surface is 1030 kg/m^3; the pressure at the surface is 101 kPa. Absolute pressure at 7 m depth?",
  {"absolute_pressure_depth": "P"}, {"P0": [101], "h": [7], "rho": [1030]}, 101000 + 1030*g*7, False, "3")

# ---- one of several same-dimension inputs ----
q("f", "Horizontal flow: inlet pressure 200 kPa, inlet speed 2 m/s, outlet speed 6 m/s, water 1000 kg/m^3. Outlet pressure?",
  {"bernoulli_horizontal": "P2"}, {"P1": [200], "v1": [2], "v2": [6], "rho": [1000]}, 200000 + mpf(1000)*(4-36)/2, True, "4")
q("f", "A pipe narrows from an inlet diameter of 10 cm to an outlet diameter of 5 cm; inlet speed 1.5 m/s. Outlet speed?",
  {"continuity_speed": "v2"}, {"D1": [10], "D2": [5], "v1": [1.5]}, mpf('1.5')*4, True, "4")
q("f", "Outlet speed 8 m/s, outlet diameter 6 cm and inlet diameter 12 cm: what is the inlet speed?",
  {"continuity_speed": "v1"}, {"D1": [12], "D2": [6], "v2": [8]}, mpf(2), True, "4")
q("f", "A plane wall 0.2 m thick with k = 0.8 W/(m*K) and area 10 m^2 has its outer surface at 20 °C and inner surface at 80 °C. Heat rate?",
  {"plane_wall_conduction": "q"}, {"L": [0.2], "k": [0.8], "A": [10], "T1": [80], "T2": [20]}, mpf('0.8')*10*60/mpf('0.2'), True, "4")
q("f", "Carnot refrigerator COP with the cold reservoir at -10 °C and the hot reservoir at 30 °C",
  {"carnot_cop_refrigerator": "cop"}, {"Tc": [-10], "Th": [30]}, C(-10)/40, True, "4")
q("f", "Heat pump (Carnot): hot reservoir 45 °C, cold reservoir 5 °C, COP?", {"carnot_cop_heat_pump": "cop"}, {"Tc": [5], "Th": [45]}, C(45)/40, True, "4")
q("f", "Normal shock in air: upstream Mach 2.5, static pressure ahead of the shock 50 kPa. Pressure behind the shock?",
  {"normal_shock_pressure_air": "P2"}, {"M1": [2.5], "P1": [50]}, 50000*(7*mpf('6.25')-1)/6, True, "4")
q("f", "Air is compressed isentropically from 100 kPa and 290 K to a final pressure of 1 MPa. Final temperature?",
  {"isentropic_temperature_pressure_air": "T2"}, {"P1": [100], "T1": [290], "P2": [1]}, 290*mpf(10)**(mpf(2)/7), True, "4")
q("f", "Air at 300 K is compressed adiabatically and reversibly from an initial volume of 1 L to a final volume of 0.125 L; final temperature?",
  {"isentropic_temperature_volume_air": "T2"}, {"T1": [300], "V1": [1], "V2": [0.125]}, 300*mpf(8)**mpf('0.4'), True, "4")
q("f", "Overall U of a wall: inside h 50 W/m²K, outside h 10 W/m²K, 10 cm thick with k 0.7 W/(m*K)",
  {"overall_u_plane_wall": "U"}, {"h1": [50], "h2": [10], "L": [10], "k": [0.7]}, 1/(mpf(1)/50 + mpf('0.1')/mpf('0.7') + mpf(1)/10), True, "4")
q("f", "A steel pipe (k = 15 W/m·K) has inner radius 2 cm and outer radius 3 cm, 1 m long, inner surface 100 °C, outer surface 90 °C. Heat rate through the wall?",
  {"cylinder_conduction": "q"}, {"k": [15], "r1": [2], "r2": [3], "L": [1], "T1": [100], "T2": [90]}, 2*pi*15*1*10/log(mpf('1.5')), True, "4")
q("f", "Spherical shell, inner radius 0.1 m, outer radius 0.15 m, k 0.04 W/(m K), inner surface 200 °C, outer surface 30 °C: heat rate?",
  {"sphere_conduction": "q"}, {"r1": [0.1], "r2": [0.15], "k": [0.04], "T1": [200], "T2": [30]}, 4*pi*mpf('0.04')*170/(1/mpf('0.1') - 1/mpf('0.15')), True, "4")
q("f", "Two large parallel plates: the first at 600 K with emissivity 0.8, the second at 400 K with emissivity 0.6. Net radiation heat flux?",
  {"radiation_parallel_plates": "qf"}, {"T1": [600], "T2": [400], "e1": [0.8], "e2": [0.6]}, SIG*(mpf(600)**4-mpf(400)**4)/(1/mpf('0.8')+1/mpf('0.6')-1), False, "4")
q("f", "Heat exchanger: smaller heat capacity rate 2000 W/K, effectiveness 0.6, hot inlet 150 °C, cold inlet 30 °C. Heat transfer rate?",
  {"heat_rate_effectiveness": "Q", "hx_effectiveness_ntu": "Q"}, {"Cmin": [2000], "eps": [0.6], "Thi": [150], "Tci": [30]}, mpf('0.6')*2000*120, True, "4")
q("a", "A heat exchanger with hot inlet 150 °C and cold outlet 90 °C, effectiveness 0.6, Cmin 2000 W/K. Heat rate?",
  {"heat_rate_effectiveness": "Q"}, {"Cmin": [2000], "eps": [0.6], "Thi": [150]}, group="4")
q("a", "Plane wall, k 1.2 W/(m*K), 0.3 m thick, area 5 m^2, room air at 22 °C and outside air at -5 °C. Heat rate through the wall?",
  {"plane_wall_conduction": "q", "overall_heat_rate": "q"}, {"k": [1.2], "L": [0.3], "A": [5]}, group="4")
q("f", "Emissive power of a blackbody at 1000 K", {"blackbody_emissive_power": "E"}, {"T": [1000]}, SIG*mpf(1000)**4, True, "4")

# ---- required situation thing with an unknown qualifier ----
q("d", "Friction factor for laminar flow in a square duct at Re = 1200?", group="5")
q("d", "Laminar flow in an elliptical tube, Re 900: what is the Darcy friction factor?", group="5")
q("d", "Volume flow rate through an annular gap by Hagen-Poiseuille: D 2 cm, L 1 m, dP 100 Pa, mu 0.001 Pa*s", group="5")
q("d", "Stokes drag on a cubical particle of size 0.1 mm moving at 1 mm/s through water, mu 0.001 Pa s", group="5")
q("f", "Darcy friction factor for laminar flow in a copper pipe at Re 900", {"laminar_friction_factor": "f"}, {"Re": [900]}, mpf(64)/900, True, "5")
q("f", "friction factor for laminar flow in a long horizontal pipe, Re = 1800", {"laminar_friction_factor": "f"}, {"Re": [1800]}, mpf(64)/1800, True, "5")
q("f", "Laminar flow of oil in a circular pipe at Re 1500. Friction factor?", {"laminar_friction_factor": "f"}, {"Re": [1500]}, mpf(64)/1500, True, "5")
q("f", "Blasius friction factor in a smooth plastic pipe, Re 20000", {"blasius_friction_factor": "f"}, {"Re": [20000]}, mpf('0.3164')*mpf(20000)**mpf('-0.25'), True, "5")
q("f", "Hagen-Poiseuille: oil with mu 0.1 Pa·s flows through a 2 m long tube of 4 mm diameter under a 50 kPa pressure drop. Flow rate?",
  {"hagen_poiseuille": "Q"}, {"mu": [0.1], "L": [2], "D": [4], "dP": [50]}, pi*mpf('0.004')**4*50000/(128*mpf('0.1')*2), True, "5")
q("f", "Stokes drag on a small glass sphere of diameter 0.1 mm moving at 2 mm/s through glycerin with mu 1.4 Pa*s",
  {"stokes_drag": "F"}, {"D": [0.1], "v": [2], "mu": [1.4]}, 3*pi*mpf('1.4')*mpf('1e-4')*mpf('0.002'), True, "5")
q("f", "Terminal settling speed of a spherical sand grain, D 0.05 mm, particle density 2650 kg/m^3, water density 1000 kg/m^3, mu 0.001 Pa*s",
  {"stokes_terminal_velocity": "v"}, {"D": [0.05], "rho_p": [2650], "rho": [1000], "mu": [0.001]}, g*mpf('5e-5')**2*1650/(18*mpf('0.001')), True, "5")
q("f", "Head loss in a 50 m long galvanized pipe of 10 cm diameter, f = 0.02, mean speed 2 m/s",
  {"darcy_weisbach_head_loss": "hL"}, {"L": [50], "D": [10], "f": [0.02], "v": [2]}, mpf('0.02')*50*4/(2*g*mpf('0.1')), True, "5")
q("d", "Head loss in a 50 m rectangular duct of 10 cm side, f = 0.02, mean speed 2 m/s", group="5")

# ---- distance measured from a thing ----
q("a", "A vertical gate has its top edge 1.5 m below the water surface; the gate area is 2 m^2 and water is 1000 kg/m^3. Resultant hydrostatic force?",
  {"hydrostatic_force_plane": "F"}, {"A": [2], "rho": [1000]}, group="6")
q("a", "A small hole 0.5 m above the tank floor; the water is 3 m deep. Speed of efflux?", {"torricelli_efflux": "v"}, {}, group="6")
q("a", "The bottom edge of a submerged plate is 4 m below the surface; plate area 1.5 m^2, water 1000 kg/m³. Force on the plate?",
  {"hydrostatic_force_plane": "F"}, {"A": [1.5], "rho": [1000]}, group="6")
q("f", "Displacement thickness 0.3 m from the leading edge where the local Reynolds number is 2e5",
  {"blasius_displacement_thickness": "ds"}, {"x": [0.3], "Rex": ["2e5"]}, mpf('1.7207876575205')*mpf('0.3')/sqrt(mpf(200000)), True, "6")
q("f", "Laminar boundary layer: momentum thickness at x = 0.5 m from the leading edge, Rex 1.5e5?",
  {"blasius_momentum_thickness": "th"}, {"x": [0.5], "Rex": ["1.5e5"]}, mpf('0.6641146724303926')*mpf('0.5')/sqrt(mpf(150000)), True, "6")
q("f", "Displacement thickness of the boundary layer 40 cm from the leading edge of a flat plate, Re_x = 1e5",
  {"blasius_displacement_thickness": "ds"}, {"x": [40], "Rex": ["1e5"]}, mpf('1.7207876575205')*mpf('0.4')/sqrt(mpf(100000)), True, "6")
q("f", "Water stands 4 m above a small hole in the side of a large open tank. Speed of the jet?",
  {"torricelli_efflux": "v"}, {"h": [4]}, sqrt(2*g*4), True, "6")
q("f", "A hole 3 m below the free surface of a big tank: how fast does the water come out?", {"torricelli_efflux": "v"}, {"h": [3]}, sqrt(2*g*3), True, "6")
q("f", "A flat plate of area 3 m^2 has its centroid 2.5 m below the surface of water (1000 kg/m^3). Hydrostatic force on it?",
  {"hydrostatic_force_plane": "F"}, {"A": [3], "hc": [2.5], "rho": [1000]}, 1000*g*mpf('2.5')*3, True, "6")
q("f", "A submarine window 40 m below the sea surface, seawater 1030 kg/m^3. Gauge pressure on the window?",
  {"hydrostatic_gauge_pressure": "P"}, {"h": [40], "rho": [1030]}, 1030*g*40, True, "6")
q("a", "A fish swims 1 m above the bottom of a 5 m deep pond (1000 kg/m^3). Gauge pressure on the fish?",
  {"hydrostatic_gauge_pressure": "P"}, {"rho": [1000]}, group="6")
q("f", "Local Nusselt number 0.25 m from the leading edge, Rex 80000, Pr 0.7",
  {"flat_plate_laminar_local_nusselt": "Nux"}, {"Rex": [80000], "Pr": [0.7]}, mpf('0.332')*sqrt(mpf(80000))*mpf('0.7')**(mpf(1)/3), True, "6")

# ---- short symbol before a value ----
q("f", "Re 50000 Pr 0.7 Dittus-Boelter, fluid being heated, Nu?", {"dittus_boelter_heating": "Nu"}, {"Re": [50000], "Pr": [0.7]},
  mpf('0.023')*mpf(50000)**mpf('0.8')*mpf('0.7')**mpf('0.4'), True, "7")
q("f", "critical radius of insulation k 0.04 h 10", {"critical_insulation_radius": "r"}, {"k": [0.04], "h": [10]}, mpf('0.004'), True, "7")
mm = sqrt(4*mpf(25)/(200*mpf('0.005')))*mpf('0.04')
q("f", "pin fin efficiency: h 25, k 200, D 5 mm, L 40 mm", {"pin_fin_efficiency": "efficiency"}, {"h": [25], "k": [200], "D": [5], "L": [40]}, tanh(mm)/mm, True, "7")
q("f", "Biot number, h 50, k 15, Lc 0.01 m", {"biot_number": "Bi"}, {"h": [50], "k": [15], "Lc": [0.01]}, mpf(50)*mpf('0.01')/15, True, "7")
q("f", "heat transfer coefficient from Nu 120, k 0.6 W/m.K, Lc 0.05 m", {"nusselt_heat_transfer_coefficient": "h"}, {"Nu": [120], "k": [0.6], "Lc": [0.05]},
  120*mpf('0.6')/mpf('0.05'), True, "7")
q("f", "normal shock, M1 2, Mach number behind the shock?", {"normal_shock_mach_air": "M2"}, {"M1": [2]}, sqrt(mpf(9)/27), True, "7")
q("f", "Brayton efficiency rp 10", {"brayton_efficiency_air": "eta"}, {"rp": [10]}, 1 - mpf(10)**(-mpf(2)/7), True, "7")
q("f", "Otto cycle thermal efficiency, r 9", {"otto_efficiency_air": "eta"}, {"r": [9]}, 1 - mpf(9)**mpf('-0.4'), True, "7")
q("f", "Fourier number for alpha 1.2e-5 m^2/s, t 600 s, Lc 0.02 m", {"fourier_number": "Fo"}, {"alpha": ["1.2e-5"], "t": [600], "Lc": [0.02]},
  mpf('1.2e-5')*600/mpf('0.0004'), True, "7")
q("f", "Reynolds number: μ 0.001 Pa*s, ρ 998 kg/m^3, v 1.5 m/s, D 0.03 m", {"reynolds_number": "Re"}, {"mu": [0.001], "rho": [998], "v": [1.5], "D": [0.03]},
  998*mpf('1.5')*mpf('0.03')/mpf('0.001'), True, "7")
q("f", "Re for ν 1.5e-5 m^2/s, v 10 m/s, D 0.1 m", {"reynolds_number_kinematic": "Re"}, {"nu": ["1.5e-5"], "v": [10], "D": [0.1]}, 10*mpf('0.1')/mpf('1.5e-5'), True, "7")
q("f", "Diesel efficiency: r 18, rc 2", {"diesel_efficiency_air": "eta"}, {"r": [18], "rc": [2]},
  1 - mpf(18)**mpf('-0.4')*(mpf(2)**mpf('1.4')-1)/(7*mpf(1)/5), True, "7")
q("f", "Rayleigh number, Gr 1e8 Pr 0.71", {"rayleigh_number": "Ra"}, {"Gr": ["1e8"], "Pr": [0.71]}, mpf('1e8')*mpf('0.71'), True, "7")
q("f", "Prandtl number of water: mu 8.9e-4 Pa s, cp 4180 J/kg K, k 0.607 W/m K", {"prandtl_number": "Pr"}, {"mu": ["8.9e-4"], "cp": [4180], "k": [0.607]},
  mpf('8.9e-4')*4180/mpf('0.607'), True, "7")
q("f", "radiation heat transfer coefficient, ε 0.9, Ts 400 K, Tsur 300 K", {"radiation_heat_transfer_coefficient": "hr"}, {"eps": [0.9], "Ts": [400], "Tsur": [300]},
  mpf('0.9')*SIG*700*(mpf(400)**2+mpf(300)**2), True, "7")
q("f", "NTU: U 300 W/m2K, A 12 m2, Cmin 1800 W/K", {"ntu_definition": "N", "hx_effectiveness_ntu": "NTU"}, {"U": [300], "A": [12], "Cmin": [1800]}, mpf(300)*12/1800, True, "7")
q("f", "Parallel-flow exchanger effectiveness, NTU 1.5, Cr 0.4", {"effectiveness_parallel_flow": "eps"}, {"N": [1.5], "Cr": [0.4]},
  (1 - exp(-mpf('1.5')*mpf('1.4')))/mpf('1.4'), True, "7")
q("a", "Laminar pipe friction factor with ReL 1500", {"laminar_friction_factor": "f"}, {}, group="7")
q("a", "Blasius friction factor, Rex 20000", {"blasius_friction_factor": "f"}, {}, group="7")
q("a", "Dittus-Boelter Nu for heating, Rex 50000 and Pr 0.7", {"dittus_boelter_heating": "Nu"}, {"Pr": [0.7]}, group="7")
q("a", "Churchill-Bernstein Nusselt number for a cylinder, ReL 10000, Pr 0.7", {"churchill_bernstein_cylinder": "Nu"}, {"Pr": [0.7]}, group="7")
ReC, PrC = mpf(10000), mpf('0.7')
nuCB = mpf('0.3') + mpf('0.62')*sqrt(ReC)*PrC**(mpf(1)/3)/(1+(mpf('0.4')/PrC)**(mpf(2)/3))**mpf('0.25')*(1+(ReC/282000)**(mpf(5)/8))**(mpf(4)/5)
q("f", "Churchill-Bernstein, Re 10000, Pr 0.7: Nusselt number of the cylinder", {"churchill_bernstein_cylinder": "Nu"}, {"Re": [10000], "Pr": [0.7]}, nuCB, True, "7")
ycb = findroot(lambda y: y + 2*log(mpf('1e-4')/mpf('3.7') + mpf('2.51')*y/mpf(100000), 10), mpf(7))
fcb = 1/ycb**2
q("f", "Colebrook friction factor: Re 1e5, eD 1e-4", {"colebrook_friction_factor": "f"}, {"Re": ["1e5"], "eD": ["1e-4"]}, fcb, True, "7")
q("f", "Laminar plate, average Nusselt: ReL 200000, Pr 0.7", {"flat_plate_laminar_average_nusselt": "Nu"}, {"ReL": [200000], "Pr": [0.7]},
  mpf('0.664')*sqrt(mpf(200000))*mpf('0.7')**(mpf(1)/3), True, "7")
q("a", "Average Nusselt number over a laminar flat plate, Rex 200000, Pr 0.7", {"flat_plate_laminar_average_nusselt": "Nu"}, {"Pr": [0.7]}, group="7")

# ---- procedure number naming a result ----
q("c", "Dew point 15 °C at a dry-bulb temperature of 25 °C: what is the relative humidity?", group="8")
q("c", "The saturation pressure of water is 4.2 kPa; at what temperature?", group="8")
q("c", "LMTD 40 K, hot in 120 °C, hot out 80 °C, cold in 30 °C: cold outlet temperature?", {"hx_effectiveness_ntu": "Tc_out"}, {"Tc_in": [30], "Th_in": [120]}, group="8")
q("c", "A pin fin has fin efficiency 0.8 with h 30 W/m^2K, k 200 W/mK and D 4 mm; how long is it?", group="8")
q("a", "Wet-bulb 20 °C and dry-bulb 30 °C at 101.325 kPa: humidity ratio?",
  {"humidity_ratio_from_relative_humidity": "W", "wet_bulb_temperature": "W"}, {"T": [30], "P": [101.325]}, group="8")
q("a", "Dew point temperature of air at 30 °C whose vapour partial pressure is 2 kPa?", {"dew_point_temperature": "T_dew"}, {"T": [30]}, group="8")
q("a", "Stoichiometric air-fuel ratio of a fuel whose equivalence ratio is 0.8 at AFR 20", {"equivalence_ratio": "afr_stoich", "stoichiometric_air_fuel_ratio": "afr_stoich"}, {"afr": [20]}, group="8")
q("c", "Equivalence ratio 0.9 for propane: what air-fuel ratio by mass?", group="8")

# ---- quantity "of" another capability's thing ----
q("c", "Efficiency of a Brayton cycle in which the compressor takes air from 300 K and 100 kPa to 800 kPa and 560 K?",
  {"brayton_efficiency_air": "eta"}, {}, group="9")
q("c", "Isentropic efficiency of a gas turbine: inlet 1200 K at 1 MPa, exit 100 kPa, actual exit temperature 750 K", group="9")
q("c", "Efficiency of a hydro turbine with 50 m head, 10 m^3/s of water and 4 MW output?", group="9")
q("c", "Thermal efficiency of a Rankine cycle between 10 kPa and 8 MPa?", group="9")
q("c", "What is the efficiency of a heat exchanger with hot inlet 150 °C and cold inlet 30 °C?", group="9")
q("f", "Efficiency of a Carnot engine operating between 800 K and 300 K", {"carnot_efficiency": "eta"}, {"Th": [800], "Tc": [300]}, 1 - mpf(300)/800, True, "9")
q("f", "What is the efficiency of an Otto engine with compression ratio 8?", {"otto_efficiency_air": "eta"}, {"r": [8]}, 1 - mpf(8)**mpf('-0.4'), True, "9")
q("f", "A pump with efficiency 75% lifts 0.02 m^3/s of water (1000 kg/m^3) through a head of 30 m. Shaft power?",
  {"pump_shaft_power": "P"}, {"eta": [75], "Q": [0.02], "rho": [1000], "H": [30]}, 1000*g*mpf('0.02')*30/mpf('0.75'), True, "9")
q("f", "Compressor with isentropic efficiency 0.8 takes air at 100 kPa and 300 K to 600 kPa; actual outlet temperature?",
  {"compressor_outlet_temperature_air": "T2"}, {"eta": [0.8], "P1": [100], "T1": [300], "P2": [600]}, 300*(1 + (mpf(6)**(mpf(2)/7) - 1)/mpf('0.8')), True, "9")
q("f", "Thermal efficiency of a Brayton cycle with pressure ratio 12", {"brayton_efficiency_air": "eta"}, {"rp": [12]}, 1 - mpf(12)**(-mpf(2)/7), True, "9")
q("f", "Thermal diffusivity of copper: k = 401 W/(m*K), ρ = 8933 kg/m^3, cp = 385 J/(kg*K)", {"thermal_diffusivity": "alpha"}, {"k": [401], "rho": [8933], "cp": [385]},
  mpf(401)/(8933*385), True, "9")
q("f", "Dynamic pressure of air (1.2 kg/m^3) moving at 40 m/s", {"dynamic_pressure": "q"}, {"rho": [1.2], "v": [40]}, mpf('1.2')*1600/2, True, "9")
q("f", "Speed of sound of air at 300 K with gamma 1.4 and R = 287 J/(kg*K)", {"speed_of_sound_ideal_gas": "a"}, {"T": [300], "gamma": [1.4], "R": [287]},
  sqrt(mpf('1.4')*287*300), True, "9")
q("f", "Wavelength of peak emission of the sun, surface at 5778 K", {"wien_displacement": "lam"}, {"T": [5778]}, B/5778, True, "9")
q("f", "Shaft power of a pump delivering 0.05 m³/s of water (1000 kg/m³) against 20 m of head at 80 % efficiency",
  {"pump_shaft_power": "P"}, {"eta": [80], "Q": [0.05], "rho": [1000], "H": [20]}, 1000*g*mpf('0.05')*20/mpf('0.8'), True, "9")
q("c", "Efficiency of the compressor of a Brayton cycle with pressure ratio 10?", {"compressor_outlet_temperature_air": "eta"}, {}, group="9")

# ---- assumption-qualified thing with an unknown word ----
q("d", "Froude number in a trapezoidal channel, speed 2 m/s, depth 1.2 m", group="10")
q("d", "Froude number of flow in a triangular ditch: v = 1 m/s, h = 0.4 m", group="10")
q("d", "Effectiveness of a cross-flow heat exchanger with NTU 2 and Cr 0.5", group="10")
q("d", "Lift coefficient of a thick cambered airfoil at 5 degrees angle of attack?", group="10")
q("f", "Froude number in a wide rectangular channel, v 3 m/s, depth 0.9 m", {"froude_number": "Fr"}, {"v": [3], "h": [0.9]}, 3/sqrt(g*mpf('0.9')), True, "10")
q("f", "Froude number of an open channel flow, 1.5 m/s mean speed, 0.6 m deep", {"froude_number": "Fr"}, {"v": [1.5], "h": [0.6]}, mpf('1.5')/sqrt(g*mpf('0.6')), True, "10")
q("f", "Water flows at 2 m/s in a straight channel 0.5 m deep. Froude number?", {"froude_number": "Fr"}, {"v": [2], "h": [0.5]}, 2/sqrt(g*mpf('0.5')), True, "10")
q("f", "Double-pipe parallel-flow heat exchanger: NTU 2, heat capacity ratio 0.5. Effectiveness?", {"effectiveness_parallel_flow": "eps"}, {"N": [2], "Cr": [0.5]},
  (1 - exp(-2*mpf('1.5')))/mpf('1.5'), True, "10")
q("f", "Lift coefficient of a thin symmetric airfoil at an angle of attack of 4°", {"thin_airfoil_lift_coefficient": "CL"}, {"alpha": [4]}, 2*pi*4*pi/180, True, "10")
q("f", "Condenser (one stream condensing), NTU 1.2: effectiveness?", {"effectiveness_phase_change": "eps"}, {"N": [1.2]}, 1 - exp(-mpf('1.2')), True, "10")
q("f", "Froude number of a concrete rectangular channel carrying water at 2.5 m/s, flow depth 0.8 m", {"froude_number": "Fr"}, {"v": [2.5], "h": [0.8]},
  mpf('2.5')/sqrt(g*mpf('0.8')), True, "10")
q("d", "Local skin-friction coefficient on a curved plate at Rex 100000", group="10")

# ---- more controls: asked 'of', wide/long/deep, mixed units ----
q("f", "Gauge pressure at the bottom of a 6 m deep tank of oil, density 850 kg/m^3", {"hydrostatic_gauge_pressure": "P"}, {"h": [6], "rho": [850]}, 850*g*6, True, "")
q("f", "Reynolds number of water (ρ = 998 kg/m³, μ = 1.002 mPa·s) at 0.5 m/s in a 25 mm pipe", {"reynolds_number": "Re"},
  {"rho": [998], "mu": [1.002], "v": [0.5], "D": [25]}, 998*mpf('0.5')*mpf('0.025')/mpf('0.001002'), True, "")
q("f", "Pressure drop in a 100 m long pipe, D 5 cm, f 0.025, water 1000 kg/m^3 at 1.5 m/s", {"darcy_weisbach_pressure_drop": "dP"},
  {"L": [100], "D": [5], "f": [0.025], "rho": [1000], "v": [1.5]}, mpf('0.025')*100*1000*mpf('2.25')/(2*mpf('0.05')), True, "")
q("f", "Mach number of an aircraft flying at 250 m/s where the speed of sound is 300 m/s", {"mach_number": "M"}, {"v": [250], "a": [300]}, mpf(250)/300, True, "")
q("f", "Stagnation temperature of air at 250 K moving at Mach 2, gamma 1.4", {"stagnation_temperature_mach": "T0"}, {"T": [250], "M": [2], "gamma": [1.4]},
  250*(1 + mpf('0.4')*4/2), True, "")
q("f", "Stagnation pressure of air flowing at Mach 0.8 with a static pressure of 80 kPa", {"stagnation_pressure_air": "P0"}, {"M": [0.8], "P": [80]},
  80000*(1 + mpf('0.64')/5)**mpf('3.5'), True, "")
q("f", "Isothermal expansion of 2 mol of ideal gas at 300 K from 0.01 m^3 to 0.03 m^3: work done by the gas?", {"isothermal_work_ideal_gas": "W"},
  {"n": [2], "T": [300], "V1": [0.01], "V2": [0.03]}, 2*R*300*log(3), True, "")
q("f", "Pressure of 1 mol of an ideal gas at 300 K in 0.024 m^3", {"ideal_gas_law": "P"}, {"n": [1], "T": [300], "V": [0.024]}, R*300/mpf('0.024'), True, "")
q("f", "Entropy change of 2 kg of water heated from 20 °C to 80 °C, c = 4.18 kJ/(kg*K)", {"entropy_change_incompressible": "dS"},
  {"m": [2], "T1": [20], "T2": [80], "c": [4.18]}, 2*4180*log(C(80)/C(20)), True, "")
q("f", "0.5 kg/s of water (cp 4.18 kJ/kg·K) heated from 15 °C to 45 °C: heat added to the stream?", {"sensible_heat_rate": "Q"},
  {"mdot": [0.5], "cp": [4.18], "Tin": [15], "Tout": [45]}, mpf('0.5')*4180*30, True, "")
q("f", "Convection heat rate from a 2 m^2 surface at 80 °C to air at 20 °C with h = 15 W/(m^2*K)", {"newton_cooling": "q"},
  {"A": [2], "Ts": [80], "Tinf": [20], "h": [15]}, mpf(15)*2*60, True, "")
q("f", "Net radiation from a 0.5 m^2 surface with emissivity 0.8 at 500 K to surroundings at 300 K", {"radiation_net_exchange": "q"},
  {"A": [0.5], "eps": [0.8], "Ts": [500], "Tsur": [300]}, mpf('0.8')*SIG*mpf('0.5')*(mpf(500)**4-mpf(300)**4), True, "")
q("f", "Buoyant force on a fully submerged 0.02 m^3 block in seawater of density 1025 kg/m^3", {"buoyant_force": "F"}, {"V": [0.02], "rho": [1025]},
  1025*g*mpf('0.02'), True, "")
q("f", "Drag force on a car: Cd 0.3, frontal area 2.2 m^2, 30 m/s, air density 1.2 kg/m^3", {"drag_force": "F"},
  {"Cd": [0.3], "A": [2.2], "v": [30], "rho": [1.2]}, mpf('0.3')*mpf('1.2')*900*mpf('2.2')/2, True, "")
q("f", "A plane wall with uniform heat generation of 5e6 W/m^3, half thickness 2 cm, k 20 W/(m*K), both surfaces at 100 °C: maximum temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["5e6"], "L": [2], "k": [20], "Ts": [100]}, C(100) + mpf('5e6')*mpf('0.0004')/40, True, "")
q("a", "A wall 4 cm thick generates 5e6 W/m^3 uniformly, k 20 W/(m*K), surfaces at 100 °C: maximum temperature?",
  {"wall_generation_max_temperature": "Tmax"}, {"q": ["5e6"], "k": [20], "Ts": [100]}, group="")
q("f", "Grashof number for a vertical plate 0.5 m high at 60 °C in air at 20 °C, beta = 0.0032 1/K, nu = 1.7e-5 m^2/s",
  {"grashof_number": "Gr"}, {"L": [0.5], "Ts": [60], "Tinf": [20], "beta": [0.0032], "nu": ["1.7e-5"]}, g*mpf('0.0032')*40*mpf('0.125')/mpf('1.7e-5')**2, True, "")
q("f", "Heat transfer rate of a very long pin fin: h 20 W/m²K, perimeter 0.0157 m, k 237 W/mK, cross-sectional area 1.96e-5 m², base 100 °C, air 25 °C",
  {"infinite_fin_heat_rate": "q"}, {"h": [20], "P": [0.0157], "k": [237], "Ac": ["1.96e-5"], "Tb": [100], "Tinf": [25]},
  sqrt(20*mpf('0.0157')*237*mpf('1.96e-5'))*75, True, "")
q("f", "Minor head loss of a valve with K = 5.7 at a mean speed of 2.5 m/s", {"minor_loss_head": "hL"}, {"K": [5.7], "v": [2.5]}, mpf('5.7')*mpf('6.25')/(2*g), True, "")
q("f", "Hydraulic power delivered to water (1000 kg/m^3) by a pump: 0.03 m^3/s at a head of 25 m", {"hydraulic_power": "P"},
  {"rho": [1000], "Q": [0.03], "H": [25]}, 1000*g*mpf('0.03')*25, True, "")
q("f", "Kinematic viscosity of an oil with mu = 0.29 Pa·s and density 890 kg/m³", {"kinematic_viscosity": "nu"}, {"mu": [0.29], "rho": [890]}, mpf('0.29')/890, True, "")
q("f", "Swamee-Jain friction factor: Re 1e5, eps 0.045 mm, D 100 mm", {"swamee_jain_friction_factor": "f"}, {"Re": ["1e5"], "eps": [0.045], "D": [100]},
  mpf('0.25')/(log(mpf('0.045e-3')/(mpf('3.7')*mpf('0.1')) + (mpf('6.97')/mpf(100000))**mpf('0.9'))/log(10))**2, True, "")
q("f", "Average skin friction coefficient over a 1 m plate, ReL = 4e5", {"blasius_average_skin_friction": "cfm"}, {"ReL": ["4e5"]},
  mpf('1.3282293448607851')/sqrt(mpf(400000)), True, "")
q("f", "Lumped body: time constant with rho 7800 kg/m3, V 5e-6 m3, c 460 J/kgK, h 40 W/m2K, A 1.5e-3 m2", {"lumped_time_constant": "tau"},
  {"rho": [7800], "V": ["5e-6"], "c": [460], "h": [40], "A": ["1.5e-3"]}, 7800*mpf('5e-6')*460/(40*mpf('1.5e-3')), True, "")


# ---- more: the depth of a named thing below the surface, symbols, a black body ----
for text, rho, h in [("A sensor 8 m below the surface of a lake (1000 kg/m^3). What gauge pressure does it read?", 1000, 8),
                     ("An intake pipe 3 m below the surface of a reservoir, water 1000 kg/m^3: gauge pressure at the intake?", 1000, 3),
                     ("What is the gauge pressure on a submarine 200 m below the surface of seawater, density 1025 kg/m^3?", 1025, 200),
                     ("A fish 2 m below the surface of a pond of water (1000 kg/m^3): gauge pressure on the fish?", 1000, 2),
                     ("An object 7 m below the surface of fresh water, density 1000 kg/m^3: gauge pressure on it?", 1000, 7),
                     ("A valve 5 m below the surface of water (1000 kg/m^3). Gauge pressure at the valve?", 1000, 5),
                     ("A pressure gauge 6 m below the surface of oil of density 900 kg/m^3 reads what gauge pressure?", 900, 6),
                     ("A diver 18 m below the surface of seawater (1025 kg/m^3): gauge pressure?", 1025, 18)]:
    q("f", text, {"hydrostatic_gauge_pressure": "P"}, {"rho": [rho], "h": [h]}, rho*g*h, True, "6")
q("f", "A window 40 m below the sea surface, seawater 1030 kg/m^3. Gauge pressure on the window?", {"hydrostatic_gauge_pressure": "P"}, {"rho": [1030], "h": [40]}, 1030*g*40, False, "6")
q("f", "A rock 20 m below the surface of a lake, water 1000 kg/m^3, atmospheric 100 kPa: absolute pressure at the rock?",
  {"absolute_pressure_depth": "P"}, {"rho": [1000], "h": [20], "P0": [100]}, 100000 + 1000*g*20, True, "6")
q("f", "A drain hole 1.8 m below the water surface in a large tank: efflux speed?", {"torricelli_efflux": "v"}, {"h": [1.8]}, sqrt(2*g*mpf('1.8')), True, "6")
q("f", "A tap 2.5 m below the free surface of a big open tank; with what speed does water leave the tap?", {"torricelli_efflux": "v"}, {"h": [2.5]}, sqrt(2*g*mpf('2.5')), False, "6")
q("f", "Emissive power of a black body at 500 K", {"blackbody_emissive_power": "E"}, {"T": [500]}, SIG*mpf(500)**4, True, "5/10")
q("f", "What is the emissive power of a black body whose temperature is 800 K?", {"blackbody_emissive_power": "E"}, {"T": [800]}, SIG*mpf(800)**4, True, "5/10")
q("f", "Emissive power of an ideal black body at 300 K", {"blackbody_emissive_power": "E"}, {"T": [300]}, SIG*mpf(300)**4, True, "5/10")
q("f", "Emissive power of a black body at T 500 K", {"blackbody_emissive_power": "E"}, {"T": [500]}, SIG*mpf(500)**4, True, "7")
q("f", "Mach number for v 680 m/s and a 340 m/s", {"mach_number": "M"}, {"v": [680], "a": [340]}, mpf(2), False, "7")
q("f", "Mach number: flow speed 680 m/s, a 340 m/s", {"mach_number": "M"}, {"v": [680], "a": [340]}, mpf(2), False, "7")
q("f", "Speed of sound a 340 m/s, v 510 m/s: Mach number?", {"mach_number": "M"}, {"v": [510], "a": [340]}, mpf('1.5'), True, "7")
q("f", "Carnot efficiency, Th 800 K, Tc 300 K", {"carnot_efficiency": "eta"}, {"Th": [800], "Tc": [300]}, mpf('0.625'), True, "7")
q("f", "Net radiation heat transfer rate: eps 0.9, A 1 m^2, Ts 400 K, Tsur 300 K", {"radiation_net_exchange": "q"}, {"eps": [0.9], "A": [1], "Ts": [400], "Tsur": [300]},
  mpf('0.9')*SIG*(mpf(400)**4-mpf(300)**4), True, "7")
N, Cr = mpf(2), mpf(2)/3
epsx = (1 - exp(-N*(1-Cr)))/(1 - Cr*exp(-N*(1-Cr)))
q("f", "Heat exchanger effectiveness-NTU: C_hot 2000 W/K, C_cold 3000 W/K, UA 4000 W/K, hot in 150 °C, cold in 30 °C, counterflow. Heat rate?",
  {"hx_effectiveness_ntu": "Q", "heat_rate_effectiveness": "Q"}, {"C_hot": [2000], "C_cold": [3000], "UA": [4000], "Th_in": [150], "Tc_in": [30], "arrangement": ["counterflow"], "Thi": [150], "Tci": [30]}, epsx*2000*120, False, "7")
q("c", "At which temperature does water boil at 50 kPa?", group="2")
q("f", "A liquid in which the gauge pressure at 4 m depth is 36 kPa: density?", {"hydrostatic_gauge_pressure": "rho"}, {"P": [36], "h": [4]}, mpf(36000)/(g*4), False, "2")
q("f", "Air flows over a plate on which the local Reynolds number at x = 0.2 m is 50000; displacement thickness of the laminar boundary layer there?",
  {"blasius_displacement_thickness": "ds"}, {"x": [0.2], "Rex": [50000]}, mpf('1.7207876575205')*mpf('0.2')/sqrt(mpf(50000)), True, "2/6")
q("f", "Efficiency of a pump: shaft power 5 kW, flow 0.01 m^3/s, head 40 m, water 1000 kg/m^3", {"pump_shaft_power": "eta"}, {"P": [5], "Q": [0.01], "H": [40], "rho": [1000]},
  1000*g*mpf('0.01')*40/5000, True, "9")
q("f", "Mach number with v 680 m/s and speed of sound 340 m/s", {"mach_number": "M"}, {"v": [680], "a": [340]}, mpf(2), True, "7")

# ---- another quantity than the asked one, and forms its words contradict ----
# The asked quantity names its symbol: a value named as the asked quantity
# itself fills no other input ("4 degrees" is no unit, so nothing is solved).
q("c", "What lift coefficient does a thin symmetric airfoil give at an angle of attack of 4 degrees?",
  {"thin_airfoil_lift_coefficient": "CL"}, group="11")
for text in ["What is the angle of attack of a thin symmetric airfoil whose angle of attack is 4?",
             "A thin symmetric airfoil is at an angle of attack of 4. What angle of attack is it at?",
             "Give the angle of attack of a thin symmetric airfoil at an angle of attack of 4"]:
    q("a", text, {"thin_airfoil_lift_coefficient": "alpha"}, group="11")
q("f", "What lift coefficient does a thin symmetric airfoil give at an angle of attack of 0.07 rad?",
  {"thin_airfoil_lift_coefficient": "CL"}, {"alpha": [0.07]}, 2*pi*mpf('0.07'), False, "11")
# The thing said to receive the asked power is where it goes: the water's power is the hydraulic one.
q("c", "A pump with 72% efficiency delivers 0.05 m³/s of water (1000 kg/m^3) against a 40 m head. What power does the water receive?",
  {"hydraulic_power": "P"}, {"rho": [1000], "Q": [0.05], "H": [40]}, 1000*g*mpf('0.05')*40, False, "11")
# A qualifier opposite to the slot's own (higher against lower heating value).
q("a", "A fuel with a higher heating value of 55 MJ/kg burns at an air-fuel ratio of 17 with reactants at 298 K and product "
  "specific heat 1.2 kJ/(kg*K). What is the adiabatic flame temperature?",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"T0": [298], "AFR": [17], "cp": [1.2]}, group="11")
q("f", "A fuel with a lower heating value of 44 MJ/kg burns at an air-fuel ratio of 17 with reactants at 298 K and product "
  "specific heat 1.2 kJ/(kg*K). What is the adiabatic flame temperature?",
  {"adiabatic_flame_temperature_simple": "Tad"}, {"T0": [298], "LHV": [44], "AFR": [17], "cp": [1.2]},
  298 + mpf(44e6)/(18*1200), True, "11")
# The ends of a "from ... to" range are no pressure drop.
q("a", "In a horizontal venturi meter carrying water of density 1000 kg/m³, the pressure falls from 180 kPa at the inlet, "
  "where the speed is 2 m/s, to 150 kPa at the throat. What is the speed at the throat?",
  {"bernoulli_horizontal": "v2"}, {"rho": [1000], "P1": [180], "P2": [150], "v1": [2]},
  sqrt(4 + 2*mpf(30000)/1000), False, "11")
# A share by which another quantity changes is no Reynolds number.
q("a", "Water moving at 2 m/s enters a section where the pipe diameter is reduced by 20 %. What is the new velocity?",
  {"continuity_speed": "v2"}, {"v1": [2]}, group="11")
# A value that names nothing is no reference state the model fills by default.
q("c", "Air at 35 °C has a relative humidity of 30%. At what temperature will moisture start to condense if the air is cooled?",
  {"dew_point_temperature": "T_dew"}, {"T": [35], "RH": [30, 0.3]}, dew_point(C(35), mpf('0.3')), False, "11")
# A part of the cycle that its relation does not mention.
q("d", "A Brayton cycle with an ideal regenerator has a pressure ratio of 6. What is its thermal efficiency?", group="11")
q("f", "An ideal Brayton cycle on air has a pressure ratio of 6. What is its thermal efficiency?",
  {"brayton_efficiency_air": "eta"}, {"rp": [6]}, 1 - mpf(6)**(-mpf(2)/7), False, "11")
q("b", "Half of a 0.4 m³ buoy is submerged in sea water of density 1025 kg/m³. What is the buoyant force?",
  {"buoyant_force": "F"}, {"rho": [1025]}, group="11")

for i, e in enumerate(Q):
    e["id"] = i
import os
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "data", "reader_probe.json"), "w", encoding="utf-8") as f:
    json.dump(Q, f, ensure_ascii=False, indent=1)
    f.write("\n")
print(len(Q))
