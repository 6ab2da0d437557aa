#!/bin/sh
# Loads the installed thermofluids model into the engine's test driver and
# checks that its native procedures answer through it: a solve of the
# log-mean temperature difference and a documented question of it, then the
# refusals of a model name that is not installed and of a name that is no text.
# Usage: vo_run_model_check.sh <path of vo-run>
set -eu
driver=$1
printf '%s\n' \
  '{"op":"load","model":"thermofluids"}' \
  '{"op":"solve","request":{"key":"lmtd","inputs":{"Th_in":"150 °C","Th_out":"90 °C","Tc_in":"30 °C","Tc_out":"70 °C","arrangement":"counterflow"}}}' \
  '{"op":"ask","question":"Counterflow LMTD: Th_in = 150 °C, Th_out = 90 °C, Tc_in = 30 °C, Tc_out = 70 °C"}' \
  '{"op":"load","model":"no_such_model"}' \
  '{"op":"load","model":7}' \
  | "$driver" >vo_run_model_output.txt
line() { sed -n "$1p" vo_run_model_output.txt; }
test "$(wc -l <vo_run_model_output.txt)" -eq 5
test "$(line 1)" = '{"loaded":true}'
line 2 | grep -q '^{"outcome":"SOLVED",'
line 2 | grep -q '"solved_for":"lmtd"'
line 3 | grep -q '"outcome":"SOLVED"'
line 3 | grep -q '"capability":"lmtd"'
test "$(line 4)" = '{"error":"no installed model is called no_such_model"}'
test "$(line 5)" = '{"error":"load needs a \"model\" text or a \"path\" text"}'
