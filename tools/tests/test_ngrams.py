"""The context model builder: its probabilities, its file, and the test fixture the program reads.

    python3 tools/tests/test_ngrams.py --write    rewrites the fixture after a change of the format
"""
import os
import struct
import sys
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

from vornbuild import listfile, ngrams, texts  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(TOOLS), "tests", "fixtures", "textmodel")
FIXTURE_LISTS = os.path.join(FIXTURES, "modeldata", "en-US", "chorded")
FIXTURE_MODEL = os.path.join(FIXTURE_LISTS, "contextModel.bin")
FIXTURE_THRESHOLD = 0.3


def fixture_bytes():
    words = listfile.read_list(os.path.join(FIXTURE_LISTS, "fullWordList.lst"))
    with open(os.path.join(FIXTURES, "model-text.txt"), encoding="utf-8") as f:
        text = f.read()
    vocab, model = ngrams.build(words, [lambda v: texts.raw_sentences(text, v)])
    completions = listfile.read_pipe_list(os.path.join(FIXTURE_LISTS, "completions.lst"))
    return ngrams.serialise(vocab, model, completions, FIXTURE_THRESHOLD), vocab, model


class ModelTest(unittest.TestCase):
    def setUp(self):
        self.data, self.vocab, self.model = fixture_bytes()
        self.ids = {w: i for i, w in enumerate(ngrams.SPECIALS + self.vocab)}

    def probability(self, before, last, word):
        return self.model.trigram(*(self.ids[t] for t in (before, last, word)))

    def test_each_context_sums_to_one(self):
        for before, last in [("of", "the"), ("<s>", "<s>"), ("<s>", "we"), ("<unk>", "<p>")]:
            total = sum(self.probability(before, last, w) for w in ngrams.SPECIALS + self.vocab)
            self.assertAlmostEqual(total, 1.0, places=6, msg=(before, last))

    def test_the_words_before_change_the_most_likely_word(self):
        w_words = [w for w in self.vocab if w.startswith("w")]
        best = lambda b, l: max(w_words, key=lambda w: self.probability(b, l, w))  # noqa: E731
        self.assertEqual(best("of", "the"), "world")
        self.assertEqual(best("make", "the"), "war")

    def test_the_fixture_is_what_the_builder_writes(self):
        with open(FIXTURE_MODEL, "rb") as f:
            self.assertEqual(f.read(), self.data, "run tools/tests/test_ngrams.py --write")

    def test_the_header_tells_the_sizes_and_the_threshold(self):
        self.assertEqual(self.data[:8], ngrams.MAGIC)
        version, size, _, bigrams, _, trigrams, builtins, threshold = struct.unpack_from("<7If", self.data, 8)
        self.assertEqual((version, size), (ngrams.VERSION, len(self.vocab) + 3))
        self.assertEqual((bigrams, trigrams), (len(self.model.p2), len(self.model.p3)))
        self.assertEqual(builtins, len(listfile.read_pipe_list(os.path.join(FIXTURE_LISTS, "completions.lst"))))
        self.assertAlmostEqual(threshold, FIXTURE_THRESHOLD, places=6)


class TextTest(unittest.TestCase):
    def test_marks_break_clauses_and_sentences(self):
        vocab = {"we", "make", "war", "mr", "smith"}
        got = list(texts.raw_sentences("We make war, Mr. Smith came. War [Applause] we", vocab))
        self.assertEqual(got, [["we", "make", "war", "<p>", "mr", "smith", "<unk>"], ["war", "we"]])


if __name__ == "__main__":
    if sys.argv[1:] == ["--write"]:
        with open(FIXTURE_MODEL, "wb") as f:
            f.write(fixture_bytes()[0])
    else:
        unittest.main()
