"""Counts the pack document must have; the generator stops when one is off."""


class CountError(Exception):
    pass


def expect(what, got, want):
    if got != want:
        raise CountError("%s: %r, expected %r" % (what, got, want))


def check(doc, meta):
    expect("model", doc["model"], "thermofluids")
    expect("kinds", len(doc["kinds"]), 93)
    expect("labels", len(doc["labels"]), 751)
    terms = doc["terms"]
    expect("term lists", list(terms), ["context", "implied", "kind_tags", "refine", "role_default_tags", "sign", "unsupported"])
    expect("term list sizes", [len(terms[k]) for k in terms], [815, 20, 6, 46, 16, 7, 3])
    expect("procedures", len(doc["procedures"]), 13)
    keys = [p["key"] for p in doc["procedures"]] + [r["key"] for r in doc["relations"]]
    topic_keys = [c[0] for t in meta["topics"] for c in t["caps"]]
    expect("topics", len(meta["topics"]), 20)
    expect("capabilities in topics", len(topic_keys), 99)
    expect("distinct topic keys", len(set(topic_keys)), 99)
    expect("procedure questions", sum(1 for f in doc["forms"] if f.get("key") in {p["key"] for p in doc["procedures"]} or "key" not in f), 35)
    if doc["relations"]:
        expect("keys", sorted(keys), sorted(topic_keys))
