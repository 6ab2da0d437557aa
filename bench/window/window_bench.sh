#!/usr/bin/env bash
# The real window under Xvfb: time from start to the first painted frame,
# resident memory after start and after 20 questions, how far the window
# lags behind typing, and the CPU the program uses while idle for 10 s. A
# measurement, not a test.
#
# usage: bench/window/window_bench.sh [PROGRAM]   (default: build/velmor-thermofluids)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velmor-thermofluids}")
source "$ROOT/desktop/tests/window/session.sh"
ws_need_tools
[ -x "$PROGRAM" ] || ws_fail "no program at $PROGRAM (build it first)"

rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$WS_APP_PID/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

ws_start_x
start_ns=$(date +%s%N)
ws_start_app "$PROGRAM"
# The state file is first written right after the first frame is swapped.
while [ ! -s "$WS_DIR/state" ]; do
  ws_alive "$WS_APP_PID" || ws_fail "the program ended before its first frame"
  sleep 0.005
done
first_ms=$((($(date +%s%N) - start_ns) / 1000000))
ws_wait_window
ws_wait '^item question '
sleep 2  # let the start-up work (engine warm-up) finish before measuring
rss_start=$(rss_mib)

questions=(
  'Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s'
  'Reynolds number: rho = 1000 kg/m^3, v = 2 m/s, D = 0.1 m, mu = 0.001 Pa*s'
  'Churchill-Bernstein correlation: Re = 10000, Pr = 0.7'
  'Churchill-Chu correlation: Ra = 1000000000, Pr = 0.71'
  'Dew point temperature: T = 25 °C, RH = 60%'
  'Equivalence ratio of methane: afr = 20'
  'Gnielinski correlation: Re = 50000, Pr = 5, f = 0.021'
  'Humidity ratio: T = 30 °C, RH = 50%, P = 101325 Pa'
  'Pin fin efficiency: h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm, L = 50 mm'
  'Saturation vapour pressure of water: T = 25 °C'
  'What is the stoichiometric air-fuel ratio of methane?'
  'Wet bulb temperature: T = 30 °C, RH = 40%, P = 101325 Pa'
)
WS_TYPE_DELAY=${WS_TYPE_DELAY:-12}
for ((i = 0; i < 20; i++)); do
  q=${questions[i % ${#questions[@]}]}
  ws_click question
  ws_wait '^item question .* active$'
  ws_chord ctrl a
  ws_type "$q"
  ws_key Return
  ws_wait "^questions $((i + 1))\$" '^asking 0$'
  # A reading that opened a capability computes it; wait for that too.
  if grep -q '^busy 1$' "$WS_DIR/state"; then ws_wait '^busy 0$'; fi
done
sleep 1
rss_questions=$(rss_mib)

# Typing at a user's pace (40 ms a key): how long after the last key the
# window shows the whole text, in the question box and in the search box
# (where every text is searched as it is typed).
typing_lag_ms() {
  local box=$1 line=$2 text=$3 t0
  ws_click "$box"
  ws_wait "^item $box .* active\$"
  ws_chord ctrl a
  ws_key BackSpace
  WS_TYPE_DELAY=40 ws_type "$text"
  t0=$(date +%s%N)
  while ! grep -qxF "$line $text" "$WS_DIR/state"; do
    ws_in_time || ws_fail "the $box box never showed the text typed"
    sleep 0.005
  done
  echo $((($(date +%s%N) - t0) / 1000000))
}
typed='what is the heat transfer rate through a plane wall of brick'
lag_question=$(typing_lag_ms question question "$typed")
lag_search=$(typing_lag_ms search search "$typed")

# Idle: the pointer parked outside the window, nothing typed.
xdotool mousemove 5 5
sleep 1
hz=$(getconf CLK_TCK)
app0=$(cpu_ticks "$WS_APP_PID")
x0=$(cpu_ticks "$WS_XVFB_PID")
t0=$(date +%s%N)
sleep 10
app1=$(cpu_ticks "$WS_APP_PID")
x1=$(cpu_ticks "$WS_XVFB_PID")
t1=$(date +%s%N)
secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) / 1e9 }')
idle_app=$(awk -v t="$((app1 - app0))" -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.2f s (%.1f %% of a core)", t / hz, 100 * t / hz / s }')
idle_x=$(awk -v t="$((x1 - x0))" -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.2f s (%.1f %% of a core)", t / hz, 100 * t / hz / s }')
ws_stop_app || true

echo "window benchmark ($(nproc) cores, Xvfb $WS_DISPLAY, Mesa software GL)"
echo "  first painted frame:        ${first_ms} ms after start"
echo "  resident memory after start: ${rss_start} MiB"
echo "  after 20 questions:          ${rss_questions} MiB"
echo "  typing 60 keys at 40 ms:     whole text shown ${lag_question} ms (question box), ${lag_search} ms (search box) after the last key"
echo "  CPU while idle for ${secs} s: program ${idle_app}; X server ${idle_x}"
