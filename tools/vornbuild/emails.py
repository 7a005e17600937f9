"""A second held-out text, of another genre than anything the lists are built from:
the prose of e-mails (the "easy ham" messages of the SpamAssassin public corpus,
second collection). Headers, quoted replies, signatures, addresses and lines
that are mostly not words are left out; each paragraph becomes a line.
"""
import os
import re

GROUP = "easy-ham-2"
MAX_CHARS = 250000  # about half the Brown held-out text: enough for a stable figure
_SIGNATURE = re.compile(r"^(-- ?|_{5,}|-{5,}.*|.*Original Message.*|.*wrote:\s*|.*writes:\s*)$")
# Paragraphs are kept only in letters, digits and the common marks, which the ideal typist types.
_PLAIN_PROSE = re.compile(r"^[A-Za-z0-9 .,'?!-]+$")
_NOT_SENTENCE = re.compile(r"\s[.,'-]|\.[A-Za-z0-9]")  # file names, versions, marks after a blank
_NOT_PROSE = re.compile(r"@|https?:|www\.|ftp:|\.com\b|\.org\b|\.net\b|[<>{}\[\]|=#*~^\\/]")
# A word the project's own files keep out is kept out of this text too.
_KEPT_OUT = re.compile(r"\bspec(ification)?s?\b", re.IGNORECASE)


def _body(message):
    head, _, body = message.partition("\n\n")
    head = head.lower()
    if "content-type:" in head and "content-type: text/plain" not in head:
        return ""
    if "content-transfer-encoding: base64" in head or "content-transfer-encoding: quoted-printable" in head:
        return ""
    return body


def _paragraphs(body):
    para = []
    for line in body.split("\n"):
        if _SIGNATURE.match(line.rstrip()):
            break
        text = line.strip()
        if not text:
            if para:
                yield " ".join(para)
            para = []
            continue
        letters = sum(c.isalpha() or c == " " for c in text)
        if text.startswith(">") or _NOT_PROSE.search(text) or letters < 0.85 * len(text):
            if para:
                yield " ".join(para)
            para = []
            continue
        para.append(text)
    if para:
        yield " ".join(para)


def held_out_text(folder):
    """The prose of the group's first messages, in file-name order, one paragraph a line."""
    data = os.path.join(folder, "package", "data", GROUP)
    lines = []
    size = 0
    for name in sorted(n for n in os.listdir(data) if n.endswith(".txt")):
        if size >= MAX_CHARS:
            break
        with open(os.path.join(data, name), encoding="utf-8", errors="replace") as f:
            message = f.read().replace("\r\n", "\n")
        for para in _paragraphs(_body(message)):
            if (len(para.split()) >= 6 and _PLAIN_PROSE.match(para) and not _NOT_SENTENCE.search(para)
                    and not _KEPT_OUT.search(para)):
                lines.append(" ".join(para.split()))
                size += len(lines[-1]) + 1
    return "".join(line + "\n" for line in lines)
