// Word completion: the proposal for the word being typed, Shift cycling,
// the tips after a word, and the personal dictionary.
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// A completion is looked for only after these characters.
bool isWordChar(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || IsLatin1Letter(c)) return true;
  switch (c) {
    case '\'': case '-': case '/': case ':': case ';': case '<': case '>': case '@': case '[': case '\\':
      return true;
    default:
      return false;
  }
}

// The whole text is a plain number: an optional sign, digits and at most one
// decimal point ("0x1f", "inf", "1e5" or " 3" are typos, not numbers).
bool readsAsNumber(const std::string& text) {
  // A single leading sign is skipped, so "-3.5" reads as a number, while "1.2.3" fails at its
  // second point.
  size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A text with no digit at all, such as "", "+" or ".", is not a number.
  return digit;
}

}  // namespace

bool TReplacer::isDictWord(const std::string& text) const {
  if (text.empty()) return false;
  // A single digit counts as a word even when the word list lacks it.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return true;
  return fWordIndex.Contains(fWordList.lines, text);
}

int TReplacer::findWordCompletion(const std::string& prefix, std::string& word, int start) const {
  VORN_ASSERT(start >= 0, "replacer");
  word.clear();
  // FindFrom returns the index of the next word at or after start that begins with prefix, or -1
  // when there is none.
  int i = fWordIndex.FindFrom(fWordList.lines, prefix, static_cast<size_t>(start));
  // Words already offered in this Shift cycle (fShiftList) are skipped, so repeated presses move
  // on to new words.
  while (i >= 0 && fShiftList.contains(fWordList[static_cast<size_t>(i)]))
    i = fWordIndex.FindFrom(fWordList.lines, prefix, static_cast<size_t>(i) + 1);
  if (i >= 0) word = fWordList[static_cast<size_t>(i)];
  return i;
}

bool TReplacer::getCompletion(const std::string& prefix, std::string& completion) {
  completion.clear();
  // One '^' is added for each Shift press, so "th" after two presses looks up "th^^" in the
  // completions hash.
  const std::string key = prefix + std::string(static_cast<size_t>(fShiftCount), '^');
  if (const auto value = fCompletionsHash.Find(key); value && !builtInGivesWay(key, *value)) {
    completion = *value;
    // The hash and model offers do not advance the word-list position; -1 makes the next list
    // search start again from index 0.
    fCompletionPos = -1;
    fShiftList.insert(completion);
    return true;
  }
  // Model offers are consulted only after the completions hash has nothing for this key.
  if (contextCompletion(prefix, completion)) {
    fCompletionPos = -1;
    fShiftList.insert(completion);
    return true;
  }
  // The search continues just past the last word offered from the list; the first search runs from
  // -1 + 1 = 0.
  fCompletionPos = findWordCompletion(prefix, completion, fCompletionPos + 1);
  return fCompletionPos >= 0;
}

void TReplacer::resetCompletion() {
  fisFullWord = false;
  fIsWordCompletion = false;
  fmodeState = MS_AUTO;
  fShiftCount = 0;
  fCompletionPos = -1;
  fShiftList.clear();
}

void TReplacer::resetModeState() {
  fmodeState = MS_AUTO;
  fBackspacing = false;
}

void TReplacer::Update(const std::string& currentPhrase) {
  fCurrentPhrase = currentPhrase;
  // updateReplacement reads fmodeState, so the reset to MS_AUTO must come first.
  resetCompletion();
  updateReplacement();
}

void TReplacer::updateReplacement() {
  fReplaceText.clear();
  fUnCappedReplaceText.clear();
  bool isOrig = fmodeState == MS_ORIG;
  const bool isCompl = fmodeState == MS_COMPL;
  if (fCurrentPhrase.empty()) {
    fBackspacing = false;
    return;
  }
  // A phrase ending in a space or other non-word character gets no offer, and the mode state is
  // left unchanged.
  if (!isWordChar(Utf8LastCodePoint(fCurrentPhrase))) return;
  fSeqStr.clear();
  checkListsLoaded();

  bool full = false;
  if (fmodeState == MS_AUTO || fmodeState == MS_ORIG) {
    fisFullWord = isDictWord(fCurrentPhrase);
    // A complete word is still offered a longer one where that is far likelier.
    full = fisFullWord && !(fmodeState == MS_AUTO && contextPrefersLonger(fCurrentPhrase));
  }
  if (full) fReplaceText = fCurrentPhrase;

  bool gotCompl = false;
  // A completion is sought in MS_COMPL, or in MS_AUTO when the typed text is not a full word;
  // MS_ORIG never asks for one.
  if (isCompl || (!isOrig && !full)) {
    std::string completion;
    if (getCompletion(fCurrentPhrase, completion)) {
      gotCompl = true;
      fIsWordCompletion = true;
      if (FEnableCompletion) fReplaceText = completion;
    }
  }
  // Outside MS_COMPL, finding nothing falls back to showing the text as typed.
  if (!isCompl && !gotCompl) isOrig = true;
  if (isOrig) fReplaceText = fCurrentPhrase;

  // The uncapitalised form is kept because OnPhraseCompleted looks chords up by it.
  fUnCappedReplaceText = fReplaceText;
  UpdateCase(fReplaceText);
  if (isOrig) {
    setNoReplacement();
  } else if (gotCompl) {
    setReplaceMode();
  } else {
    // Completion state with nothing further to offer: show the word as typed.
    fReplaceText = fCurrentPhrase;
    fUnCappedReplaceText = fCurrentPhrase;
    setNoReplacement();
  }

  // MS_AUTO settles on MS_COMPL only when a completion was found; later Shift presses start from
  // this state.
  if (fmodeState == MS_AUTO) fmodeState = full ? MS_ORIG : gotCompl ? MS_COMPL : MS_ORIG;
}

void TReplacer::setReplaceMode() {
  fReplaceType = RT_COMPL;
  fTextMode = TM_REPLACE;
}

void TReplacer::setNoReplacement() {
  fReplaceType = RT_NONE;
  // Numbers such as "3.14" are shown as full words, not as typos.
  if (fisFullWord || readsAsNumber(fReplaceText)) setFullWordMode();
  else setTypoMode();
}

void TReplacer::setFullWordMode() {
  fTextMode = TM_NONE;
  if (!fShowFullWords) {
    fReplaceText.clear();
    fUnCappedReplaceText.clear();
  }
}

void TReplacer::setTypoMode() {
  fTextMode = TM_TYPO;
  if (!fshowTypos) {
    fReplaceText.clear();
    fUnCappedReplaceText.clear();
  }
}

void TReplacer::evalPhrase() {
  checkListsLoaded();
  fisFullWord = isDictWord(fCurrentPhrase);
  std::string completion;
  // Whether any completion exists is worked out ahead, so nextModeState can skip MS_COMPL when
  // nothing would be offered.
  fIsWordCompletion = getCompletion(fCurrentPhrase, completion);
  fCompletionPos = -1;
}

void TReplacer::nextModeState() {
  for (;;) {
    // Once in MS_COMPL with a completion available, further presses stay there; nextCompletion
    // does the cycling.
    if (fmodeState == MS_COMPL && fIsWordCompletion) return;
    fmodeState = static_cast<eModeState>((fmodeState + 1) % (MS_COMPL + 1));
    if (fmodeState == MS_ABBR) fmodeState = MS_COMPL;
    if (fmodeState == MS_COMPL && !fIsWordCompletion) fmodeState = MS_AUTO;
    // The loop never stops on MS_AUTO or MS_ABBR.
    if (fmodeState != MS_AUTO) return;
  }
}

void TReplacer::DoShift(const std::string& /*last*/, bool forceNoCompletions) {
  // With nothing typed, Shift toggles capitalisation of the next word, unless caps lock is on, in
  // which case only an alert is shown.
  if (fCurrentPhrase.empty() || forceNoCompletions) {
    fReplaceText.clear();
    fUnCappedReplaceText.clear();
    if (fisCapsOn) {
      setAlert("CAPSLOCK IS ON");
      return;
    }
    DebugLogF(logcat::Capitals, "DoShift %d ", static_cast<int>(fnextUpperCase));
    fnextUpperCase = !fnextUpperCase;
    setWarn(fnextUpperCase ? "Capitalise next word ON" : "Do not capitalise next word");
    return;
  }
  // The extra count adds another '^' to the key that getCompletion looks up.
  ++fShiftCount;
  if (fmodeState == MS_COMPL) {
    if (FEnableCompletion) nextCompletion();
    return;
  }
  const std::string shown = fReplaceText;
  evalPhrase();
  fReplaceText = shown;
  fUnCappedReplaceText = shown;
  nextModeState();
  updateReplacement();
}

void TReplacer::nextCompletion() {
  checkListsLoaded();
  std::string c;
  getCompletion(fCurrentPhrase, c);
  // An empty result after some presses means every offer was used; clearing the count and the
  // offered set restarts at the first offer.
  if (c.empty() && fShiftCount > 0) {
    // The offers are used up: start the cycle again.
    fShiftCount = 0;
    fShiftList.clear();
    getCompletion(fCurrentPhrase, c);
  }
  fReplaceText = c;
  fUnCappedReplaceText = c;
  UpdateCase(fReplaceText);
  setReplaceMode();
}

void TReplacer::OnPhraseCompleted(const std::string& last, const std::string& previousToken,
                                  const std::string& prePrevWord) {
  // learnContext consumes this flag, so only a finished non-empty word teaches the model.
  fWordFinished = !last.empty();
  std::string chord, phrase;
  if (!last.empty()) {
    // A three-word phrase is tried first, then two words; for example "in the end" is tried, then
    // "the end".
    phrase = prePrevWord + " " + previousToken + " " + last;
    chord = findChordFor(phrase);
    if (chord.empty()) {
      phrase = previousToken + " " + last;
      chord = findChordFor(phrase);
    }
  }
  if (!chord.empty()) {
    if (fShowChordHints) setChordHint(chord, phrase);
  } else if (fmodeState == MS_ORIG || fmodeState == MS_COMPL) {
    // In MS_ORIG the hint is for the word as typed; in MS_COMPL it is for the accepted completion
    // before capitalisation.
    const std::string word = fmodeState == MS_ORIG ? last : fUnCappedReplaceText;
    chord = findChordFor(word);
    // No hint is given when the chord is just the word itself, compared as text ignoring case.
    if (!chord.empty() && !Utf8SameText(chord, word)) {
      if (fShowChordHints) setChordHint(chord, word);
    } else if (fshowAdvHints) {
      const std::string opt = findOptimalCompletion(word);
      // The hint is skipped when the best key sequence, once its Shift and Tab marks are removed,
      // is what the user typed anyway.
      if (!opt.empty() && stripShiftTabMarks(opt) != fCurrentPhrase) setComplHint(opt, word);
    }
  }
  resetModeState();
  if (!last.empty()) {
    // After a word, the next word is not capitalised and the sentence-spacing flag is cleared.
    fnextUpperCase = false;
    fwasLastDotSpace = false;
  }
  DebugLogF(logcat::Capitals, "OnPhraseCompleted %d ", static_cast<int>(fnextUpperCase));
}

std::string TReplacer::findOptimalCompletion(const std::string& word) const {
  // The table answers when present; otherwise the "keys|word" lines are scanned for the first one
  // whose value is the word.
  if (fCompOptimalTable) return std::string(fCompOptimalTable->FirstNameOf(word).value_or(std::string_view()));
  for (size_t i = 0; i < fCompOptimalList.Count(); ++i) {
    const std::string& line = fCompOptimalList[i];
    const auto bar = line.find('|');
    if (bar != std::string::npos && std::string_view(line).substr(bar + 1) == word) return line.substr(0, bar);
  }
  return std::string();
}

std::string TReplacer::stripShiftTabMarks(const std::string& opt) {
  // Only trailing marks are removed: "th^^!" gives "th", and a string made only of marks gives "".
  const auto end = opt.find_last_not_of("^!");
  return end == std::string::npos ? std::string() : opt.substr(0, end + 1);
}

void TReplacer::setComplHint(const std::string& opt, const std::string& word) {
  std::string shown;
  if (fShortHints) {
    shown = opt;
  } else {
    // With long hints, "th^!" is shown as "th[SHIFT] [TAB]".
    for (char c : opt) {
      if (c == '!') shown += " [TAB]";
      else if (c == '^') shown += "[SHIFT]";
      else shown += c;
    }
  }
  fReplaceType = RT_COMPL;
  setTip(shown, " => " + word);
}

void TReplacer::DoneCompletion() {
  fReplaceText.clear();
  fUnCappedReplaceText.clear();
  fCurrentPhrase.clear();
}

void TReplacer::CancelCompletion() {
  DoneCompletion();
  // Cancelling also drops any pending sequence completion, which DoneCompletion leaves alone.
  CancelSeqCompletion();
}

void TReplacer::SetBackspacing(bool value) { fBackspacing = value; }

TAddResult TReplacer::AddWordDic(const std::string& wd) {
  VORN_ASSERT(!wd.empty() && wd.find(' ') == std::string::npos, "replacer");
  // A word already known is neither appended to the file nor added again.
  if (isDictWord(wd)) return TAddResult::AlreadyThere;
  append_line(fConfigPath + "MyDictionary.txt", wd);
  fWordList.Add(wd);
  // The index is told about the appended line so that isDictWord and completion see the new word
  // at once.
  fWordIndex.Appended(fWordList.lines);
  return TAddResult::Added;
}

}  // namespace vorn
