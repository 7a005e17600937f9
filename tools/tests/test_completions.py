import unittest

from vornbuild import completions


class CompletionsTest(unittest.TestCase):
    # word list order is frequency order
    WORDS = ["the", "they", "then", "there", "this", "thing", "thinking", "to", "top", "topical"]
    FREQ = {"the": 1000, "they": 60, "then": 50, "there": 45, "this": 300, "thing": 40,
            "thinking": 30, "to": 900, "top": 5, "topical": 4}

    def setUp(self):
        self.pairs = completions.build(self.WORDS, self.FREQ)

    def offer(self, prefix, taps=0):
        return completions.offer(self.WORDS, self.pairs, prefix, taps)

    def test_first_offer_weighs_frequency_and_saved_letters(self):
        # frequency times the square root of the letters saved:
        # "the" 1000 x sqrt 2 beats "this" 300 x sqrt 3 and "thinking" 30 x sqrt 7
        self.assertEqual(self.offer("t"), "the")
        # "the" was offered at "t" already; "this" 300 x sqrt 2 beats "they" 60 x sqrt 2
        self.assertEqual(self.offer("th"), "this")
        # "thinking" 30 x sqrt 5 beats "thing" 40 x sqrt 2
        self.assertEqual(self.offer("thi"), "thinking")

    def test_whole_word_gets_offers_only_after_shift(self):
        self.assertIsNone(self.offer("the", 0))
        # "there" 45 x sqrt 2 beats "they" 60 x 1 and "then" 50 x 1
        self.assertEqual(self.offer("the", 1), "there")
        self.assertEqual(self.offer("the", 2), "they")

    def test_shift_cycles_through_further_offers(self):
        got = [self.offer("th", n) for n in range(3)]
        self.assertEqual(len(set(got)), 3)
        self.assertNotIn("the", got[1:])

    def test_entries_only_where_the_word_list_order_is_not_enough(self):
        names = dict(self.pairs)
        self.assertNotIn("t", names)            # "the" is first in the list anyway
        self.assertEqual(names.get("th"), "this")
        for name, value in self.pairs:
            prefix = name.rstrip("^")
            self.assertTrue(value.startswith(prefix) and value != prefix, name)

    def test_no_offer_that_saves_nothing(self):
        # "to" is a word: "topical" on the first tap saves 4, "top" on the second saves nothing
        self.assertEqual(self.offer("to", 1), "topical")
        self.assertNotIn("to^^", dict(self.pairs))


if __name__ == "__main__":
    unittest.main()
