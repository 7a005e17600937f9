"""The chord dictionary: hand-kept chords, first-stroke briefs and spelled chords, and its rules.

Words are taken most frequent first, so the common word keeps the plain chord when two
collide. The most frequent words also get their first stroke alone as a brief form,
besides their full spelling, when that stroke is still free.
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

    def why_not(self, chord, word):
        """None when chord may be added for word, else the reason."""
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

    def add_word(self, word, brief):
        """Gives word its first free spelled chord, and first its first stroke alone when brief.
        Returns the chords the word has now."""
        cands = theory.candidates(word)
        got = []
        if brief and cands and "#" in cands[0]:
            first = cands[0].split("#")[0]
            if self.word_of.get(first) == word or self.why_not(first, word) is None:
                if first not in self.word_of:
                    self.add(first, word)
                got.append(first)
        for c in cands:
            if self.word_of.get(c) == word:
                return got + [c]
            if self.why_not(c, word) is None:
                self.add(c, word)
                return got + [c]
        return got


def build(core_pairs, ranked_words, n_words, n_briefs):
    """core_pairs: hand-kept (chord, word) pairs; ranked_words: most frequent first."""
    d = Dictionary()
    for chord, word in core_pairs:
        d.add_core(chord, word)
    covered = 0
    for rank, word in enumerate(ranked_words):
        if covered >= n_words:
            break
        if theory.letters(word) is None:
            continue
        if d.add_word(word, rank < n_briefs):
            covered += 1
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
