#!/usr/bin/env bash
# Regenerates every generated file into a scratch folder and fails when the
# committed copy differs, so generated data never drifts from its sources.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for gen in tools/gen-*.sh; do
  [ -e "$gen" ] || continue
  bash "$gen" --check || status=1
done
exit $status
