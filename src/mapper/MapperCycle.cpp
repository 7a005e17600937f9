// The test cycle: choose a test, watch the held keys, record dead chords.
#include <algorithm>
#include <cstdio>

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/FloatText.h"
#include "common/Shell.h"
#include "common/VornCommon.h"
#include "mapper/Mapper.h"

namespace vorn {

namespace {

const char* const Unit = "Mapper";

// Sorts the keys in place and asks the typability check for their count. Callers pass one to five
// keys, and five keys fall to the default case.
bool IsTypable(std::string& keys) {
  switch (keys.size()) {
    case 1: return is_chord_key(keys[0]);
    case 2: sort_chars(keys[0], keys[1]); return is_pair_typable(keys[0], keys[1]);
    case 3:
      sort_chars(keys[0], keys[1], keys[2]);
      return is_triple_typable(keys[0], keys[1], keys[2]);
    case 4:
      sort_chars(keys[0], keys[1], keys[2], keys[3]);
      return is_quad_typable(keys[0], keys[1], keys[2], keys[3]);
    default:
      sort_chars(keys[0], keys[1], keys[2], keys[3], keys[4]);
      return is_quint_typable(keys[0], keys[1], keys[2], keys[3], keys[4]);
  }
}

}  // namespace

bool TMapper::findNextTest(std::string& statusText, std::string& progressText,
                           const TChordMap& chordMap, std::string& logText) {
  statusText.clear();
  progressText.clear();
  logText.clear();
  // A new test may be chosen only when none is pending; updateTyped and DoAdd clear the pending
  // chord first.
  VORN_ASSERT(ftestChord.empty(), Unit);
  bool chosen = false;
  for (const std::string& chord : chordMap) {
    std::string rest = chord, syllable;
    do {
      split_syllable(std::string(rest), syllable, rest);
      TSyllableHalves halves;
      if (!SplitMapSyllable(syllable, halves)) {
        // The assertion names the syllable with its '*' marks removed.
        std::erase(syllable, '*');
        AssertFail(syllable, Unit);
      }
      // The right half is tried only when the left half yields no test.
      chosen = tryHalfChord(halves.left, halves.withSpace, statusText, progressText, logText) ||
               tryHalfChord(halves.right, halves.withSpace, statusText, progressText, logText);
    } while (!chosen && !rest.empty());
    if (chosen) break;
  }
  // The counter rises on every search, whether or not a test is found.
  ++fnumFound;
  if (!chosen) {
    statusText = "DONE";
    progressText = std::to_string(fnumFound) + " Subchords Found ";
  }
  return chosen;
}

bool TMapper::tryHalfChord(const std::string& half, bool withSpace, std::string& statusText,
                           std::string& progressText, std::string& logText) {
  // LoadChordMap already rejects a hand of more than five keys, so this only catches lists that
  // did not pass through it.
  if (half.size() > 5) AssertFail(half, Unit);
  if (half.empty()) return false;
  // IsTypable sorts this copy, and the sorted form is what gets indexed and shown: "ba" is tested
  // as "ab".
  std::string keys = half;
  if (!IsTypable(keys)) {
    logText += "Known not typable: " + half;
    return false;
  }
  if (fTypedChords[withSpace].test(chordIndex(keys)) || isDeadChord(keys, withSpace)) return false;
  fwithSpace = withSpace;
  ftestChord = keys;
  BuildTestTexts(statusText, progressText, logText);
  return true;
}

void TMapper::BuildTestTexts(std::string& statusText, std::string& progressText,
                             std::string& logText) const {
  std::string left, right;
  // Each key joins the text of its own hand with a blank before it, keeping the sorted order
  // within each hand.
  for (char c : ftestChord) (is_left_key(c) ? left : right) += std::string(" ") + c;
  statusText = "Type: " + left + "     " + right + (fwithSpace ? "     SPACE" : "");
  // Example: fnumFound 51 gives "51 of 408: " followed by 12.5 formatted to three significant
  // digits.
  progressText = std::to_string(fnumFound) + " of " + std::to_string(TotalTests) + ": " +
                 FormatG(fnumFound * 100.0 / TotalTests, 3) + "%";
  logText += "Next type: " + left + " " + right + " " + (fwithSpace ? " SPACE" : "");
}

void TMapper::updateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                          std::string& reportText) {
  typedText.clear();
  reportText.clear();
  // Space is read on its own because it picks the half; it never enters typedText.
  const bool spaceHeld = heldKeys[' '];
  const bool spaceMatches = spaceHeld == fwithSpace;
  for (int c = 0; c < 256; ++c)
    if (heldKeys[c] && c != ' ' && IsHeldKey(static_cast<char>(c)))
      typedText += static_cast<char>(c);
  const size_t n = typedText.size();
  // When no key other than space is held, both texts stay empty. A chord is recorded only under
  // fwithSpace, the half of the last chosen test, and only when space matches it, testing is off
  // and every key is a chord key.
  if (n == 0) return;

  // '#', the brackets and the backslash have no key code: not recordable.
  if (n <= 5 && spaceMatches && !testing &&
      std::all_of(typedText.begin(), typedText.end(), is_chord_key))
    MarkTyped(fwithSpace, typedText);

  // Character codes of the first five keys; a missing key shows as 0.
  int k[5] = {0, 0, 0, 0, 0};
  // Keys past the fifth stay in typedText but get no number.
  for (size_t i = 0; i < n && i < 5; ++i) k[i] = static_cast<unsigned char>(typedText[i]);
  const char* label = spaceHeld ? "SPACE" : "";
  char line[96];
  // A single key falls to the default case and shows five numbers: "a" gives (97,0,0,0,0).
  switch (n) {
    case 2: std::snprintf(line, sizeof line, " (%d,%d) %s", k[0], k[1], label); break;
    case 3: std::snprintf(line, sizeof line, " (%d,%d,%d) %s", k[0], k[1], k[2], label); break;
    case 4:
      std::snprintf(line, sizeof line, " (%d,%d,%d,%d) %s", k[0], k[1], k[2], k[3], label);
      break;
    default:
      std::snprintf(line, sizeof line, " (%d,%d,%d,%d,%d) %s", k[0], k[1], k[2], k[3], k[4], label);
  }
  reportText = "typed:" + typedText + line;

  // The test ends only on an exact match; an extra key or space in the wrong state leaves it
  // pending.
  if (spaceMatches && !ftestChord.empty() && typedText == ftestChord) {
    reportText += "\r\nfound: \"" + ftestChord + "\", " + BoolStr(fwithSpace);
    ftestChord.clear();
  }
}

void TMapper::DoAdd(std::string& logText, std::string& statusText, std::string& progressText,
                    const TChordMap& chordMap) {
  logText.clear();
  statusText.clear();
  progressText.clear();
  if (ftestChord.empty()) return;  // nothing to declare dead (after DONE)
  // Only a Yes records the chord; any other answer leaves the test pending and the texts empty.
  if (Shell().MessageBox("Record chord \"" + ftestChord + "\"as dead?", "", TMsgIcon::Question,
                         TMsgButtons::YesNo) != mrYes)
    return;
  logText = "Dead chord reported: \"" + ftestChord + "\"";
  AddGap(fwithSpace, ftestChord);
  ftestChord.clear();
  std::string searchLog;
  // The search gets its own log because findNextTest clears its log argument, which would erase
  // the dead-chord line.
  findNextTest(statusText, progressText, chordMap, searchLog);
  logText += searchLog;
}

}  // namespace vorn
