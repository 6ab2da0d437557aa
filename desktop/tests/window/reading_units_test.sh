#!/usr/bin/env bash
# Questions with values in percent typed into the real window with real key
# events: the page shows the engine's own answer to each question, to the
# last digit (an efficiency of 75 % is not taken as 75; a relative humidity
# of 60 % is taken as 0.6).
#
# usage: reading_units_test.sh PROGRAM VO_RUN
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: reading_units_test.sh PROGRAM VO_RUN}")
VO_RUN=$(realpath "${2:?usage: reading_units_test.sh PROGRAM VO_RUN}")
source "$(dirname "$0")/session.sh"
ws_need_tools python3

# The engine's answer to a question, from its own test driver: "NAME VALUE"
# with the value's text as the answer writes it.
engine_answer() {
  python3 -c '
import json, sys
print(json.dumps({"op": "load", "model": "thermofluids"}))
print(json.dumps({"op": "ask", "question": sys.argv[1]}))
' "$1" | "$VO_RUN" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
answer = json.loads(lines[-1], parse_float=str, parse_int=str)["answer"]
print(answer["solved_for"], answer["value"])
'
}

ws_start_x
ws_start_app "$PROGRAM"
ws_wait_window
ws_wait '^page home$' '^item question '

# Question, capability, and the answer worked by hand to the digits shown:
# P = rho g Q H / eta = 1000 * 9.80665 * 0.02 * 40 / 0.75 = 10,460.4 W (and
# / 0.57 = 13,763.7 W, where 57 * 0.01 and 0.57 are different doubles); the
# dew point of air at 298.15 K and 60 % relative humidity is 289.851 K
# (saturation pressure 3,169.2 Pa at 25 °C, 60 % of it reached at 16.70 °C).
questions=(
  'A pump delivers 0.02 m^3/s of water with density 1000 kg/m^3 against a head of 40 m with an efficiency of 75%. What shaft power does it need?'
  'What shaft power does a pump with efficiency 57% need to deliver 0.02 m^3/s of water with density 1000 kg/m^3 against a head of 40 m?'
  'Dew point temperature: T = 298.15 K, RH = 60%'
)
keys=(pump_shaft_power pump_shaft_power dew_point_temperature)
rows=('P = 10460.4 W' 'P = 13763.7 W' 'T_dew = 289.851 K')

for i in "${!questions[@]}"; do
  read -r name value < <(engine_answer "${questions[$i]}")
  [ -n "${value:-}" ] || ws_fail "the engine gave no answer to: ${questions[$i]}"
  asked=$(ws_value questions)
  ws_type_into question question "${questions[$i]}"
  ws_key Return
  ws_wait "^questions $((asked + 1))\$" '^asking 0$'
  ws_wait "^page capability thermofluids/${keys[$i]}\$" '^busy 0$' '^result SOLVED$'
  ws_wait "^row ${rows[$i]}\$"
  grep -qx "copy $name $value" "$WS_DIR/state" ||
    ws_fail "the page shows $(grep "^copy $name " "$WS_DIR/state"), the engine $name = $value, for: ${questions[$i]}"
done

ws_stop_app || ws_fail "the program did not end cleanly"
echo "questions with values in percent: ok"
