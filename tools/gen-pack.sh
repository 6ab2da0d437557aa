#!/usr/bin/env bash
# Regenerates the thermofluids capability pack document from its source tables.
# With --check it writes into a scratch folder and fails when the committed
# document differs from what the tables give.
set -euo pipefail
cd "$(dirname "$0")/.."
out=thermofluids/src/thermofluids.pack.json

# The stored rearrangements are sympy's output, and other sympy releases word
# (and time) them differently: the committed document was made with sympy 1.14.
# The check compares bytes only under that release. Without it the check
# cannot run: under continuous integration (CI=true) that is a failure, which
# says what is missing; elsewhere the check is skipped with a warning.
# Regenerating is refused rather than rewriting every form.
wanted=1.14
found=$(python3 -c 'import sympy, sys; sys.stdout.write(sympy.__version__)' 2>/dev/null || true)
case "$found" in
  "$wanted"|"$wanted".*) ;;
  *)
    have="python3 has ${found:+sympy $found}${found:-no sympy}"
    if [ "${1:-}" = "--check" ]; then
      if [ "${CI:-}" = "true" ]; then
        echo "gen-pack: check FAILED: it needs python3 with sympy $wanted, which made the document; $have" >&2
        exit 1
      fi
      echo "gen-pack: WARNING: check SKIPPED: it needs python3 with sympy $wanted, which made the document; $have" >&2
      exit 0
    fi
    echo "gen-pack: needs python3 with sympy $wanted ($have)" >&2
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
