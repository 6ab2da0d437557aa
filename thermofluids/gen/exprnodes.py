"""Sympy expressions to the pack's formula expression nodes (one-character keys)."""
import sympy as sp
from sympy.codegen.cfunctions import expm1, log1p

EXACT_LIMIT = 2 ** 53


class NodeError(Exception):
    pass


def _num(value):
    return {"n": float(value)}


def node(e):
    if isinstance(e, sp.Symbol):
        return {"s": e.name}
    if e is sp.pi:
        return {"k": "pi"}
    if e is sp.E:
        return {"k": "e"}
    if e is sp.I:
        return {"c": [0.0, 1.0]}
    if isinstance(e, sp.Integer):
        return _num(int(e))
    if isinstance(e, sp.Rational):
        p, q = int(e.p), int(e.q)
        if abs(p) <= EXACT_LIMIT and q <= EXACT_LIMIT:
            return {"q": [p, q]}
        return _num(sp.Float(e, 17))
    if isinstance(e, sp.Float):
        return _num(e)
    if isinstance(e, sp.Add):
        return {"+": [node(a) for a in e.args]}
    if isinstance(e, sp.Mul):
        return {"*": [node(a) for a in e.args]}
    if isinstance(e, sp.Pow):
        return {"^": [node(e.base), node(e.exp)]}
    if isinstance(e, sp.exp):
        return {"f": "exp", "a": [node(e.args[0])]}
    if isinstance(e, sp.log):
        return {"f": "log", "a": [node(e.args[0])]}
    if isinstance(e, expm1):
        return {"f": "expm1", "a": [node(e.args[0])]}
    if isinstance(e, log1p):
        return {"f": "log1p", "a": [node(e.args[0])]}
    if isinstance(e, sp.Abs):
        return {"f": "Abs", "a": [node(e.args[0])]}
    if isinstance(e, sp.LambertW):
        args = [node(e.args[0])]
        if len(e.args) > 1 and e.args[1] != 0:
            if e.args[1] != -1:
                raise NodeError("unsupported LambertW branch %s" % e.args[1])
            args.append({"n": -1.0})
        return {"f": "LambertW", "a": args}
    raise NodeError("no node for %s (%s)" % (e, type(e).__name__))
