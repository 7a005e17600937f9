"""Checks the committed lists in data/ against the rules they must keep."""
import filecmp
import os
import unittest

from vornbuild import chords, keys as K, listfile, tables, theory

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(os.path.dirname(TOOLS), "data")
CHORDED = os.path.join(DATA, "en-US", "chorded")
SIMPLE = os.path.join(DATA, "en-US", "simple")


def lst(name, folder=CHORDED):
    return os.path.join(folder, name)


class ShippedDataTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.words = listfile.read_list(lst("fullWordList.lst"))
        cls.chords = listfile.read_pipe_list(lst("Chords2spl.lst"))
        cls.prefixes = listfile.read_pipe_list(lst("ChordPrefixes.lst"))
        cls.variants = listfile.read_pipe_list(lst("Chords2spl-variants.lst"))

    def test_every_file_of_both_settings_is_there(self):
        common = ["completions.lst", "completionsOptShift.lst", "fullWordList.lst", "seqCompletions.lst"]
        for name in common + ["Chords2spl.lst", "Chords2spl-variants.lst", "ChordPrefixes.lst"]:
            self.assertTrue(os.path.isfile(lst(name)), name)
        for name in common:
            self.assertTrue(filecmp.cmp(lst(name), lst(name, SIMPLE), shallow=False), name)
        self.assertFalse(os.path.exists(lst("Chords2spl.lst", SIMPLE)))
        self.assertTrue(filecmp.cmp(lst("Chords2spl.lst"), os.path.join(DATA, "Chords2spl.lst"), shallow=False))

    def test_files_are_ascii_crlf_lines(self):
        for folder in (CHORDED, SIMPLE):
            for name in os.listdir(folder):
                if not name.endswith(".lst"):
                    continue
                with open(os.path.join(folder, name), "rb") as f:
                    raw = f.read()
                with self.subTest(file=name):
                    self.assertTrue(raw.isascii())
                    self.assertTrue(raw.endswith(b"\r\n"))
                    self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))

    def test_the_context_model_is_built_for_each_setting_and_its_words(self):
        for folder in (CHORDED, SIMPLE):
            with open(os.path.join(folder, "contextModel.bin"), "rb") as f:
                head = f.read(40)
            with self.subTest(folder=folder):
                self.assertEqual(head[:8], b"VORNCTX1")
                size = int.from_bytes(head[12:16], "little")
                self.assertEqual(size - 3, len({w.lower() for w in self.words}))

    def test_list_tables_are_up_to_date_and_hold_their_lists(self):
        # The program reads a list whose table is stale: a stale table is slow, not wrong.
        expected = {"completions.lst": tables.BY_NAME, "completionsOptShift.lst": tables.BY_VALUE,
                    "Chords2spl.lst": tables.BY_NAME | tables.BY_VALUE, "Chords2spl-variants.lst": tables.BY_NAME,
                    "ChordPrefixes.lst": tables.BY_NAME}
        for folder in (CHORDED, SIMPLE):
            for name, indexes in expected.items():
                list_path = os.path.join(folder, name)
                if not os.path.isfile(list_path):
                    continue
                with self.subTest(folder=folder, list=name):
                    table = tables.read(os.path.splitext(list_path)[0] + ".tbl")
                    self.assertTrue(tables.up_to_date(table, list_path))
                    self.assertEqual(table.indexes, indexes)
                    self.assertEqual(table.pairs, listfile.read_pipe_list(list_path))
                    if table.by_name is not None:
                        names = [table.pairs[i][0].encode() for i in table.by_name]
                        self.assertEqual(names, sorted(p[0].encode() for p in table.pairs))
                    if table.by_value is not None:
                        self.assertEqual(table.by_value, sorted(range(len(table.pairs)),
                                                                key=lambda i: (table.pairs[i][1].encode(), i)))

    def test_word_list(self):
        words = self.words
        self.assertGreaterEqual(len(words), 60000)
        self.assertEqual(len(words), len(set(words)))
        for w in words:
            self.assertTrue(len(w) > 1 or w in ("a", "I"), w)
            self.assertTrue(all(c.isalpha() or c == "'" for c in w), w)
        for name in ["America", "John", "Monday", "I", "I'm", "don't"]:
            self.assertIn(name, words)
        for lower in ["america", "monday", "i"]:
            self.assertNotIn(lower, words)
        head = words[:10]
        for common in ["the", "of", "and", "to"]:
            self.assertIn(common, head)

    def test_completions_complete_their_prefix(self):
        known = set(self.words)
        for name, value in listfile.read_pipe_list(lst("completions.lst")):
            prefix = name.rstrip("^")
            taps = len(name) - len(prefix)
            with self.subTest(name=name):
                self.assertTrue(prefix and value.startswith(prefix) and value != prefix)
                self.assertIn(value, known)
                self.assertGreater(len(value) - len(prefix) - taps, 0)
                self.assertTrue(taps > 0 or prefix not in known)

    def test_sequences(self):
        pairs = listfile.read_pipe_list(lst("seqCompletions.lst"))
        self.assertGreater(len(pairs), 1000)
        for ctx, word in pairs:
            with self.subTest(ctx=ctx):
                self.assertTrue(1 <= len(ctx.split(" ")) <= 3 and ctx == ctx.strip())
                self.assertNotIn(" ", word)

    def test_chords_and_variants_are_canonical_typable_and_unique(self):
        names = [c for c, _ in self.chords + self.variants]
        self.assertEqual(len(names), len(set(names)))
        syllable_ok = {}   # a quarter of a million chords share far fewer syllables

        def good(syl):
            if syl not in syllable_ok:
                syllable_ok[syl] = K.is_canonical(syl) and K.is_chord_typable(syl)
            return syllable_ok[syl]
        reserved = chords.SPECIAL | chords.FOR_USERS
        bad = [(chord, word) for chord, word in self.chords + self.variants
               if not word or chord in reserved or not all(good(syl) for syl in chord.split("#"))]
        self.assertEqual(bad, [])

    def test_variants_are_other_orders_of_the_keys_of_a_chord_of_their_word(self):
        def keys(chord):
            return sorted(c for c in chord if c not in "+#*")
        keys_of = {}
        for chord, word in self.chords:
            keys_of.setdefault(word, []).append(keys(chord))
        for chord, word in self.variants:
            with self.subTest(chord=chord):
                self.assertIn(keys(chord), keys_of.get(word, []))

    def test_every_word_has_a_chord(self):
        have = {w for _, w in self.chords}
        missing = [w for w in self.words if theory.letters(w) and w not in have]
        self.assertEqual(missing, [])

    def test_a_single_key_alone_types_a_frequent_word_punctuation_or_nothing(self):
        frequent = set(self.words[:300]) | chords.TOKENS
        for chord, word in self.chords + self.variants:
            if "#" not in chord and len(chord.strip("+*")) == 1:
                with self.subTest(chord=chord):
                    self.assertIn(word, frequent)

    def test_prefixes_hold_every_syllable_prefix_and_nothing_reserved(self):
        # That they are exactly the strings the engine holds is checked by typing (chord_self_check).
        prefixes = {p for p, _ in self.prefixes}
        for chord, _ in self.chords + self.variants:
            for p in K.syllable_prefixes(chord):
                self.assertIn(p, prefixes, chord)
        self.assertFalse(prefixes & (chords.SPECIAL | chords.FOR_USERS))

    def test_optimal_key_sequences_save_keystrokes(self):
        known = set(self.words)
        pairs = listfile.read_pipe_list(lst("completionsOptShift.lst"))
        self.assertGreater(len(pairs), 1000)
        self.assertEqual(len({w for _, w in pairs}), len(pairs))
        for keys, word in pairs:
            with self.subTest(keys=keys):
                prefix = keys.rstrip("^!")
                self.assertIn(word, known)
                self.assertTrue(prefix and word.startswith(prefix) and prefix != word)
                self.assertLess(len(keys), len(word))

    def test_mapper_copy_keeps_every_hand_within_five_keys(self):
        for chord in {c.lower() for c, _ in listfile.read_pipe_list(os.path.join(DATA, "Chords2spl.lst"))}:
            self.assertNotIn("//", chord)
            for syl in chord.split("#"):
                left, right = syl.replace("*", "").split("+")
                self.assertLessEqual(len(left), 5, chord)
                self.assertLessEqual(len(right), 5, chord)


if __name__ == "__main__":
    unittest.main()
