"""Formula relations of the pack: symbols, stored rearrangements, residuals.

Each relation's equation is parsed with sympy, its decimal constants read as
exact fractions, and solved for every symbol under the sign of that symbol
(symbols whose sign keeps them above zero as positive reals, the others as
reals). The left-hand side
keeps the right-hand side as written. Every solution sympy returns becomes one
stored form (one branch); the form overrides table can replace a symbol's list
of solutions, give a form a second expression (`alt`) or equivalent variants.
"""
import json
import os
from fractions import Fraction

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


# The signs of the pack format; a symbol's "limits" narrow its range further:
# "min" and "max" (the range holds them), "above" and "below" (it does not),
# and "reason", why they hold. sympy solves a symbol of sign "positive" as a
# positive real whatever its limits, so the limits leave the rearrangements
# as they are.
SIGNS = ("positive", "nonnegative", "any")
LIMITS = ("min", "max", "above", "below", "reason")
# The members of a symbol in the tables; another name is a misspelling, which
# would drop what it holds ("limit" for "limits" leaves the symbol unbounded).
SYMBOL_MEMBERS = ("name", "kind", "role", "sign", "desc", "default", "limits", "percent")


def check_symbol_range(key, s):
    """Fails on a symbol member, sign, limit or percent mark that the engine
    would refuse to load, or that the pack would lose."""
    for name in s:
        if name not in SYMBOL_MEMBERS:
            raise ValueError("%s: %s has the member %r" % (key, s.get("name"), name))
    if not isinstance(s["sign"], str) or s["sign"] not in SIGNS:
        raise ValueError("%s: %s has the sign %r" % (key, s["name"], s["sign"]))
    if not isinstance(s.get("limits", {}), dict):
        raise ValueError("%s: %s has the limits %r" % (key, s["name"], s["limits"]))
    for name in s.get("limits", {}):
        if name not in LIMITS:
            raise ValueError("%s: %s has the limit %r" % (key, s["name"], name))
    if not isinstance(s.get("percent", False), bool):
        raise ValueError("%s: %s has the percent mark %r" % (key, s["name"], s["percent"]))


def sign_admits(sym, x):
    """Whether the value x lies in the range of the symbol (its sign and limits)."""
    sign, limits = sym["sign"], sym.get("limits", {})
    if sign == "positive" and not x > 0:
        return False
    if sign == "nonnegative" and x < 0:
        return False
    if "min" in limits and x < limits["min"]:
        return False
    if "above" in limits and not x > limits["above"]:
        return False
    if "max" in limits and x > limits["max"]:
        return False
    if "below" in limits and not x < limits["below"]:
        return False
    return True


def sym_table(rel):
    return {s["name"]: (sp.Symbol(s["name"], positive=True) if s["sign"] == "positive"
                        else sp.Symbol(s["name"], real=True)) for s in rel["symbols"]}


def parse(text, syms, evaluate=True):
    local = dict(syms)
    local.update({"log": sp.log, "sqrt": sp.sqrt, "exp": sp.exp, "pi": sp.pi,
                  "expm1": expm1, "log1p": log1p, "LambertW": sp.LambertW, "I": sp.I})
    return parse_expr(text, local_dict=local, transformations=TRANSFORMS, evaluate=evaluate)


def written(text, syms):
    """An expression kept as written (not rearranged by sympy), for alt and variant expressions."""
    return parse(text, syms, evaluate=False)


def scaled_roots(lhs, rhs, target, scale):
    """The roots for target written as scale times a root in target/scale.

    Solving for the ratio keeps the large powers of both temperatures out of the
    intermediate results, so these stay finite where the plain roots overflow.
    """
    tau = sp.Symbol("tau_ratio")
    eq = sp.expand((lhs - rhs).subs(target, scale * tau) / scale ** 3)
    return [scale * r for r in sp.solve(eq, tau)]


def additive_terms(e):
    return list(sp.Add.make_args(sp.expand_mul(e)))


def pair_roots(sols, others, syms, name, key):
    """others reordered so that others[i] is the same root as sols[i] at several sample points."""
    import random
    rng = random.Random(7)
    if len(others) != len(sols):
        raise ValueError("%s: %s has %d roots and %d rewritten roots" % (key, name, len(sols), len(others)))
    order = None
    for _ in range(4):
        point = {s: sp.Float(rng.uniform(0.5, 2.0), 30) for n, s in syms.items() if n != name}
        a = [complex(sp.N(e.subs(point), 30)) for e in sols]
        b = [complex(sp.N(e.subs(point), 30)) for e in others]
        match = []
        for x in a:
            hits = [j for j, y in enumerate(b) if abs(x - y) <= 1e-12 * max(abs(x), 1e-300)]
            if len(hits) != 1:
                raise ValueError("%s: no unique rewritten root of %s matches %r" % (key, name, x))
            match.append(hits[0])
        if order is not None and match != order:
            raise ValueError("%s: the roots of %s pair differently at different points" % (key, name))
        order = match
    return [others[j] for j in order]


def _split_log(e):
    """log of a power with a symbolic exponent, or of a product holding one, as a sum of logarithms.

    sympy writes log(x**y) for y*log(x); evaluated as written the power
    overflows long before the logarithm would.
    """
    def symbolic_power(f):
        return isinstance(f, sp.Pow) and not f.exp.is_number

    def fix(arg):
        if symbolic_power(arg) and arg.base.is_positive:
            return arg.exp * fix(arg.base)
        if isinstance(arg, sp.Mul) and any(symbolic_power(f) for f in arg.args) and all(f.is_positive for f in arg.args):
            return sp.Add(*[fix(f) for f in arg.args])
        return sp.log(arg)

    return e.replace(lambda x: isinstance(x, sp.log), lambda x: fix(x.args[0]))


def solutions(rel, syms, lhs, rhs, name, overrides):
    """The list of sympy expressions that give the symbol, branch by branch."""
    over = overrides.get("solutions", {}).get(rel["key"], {})
    if name in over:
        return [parse(t, syms) for t in over[name]]
    lhs_text = rel["equation"].split(" = ")[0]
    if lhs_text == name:
        return [rhs]
    return [_split_log(e) for e in sp.solve(sp.Eq(lhs, rhs), syms[name])]


def form_object(rel, name, expr, index, extra, syms, overrides):
    """One stored form; extra holds variant expressions computed for this branch."""
    alt_text = overrides.get("alt", {}).get(rel["key"], {}).get(name)
    variant_texts = overrides.get("variants", {}).get(rel["key"], {}).get(name, [])
    alt = written(alt_text, syms) if alt_text else None
    variants = [written(t, syms) for t in variant_texts] + list(extra)
    terms = [exprnodes.node(t) for t in additive_terms(expr)]
    rational = None
    if index in overrides.get("rational", {}).get(rel["key"], {}).get(name, []):
        rational = exprnodes.node(sp.nsimplify(expr, rational=True))
    obj = {
        "form": exprnodes.node(expr),
        "terms": terms,
        "bounded_terms": terms,
        "alt": exprnodes.node(alt) if alt is not None else None,
        "rational": rational,
        "variants": [exprnodes.node(v) for v in variants],
    }
    return obj, alt, variants


class DimensionError(Exception):
    pass


def dimension(e, dims):
    """Dimension of an expression (exponents without the angle), or DimensionError when it mixes dimensions."""
    zero = (Fraction(0),) * 7
    if isinstance(e, sp.Symbol):
        return dims[e.name]
    if e.is_number:
        return zero
    if isinstance(e, sp.Add):
        parts = {dimension(a, dims) for a in e.args}
        if len(parts) != 1:
            raise DimensionError("sum of unlike quantities: %s" % e)
        return parts.pop()
    if isinstance(e, sp.Mul):
        total = zero
        for a in e.args:
            total = tuple(x + y for x, y in zip(total, dimension(a, dims)))
        return total
    if isinstance(e, sp.Pow):
        base = dimension(e.base, dims)
        if dimension(e.exp, dims) != zero:
            raise DimensionError("exponent with a dimension: %s" % e)
        if base == zero:
            return zero
        if not e.exp.is_number:
            raise DimensionError("symbolic power of a quantity with a dimension: %s" % e)
        r = Fraction(str(sp.Rational(e.exp)))
        return tuple(x * r for x in base)
    if isinstance(e, (sp.exp, sp.log, sp.LambertW, expm1, log1p)):
        if dimension(e.args[0], dims) != zero:
            raise DimensionError("function of a quantity with a dimension: %s" % e)
        return zero
    raise DimensionError("cannot follow the dimension of %s" % e)


def dimensions_consistent(rel, lhs, rhs, kinds):
    dims = {s["name"]: tuple(Fraction(x) for x in kinds[s["kind"]]["dim"][:7]) for s in rel["symbols"]}
    try:
        return dimension(lhs, dims) == dimension(rhs, dims)
    except DimensionError:
        return False


def symbol_object(s, defaults):
    d = None
    if "default" in s:
        src = defaults[s["default"]]
        d = {"value": src["value"], "unit": src["unit"], "assumption": src["assumption"], "unless": list(src["unless"])}
    out = {"kind": s["kind"], "role": s["role"], "sign": s["sign"], "desc": s.get("desc", ""), "default": d}
    if "limits" in s:
        out["limits"] = dict(s["limits"])
    if s.get("percent"):
        out["percent"] = True
    return out


def build_relation(rel, defaults, overrides, kinds):
    for s in rel["symbols"]:
        check_symbol_range(rel["key"], s)
    syms = sym_table(rel)
    lhs_text, rhs_text = rel["equation"].split(" = ")
    lhs, rhs = parse(lhs_text, syms), parse(rhs_text, syms)
    forms = {}
    exprs = {}
    for s in rel["symbols"]:
        name = s["name"]
        sols = solutions(rel, syms, lhs, rhs, name, overrides)
        scale = overrides.get("scaled_roots", {}).get(rel["key"], {}).get(name)
        extras = [[] for _ in sols]
        if scale:
            extras = [[r] for r in pair_roots(sols, scaled_roots(lhs, rhs, syms[name], syms[scale]), syms, name, rel["key"])]
        objs = []
        exprs[name] = []
        for i, e in enumerate(sols):
            obj, alt, variants = form_object(rel, name, e, i, extras[i], syms, overrides)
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
        "dimensions_consistent": dimensions_consistent(rel, lhs, rhs, kinds),
        "requires": list(rel["requires"]), "excludes": list(rel["excludes"]),
        "assumptions": list(rel["assumptions"]),
    }
    return out, {"syms": syms, "lhs": lhs, "rhs": rhs, "exprs": exprs}


def build_relations(src, meta, kinds):
    defaults = _load("defaults.json")
    overrides = _load("form_overrides.json")
    relations, questions, solved = [], [], {}
    for rel in src:
        out, info = build_relation(rel, defaults, overrides, kinds)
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
