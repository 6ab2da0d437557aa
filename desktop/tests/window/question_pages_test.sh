#!/usr/bin/env bash
# What the window shows around a question, in the real window with real key
# events and clicks:
# - a question that is not read shows the reader's own sentence (words that
#   match nothing, a question of too many words, one of too many characters);
# - an answer computed from a worked example's values is headed as the
#   worked example's wherever it is opened from (a closest capability of a
#   question not read, another reading of a question, a search hit), while
#   the answer to a question is the answer; the question panel echoes the
#   question that was read, not the box being edited;
# - Home starts at its top, and the search list marks the hit Enter opens
#   while the search box has the focus, else the page shown, never a hit
#   opened before a question or Home showed another page.
#
# usage: question_pages_test.sh PROGRAM VO_RUN
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: question_pages_test.sh PROGRAM VO_RUN}")
VO_RUN=$(realpath "${2:?usage: question_pages_test.sh PROGRAM VO_RUN}")
source "$(dirname "$0")/session.sh"
ws_need_tools python3

# The engine's own sentence for a question it does not read, from its test
# driver.
engine_message() {
  python3 -c '
import json, sys
print(json.dumps({"op": "load", "model": "thermofluids"}))
print(json.dumps({"op": "ask", "question": sys.argv[1].strip()}))
' "$1" | "$VO_RUN" | python3 -c '
import json, sys
result = json.loads(sys.stdin.read().splitlines()[-1])
assert result.get("capability") is None, "the engine read the question"
print(result["message"])
'
}

# Replaces the question box's text by typing it (checked to have arrived
# whole, see ws_type_into).
type_question() {
  ws_type_into question question "$1"
}
ask() {
  local asked
  asked=$(ws_value questions)
  type_question "$1"
  ws_key Return
  ws_wait "^questions $((asked + 1))\$" '^asking 0$'
}

# Makes the question box hold `word` repeated 2^n times: typed once, then
# doubled by selecting all, copying, going to the end and pasting, each
# doubling awaited in the shown state before the next (on a busy machine
# the box is read only once it holds the whole question).
double_question() {
  local word=$1 n=$2 i text=$1
  type_question "$word"
  for ((i = 0; i < n; i++)); do
    ws_select_all question
    ws_chord ctrl c
    ws_key End
    ws_chord ctrl v
    text=$text$text
    ws_wait_line "question $text"
  done
}

ws_start_x
ws_start_app "$PROGRAM" --theme light
ws_wait_window
ws_wait '^page home$' '^item question '

# Questions not read, each with the reader's own sentence.
ask 'blorf quuxle zarg'
ws_wait '^failure '
[ "$(ws_value failure)" = "$(engine_message 'blorf quuxle zarg')" ] ||
  ws_fail "words that match nothing show: $(ws_value failure)"
# 512 words in 1,024 characters, then 2,560 characters.
for c in 'a |9' 'abcd |9'; do
  IFS='|' read -r word n <<<"$c"
  asked=$(ws_value questions)
  double_question "$word" "$n"
  question=$(ws_value question)
  expected=$(engine_message "$question")
  ws_key Return
  ws_wait "^questions $((asked + 1))\$" '^asking 0$' '^failure '
  [ "$(ws_value failure)" = "$expected" ] ||
    ws_fail "a question of ${#question} characters shows \"$(ws_value failure)\", the engine says \"$expected\""
done

# A closest capability of a question not read: its worked example, headed
# as such (P = rho g h = 1000 * 9.80665 * 12 = 117,680 Pa).
ask 'What is the colour of water at a depth of 12 m?'
ws_wait '^failure ' '^item closest-hydrostatic_gauge_pressure '
ws_click closest-hydrostatic_gauge_pressure
ws_wait '^page capability thermofluids/hydrostatic_gauge_pressure$' '^busy 0$' '^result SOLVED$'
ws_wait '^row P = 117680 Pa$' '^heading Worked example$'

# Another reading of a question that shares none of its values: the worked
# example again, under the question, headed as such.
question='What is the pressure of water vapour in a vacuum?'
ask "$question"
ws_wait '^reading ' '^item other-reading-hydrostatic_gauge_pressure '
grep -q '^result ' "$WS_DIR/state" && ws_fail "a question that is not answered shows a result"
generation=$(ws_value generation)
ws_click other-reading-hydrostatic_gauge_pressure
ws_wait '^page capability thermofluids/hydrostatic_gauge_pressure$' "^generation $((generation + 1))\$" \
  '^busy 0$' '^result SOLVED$'
ws_wait '^heading Worked example$'
ws_wait_line "text your-question Your question: $question"

# A question answered: the answer, under the question that was read, while
# the box is edited into another question (q = 0.5 * 1.2 * 10^2 = 60 Pa).
question='Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
ask "$question"
ws_wait '^page capability thermofluids/dynamic_pressure$' '^busy 0$' '^result SOLVED$' '^row q = 60 Pa$'
ws_wait '^heading Answer$'
ws_wait_line "text your-question Your question: $question"
ws_type_more question ', rho = 1.5 kg/m^3' "$question, rho = 1.5 kg/m^3"
grep -qxF "text your-question Your question: $question" "$WS_DIR/state" ||
  ws_fail "editing the question box changed the question panel: $(ws_value 'text your-question')"

# A search hit opened while the question panel is shown: the worked
# example, headed as such, and the hit marked as the page shown.
ws_chord_until ctrl k '^item search .* active$'
ws_type_into search search 'mach number'
ws_wait '^item hit-mach_number '
ws_click hit-mach_number
ws_wait '^page capability thermofluids/mach_number$' '^busy 0$' '^result SOLVED$' '^heading Worked example$'
ws_wait '^text highlighted-hit mach_number$'

# A question then shows another page: the hit opened before is not marked.
ask "$question"
ws_wait '^page capability thermofluids/dynamic_pressure$' '^busy 0$' '^result SOLVED$'
ws_settle
grep -q '^text highlighted-hit mach_number$' "$WS_DIR/state" &&
  ws_fail "the hit opened before the question is still marked"

# Scrolled down, then Home: Home starts at its top and marks no hit.
read -r x y w h < <(sed -n 's/^item compute \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\).*/\1 \2 \3 \4/p' \
  "$WS_DIR/state" | head -n1)
xdotool mousemove --window "$WS_WIN" $((x + w / 2)) $((y + h / 2))
for ((i = 0; i < 10; i++)); do xdotool click 5; done
ws_wait '^text central-scroll [1-9]'
ws_click brand
ws_wait '^page home$' '^text central-scroll 0$'
ws_settle
grep -q '^text central-scroll 0$' "$WS_DIR/state" || ws_fail "Home is shown at $(ws_value 'text central-scroll')"
grep -q '^text highlighted-hit ' "$WS_DIR/state" && ws_fail "a hit is marked on Home"

# With the keyboard: the second hit chosen and opened with Enter is marked;
# Home unmarks it; back in the search box the keyboard's choice is marked.
ws_chord_until ctrl k '^item search .* active$'
ws_key Down
second=$(ws_value hits | cut -d' ' -f2)
ws_wait "^text highlighted-hit ${second#thermofluids/}\$"
ws_key Return
ws_wait "^page capability ${second}\$" '^busy 0$' "^text highlighted-hit ${second#thermofluids/}\$"
ws_click brand
ws_wait '^page home$'
ws_settle
grep -q '^text highlighted-hit ' "$WS_DIR/state" && ws_fail "a hit is marked on Home"
ws_chord_until ctrl k '^item search .* active$' "^text highlighted-hit ${second#thermofluids/}\$"

ws_stop_app || ws_fail "the program did not end cleanly"
echo "pages around a question: ok"
