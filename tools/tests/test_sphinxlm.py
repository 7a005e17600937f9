"""The reader of CMU Sphinx's binary trie models, on small files written here in that layout."""
import math
import os
import struct
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

from vornbuild import sphinxlm  # noqa: E402

LEVELS = 1 << 16


def _units(log10):
    return log10 / math.log10(1.0001)


class _Bits:
    def __init__(self):
        self.value, self.at = 0, 0

    def put(self, number, bits):
        self.value |= number << self.at
        self.at += bits


def trie_file(words, unigrams, bigrams, trigrams):
    """The bytes of a trigram model: words in id order; unigrams {w: (p, bo)}, bigrams
    {(v, w): (p, bo)}, trigrams {(u, v, w): p}, all log10. Each bigram value and each
    trigram probability gets its own quantiser code."""
    ids = {w: i for i, w in enumerate(words)}
    n1, n2, n3 = len(words), len(bigrams), len(trigrams)
    p2_bins, bo2_bins, p3_bins = [0.0] * LEVELS, [0.0] * LEVELS, [0.0] * LEVELS
    # The trie runs backwards: by the word predicted, then the word before, then the one before that.
    by_word = sorted(bigrams, key=lambda k: (ids[k[1]], ids[k[0]]))
    word_bits, next_bits = n1.bit_length(), n3.bit_length()
    middle, longest = _Bits(), _Bits()
    firsts, trigram_at = [], 0
    for j, (v, w) in enumerate(by_word):
        p, bo = bigrams[(v, w)]
        p2_bins[j], bo2_bins[j] = _units(p), _units(bo)
        middle.put(ids[v], word_bits)
        middle.put(j, 16)  # back-off code
        middle.put(j, 16)  # probability code
        middle.put(trigram_at, next_bits)
        for u in sorted((k[0] for k in trigrams if k[1:] == (v, w)), key=ids.get):
            p3_bins[trigram_at] = _units(trigrams[(u, v, w)])
            longest.put(ids[u], word_bits)
            longest.put(trigram_at, 16)
            trigram_at += 1
    middle.put(0, word_bits + 32)
    middle.put(trigram_at, next_bits)
    for w in words:
        firsts.append(sum(1 for k in by_word if ids[k[1]] < ids[w]))
    firsts.append(n2)

    def packed(bits, entries, total):
        size = ((1 + entries) * total + 7) // 8 + 8
        return bits.value.to_bytes(size, "little")

    out = bytearray(sphinxlm.HEADER)
    out += struct.pack("<B3I", 3, n1, n2, n3)
    out += struct.pack("<i", 0)
    out += struct.pack(f"<{3 * LEVELS}f", *(p2_bins + bo2_bins + p3_bins))
    for w, first in zip(words + [None], firsts):
        p, bo = unigrams[w] if w else (0.0, 0.0)
        out += struct.pack("<ffI", _units(p), _units(bo), first)
    out += packed(middle, n2, word_bits + 32 + next_bits)
    out += packed(longest, n3, word_bits + 16)
    names = b"".join(w.encode() + b"\0" for w in words)
    out += struct.pack("<i", len(names)) + names
    return bytes(out)


WORDS = ["<s>", "of", "the", "world", "war"]
UNIGRAMS = {"<s>": (-99.0, -0.5), "of": (-1.5, -0.4), "the": (-1.2, -0.6), "world": (-3.0, -0.2), "war": (-3.2, -0.1)}
BIGRAMS = {("<s>", "the"): (-0.9, -0.3), ("of", "the"): (-0.4, -0.25), ("the", "world"): (-2.0, 0.0),
           ("the", "war"): (-2.2, 0.0), ("world", "of"): (-1.1, 0.0)}
TRIGRAMS = {("of", "the", "world"): -1.0, ("<s>", "the", "war"): -1.7}


class ReadTest(unittest.TestCase):
    def read(self, data):
        with tempfile.NamedTemporaryFile(suffix=".lm.bin", delete=False) as f:
            f.write(data)
        self.addCleanup(os.remove, f.name)
        return sphinxlm.read(f.name)

    def test_every_ngram_comes_back_with_its_values(self):
        unigrams, bigrams, trigrams = self.read(trie_file(WORDS, UNIGRAMS, BIGRAMS, TRIGRAMS))
        for got, want in ((unigrams, UNIGRAMS), (bigrams, BIGRAMS)):
            self.assertEqual(set(got), set(want))
            for k, (p, bo) in want.items():
                self.assertAlmostEqual(got[k][0], p, places=4, msg=k)
                self.assertAlmostEqual(got[k][1], bo, places=4, msg=k)
        self.assertEqual(set(trigrams), set(TRIGRAMS))
        for k, p in TRIGRAMS.items():
            self.assertAlmostEqual(trigrams[k], p, places=4, msg=k)

    def test_a_file_of_another_kind_or_cut_short_is_refused(self):
        data = trie_file(WORDS, UNIGRAMS, BIGRAMS, TRIGRAMS)
        for bad in (b"Darpa Trigram LM" + data[19:], data[:len(data) // 2]):
            with self.assertRaises(sphinxlm.FormatError):
                self.read(bad)


if __name__ == "__main__":
    unittest.main()
