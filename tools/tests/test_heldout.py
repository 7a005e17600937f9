import unittest

from vornbuild import heldout


class TextsTest(unittest.TestCase):
    def test_ascii_text_keeps_the_letters_of_accented_ones_and_drops_the_rest(self):
        cases = [
            ("Fern\u00e1ndez wrote", "Fernandez wrote"),
            ("Copyright \u00a9 1999", "Copyright  1999"),
            ("na\u00efve \u201cquotes\u201d", "naive quotes"),
            ("plain, text.\n", "plain, text.\n"),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(heldout.ascii_text(text), want)


if __name__ == "__main__":
    unittest.main()
