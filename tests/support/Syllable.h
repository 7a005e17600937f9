// A syllable from its key classes, each already in canonical order.
#pragma once
#include <string>

#include "common/ChordNotation.h"

namespace vorn::test {

inline TSubChordArray Syl(const std::string& left, const std::string& lvow = "", const std::string& rvow = "",
                          const std::string& right = "", bool space = false, bool shift = false) {
  TSubChordArray s;
  s[PHSC_LEFTCONS] = left;
  s[PHSC_LVOWELS] = lvow;
  s[PHSC_RVOWELS] = rvow;
  s[PHSC_RHCONS] = right;
  s[PHSC_SPACE] = space ? "*" : "";
  s[PHSC_OTHER] = shift ? "^" : "";
  return s;
}

}  // namespace vorn::test
