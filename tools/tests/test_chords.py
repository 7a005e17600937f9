import unittest

from vornbuild import chords
from vornbuild import keys as K


class ChordsTest(unittest.TestCase):
    def test_reasons_a_chord_is_refused(self):
        d = chords.Dictionary()
        d.add("w+", "the")
        cases = [
            ("w+", "then", "already"),
            ("ka+", "x", "canonical"),
            ("fr+", "x", "typable"),
            ("cvxz+", "x", "no chord"),
            ("adfs+#+k", "x", "prefix"),
            ("b+y", "by", "no chord"),
            ("b+*y#+k", "x", "prefix"),
        ]
        for chord, word, reason in cases:
            with self.subTest(chord=chord):
                self.assertIn(reason, d.why_not(chord, word))
        self.assertIsNone(d.why_not("w+#+n", "then"))

    def test_build_puts_the_core_first_and_settles_collisions_by_frequency(self):
        core = [("+,", "%COMMA%"), ("+.", "%FULLSTOP%")]
        d = chords.build(core, ["on", "no", "be", "bee", "Ono"], n_frequent=3)
        chords.check(d, [], {p for c, _ in d.pairs for p in K.syllable_prefixes(c)})
        self.assertEqual(d.pairs[:2], core)
        got = dict((w, c) for c, w in d.pairs[2:])
        self.assertEqual(got, {"on": "+no", "no": "+*no",     # one stroke; the rarer word adds Space
                               "Ono": "+no#+o",               # then the letters in spelling order
                               "be": "b+",                    # a single key for a frequent word
                               "bee": "b+#e+"})               # not for a rare one, even with Space

    def test_a_core_chord_that_breaks_a_rule_stops_the_build(self):
        for core in ([("b+y", "by")], [("+,", "%COMMA%"), ("+,", "%COMMA2%")], [("ka+", "x")]):
            with self.subTest(core=core), self.assertRaises(chords.ChordError):
                chords.build(core, ["the"], n_frequent=1)

    def test_check_reports_every_broken_rule(self):
        d = chords.Dictionary()
        for c, w in [("w+", "then"), ("g+", "go")]:
            d.add(c, w)
        cases = [
            ([("w+", "the"), ("cvxz+", "x")], {"w+"}, ["w+: two words", "cvxz+: reserved, but used"]),
            ([("ka+", "x")], set(), ["ka+: not canonical or not typable"]),
            ([], {"adfs+"}, ["adfs+: reserved, but used"]),
        ]
        for variants, prefixes, parts in cases:
            with self.subTest(variants=variants, prefixes=prefixes):
                with self.assertRaises(chords.ChordError) as ctx:
                    chords.check(d, variants, prefixes)
                for part in parts:
                    self.assertIn(part, str(ctx.exception))
        chords.check(d, [("z+", "was")], {"w+"})


if __name__ == "__main__":
    unittest.main()
