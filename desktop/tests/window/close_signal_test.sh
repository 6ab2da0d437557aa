#!/usr/bin/env bash
# A close signal (SIGTERM, as a window manager or a session's end sends it)
# that comes just as the idle program goes to sleep closes it all the same.
# A helper library holds the program's first endless wait back until the
# signal is sent, so that the signal lands in that moment every time.
#
# usage: close_signal_test.sh PROGRAM HELD_WAIT_LIBRARY
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: close_signal_test.sh PROGRAM HELD_WAIT_LIBRARY}")
HELD=$(realpath "${2:?usage: close_signal_test.sh PROGRAM HELD_WAIT_LIBRARY}")
source "$(dirname "$0")/session.sh"
ws_need_tools

ws_start_x
mkdir "$WS_DIR/held"
WS_APP_ENV=(LD_PRELOAD="$HELD" VELMOR_HELD_WAIT="$WS_DIR/held")
ws_start_app "$PROGRAM"
until [ -e "$WS_DIR/held/holding" ]; do
  ws_alive "$WS_APP_PID" || ws_fail "the program ended before it went to sleep"
  ws_in_time || ws_fail "the program never went to sleep"
  sleep 0.05
done
kill -TERM "$WS_APP_PID"
touch "$WS_DIR/held/release"
while ws_alive "$WS_APP_PID"; do
  ws_in_time || ws_fail "the close signal sent as the program went to sleep was lost: it still runs"
  sleep 0.1
done
status=0
wait "$WS_APP_PID" || status=$?
WS_APP_PID=
[ $status = 0 ] || ws_fail "closed by a signal, the program ended with status $status"
[ ! -s "$WS_DIR/stderr" ] || ws_fail "closed by a signal, the program wrote: $(cat "$WS_DIR/stderr")"
echo "a close signal as the program goes to sleep: ok"
