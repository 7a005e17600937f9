"""Vorn's chord theory: a word is typed by its own letters.

Press the keys of the word's letters together, in the order they come, as
long as they can be held together; when the next letter cannot join (its key
is already down, it needs a finger already in use, or the hand cannot reach
the combination), release and go on with a new stroke. The apostrophe is a
key like the letters. When two words end up on the same strokes, the more
frequent word keeps them and the other adds Space (the thumb) to its last
stroke; after that come other places to break the strokes.
"""
import itertools

from . import keys as K

MAX_CANDIDATES = 60


def letters(word):
    """The chord keys that spell a word, or None when a character has no key."""
    w = word.lower()
    return w if w and all(c in K.CHORD_KEYS for c in w) else None


def stroke_ok(chunk):
    if len(set(chunk)) != len(chunk):
        return False
    try:
        s = K.syllable_string(set(chunk))
    except ValueError:
        return False
    return K.is_subchord_typable(s.replace("+", ""))


def greedy(spelling):
    """Strokes by the rule above: the longest run of letters that can be held, then the next."""
    strokes, cur = [], ""
    for c in spelling:
        if cur and not stroke_ok(cur + c):
            strokes.append(cur)
            cur = ""
        cur += c
    if not stroke_ok(cur):
        return None
    strokes.append(cur)
    return strokes


def _chunkings(spelling, max_strokes):
    """Every split of the spelling into holdable strokes, at most max_strokes of them."""
    def rec(i, left):
        if i == len(spelling):
            yield []
            return
        if left == 0:
            return
        for j in range(len(spelling), i, -1):
            if stroke_ok(spelling[i:j]):
                for rest in rec(j, left - 1):
                    yield [spelling[i:j]] + rest
    return rec(0, max_strokes)


def chord_of(strokes, space_at=None):
    return "#".join(K.syllable_string(set(s), i == space_at) for i, s in enumerate(strokes))


def candidates(word):
    """Chord strings for a word, the most natural first."""
    sp = letters(word)
    if sp is None:
        return []
    base = greedy(sp)
    if base is None:
        return []
    n = len(base)
    out = [chord_of(base), chord_of(base, n - 1)]
    if n > 1:
        out.append(chord_of(base, 0))
    others = itertools.islice(_chunkings(sp, n + 1), 200)
    others = sorted((c for c in others if c != base), key=lambda c: (len(c), [-len(s) for s in c]))
    for strokes in others:
        out.append(chord_of(strokes))
        out.append(chord_of(strokes, len(strokes) - 1))
    seen, result = set(), []
    for c in out:
        if c not in seen:
            seen.add(c)
            result.append(c)
    return result[:MAX_CANDIDATES]
