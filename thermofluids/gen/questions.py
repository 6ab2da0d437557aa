"""Documented questions: rendering from templates and writing their checks.

A question template writes each stated value as {NAME=VALUE}, for example
"at a depth of {h=12 m}". Rendering drops the braces and the name and records
what the value stands for. A check repeats the question with one stated value
changed in its last digit ("12 m" becomes "13 m") and states what that variant
must be read as. A check is written only for a value that a reader can locate
in the question on its own: a number token that occurs once, followed by a
unit the reader can take (or none for a plain number).
"""
import re

import units

PLACEHOLDER = re.compile(r"\{(\w+)=([^{}]*)\}")
SIGN_POS = set("([{,=:;<>")
UNIT_MARKS = set("/^*()°%-")


# --- a small tokenizer with the same token boundaries the reader uses -------

def _is_letter(c):
    return (c.isascii() and c.isalpha()) or (ord(c) >= 0xAA and c.isalpha())


def tokenize(text):
    """List of (kind, raw, spaced); kind is 'w', 'n', 'g' or 'm'."""
    t = text.replace("\u00a0", " ").replace("\u00d7", "*").replace("\u00b7", "*").replace("\u2212", "-")
    out, i, n = [], 0, len(t)
    while i < n:
        c = t[i]
        if c.isspace():
            i += 1
            continue
        spaced = i == 0 or t[i - 1].isspace()
        if c == "[":
            depth, j = 0, i
            while j < n:
                depth += {"[": 1, "]": -1}.get(t[j], 0)
                if depth == 0:
                    break
                j += 1
            if j < n:
                out.append(("g", t[i:j + 1], spaced))
                i = j + 1
                continue
        m = None
        nxt = t[i + 1] if i + 1 < n else ""
        if c.isdigit() or (c == "." and nxt.isdigit()) or (
                c in "+-" and (nxt.isdigit() or (nxt == "." and i + 2 < n and t[i + 2].isdigit()))
                and (i == 0 or t[i - 1].isspace() or t[i - 1] in SIGN_POS)):
            m = re.compile(r"[+-]?\d*(?:\.\d+)?").match(t, i)
            j = m.end()
            e = re.compile(r"[eE][+-]?\d+").match(t, j)
            if e and not (e.end() < n and _is_letter(t[e.end()])):
                j = e.end()
            out.append(("n", t[i:j], spaced))
            i = j
            continue
        if _is_letter(c) or c == "_":
            j = i + 1
            while j < n:
                d = t[j]
                if d.isascii() and (d.isalnum() or d == "_") or _is_letter(d) or d in "²³":
                    j += 1
                elif d in "-'" and j + 1 < n and _is_letter(t[j + 1]):
                    j += 1
                else:
                    break
            out.append(("w", t[i:j], spaced))
            i = j
            continue
        out.append(("m", c, spaced))
        i += 1
    return out


REQUEST = [["please"], ["can", "you"], ["could", "you"], ["what", "is"], ["what", "are"], ["what's"],
           ["whats"], ["find"], ["compute"], ["calculate"], ["determine"], ["evaluate"], ["give"],
           ["get"], ["obtain"], ["tell", "me"], ["work", "out"], ["me"], ["the"]]


def strip_request(toks):
    start = 0
    again = True
    while again:
        again = False
        for ph in REQUEST:
            k = len(ph)
            if len(toks) - start > k and all(toks[start + j][0] == "w" and toks[start + j][1].lower() == ph[j]
                                             for j in range(k)):
                start += k
                again = True
                break
    end = len(toks)
    while end > start and toks[end - 1][0] == "m" and toks[end - 1][1] in ".?!":
        end -= 1
    return toks[start:end]


# The most tokens a unit after a number covers, as the reader reads it
# ("W/(m^2*K)" takes 9).
MAX_UNIT_TOKENS = 11


def read_unit_tokens(toks, p):
    """(text, count, Unit) of the longest unit after position p, or None."""
    best, c = None, ""
    for i in range(1, MAX_UNIT_TOKENS + 1):
        if p + i >= len(toks):
            break
        kind, raw, spaced = toks[p + i]
        if i >= 2 and spaced:
            break
        if kind == "m" and (raw not in UNIT_MARKS or (i == 1 and raw not in "%°")):
            break
        if kind == "g" or (kind == "n" and i == 1):
            break
        c += raw
        if c[-1] in "(*-/^":
            continue
        u = units.parse_unit(c)
        if u is not None:
            best = (c, i, u)
    return best


# --- templates ---------------------------------------------------------------

def render(template):
    """(text, [(name, value_text, start, end)]) with the braces removed."""
    text, slots, pos = "", [], 0
    for m in PLACEHOLDER.finditer(template):
        text += template[pos:m.start()]
        start = len(text)
        text += m.group(2)
        slots.append((m.group(1), m.group(2), start, len(text)))
        pos = m.end()
    return text + template[pos:], slots


def _raise_digit(mantissa, index):
    """The mantissa text with the digit at character index raised by one, carrying to the left."""
    chars = list(mantissa)
    i = index
    while i >= 0:
        if not chars[i].isdigit():
            i -= 1
            continue
        if chars[i] != "9":
            chars[i] = str(int(chars[i]) + 1)
            return "".join(chars)
        chars[i] = "0"
        i -= 1
    sign = "-" if chars and chars[0] == "-" else ""
    body = "".join(chars).lstrip("+-")
    return sign + "1" + body


def bump(number_text):
    """The number with one digit raised: the last one ("12" -> "13", "0.7" -> "0.8"), or the last
    non-zero one when the last digit alone would change the value by too little for a reader to
    tell the two apart ("1000000000" -> "2000000000")."""
    mantissa, exp = number_text, ""
    for mark in "eE":
        if mark in number_text:
            mantissa, rest = number_text.split(mark, 1)
            exp = mark + rest
    digits = [i for i, c in enumerate(mantissa) if c.isdigit()]
    if not digits:
        raise ValueError(number_text)
    out = _raise_digit(mantissa, digits[-1])
    if abs(float(out) - float(mantissa)) <= 1e-5 * abs(float(mantissa)):
        nonzero = [i for i in digits if mantissa[i] != "0"]
        out = _raise_digit(mantissa, nonzero[-1] if nonzero else digits[-1])
    return out + exp


def split_value(value_text):
    """Number text and unit text of a stated value ("12 m" -> ("12", "m"))."""
    m = re.match(r"^([+-]?\d*\.?\d+(?:[eE][+-]?\d+)?)\s*(.*)$", value_text)
    if not m:
        raise ValueError("no number in " + value_text)
    return m.group(1), m.group(2)


def _unique(stripped, p):
    kind, raw, _ = stripped[p]
    for i, (k, r, _) in enumerate(stripped):
        if i == p:
            continue
        if i > 0 and stripped[i - 1][1] == "^":
            continue
        if k == kind and r.lower() == raw.lower():
            return False
    return True


class QuestionError(Exception):
    pass


def close(a, b, tol=1e-9):
    return abs(a - b) <= max(abs(a), abs(b), 1e-300) * tol


# --- values of stated quantities -------------------------------------------

def relation_value(name, value_text, symbol, kinds):
    """SI value of a stated value of a relation symbol."""
    kind = kinds[symbol["kind"]]
    num, unit_text = split_value(value_text)
    x = float(num)
    if unit_text == "":
        if any(d != 0 for d in units.kind_dim(kind)):
            raise QuestionError("%s: %s needs a unit" % (name, value_text))
        return x
    u = units.parse_unit(unit_text)
    if u is None or u.dim != units.kind_dim(kind):
        raise QuestionError("%s: unit %r does not fit kind %s" % (name, unit_text, symbol["kind"]))
    return x * u.scale + (0.0 if kind["difference"] else u.offset)


def procedure_value(name, value_text):
    """The value a procedure takes for a stated value: a float, a percent as a fraction, or a text with a unit."""
    num, unit_text = split_value(value_text)
    if unit_text == "%":
        return float(num) / 100.0
    if unit_text == "":
        return float(num)
    return value_text


# --- slots as the reader finds them -----------------------------------------

def _candidates(stripped, inputs, relation, kinds):
    """[(position, name)] of every token a reader could take for an input."""
    cands = []
    for p, (kind, raw, _) in enumerate(stripped):
        if p > 0 and stripped[p - 1][1] == "^":
            continue
        if kind != "n":
            continue
        x = float(raw)
        for name, value in inputs.items():
            if relation is not None:
                sym = relation["symbols"][name]
                k = kinds[sym["kind"]]
                s = value["si"]
                r = read_unit_tokens(stripped, p)
                if r is not None and r[2].dim == units.kind_dim(k):
                    y = r[2].scale * x + (0.0 if k["difference"] else r[2].offset)
                elif all(d == 0 for d in units.kind_dim(k)):
                    y = x
                else:
                    continue
                if close(y, s) or close(-y, s):
                    cands.append((p, name))
            elif isinstance(value, float):
                r = read_unit_tokens(stripped, p)
                if close(x, value):
                    cands.append((p, name))
                elif p + 1 < len(stripped) and stripped[p + 1][1] == "%" and close(x / 100, value):
                    cands.append((p, name))
                elif r is not None and close(r[2].scale * x + r[2].offset, value):
                    cands.append((p, name))
            elif isinstance(value, str):
                first = tokenize(value)
                if not first or first[0][0] != "n" or not close(float(first[0][1]), x):
                    continue
                rest = value.strip()[len(first[0][1]):].strip()
                r = read_unit_tokens(stripped, p)
                if rest and r is not None and r[0] == rest:
                    cands.append((p, name))
    return cands


def slots(stripped, inputs, relation, kinds):
    """{name: position} of the inputs whose value a reader can locate on its own."""
    cands = _candidates(stripped, inputs, relation, kinds)
    out = {}
    for p, name in cands:
        if sum(1 for q, _ in cands if q == p) != 1:
            continue
        if sum(1 for _, n in cands if n == name) != 1:
            continue
        if not _unique(stripped, p):
            continue
        out[name] = p
    return out


def build_question(template, key, outcome, relation, kinds, target=None, fixed=None):
    """The documented-question object for a template, with its checks."""
    text, places = render(template)
    inputs = {}
    for name, value_text, _, _ in places:
        if relation is not None:
            if name not in relation["symbols"]:
                raise QuestionError("%s: %s is not a symbol" % (key, name))
            inputs[name] = {"si": relation_value(name, value_text, relation["symbols"][name], kinds),
                            "unit": kinds[relation["symbols"][name]["kind"]]["unit"], "source": "given"}
        else:
            inputs[name] = procedure_value(name, value_text)
    for name, value in (fixed or {}).items():
        inputs[name] = value
    stripped = strip_request(tokenize(text))
    found = slots(stripped, inputs, relation, kinds)
    checks = []
    for name, value_text, start, end in places:
        if name not in found:
            continue
        num, unit_text = split_value(value_text)
        new_value = bump(num) + value_text[len(num):]
        check_template = template.replace("{%s=%s}" % (name, value_text), "{%s=%s}" % (name, new_value), 1)
        ctext, _ = render(check_template)
        ctoks = strip_request(tokenize(ctext))
        diff = [i for i in range(min(len(ctoks), len(stripped))) if ctoks[i][1] != stripped[i][1]]
        if len(ctoks) != len(stripped) or diff != [found[name]]:
            raise QuestionError("%s: check for %s changes more than its value: %r" % (key, name, ctext))
        cinputs = dict(inputs)
        if relation is not None:
            cinputs[name] = {"si": relation_value(name, new_value, relation["symbols"][name], kinds),
                             "unit": inputs[name]["unit"], "source": "given"}
            old, new = inputs[name]["si"], cinputs[name]["si"]
        else:
            cinputs[name] = procedure_value(name, new_value)
            old, new = inputs[name], cinputs[name]
            if isinstance(old, str):
                old, new = float(split_value(old)[0]), float(split_value(new)[0])
        if close(old, new, 1e-6):
            raise QuestionError("%s: the check for %s does not change its value enough: %r" % (key, name, ctext))
        checks.append({"q": ctext, "inputs": cinputs})
    q = {"q": text, "outcome": outcome, "key": key, "inputs": inputs, "checks": checks}
    if target is not None:
        q["target"] = target
    return q


def procedure_questions(items, procs, kinds):
    by_key = {p["key"]: p for p in procs}
    out = []
    for item in items:
        if "key" not in item:
            if PLACEHOLDER.search(item["q"]):
                raise QuestionError("unsolved question with a value slot: " + item["q"])
            out.append({"q": item["q"], "outcome": item["outcome"]})
            continue
        proc = by_key[item["key"]]
        q = build_question(item["q"], item["key"], item["outcome"], None, kinds, fixed=item.get("fixed"))
        declared = [i["symbol"] for i in proc["inputs"]]
        if sorted(q["inputs"]) != sorted(declared):
            raise QuestionError("%s: inputs %s, declared %s" % (item["q"], sorted(q["inputs"]), declared))
        out.append(q)
    return out
