#!/usr/bin/env bash
# The thread part of continuous integration: one clang build with
# ThreadSanitizer of the engine, the model, the desktop and the tests that
# start threads (every desktop test, the engine's and the model's test files
# that start threads or helper threads, the self-test, the driver; see
# velmor_thread_tests in cmake/sanitizers.cmake), and any data race it
# reports fails the test. The intercepted calls that the uninstrumented
# system libraries rendering figures make from their own code are ignored
# (scripts/tsan.supp, with the reason); this program's code is always
# checked.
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
