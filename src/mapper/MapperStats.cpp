// The coverage report of the Mapping Stats action.
#include <cstdio>

#include "common/VornCommon.h"
#include "mapper/Mapper.h"

namespace vorn {

namespace {

struct TCounts {
  // Slot 0 is unused, so chord sizes 1 to 4 index directly; R is printed as recognisable, D as
  // detected and X as dead.
  int R[5] = {}, D[5] = {}, X[5] = {};  // by number of keys, 1 to 4
  int rightOnly = 0, leftOnly = 0;
};

}  // namespace

// For each half, walks every ascending combination of up to four chord keys that the typability
// checks allow, counting against that half's typed and dead flags. Each half's report is appended
// in turn.
void TMapper::ShowStats(std::string& report) const {
  report.clear();
  const std::string& keys = ChordKeys();
  const size_t n = keys.size();

  for (bool withSpace : {false, true}) {
    const TChordFlags& typed = fTypedChords[withSpace];
    TCounts t;
    // Recognisable counts are taken for 1- and 3-key chords in the
    // with-space pass and for 2- and 4-key chords in the other.
    for (size_t a = 0; a < n; ++a) {
      const std::string ki(1, keys[a]);
      if (withSpace) ++t.R[1];
      if (typed.test(chordIndex(ki))) ++t.D[1];
      for (size_t b = a + 1; b < n; ++b) {
        // An untypable pair cuts off every longer chord built on it, and an untypable triple cuts
        // off its quads.
        if (!is_pair_typable(keys[a], keys[b])) continue;
        const std::string kij = ki + keys[b];
        if (!withSpace) {
          ++t.R[2];
          const bool leftA = is_left_key(keys[a]), leftB = is_left_key(keys[b]);
          if (leftA && leftB) ++t.leftOnly;
          if (!leftA && !leftB) ++t.rightOnly;
        }
        if (typed.test(chordIndex(kij))) ++t.D[2];
        for (size_t c = b + 1; c < n; ++c) {
          if (!is_triple_typable(keys[a], keys[b], keys[c])) continue;
          const std::string kijk = kij + keys[c];
          // Only 3- and 4-key chords are checked for dead, so X[1] and X[2] stay 0. A dead chord
          // counts neither as recognisable nor as detected, but its quads are still visited.
          if (isDeadChord(kijk, withSpace)) {
            ++t.X[3];
          } else {
            if (withSpace) ++t.R[3];
            if (typed.test(chordIndex(kijk))) ++t.D[3];
          }
          for (size_t d = c + 1; d < n; ++d) {
            if (!is_quad_typable(keys[a], keys[b], keys[c], keys[d])) continue;
            const std::string kijkl = kijk + keys[d];
            if (isDeadChord(kijkl, withSpace)) {
              ++t.X[4];
            } else {
              if (!withSpace) ++t.R[4];
              if (typed.test(chordIndex(kijkl))) ++t.D[4];
            }
          }
        }
      }
    }

    // Sizes 1 and 3 are counted as recognisable only in the with-space pass, and sizes 2 and 4
    // only in the other, so each half's totals show only two sizes.
    report += "\n\rTotals ";
    report += withSpace ? "(With Spaces):" : "(No Spaces):";
    char line[200];
    int sumR = 0, sumD = 0, sumX = 0;
    for (int k = 1; k <= 4; ++k) {
      std::snprintf(line, sizeof line,
                    "Recognisable %d-key Chords:%d, Detected %d-key Chords:%d, Dead %d-key "
                    "Chords:%d\r\n",
                    k, t.R[k], k, t.D[k], k, t.X[k]);
      report += line;
      sumR += t.R[k];
      sumD += t.D[k];
      sumX += t.X[k];
    }
    std::snprintf(line, sizeof line, "Recognisable 2-key (right only:%d,left only:%d)\r\n",
                  t.rightOnly, t.leftOnly);
    report += line;
    std::snprintf(line, sizeof line,
                  "Total Recognisable Chords:%d, Detected Chords:%d, Dead Chords:%d\r\n", sumR,
                  sumD, sumX);
    report += line;
  }
}

}  // namespace vorn
