#!/usr/bin/env bash
# A session bus that takes connections and never answers: the window still
# appears within seconds (the bus is asked for a bounded time and then
# left alone), and standard error says why the bus is not used.
#
# usage: session_bus_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: session_bus_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools python3

ws_start_x

# The stand-in bus: accepts every connection, keeps it open, says nothing,
# and notes each connection in a file.
python3 -c '
import os, socket, sys
path, log = sys.argv[1], sys.argv[2]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(path)
s.listen(16)
kept = []
while True:
    c, _ = s.accept()
    kept.append(c)
    with open(log, "a") as f:
        f.write("connection\n")
' "$WS_DIR/bus" "$WS_DIR/bus.log" &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; ws_cleanup' EXIT
until [ -S "$WS_DIR/bus" ]; do
  ws_in_time || ws_fail "the stand-in bus did not start"
  sleep 0.1
done

WS_APP_ENV=(DBUS_SESSION_BUS_ADDRESS="unix:path=$WS_DIR/bus")
start=$SECONDS
ws_start_app "$PROGRAM"
ws_wait_window
ws_wait '^page home$'
elapsed=$((SECONDS - start))
[ -s "$WS_DIR/bus.log" ] || ws_fail "the program never connected to the session bus"
grep -q "session bus (unix:path=$WS_DIR/bus) does not answer" "$WS_DIR/stderr" ||
  ws_fail "standard error does not say that the session bus does not answer"
ws_stop_app || ws_fail "the program did not end cleanly"
echo "a silent session bus: the window appeared after ${elapsed} s: ok"
