/*
 * Reads a trigram word model in place from a memory-mapped file made of 8-byte-aligned sections.
 * In order, these are a magic, an eight-value header, 256 log levels for probabilities and
 * back-off weights, word texts, unigram codes, per-word bigram follower lists, sorted trigram
 * context keys with their follower lists, and built-in completion hashes. Parse checks the file
 * and builds the max-trees through a short-lived mapping, then points the fields into the lasting
 * one. Probability backs off from trigram to bigram to unigram, and Rank merges three best-first
 * tree walks instead of scoring every word.
 */
#include "textmodel/ContextModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/MappedFile.h"

namespace vorn {

namespace {

constexpr char kMagic[8] = {'V', 'O', 'R', 'N', 'C', 'T', 'X', '1'};
constexpr uint32_t kVersion = 1;
// Every probability and back-off weight is stored as a one-byte code indexing these levels.
constexpr size_t kLevels = 256;

// Walks the sections of the file, each at a multiple of 8 bytes.
class TSections {
public:
  TSections(const unsigned char* data, size_t size, const std::string& path) : fData(data), fSize(size), fPath(path) {}
  template <class T> const T* Take(size_t count) {
    // Each section starts at the next multiple of 8; for example, an offset of 12 becomes 16.
    fAt = (fAt + 7) & ~size_t{7};
    // Dividing the remaining bytes, rather than multiplying count by the size, keeps a huge count
    // from overflowing; the min covers an offset rounded past the end.
    if (count > (fSize - std::min(fAt, fSize)) / sizeof(T)) Fail("the file is cut short");
    const T* p = reinterpret_cast<const T*>(fData + fAt);
    fAt += count * sizeof(T);
    return p;
  }
  // Whether the sections end where the file does (padding included).
  bool AtEnd() const { return ((fAt + 7) & ~size_t{7}) == fSize; }
  [[noreturn]] void Fail(const std::string& why) const { throw EDataErr("not a context model: " + fPath + " (" + why + ")"); }

private:
  const unsigned char* fData;
  size_t fSize, fAt = 0;
  // This is a reference, so the walker must not outlive the path it was given.
  const std::string& fPath;
};

// Starts of n ranges: from 0, never falling, ending at total.
bool ValidStarts(const uint32_t* start, size_t n, uint32_t total) {
  // start holds n + 1 values; for example, n = 3 with {0, 2, 2, 5} and total 5 is valid, and the
  // empty middle range is allowed.
  if (start[0] != 0 || start[n] != total) return false;
  for (size_t i = 0; i < n; ++i)
    if (start[i] > start[i + 1]) return false;
  return true;
}

bool IdsBelow(const uint32_t* ids, size_t n, uint32_t size) {
  return std::all_of(ids, ids + n, [size](uint32_t id) { return id < size; });
}

}  // namespace

uint64_t Fnv1a64(std::string_view text, uint64_t hash) {
  // This is FNV-1a: xor each byte in, then multiply by the 64-bit FNV prime.
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

std::unique_ptr<TContextModel> TContextModel::Open(const std::string& path) {
  if (!FileExists(path)) return nullptr;
  std::unique_ptr<TContextModel> model(new TContextModel());
  model->Parse(path);
  return model;
}

TContextModel::~TContextModel() = default;

void TContextModel::Parse(const std::string& path) {
  fFile = std::make_unique<TMappedFile>(path);
  {
    // Checked, and its trees built, through a mapping of its own: once that
    // is gone, the model's pages are resident only as lookups read them.
    const TMappedFile check(path);
    // Both mappings must see the same size, since the checks and trees come from one and the
    // lookups read the other.
    if (check.size() != fFile->size()) throw EDataErr("not a context model: " + path + " (changed while read)");
    Layout(check.data(), check.size(), path);
    // Build copies the codes into the trees' own vectors, so the trees stay valid after this
    // mapping closes.
    fUnigramTree.Build(fUnigram, fSize);
    fBigramTree.Build(fBigramProb, fBigrams);
    fTrigramTree.Build(fTrigramProb, fTrigrams);
  }
  // This second pass only repoints the fields into fFile; the checks already ran on the first
  // pass.
  Layout(fFile->data(), fFile->size(), path, false);
}

void TContextModel::Layout(const unsigned char* data, size_t size, const std::string& path, bool check) {
  TSections s(data, size, path);
  const char* magic = s.Take<char>(8);
  if (std::memcmp(magic, kMagic, 8) != 0) s.Fail("wrong magic");
  const uint32_t* head = s.Take<uint32_t>(8);
  if (head[0] != kVersion) s.Fail("version " + std::to_string(head[0]));
  fSize = head[1];
  const uint32_t textBytes = head[2];
  fBigrams = head[3];
  fTrigramContexts = head[4];
  fTrigrams = head[5];
  fBuiltIns = head[6];
  float threshold;
  // The threshold's float bits sit in a uint32 slot and are copied out with memcpy, not cast.
  std::memcpy(&threshold, &head[7], sizeof threshold);
  fThreshold = threshold;
  // Contexts such as kSentenceStart and kClauseBreak index the per-word tables, so those ids must
  // exist.
  if (fSize <= kClauseBreak) s.Fail("no words");
  const float* prob = s.Take<float>(2 * kLevels);  // log10 probabilities, then log10 back-off weights
  for (size_t i = 0; i < kLevels; ++i) {
    // Levels are stored as log10 values and turned back into plain probabilities and weights here.
    fProb[i] = std::pow(10.0, prob[i]);
    fBackoff[i] = std::pow(10.0, prob[kLevels + i]);
  }
  // fSize + 1 starts let a word's end be the next word's start.
  fOffsets = s.Take<uint32_t>(size_t{fSize} + 1);
  fText = s.Take<char>(textBytes);
  if (check && !ValidStarts(fOffsets, fSize, textBytes)) s.Fail("bad word offsets");
  fUnigram = s.Take<uint8_t>(fSize);
  fBigramStart = s.Take<uint32_t>(size_t{fSize} + 1);
  fBigramBackoff = s.Take<uint8_t>(fSize);
  fBigramWord = s.Take<uint32_t>(fBigrams);
  fBigramProb = s.Take<uint8_t>(fBigrams);
  // Follower ids below fSize are what let Bigram and Rank index fUnigram and the per-word tables
  // with them.
  if (check && (!ValidStarts(fBigramStart, fSize, fBigrams) || !IdsBelow(fBigramWord, fBigrams, fSize)))
    s.Fail("bad bigrams");
  fTrigramKey = s.Take<uint64_t>(fTrigramContexts);
  fTrigramStart = s.Take<uint32_t>(size_t{fTrigramContexts} + 1);
  fTrigramBackoff = s.Take<uint8_t>(fTrigramContexts);
  fTrigramWord = s.Take<uint32_t>(fTrigrams);
  fTrigramProb = s.Take<uint8_t>(fTrigrams);
  // TrigramContext binary-searches these keys, so they must be sorted.
  if (check && (!ValidStarts(fTrigramStart, fTrigramContexts, fTrigrams) || !IdsBelow(fTrigramWord, fTrigrams, fSize) ||
                !std::is_sorted(fTrigramKey, fTrigramKey + fTrigramContexts)))
    s.Fail("bad trigrams");
  fBuiltIn = s.Take<uint64_t>(fBuiltIns);
  if (!s.AtEnd()) s.Fail("its sections do not fill it");
}

std::string_view TContextModel::Word(uint32_t id) const {
  return std::string_view(fText + fOffsets[id], fOffsets[id + 1] - fOffsets[id]);
}

uint32_t TContextModel::LowerBound(std::string_view text) const {
  // The search skips the token ids, which Id maps directly.
  uint32_t a = kClauseBreak + 1, b = fSize;
  while (a < b) {
    const uint32_t m = a + (b - a) / 2;
    if (Word(m) < text) a = m + 1;
    else b = m;
  }
  return a;
}

std::pair<uint32_t, uint32_t> TContextModel::PrefixRange(std::string_view lowerPrefix) const {
  const uint32_t lo = LowerBound(lowerPrefix);
  uint32_t a = lo, b = fSize;
  while (a < b) {
    const uint32_t m = a + (b - a) / 2;
    // Byte order puts all words with a prefix in one run from lo. For example, with "car", "cart",
    // "cat", the prefix "car" gives the ids of "car" and "cart"; an empty prefix gives every word
    // id.
    if (Word(m).starts_with(lowerPrefix)) a = m + 1;
    else b = m;
  }
  return {lo, a};
}

uint32_t TContextModel::Id(std::string_view token) const {
  if (token == "<s>") return kSentenceStart;
  if (token == "<p>") return kClauseBreak;
  const uint32_t at = LowerBound(token);
  return at < fSize && Word(at) == token ? at : kUnknown;
}

double TContextModel::Unigram(uint32_t w) const { return fProb[fUnigram[w]]; }

double TContextModel::Bigram(uint32_t last, uint32_t w) const {
  const uint32_t* first = fBigramWord + fBigramStart[last];
  const uint32_t* end = fBigramWord + fBigramStart[last + 1];
  // lower_bound relies on each follower list being in id order.
  const uint32_t* it = std::lower_bound(first, end, w);
  if (it != end && *it == w) return fProb[fBigramProb[it - fBigramWord]];
  // Back-off: if the weight is 0.4 and the unigram 0.01, the result is 0.004.
  return fBackoff[fBigramBackoff[last]] * Unigram(w);
}

int64_t TContextModel::TrigramContext(uint32_t before, uint32_t last) const {
  // before goes in the high half, so keys sort by before, then last; for example, (5, 7) becomes
  // 0x0000000500000007.
  const uint64_t key = (uint64_t{before} << 32) | last;
  const uint64_t* it = std::lower_bound(fTrigramKey, fTrigramKey + fTrigramContexts, key);
  return it != fTrigramKey + fTrigramContexts && *it == key ? it - fTrigramKey : -1;
}

double TContextModel::Probability(uint32_t before, uint32_t last, uint32_t word) const {
  // An id outside the model gets 0 rather than indexing past the tables.
  if (before >= fSize || last >= fSize || word >= fSize) return 0.0;
  const int64_t ctx = TrigramContext(before, last);
  if (ctx < 0) return Bigram(last, word);
  const uint32_t* first = fTrigramWord + fTrigramStart[ctx];
  const uint32_t* end = fTrigramWord + fTrigramStart[ctx + 1];
  const uint32_t* it = std::lower_bound(first, end, word);
  if (it != end && *it == word) return fProb[fTrigramProb[it - fTrigramWord]];
  return fBackoff[fTrigramBackoff[ctx]] * Bigram(last, word);
}

void TContextModel::Rank(uint32_t before, uint32_t lastWord, std::pair<uint32_t, uint32_t> range, size_t count,
                         TAccept accept, const void* acceptContext, std::vector<TScored>& out) const {
  out.clear();
  // An out-of-range context falls back to kUnknown, whose rows exist.
  if (before >= fSize || lastWord >= fSize) before = lastWord = kUnknown;
  // The range is clamped to real word ids, so a caller may pass {0, Size()}.
  const uint32_t lo = std::max(range.first, kClauseBreak + 1), hi = std::min(range.second, fSize);
  if (lo >= hi || count == 0) return;
  auto better = [](const TScored& a, const TScored& b) {
    return a.probability > b.probability || (a.probability == b.probability && a.id < b.id);
  };
  auto offer = [&](uint32_t id, double p) {
    const TScored s{id, p};
    // out is kept best first, so a candidate that cannot beat its last entry is dropped before
    // accept is called.
    if (out.size() >= count && !better(s, out.back())) return;
    if (!accept(acceptContext, id)) return;
    // upper_bound keeps the order, with ties resolved lower id first.
    out.insert(std::upper_bound(out.begin(), out.end(), s, better), s);
    if (out.size() > count) out.pop_back();
  };
  // The followers of a context with ids in [lo, hi): positions in the follower arrays.
  auto span = [lo, hi](const uint32_t* words, uint32_t first, uint32_t end) {
    // Follower lists are in id order, so the ids in [lo, hi) occupy one run of positions.
    return std::pair<size_t, size_t>(std::lower_bound(words + first, words + end, lo) - words,
                                     std::lower_bound(words + first, words + end, hi) - words);
  };
  auto has = [](const uint32_t* words, std::pair<size_t, size_t> r, uint32_t id) {
    return std::binary_search(words + r.first, words + r.second, id);
  };

  // Three streams, each best first: the trigrams of the context, its last
  // word's bigrams (times the context's back-off weight), then every word by
  // its unigram (times both weights). A word's probability is that of the
  // first stream that has it, so a later stream passes over it. The walk ends
  // when no stream can bring a word into the list.
  std::pair<size_t, size_t> tri{0, 0};
  // With no trigram context, alpha3 stays 1, so bigrams count at full value, as in Probability.
  double alpha3 = 1.0;
  if (const int64_t ctx = TrigramContext(before, lastWord); ctx >= 0) {
    tri = span(fTrigramWord, fTrigramStart[ctx], fTrigramStart[ctx + 1]);
    alpha3 = fBackoff[fTrigramBackoff[ctx]];
  }
  const auto bi = span(fBigramWord, fBigramStart[lastWord], fBigramStart[lastWord + 1]);
  const double alpha = alpha3 * fBackoff[fBigramBackoff[lastWord]];
  // The bigram and trigram walks run over positions in the follower arrays, and the unigram walk
  // over word ids.
  TCodeMaxTree::TWalk triWalk(fTrigramTree, tri.first, tri.second), biWalk(fBigramTree, bi.first, bi.second),
      uniWalk(fUnigramTree, lo, hi);
  for (;;) {
    // -1 marks a finished stream, since every real value is at least 0.
    const double pTri = triWalk.Done() ? -1.0 : fProb[triWalk.TopCode()];
    const double pBi = biWalk.Done() ? -1.0 : alpha3 * fProb[biWalk.TopCode()];
    const double pUni = uniWalk.Done() ? -1.0 : alpha * fProb[uniWalk.TopCode()];
    const double p = std::max({pTri, pBi, pUni});
    // Stopping only below the last kept value, not at it, still lets a tying word with a lower id
    // in.
    if (p < 0 || (out.size() >= count && p < out.back().probability)) break;
    // On equal values, the earlier stream wins, which matches the order Probability tries them in.
    if (p == pTri) {
      offer(fTrigramWord[triWalk.Pop()], p);
    } else if (p == pBi) {
      const uint32_t id = fBigramWord[biWalk.Pop()];
      // A word with a trigram gets that trigram's probability, so its bigram value is skipped.
      if (!has(fTrigramWord, tri, id)) offer(id, p);
    } else {
      const auto id = static_cast<uint32_t>(uniWalk.Pop());
      if (!has(fTrigramWord, tri, id) && !has(fBigramWord, bi, id)) offer(id, p);
    }
  }
}

bool TContextModel::IsBuiltInCompletion(std::string_view name, std::string_view value) const {
  // FNV-1a hashes byte by byte, so chaining the hash over name, "|" and value equals hashing
  // "name|value"; the sorted hash list is binary-searched.
  const uint64_t h = Fnv1a64(value, Fnv1a64("|", Fnv1a64(name)));
  return std::binary_search(fBuiltIn, fBuiltIn + fBuiltIns, h);
}

}  // namespace vorn
