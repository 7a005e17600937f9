"""Vorn's chord theory: a word is one stroke of its own letters.

The rule, as a person applies it: press the word's letters together, in the order they
come, leaving out a letter whose key is already down or whose finger is already busy
(or that the hand cannot hold with the others); at most six keys. When two words come
to the same stroke, the more frequent word keeps it and the other adds Space (the
thumb). A word that still collides adds a second stroke: the letters the first one
left out, by the same rule. Only then does a word break its letters into strokes in
the order it spells them, with Space on one of them if need be.
"""
import itertools

from . import keys as K

MAX_KEYS = 6          # keys down at once, Space included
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


def press(spelling):
    """One stroke by the rule: (the letters pressed, the letters left out for the next stroke)."""
    pressed, left = "", ""
    for c in spelling:
        if c in pressed:
            continue
        if len(pressed) < MAX_KEYS and stroke_ok(pressed + c):
            pressed += c
        elif c not in left:
            left += c
    return pressed, left


def greedy(spelling):
    """Strokes in spelling order: the longest run of letters that can be held, then the next."""
    out, cur = [], ""
    for c in spelling:
        if cur and not stroke_ok(cur + c):
            out.append(cur)
            cur = ""
        cur += c
    if not stroke_ok(cur):
        return None
    out.append(cur)
    return out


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


def chord_of(keys_per_stroke, space_at=None):
    return "#".join(K.syllable_string(set(s), i == space_at) for i, s in enumerate(keys_per_stroke))


def _with_space(keys_per_stroke, at):
    """The chord with Space on stroke at, or None when that stroke has no room for the thumb."""
    return chord_of(keys_per_stroke, at) if len(set(keys_per_stroke[at])) < MAX_KEYS else None


def _ordered(sp):
    """The candidates in the order of the rule, lazily: most words take the first."""
    first, left = press(sp)
    yield chord_of([first])
    yield _with_space([first], 0)
    if left:
        rule = [first, press(left)[0]]
        yield chord_of(rule)
        yield _with_space(rule, 1)
    base = greedy(sp)
    if base is not None:
        others = itertools.islice(_chunkings(sp, len(base) + 1), 200)
        for split in sorted(others, key=lambda c: (len(c), [-len(s) for s in c])):
            yield chord_of(split)
            for at in reversed(range(len(split))):
                yield _with_space(split, at)


def candidates(word):
    """Chord strings for a word, the one the rule gives first, lazily (at most MAX_CANDIDATES)."""
    sp = letters(word)
    if sp is None:
        return
    seen = set()
    for c in _ordered(sp):
        if c is not None and c not in seen:
            seen.add(c)
            yield c
            if len(seen) == MAX_CANDIDATES:
                return
