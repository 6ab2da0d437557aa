#!/usr/bin/env bash
# A question copied from a sheet, with line breaks and tabs in it, pasted
# into the real window with real key events (Ctrl+V from the X clipboard):
# - in the question box each run of line breaks and tabs becomes one blank,
#   so the words stay apart and the question is answered;
# - the search box takes a pasted text the same way;
# - typed text is kept as typed, two blanks and all;
# - a clipboard owner slow to answer (beyond the window's own reader's
#   second) has each paste arrive whole.
#
# usage: pasted_question_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: pasted_question_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools xclip

XCLIP_PID=
stop_xclip() {
  if [ -n "$XCLIP_PID" ] && ws_alive "$XCLIP_PID"; then
    kill -TERM "$XCLIP_PID" 2>/dev/null || true
    wait "$XCLIP_PID" 2>/dev/null || true
  fi
  XCLIP_PID=
}

# Puts the text of file $1 on the clipboard of the private X server and
# waits until the clipboard gives it back. xclip serves it in the
# foreground until it is stopped.
copy_file() {
  stop_xclip
  xclip -quiet -selection clipboard -i "$1" </dev/null >/dev/null 2>&1 &
  XCLIP_PID=$!
  while ws_in_time; do
    cmp -s <(xclip -o -selection clipboard 2>/dev/null) "$1" && return 0
    sleep 0.1
  done
  ws_fail "the clipboard did not take the copied text"
}

ws_start_x
trap 'stop_xclip; ws_cleanup' EXIT
ws_start_app "$PROGRAM" --theme light
ws_wait_window
ws_wait '^page home$' '^item question '

# The question as a sheet breaks it: lines ended by LF and CR LF, a tab
# between two words, and a tab opening a line. On one line it asks for
# Re = 998 * 2 * 0.05 / 0.001 = 99,800.
printf 'What is the Reynolds number\nfor water\tflowing at 2 m/s\r\nin a pipe of 0.05 m diameter,\n\twith density 998 kg/m^3\nand viscosity 0.001 Pa*s?' \
  >"$WS_DIR/copied"
one_line='What is the Reynolds number for water flowing at 2 m/s in a pipe of 0.05 m diameter, with density 998 kg/m^3 and viscosity 0.001 Pa*s?'
copy_file "$WS_DIR/copied"

ws_click question
ws_wait '^item question .* active( focused)?$'
ws_chord ctrl v
ws_wait_line "question $one_line"
ws_key Return
ws_wait '^questions 1$' '^asking 0$' '^page capability thermofluids/reynolds_number$'
ws_wait '^busy 0$' '^result SOLVED$' '^heading Answer$'
ws_wait '^row Re = 99,?800$'

# The search box: the same text pasted is one line too.
ws_chord_until ctrl k '^item search .* active$'
ws_chord ctrl v
ws_wait_line "search $one_line"

# Typed text is not touched: two blanks stay two.
ws_type_into search search 'log  mean'
stop_xclip

# A clipboard owner slow to answer, as any program can be on a busy
# machine: each request is answered after two seconds, where the window's
# own clipboard reader gives up after one. A long question broken by " \n"
# is pasted over the question box's text several times and arrives whole
# each time.
printf 'What is the Reynolds number \nfor water flowing at 2 m/s \nin a smooth pipe of 0.05 m inside diameter, \nwith density 998 kg/m^3 \nand viscosity 0.001 Pa*s?' \
  >"$WS_DIR/long"
long='What is the Reynolds number  for water flowing at 2 m/s  in a smooth pipe of 0.05 m inside diameter,  with density 998 kg/m^3  and viscosity 0.001 Pa*s?'
python3 "$(dirname "$0")/slow_clipboard_owner.py" "$WS_DIR/long" 2 "$WS_DIR/owner.log" &
XCLIP_PID=$!
until grep -q '^owner$' "$WS_DIR/owner.log" 2>/dev/null; do
  ws_alive "$XCLIP_PID" || ws_fail "the slow clipboard owner did not start"
  ws_in_time || ws_fail "the slow clipboard owner did not take the clipboard"
  sleep 0.1
done
for ((i = 1; i <= 4; i++)); do
  ws_type_into question question "paste $i"
  ws_select_all question
  ws_chord ctrl v
  ws_wait_line "question $long"
done
[ "$(grep -c '^answered$' "$WS_DIR/owner.log")" = 4 ] || ws_fail "four pastes asked the owner other than four times"
ws_key Return
ws_wait '^questions 2$' '^asking 0$' '^page capability thermofluids/reynolds_number$'

stop_xclip
ws_stop_app || ws_fail "the program did not end cleanly"
echo "pasted question: ok"
