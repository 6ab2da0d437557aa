#!/usr/bin/env bash
# A form opened from a question, in the real window with real key events:
# - its empty boxes start in the unit the question used for quantities of
#   the same kind (temperatures in °C beside temperatures in °C), so that
#   values typed there give the right answer, also where the reader did
#   not place the question's values;
# - a temperature typed "80 C" is refused with the spellings that are read;
# - the card of a question not read, over that page, says that the page
#   below is the one open before, not an answer to it;
# - typing into the search box at a user's pace is never lost while the
#   searches run, and the list ends with the hits of the whole text;
# - a temperature written "1500 C" in a question is named with the
#   temperature units that are read;
# - one written "20 C", "80 deg C" or "80 degrees C" opens its box in °C,
#   where the question's own number gives the answer at that temperature.
#
# usage: form_units_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: form_units_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

# Types a text into a box (item input-X, unit-X or question; checked to
# have arrived whole, see ws_type_into), replacing what it held.
type_into() {
  local name=${1/-/ }
  WS_TYPE_DELAY=${3:-30} ws_type_into "$1" "$name" "$2"
}

ws_start_x
ws_start_app "$PROGRAM" --theme light
ws_wait_window
ws_wait '^page home$' '^item question '

# Two of four temperatures read in °C: all four boxes in °C. Typed into the
# others, 20 and 60 give (90 - 70) / ln(90 / 70) = 79.5816 K (mpmath).
question='In a counterflow heat exchanger, hot oil enters at 150 °C and leaves at 90 °C, while cooling water enters at 20 °C and leaves at 60 °C. What is the log mean temperature difference?'
type_into question "$question" 60
ws_key Return
ws_wait '^questions 1$' '^asking 0$' '^page capability thermofluids/lmtd$'
for s in Th_in Th_out Tc_in Tc_out; do ws_wait "^unit $s °C\$"; done
type_into input-Tc_in 20
type_into input-Tc_out 60
generation=$(ws_value generation)
ws_click compute
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result SOLVED$' '^heading Answer$'
ws_wait '^row .* = 79\.58(16|1[0-9]*) K$'

# "80 C": a C alone is no temperature unit; the refusal names those read.
type_into input-Tc_out '80 C' 60
generation=$(ws_value generation)
ws_key Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result INVALID_INPUT$'
ws_wait '^message Tc_out is a temperature: .*Temperatures are read in kelvin \(K\) or degrees Celsius \(°C or degC\)\.$'

# A question not read over this page: the card says what the page below is.
type_into question 'Where did I leave my umbrella yesterday?'
ws_key Return
ws_wait '^questions 2$' '^asking 0$' '^failure '
ws_wait '^text failure-below Below is the page open before this question \(Log-mean temperature difference of a heat exchanger\), not an answer to it\.$'
grep -q '^result ' "$WS_DIR/state" && ws_fail "an answer stands under the card of a question not read"

# Typing into the search box at about 40 ms a key: every key is kept and
# the list ends with the hits of the whole text.
ws_chord_until ctrl k '^item search .* active$'
text='log mean temperature difference of a counterflow exchanger'
WS_TYPE_DELAY=40 ws_type "$text"
ws_wait_line "search $text"
ws_wait '^hits thermofluids/lmtd'
ws_wait '^item hit-lmtd '

# Four temperatures in °C, none of them placed by the reader: the four
# boxes start in °C all the same.
question='Oil cools from 120 °C to 80 °C while water warms from 20 °C to 50 °C in a counterflow exchanger. What is the log-mean temperature difference?'
type_into question "$question" 60
ws_key Return
ws_wait '^questions 3$' '^asking 0$' '^page capability thermofluids/lmtd$'
for s in Th_in Th_out Tc_in Tc_out; do ws_wait "^input $s \$" "^unit $s °C\$"; done

# An "80 mm" the reader does not take for the diameter: the diameter box
# starts in mm, and 80 typed there gives Re = 998 * 2 * 0.08 / 0.001 =
# 159,680.
question='Water with density 998 kg/m^3 and viscosity 0.001 Pa*s flows at 2 m/s in a pipe with an inside width of 80 mm. What is the Reynolds number?'
type_into question "$question" 60
ws_key Return
ws_wait '^questions 4$' '^asking 0$' '^page capability thermofluids/reynolds_number$'
ws_wait '^input D $' '^unit D mm$'
type_into input-D 80
generation=$(ws_value generation)
ws_key Return
ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result SOLVED$'
ws_wait '^row Re = 159,?680$'

# "1500 C" in a question: named as a unit this reader does not read, with
# the temperature units it reads.
type_into question 'A blackbody is at 1500 C. What is its emissive power?' 60
ws_key Return
ws_wait '^questions 5$' '^asking 0$' '^page capability thermofluids/blackbody_emissive_power$'
ws_wait "^text reading-message .*1500 is written in 'C', a unit this reader does not read\).* Temperatures are read in kelvin \(K\) or degrees Celsius \(°C or degC\)\.\$"

# A Celsius temperature written "20 C", "80 deg C" or "80 degrees C": the
# reply names the unit it did not read, the value fills no box, and the
# temperature box opens in °C, so the question's own number typed there
# gives the answer at that Celsius temperature: T0 = 293.15 K * (1 + 0.2 *
# 2^2) = 527.67 K; a = sqrt(1.4 * 287 * 353.15) = 376.690 m/s.
asked=5
while IFS='|' read -r -u 3 question key written number row; do
  type_into question "$question" 60
  ws_key Return
  asked=$((asked + 1))
  ws_wait "^questions $asked\$" '^asking 0$' "^page capability thermofluids/$key\$"
  ws_wait "^text reading-message .*$number is written in '$written', a unit this reader does not read\).* Temperatures are read in kelvin \(K\) or degrees Celsius \(°C or degC\)\.\$"
  ws_wait '^input T $' '^unit T °C$' '^input gamma 1.4$'
  type_into input-T "$number"
  generation=$(ws_value generation)
  ws_key Return
  ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result SOLVED$'
  ws_wait "^row $row\$"
done 3<<'EOF2'
Air at 20 C flows at Mach 2 with gamma = 1.4. What is the stagnation temperature?|stagnation_temperature_mach|C|20|T0 = 527\.67 K
What is the speed of sound in air at 80 deg C with gamma = 1.4 and R = 287 J/(kg*K)?|speed_of_sound_ideal_gas|deg C|80|a = 376\.69[0-9]* m/s
What is the speed of sound in air at 80 degrees C with gamma = 1.4 and R = 287 J/(kg*K)?|speed_of_sound_ideal_gas|degrees C|80|a = 376\.69[0-9]* m/s
EOF2

ws_stop_app || ws_fail "the program did not end cleanly"
echo "form units, refusals and questions not read: ok"
