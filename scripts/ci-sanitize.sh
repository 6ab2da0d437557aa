#!/usr/bin/env bash
# The sanitizer part of continuous integration: one clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer of the engine, the model,
# the desktop and their tests plus the fuzz targets; every test runs under
# the sanitizers, then each fuzz target runs over its seed corpus for a
# short time.
#
#   scripts/ci-sanitize.sh [BUILD_DIR]    (default build-sanitize)
# FUZZ_SECONDS (default 20) sets the time per fuzz target, FUZZ_TARGETS picks
# some of them (default all), JOBS the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-sanitize}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
seconds=${FUZZ_SECONDS:-20}

source scripts/sanitizer-env.sh

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Left out here: the real-window sessions (their GL and X libraries are not
# instrumented).
(cd "$build" && ctest --output-on-failure -j "$jobs" -E '^velmor_window_.*$')
bash scripts/fuzz-run.sh "$build" "$seconds" "$jobs" ${FUZZ_TARGETS:-}
