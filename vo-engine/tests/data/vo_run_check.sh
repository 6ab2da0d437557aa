#!/bin/sh
# Feeds the request lines of vo_run_input.txt to the engine's test driver,
# with PACK and PACK_BAD standing for the fixture packs beside this script,
# and checks the answers: the first nine lines as vo_run_expected.txt has
# them, then one error line for the line that is not JSON. The driver's
# whole output is left in vo_run_output.txt in the working directory.
# Usage: vo_run_check.sh <path of vo-run>
set -eu
driver=$1
data=$(cd "$(dirname "$0")" && pwd)
sed -e "s|PACK_BAD|$data/bad.pack.json|" -e "s|PACK|$data/fixture.pack.json|" "$data/vo_run_input.txt" \
  | "$driver" >vo_run_output.txt
head -n 9 vo_run_output.txt | diff "$data/vo_run_expected.txt" -
test "$(wc -l <vo_run_output.txt)" -eq 10
tail -n 1 vo_run_output.txt | grep -q '^{"error":"not a JSON request: '
