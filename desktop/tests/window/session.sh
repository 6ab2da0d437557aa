# Helpers for driving the desktop program in a real window on a private X
# server (sourced by the window tests and the window benchmark).
#
# The program runs with a fresh, empty HOME and XDG folders and a clean
# environment, on an Xvfb display chosen by the server itself (-displayfd),
# so nothing depends on a desktop session or on a fixed display number.
# With VELMOR_TEST_STATE set, the program writes what it shows to that file
# after each frame in which it changed (one "name values..." line per fact);
# the helpers poll that file rather than sleeping for fixed times.

# The run's own limit for the whole session in seconds: the test's TIMEOUT,
# which its registration passes as WS_LIMIT. Every wait lasts as long as
# that limit leaves (less a few seconds to report a failure and clean up):
# a busy machine makes a session slower, and no wait fails on a time of its
# own.
WS_LIMIT=${WS_LIMIT:-900}
WS_END=$((SECONDS + WS_LIMIT - 15))

# True while the session's limit leaves time to wait.
ws_in_time() { [ "$SECONDS" -lt "$WS_END" ]; }

ws_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${WS_DIR:-}" ]; then
    [ -f "$WS_DIR/state" ] && { echo "--- shown state:" >&2; cat "$WS_DIR/state" >&2; }
    [ -f "$WS_DIR/stderr" ] && { echo "--- program's standard error:" >&2; cat "$WS_DIR/stderr" >&2; }
  fi
  exit 1
}

ws_need_tools() {
  local t missing=()
  for t in Xvfb xdotool python3 "$@"; do command -v "$t" >/dev/null 2>&1 || missing+=("$t"); done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh installs them)" >&2
    exit 1
  fi
}

# True while the process runs (a finished child not yet waited for is not
# running).
ws_alive() {
  [ -n "${1:-}" ] && [ -r "/proc/$1/stat" ] && ! awk '{ exit ($3 == "Z" ? 0 : 1) }' "/proc/$1/stat" 2>/dev/null
}

ws_cleanup() {
  if ws_alive "${WS_APP_PID:-}"; then
    kill -KILL "$WS_APP_PID" 2>/dev/null || true
    wait "$WS_APP_PID" 2>/dev/null || true
  fi
  if ws_alive "${WS_XVFB_PID:-}"; then
    kill -TERM "$WS_XVFB_PID" 2>/dev/null || true
    wait "$WS_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${WS_DIR:-}" ] && [ -z "${WS_KEEP:-}" ]; then rm -rf "$WS_DIR"; fi
}

# Makes the scratch folder, the fresh home and XDG folders, and starts Xvfb.
ws_start_x() {
  WS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmor-window.XXXXXX")
  trap ws_cleanup EXIT
  mkdir -p "$WS_DIR/home" "$WS_DIR/xdg/config" "$WS_DIR/xdg/cache" "$WS_DIR/xdg/data" \
    "$WS_DIR/xdg/state" "$WS_DIR/xdg/runtime" "$WS_DIR/cwd" "$WS_DIR/bin"
  chmod 700 "$WS_DIR/xdg/runtime"
  # A stand-in for dbus-launch that leaves a mark when anything starts it.
  printf '#!/bin/sh\necho "$0 $*" >> "%s/dbus-launch-ran"\nexit 1\n' "$WS_DIR" > "$WS_DIR/bin/dbus-launch"
  chmod +x "$WS_DIR/bin/dbus-launch"
  # -noreset: the server keeps its state (the keyboard map below) when its
  # last client leaves, as between two program starts.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$WS_DIR/display" 2>"$WS_DIR/xvfb.log" &
  WS_XVFB_PID=$!
  while ws_in_time; do
    [ -s "$WS_DIR/display" ] && break
    ws_alive "$WS_XVFB_PID" || ws_fail "Xvfb did not start: $(cat "$WS_DIR/xvfb.log")"
    sleep 0.1
  done
  [ -s "$WS_DIR/display" ] || ws_fail "Xvfb reported no display"
  WS_DISPLAY=":$(head -n1 "$WS_DIR/display")"
  export DISPLAY="$WS_DISPLAY"  # for xdotool; the program gets its own environment
  ws_map_keys degree || ws_fail "the keyboard map of the X server could not be changed"
}

# Gives characters beyond ASCII that the tests type (by keysym name) keys of
# their own in the private server's keyboard map, so that xdotool types them
# like any other key. Without such a key xdotool maps a spare key code to
# the character only for the moment it types it and restores the map at
# once; a busy program reads the key after that and the character is lost.
ws_map_keys() {
  python3 - "$@" <<'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
if not display:
    sys.exit(1)
low, high = ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
per_key = ctypes.c_int()
count = high.value - low.value + 1
syms = x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_key))
# Keys the tests never press and that are no modifiers (a key code the
# server's keyboard has no key for keeps no keysym).
spare = {x.XStringToKeysym(name) for name in (b"Pause", b"Menu", b"Print")}
keycodes = [low.value + k for k in range(count) if syms[k * per_key.value] in spare]
wanted = [x.XStringToKeysym(name.encode()) for name in sys.argv[1:]]
if not all(wanted) or len(keycodes) < len(wanted):
    sys.exit(1)
for keycode, keysym in zip(keycodes, wanted):
    x.XChangeKeyboardMapping(display, keycode, 1, (ctypes.c_ulong * 1)(keysym), 1)
x.XSync(display, 0)
EOF
}

# Starts the program (path, then its arguments) with a clean environment.
# Extra variables for the program: WS_APP_ENV=(NAME=value ...).
ws_start_app() {
  local program=$1
  shift
  rm -f "$WS_DIR/state"
  (
    cd "$WS_DIR/cwd"
    exec env -i PATH="$WS_DIR/bin:/usr/bin:/bin" LANG=C.UTF-8 DISPLAY="$WS_DISPLAY" \
      HOME="$WS_DIR/home" XDG_CONFIG_HOME="$WS_DIR/xdg/config" XDG_CACHE_HOME="$WS_DIR/xdg/cache" \
      XDG_DATA_HOME="$WS_DIR/xdg/data" XDG_STATE_HOME="$WS_DIR/xdg/state" \
      XDG_RUNTIME_DIR="$WS_DIR/xdg/runtime" VELMOR_TEST_STATE="$WS_DIR/state" "${WS_APP_ENV[@]}" \
      "$program" "$@"
  ) >"$WS_DIR/stdout" 2>"$WS_DIR/stderr" &
  WS_APP_PID=$!
}

# Waits until the program's window exists; sets WS_WIN. The search is asked
# again until the time is up: one search can fail outright while windows come
# and go as the program starts (a window gone while the search reads it).
ws_wait_window() {
  while :; do
    WS_WIN=$(xdotool search --onlyvisible --name '^Velmor' 2>/dev/null | head -n1) || WS_WIN=
    [ -n "$WS_WIN" ] && return 0
    ws_in_time || ws_fail "the window did not appear"
    sleep 0.2
  done
}

# True when grep with the flags in $1 finds each of the other arguments in
# the shown state now.
ws_state_has() {
  local flags=$1 what
  shift
  [ -f "$WS_DIR/state" ] || return 1
  for what in "$@"; do grep "$flags" -- "$what" "$WS_DIR/state" || return 1; done
}

# Waits until grep with the flags in $1 finds each of the other arguments in
# the shown state.
ws_wait_grep() {
  while :; do
    ws_state_has "$@" && return 0
    ws_alive "$WS_APP_PID" || ws_fail "the program ended while waiting for: ${*:2}"
    ws_in_time || ws_fail "the session's limit of $WS_LIMIT s ran out waiting for: ${*:2}"
    sleep 0.05
  done
}

# Waits until every given extended regular expression matches a line of the
# shown state.
ws_wait() { ws_wait_grep -qE "$@"; }

# Waits until every given text is a whole line of the shown state (texts
# compared as they are, not as patterns).
ws_wait_line() { ws_wait_grep -qxF "$@"; }

# The first field after the name of the state line "NAME ...".
ws_value() { sed -n "s/^$1 //p" "$WS_DIR/state" | head -n1; }

# Clicks the middle of the item the state reports as "item NAME x y w h ...".
ws_click() {
  local x y w h
  read -r x y w h < <(sed -n "s/^item $1 \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\) \([0-9.-]*\).*/\1 \2 \3 \4/p" \
    "$WS_DIR/state" | head -n1)
  [ -n "${h:-}" ] || ws_fail "no item $1 in the shown state"
  xdotool mousemove --window "$WS_WIN" $(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
    'BEGIN { printf "%d %d", x + w / 2, y + h / 2 }') click 1
}

# Real key events (XTEST) to the window under the pointer.
ws_type() { xdotool type --delay "${WS_TYPE_DELAY:-30}" -- "$1"; }

# The text a box holds by the shown state: the rest of its line "NAME TEXT"
# (NAME such as "question", "search" or "input rho"); empty when there is
# no such line.
ws_box() {
  awk -v name="$1 " 'index($0, name) == 1 { print substr($0, length(name) + 1); exit }' "$WS_DIR/state" 2>/dev/null
}

# Waits until the box NAME holds TEXT (status 0), or until it has stood
# still holding something else while the program drew no frame for a
# second and a half, or for five seconds whatever it drew (status 1): the
# keys it has are all handled, and some were lost. A slow program only
# makes the caller type again.
ws_box_holds() {
  local name=$1 text=$2 now frames last='' last_frames='' still=0 quiet=0
  while :; do
    now=$(ws_box "$name")
    [ "$now" = "$text" ] && return 0
    frames=$(ws_value frames)
    if [ "$now" = "$last" ]; then
      still=$((still + 1))
      if [ "$frames" = "$last_frames" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    else
      still=0
      quiet=0
    fi
    last=$now
    last_frames=$frames
    # Polled every twentieth of a second (at least).
    [ $quiet -lt 30 ] && [ $still -lt 100 ] || return 1
    ws_alive "$WS_APP_PID" || ws_fail "the program ended while \"$text\" was typed into $name"
    ws_in_time || return 1
    sleep 0.05
  done
}

# Replaces the text of the box drawn as item ITEM (shown in the state as
# NAME) by TEXT, typed with real key events, and returns once the box holds
# exactly TEXT. The box is clicked first unless it already has the text
# cursor. A key can be lost on a busy machine (a character with no key of
# its own is typed through a key code remapped for a moment): the text is
# then selected and typed again, more slowly, a few times before the test
# fails with "typing lost". A test never judges the program's reply to text
# it did not receive.
ws_type_into() {
  local item=$1 name=$2 text=$3 delay
  for delay in ${WS_TYPE_DELAY:-30} 80 200; do
    grep -qE "^item $item .* active( focused)?\$" "$WS_DIR/state" || ws_click "$item"
    ws_wait "^item $item .* active( focused)?\$"
    ws_chord ctrl a
    WS_TYPE_DELAY=$delay ws_type "$text"
    ws_box_holds "$name" "$text" && return 0
  done
  ws_fail "typing lost: \"$text\" was typed into $item, which holds \"$(ws_box "$name")\""
}

# Types TEXT at the text cursor (nothing selected or replaced) and returns
# once the box NAME holds WANT. Typed again while the box still holds what
# it held before (the keys never arrived); otherwise, and after a few
# tries, the test fails with "typing lost".
ws_type_more() {
  local name=$1 text=$2 want=$3 before delay
  before=$(ws_box "$name")
  for delay in ${WS_TYPE_DELAY:-30} 80 200; do
    WS_TYPE_DELAY=$delay ws_type "$text"
    ws_box_holds "$name" "$want" && return 0
    [ "$(ws_box "$name")" = "$before" ] || break
  done
  ws_fail "typing lost: \"$text\" was typed at the text cursor of $name, which holds \"$(ws_box "$name")\""
}

ws_key() { xdotool key --delay 60 "$@"; }
# A key with a modifier held around it, long enough to be seen in a frame.
ws_chord() { xdotool keydown "$1" sleep 0.1 key "$2" sleep 0.1 keyup "$1"; }

# Presses the chord MOD KEY until every other argument (an extended regular
# expression) matches a line of the shown state: when the program has drawn
# frames after it (ws_settle) and the state is not there, the chord is
# pressed again, a few times; then the wait goes on as ws_wait's. Only for
# chords that do the same when pressed twice (Ctrl+K: the search box takes
# the keyboard; Ctrl+A: all is selected), never for one such as Ctrl+V.
ws_chord_until() {
  local mod=$1 key=$2 try
  shift 2
  for try in 1 2 3 4 5; do
    ws_chord "$mod" "$key"
    ws_settle
    ws_state_has -qE "$@" && return 0
  done
  ws_wait "$@"
}

# Selects the whole text of the box drawn as item ITEM, which has the text
# cursor, and returns once the shown state has all of it selected
# ("selection ITEM 0 N N"): what Ctrl+V replaces next. Ctrl+A is pressed
# again while it is not (selecting all twice selects all).
ws_select_all() {
  ws_chord_until ctrl a "^selection $1 0 ([0-9]+) \\1\$"
}

# Waits until the program has drawn frames after everything sent to it so
# far: the pointer (over the window) is moved by a pixel and back, events
# the program draws frames for, and the frame count must then go up by at
# least three. For checks that something did not happen after an action:
# they then read a frame drawn after it.
ws_settle() {
  local before
  before=$(ws_value frames)
  xdotool mousemove_relative 1 0 sleep 0.05 mousemove_relative -- -1 0
  while [ "$(ws_value frames)" -lt $((before + 3)) ]; do
    ws_alive "$WS_APP_PID" || ws_fail "the program ended while settling"
    ws_in_time || ws_fail "the program drew no frame after the pointer moved"
    sleep 0.05
  done
}

# Ends the program as a window manager would (SIGTERM closes the window);
# returns its exit status.
ws_stop_app() {
  kill -TERM "$WS_APP_PID" 2>/dev/null || true
  while ws_in_time; do
    ws_alive "$WS_APP_PID" || break
    sleep 0.1
  done
  local status=0
  wait "$WS_APP_PID" || status=$?
  WS_APP_PID=
  return $status
}
