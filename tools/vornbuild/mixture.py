"""The context model mixed with a larger back-off model of general English.

Our own counts come from about two million words; the other model (read by
sphinxlm) was estimated on far more text, but without marks, so it knows
nothing of clause breaks. Each probability of the mixture is
weight x ours + (1 - weight) x the other's, over our vocabulary, on every
n-gram either model holds; the back-off weights are then computed anew so that
each context sums to one, as in the file the program reads.
"""
from . import ngrams, texts

_B = ngrams._BITS
_MASK = ngrams._MASK
_OUTSIDE = (texts.UNK, texts.CLAUSE)
_CLAUSE_ID = ngrams.SPECIALS.index(texts.CLAUSE)


class _Other:
    """The other model's probabilities of our ids (log10 tables turned into a back-off lookup)."""

    def __init__(self, tables, words):
        unigrams, bigrams, trigrams = tables
        ids = {w: i for i, w in enumerate(ngrams.SPECIALS + list(words))}  # "<s>" is the sentence start of both
        known = {w: i for w, i in ids.items() if w not in _OUTSIDE}
        self.size = len(ngrams.SPECIALS) + len(words)
        self.p1 = [0.0] * self.size
        self.bo1 = [0.0] * self.size
        for w, (p, bo) in unigrams.items():
            if w in known:
                i = known[w]
                self.p1[i], self.bo1[i] = 10 ** p if i != ngrams.START_ID else 0.0, 10 ** bo
        total = sum(self.p1)
        self.p1 = [p / total for p in self.p1]  # its mass on words we lack goes to ours
        self.p2, self.bo2 = {}, {}
        for (v, w), (p, bo) in bigrams.items():
            if v in known and w in known:
                k = (known[v] << _B) | known[w]
                self.p2[k], self.bo2[k] = 10 ** p, 10 ** bo
        self.p3 = {}
        for (u, v, w), p in trigrams.items():
            if u in known and v in known and w in known:
                self.p3[(known[u] << 2 * _B) | (known[v] << _B) | known[w]] = 10 ** p

    def bigram(self, v, w):
        """p(w | v); v may be a clause break or an unknown word, which the other model never saw: then p(w)."""
        if v in (ngrams.UNK_ID, _CLAUSE_ID):
            return self.p1[w]
        p = self.p2.get((v << _B) | w)
        return p if p is not None else self.bo1[v] * self.p1[w]

    def trigram(self, u, v, w):
        if v in (ngrams.UNK_ID, _CLAUSE_ID):
            # After a clause break the other model reads on as if there were none.
            return self.bigram(u, w) if v == _CLAUSE_ID else self.p1[w]
        if u in (ngrams.UNK_ID, _CLAUSE_ID):
            return self.bigram(v, w)
        k = (u << 2 * _B) | (v << _B) | w
        p = self.p3.get(k)
        if p is not None:
            return p
        return self.bo2.get((u << _B) | v, 1.0) * self.bigram(v, w)



class Mixed(ngrams.Tables):
    """Each probability weight x ours + (1 - weight) x the other's."""

    def __init__(self, model, other, weight):
        size = other.size
        own_part, other_part = weight, 1 - weight
        self.p1 = [own_part * model.p1[w] + other_part * other.p1[w] for w in range(size)]

        self.p2 = {}
        for k in set(model.p2) | set(other.p2):
            v, w = k >> _B, k & _MASK
            self.p2[k] = own_part * model.bigram(v, w) + other_part * other.bigram(v, w)
        self.b2 = ngrams.backoffs(self.p2, lambda ctx, w: self.p1[w])

        self.p3 = {}
        for k in set(model.p3) | set(other.p3):
            u, v, w = k >> 2 * _B, (k >> _B) & _MASK, k & _MASK
            self.p3[k] = own_part * model.trigram(u, v, w) + other_part * other.trigram(u, v, w)
        self.b3 = ngrams.backoffs(self.p3, lambda ctx, w: self.bigram(ctx & _MASK, w))


def mix(words, model, other_tables, weight):
    """The mixture of model (ngrams.Model over words) and the other model's log10 tables."""
    return Mixed(model, _Other(other_tables, words), weight)
