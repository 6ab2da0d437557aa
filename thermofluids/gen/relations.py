"""Formula relations of the pack: symbols, stored rearrangements, residuals."""


def build_relations(src, meta, kinds):
    return [], []
