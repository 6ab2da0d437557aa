#!/bin/sh
# The pack check against a python3 that cannot run it (another sympy
# release, or none): under CI=true it fails and says what is missing;
# elsewhere it skips with a warning and passes. A stand-in python3 first on
# the PATH plays each case.
# Usage: gen_pack_ci_check.sh <source folder>
set -eu
src=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
run() {  # <stand-in python3 body> <CI value>; prints the status, then the output
  printf '#!/bin/sh\n%s\n' "$1" >"$bin/python3"
  chmod +x "$bin/python3"
  set +e
  out=$(CI=$2 PATH="$bin:$PATH" bash "$src/tools/gen-pack.sh" --check 2>&1)
  status=$?
  set -e
  printf '%s\n%s\n' "$status" "$out"
}
other='printf 1.12.1'
none='echo "No module named sympy" >&2; exit 1'

r=$(run "$other" true)
test "$(echo "$r" | head -n 1)" != 0
echo "$r" | grep -q 'sympy 1.14' && echo "$r" | grep -q '1.12.1'

r=$(run "$none" true)
test "$(echo "$r" | head -n 1)" != 0
echo "$r" | grep -q 'sympy 1.14' && echo "$r" | grep -q 'no sympy'

r=$(run "$other" false)
test "$(echo "$r" | head -n 1)" = 0
echo "$r" | grep -q 'SKIPPED'
