#!/usr/bin/env python3
"""Writes the thermofluids display data document and the model index document.

Sources (read only): the capability pack document (names, symbols, kinds,
examples, procedures and documented questions), data/meta.json (topics),
data/relations.json (situation lines and worked-question templates),
data/procedure_questions.json, and the display tables data/display_*.json.

Usage: gen_display.py DISPLAY_OUT INDEX_OUT
"""
import ast
import json
import os
import re
import sys
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import questions  # noqa: E402  (the pack generator's template reader, used read-only)


def load(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return json.load(f)


PACK = load("src", "thermofluids.pack.json")
META = load("data", "meta.json")
RELSRC = {r["key"]: r for r in load("data", "relations.json")}
PROCQ = load("data", "procedure_questions.json")
SYMS = load("data", "display_symbols.json")
PROCS = load("data", "display_procedures.json")
EXPL = load("data", "display_explain.json")

SUMMARY = ("fluid statics and dynamics, pipe flow, boundary layers, aerodynamics, heat conduction, "
           "convection and radiation, heat exchangers, thermodynamic cycles, psychrometrics and combustion")


class DisplayError(Exception):
    pass


# --- symbols -----------------------------------------------------------------

def symbol_parts(name, cap):
    """(base text, subscript text or None, upright?) of a symbol name."""
    over = SYMS["by_capability"].get(cap, {})
    if name in over:
        base, sub = over[name]
    elif name in SYMS["symbols"]:
        base, sub = SYMS["symbols"][name]
    elif name in SYMS["greek"]:
        base, sub = SYMS["greek"][name], None
    else:
        m = re.match(r"^([A-Za-z]+?)_([A-Za-z0-9]+)$", name) or re.match(r"^([A-Za-z]*[A-Za-z])([0-9]+)$", name)
        if m:
            base, sub = m.group(1), m.group(2)
            base = SYMS["greek"].get(base, base)
        else:
            base, sub = name, None
    return base, sub, base in SYMS["upright"] or name in SYMS["chemical"]


def sub_nodes(sub):
    if re.fullmatch(r"[0-9]+", sub):
        return [["n", sub]]
    return [["r", sub]]


def symbol_node(name, cap):
    base, sub, upright = symbol_parts(name, cap)
    node = ["r" if upright else "i", base]
    if sub is None:
        return node
    return ["_", node, ["g", sub_nodes(sub)]]


def symbol_runs(name, cap):
    base, sub, _ = symbol_parts(name, cap)
    runs = [(base, 0)]
    if sub is not None:
        runs.append((sub, 2))
    return runs


# --- expressions ---------------------------------------------------------------

PREC = {ast.Add: 1, ast.Sub: 1, ast.Mult: 2, ast.Div: 2, ast.Pow: 4}


def prec(e):
    if isinstance(e, ast.BinOp):
        return PREC[type(e.op)]
    if isinstance(e, ast.UnaryOp):
        return 3
    return 5


def is_half(e):
    return (isinstance(e, ast.BinOp) and isinstance(e.op, ast.Div) and isinstance(e.left, ast.Constant)
            and isinstance(e.right, ast.Constant) and e.left.value == 1 and e.right.value == 2)


def number_text(e, src):
    return ast.get_source_segment(src, e)


def starts_with_number(e):
    while True:
        if isinstance(e, ast.Constant):
            return True
        if isinstance(e, ast.BinOp) and not isinstance(e.op, ast.Div):
            e = e.left
            continue
        if isinstance(e, ast.BinOp) and isinstance(e.op, ast.Div):
            return False
        return False


class Layout:
    """Formula layout trees from Python expression syntax."""

    def __init__(self, src, cap):
        self.src = src
        self.cap = cap

    def group(self, e, inline=False):
        return ["g", self.items(e, inline)]

    def paren(self, e, inline=False):
        return ["d", "(", ")", self.group(e, inline)]

    def number(self, e):
        text = number_text(e, self.src)
        m = re.fullmatch(r"([0-9.]+)[eE]([+-]?[0-9]+)", text)
        if m:
            power = ["^", ["n", "10"], ["g", [["n", str(int(m.group(2)))]]]]
            if m.group(1) == "1":
                return [power]
            return [["n", m.group(1)], ["o", "×"], power]
        return [["n", text]]

    def items(self, e, inline=False):
        if isinstance(e, ast.Constant):
            return self.number(e)
        if isinstance(e, ast.Name):
            if e.id == "pi":
                return [["i", "π"]]
            if e.id == "degC":
                return [["r", "°C"]]
            return [symbol_node(e.id, self.cap)]
        if isinstance(e, ast.UnaryOp) and isinstance(e.op, ast.USub):
            inner = self.items(e.operand, inline) if prec(e.operand) > 2 else [self.paren(e.operand, inline)]
            return [["o", "−"]] + inner
        if isinstance(e, ast.BinOp):
            op = type(e.op)
            if op in (ast.Add, ast.Sub):
                right = self.items(e.right, inline) if prec(e.right) > 1 else [self.paren(e.right, inline)]
                return self.items(e.left, inline) + [["o", "+" if op is ast.Add else "−"]] + right
            if op is ast.Mult:
                left = self.items(e.left, inline) if prec(e.left) >= 2 else [self.paren(e.left, inline)]
                right = self.items(e.right, inline) if prec(e.right) > 2 else [self.paren(e.right, inline)]
                if isinstance(e.right, ast.Name) and e.right.id == "degC":
                    return left + [["s", 0.17]] + right
                if starts_with_number(e.right) and prec(e.right) > 2:
                    return left + [["o", "·"]] + right
                return left + right
            if op is ast.Div:
                if inline:
                    left = self.items(e.left, True) if prec(e.left) >= 2 else [self.paren(e.left, True)]
                    right = self.items(e.right, True) if prec(e.right) > 2 else [self.paren(e.right, True)]
                    return left + [["r", "/"]] + right
                return [["f", self.group(e.left), self.group(e.right)]]
            if op is ast.Pow:
                if is_half(e.right):
                    return [["q", self.group(e.left)]]
                base = self.items(e.left, inline)
                if prec(e.left) < 5 or len(base) != 1 or base[0][0] in ("f", "^", "q"):
                    base = [self.paren(e.left, inline)]
                if base[0][0] == "_":
                    # x₁² : the subscripted symbol takes both scripts.
                    b = base[0]
                    return [["^_", b[1], b[2], self.group(e.right, True)]]
                return [["^", base[0], self.group(e.right, True)]]
        if isinstance(e, ast.Call) and isinstance(e.func, ast.Name):
            fn = e.func.id
            arg = e.args[0]
            if fn == "sqrt":
                return [["q", self.group(arg)]]
            if fn == "exp":
                return [["^", ["r", "e"], self.group(arg, True)]]
            if fn == "log":
                return [["r", "ln"], self.paren(arg, inline)]
            if fn == "log10":
                return [["_", ["r", "log"], ["g", [["n", "10"]]]], self.paren(arg, inline)]
            if fn in ("tanh", "sinh", "cosh", "sin", "cos", "tan"):
                return [["r", fn], self.paren(arg, inline)]
            return [symbol_node(fn, self.cap), self.paren(arg, inline)]
        if isinstance(e, ast.Compare):
            out = self.items(e.left, inline)
            for op, right in zip(e.ops, e.comparators):
                out += [["o", CMP[type(op)]]] + self.items(right, inline)
            return out
        if isinstance(e, ast.Tuple):
            out = []
            for i, elt in enumerate(e.elts):
                if i:
                    out.append(["p", ","])
                out += self.items(elt, inline)
            return out
        raise DisplayError("cannot lay out %s in %s" % (ast.dump(e), self.src))


CMP = {ast.Lt: "<", ast.LtE: "≤", ast.Gt: ">", ast.GtE: "≥", ast.Eq: "=", ast.NotEq: "≠"}
CMP_TEXT = {ast.Lt: " < ", ast.LtE: " <= ", ast.Gt: " > ", ast.GtE: " >= ", ast.Eq: " = ", ast.NotEq: " != "}


class Linear:
    """The plain-text equation as runs of (text, style)."""

    def __init__(self, src, cap):
        self.src = src
        self.cap = cap

    def wrap(self, runs):
        return [("(", 0)] + runs + [(")", 0)]

    def runs(self, e):
        if isinstance(e, ast.Constant):
            return [(number_text(e, self.src), 0)]
        if isinstance(e, ast.Name):
            if e.id == "pi":
                return [("π", 0)]
            return symbol_runs(e.id, self.cap)
        if isinstance(e, ast.UnaryOp) and isinstance(e.op, ast.USub):
            inner = self.runs(e.operand)
            return [("-", 0)] + (inner if prec(e.operand) > 2 else self.wrap(inner))
        if isinstance(e, ast.BinOp):
            op = type(e.op)
            left, right = self.runs(e.left), self.runs(e.right)
            if op in (ast.Add, ast.Sub):
                if prec(e.right) <= 1:
                    right = self.wrap(right)
                return left + [(" + " if op is ast.Add else " - ", 0)] + right
            if op is ast.Mult:
                if prec(e.left) < 2:
                    left = self.wrap(left)
                if prec(e.right) <= 2:
                    right = self.wrap(right)
                sep = ""
                lt, rt = left[-1][0], right[0][0]
                if starts_with_number(e.right) and prec(e.right) > 2:
                    sep = "·"
                elif (lt[-1:].isdigit() and len(rt) > 1) or (lt[-1:].isalpha() and rt[:1].isalpha() and
                                           (len(rt) > 1 or isinstance(e.left, ast.Call))):
                    sep = " "
                return left + ([(sep, 0)] if sep else []) + right
            if op is ast.Div:
                if prec(e.left) < 2:
                    left = self.wrap(left)
                if prec(e.right) <= 2:
                    right = self.wrap(right)
                return left + [("/", 0)] + right
            if op is ast.Pow:
                if is_half(e.right):
                    return [("√", 0)] + (left if prec(e.left) == 5 and len(left) == 1 else self.wrap(left))
                if prec(e.left) < 5 or len(left) > 2 or isinstance(e.left, ast.Call):
                    left = self.wrap(left)
                exp = "".join(t for t, _ in self.runs(e.right))
                return left + [(exp, 1)]
        if isinstance(e, ast.Call) and isinstance(e.func, ast.Name):
            fn = e.func.id
            arg = self.runs(e.args[0])
            if fn == "sqrt":
                return [("√", 0)] + (arg if prec(e.args[0]) == 5 and len(arg) == 1 else self.wrap(arg))
            if fn == "log":
                return [("ln", 0)] + self.wrap(arg)
            if fn == "log10":
                return [("log", 0), ("10", 2)] + self.wrap(arg)
            if fn in ("exp", "tanh", "sinh", "cosh", "sin", "cos", "tan"):
                return [(fn, 0)] + self.wrap(arg)
            return symbol_runs(fn, self.cap) + self.wrap(arg)
        raise DisplayError("cannot write %s in %s" % (ast.dump(e), self.src))


def merge_runs(runs):
    out = []
    for text, style in runs:
        if not text:
            continue
        st = style if style in (1, 2) else 0
        if out and out[-1][1] == st:
            out[-1][0] += text
        else:
            out.append([text, st])
    return out


def parse_equation(text):
    lhs, rhs = text.split("=", 1)
    return ast.parse(lhs.strip(), mode="eval").body, ast.parse(rhs.strip(), mode="eval").body, lhs.strip(), rhs.strip()


def equation_display(text, cap):
    """(math tree, eq fragments) of one or more equations separated by ';'."""
    items, runs = [], []
    for i, part in enumerate(p.strip() for p in text.split(";")):
        lhs, rhs, ls, rs = parse_equation(part)
        lay_l, lay_r = Layout(ls, cap), Layout(rs, cap)
        lin_l, lin_r = Linear(ls, cap), Linear(rs, cap)
        if i:
            items.append(["s", 2])
            runs.append(("; ", 0))
        items += lay_l.items(lhs) + [["o", "="]] + lay_r.items(rhs)
        runs += lin_l.runs(lhs) + [(" = ", 0)] + lin_r.runs(rhs)
    return ["g", items], merge_runs(runs)


# --- conditions --------------------------------------------------------------

def names_in(e):
    return [n.id for n in ast.walk(e) if isinstance(n, ast.Name)]


def condition_math(text, cap, symbols=()):
    """The layout tree of a condition whose words hold a comparison, else None."""
    if text in SYMS.get("plain_conditions", []):
        return None
    prepared = re.sub(r"(?<=[0-9]) °C", "*degC", text)
    # A number before a chemical formula multiplies it: "3.76 N2".
    prepared = re.sub(r"(?<=[0-9]) (?=(?:%s)\b)" % "|".join(map(re.escape, SYMS["chemical"])), "*", prepared)
    # Comparisons in words: "Re below about 1" reads as Re ≲ 1.
    approx = re.search(r"\b(below|above) about\b", prepared) is not None
    prepared = re.sub(r"\bbelow( about)?\b", "<", prepared)
    prepared = re.sub(r"\babove( about)?\b", ">", prepared)
    words = prepared.split(" ")
    best = None
    for i in range(len(words)):
        for j in range(len(words), i, -1):
            if best and j - i <= best[1] - best[0]:
                break
            chunk = " ".join(words[i:j])
            core = chunk.rstrip(",.;")
            lead = ""
            if core.startswith("("):
                lead, core = "(", core[1:]
            trail = ""
            if core.endswith(")") and core.count(")") > core.count("("):
                trail, core = ")", core[:-1]
            py = re.sub(r"(?<![<>!=])=(?!=)", "==", core)
            try:
                e = ast.parse(py, mode="eval").body
            except SyntaxError:
                continue
            compare = e if isinstance(e, ast.Compare) else (
                e.elts[-1] if isinstance(e, ast.Tuple) and e.elts and isinstance(e.elts[-1], ast.Compare) else None)
            if compare is None or not all(type(o) in CMP for o in compare.ops):
                continue
            if isinstance(e, ast.Tuple) and not all(isinstance(x, (ast.Name, ast.Compare)) for x in e.elts):
                continue
            # Words of prose are not symbols: every name must be one.
            if not all(n in symbols or n in SYMS["condition_names"] or n in SYMS["chemical"] or n in SYMS["greek"]
                       or n == "degC" or len(n) == 1 for n in names_in(e)):
                continue
            best = (i, j, e, py, lead, trail)
            break
    if not best:
        return None
    i, j, e, py, lead, trail = best
    chunk = " ".join(words[i:j])
    tail_punct = chunk[len(chunk.rstrip(",.;")):]
    prefix = " ".join(words[:i])
    suffix = " ".join(words[j:])
    items = []
    pre = (prefix + " " if prefix else "") + lead
    if pre:
        items.append(["t", pre.replace("*degC", " °C")])
    math = Layout(py, cap).items(e)
    if approx:
        math = [["o", {"<": "≲", ">": "≳"}.get(n[1], n[1])] if n[0] == "o" else n for n in math]
    items += math
    post = trail + tail_punct + (" " + suffix if suffix else "")
    if post:
        items.append(["t", post.replace("*degC", " °C")])
    return ["g", items]


# --- examples ----------------------------------------------------------------

def kind_unit(kind):
    k = PACK["kinds"].get(kind)
    return k["unit"] if k else ""


def output_unit(kind):
    u = kind_unit(kind)
    return "" if u == "1" else u


def decimal_text(d):
    d = d.normalize()
    text = format(d, "f")
    return text


def si_text(value, unit):
    if unit == "":
        return value
    scale, offset = PROCS["si_units"][unit]
    return decimal_text(Decimal(value) * Decimal(scale) + Decimal(offset))


def relation_example(rel, template):
    _, slots = questions.render(template)
    given = {}
    for name, value_text, _, _ in slots:
        num, unit = questions.split_value(value_text)
        given[name] = (num, unit)
    example = {}
    return given, example


def first_solved_procedure_question(key):
    for q in PROCQ:
        if q["proc"] == key and q.get("key") == key and q["outcome"] == "SOLVED":
            return q
    raise DisplayError("no worked question for " + key)


# --- capabilities ------------------------------------------------------------

def join_and(parts):
    if not parts:
        return ""
    if len(parts) == 1:
        return parts[0]
    return ", ".join(parts[:-1]) + " and " + parts[-1]


def sentence_case(text):
    return text[:1].upper() + text[1:]


def relation_record(rel):
    key = rel["key"]
    src = RELSRC[key]
    eq_text = PROCS["relation_equations"].get(key, rel["equation"])
    math, eq = equation_display(eq_text, key)
    conditions = list(rel["assumptions"]) + [src["situation"]]
    cond = [condition_math(c, key, rel["order"]) for c in conditions]
    targets = src.get("targets") or [None]
    target = targets[0] or rel["lhs"]
    outputs = []
    if rel["lhs"] in rel["symbols"]:
        s = rel["symbols"][rel["lhs"]]
        outputs.append({"symbol": rel["lhs"], "meaning": s["desc"], "unit": output_unit(s["kind"])})
    template = src["questions"][0]
    text, slots = questions.render(template)
    if text != rel["examples"][0]:
        raise DisplayError("%s: worked question differs from the first example" % key)
    given = {}
    for name, value_text, _, _ in slots:
        num, unit = questions.split_value(value_text)
        given[name] = (num, unit)
    example = {}
    for name in rel["order"]:
        s = rel["symbols"][name]
        if s.get("default") is not None or name == target:
            continue
        if name not in given:
            raise DisplayError("%s: worked question lacks %s" % (key, name))
        num, unit = given[name]
        if unit == "":
            unit = kind_unit(s["kind"])
        example[name] = [num, unit]
    record = {"name": rel["name"], "kind": "formula", "purpose": "", "eq": eq, "conditions": conditions,
              "outputs": outputs, "question": rel["examples"][0], "math": math}
    if any(c is not None for c in cond):
        record["cond_math"] = cond
    record["target"] = target
    record["example"] = example
    return record


def procedure_record(proc):
    key = proc["key"]
    disp = PROCS["procedures"][key]
    math, eq = equation_display(disp["equation"], key)
    conditions = list(proc["assumptions"])
    symbols = [i["symbol"] for i in proc["inputs"]] + [o["symbol"] for o in proc["outputs"]]
    cond = [condition_math(c, key, symbols) for c in conditions]
    outputs = [{"symbol": o["symbol"], "meaning": o["meaning"], "unit": output_unit(o["kind"])}
               for o in proc["outputs"]]
    q = first_solved_procedure_question(key)
    text, slots = questions.render(q["q"])
    given = {}
    for name, value_text, _, _ in slots:
        num, unit = questions.split_value(value_text)
        given[name] = si_text(num, unit)
    for name, value in (q.get("fixed") or {}).items():
        given[name] = value
    example = {}
    for inp in proc["inputs"]:
        if inp["symbol"] in given:
            example[inp["symbol"]] = [given[inp["symbol"]], ""]
    record = {"name": proc["name"], "kind": "procedure", "purpose": disp["purpose"], "eq": eq,
              "conditions": conditions, "outputs": outputs, "question": text, "math": math}
    if any(c is not None for c in cond):
        record["cond_math"] = cond
    record["example"] = example
    return record


def placeholder(kind, name):
    return "{" + kind + ":" + name + "}"


def short_text(patterns, fields):
    """The first pattern whose text fits the short length, else the last."""
    for name in patterns:
        text = EXPL[name].format(**fields)
        if len(text) <= EXPL["short_limit"]:
            return text
    return text


# The characters with a Unicode superscript form.
SUPERSCRIPTS = dict(zip("0123456789+-=()n", "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁿ"))


def exponent_text(text):
    """An exponent as it reads in plain text: Unicode superscripts when every
    character has one (v², σT⁴), otherwise a caret and the exponent in
    parentheses, as the procedures' method texts write it (r^(-2/5))."""
    if all(ch in SUPERSCRIPTS for ch in text):
        return "".join(SUPERSCRIPTS[ch] for ch in text)
    return "^(" + text + ")"


def plain_equation(runs):
    """The equation's runs as one plain text: superscripts kept as exponents,
    subscripts written on the line (v1, T∞)."""
    return "".join(exponent_text(t) if style == 1 else t for t, style in runs)


def relation_explain(rel, record):
    lhs = rel["lhs"]
    if lhs not in rel["symbols"]:
        # P*V = n*R*T: the worked question asks for P.
        lhs = record["target"]
    what = rel["symbols"][lhs]["desc"]
    given = [rel["symbols"][n]["desc"] + " of " + placeholder("val", n) for n in rel["order"]
             if n != lhs and rel["symbols"][n].get("default") is None]
    fields = {"what": what, "result": placeholder("val", lhs), "given": join_and(given),
              "name": rel["name"], "Name": sentence_case(rel["name"]),
              "equation": plain_equation(record["eq"]),
              "situation": RELSRC[rel["key"]]["situation"], "assumptions": join_and(rel["assumptions"])}
    return {"short": short_text(["relation_short", "relation_short_compact"], fields),
            "standard": EXPL["relation_standard"].format(**fields)}


def procedure_explain(proc, record):
    outs = proc["outputs"]
    first = outs[0]
    more = "".join(", with %s %s" % (o["meaning"], placeholder("out", o["symbol"])) if i == 1 else
                   " and %s %s" % (o["meaning"], placeholder("out", o["symbol"]))
                   for i, o in enumerate(outs) if i > 0)
    given = [i["meaning"] + " " + placeholder("in", i["symbol"]) for i in proc["inputs"] if i.get("required", True)]
    purpose = PROCS["procedures"][proc["key"]]["purpose"]
    fields = {"what": first["meaning"], "result": placeholder("out", first["symbol"]), "more": more,
              "given": join_and(given), "Purpose": purpose, "method": proc["method"],
              "assumptions": join_and(proc["assumptions"])}
    return {"short": short_text(["procedure_short", "procedure_short_compact", "procedure_short_brief"], fields),
            "standard": EXPL["procedure_standard"].format(**fields)}


def build():
    rels = {r["key"]: r for r in PACK["relations"]}
    procs = {p["key"]: p for p in PACK["procedures"]}
    records = {}
    for key, rel in rels.items():
        records[key] = relation_record(rel)
    for key, proc in procs.items():
        records[key] = procedure_record(proc)

    topics = []
    for t in META["topics"]:
        keys = [c[0] for c in t["caps"]]
        keys.sort(key=lambda k: records[k]["name"].encode("utf-8"))
        topics.append({"name": t["name"], "caps": keys})
    topics.sort(key=lambda t: t["name"].encode("utf-8"))
    listed = [k for t in topics for k in t["caps"]]
    if sorted(listed) != sorted(records) or len(set(listed)) != len(listed):
        raise DisplayError("topics do not name every capability once")

    caps = {}
    for k in listed:
        caps[k] = records[k]

    explain = {}
    texts = EXPL["texts"]
    order = sorted(procs) + [r["key"] for r in PACK["relations"]]
    for k in order:
        if k in EXPL["omit"]:
            continue
        if k in texts:
            explain[k] = {"short": texts[k]["short"].replace("{{", "{").replace("}}", "}"),
                          "standard": texts[k]["standard"].replace("{{", "{").replace("}}", "}")}
        elif k in rels:
            explain[k] = relation_explain(rels[k], records[k])
        else:
            explain[k] = procedure_explain(procs[k], records[k])

    display = {"id": PACK["model"], "dist": PACK["distribution"], "display": "Thermofluids",
               "field": "Engineering", "summary": SUMMARY, "version": PACK["version"],
               "topics": topics, "caps": caps, "explain": explain}
    index = [{"id": PACK["model"], "display": "Thermofluids", "field": "Engineering", "summary": SUMMARY,
              "version": PACK["version"],
              "topics": [{"name": t["name"], "caps": [[k, records[k]["name"], records[k]["kind"]] for k in t["caps"]]}
                         for t in topics]}]
    return display, index


TEXT_TAGS = {"i", "k", "n", "o", "p", "r", "t"}


def check_node(node, where):
    """Raises DisplayError unless `node` is a well-formed formula layout tree."""
    if not isinstance(node, list) or not node or not isinstance(node[0], str):
        raise DisplayError("%s: not a node: %r" % (where, node))
    tag, args = node[0], node[1:]
    if tag in TEXT_TAGS:
        ok = len(args) >= 1 and isinstance(args[0], str)
    elif tag == "g":
        ok = len(args) >= 1 and isinstance(args[0], list)
        if ok:
            for item in args[0]:
                check_node(item, where)
    elif tag == "s":
        ok = len(args) >= 1 and isinstance(args[0], (int, float)) and not isinstance(args[0], bool)
    elif tag == "f":
        ok = len(args) >= 2
        if ok:
            check_node(args[0], where)
            check_node(args[1], where)
    elif tag in ("^", "_"):
        ok = len(args) == 2
        if ok:
            check_node(args[0], where)
            check_node(args[1], where)
    elif tag == "^_":
        ok = len(args) == 3
        if ok:
            for a in args:
                check_node(a, where)
    elif tag == "q":
        ok = len(args) >= 1
        if ok:
            for a in args[:2]:
                check_node(a, where)
    elif tag == "d":
        ok = len(args) == 3 and isinstance(args[0], str) and isinstance(args[1], str)
        if ok:
            check_node(args[2], where)
    else:
        ok = False
    if not ok:
        raise DisplayError("%s: malformed node %r" % (where, node))


def check_document(display):
    for key, cap in display["caps"].items():
        check_node(cap["math"], key)
        if cap["math"] == ["g", []]:
            raise DisplayError(key + ": empty formula")
        for tree in cap.get("cond_math", []):
            if tree is not None:
                check_node(tree, key)
        for text, style in cap["eq"]:
            if not text or style not in (0, 1, 2):
                raise DisplayError(key + ": bad equation run")


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: gen_display.py DISPLAY_OUT INDEX_OUT\n")
        return 2
    display, index = build()
    check_document(display)
    with open(argv[1], "w", encoding="utf-8", newline="") as f:
        f.write(compact(display))
    with open(argv[2], "w", encoding="utf-8", newline="") as f:
        f.write(compact(index) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
