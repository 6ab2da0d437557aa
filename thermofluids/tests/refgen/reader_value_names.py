#!/usr/bin/python3
"""Writes tests/data/reader_value_names.json: questions in which the words
that name a stated value decide whether it may fill a slot (a value named as
another quantity, another role, another thing or in another order), with
multipliers and fractions written in words, beside plainly worded questions
whose values are named for their slots. Entries as in reader_causes.py, and
"must_solve" for the questions that must be answered SOLVED. Values by direct
evaluation of the textbook formulas in double precision.

    python3 reader_value_names.py   (writes reader_value_names.json here)
"""
import json, math
g = 9.80665
sigma = 5.670374419e-8
# Blasius boundary layer: f''(0) and the displacement-thickness integral.
BLASIUS_WALL_SHEAR = 0.332057336215196
BLASIUS_DISPLACEMENT = 1.7207876575205
def psat(tc):  # saturation pressure over liquid water, Hyland-Wexler (ASHRAE)
    T = tc + 273.15
    C8, C9, C10, C11, C12, C13 = -5.8002206e3, 1.3914993, -4.8640239e-2, 4.1764768e-5, -1.4452093e-8, 6.5459673
    return math.exp(C8 / T + C9 + C10 * T + C11 * T**2 + C12 * T**3 + C13 * math.log(T))
Q = []
# Plain wordings whose every value is named for its slot: they must be solved.
MUST_SOLVE = {
    "What is the gauge pressure 15 m below the surface of a lake with water density 1000 kg/m^3?",
    "Air of density 1.25 kg/m^3 moves at 25 m/s. What is its dynamic pressure?",
    "Hydrostatic force on a submerged plate of area 2 m^2 with its centroid at a depth of 1.5 m in water of density 1000 kg/m^3?",
    "Oil of density 870 kg/m^3 and viscosity 0.08 Pa*s flows at 0.6 m/s in a tube with a diameter of 25 mm. What is the Reynolds number?",
    "Find the saturation pressure of water vapour at 80 °C.",
    "What is the Froude number when water flows at 3 m/s at a depth of 1.2 m?",
    "What is the hydrostatic force on a gate of area 5 m^2 whose centroid is 3 m below the surface of water with density 1000 kg/m^3?",
    "Homework: Water with a thermal conductivity of 0.62 W/(m*K) flows through a tube of diameter 20 mm with a Nusselt number of 90. Find the convection heat transfer coefficient.",
    "What is the saturation pressure of water vapour at a temperature of 40 °C?",
    "Saturation pressure of water vapour at 25 °C?",
    "For laminar flow over a flat plate, what is the displacement thickness 0.5 m from the leading edge where the Reynolds number is 250000?",
    "What is the gauge pressure 7 m below the surface of sea water with density 1025 kg/m^3?",
    "A pipe 30 m long with a diameter of 50 mm carries water at 2 m/s and the Darcy friction factor is 0.02. What is the head loss?",
    "What is the Reynolds number for water with density 1000 kg/m^3 and viscosity 0.001 Pa*s flowing at 1.5 m/s through a pipe of diameter 4 cm?",
    "Buoyant force on a body with a submerged volume of 0.05 m^3 in sea water of density 1025 kg/m^3?",
    "What is the Froude number for water flowing at 1.2 m/s with a flow depth of 0.5 m?",
    "Find the heat transfer coefficient for a Nusselt number of 50 in air with conductivity 0.025 W/(m*K) over a characteristic length of 0.2 m.",
    "An object with a volume of 0.004 m^3 is fully immersed in oil of density 900 kg/m^3. What is the buoyant force?",
    "Air at 30 m/s with density 1.2 kg/m^3: what is the dynamic pressure?",
    "What is the local skin friction coefficient at Re_x = 200000 on a laminar flat plate?",
    "Air is compressed isentropically from 1 L to 0.1 L starting at 300 K. Final temperature?",
    "What is the temperature of air after isentropic compression from 100 kPa and 300 K to 1 MPa?",
}
def q(question, caps, bindings, value=None):
    e = {"question": question, "capabilities": caps, "bindings": {k: [str(x) for x in v] for k, v in bindings.items()}}
    if value is not None: e["value"] = repr(float(value))
    if question in MUST_SOLVE: e["must_solve"] = True
    Q.append(e)
RE = ["reynolds_number", "reynolds_number_kinematic"]
HYD = ["hydrostatic_gauge_pressure"]
# A value whose words name another quantity stays off the slot.
q("A slab of thickness 8 cm with conductivity 25 W/(m*K) generates 2e5 W/m^3 and both faces are at 40 °C. What is the maximum temperature?",
  ["wall_generation_max_temperature"], {"k": [25], "q": ["2e5"], "Ts": [40]})
q("A plane wall 10 cm thick with conductivity 1.2 W/(m*K) generates 5e4 W/m^3 with both surfaces held at 30 °C. Maximum temperature?",
  ["wall_generation_max_temperature"], {"k": [1.2], "q": ["5e4"], "Ts": [30]})
q("Find the Reynolds number of water (density 1000 kg/m^3, viscosity 0.001 Pa*s) moving at 2 m/s in a pipe of radius 3 cm.",
  RE, {"rho": [1000], "mu": [0.001], "v": [2]})
q("Water with density 998 kg/m^3 flows at 1.5 m/s; the outer diameter of the pipe is 60 mm and the viscosity is 0.001 Pa*s. Reynolds number?",
  RE, {"rho": [998], "mu": [0.001], "v": [1.5]})
q("What is the dynamic pressure of air of density 1.2 kg/m^3 when the speed of sound is 343 m/s?", ["dynamic_pressure"], {"rho": [1.2]})
q("Propane burns at a fuel/air ratio of 0.07 by mass. What is the equivalence ratio?", ["equivalence_ratio"], {"fuel": ["propane"]})
q("Equivalence ratio of methane with a fuel-air ratio of 0.05?", ["equivalence_ratio"], {"fuel": ["methane"]})
q("What is the Froude number of a flow at 2 m/s in a channel 4 m wide?", ["froude_number"], {"v": [2]})
q("Open channel, 6 m width, water moving at 1.1 m/s: Froude number?", ["froude_number"], {"v": [1.1]})
q("Average Nusselt number for laminar flow over a flat plate where the local Reynolds number is 50000 and Pr = 0.7?",
  ["flat_plate_laminar_average_nusselt"], {"Pr": [0.7]})
q("An aluminium sphere (density 2700 kg/m^3) of volume 0.003 m^3 is held under water. Buoyant force?", ["buoyant_force"], {"V": [0.003]})
q("A steel ball of density 7800 kg/m^3 and volume 0.001 m^3 sits under water. What is the buoyant force?", ["buoyant_force"], {"V": [0.001]})
q("Gnielinski Nusselt number for Re = 40000 and Pr = 3 with a Fanning friction factor of 0.0055", ["gnielinski_nusselt"], {"Re": [40000], "Pr": [3]})
q("Parallel-flow heat exchanger with a capacity ratio Cmax/Cmin of 2 and NTU = 1.5: effectiveness?", ["effectiveness_parallel_flow"], {"N": [1.5]})
q("Hydrostatic force on a vertical gate 3 m wide whose centroid is 2 m below the water surface, water density 1000 kg/m^3",
  ["hydrostatic_force_plane"], {"hc": [2], "rho": [1000]})
q("What is the gauge pressure at a 4 cm hole 3 m below the surface of water with density 1000 kg/m^3?", HYD, {"rho": [1000], "h": [3]},
  1000 * g * 3)
# Multipliers and fractions in words.
q("Two valves, each with a loss coefficient K = 5.7, sit in a line where water flows at 2 m/s. Minor head loss?", ["minor_loss_head"],
  {"K": [5.7], "v": [2]})
q("What is the emissive power of a blackbody at twice 600 K?", ["blackbody_emissive_power"], {"T": [600]})
q("A block of volume 0.02 m^3 is half submerged in water of density 1000 kg/m^3. What is the buoyant force?", ["buoyant_force"],
  {"rho": [1000], "V": [0.02]})
q("Drag force on a car with drag coefficient 0.3 and frontal area 2.2 m^2 in air of density 1.2 kg/m^3 if its speed of 30 m/s is doubled?",
  ["drag_force"], {"Cd": [0.3], "A": [2.2], "rho": [1.2], "v": [30]})
# With a multiplier the reading is shown with a doubt: a value it places is the user's to check.
q("A tank two-thirds full of oil of density 850 kg/m^3 is 6 m deep. What is the gauge pressure at the bottom?", HYD, {"rho": [850], "h": [6]})
q("What is the lift on a pair of wings, each with area 15 m^2 and lift coefficient 1.2, at 60 m/s in air of 1.2 kg/m^3?", ["lift_force"],
  {"A": [15], "CL": [1.2], "v": [60], "rho": [1.2]})
q("What is the hydraulic power of three identical pumps each delivering 0.05 m^3/s against a 20 m head of water (1000 kg/m^3)?",
  ["hydraulic_power", "pump_shaft_power"], {"Q": [0.05], "H": [20], "rho": [1000]})
q("Gauge pressure at a quarter of the depth of a lake 12 m deep, water density 1000 kg/m^3?", HYD, {"rho": [1000], "h": [12]})
q("Ten fins, each losing heat at 4 W: with a heat transfer coefficient of 20 W/(m^2*K) and surface area 0.5 m^2 at 80 °C in air at 20 °C, what is the convection heat rate?",
  ["newton_cooling"], {"h": [20], "A": [0.5], "Ts": [80], "Tinf": [20]})
q("A plane wall with half-thickness 4 cm and conductivity 16 W/(m*K) generates 8e5 W/m^3; both faces are at 25 °C. Find the maximum temperature.",
  ["wall_generation_max_temperature"], {"L": [4], "k": [16], "q": ["8e5"], "Ts": [25]}, 25 + 8e5 * 0.04**2 / (2 * 16) + 273.15)
# Plain wordings whose values are named for their slots: solved.
q("What is the hydrostatic force on a gate of area 5 m^2 whose centroid is 3 m below the surface of water with density 1000 kg/m^3?",
  ["hydrostatic_force_plane"], {"A": [5], "hc": [3], "rho": [1000]}, 1000 * g * 3 * 5)
q("Homework: Water with a thermal conductivity of 0.62 W/(m*K) flows through a tube of diameter 20 mm with a Nusselt number of 90. Find the convection heat transfer coefficient.",
  ["nusselt_heat_transfer_coefficient"], {"k": [0.62], "Lc": [20], "Nu": [90]}, 90 * 0.62 / 0.020)
q("What is the saturation pressure of water vapour at a temperature of 40 °C?", ["saturation_vapour_pressure"], {"T": [40]}, psat(40))
q("Saturation pressure of water vapour at 25 °C?", ["saturation_vapour_pressure"], {"T": [25]}, psat(25))
q("For laminar flow over a flat plate, what is the displacement thickness 0.5 m from the leading edge where the Reynolds number is 250000?",
  ["blasius_displacement_thickness"], {"x": [0.5], "Rex": [250000]}, BLASIUS_DISPLACEMENT * 0.5 / math.sqrt(250000))
q("What is the gauge pressure 7 m below the surface of sea water with density 1025 kg/m^3?", HYD + ["absolute_pressure_depth"],
  {"rho": [1025], "h": [7]}, 1025 * g * 7)
q("A pipe 30 m long with a diameter of 50 mm carries water at 2 m/s and the Darcy friction factor is 0.02. What is the head loss?",
  ["darcy_weisbach_head_loss"], {"L": [30], "D": [50], "v": [2], "f": [0.02]}, 0.02 * 30 / 0.05 * 2**2 / (2 * g))
q("What is the Reynolds number for water with density 1000 kg/m^3 and viscosity 0.001 Pa*s flowing at 1.5 m/s through a pipe of diameter 4 cm?",
  RE, {"rho": [1000], "mu": [0.001], "v": [1.5], "D": [4]}, 1000 * 1.5 * 0.04 / 0.001)
q("A tank 5 m long holds water of density 1000 kg/m^3 to a depth of 2 m. What is the gauge pressure at the bottom?", HYD,
  {"rho": [1000], "h": [2]}, 1000 * g * 2)
q("Buoyant force on a body with a submerged volume of 0.05 m^3 in sea water of density 1025 kg/m^3?", ["buoyant_force"],
  {"V": [0.05], "rho": [1025]}, 1025 * g * 0.05)
q("What is the Froude number for water flowing at 1.2 m/s with a flow depth of 0.5 m?", ["froude_number"], {"v": [1.2], "h": [0.5]},
  1.2 / math.sqrt(g * 0.5))
q("Find the heat transfer coefficient for a Nusselt number of 50 in air with conductivity 0.025 W/(m*K) over a characteristic length of 0.2 m.",
  ["nusselt_heat_transfer_coefficient"], {"Nu": [50], "k": [0.025], "Lc": [0.2]}, 50 * 0.025 / 0.2)
q("An object with a volume of 0.004 m^3 is fully immersed in oil of density 900 kg/m^3. What is the buoyant force?", ["buoyant_force"],
  {"V": [0.004], "rho": [900]}, 900 * g * 0.004)
q("Net radiation heat flux between two large parallel plates at 900 K and 500 K with emissivities 0.8 and 0.6?",
  ["radiation_parallel_plates"], {"T1": [900], "T2": [500], "e1": [0.8], "e2": [0.6]},
  sigma * (900**4 - 500**4) / (1 / 0.8 + 1 / 0.6 - 1))
q("Air at 30 m/s with density 1.2 kg/m^3: what is the dynamic pressure?", ["dynamic_pressure"], {"v": [30], "rho": [1.2]}, 0.5 * 1.2 * 30**2)
q("What is the local skin friction coefficient at Re_x = 200000 on a laminar flat plate?", ["blasius_local_skin_friction"], {"Rex": [200000]},
  2 * BLASIUS_WALL_SHEAR / math.sqrt(200000))

# More wordings of the same kinds.
q("Reynolds number for air with kinematic viscosity 1.5e-5 m^2/s at 10 m/s across a cylinder of radius 5 cm", RE,
  {"nu": ["1.5e-5"], "v": [10]})
q("What is the head loss in a 100 m long pipe of radius 0.1 m carrying water at 2 m/s if the Darcy friction factor is 0.02?",
  ["darcy_weisbach_head_loss"], {"L": [100], "v": [2], "f": [0.02]})
q("Darcy-Weisbach head loss: pipe length 50 m, diameter 0.1 m, velocity 3 m/s, Fanning friction factor 0.005",
  ["darcy_weisbach_head_loss"], {"L": [50], "D": [0.1], "v": [3]})
q("Pressure at the bottom of a pool 25 m long and 3 m deep filled with water of density 1000 kg/m^3",
  HYD + ["absolute_pressure_depth"], {"rho": [1000], "h": [3]})
q("What is the speed of efflux from a hole whose diameter is 3 cm in the side of a tank?", ["torricelli_efflux"], {})
q("Laminar flat plate: the momentum thickness is 2 mm where the local Reynolds number is 1e5. Find the displacement thickness.",
  ["blasius_displacement_thickness"], {"Rex": ["1e5"]})
q("Grashof number for a plate 0.5 m wide at 60 °C in air at 20 °C with volume expansion coefficient 0.0033 1/K and kinematic viscosity 1.6e-5 m^2/s",
  ["grashof_number"], {"Ts": [60], "Tinf": [20], "beta": [0.0033], "nu": ["1.6e-5"]})
q("Heat transfer coefficient from a Nusselt number of 200 with air conductivity 0.026 W/(m*K) over a plate 1.5 m wide",
  ["nusselt_heat_transfer_coefficient"], {"Nu": [200], "k": [0.026]})
q("Stokes terminal velocity of a sand grain of density 2650 kg/m^3 and diameter 0.1 mm in water of viscosity 0.001 Pa*s",
  ["stokes_terminal_velocity"], {"rho_p": [2650], "D": [0.1], "mu": [0.001]})
q("Half the flow speed of 4 m/s: what is the dynamic pressure in water of density 1000 kg/m^3?", ["dynamic_pressure"],
  {"v": [4], "rho": [1000]})
q("A pump delivers a quarter of 0.2 m^3/s against a head of 15 m of water, density 1000 kg/m^3. Hydraulic power?",
  ["hydraulic_power", "pump_shaft_power"], {"Q": [0.2], "H": [15], "rho": [1000]})
q("Triple the temperature of 300 K: blackbody emissive power?", ["blackbody_emissive_power"], {"T": [300]})
q("What is the gauge pressure 15 m below the surface of a lake with water density 1000 kg/m^3?", HYD + ["absolute_pressure_depth"],
  {"rho": [1000], "h": [15]}, 1000 * g * 15)
q("Air of density 1.25 kg/m^3 moves at 25 m/s. What is its dynamic pressure?", ["dynamic_pressure"], {"rho": [1.25], "v": [25]},
  0.5 * 1.25 * 25**2)
q("What is the Biot number for a body with characteristic length 0.02 m, thermal conductivity 200 W/(m*K) and heat transfer coefficient 25 W/(m^2*K)?",
  ["biot_number"], {"Lc": [0.02], "k": [200], "h": [25]}, 25 * 0.02 / 200)
q("A plane wall with half-thickness 1 cm and conductivity 10 W/(m*K) generates 2e6 W/m^3 and its surfaces are at 100 °C. What is the maximum temperature?",
  ["wall_generation_max_temperature"], {"L": [1], "k": [10], "q": ["2e6"], "Ts": [100]}, 100 + 2e6 * 0.01**2 / (2 * 10) + 273.15)
q("Hydrostatic force on a submerged plate of area 2 m^2 with its centroid at a depth of 1.5 m in water of density 1000 kg/m^3?",
  ["hydrostatic_force_plane"], {"A": [2], "hc": [1.5], "rho": [1000]}, 1000 * g * 1.5 * 2)
q("Oil of density 870 kg/m^3 and viscosity 0.08 Pa*s flows at 0.6 m/s in a tube with a diameter of 25 mm. What is the Reynolds number?",
  RE, {"rho": [870], "mu": [0.08], "v": [0.6], "D": [25]}, 870 * 0.6 * 0.025 / 0.08)
q("Find the saturation pressure of water vapour at 80 °C.", ["saturation_vapour_pressure"], {"T": [80]}, psat(80))
q("What is the Froude number when water flows at 3 m/s at a depth of 1.2 m?", ["froude_number"], {"v": [3], "h": [1.2]},
  3 / math.sqrt(g * 1.2))
# The ends of a range "from X to Y" are the initial and the final state.
q("Air is compressed isentropically from 1 L to 0.1 L starting at 300 K. Final temperature?",
  ["isentropic_temperature_volume_air"], {"V1": [1], "V2": [0.1], "T1": [300]}, 300 * (1 / 0.1)**0.4)
q("What is the temperature of air after isentropic compression from 100 kPa and 300 K to 1 MPa?",
  ["isentropic_temperature_pressure_air"], {"P1": [100], "T1": [300], "P2": [1]}, 300 * (1e6 / 1e5)**(0.4 / 1.4))
q("Isothermal expansion of 2 mol of ideal gas at 300 K from 0.01 m^3 to 0.03 m^3: work done by the gas?",
  ["isothermal_work_ideal_gas"], {"n": [2], "T": [300], "V1": [0.01], "V2": [0.03]},
  2 * 8.314462618 * 300 * math.log(0.03 / 0.01))
json.dump(Q, open("reader_value_names.json", "w"), indent=1, ensure_ascii=False)
