#!/usr/bin/env bash
# The question reader's instruction budget, counted by callgrind on the
# engine test driver (vo-run) on one core.
#
#   bash bench/reader_instructions.sh [VO_RUN] [PACK_JSON]
#
# VO_RUN defaults to build/vo-run, PACK_JSON to the thermofluids pack of this
# tree (thermofluids/src/thermofluids.pack.json); the questions come from it.
#
# What is counted:
# - The questions: every documented question of the pack (its "forms", 207
#   of them, in their order), each asked as "Homework: " + the question, so
#   the reader reads past the heading before it finds the documented wording.
# - Start-up: the instructions of a whole vo-run process that loads the model
#   ({"op":"load","model":"thermofluids"}: the pack is read) and asks the
#   first question. The reader builds its search index lazily on its first
#   question, and no op builds it alone, so the first question is part of
#   start-up; it is about 1M of the roughly 200M (the index about 115M).
# - A question: (instructions of the process that asks all N questions after
#   the load - start-up) / (N - 1), the mean over the other questions.
# Each figure is a whole process: the driver's own work (reading the request
# lines, parsing them, writing each result object as one JSON line) is
# included. It is a few percent of a question (the result object is the
# reader's answer, which the driver only prints); no figures are drawn and
# no search op is sent. Both runs are pinned to one CPU (taskset), so the engine starts no
# helper threads and the counts do not depend on the machine's cores, and
# they get an empty environment but PATH (the environment's size moves the
# counts by some thousands); callgrind's counts are the same from run to run.
#
# The commit 0ef03b8 gives 206.3M / 745.2k by this count (745.6k with a
# shell's full environment). Budget: start-up at most 211M instructions
# (STARTUP_BUDGET), a question at most 755k (QUESTION_BUDGET). Exits 1 when either is over, 2 when it cannot measure.
# With READER_BENCH_KEEP=DIR the callgrind files stay in DIR (startup.out,
# questions.out) for callgrind_annotate --inclusive=yes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
vo_run="${1:-$root/build/vo-run}"
pack="${2:-$root/thermofluids/src/thermofluids.pack.json}"
startup_budget="${STARTUP_BUDGET:-211000000}"
question_budget="${QUESTION_BUDGET:-755000}"

fail() { echo "reader_instructions: $*" >&2; exit 2; }
command -v valgrind >/dev/null || fail "valgrind is not installed"
command -v python3 >/dev/null || fail "python3 is not installed"
command -v taskset >/dev/null || fail "taskset is not installed"
[ -x "$vo_run" ] || fail "no driver at $vo_run (build the vo-run target)"
[ -r "$pack" ] || fail "cannot read the pack $pack"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keep="${READER_BENCH_KEEP:-}"
out_dir="${keep:-$work}"
mkdir -p "$out_dir"

# The request lines: the load, then every documented question behind the heading.
python3 - "$pack" "$work/startup.jsonl" "$work/questions.jsonl" <<'PY'
import json, sys
pack = json.load(open(sys.argv[1], encoding="utf-8"))
questions = [f["q"] for f in pack.get("forms") or [] if isinstance(f, dict) and isinstance(f.get("q"), str)]
if len(questions) < 2:
    sys.exit("the pack has fewer than two documented questions")
load = json.dumps({"op": "load", "model": "thermofluids"})
asks = [json.dumps({"op": "ask", "question": "Homework: " + q}) for q in questions]
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write(load + "\n" + asks[0] + "\n")
with open(sys.argv[3], "w", encoding="utf-8") as f:
    f.write(load + "\n" + "\n".join(asks) + "\n")
PY

# Instructions of one run of the driver on the requests in $2; the callgrind
# file is $out_dir/$1.out. Every request must have its line and none an error.
count() {
  local name="$1" requests="$2"
  env -i PATH="$PATH" taskset -c 0 valgrind --tool=callgrind \
    --callgrind-out-file="$out_dir/$name.out" "$vo_run" <"$requests" >"$work/$name.replies" 2>"$work/$name.log" ||
    fail "the $name run failed: $(tail -n 3 "$work/$name.log")"
  local want got
  want=$(wc -l <"$requests")
  got=$(wc -l <"$work/$name.replies")
  [ "$want" = "$got" ] || fail "the $name run answered $got of $want requests"
  if grep -q '^{"error"' "$work/$name.replies"; then
    fail "the $name run refused a request: $(grep -m1 '^{"error"' "$work/$name.replies")"
  fi
  local refs
  refs=$(sed -n 's/.*I[[:space:]]*refs:[[:space:]]*\([0-9,]*\).*/\1/p' "$work/$name.log" | tr -d ,)
  [ -n "$refs" ] || fail "no instruction count in the $name run's log"
  echo "$refs"
}

startup=$(count startup "$work/startup.jsonl")
all=$(count questions "$work/questions.jsonl")
n=$(($(wc -l <"$work/questions.jsonl") - 1))
per_question=$(((all - startup) / (n - 1)))

verdict() { if [ "$1" -le "$2" ]; then echo "within"; else echo "OVER"; fi; }
awk -v s="$startup" -v b="$startup_budget" -v v="$(verdict "$startup" "$startup_budget")" \
  'BEGIN { printf "reader start-up: %d instructions (%.1fM), budget %.0fM: %s\n", s, s / 1e6, b / 1e6, v }'
awk -v q="$per_question" -v n="$((n - 1))" -v b="$question_budget" -v v="$(verdict "$per_question" "$question_budget")" \
  'BEGIN { printf "a question:      %d instructions (%.1fk, mean of %d), budget %.0fk: %s\n", q, q / 1e3, n, b / 1e3, v }'
if [ -n "$keep" ]; then echo "callgrind files kept in $keep (startup.out, questions.out)"; fi

[ "$startup" -le "$startup_budget" ] && [ "$per_question" -le "$question_budget" ]
