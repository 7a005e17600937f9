import unittest

from vornbuild import corpus


class CorpusTest(unittest.TestCase):
    def test_held_out_files_are_the_multiples_of_ten(self):
        cases = [("ca10", True), ("cr10", True), ("cb20", True), ("ca01", False), ("cn29", False)]
        for fid, want in cases:
            self.assertEqual(corpus.is_held_out(fid), want, fid)

    def test_detokenise(self):
        cases = [
            (["He", "said", ",", "``", "No", "''", "."], 'He said, "No".'),
            (["(", "a", ")", "b", "--", "c", "?"], "(a) b - c?"),
            (["It's", "1960", ";", "fine", "!"], "It's 1960; fine!"),
        ]
        for words, want in cases:
            self.assertEqual(corpus.detokenise(words), want)


if __name__ == "__main__":
    unittest.main()
