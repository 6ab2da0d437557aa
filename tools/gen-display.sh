#!/usr/bin/env bash
# Regenerates the thermofluids display data document and the model index
# document from the pack document and the display tables. With --check it
# writes into a scratch folder and fails when a committed document differs.
set -euo pipefail
cd "$(dirname "$0")/.."
display=thermofluids/src/thermofluids.display.json
index=desktop/src/model_index.json
if [ "${1:-}" = "--check" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  PYTHONHASHSEED=0 python3 thermofluids/gen/gen_display.py "$tmp/display.json" "$tmp/index.json"
  status=0
  for pair in "$tmp/display.json:$display" "$tmp/index.json:$index"; do
    if ! cmp -s "${pair%%:*}" "${pair#*:}"; then
      echo "gen-display: ${pair#*:} is out of date; run tools/gen-display.sh and commit the result" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "gen-display: $display and $index are up to date"
  exit $status
else
  PYTHONHASHSEED=0 python3 thermofluids/gen/gen_display.py "$display" "$index"
fi
