"""Deterministic JSON text for the pack document.

Object members are written in byte order of their names, floats in Python's
shortest round-trip form (an integral float keeps its ".0"), and the elements
of the large top-level lists and objects one per line so that diffs stay small.
"""
import json


def compact(value):
    return json.dumps(_sorted(value), ensure_ascii=False, separators=(",", ":"), allow_nan=False)


def _sorted(value):
    if isinstance(value, dict):
        return {k: _sorted(value[k]) for k in sorted(value, key=lambda s: s.encode("utf-8"))}
    if isinstance(value, (list, tuple)):
        return [_sorted(v) for v in value]
    return value


def document(doc):
    """The whole document: one line per element of each top-level list or object."""
    parts = []
    for key in sorted(doc, key=lambda s: s.encode("utf-8")):
        value = doc[key]
        head = json.dumps(key, ensure_ascii=False) + ":"
        if isinstance(value, list) and value:
            body = "[\n" + ",\n".join(compact(v) for v in value) + "\n]"
        elif isinstance(value, dict) and value:
            names = sorted(value, key=lambda s: s.encode("utf-8"))
            body = "{\n" + ",\n".join(json.dumps(n, ensure_ascii=False) + ":" + compact(value[n]) for n in names) + "\n}"
        else:
            body = compact(value)
        parts.append(head + body)
    return "{\n" + ",\n".join(parts) + "\n}\n"
