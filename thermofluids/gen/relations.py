"""Formula relations of the pack: symbols, stored rearrangements, residuals.

Each relation's equation is parsed with sympy, its decimal constants read as
exact fractions, and solved for every symbol under the sign of that symbol
(positive symbols as positive reals, the others as reals). The left-hand side
keeps the right-hand side as written. Every solution sympy returns becomes one
stored form (one branch); the form overrides table can replace a symbol's list
of solutions, give a form a second expression (`alt`) or equivalent variants.
"""
import json
import os

import sympy as sp
from sympy.codegen.cfunctions import expm1, log1p
from sympy.parsing.sympy_parser import parse_expr, rationalize, standard_transformations

import exprnodes
import questions as qmod

HERE = os.path.dirname(os.path.abspath(__file__))
TRANSFORMS = standard_transformations + (rationalize,)


def _load(name):
    with open(os.path.join(HERE, "..", "data", name), encoding="utf-8") as f:
        return json.load(f)


def sym_table(rel):
    return {s["name"]: (sp.Symbol(s["name"], positive=True) if s["sign"] == "positive"
                        else sp.Symbol(s["name"], real=True)) for s in rel["symbols"]}


def parse(text, syms):
    local = dict(syms)
    local.update({"log": sp.log, "sqrt": sp.sqrt, "exp": sp.exp, "pi": sp.pi,
                  "expm1": expm1, "log1p": log1p, "LambertW": sp.LambertW, "I": sp.I})
    return parse_expr(text, local_dict=local, transformations=TRANSFORMS)


def additive_terms(e):
    return list(sp.Add.make_args(sp.expand_mul(e)))


def solutions(rel, syms, lhs, rhs, name, overrides):
    """The list of sympy expressions that give the symbol, branch by branch."""
    over = overrides.get("solutions", {}).get(rel["key"], {})
    if name in over:
        return [parse(t, syms) for t in over[name]]
    lhs_text = rel["equation"].split(" = ")[0]
    if lhs_text == name:
        return [rhs]
    return list(sp.solve(sp.Eq(lhs, rhs), syms[name]))


def form_object(rel, name, expr, index, syms, overrides):
    alt_text = overrides.get("alt", {}).get(rel["key"], {}).get(name)
    variant_texts = overrides.get("variants", {}).get(rel["key"], {}).get(name, [])
    if isinstance(alt_text, list):
        alt_text = alt_text[index] if index < len(alt_text) else None
    if variant_texts and isinstance(variant_texts[0], list):
        variant_texts = variant_texts[index] if index < len(variant_texts) else []
    terms = [exprnodes.node(t) for t in additive_terms(expr)]
    rational = None
    if name in overrides.get("rational", {}).get(rel["key"], []):
        rational = exprnodes.node(expr)
    return {
        "form": exprnodes.node(expr),
        "terms": terms,
        "bounded_terms": terms,
        "alt": exprnodes.node(parse(alt_text, syms)) if alt_text else None,
        "rational": rational,
        "variants": [exprnodes.node(parse(t, syms)) for t in variant_texts],
    }, (parse(alt_text, syms) if alt_text else None), [parse(t, syms) for t in variant_texts]


def symbol_object(s, defaults):
    d = None
    if "default" in s:
        src = defaults[s["default"]]
        d = {"value": src["value"], "unit": src["unit"], "assumption": src["assumption"], "unless": list(src["unless"])}
    return {"kind": s["kind"], "role": s["role"], "sign": s["sign"], "desc": s.get("desc", ""), "default": d}


def build_relation(rel, defaults, overrides):
    syms = sym_table(rel)
    lhs_text, rhs_text = rel["equation"].split(" = ")
    lhs, rhs = parse(lhs_text, syms), parse(rhs_text, syms)
    forms = {}
    exprs = {}
    for s in rel["symbols"]:
        name = s["name"]
        sols = solutions(rel, syms, lhs, rhs, name, overrides)
        objs = []
        exprs[name] = []
        for i, e in enumerate(sols):
            obj, alt, variants = form_object(rel, name, e, i, syms, overrides)
            objs.append(obj)
            exprs[name].append((e, alt, variants))
        forms[name] = objs
    residual = [exprnodes.node(t) for t in additive_terms(lhs - rhs)]
    out = {
        "key": rel["key"], "name": rel["name"],
        "family": rel["topic"].lower().replace(" ", "_"),
        "equation": rel["equation"], "lhs": lhs_text,
        "symbols": {s["name"]: symbol_object(s, defaults) for s in rel["symbols"]},
        "order": [s["name"] for s in rel["symbols"]],
        "forms": forms,
        "residual_terms": residual, "residual_bounded": residual,
        "dimensions_consistent": True,
        "requires": list(rel["requires"]), "excludes": list(rel["excludes"]),
        "assumptions": list(rel["assumptions"]),
    }
    return out, {"syms": syms, "lhs": lhs, "rhs": rhs, "exprs": exprs}


def build_relations(src, meta, kinds):
    defaults = _load("defaults.json")
    overrides = _load("form_overrides.json")
    relations, questions, solved = [], [], {}
    for rel in src:
        out, info = build_relation(rel, defaults, overrides)
        solved[rel["key"]] = info
        qs = []
        for i, template in enumerate(rel["questions"]):
            if not template:
                continue
            target = rel.get("targets", [None, None])[i] or out["lhs"]
            qs.append(qmod.build_question(template, rel["key"], "SOLVED", out, kinds, target=target))
        out["examples"] = [q["q"] for q in qs]
        relations.append(out)
        questions.extend(qs)
    return relations, questions, solved
