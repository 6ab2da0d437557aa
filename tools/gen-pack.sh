#!/usr/bin/env bash
# Regenerates the thermofluids capability pack document from its source tables.
# With --check it writes into a scratch folder and fails when the committed
# document differs from what the tables give.
set -euo pipefail
cd "$(dirname "$0")/.."
out=thermofluids/src/thermofluids.pack.json

# The stored rearrangements are sympy's output, and other sympy releases word
# (and time) them differently: the committed document was made with sympy 1.14.
# The check compares bytes only under that release; elsewhere it says so and
# passes, and regenerating is refused rather than rewriting every form.
wanted=1.14
found=$(python3 -c 'import sympy, sys; sys.stdout.write(sympy.__version__)' 2>/dev/null || true)
case "$found" in
  "$wanted"|"$wanted".*) ;;
  *)
    if [ "${1:-}" = "--check" ]; then
      echo "gen-pack: check skipped: python3 has sympy '${found:-none}', the document was generated with sympy $wanted"
      exit 0
    fi
    echo "gen-pack: needs python3 with sympy $wanted (found '${found:-none}')" >&2
    exit 1
    ;;
esac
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
