"""contextModel.bin: word trigrams with interpolated modified Kneser-Ney smoothing.

Kneser-Ney because the offer is mostly decided by the lower orders (a prefix
rules out most of what the last two words predict), and Kneser-Ney's lower
orders count the contexts a word follows, not its frequency, which is what a
back-off needs; stupid back-off is no real distribution, so no threshold for the
prediction could be chosen on it. Trigrams seen once are left to the bigrams:
the file stays small and they predict little.

The file (little-endian, read by src/textmodel/ContextModel.cpp in place):
  header: "VORNCTX1", u32 version, vocabulary size, text bytes, bigrams,
          trigram contexts, trigrams, built-in completions; f32 prediction
          threshold; f32[256] log10 probabilities; f32[256] log10 back-off weights
  u32 word offsets[vocabulary + 1], the words' text (ids 0-2: <unk> <s> <p>,
      then the words in byte order, so a prefix is a range of ids)
  u8 unigram[vocabulary]
  u32 bigram start[vocabulary + 1] (by the word before), u8 back-off[vocabulary],
      u32 bigram word[bigrams], u8 bigram probability[bigrams]
  u64 trigram context[contexts] (word before last << 32 | last word), u32 start[contexts + 1],
      u8 back-off[contexts], u32 trigram word[trigrams], u8 trigram probability[trigrams]
  u64 built-in completions[...]: FNV-1a of each "name|value" line of the
      completions.lst shipped beside it (sorted), so that the program can tell
      the lines a user made or edited
Every section starts at a multiple of 8 bytes. Probabilities of seen n-grams are
stored whole (already interpolated); an unseen one is back-off x the next order.
"""
import collections
import struct

from . import texts

MAGIC = b"VORNCTX1"
VERSION = 1
SPECIALS = [texts.UNK, "<s>", texts.CLAUSE]
UNK_ID, START_ID = 0, 1
TRIGRAM_MIN = 2
LEVELS = 256
_BITS = 17
_MASK = (1 << _BITS) - 1


def vocabulary(word_list):
    """Ids of the model's words: the lower-case forms of the word list."""
    words = sorted({w.lower() for w in word_list}, key=lambda w: w.encode("utf-8"))
    if len(words) + len(SPECIALS) > _MASK:
        raise ValueError("vocabulary too large for the model's keys")
    return words


def count_trigrams(sentences, ids):
    """Counts of (word before last, last word, word) keys, sentences padded with two <s>."""
    c3 = collections.Counter()
    for sent in sentences:
        u = v = START_ID
        for tok in sent:
            w = ids.get(tok, UNK_ID)
            c3[(u << 2 * _BITS) | (v << _BITS) | w] += 1
            u, v = v, w
    return c3


def _discounts(counts):
    n = collections.Counter(c for c in counts if c <= 4)
    if not (n[1] and n[2] and n[3] and n[4]):
        return (0.0, 0.5, 1.0, 1.5)  # too little text to estimate them (test fixtures)
    y = n[1] / (n[1] + 2 * n[2])
    return (0.0, 1 - 2 * y * n[2] / n[1], 2 - 3 * y * n[3] / n[2], 3 - 4 * y * n[4] / n[3])


def _d(discount, c):
    return discount[min(c, 3)]


def backoffs(seen, lower):
    """Each context's back-off weight: what its unseen words share, over what the
    lower order (lower(context, word)) gives them, so that the context sums to one.
    (A context whose every follower was kept leaves next to nothing: rounding must not make it negative.)"""
    kept, kept_lower = collections.Counter(), collections.Counter()
    for k, p in seen.items():
        ctx = k >> _BITS
        kept[ctx] += p
        kept_lower[ctx] += lower(ctx, k & _MASK)
    return {ctx: max(1 - kept[ctx], 1e-12) / max(1 - kept_lower[ctx], 1e-12) for ctx in kept}


class Tables:
    """A back-off model as the file holds it: p1 (a list by id), p2 and p3 (seen
    n-grams by key), b2 and b3 (back-off weights by context)."""

    def bigram(self, v, w):
        k = (v << _BITS) | w
        if k in self.p2:
            return self.p2[k]
        return self.b2.get(v, 1.0) * self.p1[w]

    def trigram(self, u, v, w):
        k = (u << 2 * _BITS) | (v << _BITS) | w
        if k in self.p3:
            return self.p3[k]
        return self.b3.get(k >> _BITS, 1.0) * self.bigram(v, w)


class Model(Tables):
    """The interpolated model of our counts."""

    def __init__(self, c3, size):
        # The lower orders count the words a sequence follows (a sentence start
        # follows nothing: its sequences keep their counts).
        c2 = collections.Counter()
        for k, c in c3.items():
            c2[k & ((1 << 2 * _BITS) - 1)] += c if (k >> _BITS) & _MASK == START_ID else 1
        c1 = collections.Counter(k & _MASK for k in c2)
        d3, d2, d1 = _discounts(c3.values()), _discounts(c2.values()), _discounts(c1.values())

        total1 = sum(c1.values())
        gamma1 = sum(_d(d1, c) for c in c1.values()) / total1
        self.p1 = [max(c1.get(w, 0) - _d(d1, c1.get(w, 0)), 0) / total1 + gamma1 / size for w in range(size)]

        tot2, g2 = collections.Counter(), collections.Counter()
        for k, c in c2.items():
            tot2[k >> _BITS] += c
            g2[k >> _BITS] += _d(d2, c)
        self.p2 = {k: (c - _d(d2, c)) / tot2[k >> _BITS] + g2[k >> _BITS] / tot2[k >> _BITS] * self.p1[k & _MASK]
                   for k, c in c2.items()}
        self.b2 = {v: g2[v] / tot2[v] for v in tot2}

        tot3, g3 = collections.Counter(), collections.Counter()
        for k, c in c3.items():
            tot3[k >> _BITS] += c
            g3[k >> _BITS] += _d(d3, c)
        self.p3 = {}
        for k, c in c3.items():
            if c < TRIGRAM_MIN:
                continue
            ctx = k >> _BITS
            self.p3[k] = (c - _d(d3, c)) / tot3[ctx] + g3[ctx] / tot3[ctx] * self.bigram(ctx & _MASK, k & _MASK)
        # What the dropped trigrams held goes to the bigrams.
        self.b3 = backoffs(self.p3, lambda ctx, w: self.bigram(ctx & _MASK, w))


def _codebook(values, levels=LEVELS):
    """Up to levels centroids of equal-population bins of the sorted values."""
    values = sorted(values)
    book = []
    for i in range(levels):
        part = values[i * len(values) // levels:(i + 1) * len(values) // levels] or [values[-1]]
        book.append(struct.unpack("<f", struct.pack("<f", sum(part) / len(part)))[0])
    return sorted(set(book))


class _Quantiser:
    def __init__(self, book, reserved_zero=False):
        self.book = ([0.0] if reserved_zero else []) + book
        self.book += [self.book[-1]] * (LEVELS - len(self.book))
        self.first = 1 if reserved_zero else 0
        self.cuts = [(self.book[i] + self.book[i + 1]) / 2 for i in range(self.first, LEVELS - 1)]

    def code(self, value):
        import bisect
        return self.first + bisect.bisect_left(self.cuts, value)


def _log10(p):
    import math
    return math.log10(p)


def fnv1a64(text):
    h = 0xcbf29ce484222325
    for b in text.encode("utf-8"):
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def _starts(contexts, keys):
    """Where each context's run begins in the sorted keys (a key's context is its high bits), and the end."""
    start, at = [], 0
    for c in contexts:
        start.append(at)
        while at < len(keys) and keys[at] >> _BITS == c:
            at += 1
    start.append(at)
    return start


def _pad(out):
    out.extend(b"\0" * (-len(out) % 8))


def serialise(words, model, completions, threshold):
    """The bytes of the model file. words: vocabulary() (ids from 3 on);
    completions: the (name, value) pairs of the completions.lst shipped with it."""
    size = len(SPECIALS) + len(words)
    prob_q = _Quantiser(_codebook([_log10(p) for p in
                                   list(model.p3.values()) + list(model.p2.values()) + model.p1]))
    backoffs = [_log10(b) for b in list(model.b2.values()) + list(model.b3.values()) if b != 1.0]
    back_q = _Quantiser(_codebook(backoffs, LEVELS - 1), reserved_zero=True)  # code 0 is "no back-off"

    text = bytearray()
    offsets = []
    for w in SPECIALS + words:
        offsets.append(len(text))
        text += w.encode("utf-8")
    offsets.append(len(text))

    bigrams = sorted(model.p2)
    trigram_contexts = sorted(model.b3)
    trigrams = sorted(model.p3)
    hashes = sorted({fnv1a64(f"{n}|{v}") for n, v in completions})

    out = bytearray(MAGIC)
    out += struct.pack("<7If", VERSION, size, len(text), len(bigrams), len(trigram_contexts), len(trigrams),
                       len(hashes), threshold)
    out += struct.pack(f"<{LEVELS}f", *prob_q.book)
    out += struct.pack(f"<{LEVELS}f", *back_q.book)
    out += struct.pack(f"<{size + 1}I", *offsets)
    _pad(out)
    out += text
    _pad(out)
    out += bytes(prob_q.code(_log10(p)) for p in model.p1)
    _pad(out)

    out += struct.pack(f"<{size + 1}I", *_starts(range(size), bigrams))
    _pad(out)
    out += bytes(0 if model.b2.get(v, 1.0) == 1.0 else back_q.code(_log10(model.b2[v])) for v in range(size))
    _pad(out)
    out += struct.pack(f"<{len(bigrams)}I", *(k & _MASK for k in bigrams))
    _pad(out)
    out += bytes(prob_q.code(_log10(model.p2[k])) for k in bigrams)
    _pad(out)

    out += struct.pack(f"<{len(trigram_contexts)}Q", *((c >> _BITS) << 32 | (c & _MASK) for c in trigram_contexts))
    _pad(out)
    out += struct.pack(f"<{len(trigram_contexts) + 1}I", *_starts(trigram_contexts, trigrams))
    _pad(out)
    out += bytes(0 if model.b3[c] == 1.0 else back_q.code(_log10(model.b3[c])) for c in trigram_contexts)
    _pad(out)
    out += struct.pack(f"<{len(trigrams)}I", *(k & _MASK for k in trigrams))
    _pad(out)
    out += bytes(prob_q.code(_log10(model.p3[k])) for k in trigrams)
    _pad(out)
    out += struct.pack(f"<{len(hashes)}Q", *hashes)
    _pad(out)
    return bytes(out)


def build(word_list, sentence_sources):
    """(vocabulary, model) from the word list and token sentences (texts.*_sentences
    generators, called with the vocabulary)."""
    words = vocabulary(word_list)
    vocab = set(words)
    ids = {w: i for i, w in enumerate(SPECIALS + words)}
    c3 = collections.Counter()
    for source in sentence_sources:
        c3.update(count_trigrams(source(vocab), ids))
    return words, Model(c3, len(ids))
