#!/bin/bash
# Times our psychrometric procedures (saturation pressure, humidity ratio,
# dew point, wet bulb) and Colebrook next to PsychroLib and python3-fluids in
# the same run and prints the ratios, at two levels: the model's hook alone
# (SI inputs already coerced: body, re-check and outputs; the `native`
# benchmarks) and a whole solve_json (request JSON, unit coercion, the hook,
# the answer JSON). Installs the peers for this run only if they are missing:
# python3-fluids through apt-get, psychrolib through npm into a scratch
# directory. Usage: bench/peers/side_by_side.sh [build-dir]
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

keys='colebrook_friction_factor|saturation_vapour_pressure|humidity_ratio_from_relative_humidity|dew_point_temperature|wet_bulb_temperature'
ours=$("$build/bench/bench_thermofluids" --benchmark_filter="^(native|solve_request)/($keys)\$" \
  --benchmark_format=json --benchmark_min_time=0.3 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null)
fluids=$(/usr/bin/python3 "$here/fluids_bench.py")
psychro=$(NODE_PATH="$scratch/node_modules" node "$here/psychrolib_bench.js")

OURS="$ours" FLUIDS="$fluids" PSYCHRO="$psychro" /usr/bin/python3 - <<'PY'
import json, os
ours = {}
for b in json.loads(os.environ["OURS"])["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    level, key = b["run_name"].split("/")[:2]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6}[b["time_unit"]]
    ours[(level, key)] = b["real_time"] * scale
peers = {**{k: ("python3-fluids", v) for k, v in json.loads(os.environ["FLUIDS"]).items()},
         **{k: ("PsychroLib (node)", v) for k, v in json.loads(os.environ["PSYCHRO"]).items()}}
targets = {"wet_bulb_temperature": 3.0, "dew_point_temperature": 5.0, "humidity_ratio_from_relative_humidity": 5.0,
           "saturation_vapour_pressure": 5.0}
print(f"{'procedure':38} {'peer':>10} {'ours: hook':>11} {'ratio':>6} {'target':>7} "
      f"{'ours: solve_json':>17} {'ratio':>6}  peer")
for key in ("saturation_vapour_pressure", "humidity_ratio_from_relative_humidity", "dew_point_temperature",
            "wet_bulb_temperature", "colebrook_friction_factor"):
    name, theirs = peers[key]
    hook, whole = ours[("native", key)], ours[("solve_request", key)]
    target = f"<= {targets[key]:g}" if key in targets else "-"
    print(f"{key:38} {theirs / 1000:7.2f} us {hook / 1000:8.2f} us {hook / theirs:6.2f} {target:>7} "
          f"{whole / 1000:14.2f} us {whole / theirs:6.2f}  {name}")
print("ratio: our time / the peer's time (medians of three runs for ours); peers: one library call on native")
print("floats at their shipped tolerances")
PY
