/*
 * Builds and converts chord strings. SubChordOf sorts keys into classes. A syllable string is its
 * left-hand classes, a '+', then its right-hand classes; syllables in a stack follow one another,
 * each ended by '#'. getFullChordStr appends the current syllable, with its key classes put in
 * canonical order, to the stack's string. chordToText turns a chord string into hint words by a
 * fixed series of replacements whose order matters.
 */
#include "common/ChordNotation.h"

#include "common/Errors.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

// Replaces every occurrence of from by to, left to right.
// Hints show a chord at every key press: most calls find nothing and copy nothing.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  size_t hit = s.find(from);
  // The common case of no match returns without allocating or copying.
  if (hit == std::string::npos) return;
  std::string out;
  out.reserve(s.size() + to.size());
  size_t pos = 0;
  // Searching resumes after each match, so text inserted by to is never searched again.
  for (; hit != std::string::npos; hit = s.find(from, pos)) {
    out.append(s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(s, pos, std::string::npos);
  s = std::move(out);
}

void TrimSpaces(std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  // A string of blanks only becomes empty.
  if (first == std::string::npos) return s.clear();
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, first);
}

bool IsKeyOrSpaceMark(char c) { return c == '*' || is_chord_key(c); }

}  // namespace

ePhonemeSubchord SubChordOf(char16_t ch) {
  switch (ch) {
    case u'a': case u'c': case u'd': case u'e': case u'f': case u'q': case u'r':
    case u's': case u't': case u'v': case u'w': case u'x': case u'z':
      return PHSC_LEFTCONS;
    case u'b': case u'g':
      return PHSC_LVOWELS;
    case u'h': case u'y':
      return PHSC_RVOWELS;
    case u'i': case u'j': case u'k': case u'l': case u'm': case u'n': case u'o':
    case u'p': case u'u': case u'\'': case u',': case u'.': case u'/': case u';':
      return PHSC_RHCONS;
    case u' ':
      return PHSC_SPACE;
    default:
      return PHSC_OTHER;
  }
}

// Example: LEFTCONS "as" and RHCONS "j", other classes empty, give "as+j".
std::string getSylStr(const TSubChordArray& syl) {
  std::string s;
  s.reserve(syl[PHSC_OTHER].size() + syl[PHSC_LEFTCONS].size() + syl[PHSC_LVOWELS].size() + 1 +
            syl[PHSC_SPACE].size() + syl[PHSC_RVOWELS].size() + syl[PHSC_RHCONS].size());
  for (const int part : {PHSC_OTHER, PHSC_LEFTCONS, PHSC_LVOWELS}) s += syl[part];
  s += '+';
  for (const int part : {PHSC_SPACE, PHSC_RVOWELS, PHSC_RHCONS}) s += syl[part];
  return s;
}

// The bare keys only: no '+', space mark or shift mark.
std::string getSylKeys(const TSubChordArray& syl) {
  return syl[PHSC_LEFTCONS] + syl[PHSC_LVOWELS] + syl[PHSC_RVOWELS] + syl[PHSC_RHCONS];
}

std::string getStackChordStr(bool keepTrailing, const TSyllableStack& stack) {
  std::string s;
  // With keepTrailing the result ends in '#', ready for the current syllable to be appended.
  for (const auto& syl : stack) {
    s += getSylStr(syl);
    s += '#';
  }
  return keepTrailing ? s : trim_char(s, '#');
}

std::string getFullChordStr(const TSubChordArray& syl, const TSyllableStack& stack) {
  TSubChordArray canonical = syl;
  bool valid = true;
  // Every class is tried before throwing, and the stacked syllables are not sorted again here.
  for (int cls = PHSC_LEFTCONS; cls <= PHSC_RHCONS; ++cls) {
    bool ok = true;
    canonical[cls] = sort_subchord(syl[cls], ok);
    valid = valid && ok;
  }
  if (!valid) throw EMissChord();
  return getStackChordStr(true, stack) + getSylStr(canonical);
}

std::string chordToText(const std::string& chord, bool shortHints) {
  if (shortHints || chord.empty()) return chord;
  // Keys typed together are joined by "=", which becomes "+" at the end.
  std::string out;
  // "=" goes between neighbours that are both keys or '*'. A final '+' is dropped, since it would
  // become a dangling " with ".
  for (size_t i = 0; i + 1 < chord.size(); ++i) {
    out += chord[i];
    if (IsKeyOrSpaceMark(chord[i]) && IsKeyOrSpaceMark(chord[i + 1])) out += '=';
  }
  if (chord.back() != '+') out += chord.back();

  // "+#" and "#+" go before a lone "#", so a '+' beside an empty half of a syllable does not turn
  // into " with ".
  ReplaceAll(out, "+#", " THEN ");
  ReplaceAll(out, "#+", " THEN ");
  ReplaceAll(out, "#", " THEN ");
  ReplaceAll(out, "*", "SPACE");
  TrimSpaces(out);
  ReplaceAll(out, "^+", "SHIFT=");
  TrimSpaces(out);
  ReplaceAll(out, "^", "SHIFT=");
  TrimSpaces(out);
  // Only a leading '+' longer than one character is removed; a lone "+" stays.
  if (out.size() > 1 && out[0] == '+') out.erase(0, 1);
  ReplaceAll(out, "+", " with ");
  TrimSpaces(out);
  // Collapses the " THEN  with " that appears when a syllable after a separator has no left-hand
  // keys.
  ReplaceAll(out, " THEN  with ", " THEN ");
  TrimSpaces(out);
  // Runs last, so the '+' marks produced here are not turned into " with ".
  ReplaceAll(out, "=", "+");
  TrimSpaces(out);
  return out;
}

}  // namespace vorn
