"""Unit texts to (dimension, scale, offset), the way the engine reads them.

Only what the documented questions need: the engine's symbol and prefix
tables, products, quotients, parentheses and powers. Scales combine in the
order written with the C library's pow, so SI values come out bit for bit as
the engine computes them.
"""
import math
from fractions import Fraction

# symbol: (M, L, T, I, Theta, N, J, angle), scale, takes a prefix
SYMBOLS = {
    "m": ((0, 1, 0, 0, 0, 0, 0, 0), 1.0, True),
    "g": ((1, 0, 0, 0, 0, 0, 0, 0), 0.001, True),
    "kg": ((1, 0, 0, 0, 0, 0, 0, 0), 1.0, False),
    "t": ((1, 0, 0, 0, 0, 0, 0, 0), 1000.0, False),
    "s": ((0, 0, 1, 0, 0, 0, 0, 0), 1.0, True),
    "min": ((0, 0, 1, 0, 0, 0, 0, 0), 60.0, False),
    "h": ((0, 0, 1, 0, 0, 0, 0, 0), 3600.0, False),
    "hr": ((0, 0, 1, 0, 0, 0, 0, 0), 3600.0, False),
    "day": ((0, 0, 1, 0, 0, 0, 0, 0), 86400.0, False),
    "yr": ((0, 0, 1, 0, 0, 0, 0, 0), 31557600.0, False),
    "A": ((0, 0, 0, 1, 0, 0, 0, 0), 1.0, True),
    "K": ((0, 0, 0, 0, 1, 0, 0, 0), 1.0, True),
    "mol": ((0, 0, 0, 0, 0, 1, 0, 0), 1.0, True),
    "cd": ((0, 0, 0, 0, 0, 0, 1, 0), 1.0, False),
    "rad": ((0, 0, 0, 0, 0, 0, 0, 1), 1.0, True),
    "%": ((0, 0, 0, 0, 0, 0, 0, 0), 0.01, False),
    "L": ((0, 3, 0, 0, 0, 0, 0, 0), 0.001, True),
    "N": ((1, 1, -2, 0, 0, 0, 0, 0), 1.0, True),
    "Pa": ((1, -1, -2, 0, 0, 0, 0, 0), 1.0, True),
    "bar": ((1, -1, -2, 0, 0, 0, 0, 0), 100000.0, True),
    "atm": ((1, -1, -2, 0, 0, 0, 0, 0), 101325.0, False),
    "mmHg": ((1, -1, -2, 0, 0, 0, 0, 0), 133.322387415, False),
    "J": ((1, 2, -2, 0, 0, 0, 0, 0), 1.0, True),
    "cal": ((1, 2, -2, 0, 0, 0, 0, 0), 4.184, True),
    "Cal": ((1, 2, -2, 0, 0, 0, 0, 0), 4184.0, False),
    "Wh": ((1, 2, -2, 0, 0, 0, 0, 0), 3600.0, True),
    "Nm": ((1, 2, -2, 0, 0, 0, 0, 0), 1.0, False),
    "W": ((1, 2, -3, 0, 0, 0, 0, 0), 1.0, True),
    "hp": ((1, 2, -3, 0, 0, 0, 0, 0), 745.6998715822702, False),
    "Hz": ((0, 0, -1, 0, 0, 0, 0, 0), 1.0, True),
    "rpm": ((0, 0, -1, 0, 0, 0, 0, 1), 0.10471975511965977, False),
    "ft": ((0, 1, 0, 0, 0, 0, 0, 0), 0.3048, False),
    "mi": ((0, 1, 0, 0, 0, 0, 0, 0), 1609.344, False),
    "mph": ((0, 1, -1, 0, 0, 0, 0, 0), 0.44704, False),
}
PREFIXES = {"G": 1e9, "M": 1e6, "k": 1e3, "c": 0.01, "m": 0.001, "u": 1e-6, "µ": 1e-6, "μ": 1e-6,
            "n": 1e-9, "p": 1e-12, "f": 1e-15}
WORD_START = set("°µΩμ")


class Unit:
    def __init__(self, dim, scale, offset=0.0):
        self.dim = tuple(Fraction(d) for d in dim)
        self.scale = scale
        self.offset = offset


def _tokens(text):
    toks, i = [], 0
    while i < len(text):
        c = text[i]
        if c.isspace():
            i += 1
        elif c in "()*/%":
            toks.append(c)
            i += 1
        elif c == "1" and not (i + 1 < len(text) and (text[i + 1].isalnum() or text[i + 1] in "._")):
            toks.append("1")
            i += 1
        elif c == "^":
            j = i + 1
            if j < len(text) and text[j] == "(":
                k = text.index(")", j)
                toks.append(text[i:k + 1])
                i = k + 1
            else:
                if j < len(text) and text[j] == "-":
                    j += 1
                while j < len(text) and (text[j].isdigit() or text[j] == "."):
                    j += 1
                toks.append(text[i:j])
                i = j
        elif (c.isascii() and c.isalpha()) or c in WORD_START:
            j = i
            while j < len(text) and ((text[j].isascii() and text[j].isalpha()) or text[j] in WORD_START):
                j += 1
            toks.append(text[i:j])
            i = j
        else:
            raise ValueError("not a unit: " + text)
    return toks


def _factor(toks, pos):
    if pos[0] >= len(toks):
        raise ValueError("not a unit")
    t = toks[pos[0]]
    pos[0] += 1
    if t == "1":
        u = Unit((0,) * 8, 1.0)
    elif t == "(":
        u = _expr(toks, pos)
        if pos[0] >= len(toks) or toks[pos[0]] != ")":
            raise ValueError("unbalanced parenthesis")
        pos[0] += 1
    elif t[0] in ")*/^":
        raise ValueError("not a unit")
    elif t in SYMBOLS:
        d, s, _ = SYMBOLS[t]
        u = Unit(d, s)
    elif t in ("°", "deg"):
        u = Unit((0, 0, 0, 0, 0, 0, 0, 1), 0.017453292519943295)
    elif t == "rev":
        u = Unit((0, 0, 0, 0, 0, 0, 0, 1), 6.283185307179586)
    elif t in ("°C", "degC"):
        u = Unit((0, 0, 0, 0, 1, 0, 0, 0), 1.0, 273.15)
    elif len(t) >= 2 and t[0] in PREFIXES and t[1:] in SYMBOLS and SYMBOLS[t[1:]][2]:
        d, s, _ = SYMBOLS[t[1:]]
        u = Unit(d, PREFIXES[t[0]] * s)
    else:
        raise ValueError("unknown unit: " + t)
    if pos[0] < len(toks) and toks[pos[0]].startswith("^"):
        e = Fraction(toks[pos[0]][1:].strip(" ()").replace(" ", ""))
        pos[0] += 1
        if u.offset != 0:
            raise ValueError("an offset unit cannot be raised to a power")
        u = Unit(tuple(x * e for x in u.dim), math.pow(u.scale, e.numerator / e.denominator))
    return u


def _expr(toks, pos):
    u = _factor(toks, pos)
    while pos[0] < len(toks) and toks[pos[0]] in ("*", "/"):
        op = toks[pos[0]]
        pos[0] += 1
        v = _factor(toks, pos)
        if u.offset != 0 or v.offset != 0:
            raise ValueError("an offset unit cannot be combined with another unit")
        if op == "*":
            u = Unit(tuple(a + b for a, b in zip(u.dim, v.dim)), u.scale * v.scale)
        else:
            u = Unit(tuple(a - b for a, b in zip(u.dim, v.dim)), u.scale / v.scale)
    return u


def parse_unit(text):
    """A Unit for the text, or None when the engine would not read it."""
    text = text.replace("²", "^2").replace("³", "^3").replace("·", "*").replace("**", "^").strip()
    if not text or len(text) > 60:
        return None
    try:
        toks = _tokens(text)
        pos = [0]
        u = _expr(toks, pos)
        if pos[0] != len(toks):
            return None
        return u
    except (ValueError, ZeroDivisionError):
        return None


def kind_dim(kind):
    return tuple(Fraction(x) for x in kind["dim"])
