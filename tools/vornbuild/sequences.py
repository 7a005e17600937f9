"""seqCompletions.lst: the word most likely to follow one, two or three words.

The program asks for the three-word context first, then two words, then one,
and takes the first it finds. So a longer context is kept only where it
predicts another word than the shorter one would, and predicts it better; and
any context only where its word is right often enough to be worth showing.
"""
import collections

MIN_SEEN = 3         # a context must have been seen this often
MIN_RIGHT = 0.15     # share of the times its word actually follows
MIN_HITS = 2         # times its word followed
MIN_DOCS = 2         # texts in which its word followed (one text repeats its own names)


def _runs(sentences, spell):
    """Runs of words with nothing between them (punctuation breaks a context)."""
    for sent in sentences:
        run = []
        for i, (word, _) in enumerate(sent):
            w = spell(word, i == 0)
            if w is None:
                if len(run) > 1:
                    yield run
                run = []
            else:
                run.append(w)
        if len(run) > 1:
            yield run


def build(documents, known, freq):
    """documents: texts as lists of sentences; known: the words of the word list.
    Returns (context, next word) pairs."""

    def spell(word, first):
        # Words keep the case they were written in (a user types "United States"),
        # except a capital that only starts a sentence.
        low = word.lower()
        if low not in known and word not in known:
            return None
        if first and word != low and low in known and freq.get(low, 0) >= freq.get(word, 0):
            return low
        return word

    follow = {n: collections.defaultdict(collections.Counter) for n in (1, 2, 3)}
    docs = collections.Counter()
    for doc in documents:
        seen = set()
        for run in _runs(doc, spell):
            for i in range(1, len(run)):
                for n in (1, 2, 3):
                    if i - n >= 0:
                        ctx = " ".join(run[i - n:i])
                        follow[n][ctx][run[i]] += 1
                        seen.add((ctx, run[i]))
        docs.update(seen)

    def best(counter):
        word, hits = min(counter.items(), key=lambda kv: (-kv[1], kv[0]))
        return word, hits, sum(counter.values())

    chosen = {}
    for n in (1, 2, 3):
        for ctx, counter in follow[n].items():
            word, hits, seen = best(counter)
            if seen < MIN_SEEN or hits < MIN_HITS or hits < MIN_RIGHT * seen or docs[(ctx, word)] < MIN_DOCS:
                continue
            # What the program would predict here without this entry.
            backoff = None
            for k in range(n - 1, 0, -1):
                shorter = " ".join(ctx.split(" ")[-k:])
                if shorter in chosen:
                    backoff = chosen[shorter]
                    break
            if backoff == word:
                continue
            if backoff is not None and counter[backoff] * 1.25 >= hits:
                continue
            chosen[ctx] = word
    return sorted(chosen.items(), key=lambda kv: (kv[0].count(" "), kv[0]))
