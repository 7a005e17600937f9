"""Chord keys: classes, canonical chord strings and the typability rules the program applies."""

LEFT_CONS = set("acdefqrstvwxz")
LEFT_VOWELS = set("bg")
RIGHT_VOWELS = set("hy")
RIGHT_CONS = set("ijklmnopu',./;")
CHORD_KEYS = LEFT_CONS | LEFT_VOWELS | RIGHT_VOWELS | RIGHT_CONS

_FINGER = {}
for _col, _keys in enumerate(["\\aqz", "swx", "cde", "frv", "bgt", "'/;p", ".lo", ",ik", "jmu", "hny"]):
    for _k in _keys:
        _FINGER[_k] = _col

_BAD_PAIRS = {frozenset(p) for p in ["bw", "be", "bd", "y,", "cf", "xd", "xq", "xe", "xr", "cr", "cw", "zw"]}
_BAD_RIGHT_TRIPLES = {frozenset(",/" + k) for k in "ohu"}
_BAD_RIGHT_TRIPLES |= {frozenset(",o" + k) for k in "yuihkln./"}
_BAD_RIGHT_TRIPLES |= {frozenset(",p" + k) for k in "yuihk;n/"}


def key_finger(c):
    return _FINGER[c]


def is_left_key(c):
    return _FINGER[c] < 5


def is_pair_typable(k1, k2):
    if k1 == k2 or k1 not in CHORD_KEYS or k2 not in CHORD_KEYS:
        return False
    k1, k2 = sorted((k1, k2))
    f1, f2 = _FINGER[k1], _FINGER[k2]
    if f1 == f2:
        return False
    if {f1, f2} <= {3, 4} or {f1, f2} <= {8, 9}:
        return False
    if "'" in (k1, k2):
        other = k2 if k1 == "'" else k1
        if _FINGER[other] in (6, 9):
            return False
    return frozenset((k1, k2)) not in _BAD_PAIRS


def is_triple_typable(k1, k2, k3):
    keys = (k1, k2, k3)
    if any(k not in CHORD_KEYS or k == "'" for k in keys):
        return False
    if not (is_pair_typable(k1, k2) and is_pair_typable(k1, k3) and is_pair_typable(k2, k3)):
        return False
    if not any(is_left_key(k) for k in keys) and frozenset(keys) in _BAD_RIGHT_TRIPLES:
        return False
    return True


def _all_subsets_typable(keys, test):
    n = len(keys)
    return all(test(*(keys[:i] + keys[i + 1:])) for i in range(n))


def is_quad_typable(*keys):
    return _all_subsets_typable(keys, is_triple_typable)


def is_quint_typable(*keys):
    return _all_subsets_typable(keys, is_quad_typable)


def is_sext_typable(*keys):
    return _all_subsets_typable(keys, is_quint_typable)


def is_subchord_typable(keys):
    keys = keys.replace("*", "").replace("^", "")
    n = len(keys)
    if n == 0:
        return True
    if n == 1:
        return keys in CHORD_KEYS
    if n <= 6:
        test = {2: is_pair_typable, 3: is_triple_typable, 4: is_quad_typable,
                5: is_quint_typable, 6: is_sext_typable}[n]
        return test(*keys)
    if n == 7:
        return keys in ("adsgjko", "adsg,/j")
    return False


def is_chord_typable(chord):
    chord = chord.replace("+", "").replace("*", "")
    return all(is_subchord_typable(s) for s in chord.split("#"))


def syllable_string(keys, space=False):
    """Canonical syllable string of a set of chord keys (ValueError for 5+ keys in a class)."""
    parts = []
    for cls in (LEFT_CONS, LEFT_VOWELS, RIGHT_VOWELS, RIGHT_CONS):
        got = sorted(k for k in keys if k in cls)
        if len(got) > 4:
            raise ValueError(f"more than four keys of one class: {''.join(sorted(keys))}")
        parts.append("".join(got))
    return parts[0] + parts[1] + "+" + ("*" if space else "") + parts[2] + parts[3]


def syllable_prefixes(chord):
    """The chord strings the program sees before the last syllable: first k syllables, k < n."""
    syl = chord.split("#")
    return ["#".join(syl[:k]) for k in range(1, len(syl))]


def is_canonical(chord):
    for syl in chord.split("#"):
        marks = syl.startswith("^")
        body = syl[1:] if marks else syl
        if body.count("+") != 1:
            return False
        left, right = body.split("+")
        space = right.startswith("*")
        right = right[1:] if space else right
        keys = set(left + right)
        if len(keys) != len(left) + len(right) or not keys <= CHORD_KEYS or not keys:
            return False
        if set(left) - LEFT_CONS - LEFT_VOWELS or set(right) - RIGHT_VOWELS - RIGHT_CONS:
            return False
        try:
            if syllable_string(keys, space) != body:
                return False
        except ValueError:
            return False
    return True
