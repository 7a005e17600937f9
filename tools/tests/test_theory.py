import unittest

from vornbuild import keys as K
from vornbuild import theory


class TheoryTest(unittest.TestCase):
    def test_strokes_follow_the_letters(self):
        cases = [
            ("and", ["and"]),               # a, n, d all held together
            ("you", ["yo", "u"]),           # y and u both need the right index finger
            ("all", ["al", "l"]),           # a repeated key starts a new stroke
            ("people", ["peo", "ple"]),
            ("first", ["fi", "rs", "t"]),   # f, r and t share the left index finger
            ("don't", ["don", "'t"]),       # the apostrophe only pairs
        ]
        for word, strokes in cases:
            with self.subTest(word=word):
                self.assertEqual(theory.greedy(word), strokes)

    def test_candidates_spell_the_word_and_are_typable(self):
        for word in ["the", "because", "something", "I'm", "Reagan", "understanding"]:
            with self.subTest(word=word):
                cands = theory.candidates(word)
                self.assertTrue(cands)
                self.assertEqual(len(cands), len(set(cands)))
                for c in cands:
                    self.assertTrue(K.is_canonical(c), c)
                    self.assertTrue(K.is_chord_typable(c), c)
                    keys = "".join(ch for ch in c if ch not in "+*#")
                    self.assertEqual(sorted(keys), sorted(word.lower()), c)

    def test_second_choice_adds_space_to_the_last_stroke(self):
        first, second = theory.candidates("people")[:2]
        self.assertEqual(second.split("#")[:-1], first.split("#")[:-1])
        self.assertIn("*", second.split("#")[-1])

    def test_words_without_keys_have_no_chord(self):
        for word in ["e-mail", "x2", ""]:
            self.assertEqual(theory.candidates(word), [])


if __name__ == "__main__":
    unittest.main()
