#!/usr/bin/env bash
# The window at start, with the keyboard and at rest: it is shown only once
# its first frame is drawn; Tab leaves the question box for the "Ask" button, which Enter
# presses; Ctrl+Tab and F6 move between the panels; the arrow keys move the
# focus marker and Space presses; Escape closes the About window; and a
# window left alone stops drawing frames.
#
# usage: keyboard_idle_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: keyboard_idle_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

ws_start_x

# The window is first seen with its first frame drawn (the program writes
# its state right after drawing a frame), never black and empty before.
ws_start_app "$PROGRAM" --theme light --open thermofluids/lmtd
until xdotool search --onlyvisible --name '^Velmor' >/dev/null 2>&1; do
  ws_alive "$WS_APP_PID" || ws_fail "the program ended before its window was shown"
  ws_in_time || ws_fail "the window did not appear"
done
[ -s "$WS_DIR/state" ] || ws_fail "the window was shown before its first frame was drawn"
ws_wait_window
ws_wait '^page capability thermofluids/lmtd$' '^result SOLVED$' '^busy 0$'

# Tab from the question box marks "Ask"; Enter presses it, once.
ws_type_into question question 'Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
ws_key Tab
ws_wait '^item ask .* focused$'
grep -q '^item question .* active' "$WS_DIR/state" && ws_fail "Tab left the question box active"
ws_key Return
ws_wait '^page capability thermofluids/dynamic_pressure$' '^row q = 60 Pa$' '^busy 0$' '^asking 0$'
ws_wait '^questions 1$'

# Ctrl+Tab and F6 go round the panels (top bar, search panel, page), with
# Shift backwards, from every panel to every other: the search box and the
# question box take the text cursor, the page its first control.
ws_click question
ws_wait '^item question .* active( focused)?$' '^panel top$'
ws_chord ctrl Tab
ws_wait '^item search .* active( focused)?$' '^panel side$'
ws_chord ctrl Tab
ws_wait '^panel page$'
grep -q '^item \(question\|search\) .* active' "$WS_DIR/state" && ws_fail "Ctrl+Tab left a text box active"
ws_chord ctrl Tab
ws_wait '^item question .* active( focused)?$' '^panel top$'
xdotool keydown ctrl keydown shift
sleep 0.1
xdotool key Tab
sleep 0.1
xdotool keyup shift keyup ctrl
ws_wait '^panel page$'
ws_key F6
ws_wait '^item question .* active( focused)?$' '^panel top$'
ws_key F6
ws_wait '^item search .* active( focused)?$' '^panel side$'
ws_chord shift F6
ws_wait '^item question .* active( focused)?$' '^panel top$'
ws_key Escape
ws_chord shift F6
ws_wait '^panel page$'

# The arrow keys move the marker to the theme switch; Space presses it.
ws_click question
ws_wait '^item question .* active$'
ws_key Tab
ws_wait '^item ask .* focused$'
ws_key Right
ws_wait '^item theme .* focused$'
ws_key space
ws_wait '^theme dark$'

# Escape closes the About window.
ws_click about
ws_wait '^about 1$'
ws_key Escape
ws_wait '^about 0$'

# Left alone (the pointer outside the window), the window stops drawing: the
# frame count comes to rest for two seconds.
xdotool mousemove 5 5
while :; do
  before=$(ws_value frames)
  sleep 2
  [ "$(ws_value frames)" = "$before" ] && break
  ws_in_time || ws_fail "the window keeps drawing frames while nothing happens"
done

ws_stop_app || ws_fail "the program did not end cleanly"
echo "keyboard and idle window: ok"
