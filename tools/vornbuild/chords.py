"""The chord dictionary: hand-kept chords, then a chord of the theory for every word, and its rules.

Words are taken most frequent first, so the common word keeps the plain chord when two
collide. Only the most frequent words may have a single key alone.
"""
from . import keys as K
from . import theory

# Chords the engine takes as commands; no word may use or begin with them.
SPECIAL = {"^+op", "^+*", "cvxz+", "^cvxz+", "eqrw+", "^eqrw+", "^+iopu", "+iopu", "+;jkl", "adfs+"}
# The MyChords.lst header advises users to build their own chords on these; a built-in
# chord equal to a user chord would stop the lists from loading.
FOR_USERS = {"b+y", "b+*y", "+,./n", "+,./j"}
TOKENS = {"%COMMA%", "%COMMA2%", "%FULLSTOP%", "%FULLSTOP2%", "%SEMICOLON%", "%APOSTROPHE%", "%SLASH%"}


class ChordError(Exception):
    pass


class Dictionary:
    def __init__(self):
        self.pairs = []          # (chord, word) in file order
        self.word_of = {}
        self.no_chord = SPECIAL | FOR_USERS
        self.no_prefix = SPECIAL | FOR_USERS

    def why_not(self, chord, word, frequent=True):
        """None when chord may be added for word, else the reason. A single key alone, with
        Space or not, is kept for the frequent words."""
        if not frequent and "#" not in chord and len(chord.strip("+*^")) == 1:
            return "a single key, kept for a frequent word"
        if chord in self.word_of:
            return f"already the chord of {self.word_of[chord]!r}"
        if not K.is_canonical(chord):
            return "not in canonical form"
        if not K.is_chord_typable(chord):
            return "not typable"
        if chord in self.no_chord:
            return "reserved as no chord"
        for p in K.syllable_prefixes(chord):
            if p in self.no_prefix:
                return f"would make {p!r} a prefix"
        return None

    def add(self, chord, word):
        self.pairs.append((chord, word))
        self.word_of[chord] = word

    def add_core(self, chord, word):
        reason = self.why_not(chord, word)
        if reason:
            raise ChordError(f"core chord {chord}|{word}: {reason}")
        self.add(chord, word)

    def add_word(self, word, frequent):
        """Gives word its first free chord of the theory; returns it, or None."""
        for c in theory.candidates(word):
            if self.word_of.get(c) == word:
                return c
            if self.why_not(c, word, frequent) is None:
                self.add(c, word)
                return c
        return None


def build(core_pairs, ranked_words, n_frequent):
    """core_pairs: hand-kept (chord, word) pairs; ranked_words: most frequent first, each
    given a chord. Raises ChordError for a word left without one."""
    d = Dictionary()
    for chord, word in core_pairs:
        d.add_core(chord, word)
    for rank, word in enumerate(ranked_words):
        if theory.letters(word) is not None and not d.add_word(word, rank < n_frequent):
            raise ChordError(f"no free chord for {word!r}")
    return d


def check(d, variants, prefixes):
    """Every rule the shipped dictionary must keep: d holds the main chords, variants the
    (chord, word) pairs of Chords2spl-variants.lst, prefixes the chord strings of
    ChordPrefixes.lst. Raises ChordError listing the breaches."""
    errors = []
    seen = set()
    for chord, word in d.pairs + variants:
        if chord in seen:
            errors.append(f"{chord}: two words")
        seen.add(chord)
        if not K.is_canonical(chord) or not K.is_chord_typable(chord):
            errors.append(f"{chord}: not canonical or not typable")
    word_of = dict(variants)
    word_of.update(d.word_of)
    for s in SPECIAL | FOR_USERS:
        if s in prefixes or s in word_of:
            errors.append(f"{s}: reserved, but used")
    if errors:
        raise ChordError("dictionary breaks its rules:\n  " + "\n  ".join(errors))
