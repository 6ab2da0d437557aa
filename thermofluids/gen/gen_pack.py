#!/usr/bin/env python3
"""Writes the thermofluids capability pack document from the tables in ../data.

Usage: gen_pack.py OUTPUT_PATH

The output is deterministic: the same tables give the same bytes on every run.
Before writing, the generator checks the properties the document must have
(selfcheck.py) and stops with an error when one fails.
"""
import collections
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
sys.path.insert(0, HERE)

import jsonout  # noqa: E402


def _no_repeated_keys(pairs):
    """An object of a table; a key written twice (the reader of JSON would keep only the last) stops the generator."""
    twice = sorted(k for k, n in collections.Counter(k for k, _ in pairs).items() if n > 1)
    if twice:
        raise ValueError("keys written twice: %s" % ", ".join(twice))
    return dict(pairs)


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f, object_pairs_hook=_no_repeated_keys)


def build_procedures(procs, questions):
    import questions as qmod

    out = []
    by_key = {}
    for q in questions:
        by_key.setdefault(q["proc"], []).append(qmod.render(q["q"])[0])
    for p in sorted(procs, key=lambda p: p["key"]):
        texts = by_key.get(p["key"], [])
        inputs = []
        for i in p["inputs"]:
            decl = {"symbol": i["symbol"], "kind": i["kind"], "meaning": i["meaning"],
                    "required": i.get("required", True), "type": i["type"]}
            if "choices" in i:
                decl["choices"] = list(i["choices"])
            if i.get("percent"):
                decl["percent"] = True
            inputs.append(decl)
        outputs = [{"symbol": o["symbol"], "kind": o["kind"], "meaning": o["meaning"], "expr": None}
                   for o in p["outputs"]]
        out.append({
            "key": p["key"], "name": p["name"], "method": p["method"],
            "primary": p["outputs"][0]["symbol"],
            "inputs": inputs, "outputs": outputs,
            "conditions": [], "equations": [],
            "assumptions": list(p["assumptions"]),
            "structured_example": p["structured_example"],
            "native": True, "topic": p["topic"], "keywords": [],
            "templates": texts[:1], "questions": texts,
        })
    return out


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: gen_pack.py OUTPUT_PATH\n")
        return 2
    import questions as qmod
    import relations as rmod
    import selfcheck

    meta = load("meta.json")
    kinds = load("kinds.json")
    labels = load("labels.json")
    terms = load("terms.json")
    procs = load("procedures.json")
    proc_questions = qmod.procedure_questions(load("procedure_questions.json"), procs, kinds)
    rel_src = load("relations.json")
    relations, rel_questions, solved = rmod.build_relations(rel_src, meta, kinds)

    doc = {
        "model": meta["model"],
        "distribution": meta["distribution"],
        "version": meta["version"],
        "kinds": {k: {"dim": v["dim"], "unit": v["unit"], "difference": v["difference"]} for k, v in kinds.items()},
        "labels": labels,
        "terms": terms,
        "procedures": build_procedures(procs, load("procedure_questions.json")),
        "relations": relations,
        "forms": proc_questions + rel_questions,
        "skipped": [],
    }
    selfcheck.check(doc, meta, solved)
    selfcheck.verify_forms(solved, selfcheck.question_points(doc, solved))
    print("pack: %d relations (%d forms), %d procedures, %d kinds, %d labels, %d documented questions (%d checks)" % (
        len(doc["relations"]), sum(len(v) for r in doc["relations"] for v in r["forms"].values()),
        len(doc["procedures"]), len(doc["kinds"]), len(doc["labels"]), len(doc["forms"]),
        sum(len(f.get("checks", [])) for f in doc["forms"])))
    text = jsonout.document(doc)
    with open(argv[1], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
