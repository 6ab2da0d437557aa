#!/bin/sh
# A request line longer than the engine's request bound (1 MiB) is refused
# unread with solve_json's sentence, and the driver goes on with the next
# line; a line of exactly 1 MiB is read (and, being no JSON, is refused as
# such); a last line without a newline is answered too.
# Usage: vo_run_long_line_check.sh <path of vo-run>
set -eu
driver=$1
mib=1048576
{
  echo '{"op":"load","model":"thermofluids"}'
  head -c $((mib + 1)) /dev/zero | tr '\0' 'x'; echo
  head -c $mib /dev/zero | tr '\0' 'x'; echo
  printf '%s' '{"op":"load","model":"thermofluids"}'
} | "$driver" >vo_run_long_line_output.txt
line() { sed -n "$1p" vo_run_long_line_output.txt; }
test "$(wc -l <vo_run_long_line_output.txt)" -eq 4
test "$(line 2)" = '{"outcome":"INVALID_INPUT","message":"the request is 1048577 bytes long; a request may be at most 1 MiB (1048576 bytes).","value":null,"unit":null,"si":{}}'
line 3 | grep -q '^{"error":"not a JSON request: '
test "$(line 4)" = '{"loaded":true}'
