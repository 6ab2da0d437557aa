#!/usr/bin/env bash
# The thread part of continuous integration: one clang build with
# ThreadSanitizer of the engine, the model, the desktop and their tests;
# every test runs under it (the pack loader, the search index, the desktop's
# workers, the self-test and the stand-in buses start threads), and any
# data race it reports fails the test. The races it reports inside the
# uninstrumented system libraries that render figures are suppressed in
# scripts/tsan.supp, each with its reason.
#
#   scripts/ci-tsan.sh [BUILD_DIR]    (default build-tsan)
# JOBS sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-tsan}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

source scripts/sanitizer-env.sh

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_TSAN=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Left out here: the real-window sessions (their GL and X libraries are not
# instrumented) and the generator's check (Python).
(cd "$build" && ctest --output-on-failure -j "$jobs" -E '^(velmor_window_.*|gen_pack_check_in_ci)$')
