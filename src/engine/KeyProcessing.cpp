// The main loop: drains the key queue, keeps the held-key tables and
// collects chord keys into syllables.
#include <algorithm>

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"
#include "engine/KeyClasses.h"
#include "engine/VornEngine.h"
#include "keys/VirtualKeys.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

const char* DownStr(bool down) { return down ? "DOWN" : "UP"; }

bool IsDoneState(eSyllState s) { return s != SY_READY; }

// More chord keys than anyone holds at once: outside developer mode the
// count never goes past it, nor below zero.
constexpr int MaxCountedKeys = 8;

// The held-key tables are indexed by the low byte of a character.
uint8_t Slot(char32_t c) { return static_cast<uint8_t>(c & 0xFF); }

}  // namespace

TVornEngine::TVornEngine(const TEnginePorts& ports, TReplacer& replacer, TVornSettings& settings)
    : fPorts(ports), fReplacer(&replacer), fSettings(&settings) {
  VORN_ASSERT(ports.output && ports.windows && ports.keyboard && ports.hint && ports.predHint &&
                  ports.shell && ports.pump && ports.specialChordTimer && ports.keys,
              "VornMain");
  // Shift or Tab with Space or Enter is ours (Start says again whether).
  fPorts.keys->SetSwallowModeShortcuts(true);
}

void TVornEngine::UseTextModel(TReplacer& replacer, TVornSettings& settings) {
  fReplacer = &replacer;
  fSettings = &settings;
}

bool TVornEngine::NextKeyPress(TKeyPress& key) {
  return ftesting ? fPorts.keys->Script().Next(key) : fPorts.keys->Next(key);
}

void TVornEngine::KeysQueued() {
  if (fprocess) fkeysWaiting = true;
}

void TVornEngine::NotifyClick() {
  if (fprocess) fclickPending = true;
}

void TVornEngine::tmWaitKeysTimer() {
  if (!fkeysWaiting) return;
  fkeysWaiting = false;
  if (fPorts.windows->CheckFocusChange()) NotifyClick();
  if (!fclickPending) {
    if (fprocess) ProcessKeys();
  } else {
    // The caret may have moved: Completion Mode stops trusting its word.
    if (fprocess && !fchordMode) SetEditMode(true);
    // The keys stay queued for the next tick; they must not wait for a key
    // that may never come.
    fkeysWaiting = true;
  }
  fclickPending = false;
}

void TVornEngine::ProcessKeys() {
  if (processingKeys) return;
  processingKeys = true;
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  } clear{processingKeys};

  fPorts.pump->Pump();
  TKeyPress key;
  while (NextKeyPress(key)) {
    // Each key is judged by what the hook saw when it happened: the first
    // keys typed into a prompt that just came to the front are secret too.
    SetPasswordMode(key.secret, true);
    if (key.secret) {
      FollowSecretKey(key);
      continue;
    }
    if (key.unheld) FollowUnheldKey(key);
    else HandleKeyEvent(key);
    TypeKeptKey();
    lastKeyPress = key;
    // At once, not after the batch: the keys queued behind the misschord are
    // then judged in Completion Mode, as they would be a tick later.
    if (fmissedChordCount > fSettings->AllowedMischords() && fchordMode) FallBackAndFollowMissedKeys();
    UpdateCompletionEdits();
  }
}

void TVornEngine::FallBackAndFollowMissedKeys() {
  FallBackToCompletion();
  // Completion Mode's word tracking learns the keys just typed. The missed
  // characters carry their case already: Shift must not be applied again,
  // and no key's scan code belongs to them.
  std::string missed = fmissedChars;
  ForEachCodePoint(missed, [&](char32_t c) {
    TKeyPress k;
    k.ch = static_cast<char16_t>(c);
    k.down = false;
    k.isPrintable = true;
    k.swallowed = true;
    ProcLastKey(k, false);
  });
  if (LogWants(logcat::TypedChars))
    DebugLogF(logcat::TypedChars, "typed Chars  \"%s\"", KeysHidden() ? "" : fmissedChars.c_str());
  fmissedChars.clear();
}

// A key that is no chord key ends the pending chord: the chord's word, or
// on one misschord too many the keys it swallowed, come before the key.
void TVornEngine::EndPendingChordBefore(const TKeyPress& key) {
  ProcessPendingChord(true, false, false);
  if (fmissedChordCount <= fSettings->AllowedMischords() || !fchordMode) return;
  FallBackAndFollowMissedKeys();
  // The hook swallowed the key for Chord Mode; it is typed now, after them.
  ReconcileWithHook(key);
}

// The hook judged each key by the mode it knew when the key arrived; a
// mode change processed since (a password window, a fall-back, a toggle, a
// Ctrl tap) can disagree. A key that was swallowed but now counts as typed
// through is typed here, and one that went through but now counts as a
// chord key is taken back, so no key is lost or doubled.
void TVornEngine::ReconcileWithHook(const TKeyPress& key) {
  if (ftesting || !key.down || !key.isPrintable || fisCtrlDown) return;
  if (key.ch == vk::Tab || key.ch == vk::Escape) return;  // not swallowed for the mode's sake
  const bool isBackspace = key.ch == vk::Back;
  // Space or Enter with Shift or Tab held was kept for the shortcut's sake.
  const bool modeShortcut = (key.ch == ' ' || key.ch == vk::Return) && (fisShiftDown || fCharsDown[vk::Tab]);
  if (key.swallowed && !fchordMode) {
    if (modeShortcut) return;
    if (isBackspace) {
      SendBackSpaces(1);
      return;
    }
    const std::string typed = Utf8FromCodePoint(TypedChar(key));
    // Kept for an edit: the edit types it, or TypeKeptKey when none comes.
    if (key.keptForEdit)
      fkeptKey = typed;
    else
      TypeAsTheKey(typed);
  } else if (!key.swallowed && fchordMode && freplaceOn && !isBackspace) {
    // A Backspace that went through has done its work: ProcBackspace sends
    // none of its own for it. A key taken back was never text: what the
    // text model knows of the last character stays.
    const eLastChar lastType = fReplacer->lastCharType();
    SendBackSpaces(1);
    fReplacer->setLastCharType(lastType);
  }
}

// What the key types in the application, Shift and Caps Lock applied.
char32_t TVornEngine::TypedChar(const TKeyPress& key) const {
  char32_t c = fisShiftDown ? ShiftedChar(key) : key.ch;
  if (c >= 'a' && c <= 'z' && fPorts.keyboard->CapsLockOn()) c = ToUpperCp(c);
  else if (c >= 'A' && c <= 'Z' && fPorts.keyboard->CapsLockOn()) c = ToLowerCp(c);
  return c;
}

char16_t TVornEngine::ShiftedChar(const TKeyPress& key) const {
  char16_t c = fPorts.keyboard->ShiftedChar(key);
  if (c != 0) return c;
  return static_cast<char16_t>(ToUpperCp(key.ch));
}

void TVornEngine::FollowModifiers(const TKeyPress& key) {
  if (IsShiftVk(key.vk)) fisShiftDown = key.down;
  if (IsCtrlVk(key.vk)) fisCtrlDown = key.down;
  fPorts.keys->SetSwallowPrintable(fchordMode && !fisCtrlDown);
}

// A password's key is neither processed nor logged; only what is held down
// is kept true, so that no key sticks once the password is typed.
void TVornEngine::FollowSecretKey(const TKeyPress& key) {
  FollowModifiers(key);
  if (!key.down) ForgetReleasedKey(key);
}

// The key was meant to be swallowed but reached the application (the hold
// on the keyboard was refused): it is the application's letter, not part of
// a chord, and the word Completion Mode followed is no longer known.
void TVornEngine::FollowUnheldKey(const TKeyPress& key) {
  FollowModifiers(key);
  if (!key.down) {
    ForgetReleasedKey(key);
    return;
  }
  DebugLog("key passed: the keyboard could not be held", logcat::KeyHook);
  ResetChord();
  SetEditMode(true);
}

void TVornEngine::HandleKeyEvent(TKeyPress& key) {
  if (LogWants(logcat::KeySteps)) {
    if (KeysHidden())
      DebugLogF(logcat::KeySteps, "key.vk: - fisCtrlDown %s key.isPrintable %s", BoolStr(fisCtrlDown),
                BoolStr(key.isPrintable));
    else
      DebugLogF(logcat::KeySteps, "key.vk: %d fisCtrlDown %s key.isPrintable %s", key.vk, BoolStr(fisCtrlDown),
                BoolStr(key.isPrintable));
  }
  const bool isShiftKey = IsShiftVk(key.vk);
  FollowModifiers(key);
  ReconcileWithHook(key);

  if (fisCtrlDown || (!key.isPrintable && !isShiftKey)) {
    if (!key.down) ForgetReleasedKey(key);
    if (!fmapperMode) {
      if (key.down && !isShiftKey)
        ProcLastKey(key, fisShiftDown);
      else if (!key.down && (isShiftKey || IsCtrlVk(key.vk)) && lastKeyPress.down && lastKeyPress.vk == key.vk)
        ProcLastKey(key, fisShiftDown);
    }
    return;
  }
  HandleChordPathKey(key);
}

// A key let go while Ctrl is held takes no part in a chord, but it is up:
// left in the held-key table it would stick (a Shift would shift every
// chord after it) and keep the count of held keys from reaching zero.
void TVornEngine::ForgetReleasedKey(const TKeyPress& key) {
  const char16_t ch = IsShiftVk(key.vk) ? ShiftPseudoChar(key.vk) : key.ch;
  if (ch == 0 || ch > 255 || !fCharsDown[Slot(ch)]) return;
  fCharsDown[Slot(ch)] = false;
  fConsumedCharsDown[Slot(ch)] = false;
  if (ch != ' ' && ch != vk::Back && fnumKeysDown > 0) --fnumKeysDown;
  const ePhonemeSubchord cls = SubChordOf(ch);
  if (fNumKeysDownSubChord[cls] > 0) --fNumKeysDownSubChord[cls];
  // Nor does the Shift mark it left on the syllable, once no Shift is down.
  if (IsShiftVk(key.vk) && !fCharsDown[LeftShiftChar] && !fCharsDown[RightShiftChar] && !fCharsDown[ShiftChar])
    fCurrentChord[PHSC_OTHER].clear();
}

void TVornEngine::HandleChordPathKey(TKeyPress& key) {
  char32_t ch = key.ch;
  char32_t cch = fisShiftDown ? ShiftedChar(key) : ch;
  if (!(ch >= 'a' && ch <= 'z') && fisShiftDown) {
    // A shifted symbol is typed as a symbol, not as a shifted chord.
    ch = cch;
    ConsumeSubChord(PHSC_OTHER);
  }
  if (IsShiftVk(key.vk)) {
    ch = ShiftPseudoChar(key.vk);
    key.ch = static_cast<char16_t>(ch);
  }
  if (ch > 255) {
    // Not a chord key (the held-key tables cover one byte): typed as a key,
    // after the word of a chord still pending.
    if (key.down && !fmapperMode) {
      if (ChordPending()) EndPendingChordBefore(key);
      ProcLastKey(key, fisShiftDown);
    }
    return;
  }

  const uint8_t ek = Slot(key.ch);
  const bool wasHeld = fCharsDown[ek];
  if (ch != ' ' && key.ch != vk::Back && wasHeld != key.down) {
    fnumKeysDown += key.down ? 1 : -1;
    fmaxKeysDown = std::max(fmaxKeysDown, fnumKeysDown);
    if (!fTestMode)
      fnumKeysDown = std::clamp(fnumKeysDown, 0, MaxCountedKeys);
    else if (fnumKeysDown < 0)
      AssertFail(Utf8FromCodePoint(ch), "VornMain");
  }

  bool handled = false;
  if (key.ch == vk::Back) {
    if (fsuppressBS > 0) {
      // The echo of a backspace the engine sent itself.
      if (!key.down || wasHeld) {
        --fsuppressBS;
        VORN_ASSERT(fsuppressBS >= 0, "VornMain");
      }
      if (LogWants(logcat::KeySteps))
        DebugLogF(logcat::KeySteps, "continue: %s %d", Utf8FromCodePoint(ch).c_str(), fsuppressBS);
      handled = true;
    } else if (fchordMode && ChordPending()) {
      if (!key.down) DeleteLastSyllable();
      handled = true;
    }
  }

  const std::string chStr = KeysHidden() ? std::string() : Utf8FromCodePoint(ch);
  if (LogWants(logcat::Decisions)) {
    std::string cchStr = KeysHidden() ? std::string() : Utf8FromCodePoint(cch);
    DebugLogF(logcat::Decisions,
              "getSylStr: \"%s\", fMissedChars: %s, fnumKeysDown: %d,fmaxKeysDown: %d state : %d cch: %s %d",
              getSylStr(fCurrentChord).c_str(), KeysHidden() ? "" : fmissedChars.c_str(), fnumKeysDown, fmaxKeysDown,
              static_cast<int>(fsyllState), cchStr.c_str(), fmissedChordCount);
  }
  if (LogWants(logcat::KeySteps))
    DebugLogF(logcat::KeySteps, "begin %s \"%s\" fCharsDown: %s, fConsumedCharsDown: %s", DownStr(key.down),
              chStr.c_str(), BoolStr(wasHeld), BoolStr(fConsumedCharsDown[ek]));

  if (!handled) {
    const ePhonemeSubchord cls = SubChordOf(static_cast<char16_t>(ch));
    if (key.down)
      HandleChordPress(key, static_cast<char16_t>(ch), static_cast<char16_t>(cch), cls);
    else
      HandleChordRelease(key, static_cast<char16_t>(ch), cls, wasHeld);
  }

  if (LogWants(logcat::TypedChars))
    DebugLogF(logcat::TypedChars, "end %s %s fCharsDown: %s", DownStr(key.down), chStr.c_str(),
              BoolStr(fCharsDown[ek]));
  fCharsDown[ek] = key.down;
  if (!key.down) fConsumedCharsDown[ek] = false;
  std::string typed, report;
  if (fmapperMode && fPorts.mapper) {
    fPorts.mapper->UpdateTyped(fCharsDown.data(), ftesting, typed, report);
    if (!report.empty()) DebugLog(report, logcat::Decisions);
  }
  if (LogWants(logcat::RawTyping)) DebugLog("rawtyp: " + typed + "\"", logcat::RawTyping);
  if (fmapperMode && fPorts.mapper && key.down && !fPorts.mapper->TestPending()) fPorts.mapper->ProposeNextTest();
  fPorts.pump->Pump();
}

void TVornEngine::HandleChordPress(const TKeyPress& key, char16_t ch, char16_t cch, ePhonemeSubchord cls) {
  // A key of the same or an earlier part of the syllable starts a new one.
  if (cls == PHSC_LEFTCONS && IsDoneState(fsyllState)) ProcessPendingChord(false, false, false);
  if (cls == PHSC_LVOWELS && (fsyllState == SY_LVOWEL_DONE || fsyllState == SY_RH_VOWEL_DONE))
    ProcessPendingChord(false, false, false);
  if (cls == PHSC_RVOWELS && fsyllState == SY_RH_VOWEL_DONE) ProcessPendingChord(false, false, false);

  if (ch == ' ' && !fCurrentChord[PHSC_SPACE].empty() && fnumKeysDown == 0)
    ProcessPendingChord(true, true, false);
  else if (IsOtherPrintable(ch) || IsLatin1Letter(ch))
    EndPendingChordBefore(key);

  if ((ch == ' ' && fnumKeysDown > 0) || fCharsDown[' ']) fCurrentChord[PHSC_SPACE].assign(1, '*');
  if ((IsShiftVk(key.vk) && fnumKeysDown > 0) ||
      (!IsShiftVk(key.vk) && (fCharsDown[ShiftChar] || fCharsDown[LeftShiftChar] || fCharsDown[RightShiftChar])))
    fCurrentChord[PHSC_OTHER].assign(1, '^');

  if (cls <= PHSC_RHCONS && !fCharsDown[Slot(key.ch)]) {
    fCurrentChord[cls] += static_cast<char>(ch);
    ++fNumKeysDownSubChord[cls];
    fmissedChars += Utf8FromCodePoint(cch);
  }
  if (!fmapperMode) ProcLastKey(key, fisShiftDown);
}

void TVornEngine::HandleChordRelease(const TKeyPress& key, char16_t ch, ePhonemeSubchord cls, bool wasHeld) {
  if (wasHeld && fNumKeysDownSubChord[cls] > 0) --fNumKeysDownSubChord[cls];
  if (fConsumedCharsDown[Slot(key.ch)]) return;

  if (cls == PHSC_LEFTCONS && fNumKeysDownSubChord[cls] == 0) fsyllState = SY_LCDONE;
  if (cls == PHSC_LVOWELS && fNumKeysDownSubChord[cls] == 0) fsyllState = SY_LVOWEL_DONE;
  if (cls == PHSC_RVOWELS && fNumKeysDownSubChord[cls] == 0) fsyllState = SY_RH_VOWEL_DONE;

  if (fmapperMode || !freplaceOn) return;
  const bool endKey = (ch == ' ' && fCurrentChord[PHSC_SPACE].empty()) || ch == vk::Tab || ch == vk::Return;
  if (endKey || (cls == PHSC_RHCONS && fNumKeysDownSubChord[PHSC_RHCONS] == 0)) {
    if (wasHeld) ProcessPendingChord(endKey, ch == ' ', false);
  } else {
    if (IsDoneState(fsyllState) && cls != PHSC_RHCONS) updatePendingChord();
    if (LogWants(logcat::Decisions))
      DebugLogF(logcat::Decisions, "getSylStr: \"%s\", fnumKeysDown: %d, state : %d", getSylStr(fCurrentChord).c_str(),
                fnumKeysDown, static_cast<int>(fsyllState));
    // All keys of the syllable are up: it becomes a finished syllable.
    if (fnumKeysDown == 0 && IsDoneState(fsyllState) && HasCurrentSyllable()) PushSyllable();
  }
  if ((ch == vk::Tab || ch == vk::Return || IsShiftPseudoChar(ch)) && lastKeyPress.down && lastKeyPress.vk == key.vk &&
      lastKeyPress.ch == key.ch) {
    ProcLastKey(key, fisShiftDown);
    ConsumeSubChord(PHSC_OTHER);
  }
}

void TVornEngine::DeleteLastSyllable() {
  fmissedChars.clear();
  if (LogWants(logcat::KeySteps))
    DebugLogF(logcat::KeySteps, "deleting: %d chord \"%s\"", static_cast<int>(fPrevChords.size()),
              getSylStr(fCurrentChord).c_str());
  ConsumeSubChords();
  while (!HasCurrentSyllable() && !fPrevChords.empty()) PopSyllable();
  ConsumeSubChords();
  PopSyllable();
  if (LogWants(logcat::KeySteps))
    DebugLogF(logcat::KeySteps, "deleting2: %d chord \"%s\"", static_cast<int>(fPrevChords.size()),
              getSylStr(fCurrentChord).c_str());
  updatePendingChord();
  if (HasCurrentSyllable()) PushSyllable();
  UpdateHints();
}

// ---- syllable operations ---------------------------------------------------

void TVornEngine::ConsumeSubChord(ePhonemeSubchord cls) {
  if (cls == PHSC_SPACE) {
    if (!fCurrentChord[PHSC_SPACE].empty()) fConsumedCharsDown[' '] = fCharsDown[' '];
  } else {
    for (char c : fCurrentChord[cls]) fConsumedCharsDown[Slot(static_cast<unsigned char>(c))] =
        fCharsDown[Slot(static_cast<unsigned char>(c))];
  }
  fCurrentChord[cls].clear();
}

void TVornEngine::ConsumeSubChords() {
  for (int c = 0; c < PHSC_COUNT; ++c) ConsumeSubChord(static_cast<ePhonemeSubchord>(c));
}

void TVornEngine::ClearSubChords() {
  for (auto& s : fCurrentChord) s.clear();
  fNumKeysDownSubChord.fill(0);
}

void TVornEngine::ResetChord() {
  ConsumeSubChords();
  fPrevChords.clear();
  if (!fTestMode) fnumKeysDown = 0;
  fmaxKeysDown = 0;
}

bool TVornEngine::HasCurrentSyllable() const { return !getSylKeys(fCurrentChord).empty(); }

void TVornEngine::PushSyllable() {
  bool allValid = true;
  for (int c = PHSC_LEFTCONS; c <= PHSC_RHCONS; ++c) {
    bool ok = true;
    fCurrentChord[c] = sort_subchord(fCurrentChord[c], ok);
    allValid = allValid && ok;
  }
  // Keys that make no syllable are a misschord wherever the syllable ends
  // (a key let go, a Backspace), not an error out of the key road.
  if (!allValid) {
    HandleMissChord();
    return;
  }
  fPrevChords.push_back(fCurrentChord);
  ConsumeSubChords();
}

void TVornEngine::PopSyllable() {
  if (fPrevChords.empty()) return;
  fCurrentChord = fPrevChords.back();
  fPrevChords.pop_back();
}

std::string TVornEngine::PendingChordStr() const { return getFullChordStr(fCurrentChord, fPrevChords); }

void TVornEngine::ResetForScenario(bool chordMode) {
  fCharsDown.fill(false);
  fConsumedCharsDown.fill(false);
  fPrevChords.clear();
  fSettings->setAllowedMischords(0);
  ClearSubChords();
  fmissedChars.clear();
  fcurrent.clear();
  fsyllState = SY_READY;
  fchordMode = chordMode;
  fnumKeysDown = 0;
  fsuppressBS = 0;
}

}  // namespace vorn
