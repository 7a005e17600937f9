import os
import tempfile
import unittest

from vornbuild import listfile


class ListFileTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "x.lst")

    def tearDown(self):
        self.dir.cleanup()

    def test_pipe_list_round_trip_with_crlf_and_header(self):
        pairs = [("a+k#+m", "remember"), ("+,", "%COMMA%"), ("of", "the")]
        listfile.write_pipe_list(self.path, ["made by a test"], pairs)
        with open(self.path, "rb") as f:
            raw = f.read()
        self.assertTrue(raw.startswith(b"// made by a test\r\n"))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        self.assertEqual(listfile.read_pipe_list(self.path), pairs)

    def test_bad_entries_are_refused(self):
        cases = [
            [("a", "1"), ("a", "2")],   # duplicate name
            [(" ", "x")],               # blank name
            [("a|b", "x")],             # name with the separator
            [("a", "x // y")],          # would be cut as a comment
            [("a", "x ")],              # trailing blank would be trimmed
        ]
        for pairs in cases:
            with self.subTest(pairs=pairs), self.assertRaises(ValueError):
                listfile.write_pipe_list(self.path, [], pairs)

    def test_reader_follows_the_line_rules(self):
        with open(self.path, "w", newline="") as f:
            f.write("// header\r\nabc|def // note\r\n   // only a note\r\nx|a//b\r\n\t a\tb|c \n//\n")
        self.assertEqual(listfile.read_pipe_list(self.path), [("abc", "def"), ("x", "a//b"), ("ab", "c")])


if __name__ == "__main__":
    unittest.main()
