#!/usr/bin/env python3
"""Runs vorn-measure on a small text and checks its figures against the text itself.

    check_measure.py VORN_MEASURE TEXT
"""
import re
import subprocess
import sys
import tempfile

NAMES = ["running words", "chord coverage", "one stroke", "strokes per word", "letters per word",
         "characters", "keystrokes", "keystroke savings", "first offer right",
         "keystrokes without the model", "keystroke savings without the model", "first offer right without the model"]


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def figures(out):
    pairs = [line.split(": ", 1) for line in out.splitlines()]
    assert [p[0] for p in pairs] == NAMES, out
    return {name: float(value.rstrip("%")) for name, value in pairs}


def main(measure, text_file):
    with open(text_file, encoding="utf-8") as f:
        text = " ".join(f.read().split())
    # Letters touching a digit ("5th", "x86") are no word.
    words = [m.group() for m in re.finditer(r"[A-Za-z]+(?:'[A-Za-z]+)*", text)
             if not (m.start() > 0 and text[m.start() - 1].isdigit()) and not (m.end() < len(text) and text[m.end()].isdigit())]

    proc = run(measure, "--text", text_file)
    assert proc.returncode == 0, proc.stderr
    got = figures(proc.stdout)
    assert got["running words"] == len(words), got
    assert got["characters"] == len(text), got
    assert got["letters per word"] == round(sum(map(len, words)) / len(words), 2), got
    assert 0 < got["chord coverage"] <= 100, got
    assert 0 <= got["one stroke"] <= got["chord coverage"], got
    # A chord is one stroke a syllable, never more strokes than letters.
    assert 1 <= got["strokes per word"] < got["letters per word"], got
    saved = 100 * (got["characters"] - got["keystrokes"]) / got["characters"]
    assert got["keystroke savings"] == round(saved, 1), got
    assert 0 < got["keystroke savings"] < 100, got
    plain = 100 * (got["characters"] - got["keystrokes without the model"]) / got["characters"]
    assert got["keystroke savings without the model"] == round(plain, 1), got
    for name in ("first offer right", "first offer right without the model"):
        assert 0 < got[name] <= 100, got

    # Bad input: a clear message, no figures.
    with tempfile.TemporaryDirectory() as tmp:
        for args, message in [(["--text", tmp + "/none.txt"], "Cannot open file"),
                              (["--text", text_file, "--data", tmp], "is not a folder named data"),
                              (["--words", text_file], "usage")]:
            proc = run(measure, *args)
            assert proc.returncode == 2 and proc.stdout == "" and message in proc.stderr, (args, proc)
    print("vorn-measure:", ", ".join(f"{n} {got[n]}" for n in NAMES))


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except AssertionError as e:
        print(f"check_measure: FAILED: {e}", file=sys.stderr)
        sys.exit(1)
