#!/usr/bin/env bash
# A session in the real window on a private X server, as a new user would
# have it: start-up messages, a question typed with real key events and its
# answer shown, the theme switched, a capability opened from the search
# panel with the keyboard, a clean close, and nothing written to disk.
#
# usage: window_test.sh PROGRAM MODEL_INDEX
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: window_test.sh PROGRAM MODEL_INDEX}")
MODEL_INDEX=$(realpath "${2:?usage: window_test.sh PROGRAM MODEL_INDEX}")
source "$(dirname "$0")/session.sh"
ws_need_tools python3

# The overview's topics and capabilities, from the model index the program
# carries.
read -r index_topics index_caps < <(python3 -c '
import json, sys
model = [m for m in json.load(open(sys.argv[1])) if m["id"] == "thermofluids"][0]
print(len(model["topics"]), sum(len(t["caps"]) for t in model["topics"]))
' "$MODEL_INDEX")

ws_start_x

# Without any display the program says which variables it looked for.
status=0
env -i PATH=/usr/bin:/bin HOME="$WS_DIR/home" "$PROGRAM" >"$WS_DIR/nodisplay.out" 2>"$WS_DIR/nodisplay.err" ||
  status=$?
[ $status = 1 ] || ws_fail "without a display the exit status is $status, not 1"
grep -q 'no X11 or Wayland display' "$WS_DIR/nodisplay.err" &&
  grep -q 'DISPLAY' "$WS_DIR/nodisplay.err" && grep -q 'WAYLAND_DISPLAY' "$WS_DIR/nodisplay.err" ||
  ws_fail "unhelpful message without a display: $(cat "$WS_DIR/nodisplay.err")"

# A mistyped theme and capability are named on standard error and ignored;
# the theme then follows GTK_THEME (no portal answers without a session bus).
# Every compute waits 0.3 s before it starts, so that the theme can be
# switched while one runs.
WS_APP_ENV=(GTK_THEME=Adwaita:dark VELMOR_TEST_COMPUTE_DELAY_MS=300)
ws_start_app "$PROGRAM" --theme drak --open thermofluids/no_such_capability
ws_wait_window
ws_wait '^page home$' '^theme dark$' '^item question '
grep -q 'drak' "$WS_DIR/stderr" || ws_fail "the unknown --theme value is not named on standard error"
grep -q 'thermofluids/no_such_capability' "$WS_DIR/stderr" ||
  ws_fail "the unknown --open value is not named on standard error"


# A question typed into the question box: the reading opens its capability
# and the answer is shown (q = rho v^2 / 2 = 0.5 * 1.2 * 10^2 = 60 Pa).
ws_type_into question question 'Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
ws_key Return
ws_wait '^page capability thermofluids/dynamic_pressure$' '^result SOLVED$' '^row q = 60 Pa$' '^busy 0$'
# Its figures reach the GPU as the straight-alpha pixels they were drawn as.
ws_wait '^figures [1-9]' '^textures [1-9]'
[ "$(ws_value textures | cut -d' ' -f3)" = 0 ] || ws_fail "figure textures differ from the figures' pixels"

# Ctrl+Enter in an input box starts one compute, not one more from the box.
generation=$(ws_value generation)
ws_click input-rho
ws_wait '^item input-rho .* active$'
ws_chord ctrl Return
ws_wait "^generation ($((generation + 1))|$((generation + 2)))\$"
ws_wait '^busy 0$' '^result SOLVED$'
[ "$(ws_value generation)" = $((generation + 1)) ] ||
  ws_fail "Ctrl+Enter started $(($(ws_value generation) - generation)) computes"

# The theme switch; the figures are drawn again for it.
textures=$(ws_value textures | cut -d' ' -f1)
figures=$(ws_value figures)
ws_click theme
ws_wait '^theme light$' "^textures $((textures + figures)) "
[ "$(ws_value textures | cut -d' ' -f3)" = 0 ] || ws_fail "redrawn figure textures differ from the figures' pixels"

# Tab goes through the form's controls to "Compute" and then "Reset"; with
# the keyboard marker on "Reset", Ctrl+Enter starts one compute of the typed
# value and does not press Reset (q = 0.5 * 1.5 kg/m^3 * (10 m/s)^2 = 75 Pa).
ws_type_into input-rho 'input rho' 1.5
# The names of the items that hold the keyboard (the text cursor or the
# focus marker).
holding_keys() { awk '$1 == "item" && ($NF == "active" || $NF == "focused") { print $2 }' "$WS_DIR/state"; }
seen_compute=0
for ((i = 0; i < 12; i++)); do
  before=$(holding_keys)
  ws_key Tab
  while now=$(holding_keys) && { [ "$now" = "$before" ] || [ -z "$now" ]; }; do
    ws_in_time || ws_fail "Tab did not move the keyboard focus from $before"
    sleep 0.05
  done
  grep -q '^item compute .* focused$' "$WS_DIR/state" && seen_compute=1
  grep -q '^item reset .* focused$' "$WS_DIR/state" && break
done
grep -q '^item reset .* focused$' "$WS_DIR/state" || ws_fail "Tab did not reach Reset"
[ $seen_compute = 1 ] || ws_fail "Tab passed Compute by on its way to Reset"
generation=$(ws_value generation)
ws_chord ctrl Return
ws_wait "^generation $((generation + 1))\$"
ws_wait '^busy 0$' '^result SOLVED$' '^row q = 75 Pa$'
ws_settle
[ "$(ws_value generation)" = $((generation + 1)) ] ||
  ws_fail "Ctrl+Enter on Reset started $(($(ws_value generation) - generation)) computes"
grep -q '^input rho 1.5$' "$WS_DIR/state" || ws_fail "Ctrl+Enter on Reset reset the inputs: $(grep '^input rho' "$WS_DIR/state")"
drawing_75=$(ws_value figures-drawing)

# The theme switched while a compute runs: the figures shown are those of
# the answer shown (the same drawings as a compute of the same inputs
# without a switch), drawn for the theme shown. Tried with a few inputs
# until one switch lands while the compute runs (each waits 0.3 s).
read -r tx ty tw th < <(sed -n 's/^item theme \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\).*/\1 \2 \3 \4/p' \
  "$WS_DIR/state" | head -n1)
for rho in 2 2.5 3; do
  ws_type_into input-rho 'input rho' "$rho"
  generation=$(ws_value generation)
  xdotool keydown ctrl sleep 0.05 key Return sleep 0.05 keyup ctrl \
    mousemove --window "$WS_WIN" $((tx + tw / 2)) $((ty + th / 2)) click 1
  ws_wait "^generation $((generation + 1))\$" '^busy 0$' '^result SOLVED$'
  theme=$(ws_value theme)
  ws_wait "^figures-theme $theme\$"
  sleep 1  # figures redrawn late would arrive by now
  [ "$(ws_value figures-theme)" = "$theme" ] || ws_fail "figures drawn for another theme than $theme"
  drawing=$(ws_value figures-drawing)
  ws_chord ctrl Return
  ws_wait "^generation $((generation + 2))\$" '^busy 0$'
  ws_settle
  [ "$(ws_value figures-drawing)" = "$drawing" ] ||
    ws_fail "after a theme switch during a compute (rho = $rho) the figures were not those of the answer shown"
  [ "$drawing" != "$drawing_75" ] || ws_fail "the figures of rho = $rho are those of rho = 1.5"
  [ "$(ws_value theme-switches | cut -d' ' -f3)" -gt 0 ] && break
done
[ "$(ws_value theme-switches | cut -d' ' -f3)" -gt 0 ] || ws_fail "no theme switch landed while a compute ran"

# The search panel from the keyboard: Ctrl+K, a few words, Enter opens the
# first hit with its worked example computed.
ws_chord_until ctrl k '^item search .* active$'
ws_type_into search search 'reynolds number'
ws_wait '^hits thermofluids/[a-z0-9_]+'
first=$(ws_value hits | cut -d' ' -f1)
ws_key Return
ws_wait "^page capability ${first}\$" '^result SOLVED$' '^busy 0$'

# Every capability of the model index has its name on the overview, inside
# its topic card (a name too long for it ends in "…"), at the first window
# size (two columns of cards) and at 1600 x 1000 (three columns). Prints the
# number of columns.
links_inside_cards() {
  awk -v topics="$index_topics" -v caps="$index_caps" '
    $1 == "area" && $2 ~ /^overview-card-/ {
      t = substr($2, 15); cx[t] = $3; cy[t] = $4; cw[t] = $5; ch[t] = $6; cards++
    }
    $1 == "item" && $2 ~ /^overview-link-/ {
      n++; lt[n] = substr($2, 15); lx[n] = $3; ly[n] = $4; lw[n] = $5; lh[n] = $6
    }
    END {
      if (n != caps || cards != topics) { printf "%d links in %d cards\n", n, cards; exit 1 }
      # Corners are rounded to whole points on their own: one point of slack.
      for (i = 1; i <= n; i++) {
        t = lt[i]
        if (!(t in cx) || lx[i] < cx[t] - 1 || ly[i] < cy[t] - 1 || lx[i] + lw[i] > cx[t] + cw[t] + 1 ||
            ly[i] + lh[i] > cy[t] + ch[t] + 1) {
          printf "a link at %s %s %s %s leaves its card %s at %s %s %s %s\n", lx[i], ly[i], lw[i], lh[i], t, cx[t],
            cy[t], cw[t], ch[t]
          exit 1
        }
      }
      for (t in cx) columns[cx[t]] = 1
      for (x in columns) c++
      print c
    }' "$WS_DIR/state"
}
# Back Home with the brand button.
ws_click brand
ws_wait '^page home$' '^area overview-card-19 '
columns=$(links_inside_cards) || ws_fail "at 1320 x 860: $columns"
[ "$columns" = 2 ] || ws_fail "at 1320 x 860 the overview has $columns columns, not 2"
xdotool windowmove "$WS_WIN" 0 0
xdotool windowsize "$WS_WIN" 1600 1000
while :; do
  columns=$(links_inside_cards) || ws_fail "at 1600 x 1000: $columns"
  [ "$columns" = 3 ] && break
  ws_in_time || ws_fail "the overview did not take the larger window"
  sleep 0.2
done

status=0
ws_stop_app || status=$?
[ $status = 0 ] || ws_fail "the program ended with status $status after SIGTERM"

# Nothing was written to the home folder, the XDG folders or the working
# folder, and no D-Bus session was launched.
written=$(cd "$WS_DIR" && find home xdg cwd -mindepth 1 ! -path 'xdg/config' ! -path 'xdg/cache' \
  ! -path 'xdg/data' ! -path 'xdg/state' ! -path 'xdg/runtime')
[ -z "$written" ] || ws_fail "the session wrote: $written"
[ ! -e "$WS_DIR/dbus-launch-ran" ] || ws_fail "the session started $(cat "$WS_DIR/dbus-launch-ran")"
echo "window session: ok"
