import unittest

from vornbuild import chords, variants
from vornbuild.enginetools import Record


class FakeEngine:
    """Orders as the engine tool reports them: each holds its strings in turn and gives
    its word when all of them are prefixes and its own string is a chord of the word."""

    def __init__(self, dictionary, orders):
        self.dictionary = dictionary
        self.orders = orders   # (chord, word, order, model, strings held on the way)
        self.runs = 0

    def __call__(self, variant_pairs, prefixes):
        self.runs += 1
        chords_of = dict(variant_pairs)
        chords_of.update(self.dictionary.word_of)
        out = []
        for chord, word, order, model, held in self.orders:
            got = []
            for h in held:
                got.append(h)
                if h not in prefixes:
                    break
            ok = got == held and all(h in prefixes for h in held) and chords_of.get(model) == word
            out.append(Record(chord, word, order, model, ok, model if ok else "", got, word + " " if ok else "x"))
        return out


class VariantsTest(unittest.TestCase):
    def setUp(self):
        self.d = chords.Dictionary()
        for c, w in [("a+k#+m", "ram"), ("b+yko", "yolk"), ("g+o", "go"), ("+jo", "and"), ("a+#+o", "ao")]:
            self.d.add(c, w)

    def settle(self, orders):
        engine = FakeEngine(self.d, orders)
        found, prefixes, records = variants.settle(self.d, engine)
        return dict(found), prefixes, engine

    def test_other_orders_become_variants_where_their_string_is_free(self):
        found, prefixes, _ = self.settle([
            ("a+k#+m", "ram", "strokes", "a+k#+m", ["a+k"]),
            ("a+k#+m", "ram", "together", "a+km", []),
            ("a+k#+m", "ram", "single", "a+#+k#+m", ["a+", "a+#+k"]),
            ("+jo", "and", "single", "+j#+o", ["+j"]),
            ("+jo", "and", "hands", "a+#+o", ["a+"]),        # the chord of another word
            ("b+yko", "yolk", "hands", "b+y#+ko", ["b+y"]),   # b+y is kept for users
        ])
        self.assertEqual(found, {"a+km": "ram", "a+#+k#+m": "ram", "+j#+o": "and"})
        self.assertEqual(prefixes, {"a+k", "a+", "a+#+k", "+j"})

    def test_the_first_word_keeps_a_string_two_words_make(self):
        found, _, _ = self.settle([
            ("+jo", "and", "single", "+j#+o", ["+j"]),
            ("g+o", "go", "single", "+j#+o", ["+j"]),
        ])
        self.assertEqual(found, {"+j#+o": "and"})

    def test_strings_the_engine_stops_at_become_prefixes(self):
        # Typing "g+o" with o before g, the engine first sees "+o".
        found, prefixes, engine = self.settle([("g+o", "go", "strokes", "g+o", ["+o"])])
        self.assertEqual((found, prefixes), ({}, {"+o"}))
        self.assertGreater(engine.runs, 1)

    def test_a_variant_that_would_need_a_forbidden_prefix_is_dropped(self):
        found, prefixes, _ = self.settle([("b+yko", "yolk", "hands", "+ko#b+y", ["+ko"]),
                                          ("b+yko", "yolk", "single", "+k#b+yo", ["+k", "b+y"])])
        self.assertEqual(found, {"+ko#b+y": "yolk"})
        self.assertEqual(prefixes, {"+ko"})

    def test_a_chord_that_its_own_strokes_cannot_give_is_an_error(self):
        with self.assertRaises(variants.VariantError):
            self.settle([("b+yko", "yolk", "strokes", "b+yko", ["b+y"])])

    def test_hints_name_the_first_word_that_held_a_prefix(self):
        records = [Record("a", "ram", "strokes", "a", True, "a", ["a+", "a+k"], ""),
                   Record("b", "rim", "strokes", "b", True, "b", ["a+"], ""),
                   Record("c", "%COMMA%", "strokes", "c", True, "c", ["+,"], "")]
        self.assertEqual(variants.hints(records, {"a+", "a+k", "+,"}, chords.TOKENS),
                         {"a+": "ram...", "a+k": "ram...", "+,": ""})


if __name__ == "__main__":
    unittest.main()
