import unittest

from vornbuild import sequences


def sent(text):
    return [(w, "x") for w in text.split()]


class SequencesTest(unittest.TestCase):
    KNOWN = {"of", "the", "in", "course", "a", "way", "I", "know", "it", "was", "for", "Mr", "Smith", "said"}
    FREQ = {w: 1.0 for w in KNOWN}

    def build(self, texts, docs=2):
        """Each text goes into every one of docs documents."""
        return dict(sequences.build([[sent(t) for t in texts]] * docs, self.KNOWN, self.FREQ))

    def test_frequent_follower_is_kept(self):
        got = self.build(["of the way"] * 3 + ["of a way"])
        self.assertEqual(got.get("of"), "the")

    def test_rare_context_is_dropped(self):
        got = self.build(["of the way"], docs=2)
        self.assertNotIn("of", got)

    def test_context_of_a_single_text_is_dropped(self):
        got = self.build(["of the way"] * 5, docs=1)
        self.assertNotIn("of", got)

    def test_unreliable_follower_is_dropped(self):
        # seven followers, none right as often as one time in seven
        got = self.build(["in the", "in a", "in it", "in course", "in way", "in was", "in for"])
        self.assertNotIn("in", got)

    def test_longer_context_only_where_it_predicts_better(self):
        texts = ["was of the"] * 6 + ["in of course"] * 3
        got = self.build(texts)
        self.assertEqual(got.get("of"), "the")
        self.assertEqual(got.get("in of"), "course")   # differs from "of" alone, and right
        self.assertNotIn("was of", got)                # "of" alone already says "the"

    def test_punctuation_breaks_a_context(self):
        got = self.build(["Mr Smith , said it"] * 4)
        self.assertEqual(got.get("Mr"), "Smith")
        self.assertNotIn("Smith", got)

    def test_sentence_capital_is_folded_when_the_word_is_usually_lower_case(self):
        freq = dict(self.FREQ, It=0.1)
        got = dict(sequences.build([[sent("It was a way")] * 3] * 2, self.KNOWN | {"It"}, freq))
        self.assertIn("it", got)
        self.assertNotIn("It", got)


if __name__ == "__main__":
    unittest.main()
