"""The Brown corpus: training sentences and the held-out running text.

Every file whose number is a multiple of ten (ca10, ca20, ...) is held out: nothing
built from the corpus sees it, so it can measure the lists fairly.
"""
import os
import re

_FILE = re.compile(r"^c[a-r]\d\d$")


def is_held_out(file_id):
    return int(file_id[2:]) % 10 == 0


def file_ids(folder):
    return sorted(f for f in os.listdir(folder) if _FILE.match(f))


def _split_token(token):
    word, _, tag = token.rpartition("/")
    return (word, tag) if word else (token, "")


def documents(folder, held_out):
    """Yields each training (or held-out) file as a list of sentences, each a list of (word, tag)."""
    for fid in file_ids(folder):
        if is_held_out(fid) != held_out:
            continue
        with open(os.path.join(folder, fid), encoding="utf-8") as f:
            yield [[_split_token(t) for t in line.split()] for line in f if line.split()]


def sentences(folder, held_out):
    for doc in documents(folder, held_out):
        yield from doc


_NO_SPACE_BEFORE = {",", ".", ";", ":", "?", "!", ")", "''", "'"}
_NO_SPACE_AFTER = {"(", "``"}


def detokenise(words):
    """Joins corpus tokens into ordinary running text."""
    out = []
    glue = True
    for w in words:
        text = {"``": '"', "''": '"', "--": "-"}.get(w, w)
        if out and not glue and w not in _NO_SPACE_BEFORE:
            out.append(" ")
        out.append(text)
        glue = w in _NO_SPACE_AFTER
    return "".join(out)


def held_out_text(folder):
    """The held-out files as plain text, one sentence a line."""
    return "".join(detokenise([w for w, _ in s]) + "\n" for s in sentences(folder, True))
