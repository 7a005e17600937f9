import unittest

from vornbuild import keys as K


class TypabilityTest(unittest.TestCase):
    def test_pairs(self):
        cases = [
            ("f", "r", False),   # one finger column
            ("f", "g", False),   # both on the left index finger
            ("j", "h", False),   # both on the right index finger
            ("'", "l", False),   # apostrophe with column 6
            ("'", "h", False),   # apostrophe with column 9
            ("c", "f", False),   # a listed awkward pair
            ("z", "w", False),
            ("a", "a", False),
            ("a", "1", False),
            ("a", "j", True),
            ("'", "a", True),
            ("t", "h", True),
        ]
        for a, b, want in cases:
            with self.subTest(pair=a + b):
                self.assertEqual(K.is_pair_typable(a, b), want)
                self.assertEqual(K.is_pair_typable(b, a), want)

    def test_triples(self):
        cases = [
            ("'aj", False),   # apostrophe never in three
            (",/o", False),   # listed right-hand triple
            (",ol", False),
            (",p;", False),
            ("a,/", True),    # a left key: pairs decide
            ("ths", True),
            ("fgh", False),
        ]
        for keys, want in cases:
            with self.subTest(keys=keys):
                self.assertEqual(K.is_triple_typable(*keys), want)

    def test_subchords(self):
        cases = [
            ("", True), ("*^", True), ("a", True), ("1", False),
            ("adsgjko", True), ("adsg,/j", True), ("vcahjpk", False), ("adsgjkol", False),
        ]
        for keys, want in cases:
            with self.subTest(keys=keys):
                self.assertEqual(K.is_subchord_typable(keys), want)

    def test_chords(self):
        cases = [("^+op", True), ("", True), ("a+k#+m", True), ("a+k#fr+", False), ("+jh", False)]
        for chord, want in cases:
            with self.subTest(chord=chord):
                self.assertEqual(K.is_chord_typable(chord), want)


class NotationTest(unittest.TestCase):
    def test_syllable_strings(self):
        cases = [("sda", False, "ads+"), ("cb", False, "cb+"), ("lkj;", False, "+;jkl"),
                 ("y", True, "+*y"), ("hk", False, "+hk"), ("ds", True, "ds+*")]
        for keys, space, want in cases:
            with self.subTest(keys=keys):
                self.assertEqual(K.syllable_string(set(keys), space), want)

    def test_five_keys_of_a_class_have_no_string(self):
        with self.assertRaises(ValueError):
            K.syllable_string(set("acdes"))

    def test_canonical(self):
        cases = [("a+k#+m", True), ("cb+#+*;", True), ("d+*#b+", True), ("ba+", False),
                 ("ka+", False), ("a+#", False), ("+", False), ("aa+", False), ("+*hi", True)]
        for chord, want in cases:
            with self.subTest(chord=chord):
                self.assertEqual(K.is_canonical(chord), want)

    def test_syllable_prefixes(self):
        self.assertEqual(K.syllable_prefixes("a+#+k#+m"), ["a+", "a+#+k"])
        self.assertEqual(K.syllable_prefixes("w+"), [])


if __name__ == "__main__":
    unittest.main()
