// Key-level typing: in Completion Mode the keys pass through and the
// engine follows the word being typed; in Chord Mode it types what the
// hook swallowed but is not a chord key. Both modes know the key shortcuts.
#include "common/DebugLog.h"
#include "common/HintKinds.h"
#include "common/TextHelpers.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"
#include "engine/KeyClasses.h"
#include "engine/VornEngine.h"
#include "keys/VirtualKeys.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

void TVornEngine::ProcLastKey(const TKeyPress& key, bool isShift) {
  if (!key.isPrintable) {
    ProcNonPrintable(key, isShift);
    return;
  }
  if (key.ch != vk::Tab && key.ch != vk::Return && key.ch != ' ') tabSwallowed = false;
  const char32_t ch = isShift ? ShiftedChar(key) : key.ch;
  if (LogWants(logcat::KeySteps)) {
    std::string shown = KeysHidden() ? std::string() : (key.ch == vk::Back ? "BACK" : Utf8FromCodePoint(ch));
    DebugLogF(logcat::KeySteps, "ProcLastKey: \"%s\":%d %s %s %s  %s %s", shown.c_str(), KeysHidden() ? 0 : key.ch,
              BoolStr(fPorts.keys->Policy().tabEsc), BoolStr(tabSwallowed), BoolStr(fisCtrlDown), BoolStr(isShift),
              BoolStr(key.down));
  }

  if (fisCtrlDown) {
    if (key.ch == 'v' || key.ch == 'x') {
      // Paste or cut changed the text under the engine.
      if (fchordMode) {
        ResetChord();
        fmissedChordCount = 0;
        fReplacer->CancelCompletion();
        UpdateHints();
      } else {
        SetEditMode(true);
      }
    }
    return;
  }

  if (IsOtherPrintable(ch) && !IsSentenceEnd(ch) && freplaceOn) {
    ProcOtherPrintable(ch);
    return;
  }
  switch (ch) {
    case vk::Back: ProcBackspace(key); return;
    case vk::Tab: ProcTab(key); return;
    case vk::Return:
    case ' ': ProcSpaceOrEnter(key, static_cast<char16_t>(ch), isShift); return;
    case vk::Escape: ProcEscape(key); return;
    case '!':
    case '?':
      if (freplaceOn) ProcSentenceEnd(static_cast<char16_t>(ch));
      return;
    case '.':
      if (!fchordMode && freplaceOn) ProcSentenceEnd('.');
      return;
    case '\'':
      if (!fchordMode && freplaceOn) {
        fcurrent += '\'';
        UpdateCompletion();
        fReplacer->lastChar(key.ch);
      }
      return;
    case ',':
    case '/':
    case ';':
      if (!fchordMode && freplaceOn) ProcPunctuation(static_cast<char16_t>(ch));
      return;
    default: break;
  }
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || IsLatin1Letter(ch) || ch > 255) {
    ProcLetter(key, ch, isShift);
    return;
  }
  if (LogWants(logcat::TextSteps)) DebugLogF(logcat::TextSteps, "unrecognised ch= %d", KeysHidden() ? 0 : key.ch);
}

void TVornEngine::ProcOtherPrintable(char32_t ch) {
  const bool numeric = !fchordMode && ((ch >= '0' && ch <= '9') || ch == '-');
  const std::string s = Utf8FromCodePoint(ch);
  fcurrent += s;
  if (fchordMode) {
    // The hook swallowed the key: type it here.
    if (fReplacer->lastCharType() == LC_LAST_SPACE && (ch == ':' || ch == '_'))
      SendReplaceText(" ", s);
    else
      SendString(s, false);
    CancelHints();
  } else if (numeric) {
    UpdateCompletion();
  } else {
    CompleteWord(static_cast<char16_t>(ch), false);
  }
  fReplacer->lastChar(static_cast<char16_t>(ch));
  if (fSettings->CompletionEnabled() && ch == ':') SendString(" ", false);  // a blank always follows a colon
}

void TVornEngine::ProcBackspace(const TKeyPress& key) {
  if (fcurrent.empty()) PopPrevious();
  if (fchordMode && key.down && (key.swallowed || ftesting)) {
    // The hook swallowed the key, so the engine deletes the character itself;
    // the user's own release that follows is not to be acted on either.
    if (fPorts.keys->Policy().printable) ++fsuppressBS;
    SendBackSpaces(1);
  }
  if (LogWants(logcat::KeySteps))
    DebugLogF(logcat::KeySteps, "VK_BACK fCurrent \"%s\";fprevious[0] \"%s\";fprevious[1] \"%s\"", fcurrent.c_str(),
              fPrevious[0].c_str(), fPrevious[1].c_str());
  if (!fcurrent.empty()) {
    if (IsSentenceEnd(Utf8LastCodePoint(fcurrent))) fReplacer->setNextUpperCase(false);
    Utf8DropLast(fcurrent);
  }
  if (!fcurrent.empty()) {
    fReplacer->lastChar(static_cast<char16_t>(Utf8LastCodePoint(fcurrent)));
    fReplacer->SetBackspacing(true);
  }
  if (fchordMode) return;
  if (fcurrent.empty() && fPrevious[0].empty() && fPrevious[1].empty()) SetEditMode(true);
  UpdateCompletion();
}

// Tab with Space or Enter held switches the engine on or off and takes back
// what the two keys typed into the application.
void TVornEngine::ToggleOnOffFromKeys(char16_t otherKey, bool otherKeyReachedApp, bool tabReachedApp) {
  SendBackSpaces((otherKeyReachedApp ? 1 : 0) + (tabReachedApp ? 1 : 0));
  // Both keys are used up: their releases must not act again.
  fConsumedCharsDown[otherKey & 0xFF] = true;
  fConsumedCharsDown[vk::Tab] = true;
  ToggleOnOff();
}

void TVornEngine::ProcTab(const TKeyPress& key) {
  const char16_t heldWithTab = fCharsDown[' '] ? u' ' : (fCharsDown[vk::Return] ? char16_t{vk::Return} : 0);
  if (heldWithTab != 0) {
    tabSwallowed = fPorts.keys->Policy().tabEsc;
    ToggleOnOffFromKeys(heldWithTab, !fchordMode, !tabSwallowed);
    return;
  }
  if (fchordMode && !key.down && tabSwallowed) {
    SendString("\t", false);  // the Tab that ended a pending chord follows the chord's word
    tabSwallowed = false;
  }
  tabSwallowed = fPorts.keys->Policy().tabEsc;
  if (!fchordMode && freplaceOn) {
    // A Tab over a hint rejects it; the hook swallowed that Tab.
    if (!fReplacer->replace().empty() || !fReplacer->seqStr().empty()) RejectOffer();
    fReplacer->lastChar(key.ch);
  }
}

void TVornEngine::ProcSpaceOrEnter(const TKeyPress& key, char16_t ch, bool isShift) {
  // In Completion Mode the key reached the application unless the back end
  // kept it for the shortcut.
  const bool reachedApp = !fchordMode && !key.swallowed;
  if (fCharsDown[vk::Tab]) {
    ToggleOnOffFromKeys(key.ch, reachedApp, !tabSwallowed);
    return;
  }
  if (isShift) {
    if (reachedApp) SendBackSpaces(1);
    ToggleChordMode();
    fConsumedCharsDown[key.ch & 0xFF] = true;
    return;
  }
  if (fchordMode) {
    if (key.down) return;
    bool doBackSpace = false;
    fReplacer->DoPunct(doBackSpace);
    const std::string s = Utf8FromCodePoint(ch);
    if (doBackSpace)
      SendReplaceText(" ", s);
    else
      SendString(s, false);
    return;
  }
  fcurrent += Utf8FromCodePoint(key.ch);
  CompleteWord(key.ch, ch == ' ');
  fConsumedCharsDown[key.ch & 0xFF] = true;
  UpdateHints();
  feditMode = false;
  fReplacer->DoneCompletion();
  fReplacer->lastChar(key.ch);
  UpdateTabEscSwallow();
}

void TVornEngine::ProcEscape(const TKeyPress& key) {
  tabSwallowed = false;
  if (fchordMode) {
    ResetChord();
    fReplacer->CancelSeqCompletion();
    UpdateHints();
  } else {
    if (!freplaceOn) return;
    if (!fReplacer->replace().empty() || !fReplacer->seqStr().empty()) RejectOffer();
    fReplacer->lastChar(key.ch);
  }
  fPorts.hint->SetText("");
  fPorts.predHint->SetText("");
}

// The word stays as typed: it is the previous word of the next one, though
// the engine follows no more of it until the word ends (editing mode).
void TVornEngine::RejectOffer() {
  PushPrevious(fcurrent);
  CancelHints();
  feditMode = true;
  UpdateTabEscSwallow();
}

void TVornEngine::ProcSentenceEnd(char16_t ch) {
  if (LogWants(logcat::SentText))
    DebugLogF(logcat::SentText, "ch: \"%s\" freplaceOn: %s fchordMode %s  feditMode %s nextUpperCase %s",
              Utf8FromCodePoint(ch).c_str(), BoolStr(freplaceOn), BoolStr(fchordMode), BoolStr(feditMode),
              BoolStr(fReplacer->nextUpperCase()));
  const std::string s = Utf8FromCodePoint(ch);
  fcurrent += s;
  if (!feditMode) {
    if (!fchordMode) CompleteWord(ch, false);
    bool doBackSpace = false, spaceAfter = false;
    fReplacer->EndSentence(ch, doBackSpace, spaceAfter);
    if (LogWants(logcat::SentText))
      DebugLogF(logcat::SentText, "EndSentence: \"%s\" doBackSpace: %d spaceAfter %d nextUpperCase %s", s.c_str(),
                doBackSpace ? 1 : 0, spaceAfter ? 1 : 0, BoolStr(fReplacer->nextUpperCase()));
    if (doBackSpace) {
      if (fchordMode)
        SendReplaceText(" ", s);
      else
        SendReplaceText(" " + s, s);  // the user's character was already typed there
    } else if (fchordMode) {
      SendString(s, false);
    }
    if (spaceAfter) SendString(" ", false);
  }
  fcurrent.clear();
  UpdateHints();
  if (LogWants(logcat::SentText)) DebugLogF(logcat::SentText, "nextUpperCase %s", BoolStr(fReplacer->nextUpperCase()));
}

void TVornEngine::ProcPunctuation(char16_t ch) {
  const std::string s = Utf8FromCodePoint(ch);
  fcurrent += s;
  if (!feditMode) {
    CompleteWord(ch, false);
    bool doBackSpace = false;
    fReplacer->DoPunct(doBackSpace);
    if (doBackSpace) SendReplaceText(" " + s, s);
    SendString(" ", false);
  }
  fcurrent.clear();
  UpdateHints();
}

bool TVornEngine::SentenceStartGetsCapital() const { return fReplacer->nextUpperCase() && fReplacer->fixCase(); }

void TVornEngine::ProcLetter(const TKeyPress& key, char32_t ch, bool isShift) {
  if (fchordMode && (ch > 255 || IsLatin1Letter(ch))) {
    SendString(Utf8FromCodePoint(ch), false);  // no chord key, but the hook swallowed it
    return;
  }
  if (fchordMode || !freplaceOn) return;
  if (LogWants(logcat::TypedChars))
    DebugLog("CHAR= \"" + (KeysHidden() ? std::string() : Utf8FromCodePoint(key.ch)) + "\"", logcat::TypedChars);
  if (isShift) ch = ToUpperCp(ch);
  if (LogWants(logcat::KeySteps))
    DebugLog("caseIns= \"" + (KeysHidden() ? std::string() : Utf8FromCodePoint(ch)) + "\"", logcat::KeySteps);
  std::string s = Utf8FromCodePoint(ch);
  if (!feditMode) fcurrent += s;
  if (Utf8Length(fcurrent) == 1 && SentenceStartGetsCapital()) {
    // The first letter of a sentence gets its capital; fcurrent keeps it as typed.
    SendReplaceText(s, Utf8FromCodePoint(UpperAscii(ch)));
    fcurrent = s;
    ch = UpperAscii(ch);
  }
  UpdateCompletion();
  fReplacer->lastChar(static_cast<char16_t>(ch));
}

void TVornEngine::ProcNonPrintable(const TKeyPress& key, bool isShift) {
  (void)isShift;
  switch (key.vk) {
    case vk::Shift:
    case vk::LShift:
    case vk::RShift:
      if (fCharsDown[' ']) {
        // Space then Shift toggles the mode.
        if (!fchordMode) SendBackSpaces(1);
        ToggleChordMode();
        fConsumedCharsDown[' '] = true;
        fConsumedCharsDown[key.ch & 0xFF] = true;  // its release is no Shift tap
      } else if (!key.down && freplaceOn) {
        fReplacer->DoShift(fPrevious[0], fchordMode);
        UpdateHints();
      }
      return;
    case vk::Control:
    case vk::LControl:
    case vk::RControl:
      if (!key.down) {
        // A Ctrl tap: the next word in the other mode.
        foneWordMode = true;
        SetChordMode(!fchordMode, true);
      }
      return;
    case vk::Capital:
      fReplacer->setIsCapsOn(fPorts.keyboard->CapsLockOn());
      return;
    case vk::End: case vk::Home: case vk::Left: case vk::Up: case vk::Right: case vk::Down: case vk::Delete:
      if (!fchordMode && freplaceOn) SetEditMode(true);
      return;
    default:
      return;  // input-method keys (22, 24) and the rest change nothing here
  }
}

bool TVornEngine::CompleteWord(char16_t ch, bool isSpace) {
  bool result = false;
  const std::string seq = fReplacer->seqStr();
  const std::string offered = fReplacer->replace();
  const std::string chs = Utf8FromCodePoint(ch);
  fReplacer->OnPhraseCompleted(trim_char(fcurrent, ' '), fPrevious[0], fPrevious[1]);
  if (freplaceOn) {
    if (!seq.empty() && fcurrent == " " && isSpace) {
      // Space right after a word accepts the predicted words.
      ReplaceWord(chs, seq + chs);
      result = true;
    } else if (fSettings->CompletionEnabled()) {
      const std::string tip = fReplacer->tip();
      if (!offered.empty() && !fcurrent.empty() && offered != fcurrent) {
        if (tip.empty()) fReplacer->DoneCompletion();
        if (LogWants(logcat::TextSteps)) {
          DebugLog("fcurrent: \"" + fcurrent + "\"", logcat::TextSteps);
          DebugLogF(logcat::TextSteps, "len: %d", static_cast<int>(Utf8Length(fcurrent)));
        }
        ReplaceWord(fcurrent, offered + chs);
        result = true;
        ResetChord();
        fmissedChordCount = 0;
      } else {
        PushPrevious(fcurrent);
      }
      if (!tip.empty() && !ftesting) {
        fPorts.hint->setPosition(false);
        fPorts.hint->setReplaceType(fReplacer->replaceType());
        fPorts.hint->setTextMode(fReplacer->textMode());
        fPorts.hint->SetText(tip);
      }
    } else {
      PushPrevious(fcurrent);
    }
    fReplacer->UpdateWordSeq(fPrevious[0], fPrevious[1], fPrevious[2], fPrevious[3]);
    if (!fReplacer->seqStr().empty()) {
      fPorts.predHint->setPosition(true);
      fPorts.predHint->setReplaceType(RT_SEQ);
      fPorts.predHint->setTextMode(TM_REPLACE);
      fPorts.predHint->SetText(fReplacer->seqStr());
    }
  }
  feditMode = false;
  UpdateTabEscSwallow();
  fcurrent.clear();
  if (foneWordMode) {
    if (!fchordMode && (result || fPorts.hint->replaceType() == RT_NONE)) {
      SetChordMode(true, true);
      ResetChord();
      fmissedChordCount = 0;
    }
    foneWordMode = false;
  }
  fmissedChars.clear();
  fPrevious[0] += chs;
  return result;
}

void TVornEngine::PushPrevious(const std::string& text) {
  // What Caps Lock put on the screen is the other case of what was typed.
  const std::string t = fReplacer->isCapsOn() ? ToggleCase(text) : text;
  const std::string trimmed = trim_char(t, ' ');
  size_t i = 0;
  while (i < trimmed.size()) {
    size_t j = trimmed.find(' ', i);
    if (j == std::string::npos) j = trimmed.size();
    if (j > i) {
      for (int k = 3; k > 0; --k) fPrevious[k] = fPrevious[k - 1];
      fPrevious[0] = trimmed.substr(i, j - i);
    }
    i = j + 1;
  }
}

void TVornEngine::PopPrevious() {
  fcurrent = fPrevious[0];
  for (int k = 0; k < 3; ++k) fPrevious[k] = fPrevious[k + 1];
  fPrevious[3].clear();
  if (LogWants(logcat::TextSteps))
    DebugLogF(logcat::TextSteps, "POP fCurrent \"%s\";fprevious[0] \"%s\";fprevious[1] \"%s\"", fcurrent.c_str(),
              fPrevious[0].c_str(), fPrevious[1].c_str());
}

void TVornEngine::ReplaceWord(const std::string& oldText, const std::string& newText) {
  SendReplaceText(oldText, newText);
  PushPrevious(newText);
  fcurrent = newText;
}

void TVornEngine::UpdateCompletion() {
  if (feditMode || !freplaceOn) return;
  fReplacer->setWordContext(fPrevious[0], fPrevious[1]);
  fReplacer->Update(fcurrent);
  UpdateHints();
}

void TVornEngine::CancelHints() {
  if (!freplaceOn || !(fSettings->CompletionEnabled() || fSettings->PredictiveTextEnabled())) return;
  fReplacer->CancelCompletion();
  fReplacer->CancelSeqCompletion();
  fcurrent.clear();
  UpdateHints();
}

}  // namespace vorn
