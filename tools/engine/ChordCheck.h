// The self-check of a chord dictionary: every chord typed in each natural
// order gives its word and nothing else, wherever the dictionary claims that
// order for the word, and the prefixes are the strings the engine holds.
#pragma once
#include <string>
#include <vector>

#include "ChordSurvey.h"
#include "common/ListFiles.h"

namespace vorn {

struct TCheckReport {
  std::vector<std::string> failures;
  size_t ordersTyped = 0, ordersOfOthers = 0;  // orders whose string belongs to no variant of the word
};

// complete: results hold every chord of the list, so every variant must be
// reached and the prefixes must be exactly the strings held (a sample checks
// only that what it held is a prefix).
TCheckReport CheckChords(const std::vector<TOrderResult>& results, const TPipeHash& chords,
                         const TPipeHash& variants, const TPipeHash& prefixes, bool complete);

}  // namespace vorn
