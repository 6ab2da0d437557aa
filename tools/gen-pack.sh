#!/usr/bin/env bash
# Regenerates the thermofluids capability pack document from its source tables.
# With --check it writes into a scratch folder and fails when the committed
# document differs from what the tables give.
set -euo pipefail
cd "$(dirname "$0")/.."
out=thermofluids/src/thermofluids.pack.json
if [ "${1:-}" = "--check" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  PYTHONHASHSEED=0 python3 thermofluids/gen/gen_pack.py "$tmp/pack.json"
  if ! cmp -s "$tmp/pack.json" "$out"; then
    echo "gen-pack: $out is out of date; run tools/gen-pack.sh and commit the result" >&2
    exit 1
  fi
  echo "gen-pack: $out is up to date"
else
  PYTHONHASHSEED=0 python3 thermofluids/gen/gen_pack.py "$out"
fi
