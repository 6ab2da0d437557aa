"""Properties the pack document must have; the generator stops when one fails.

The checks say what the engine, the reader and the other generators rely on
(keys that match, lists without repeats, every tag a relation needs has its
phrases, every documented question reads as its relation says), never how
many entries a table happens to hold: adding a label, a phrase or a question
needs no edit here.
"""


import collections
import json

# The symbols whose range the pack narrows beyond their sign: the fractions of a
# whole (at most 1) and the Mach number ahead of a normal shock (above 1).
_AT_MOST_ONE = '{"max": 1}'
_SUPERSONIC = '{"above": 1, "reason": "the relation holds only for supersonic flow"}'
LIMITED = [(k, n, _AT_MOST_ONE) for k, n in [
    ("brayton_efficiency_air", "eta"), ("carnot_efficiency", "eta"), ("compressor_outlet_temperature_air", "eta"),
    ("diesel_efficiency_air", "eta"), ("effectiveness_parallel_flow", "Cr"), ("effectiveness_parallel_flow", "eps"),
    ("effectiveness_phase_change", "eps"), ("heat_rate_effectiveness", "eps"), ("otto_efficiency_air", "eta"),
    ("pump_shaft_power", "eta"), ("radiation_heat_transfer_coefficient", "eps"), ("radiation_net_exchange", "eps"),
    ("radiation_parallel_plates", "e1"), ("radiation_parallel_plates", "e2")]] + [
    ("normal_shock_mach_air", "M1", _SUPERSONIC), ("normal_shock_pressure_air", "M1", _SUPERSONIC)]
# Of the fractions of a whole, the one that is no percentage: Cmin/Cmax, a
# ratio of two rates.
NOT_PERCENT = {("effectiveness_parallel_flow", "Cr")}

TWO_BRANCHES = [("swamee_jain_friction_factor", "D"), ("swamee_jain_friction_factor", "Re"), ("swamee_jain_friction_factor", "eps"),
                ("haaland_friction_factor", "D"), ("haaland_friction_factor", "Re"), ("haaland_friction_factor", "eps"),
                ("stokes_terminal_velocity", "D"), ("stagnation_temperature_mach", "M"), ("normal_shock_mach_air", "M1"),
                ("radiation_net_exchange", "Ts"), ("radiation_net_exchange", "Tsur"),
                ("radiation_parallel_plates", "T1"), ("radiation_parallel_plates", "T2"),
                ("otto_efficiency_air", "r"), ("diesel_efficiency_air", "r"), ("brayton_efficiency_air", "rp"),
                ("compressor_outlet_temperature_air", "P1"), ("compressor_outlet_temperature_air", "P2")]
THREE_BRANCHES = [("grashof_number", "L"), ("radiation_heat_transfer_coefficient", "Ts"),
                  ("radiation_heat_transfer_coefficient", "Tsur")]
OUTCOMES = {"SOLVED", "INVALID_INPUT", "NEEDS_INPUT", "UNRECOGNIZED_FORMAT", "OUT_OF_SCOPE"}


class CheckError(Exception):
    pass


def _has_phrase(text, phrase):
    """The phrase's words stand one after another in the text (compared without case)."""
    from questions import tokenize
    a = [t[1].lower() for t in tokenize(text)]
    b = [t[1].lower() for t in tokenize(phrase)]
    return any(a[i:i + len(b)] == b for i in range(len(a) - len(b) + 1))


def expect(what, got, want):
    if got != want:
        raise CheckError("%s: %r, expected %r" % (what, got, want))


def repeated(items):
    """The entries that stand more than once in a list (compared as JSON texts), in order."""
    seen = collections.Counter(json.dumps(x, sort_keys=True) for x in items)
    return [x for x, n in seen.items() if n > 1]


def check(doc, meta, solved):
    expect("model", doc["model"], "thermofluids")
    kinds = doc["kinds"]
    expect("kinds", bool(kinds), True)

    # Phrase labels: lower case (the reader compares lower-cased words), one
    # to six words, in byte order, each naming a known kind.
    labels = doc["labels"]
    expect("labels", bool(labels), True)
    expect("labels not in lower case or with stray blanks",
           [p for p in labels if p != p.lower() or p.split() != p.split(" ") or not p], [])
    expect("labels of more than six words", [p for p in labels if len(p.split()) > 6], [])
    expect("labels in byte order", list(labels) == sorted(labels), True)
    expect("labels of unknown kinds", sorted(p for p, (k, _) in labels.items() if k not in kinds), [])

    # The reader's word lists: each there, none empty, no entry twice.
    terms = doc["terms"]
    expect("term lists", list(terms), ["context", "implied", "kind_tags", "refine", "role_default_tags", "sign", "unsupported"])
    expect("empty term lists", [k for k in terms if not terms[k]], [])
    expect("repeated terms", {k: repeated(list(v.items()) if isinstance(v, dict) else v) for k, v in terms.items()
                              if repeated(list(v.items()) if isinstance(v, dict) else v)}, {})
    context_tags = {e["tag"] for e in terms["context"]}
    expect("context phrases not in lower case", [e["phrase"] for e in terms["context"] if e["phrase"] != e["phrase"].lower()], [])
    expect("kinds of kind tags", sorted(k for k in terms["kind_tags"] if k not in kinds), [])
    expect("kinds of implied values", sorted({e["kind"] for e in terms["implied"]} - set(kinds)), [])
    expect("role default tags without a phrase", sorted(set(terms["role_default_tags"]) - context_tags), [])

    # Capabilities: the topics list each relation and procedure once.
    procs = doc["procedures"]
    expect("procedures", bool(procs), True)
    keys = [p["key"] for p in procs] + [r["key"] for r in doc["relations"]]
    expect("keys of two capabilities", repeated(keys), [])
    topic_keys = [c[0] for t in meta["topics"] for c in t["caps"]]
    expect("topics without capabilities", [t["name"] for t in meta["topics"] if not t["caps"]], [])
    expect("capabilities in two topics", repeated(topic_keys), [])
    expect("keys", sorted(keys), sorted(topic_keys))
    procedure_keys = {p["key"] for p in procs}
    procedure_questions = [q for p in procs for q in p["questions"]]
    expect("procedures without questions", [p["key"] for p in procs if not p["questions"]], [])

    rels = doc["relations"]
    expect("relations", bool(rels), True)
    syms = [(r["key"], n, s) for r in rels for n, s in r["symbols"].items()]
    expect("signs", sorted({s["sign"] for _, _, s in syms} - {"any", "positive"}), [])
    expect("symbols with limits", sorted((k, n, json.dumps(s["limits"], sort_keys=True)) for k, n, s in syms if "limits" in s),
           sorted(LIMITED))
    expect("percentages of a whole", sorted((k, n) for k, n, s in syms if s.get("percent")),
           sorted({(k, n) for k, n, limits in LIMITED if limits == _AT_MOST_ONE} - NOT_PERCENT))
    expect("symbol kinds known", all(s["kind"] in kinds for _, _, s in syms), True)
    expect("symbols with more than three forms", sorted((r["key"], n) for r in rels for n in r["order"] if len(r["forms"][n]) > 3), [])
    expect("symbols without a form", sorted((r["key"], n) for r in rels for n in r["order"] if not r["forms"][n]),
           [("diesel_efficiency_air", "rc")])
    two = sorted((r["key"], n) for r in rels for n in r["order"] if len(r["forms"][n]) == 2)
    expect("two-branch symbols", two, sorted(TWO_BRANCHES))
    three = sorted((r["key"], n) for r in rels for n in r["order"] if len(r["forms"][n]) == 3)
    expect("three-branch symbols", three, sorted(THREE_BRANCHES))
    topic_of = {c[0]: t["name"] for t in meta["topics"] for c in t["caps"]}
    for r in rels:
        expect(r["key"] + " family", r["family"], topic_of[r["key"]].lower().replace(" ", "_"))
        expect(r["key"] + " order", sorted(r["order"]), sorted(r["symbols"]))
        expect(r["key"] + " form targets", sorted(r["forms"]), sorted(r["symbols"]))
        expect(r["key"] + " assumptions", bool(r["assumptions"]) and not repeated(r["assumptions"]), True)
        expect(r["key"] + " tags without a phrase", sorted(set(r["requires"] + r["excludes"]) - context_tags), [])
    expect("relations whose dimensions do not agree", [r["key"] for r in rels if not r["dimensions_consistent"]], [])

    # Documented questions: the procedures' first, in their lists, then two
    # per relation, its examples; a solved one names its capability and the
    # values it must be read to give, a relation's also its target.
    forms = doc["forms"]
    expect("outcomes", sorted({f["outcome"] for f in forms} - OUTCOMES), [])
    expect("questions asked twice", repeated([f["q"] for f in forms]), [])
    expect("solved questions without a key, or others with one",
           [f["q"] for f in forms if ("key" in f) != (f["outcome"] == "SOLVED")], [])
    expect("questions with a target, by whether they ask a relation",
           [f["q"] for f in forms if ("target" in f) != ("key" in f and f["key"] not in procedure_keys)], [])
    expect("procedure questions come first, in their lists", [f["q"] for f in forms[:len(procedure_questions)]],
           procedure_questions)
    rel_forms = [f for f in forms if "target" in f]
    expect("relation questions follow the relations", [f["key"] for f in rel_forms], [r["key"] for r in rels for _ in range(2)])
    for r in rels:
        mine = [f for f in rel_forms if f["key"] == r["key"]]
        expect(r["key"] + " examples", r["examples"], [f["q"] for f in mine])
        for f in mine:
            want = sorted(n for n, s in r["symbols"].items() if s["default"] is None and n != f["target"])
            expect(f["q"] + " inputs", sorted(f["inputs"]), want)
    context = {}
    for entry in doc["terms"]["context"]:
        context.setdefault(entry["tag"], []).append(entry["phrase"])
    for f in rel_forms:
        r = rels[[x["key"] for x in rels].index(f["key"])]
        missing = [t for t in r["requires"] if not any(_has_phrase(f["q"], p) for p in context.get(t, []))]
        excluded = [t for t in r["excludes"] if any(_has_phrase(f["q"], p) for p in context.get(t, []))]
        expect(f["q"] + " names its situation", (missing, excluded), ([], []))
    odd_targets = sorted((f["key"], f["target"]) for f in rel_forms if f["target"] != rels[[x["key"] for x in rels].index(f["key"])]["lhs"])
    expect("questions not asking for the left-hand side", odd_targets,
           [("dynamic_pressure", "v"), ("ideal_gas_law", "P"), ("ideal_gas_law", "V")])


def _value(expr, point):
    import sympy as sp
    v = complex(sp.N(expr.subs(point), 30))
    return v


def verify_forms(solved, points):
    """Every stored form, alt and variant gives back the value of its symbol at a known point.

    points maps a relation key to {symbol name: value} that satisfies the
    relation. For each symbol with forms at least one branch must reproduce the
    value; an alt or a variant must agree with the form it belongs to.
    """
    import sympy as sp
    problems = []
    for key, info in solved.items():
        point = points.get(key)
        if point is None:
            continue
        syms = info["syms"]
        for name, entries in info["exprs"].items():
            want = point[name]
            others = {syms[n]: sp.Float(v, 30) for n, v in point.items() if n != name}
            hit = False
            for expr, alt, variants in entries:
                try:
                    got = _value(expr, others)
                except (TypeError, ValueError, ZeroDivisionError):
                    continue
                if abs(got.imag) <= 1e-9 * max(abs(got.real), 1) and abs(got.real - want) <= 1e-8 * max(abs(want), 1e-300):
                    hit = True
                for extra in ([alt] if alt is not None else []) + list(variants):
                    e = _value(extra, others)
                    if abs(e - got) > 1e-8 * max(abs(got), 1e-300):
                        problems.append("%s: a second expression of %s gives %r, the form %r" % (key, name, e, got))
            if entries and not hit:
                problems.append("%s: no stored form of %s gives %r back" % (key, name, want))
    if problems:
        raise CheckError("\n".join(problems))


def _admissible(info, rel, target, bound):
    """Distinct real values of the target that its stored forms give at the bound values and that satisfy the relation."""
    import sympy as sp
    from relations import sign_admits
    syms = info["syms"]
    sub = {syms[n]: sp.Float(v, 30) for n, v in bound.items()}
    sym = rel["symbols"][target]
    residual = sp.Add.make_args(sp.expand_mul(info["lhs"] - info["rhs"]))
    values = []
    for expr, _, _ in info["exprs"][target]:
        try:
            z = _value(expr, sub)
        except (TypeError, ValueError, ZeroDivisionError):
            continue
        if z != z or abs(z.imag) > 1e-9 * max(abs(z.real), 1):
            continue
        x = z.real
        if not sign_admits(sym, x):
            continue
        full = dict(sub)
        full[syms[target]] = sp.Float(x, 30)
        terms = [_value(t, full) for t in residual]
        scale = sum(abs(t) for t in terms)
        if scale > 0 and abs(sum(terms)) / scale > 1e-9:
            continue
        if any(abs(x - v) <= max(abs(v), 1) * 1e-6 for v in values):
            continue
        values.append(x)
    return values


def question_points(doc, solved):
    """For every documented question of a relation: its one answer, and the full point it gives.

    Fails when a question has no admissible answer or more than one.
    """
    rels = {r["key"]: r for r in doc["relations"]}
    points = {}
    problems = []
    for f in doc["forms"]:
        if "target" not in f:
            continue
        rel = rels[f["key"]]
        info = solved[f["key"]]
        bound = {n: v["si"] for n, v in f["inputs"].items()}
        for name, s in rel["symbols"].items():
            if s["default"] is not None and name not in bound and name != f["target"]:
                from units import parse_unit
                u = parse_unit(s["default"]["unit"])
                bound[name] = s["default"]["value"] * u.scale + u.offset
        values = _admissible(info, rel, f["target"], bound)
        if len(values) != 1:
            problems.append("%s: %r gives %d answers %r" % (f["key"], f["q"], len(values), values))
            continue
        point = dict(bound)
        point[f["target"]] = values[0]
        points.setdefault(f["key"], point)
    if problems:
        raise CheckError("\n".join(problems))
    return points
