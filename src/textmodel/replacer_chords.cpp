// The chord dictionary: lookups with their hints, user chords, and the
// search for a chord that would have typed a word.
#include <string_view>

#include "common/ChordTokens.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "textmodel/TrimText.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// How a hint shows an expansion: punctuation tokens by their names.
std::string shownExpansion(const std::string& expansion) {
  const TPunctuationToken* token = FindPunctuationToken(expansion);
  return token ? token->shown : expansion;
}

// The name of the first "name|value" line whose value is exactly value.
std::string firstNameWithValue(const TStringList& list, std::string_view value) {
  for (const std::string& line : list.lines) {
    const auto bar = line.find('|');
    if (bar != std::string::npos && std::string_view(line).substr(bar + 1) == value) return line.substr(0, bar);
  }
  return std::string();
}

}  // namespace

bool TReplacer::lookupChord(const std::string& chord, std::string& expansion) {
  expansion.clear();
  checkListsLoaded();
  bool found = false;
  if (const auto it = fChordsHash.find(chord); it != fChordsHash.end()) {
    found = true;
    expansion = it->second;
  } else if (const auto v = fChordsHashVariants.find(chord); v != fChordsHashVariants.end()) {
    found = true;
    expansion = v->second;
  }
  UpdateCase(expansion);
  if (chord == "adfs+") {
    expansion = CompletionToken;
    found = true;
  }
  fReplaceText = TrimText(shownExpansion(expansion) + " [" + chordToText(chord) + "]");
  if (expansion.empty()) {
    fTextMode = TM_INCOMPLETE;
    fReplaceText.clear();
  } else {
    fTextMode = TM_REPLACE;
  }
  fReplaceType = RT_CHORD;
  if (expansion == CompletionToken) {
    fReplaceText = "Completion Mode";
    fTextMode = TM_WARN;
  }
  return found;
}

bool TReplacer::getChord(const TSubChordArray& syl, const TSyllableStack& stack, std::string& expansion) {
  expansion.clear();
  return lookupChord(getFullChordStr(syl, stack), expansion);
}

bool TReplacer::getPrevChord(const TSyllableStack& stack, std::string& expansion) {
  expansion.clear();
  const std::string chord = getStackChordStr(false, stack);
  DebugLog("getPrevChord: \"" + chord + "\"", logcat::Decisions);
  return lookupChord(chord, expansion);
}

bool TReplacer::getIsPrefix(const TSubChordArray& syl, const TSyllableStack& stack, std::string& expansion) {
  return getIsPrefix(getFullChordStr(syl, stack), expansion);
}

bool TReplacer::getIsPrefix(const std::string& s, std::string& expansion) {
  expansion.clear();
  checkListsLoaded();
  const auto it = fPrefixHash.find(s);
  const bool found = it != fPrefixHash.end();
  if (found) expansion = it->second;
  DebugLog("getIsPrefix: \"" + s + "\"", logcat::Decisions);
  if (expansion.empty() && s.empty()) fReplaceText.clear();
  else fReplaceText = TrimText(expansion + "- [" + chordToText(s) + "]");
  fTextMode = TM_INCOMPLETE;
  return found;
}

void TReplacer::SetMissedChord(const std::string& chrd) {
  fReplaceText = chrd;
  fTextMode = TM_TYPO;
}

TAddResult TReplacer::AddCustChord(const std::string& longForm, const std::string& abb) {
  VORN_ASSERT(!longForm.empty() && !abb.empty() && abb.find(' ') == std::string::npos, "replacer");
  // The check against the built-in chords needs them, and a chord added to
  // lists that are loaded later would be dropped by that load.
  checkListsLoaded();
  if (fChordsHash.contains(abb)) return TAddResult::AlreadyThere;
  fMyChordsList.SetValue(abb, longForm);
  fChordsHash[abb] = longForm;
  return TAddResult::Added;
}

void TReplacer::deleteCustChord(const std::string& abb) {
  const auto it = fChordsHash.find(abb);
  const int line = fMyChordsList.IndexOfName(abb);
  VORN_ASSERT(it != fChordsHash.end() && line >= 0, "replacer");
  fChordsHash.erase(it);
  fMyChordsList.lines.erase(fMyChordsList.lines.begin() + line);
}

const TStringList& TReplacer::GetChords(bool isConst) {
  // The chord list window would otherwise show an empty list before the first lookup.
  checkListsLoaded();
  return isConst ? fChordsList : fMyChordsList;
}

void TReplacer::ReorderChords(bool isConst, const std::function<void(TStringList&)>& reorder) {
  checkListsLoaded();
  reorder(isConst ? fChordsList : fMyChordsList);
  if (isConst) rebuildChordIndex();
}

void TReplacer::rebuildChordIndex() {
  fChordOfLongForm.clear();
  fChordOfLongForm.reserve(fChordsList.Count());
  fBuiltInPhraseChords = false;
  for (const std::string& line : fChordsList.lines) {
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    fChordOfLongForm.emplace(line.substr(bar + 1), line.substr(0, bar));
    if (line.find(' ', bar) != std::string::npos) fBuiltInPhraseChords = true;
  }
}

std::string TReplacer::findChordFor(const std::string& longForm) const {
  // Every finished word asks for the phrases it ends: spare the big table those
  // when no built-in chord types a phrase.
  if (fBuiltInPhraseChords || longForm.find(' ') == std::string::npos)
    if (const auto it = fChordOfLongForm.find(longForm); it != fChordOfLongForm.end()) return it->second;
  return firstNameWithValue(fMyChordsList, longForm);  // the user's few chords
}

void TReplacer::setChordHint(const std::string& chord, const std::string& longForm) {
  VORN_ASSERT(chord.empty() || chord.back() != '#', "replacer");
  fReplaceType = RT_CHORD;
  setTip(chordToText(chord), " => " + longForm);
}

std::string TReplacer::chordToText(const std::string& chord) const { return vorn::chordToText(chord, fShortHints); }

}  // namespace vorn
