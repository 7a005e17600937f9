import unittest

from vornbuild import keys as K
from vornbuild import theory


def keys_of(chord):
    return [c for c in chord if c not in "+*#"]


class TheoryTest(unittest.TestCase):
    def test_a_stroke_presses_the_letters_whose_finger_is_free(self):
        cases = [
            ("the", ("the", "")),               # t, h and e on three fingers
            ("was", ("wa", "s")),               # s needs the finger of w
            ("then", ("the", "n")),             # n needs the right index finger of h
            ("all", ("al", "")),                # a repeated key is down already
            ("don't", ("dont", "'")),           # the apostrophe only pairs
            ("be", ("b", "e")),                 # b and e cannot be held together
            ("international", ("inteao", "rl")),
        ]
        for word, pressed_left in cases:
            with self.subTest(word=word):
                self.assertEqual(theory.press(word), pressed_left)

    def test_the_rule_first_then_space_then_the_letters_left_out(self):
        cases = [
            ("then", ["et+h", "et+*h", "et+h#+n", "et+h#+*n"]),
            ("first", ["fs+i", "fs+*i", "fs+i#r+", "fs+i#r+*"]),   # t left out again: r holds its finger
            ("international", ["aet+ino", "aet+ino#r+l"]),       # six keys: no room for Space
        ]
        for word, first in cases:
            with self.subTest(word=word):
                self.assertEqual(list(theory.candidates(word))[:len(first)], first)

    def test_candidates_are_the_words_letters_typable_and_distinct(self):
        for word in ["the", "because", "something", "I'm", "Reagan", "understanding", "Am"]:
            with self.subTest(word=word):
                cands = list(theory.candidates(word))
                self.assertTrue(cands)
                self.assertEqual(len(cands), len(set(cands)))
                for c in cands:
                    self.assertTrue(K.is_canonical(c), c)
                    self.assertTrue(K.is_chord_typable(c), c)
                    self.assertLessEqual(set(keys_of(c)), set(word.lower()), c)
                    for stroke in c.split("#"):
                        self.assertLessEqual(len(keys_of(stroke)) + ("*" in stroke), theory.MAX_KEYS, c)

    def test_letters_in_spelling_order_when_the_rule_is_taken(self):
        cases = [
            ("you", ["yo", "u"]),
            ("people", ["peo", "ple"]),
            ("first", ["fi", "rs", "t"]),
        ]
        for word, strokes in cases:
            with self.subTest(word=word):
                self.assertEqual(theory.greedy(word), strokes)

    def test_words_without_keys_have_no_chord(self):
        for word in ["e-mail", "x2", ""]:
            self.assertEqual(list(theory.candidates(word)), [])


if __name__ == "__main__":
    unittest.main()
