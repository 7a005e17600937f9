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
  if (const auto value = fChordsHash.Find(chord)) {
    found = true;
    expansion = *value;
  } else if (const auto variant = fChordsHashVariants.Find(chord)) {
    found = true;
    expansion = *variant;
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
  const auto value = fPrefixHash.Find(s);
  const bool found = value.has_value();
  if (found) expansion = *value;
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
  if (fChordsHash.Contains(abb)) return TAddResult::AlreadyThere;
  fMyChordsList.SetValue(abb, longForm);
  fChordsHash.hash()[abb] = longForm;
  return TAddResult::Added;
}

void TReplacer::deleteCustChord(const std::string& abb) {
  const auto it = fChordsHash.hash().find(abb);
  const int line = fMyChordsList.IndexOfName(abb);
  VORN_ASSERT(it != fChordsHash.hash().end() && line >= 0, "replacer");
  fChordsHash.hash().erase(it);
  fMyChordsList.lines.erase(fMyChordsList.lines.begin() + line);
}

const TStringList& TReplacer::GetChords(bool isConst) {
  // The chord list window would otherwise show an empty list before the first lookup.
  checkListsLoaded();
  if (isConst) fillChordsList();
  return isConst ? fChordsList : fMyChordsList;
}

void TReplacer::ReorderChords(bool isConst, const std::function<void(TStringList&)>& reorder) {
  checkListsLoaded();
  if (isConst) fillChordsList();
  reorder(isConst ? fChordsList : fMyChordsList);
  if (isConst) {
    fChordsListTable.reset();  // its order is no longer the list's
    rebuildChordIndex();
  }
}

void TReplacer::fillChordsList() {
  if (!fChordsListTable || fChordsList.Count() != 0) return;
  fChordsList.lines.reserve(fChordsListTable->Count());
  for (uint32_t i = 0; i < fChordsListTable->Count(); ++i) {
    std::string line(fChordsListTable->Name(i));
    line += '|';
    line += fChordsListTable->Value(i);
    fChordsList.lines.push_back(std::move(line));
  }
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
  if (fChordsListTable) {
    if (const auto chord = fChordsListTable->FirstNameOf(longForm)) return std::string(*chord);
  } else if (fBuiltInPhraseChords || longForm.find(' ') == std::string::npos)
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
