#!/usr/bin/env bash
# Fractions of a whole typed into a form in the real window with real key
# events: an efficiency of 70 (meant as 70 %) is refused with a sentence
# that says how a percentage is written, and a relative humidity typed as
# "60 %" is read as 0.60 (the answer is the one 0.6 gives).
#
# usage: percent_inputs_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: percent_inputs_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

# Types a value into an input box (checked to have arrived whole, see
# ws_type_into) and computes it with Enter.
compute_with() {
  local symbol=$1 value=$2 generation
  generation=$(ws_value generation)
  ws_type_into "input-$symbol" "input $symbol" "$value"
  ws_key Return
  ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result '
}

ws_start_x

# A pump's efficiency of 70: refused, in the card's heading for an input
# that cannot be used, with one sentence that names 70 and "%".
ws_start_app "$PROGRAM" --theme light --open thermofluids/pump_shaft_power
ws_wait_window
ws_wait '^page capability thermofluids/pump_shaft_power$' '^result SOLVED$' '^busy 0$'
compute_with eta 70
ws_wait '^result INVALID_INPUT$' '^heading An input cannot be used$'
message=$(ws_value message)
case "$message" in
  *70*%*) ;;
  *) ws_fail "the refusal of eta = 70 does not say how a percentage is written: $message" ;;
esac
grep -q '^row ' "$WS_DIR/state" && ws_fail "a refused input shows a value"
# The efficiency as a fraction computes again (1000 * 9.80665 * 0.02 * 40 /
# 0.7 = 11,207.6 W).
compute_with eta 0.7
ws_wait '^result SOLVED$' '^row P = 11207.6 W$'
ws_stop_app || ws_fail "the program did not end cleanly"

# The dew point at 298.15 K and a relative humidity of "60 %": the answer
# for 0.60, to the last digit (289.851 K: saturation pressure 3,169.2 Pa at
# 25 °C, 60 % of it reached at 16.70 °C).
ws_start_app "$PROGRAM" --theme light --open thermofluids/dew_point_temperature
ws_wait_window
ws_wait '^page capability thermofluids/dew_point_temperature$' '^result SOLVED$' '^busy 0$'
compute_with T 298.15
compute_with RH 0.6
ws_wait '^result SOLVED$' '^row T_dew = 289.851 K$'
fraction=$(grep '^copy T_dew ' "$WS_DIR/state")
compute_with RH '60 %'
grep -q '^result SOLVED$' "$WS_DIR/state" ||
  ws_fail "RH = 60 % is not answered: $(ws_value result): $(ws_value message)"
grep -q '^row T_dew = 289.851 K$' "$WS_DIR/state" || ws_fail "RH = 60 % gives $(grep '^row ' "$WS_DIR/state")"
[ "$(grep '^copy T_dew ' "$WS_DIR/state")" = "$fraction" ] ||
  ws_fail "RH = 60 % gives $(grep '^copy T_dew ' "$WS_DIR/state"), RH = 0.6 $fraction"
ws_stop_app || ws_fail "the program did not end cleanly"
echo "fractions of a whole and percentages in a form: ok"
