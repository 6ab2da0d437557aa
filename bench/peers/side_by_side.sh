#!/bin/bash
# Times our Colebrook, dew point and wet bulb (solve_json, end to end) next to
# python3-fluids' Colebrook and PsychroLib's dew point and wet bulb in the same
# run, and prints the ratios. Installs the peers for this run only if they
# are missing: python3-fluids through apt-get, psychrolib through npm into a
# scratch directory. Usage: bench/peers/side_by_side.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}

cmake --build "$build" --target bench_thermofluids >/dev/null

if ! /usr/bin/python3 -c 'import fluids' 2>/dev/null; then
  apt-get install -y -qq python3-fluids >/dev/null
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm init -y >/dev/null && npm install --silent psychrolib >/dev/null)

ours=$("$build/bench/bench_thermofluids" \
  --benchmark_filter='solve_request/(colebrook_friction_factor|dew_point_temperature|wet_bulb_temperature)$' \
  --benchmark_format=json --benchmark_min_time=0.3 2>/dev/null)
fluids=$(/usr/bin/python3 "$here/fluids_bench.py")
psychro=$(NODE_PATH="$scratch/node_modules" node "$here/psychrolib_bench.js")

OURS="$ours" FLUIDS="$fluids" PSYCHRO="$psychro" /usr/bin/python3 - <<'PY'
import json, os
ours = {b["name"].split("/")[1]: b["real_time"] for b in json.loads(os.environ["OURS"])["benchmarks"]
        if b.get("time_unit") == "ns"}
peers = {**{k: ("python3-fluids", v) for k, v in json.loads(os.environ["FLUIDS"]).items()},
         **{k: ("PsychroLib (node)", v) for k, v in json.loads(os.environ["PSYCHRO"]).items()}}
print(f"{'procedure':28} {'ours (solve_json)':>18} {'peer':>18} {'peer / ours':>12}  peer")
for key in ("colebrook_friction_factor", "dew_point_temperature", "wet_bulb_temperature"):
    name, theirs = peers[key]
    print(f"{key:28} {ours[key] / 1000:15.2f} us {theirs / 1000:15.2f} us {theirs / ours[key]:12.2f}  {name}")
print("ours: a whole solve (request JSON, unit coercion, counted runtime arithmetic, the re-check, answer JSON);")
print("peers: one library call on native floats at their shipped tolerances")
PY
