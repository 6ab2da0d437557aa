#!/usr/bin/env bash
# Whose answer the page shows, in the real window with real key events and
# clicks, decided by where the form's values came from:
# - every documented question of the model typed into the question box is
#   answered and headed "Answer", never as a worked example, also where its
#   numbers are the worked example's own (the README's Mach number question
#   among them); one program start asks them all;
# - a worked example opened from a search hit is headed as the worked
#   example's, with figure captions that speak of the worked example's
#   inputs, until the user changes a value; then it is the answer with
#   "Your inputs"; "Reset" makes it the worked example's again.
#
# usage: answer_provenance_test.sh PROGRAM DISPLAY_DATA
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: answer_provenance_test.sh PROGRAM DISPLAY_DATA}")
DISPLAY_DATA=$(realpath "${2:?usage: answer_provenance_test.sh PROGRAM DISPLAY_DATA}")
source "$(dirname "$0")/session.sh"
ws_need_tools python3

# Replaces the question box's text by typing it (checked to have arrived,
# see ws_type_into) and asks with Enter; returns once the question is read
# and its compute, if any, has ended.
ask_typed() {
  local asked
  asked=$(ws_value questions)
  WS_TYPE_DELAY=0 ws_type_into question question "$1"
  ws_key Return
  ws_wait "^questions $((asked + 1))\$" '^asking 0$'
  if grep -q '^busy 1$' "$WS_DIR/state"; then ws_wait '^busy 0$'; fi
}

ws_start_x
ws_start_app "$PROGRAM" --theme light
ws_wait_window
ws_wait '^page home$' '^item question '

# The README's question: its numbers are the worked example's, the answer
# is the question's (M = 250 / 300 = 0.833333).
ask_typed 'An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number?'
ws_wait '^page capability thermofluids/mach_number$' '^result SOLVED$' '^row M = 0.833333$' '^heading Answer$'

# Every documented question: answered, and headed as the answer.
asked=0
while IFS= read -r q; do
  ask_typed "$q"
  grep -q '^result SOLVED$' "$WS_DIR/state" ||
    ws_fail "\"$q\" is not answered: $(ws_value result) $(ws_value message)$(ws_value failure)"
  grep -q '^heading Answer$' "$WS_DIR/state" || ws_fail "\"$q\" is headed $(ws_value heading)"
  asked=$((asked + 1))
done < <(python3 -c '
import json, sys
for cap in json.load(open(sys.argv[1]))["caps"].values():
    if cap.get("question"): print(cap["question"])
' "$DISPLAY_DATA")
[ "$asked" -gt 0 ] || ws_fail "no documented question in $DISPLAY_DATA"

# A worked example opened from a search hit: headed as such, its captions
# speak of the worked example's inputs.
ws_chord_until ctrl k '^item search .* active$'
ws_type_into search search 'mach number'
ws_wait '^item hit-mach_number '
ws_click hit-mach_number
ws_wait '^page capability thermofluids/mach_number$' '^busy 0$' '^result SOLVED$' '^heading Worked example$' \
  '^caption .*The worked example.s inputs: '
grep -q '^caption .*[Yy]our ' "$WS_DIR/state" && ws_fail "a worked example's caption speaks of the user's inputs"

# The user changes a value: the answer, with the user's inputs
# (M = 240 / 300 = 0.8).
generation=$(ws_value generation)
ws_type_into input-v 'input v' 240
ws_key Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^row M = 0.8$' '^heading Answer$' '^caption .*Your inputs: '

# The user types the worked example's value back: still the user's answer.
generation=$(ws_value generation)
ws_type_into input-v 'input v' 250
ws_key Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^row M = 0.833333$' '^heading Answer$'

# Reset: the worked example's again.
generation=$(ws_value generation)
ws_click reset
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^row M = 0.833333$' '^heading Worked example$' \
  '^caption .*The worked example.s inputs: '

ws_stop_app || ws_fail "the program did not end cleanly"
echo "answers by where their values came from: ok (every one of the $asked documented questions answered)"
