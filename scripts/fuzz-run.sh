#!/usr/bin/env bash
# Runs the fuzz targets of a fuzzing build, each for a time budget, starting
# from the seed corpora committed under fuzz/corpus/.
#
#   scripts/fuzz-run.sh BUILD_DIR SECONDS [PARALLEL] [TARGET...]
#
# Inputs that libFuzzer finds interesting go to BUILD_DIR/fuzz-corpus/<target>
# (the committed seeds are only read); a crash leaves its input in
# BUILD_DIR/fuzz-artifacts/<target>/ and makes the script fail. Each target's
# log is BUILD_DIR/fuzz-logs/<target>.log; the summary line gives the number
# of executions.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?build directory}
seconds=${2:?seconds per target}
parallel=${3:-1}
shift $(( $# < 3 ? $# : 3 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

source scripts/sanitizer-env.sh
mkdir -p "$build/fuzz-logs"

run_one() {
  local name=$1
  local bin="$build/fuzz/${name}_fuzz"
  local work="$build/fuzz-corpus/$name" crashes="$build/fuzz-artifacts/$name"
  local log="$build/fuzz-logs/$name.log"
  mkdir -p "$work" "$crashes"
  # -timeout: one input running this long counts as a hang; -rss_limit_mb
  # bounds memory, as the engine bounds every size itself.
  if "$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no failure"
  else
    echo "fuzz $name: FAILED (log: $log)"
    tail -n 40 "$log"
    return 1
  fi
}

status=0
pids=()
names=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
