/*
 * Build sorts the positions by word and loads the sorted positions into a wavelet matrix. The
 * words sharing a prefix then form one run, and the smallest position at or after start within it
 * takes a single NextValue query. Words appended after Build stay unindexed and are scanned in
 * order until more than kMaxUnindexed of them have gathered; Appended then rebuilds the index.
 */
#include "textmodel/WordIndex.h"

#include <algorithm>
#include <limits>

#include "common/Errors.h"

namespace vorn {

void TWordIndex::Clear() {
  fSorted.clear();
  fSorted.shrink_to_fit();
  fPositions.Clear();
  fIndexed = 0;
}

void TWordIndex::Build(const std::vector<std::string>& words) {
  VORN_ASSERT(words.size() < std::numeric_limits<uint32_t>::max(), "WordIndex");
  fSorted.resize(words.size());
  for (uint32_t i = 0; i < fSorted.size(); ++i) fSorted[i] = i;
  // Stable, so equal words keep their list order.
  std::stable_sort(fSorted.begin(), fSorted.end(),
                   [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });
  // The matrix holds fSorted, so a range of sorted slots maps to list positions.
  fPositions.Build(fSorted);
  fIndexed = words.size();
}

void TWordIndex::Appended(const std::vector<std::string>& words) {
  VORN_ASSERT(words.size() >= fIndexed, "WordIndex");
  if (words.size() - fIndexed > kMaxUnindexed) Build(words);
}

int TWordIndex::FindFrom(const std::vector<std::string>& words, std::string_view prefix, size_t start) const {
  VORN_ASSERT(words.size() >= fIndexed, "WordIndex");
  if (start < fIndexed) {
    auto wordAt = [&](uint32_t pos) { return std::string_view(words[pos]); };
    // The prefix itself sorts before every longer word that begins with it.
    const auto first = std::upper_bound(fSorted.begin(), fSorted.end(), prefix,
                                        [&](std::string_view p, uint32_t pos) { return p < wordAt(pos); });
    // The words that begin with prefix sit together right after first, so the search can stop at
    // the first word that does not. Example: in "the", "then", "they", "to", prefix "the" gives
    // the range "then", "they".
    const auto last = std::partition_point(first, fSorted.end(), [&](uint32_t pos) {
      return wordAt(pos).starts_with(prefix);
    });
    // The smallest position at or above start in that range is the one a scan in list order would
    // meet first.
    const int64_t found = fPositions.NextValue(static_cast<size_t>(first - fSorted.begin()),
                                               static_cast<size_t>(last - fSorted.begin()),
                                               static_cast<uint32_t>(start));
    if (found >= 0) return static_cast<int>(found);
  }
  // The length test skips the prefix itself, as the indexed search does.
  for (size_t i = std::max(start, fIndexed); i < words.size(); ++i)
    if (words[i].size() > prefix.size() && words[i].starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

bool TWordIndex::Contains(const std::vector<std::string>& words, std::string_view word) const {
  VORN_ASSERT(words.size() >= fIndexed, "WordIndex");
  // lower_bound finds the first indexed word not below word; only an equal word there is a match.
  const auto it = std::lower_bound(fSorted.begin(), fSorted.end(), word,
                                   [&](uint32_t pos, std::string_view w) { return std::string_view(words[pos]) < w; });
  if (it != fSorted.end() && words[*it] == word) return true;
  for (size_t i = fIndexed; i < words.size(); ++i)
    if (words[i] == word) return true;
  return false;
}

}  // namespace vorn
