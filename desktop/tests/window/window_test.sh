#!/usr/bin/env bash
# A session in the real window on a private X server, as a new user would
# have it: start-up messages, a question typed with real key events and its
# answer shown, the theme switched, a capability opened from the search
# panel with the keyboard, a clean close, and nothing written to disk.
#
# usage: window_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: window_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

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
WS_APP_ENV=(GTK_THEME=Adwaita:dark)
ws_start_app "$PROGRAM" --theme drak --open thermofluids/no_such_capability
ws_wait_window
ws_wait '^page home$' '^theme dark$' '^item question '
grep -q 'drak' "$WS_DIR/stderr" || ws_fail "the unknown --theme value is not named on standard error"
grep -q 'thermofluids/no_such_capability' "$WS_DIR/stderr" ||
  ws_fail "the unknown --open value is not named on standard error"

# A question typed into the question box: the reading opens its capability
# and the answer is shown (q = rho v^2 / 2 = 0.5 * 1.2 * 10^2 = 60 Pa).
ws_click question
ws_wait '^item question .* active$'
ws_type 'Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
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

# The search panel from the keyboard: Ctrl+K, a few words, Enter opens the
# first hit with its worked example computed.
ws_chord ctrl k
ws_wait '^item search .* active$'
ws_type 'reynolds number'
ws_wait '^search reynolds number$' '^hits thermofluids/[a-z0-9_]+'
first=$(ws_value hits | cut -d' ' -f1)
ws_key Return
ws_wait "^page capability ${first}\$" '^result SOLVED$' '^busy 0$'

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
