"""completions.lst: the offer for a typed prefix, and the further offers behind Shift taps.

Without an entry the program offers the first word of the word list that
starts with the prefix. An entry is written only where the better offer
differs from that. The better offer for a prefix is the word with the highest
frequency times the square root of the letters it saves: a long word not offered
now is mostly offered a letter or two later, so its full length overstates what
offering it now gains. Words that a shorter prefix already offered are left out
(a user who wanted them has taken them there). A
prefix that is a word itself is offered nothing until Shift is tapped, so its
entries start at one caret.
"""
import math

MAX_OFFERS = 4
SCAN = 24  # candidates considered per prefix, in word-list order


class _WordIndex:
    def __init__(self, words):
        self.words = words
        self.position = {w: i for i, w in enumerate(words)}
        self.firsts = {}  # prefix -> first SCAN word-list indices starting with it
        for i, w in enumerate(words):
            for k in range(1, len(w) + 1):
                lst = self.firsts.setdefault(w[:k], [])
                if len(lst) < SCAN:
                    lst.append(i)

    def is_word(self, text):
        return text in self.position

    def search(self, prefix, start, skip):
        """The program's word-list search: first word from start that begins with prefix."""
        for i in self.firsts.get(prefix, ()):
            if i >= start and self.words[i] != prefix and self.words[i] not in skip:
                return i
        return -1


def _engine_offers(index, prefix, entries, taps, count):
    """The offers the program makes for prefix after taps, taps+1, ... Shift taps."""
    pos = -1
    shifted = set()
    out = []
    for n in range(taps, taps + count):
        key = prefix + "^" * n
        if key in entries:
            word = entries[key]
            pos = -1
            shifted.add(word)
        else:
            pos = index.search(prefix, pos + 1, shifted)
            word = index.words[pos] if pos >= 0 else None
        out.append(word)
    return out


def build(words, freq):
    """Returns the (name, value) pairs of completions.lst, in word-list order of their prefixes."""
    index = _WordIndex(words)
    first_offer = {}
    pairs = []
    for prefix in sorted(index.firsts, key=lambda p: (len(p), index.firsts[p][0], p)):
        taken = {first_offer[prefix[:k]] for k in range(1, len(prefix)) if prefix[:k] in first_offer}
        cands = [words[i] for i in index.firsts[prefix] if words[i] != prefix and words[i] not in taken]
        cands.sort(key=lambda w: (-freq[w] * math.sqrt(len(w) - len(prefix)), index.position[w]))
        whole = index.is_word(prefix)
        taps = 1 if whole else 0
        wanted = []
        for n, w in enumerate(cands[:MAX_OFFERS]):
            if len(w) - len(prefix) - (taps + n) <= 0:
                break
            wanted.append(w)
        if not wanted:
            continue
        if not whole:
            first_offer[prefix] = wanted[0]
        entries = {}
        for n, w in enumerate(wanted):
            if _engine_offers(index, prefix, entries, taps, n + 1)[n] != w:
                entries[prefix + "^" * (taps + n)] = w
        pairs.extend(sorted(entries.items(), key=lambda kv: len(kv[0])))
    return pairs


def offer(words, pairs, prefix, taps=0):
    """What the program offers for prefix after taps Shift taps (for tests and checks)."""
    index = _WordIndex(words)
    entries = dict(pairs)
    first = 1 if index.is_word(prefix) else 0
    if taps < first:
        return None
    return _engine_offers(index, prefix, entries, first, taps - first + 1)[-1]
