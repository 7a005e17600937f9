"""Our model mixed with a general one: a distribution still, each probability the weighted mean."""
import os
import sys
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from test_ngrams import fixture_bytes  # noqa: E402
from vornbuild import mixture, ngrams  # noqa: E402

# A general model in log10, as sphinxlm.read gives it: it holds "war" far likelier after
# "of the" than the fixture text does, and knows a word the word list lacks.
GENERAL = (
    {"<s>": (-99.0, -0.3), "of": (-1.5, -0.4), "the": (-1.2, -0.5), "war": (-2.5, -0.2), "world": (-2.8, -0.2),
     "zebra": (-4.0, 0.0)},
    {("of", "the"): (-0.4, -0.3), ("the", "war"): (-1.5, 0.0), ("the", "world"): (-1.9, 0.0),
     ("war", "of"): (-0.8, 0.0), ("the", "zebra"): (-1.0, 0.0)},
    {("of", "the", "war"): -0.2},
)


class MixtureTest(unittest.TestCase):
    def setUp(self):
        _, self.vocab, self.own = fixture_bytes()
        self.ids = {w: i for i, w in enumerate(ngrams.SPECIALS + self.vocab)}
        self.mixed = mixture.mix(self.vocab, self.own, GENERAL, 0.5)
        self.general = mixture._Other(GENERAL, self.vocab)

    def p(self, model, before, last, word):
        return model.trigram(*(self.ids[t] for t in (before, last, word)))

    def test_each_context_sums_to_one(self):
        for before, last in [("of", "the"), ("<s>", "<s>"), ("war", "<p>"), ("<unk>", "<p>"), ("is", "the")]:
            total = sum(self.p(self.mixed, before, last, w) for w in ngrams.SPECIALS + self.vocab)
            self.assertAlmostEqual(total, 1.0, places=6, msg=(before, last))

    def test_an_ngram_either_model_holds_gets_the_mean_of_both(self):
        i = self.ids
        for before, last, word in [("of", "the", "war"), ("of", "the", "world"), ("the", "end", "of")]:
            general = self.general.trigram(i[before], i[last], i[word])
            self.assertAlmostEqual(self.p(self.mixed, before, last, word),
                                   0.5 * self.p(self.own, before, last, word) + 0.5 * general, places=9)
        self.assertAlmostEqual(self.general.trigram(i["of"], i["the"], i["war"]), 10 ** -0.2, places=9)

    def test_the_general_model_can_change_the_likeliest_word(self):
        best = lambda model: max(("war", "world"), key=lambda w: self.p(model, "of", "the", w))  # noqa: E731
        self.assertEqual(best(self.own), "world")
        self.assertEqual(best(self.mixed), "war")

    def test_after_a_clause_break_the_general_model_reads_on_from_the_word_before(self):
        i = self.ids
        self.assertAlmostEqual(self.general.trigram(i["war"], i["<p>"], i["of"]), 10 ** -0.8, places=9)
        self.assertAlmostEqual(self.general.trigram(i["<unk>"], i["<p>"], i["of"]), self.general.p1[i["of"]])

    def test_words_the_word_list_lacks_leave_no_mass_behind(self):
        self.assertNotIn("zebra", self.ids)
        self.assertAlmostEqual(sum(self.general.p1), 1.0, places=9)
        self.assertEqual(self.general.p1[ngrams.START_ID], 0.0)


if __name__ == "__main__":
    unittest.main()
