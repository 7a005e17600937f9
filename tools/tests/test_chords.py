import os
import tempfile
import unittest

from vornbuild import chords

TABLE = """| chord | kind | word | scenarios | why |
|---|---|---|---|---|
| `w+` | chord+prefix | the | 8 | |
| `w+#+h` | neither | | 9 | |
| `z+` | chord, no prefix | was | 16 | |
| `g+` | no chord | | 15 | |
"""


class Core:
    def __init__(self, pairs, decisions):
        self.pairs, self.decisions = pairs, decisions


class ChordsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        path = os.path.join(self.dir.name, "t.md")
        with open(path, "w") as f:
            f.write(TABLE)
        self.decisions = chords.read_decisions(path)

    def tearDown(self):
        self.dir.cleanup()

    def test_decisions_are_read(self):
        self.assertEqual(self.decisions[0], ("w+", "chord+prefix", "the"))
        self.assertEqual(len(self.decisions), 4)

    def test_reasons_a_chord_is_refused(self):
        d = chords.Dictionary(self.decisions)
        d.add("w+", "the")
        cases = [
            ("w+", "then", "already"),
            ("ka+", "x", "canonical"),
            ("fr+", "x", "typable"),
            ("g+", "x", "no chord"),
            ("w+#+h", "x", "no chord"),
            ("w+#+h#+y", "x", "prefix"),
            ("z+#+k", "x", "prefix"),
            ("cvxz+", "x", "no chord"),
            ("adfs+#+k", "x", "prefix"),
            ("b+y", "by", "no chord"),
            ("b+*y#+k", "x", "prefix"),
        ]
        for chord, word, reason in cases:
            with self.subTest(chord=chord):
                self.assertIn(reason, d.why_not(chord, word))
        self.assertIsNone(d.why_not("w+#+n", "then"))

    def test_build_follows_the_core_and_checks_the_decisions(self):
        core = Core([("w+", "the"), ("w+#+n", "then"), ("z+", "was")], self.decisions)
        d = chords.build(core, ["the", "was", "zap", "bag"], n_words=4, n_briefs=0)
        chords.check(d, [], {"w+"}, self.decisions)
        self.assertEqual(d.pairs[:3], core.pairs)
        zap = [c for c, w in d.pairs if w == "zap"]
        self.assertTrue(zap and not zap[0].startswith("z+#"))   # z+ may not become a prefix

    def test_check_reports_every_broken_decision(self):
        d = chords.Dictionary([])
        for c, w in [("w+", "then"), ("g+", "go")]:
            d.add(c, w)
        cases = [
            ([], set(), ["w+: must be 'the'", "w+: must be a prefix", "z+: must be a chord", "g+: must not be a chord"]),
            ([("z+", "zoo")], {"w+#+h", "z+"}, ["z+: must be 'was', is 'zoo'", "w+#+h: must not be a prefix",
                                                "z+: must not be a prefix"]),
            ([("w+", "the"), ("cvxz+", "x")], {"w+"}, ["w+: two words", "cvxz+: reserved, but used"]),
        ]
        for variants, prefixes, parts in cases:
            with self.subTest(variants=variants, prefixes=prefixes):
                with self.assertRaises(chords.ChordError) as ctx:
                    chords.check(d, variants, prefixes, self.decisions)
                for part in parts:
                    self.assertIn(part, str(ctx.exception))

    def test_a_variant_counts_as_the_chord_of_its_word(self):
        d = chords.Dictionary([])
        d.add("w+", "the")
        chords.check(d, [("z+", "was")], {"w+"}, self.decisions)


if __name__ == "__main__":
    unittest.main()
