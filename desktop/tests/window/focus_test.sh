#!/usr/bin/env bash
# Where the keyboard focus stays, and what stands under a question that is
# not read, in the real window with real key events: Enter in an input box
# computes and leaves the text cursor in that box (Tab then goes on to the
# box after it); a question asked with Enter or "Ask" leaves the text cursor
# in the question box (typing goes on there); and a question that is not
# read shows its card above the page's form with no answer under it.
#
# usage: focus_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: focus_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

ws_start_x
ws_start_app "$PROGRAM" --theme light --open thermofluids/pump_shaft_power
ws_wait_window
ws_wait '^page capability thermofluids/pump_shaft_power$' '^result SOLVED$' '^busy 0$'

# Enter in a value box: one compute, the box keeps the text cursor, typing
# goes on in it, and Tab moves to its unit box, not back to the first input.
# P = 1000 * 9.80665 * 0.02 * 40 / 0.75 = 10,460.4 W with rho = 1000 kg/m^3.
generation=$(ws_value generation)
ws_type_into input-rho 'input rho' 1000
ws_key Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result SOLVED$' '^row P = 10460.4 W$'
ws_wait '^item input-rho .* active$'
ws_type_more 'input rho' 0 10000
ws_key Tab
ws_wait '^item unit-rho .* active$'
grep -q '^item input-rho .* active' "$WS_DIR/state" && ws_fail "Tab left the value box active"
[ "$(ws_value generation)" = $((generation + 1)) ] ||
  ws_fail "Enter started $(($(ws_value generation) - generation)) computes, typing and Tab none"

# Enter in the unit box likewise keeps it.
ws_key Return
ws_wait "^generation $((generation + 2))\$" '^busy 0$' '^row P = 104604 W$'
ws_wait '^item unit-rho .* active$'

# A question answered with Enter: the question box keeps the text cursor,
# and what is typed next goes into it (q = 0.5 * 1.2 * 10^2 = 60 Pa).
question='Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
ws_type_into question question "$question"
ws_key Return
ws_wait '^page capability thermofluids/dynamic_pressure$' '^result SOLVED$' '^row q = 60 Pa$' '^busy 0$' \
  '^asking 0$'
ws_wait '^item question .* active$'
ws_type_more question ' now' "$question now"

# A question that is not read, asked with the "Ask" button: its card stands
# above the page, which keeps its form but shows no answer and no figures;
# the question box has the text cursor again.
ws_type_into question question 'Where did I leave my umbrella yesterday?'
asked=$(ws_value questions)
ws_click ask
ws_wait "^questions $((asked + 1))\$" '^asking 0$' '^failure ' '^figures 0$'
ws_wait '^item question .* active$'
grep -q '^page capability thermofluids/dynamic_pressure$' "$WS_DIR/state" ||
  ws_fail "the page changed under a question that was not read"
grep -q '^result ' "$WS_DIR/state" && ws_fail "the answer of the earlier question stands under the card"
grep -q '^input rho 1.2$' "$WS_DIR/state" || ws_fail "the form lost the values it held"

# The user's own compute of that form shows its answer again.
ws_click compute
ws_wait '^busy 0$' '^result SOLVED$' '^row q = 60 Pa$'

ws_stop_app || ws_fail "the program did not end cleanly"
echo "focus and questions not read: ok"
