"""The context model mixed with a larger back-off model of general English.

Our own counts come from about two million words; the other model (read by
sphinxlm) was estimated on far more text, but without marks, so it knows
nothing of clause breaks. Each probability of the mixture is
weight x ours + (1 - weight) x the other's, over our vocabulary, on every
n-gram either model holds; the back-off weights are then computed anew so that
each context sums to one, as in the file the program reads.
"""
import collections

from . import ngrams, texts

_B = ngrams._BITS
_MASK = ngrams._MASK
_OUTSIDE = (texts.UNK, texts.CLAUSE)
_CLAUSE_ID = ngrams.SPECIALS.index(texts.CLAUSE)


class _Other:
    """The other model's probabilities of our ids (log10 tables turned into a back-off lookup)."""

    def __init__(self, tables, words):
        unigrams, bigrams, trigrams = tables
        ids = {w: i for i, w in enumerate(ngrams.SPECIALS + list(words))}
        ids["<s>"] = ngrams.START_ID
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



class Mixed:
    """The attributes ngrams.serialise reads: p1, p2, b2, p3, b3."""

    def __init__(self, model, other, weight):
        size = other.size
        own_part, other_part = weight, 1 - weight
        self.p1 = [own_part * model.p1[w] + other_part * other.p1[w] for w in range(size)]

        self.p2 = {}
        for k in set(model.p2) | set(other.p2):
            v, w = k >> _B, k & _MASK
            self.p2[k] = own_part * model.bigram(v, w) + other_part * other.bigram(v, w)
        self.b2 = self._backoffs(self.p2, lambda ctx, w: self.p1[w])

        self.p3 = {}
        for k in set(model.p3) | set(other.p3):
            u, v, w = k >> 2 * _B, (k >> _B) & _MASK, k & _MASK
            self.p3[k] = own_part * _own_trigram(model, u, v, w) + other_part * other.trigram(u, v, w)
        self.b3 = self._backoffs(self.p3, lambda ctx, w: self.bigram(ctx & _MASK, w))

    @staticmethod
    def _backoffs(seen, lower):
        """What each context's unseen words share, over what the lower order gives them."""
        kept, kept_lower = collections.Counter(), collections.Counter()
        for k, p in seen.items():
            ctx, w = k >> _B, k & _MASK
            kept[ctx] += p
            kept_lower[ctx] += lower(ctx, w)
        return {ctx: max(1 - kept[ctx], 1e-12) / max(1 - kept_lower[ctx], 1e-12) for ctx in kept}

    def bigram(self, v, w):
        k = (v << _B) | w
        if k in self.p2:
            return self.p2[k]
        return self.b2.get(v, 1.0) * self.p1[w]


def _own_trigram(model, u, v, w):
    k = (u << 2 * _B) | (v << _B) | w
    if k in model.p3:
        return model.p3[k]
    return model.b3.get(k >> _B, 1.0) * model.bigram(v, w)


def mix(words, model, other_tables, weight):
    """The mixture of model (ngrams.Model over words) and the other model's log10 tables."""
    return Mixed(model, _Other(other_tables, words), weight)
