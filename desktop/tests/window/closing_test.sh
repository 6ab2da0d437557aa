#!/usr/bin/env bash
# Closing the window while work runs: the program is closed (as a window
# manager closes it) at once and at a few moments after its first frame,
# while the engine warms up, a question is read and its compute with figures
# runs. Every close ends with status 0, no signal and nothing on standard
# error.
#
# usage: closing_test.sh PROGRAM
set -euo pipefail
PROGRAM=$(realpath "${1:?usage: closing_test.sh PROGRAM}")
source "$(dirname "$0")/session.sh"
ws_need_tools

ws_start_x

for delay in 0 0 0.02 0.05 0.1 0.15 0.2 0.3 0.5 0.8; do
  ws_start_app "$PROGRAM" --ask 'Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
  ws_wait '^frames [0-9]+$'
  sleep "$delay"
  status=0
  ws_stop_app || status=$?
  [ $status = 0 ] || ws_fail "closed $delay s after the first frame, the program ended with status $status"
  [ ! -s "$WS_DIR/stderr" ] || ws_fail "closed $delay s after the first frame, the program wrote: $(cat "$WS_DIR/stderr")"
done
echo "closing while work runs: ok"
