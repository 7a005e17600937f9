"""Chords2spl-variants.lst and ChordPrefixes.lst, from what the real engine makes of each chord.

The engine tool types every chord in its natural orders (its strokes as written, all
keys together, hand by hand, one key at a time) and reports the chord string each
order makes and the strings the engine held on the way. An order whose string differs
from the chord becomes a variant of the word, unless that string is another word's chord
or variant, or one the dictionary keeps free. The prefixes are exactly the strings the
engine holds while a chord or variant is typed. New prefixes change what the engine
holds, and so what it sees next, so the tool runs again until nothing changes.
"""
from . import keys as K

MAX_ROUNDS = 12
STROKES = "strokes"


class VariantError(Exception):
    pass


def _wanted(record, dictionary, variants):
    """The order must give the word: the chord's own strokes, or a chord or variant of the word."""
    return (record.order == STROKES or dictionary.word_of.get(record.model) == record.word
            or variants.get(record.model) == record.word)


def _stops(record, prefixes):
    """Where a failed order may have stopped: strings it held or typed by that are no prefix yet."""
    seen = record.held + ([record.typed_by] if record.typed_by and record.typed_by != record.model else [])
    return [s for s in seen if s not in prefixes]


def settle(dictionary, run):
    """dictionary: the chords.Dictionary of the main chords; run(variants, prefixes) types
    every chord on lists holding them and returns its records (enginetools.Record).
    Returns the variants [(chord, word)] in file order, the prefix set and the records of
    the last run, in which every order that must give its word does and the prefixes are
    exactly the strings held on the way."""
    variants = {}
    refused = set()
    extra = set()   # strings the engine stopped at, to be held from now on

    def candidates():
        chords = [c for c, _ in dictionary.pairs] + list(variants)
        return {p for c in chords for p in K.syllable_prefixes(c)} | extra

    prefixes = candidates()
    for _ in range(MAX_ROUNDS):
        records = run(list(variants.items()), prefixes)
        changed = False
        held = set()
        for r in records:
            stops = _stops(r, prefixes)
            if not _wanted(r, dictionary, variants):
                if r.model not in variants and r.model not in refused and dictionary.why_not(r.model, r.word) is None:
                    variants[r.model] = r.word
                    changed = True
            elif r.ok:
                held.update(r.held)
            elif stops and not any(s in dictionary.no_prefix for s in stops):
                extra.update(stops)
                changed = True
            elif r.model in variants:
                del variants[r.model]
                refused.add(r.model)
                changed = True
            else:
                raise VariantError(f"{r.chord} ({r.word}) typed {r.order} as {r.model} gives {r.text!r} "
                                   f"by {r.typed_by!r}, holding {' '.join(r.held)}")
        if not changed and held == prefixes:
            return list(variants.items()), prefixes, records
        # Everything works: keep only what the engine held, and type again to be sure.
        prefixes = candidates() if changed else held
    raise VariantError(f"variants and prefixes still changing after {MAX_ROUNDS} rounds")


def hints(records, prefixes, tokens):
    """Prefix -> hint: the first word (in record order) whose typing held it, with "...";
    none for punctuation tokens."""
    first = {}
    for r in records:
        if r.ok:
            for h in r.held:
                first.setdefault(h, r.word)
    out = {}
    for p in prefixes:
        word = first.get(p)
        out[p] = "" if word is None or word in tokens else word + "..."
    return out
