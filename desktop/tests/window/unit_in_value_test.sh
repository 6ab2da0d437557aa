#!/usr/bin/env bash
# Units typed into a value box together with the number, in the real window
# with real key events: the unit written with the number is the one the
# value is computed in (it goes into the unit box once the value is typed),
# with or without a blank, whatever the unit box showed before; a unit of
# another kind is refused in one plain sentence that names it once; text
# after the number that is no unit is quoted back as it was typed.
#
# usage: unit_in_value_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: unit_in_value_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

# Types a text into a box (value or unit: item input-Ts or unit-Ts, shown
# as "input Ts" or "unit Ts"), checked to have arrived whole (see
# ws_type_into), and computes with Enter.
compute_with() {
  local box=$1 text=$2 generation
  generation=$(ws_value generation)
  WS_TYPE_DELAY=60 ws_type_into "$box" "${box/-/ }" "$text"
  ws_key Return
  ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result '
}

ws_start_x

# Newton's law of cooling: q = h A (Ts - Tinf) = 25 * 2 * (80 - 20) = 3000 W
# for the worked example, whose Ts is 80 in a unit box showing °C.
ws_start_app "$PROGRAM" --theme light --open thermofluids/newton_cooling
ws_wait_window
ws_wait '^page capability thermofluids/newton_cooling$' '^result SOLVED$' '^busy 0$' '^unit Ts °C$'
example=$(grep '^copy q ' "$WS_DIR/state")
# Value typed, unit box before: value box and unit box after, and the
# answer (25 * 2 * (300 K - 293.15 K) = 342.5 W).
cases=(
  '80 °C|°C|80|°C|q = 3000 W'
  '80°C|°C|80|°C|q = 3000 W'
  '300K|°C|300|K|q = 342.5 W'
  '80 °C|K|80|°C|q = 3000 W'
)
for c in "${cases[@]}"; do
  IFS='|' read -r typed before value unit row <<<"$c"
  if [ "$(ws_value 'unit Ts')" != "$before" ]; then
    compute_with unit-Ts "$before"
  fi
  compute_with input-Ts "$typed"
  grep -q '^result SOLVED$' "$WS_DIR/state" ||
    ws_fail "Ts = '$typed' with the unit box at $before: $(ws_value result): $(ws_value message)"
  ws_wait "^input Ts $value\$" "^unit Ts $unit\$" "^row $row\$"
  if [ "$row" = 'q = 3000 W' ] && [ "$(grep '^copy q ' "$WS_DIR/state")" != "$example" ]; then
    ws_fail "Ts = '$typed' gives $(grep '^copy q ' "$WS_DIR/state"), the worked example $example"
  fi
done

# Ctrl+Enter computes while the value is still being typed: the unit
# written with it wins over the unit box there too.
compute_with unit-Ts '°C'
generation=$(ws_value generation)
ws_type_into input-Ts 'input Ts' '353.15 K'
ws_chord ctrl Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result '
grep -q '^result SOLVED$' "$WS_DIR/state" ||
  ws_fail "Ts = '353.15 K' with Ctrl+Enter: $(ws_value result): $(ws_value message)"
ws_wait '^row q = 3000 W$'

# A unit of another kind: one sentence from the engine that names it once.
compute_with input-Ts '80 kg'
ws_wait '^result INVALID_INPUT$' '^unit Ts kg$'
message=$(ws_value message)
case "$message" in
  *"'kg'"*) ;;
  *) ws_fail "the refusal of Ts = 80 kg does not name the unit: $message" ;;
esac
case "$message" in
  *°C*|*"kg kg"*|*"cannot read"*) ws_fail "the refusal of Ts = 80 kg reads two units: $message" ;;
esac
grep -q '^row ' "$WS_DIR/state" && ws_fail "a refused input shows a value"

# Text after the number that is no unit stays in the value box and is
# quoted back as typed, without the unit box's unit.
compute_with input-Ts '80 abc'
ws_wait '^result INVALID_INPUT$' '^input Ts 80 abc$'
case "$(ws_value message)" in
  *"'80 abc'"*) ;;
  *) ws_fail "Ts = '80 abc' is not quoted as typed: $(ws_value message)" ;;
esac
ws_stop_app || ws_fail "the program did not end cleanly"

# A pressure typed in kPa where the unit box shows Pa: the same answer as
# the same pressure in Pa (P = P0 + rho g h = 101300 + 998 * 9.80665 * 8 =
# 179,596 Pa).
ws_start_app "$PROGRAM" --theme light --open thermofluids/absolute_pressure_depth
ws_wait_window
ws_wait '^page capability thermofluids/absolute_pressure_depth$' '^result SOLVED$' '^busy 0$'
compute_with unit-P0 'Pa'
compute_with input-P0 '101300'
ws_wait '^result SOLVED$' '^row P = 179596 Pa$' '^unit P0 Pa$'
compute_with input-P0 '101.3 kPa'
ws_wait '^result SOLVED$' '^input P0 101.3$' '^unit P0 kPa$' '^row P = 179596 Pa$'
ws_stop_app || ws_fail "the program did not end cleanly"
echo "units typed with the value: ok"
