#!/usr/bin/python3
"""Runs a set of reader questions (default: thermofluids/tests/data/reader_wording.json)
through a vo-run binary and judges each answer the way the reader tests do:

  - a result's capability (solved or proposed as a form) must be one that
    gives the asked quantity;
  - every bound input may hold only numbers the question states for it;
  - a SOLVED result must have the asked target and the expected value
    (relative 1e-9), and the question must be completable at all;
  - a question marked must_solve must be SOLVED.

Prints the failures grouped by class and a tally per class, with the failing
questions counted by kind of fault: a wrong SOLVED answer (a capability that
does not give the asked quantity, another target, another value, a value the
question does not give, or a bound number it does not state), a form proposed
on a capability that does not give the asked quantity, a form binding a number
the question does not state for that input, and a question that must be
solved left unsolved. With --markdown, writes the failures as a Markdown
report instead of printing them.

With --register, prints instead the two registers that
thermofluids/tests/reader_wording_test.cpp keeps for the set (all of it,
whatever the split), as C++ initialiser text to paste there: the known gaps,
each with its present outcome (outcome, capability, target, solved value) and
its reason, and the questions marked must_solve that are not solved, each with
its present outcome (outcome, capability, target). The reasons are written by
hand: the ones already in the test file's gap registers are kept, a new gap
gets "not yet examined" until someone looks at it.

    tools/ask_question_set.py VO_RUN [--data FILE] [--dev | --heldout] [--markdown OUT | --register]
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys

CLASSES = {
    "a": "a stated value named as another quantity",
    "b": "a multiplier or fraction in words",
    "c": "asked quantity given only as its head noun",
    "d": "situation words contradicting the relation",
    "e": "wordings that must be solved (colon lists, Homework:, plain)",
    "f": "plainly worded controls that must be solved",
}
TOLERANCE = 1e-9
LEADING_NUMBER = re.compile(r"\s*([-+−]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)")


def close(a, b, tolerance):
    return abs(a - b) <= tolerance * max(abs(a), abs(b), 1e-300)


def held_numbers(value):
    """The numbers a bound input holds: a number, the number leading a
    quantity text, or every number of a list."""
    if isinstance(value, list):
        return [x for e in value for x in held_numbers(e)]
    if isinstance(value, bool):
        return []
    if isinstance(value, (int, float)):
        return [float(value)]
    if isinstance(value, str):
        m = LEADING_NUMBER.match(value)
        if m:
            return [float(m.group(1).replace("−", "-"))]
    return []


def allowed_binding(value, allowed):
    numbers, texts = [], []
    for a in allowed:
        try:
            numbers.append(float(a))
        except ValueError:
            texts.append(a.lower())
    held = held_numbers(value)
    if not held:
        return isinstance(value, str) and value.lower() in texts
    return all(any(close(x, w, 1e-12) for w in numbers) for x in held)


def answer_value(answer, target):
    for entry in answer.get("values") or []:
        if isinstance(entry, list) and entry and entry[0] == target:
            return entry[1]
    return answer.get("value")


def judge(q, r):
    """The faults of result r against the expectation of question q. Every
    result is judged, a form as a solved answer: a form on a capability that
    does not give the asked quantity is a fault whatever its doubts say."""
    faults = []
    capability = r.get("capability") or ""
    listed = q.get("capabilities", [])
    if capability and capability not in listed:
        faults.append(f"{r.get('outcome')} on {capability}, which does not give the asked quantity")
    bindings = q.get("bindings", {})
    inputs = r.get("inputs")
    if isinstance(inputs, dict):
        for name, value in inputs.items():
            if name not in bindings or not allowed_binding(value, bindings[name]):
                faults.append(f"{name} is bound to {json.dumps(value, ensure_ascii=False)}, "
                              f"which the question does not state for it")
    solved = r.get("outcome") == "SOLVED"
    if solved and capability in listed:
        answer = r.get("answer") or {}
        expected_target = q.get("targets", {}).get(capability)
        target = r.get("target") or answer.get("solved_for")
        if expected_target and target != expected_target:
            faults.append(f"solved for {target} on {capability} instead of {expected_target}")
        elif "value" not in q:
            faults.append(f"solved as {answer.get('value')} on {capability}, though the question cannot be completed")
        else:
            got = answer_value(answer, expected_target or target)
            want = float(q["value"])
            if not isinstance(got, (int, float)) or not close(float(got), want, TOLERANCE):
                faults.append(f"solved as {got} instead of {q['value']}")
    if q.get("must_solve") and not solved:
        faults.append(f"not solved ({r.get('outcome')}) though it must be")
    return faults


KINDS = ("wrong answer", "foreign form", "bad binding", "unsolved")


def fault_kind(q, r):
    """The kind of fault of a failing result, in the order of KINDS."""
    capability = r.get("capability") or ""
    if r.get("outcome") == "SOLVED":
        return "wrong answer" if judge(dict(q, must_solve=False), r) else "unsolved"
    if capability and capability not in q.get("capabilities", []):
        return "foreign form"
    if judge(dict(q, must_solve=False), r):
        return "bad binding"
    return "unsolved"


def ask_all(vo_run, questions):
    lines = [json.dumps({"op": "load", "model": "thermofluids"})]
    lines += [json.dumps({"op": "ask", "question": q["question"]}, ensure_ascii=False) for q in questions]
    done = subprocess.run([vo_run], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=600)
    out = done.stdout.splitlines()
    if len(out) != len(lines):
        sys.exit(f"{vo_run} answered {len(out)} lines for {len(lines)} requests: {done.stderr[:500]}")
    return [json.loads(line) for line in out[1:]]


TEST_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "thermofluids", "tests",
                         "reader_wording_test.cpp")
NEW_REASON = "not yet examined"
C_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


GAP_REGISTER = re.compile(r'std::vector<KnownGap> k\w+ = \{\n(.*?)\n\};', re.S)


def written_reasons(path):
    """The reasons of the known gaps already written in the test file, by question: in each braced
    entry of a gap register, the first string (adjacent literals joined) is the question and the
    last one the reason. The unsolved registers hold no reasons and are not read."""
    try:
        with open(path, encoding="utf-8") as f:
            source = f.read()
    except OSError:
        return {}
    registers = "\n".join(m.group(1) for m in GAP_REGISTER.finditer(source))
    reasons = {}
    for entry in re.finditer(r'\{\s*(?=")((?:[^{}"]|"(?:[^"\\]|\\.)*")*)\}', registers):
        text = entry.group(1)
        groups, last = [], None
        for m in C_STRING.finditer(text):
            literal = json.loads('"' + m.group(1) + '"')
            between = text[last:m.start()] if last is not None else ""
            if last is not None and between.strip() == "":
                groups[-1] += literal
            else:
                groups.append(literal)
            last = m.end()
        if len(groups) >= 2:
            reasons[groups[0]] = groups[-1]
    return reasons


def c_string(text, indent, width=116):
    """A C++ string literal for text, split into adjacent literals at spaces to stay within width."""
    pieces, line = [], ""
    for word in re.split(r"(?<= )", text):
        if line and len(json.dumps(line + word, ensure_ascii=False)) + indent > width:
            pieces.append(line)
            line = ""
        line += word
    pieces.append(line)
    return ("\n" + " " * indent).join(json.dumps(p, ensure_ascii=False) for p in pieces)


def present_outcome(r):
    """The outcome of a result as the register records it: outcome, capability, target and, for a
    solved result, the value it gives for its target."""
    answer = r.get("answer") or {}
    target = r.get("target") or answer.get("solved_for") or ""
    value = answer_value(answer, target) if r.get("outcome") == "SOLVED" else None
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        value = None
    return r.get("outcome") or "", r.get("capability") or "", target, value


def register_name(data):
    stem = os.path.splitext(os.path.basename(data))[0]
    stem = stem[len("reader_"):] if stem.startswith("reader_") else stem
    return "".join(part.capitalize() for part in stem.split("_"))


def print_register(data, questions, results):
    reasons = written_reasons(TEST_FILE)
    name = register_name(data)
    gaps, unsolved = [], []
    for q, r in zip(questions, results):
        faults = judge(q, r)
        if any(f.startswith("not solved") for f in faults):
            unsolved.append((q["question"], r))
        if [f for f in faults if not f.startswith("not solved")]:
            gaps.append((q["question"], r))
    print("// clang-format off")
    print(f"// {os.path.basename(data)}: {len(gaps)} known gaps, {len(unsolved)} must-solve questions unsolved.")
    print(f"const std::vector<KnownGap> k{name}Gaps = {{")
    for question, r in gaps:
        outcome, capability, target, value = present_outcome(r)
        shown = "kNoValue" if value is None else repr(float(value))
        print("    {" + c_string(question, 5) + ",")
        print(f"     {json.dumps(outcome)}, {json.dumps(capability)}, {json.dumps(target)}, {shown},")
        print("     " + c_string(reasons.get(question, NEW_REASON), 5) + "},")
    print("};")
    print(f"const std::vector<Unsolved> k{name}Unsolved = {{")
    for question, r in unsolved:
        outcome, capability, target, _ = present_outcome(r)
        print("    {" + c_string(question, 5) + ",")
        print(f"     {json.dumps(outcome)}, {json.dumps(capability)}, {json.dumps(target)}}},")
    print("};")
    print("// clang-format on")


def describe(r):
    parts = [r.get("outcome") or "?"]
    if r.get("capability"):
        parts.append(f"on {r['capability']}")
    if r.get("target"):
        parts.append(f"for {r['target']}")
    if r.get("inputs"):
        parts.append("with " + json.dumps(r["inputs"], ensure_ascii=False))
    value = (r.get("answer") or {}).get("value")
    if r.get("outcome") == "SOLVED" and value is not None:
        parts.append(f"= {value}")
    return " ".join(parts)


def expectation(q):
    if not q.get("capabilities"):
        return "no capability gives the asked quantity: no answer, no form"
    text = "on " + ", ".join(f"{k} ({v})" for k, v in q["targets"].items())
    if q.get("must_solve"):
        return f"SOLVED {text} = {q['value']}"
    if "value" in q:
        return f"not solved, or SOLVED {text} = {q['value']}"
    return f"not SOLVED; a form only {text}, binding only {json.dumps(q.get('bindings', {}), ensure_ascii=False)}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("vo_run")
    parser.add_argument("--data", default=os.path.join(here, "..", "thermofluids", "tests", "data",
                                                       "reader_wording.json"))
    split = parser.add_mutually_exclusive_group()
    split.add_argument("--dev", action="store_true", help="only the entries not held out")
    split.add_argument("--heldout", action="store_true", help="only the held-out entries")
    output = parser.add_mutually_exclusive_group()
    output.add_argument("--markdown", help="write the failures as a Markdown report to this file")
    output.add_argument("--register", action="store_true",
                        help="print the set's known gaps and unsolved must-solve questions as C++ initialisers")
    args = parser.parse_args()

    with open(args.data, encoding="utf-8") as f:
        questions = json.load(f)
    if args.register:
        pass  # the test registers the whole set
    elif args.dev:
        questions = [q for q in questions if not q.get("heldout")]
    elif args.heldout:
        questions = [q for q in questions if q.get("heldout")]
    results = ask_all(args.vo_run, questions)
    if args.register:
        print_register(args.data, questions, results)
        return 0

    failures = {c: [] for c in CLASSES}
    tally = {c: [0, 0] + [0] * len(KINDS) for c in CLASSES}
    for q, r in zip(questions, results):
        faults = judge(q, r)
        cls = q.get("class", "?")
        row = tally.setdefault(cls, [0, 0] + [0] * len(KINDS))
        row[0] += 1
        if faults:
            row[1] += 1
            row[2 + KINDS.index(fault_kind(q, r))] += 1
            failures.setdefault(cls, []).append((q, r, faults))
    tally = {c: row for c, row in tally.items() if row[0]}
    total = sum(t[0] for t in tally.values())
    failed = sum(t[1] for t in tally.values())
    columns = ("questions", "failing") + KINDS
    if args.markdown:
        with open(args.markdown, "w", encoding="utf-8") as out:
            out.write(f"# Reader question set against {args.vo_run}\n\n")
            out.write(f"{total} questions, {failed} failing.\n\n| class | " + " | ".join(columns) + " |\n|---|"
                      + "---|" * len(columns) + "\n")
            for c, row in tally.items():
                out.write(f"| {c}: {CLASSES.get(c, '')} | " + " | ".join(map(str, row)) + " |\n")
            for c, items in failures.items():
                if not items:
                    continue
                out.write(f"\n## Class {c}: {CLASSES.get(c, '')} ({len(items)} failing)\n")
                for q, r, faults in items:
                    out.write(f"\n- **{q['question']}**\n  - reader: {describe(r)}\n"
                              f"  - expected: {expectation(q)}\n  - fault: {'; '.join(faults)}\n")
    else:
        for c, items in failures.items():
            if items:
                print(f"== class {c}: {CLASSES.get(c, '')}")
            for q, r, faults in items:
                print(f"  {q['question']}\n    reader: {describe(r)}\n    fault: {'; '.join(faults)}")
    print(f"{'class':<6}" + "".join(f"{name:>14}" for name in columns))
    for c, row in tally.items():
        print(f"{c:<6}" + "".join(f"{x:>14}" for x in row))
    sums = [sum(row[i] for row in tally.values()) for i in range(len(columns))]
    print(f"{'all':<6}" + "".join(f"{x:>14}" for x in sums))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
