#include "OptimalKeys.h"

#include "common/Utf8.h"
#include "textmodel/replacer.h"

namespace vorn {

std::string TOptimalKeys::Sequence(const std::string& word) const {
  return Utf8Substr(word, 0, letters) + std::string(taps, '^');
}

std::optional<TOptimalKeys> FindOptimalKeys(TReplacer& replacer, const std::string& word, size_t maxCost) {
  std::optional<TOptimalKeys> best;
  size_t limit = maxCost;
  const size_t length = Utf8Length(word);
  for (size_t letters = 1; letters < length && letters <= limit; ++letters) {
    replacer.Update(Utf8Substr(word, 0, letters));
    if (replacer.replace() == word) return TOptimalKeys{letters, 0};  // longer prefixes only cost more
    // Equal cost with a longer prefix means fewer taps: it is taken too.
    for (size_t taps = 1; letters + taps <= limit; ++taps) {
      replacer.DoShift(std::string(), false);
      if (replacer.replace() == word) {
        best = TOptimalKeys{letters, taps};
        limit = letters + taps;
        break;
      }
    }
  }
  return best;
}

}  // namespace vorn
