"""Running English text as the context model reads it: sentences of tokens.

A token is a lower-case word of the vocabulary, "<unk>" for any other word
(numbers, names the word list lacks), or "<p>" for a clause break (comma,
semicolon, colon, dash). Sentence ends split the text; quotes and brackets
are left out, as they do not change what is said next. The program reads
the words before the caret by the same rules (src/textmodel/WordContext.cpp).
"""
import os
import re

UNK, CLAUSE = "<unk>", "<p>"
_CLAUSE_MARKS = {",", ";", ":", "--"}
_END_MARKS = {".", "?", "!"}
# Words a full stop follows without ending the sentence.
_ABBREVIATIONS = {"mr", "mrs", "ms", "dr", "jr", "sr", "st", "gen", "gov", "sen", "rep", "vs", "etc", "co", "inc",
                  "no", "lt", "col", "capt", "prof", "rev", "hon", "ft", "mt", "jan", "feb", "aug", "sept", "oct",
                  "nov", "dec"}
_PLAIN = str.maketrans({"\u2019": "'", "\u2018": "'", "\u201c": '"', "\u201d": '"', "\u2014": " -- ",
                        "\u2013": " -- "})
_NOTE = re.compile(r"\[[^\]]*\]")  # [Applause], [Laughter] in the speeches
_CORE = re.compile(r"^[^0-9A-Za-z]*(.*?)[^0-9A-Za-z]*$", re.S)


def plain(text):
    """The text in ASCII marks, on one line (how a user types it)."""
    return " ".join(text.translate(_PLAIN).split())


def word_token(core, vocab):
    low = core.lower()
    return low if low in vocab else UNK


def tagged_sentences(sentences, vocab):
    """Brown sentences of (word, tag) pairs as token lists."""
    for sent in sentences:
        out = []
        for word, _ in sent:
            if word in _CLAUSE_MARKS:
                out.append(CLAUSE)
            elif any(c.isalnum() for c in word):
                out.append(word_token(_CORE.match(word).group(1), vocab))
        if out:
            yield out


def raw_sentences(text, vocab):
    """Plain running text as token lists, split at sentence ends."""
    text = _NOTE.sub(" ", text.translate(_PLAIN))
    out = []
    for raw in text.split():
        core = _CORE.match(raw).group(1)
        tail = raw[len(raw.rstrip("\"')]}.,;:!?-")):]
        if core:
            out.append(word_token(core, vocab))
        ends = any(c in _END_MARKS for c in tail) and not (
            tail.startswith(".") and ("." in core or core.lower() in _ABBREVIATIONS))
        if ends:
            if out:
                yield out
            out = []
        elif any(c in ",;:" for c in tail) or raw == "--" or tail.endswith("--"):
            if out and out[-1] != CLAUSE:
                out.append(CLAUSE)
    if out:
        yield out


def speech_files(folder):
    """The State of the Union addresses, oldest first: (year, path)."""
    data = os.path.join(folder, "package", "data")
    names = sorted(n for n in os.listdir(data) if n.endswith(".txt") and n[:4].isdigit())
    return [(int(n[:4]), os.path.join(data, n)) for n in names]


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()
