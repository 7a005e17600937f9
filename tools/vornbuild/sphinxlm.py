"""Reads a trigram language model in the CMU Sphinx binary trie format
("Trie Language Model", as pocketsphinx-en-us ships en-us.lm.bin).

Layout, little-endian: the header text, u8 order, u32 counts[order]; an int and
the quantiser's bins (f32[65536] bigram probabilities, f32[65536] bigram
back-offs, f32[65536] trigram probabilities); the unigrams (f32 probability,
f32 back-off, u32 first bigram; one more as the end); the bit-packed bigrams
(word, 16-bit back-off code, 16-bit probability code, first trigram) and
trigrams (word, 16-bit probability code); an i32 size and the words, each ended
by a zero byte. The trie runs backwards: a unigram is the word predicted, its
bigrams hold the word before, their trigrams the word before that. Scores are
logarithms to the base 1.0001.

Debian's converter of this format aborts on this very file (its header counts
six bigram slots the trie leaves empty), so it is walked here instead.
"""
import math
import struct

HEADER = b"Trie Language Model"
_QUANT_LEVELS = 1 << 16
_TO_LOG10 = math.log10(1.0001)


class FormatError(ValueError):
    pass


class _BitArray:
    def __init__(self, mem, start, entries, total_bits):
        self.mem, self.start, self.total_bits = mem, start, total_bits
        self.end = start + ((1 + entries) * total_bits + 7) // 8 + 8
        if self.end > len(mem):
            raise FormatError("the n-gram tables run past the end of the file")

    def read(self, index, offset, bits):
        at = index * self.total_bits + offset
        byte = self.start + (at >> 3)
        return (int.from_bytes(self.mem[byte:byte + 8], "little") >> (at & 7)) & ((1 << bits) - 1)


def read(path):
    """(unigrams, bigrams, trigrams) in log10: {w: (p, bo)}, {(v, w): (p, bo)}, {(u, v, w): p}."""
    with open(path, "rb") as f:
        mem = f.read()
    try:
        return _parse(path, mem)
    except struct.error as e:
        raise FormatError(f"{path}: cut short ({e})") from e


def _parse(path, mem):
    if not mem.startswith(HEADER):
        raise FormatError(f"{path}: not a trie language model")
    at = len(HEADER)
    order = mem[at]
    if order != 3:
        raise FormatError(f"{path}: a model of order {order}, not 3")
    n1, n2, n3 = struct.unpack_from("<3I", mem, at + 1)
    at += 1 + 12 + 4
    bins = struct.unpack_from(f"<{3 * _QUANT_LEVELS}f", mem, at)
    p2_bins, bo2_bins, p3_bins = (bins[i * _QUANT_LEVELS:(i + 1) * _QUANT_LEVELS] for i in range(3))
    at += 3 * _QUANT_LEVELS * 4
    uni = list(struct.iter_unpack("<ffI", mem[at:at + (n1 + 1) * 12]))
    at += (n1 + 1) * 12
    firsts = [u[2] for u in uni]
    if any(a > b for a, b in zip(firsts, firsts[1:])) or firsts[-1] > n2:
        raise FormatError(f"{path}: the unigrams point outside the bigrams")
    word_bits = n1.bit_length()
    next_bits = n3.bit_length()
    middle = _BitArray(mem, at, n2, word_bits + 32 + next_bits)
    longest = _BitArray(mem, middle.end, n3, word_bits + 16)
    (size,) = struct.unpack_from("<i", mem, longest.end)
    names = mem[longest.end + 4:longest.end + 4 + size].split(b"\0")[:n1]
    if len(names) != n1:
        raise FormatError(f"{path}: {len(names)} words for {n1} unigrams")
    words = [n.decode("utf-8", "replace") for n in names]

    unigrams = {words[i]: (uni[i][0] * _TO_LOG10, uni[i][1] * _TO_LOG10) for i in range(n1)}
    bigrams, trigrams = {}, {}
    for w in range(n1):
        for j in range(uni[w][2], uni[w + 1][2]):
            v = middle.read(j, 0, word_bits)
            bo = bo2_bins[middle.read(j, word_bits, 16)]
            p = p2_bins[middle.read(j, word_bits + 16, 16)]
            bigrams[(words[v], words[w])] = (p * _TO_LOG10, bo * _TO_LOG10)
            first, end = middle.read(j, word_bits + 32, next_bits), middle.read(j + 1, word_bits + 32, next_bits)
            if not first <= end <= n3:
                raise FormatError(f"{path}: a bigram points outside the trigrams")
            for k in range(first, end):
                u = longest.read(k, 0, word_bits)
                trigrams[(words[u], words[v], words[w])] = p3_bins[longest.read(k, word_bits, 16)] * _TO_LOG10
    return unigrams, bigrams, trigrams
