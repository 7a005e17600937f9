// Finds in a word list, without scanning it, the first word at or after a
// position that begins with a prefix. Completion asks this on every
// keystroke, so the answer must not depend on the length of the list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textmodel/WaveletMatrix.h"

namespace vorn {

class TWordIndex {
public:
  // Indexes the whole list (positions must fit in 32 bits).
  void Build(const std::vector<std::string>& words);
  // Call after appending to the list: the new words are scanned until
  // there are enough of them to be worth indexing again.
  void Appended(const std::vector<std::string>& words);
  void Clear();

  // The first position >= start whose word begins with prefix and is not
  // prefix itself, exactly as a scan in list order would find it; -1 if none.
  int FindFrom(const std::vector<std::string>& words, std::string_view prefix, size_t start) const;
  bool Contains(const std::vector<std::string>& words, std::string_view word) const;
  // The indexed positions ordered by word, equal words by position.
  const std::vector<uint32_t>& SortedPositions() const { return fSorted; }

private:
  static constexpr size_t kMaxUnindexed = 4096;

  std::vector<uint32_t> fSorted;  // positions, ordered by word, then by position
  TWaveletMatrix fPositions;      // over fSorted: smallest position in a word range
  size_t fIndexed = 0;            // words [0, fIndexed) are in fSorted
};

}  // namespace vorn
