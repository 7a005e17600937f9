// The engine's modes (on/off, Chord or Completion Mode, one word in the
// other mode, editing mode) and what it shows in the two hint popups.
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/HintKinds.h"
#include "engine/VornEngine.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

const char* ModeText(bool chordMode) { return chordMode ? "Chord Mode" : "Completion Mode"; }

}  // namespace

void TVornEngine::ShowHintMessage(const std::string& text, bool alert) {
  fPorts.hint->setPosition(false);
  if (alert)
    fPorts.hint->ShowAlert(text);
  else
    fPorts.hint->ShowWarn(text);
}

// Does nothing when the mode is unchanged. A request for Chord Mode while chords are off in
// settings only shows a warning and keeps Completion Mode.
void TVornEngine::SetChordMode(bool chordMode, bool showPopup) {
  if (chordMode == fchordMode) return;
  DebugLog(std::string("SetChordMode: ") + BoolStr(chordMode), logcat::Decisions);
  DebugLog(ModeText(chordMode), logcat::Decisions);
  if (chordMode && !fSettings->UseChords()) {
    ShowHintMessage("Chord Mode disabled in settings", false);
    return;
  }
  fchordMode = chordMode;
  fPorts.shell->SetModeText(ModeText(chordMode));
  // Printable keys are swallowed only in Chord Mode while Ctrl is up.
  fPorts.keys->SetSwallowPrintable(fchordMode && !fisCtrlDown);
  if (showPopup) ShowHintMessage(ModeText(chordMode), false);
  // Entering Chord Mode drops the characters not yet matched and leaves editing mode.
  if (chordMode) {
    fmissedChars.clear();
    feditMode = false;
  }
  UpdateTabEscSwallow();
}

// The switch is refused with an alert while the engine is off, and any chord in progress is reset
// either way.
void TVornEngine::ToggleChordMode() {
  if (freplaceOn) {
    SetChordMode(!fchordMode, true);
    ResetChord();
  } else {
    ShowHintMessage("Vorn is OFF", true);
  }
}

// Refused while a password is being typed. Otherwise the engine starts fresh: no current word, no
// chord, not in editing mode.
void TVornEngine::SwitchOn() {
  DebugLog("ReplOff", logcat::Decisions);
  if (fpasswordModeON) {
    ShowHintMessage("Vorn cannot be enabled when entering a password", true);
    return;
  }
  VORN_ASSERT(!freplaceOn, "VornMain");
  ShowHintMessage("Vorn ON", false);
  fPorts.shell->SetEnableChecked(true);
  freplaceOn = true;
  fPorts.shell->SetTrayTooltip("Vorn (ON)");
  feditMode = false;
  fcurrent.clear();
  ResetChord();
  fmissedChordCount = 0;
  UpdateTabEscSwallow();
}

void TVornEngine::SwitchOff(const std::string& message) {
  DebugLog("ReplOff", logcat::Decisions);
  VORN_ASSERT(freplaceOn, "VornMain");
  if (!message.empty()) ShowHintMessage(message, false);
  fPorts.shell->SetEnableChecked(false);
  freplaceOn = false;
  fPorts.shell->SetTrayTooltip("Vorn (OFF)");
  fPorts.predHint->SetText("");
  // Cleared here because SetChordMode below returns at once when the engine is already in
  // Completion Mode, and then would not update Tab and Esc swallowing.
  fPorts.keys->SetSwallowTabEsc(false);
  SetChordMode(false, false);  // the engine always comes back in Completion Mode
  ResetChord();
  fmissedChordCount = 0;
}

void TVornEngine::ToggleOnOff() {
  if (freplaceOn)
    SwitchOff("Vorn OFF");
  else
    SwitchOn();
}

// Ignored in password mode. The message shows only when the mode actually changes. Entering
// editing mode cancels both offers and forgets the previous words and the pending capital.
void TVornEngine::SetEditMode(bool editMode) {
  if (fpasswordModeON) return;
  if (editMode) {
    if (!feditMode && freplaceOn && fSettings->CompletionEnabled()) ShowHintMessage("In editing mode", false);
    // The word being typed is dropped only when a completion was on offer for it.
    if (!fReplacer->replace().empty()) {
      fReplacer->CancelCompletion();
      fcurrent.clear();
    }
    fReplacer->CancelSeqCompletion();
    fPorts.predHint->SetText("");
    for (auto& p : fPrevious) p.clear();
    fReplacer->setLastCharType(LC_LAST_OTHER);
    fReplacer->setNextUpperCase(false);
  } else if (feditMode && freplaceOn && fSettings->CompletionEnabled()) {
    ShowHintMessage("Editing mode off", false);
  }
  feditMode = editMode;
  UpdateTabEscSwallow();
  fPorts.hint->setPosition(false);
}

// Tab and Esc are swallowed only while there is a completion offer, or a chord pending in Chord
// Mode, and the engine is on and not in editing mode.
void TVornEngine::UpdateTabEscSwallow() {
  const bool chordPending = fchordMode && ChordPending();
  fPorts.keys->SetSwallowTabEsc((!fReplacer->replace().empty() || chordPending) && freplaceOn && !feditMode);
  UpdateCompletionEdits();
}

void TVornEngine::UpdateCompletionEdits() {
  const bool following = !fchordMode && freplaceOn && !fmapperMode && !ftesting && !fpasswordModeON;
  // Either predicted words wait and no word has been started, or a completion is offered for the
  // word being typed.
  const bool offerTaken = (!fReplacer->seqStr().empty() && fcurrent.empty()) ||
                          (fSettings->CompletionEnabled() && !fReplacer->replace().empty() && !fcurrent.empty());
  // Nothing is typed yet and the next letter starts a sentence that gets a capital.
  const bool capital = !feditMode && fcurrent.empty() && SentenceStartGetsCapital();
  // A punctuation mark may take the offer, the blank before it or get one
  // after it: kept whatever comes, it is typed as it was when nothing does.
  fPorts.keys->SetCompletionEdits(following && offerTaken, following && capital, following);
}

void TVornEngine::RecomputeSwallowing() {
  fPorts.keys->SetSwallowPrintable(fchordMode && !fisCtrlDown);
  UpdateTabEscSwallow();
}

// Shows nothing during tests or while off. Swallowing is refreshed between the two popups because
// it depends on the completion offer just shown.
void TVornEngine::UpdateHints() {
  if (ftesting || !freplaceOn) return;
  IHintPopup& hint = *fPorts.hint;
  hint.setPosition(false);
  hint.setReplaceType(fReplacer->replaceType());
  hint.setTextMode(fReplacer->textMode());
  hint.SetText(fReplacer->text());
  UpdateTabEscSwallow();
  IHintPopup& pred = *fPorts.predHint;
  pred.setPosition(true);
  pred.setReplaceType(RT_SEQ);
  pred.setTextMode(TM_REPLACE);
  pred.SetText(fReplacer->seqStr());
}

// Returns whether the engine was on, for EndPlainTyping, which switches it back on only if it is
// still off by then.
bool TVornEngine::BeginPlainTyping() {
  const bool wasOn = freplaceOn;
  if (wasOn) SwitchOff("Vorn OFF");
  return wasOn;
}

void TVornEngine::EndPlainTyping(bool wasOn) {
  if (wasOn && !freplaceOn) SwitchOn();
}

// The word being typed, or the last finished word when nothing is typed yet.
std::string TVornEngine::ProposedWord() const { return fcurrent.empty() ? fPrevious[0] : fcurrent; }

// ---- password guard ----------------------------------------------------------

bool TVornEngine::PasswordBeingTyped() {
  return fPorts.windows->DesktopSaysPassword() ||
         fPasswordGuard.TitleMatches(fSettings->PasswordTitleRegex(), fPorts.windows->GetForegroundTitle());
}

// Each direction does nothing if the mode is already set. On leaving, the engine comes back on
// only if it was on when the password began.
void TVornEngine::SetPasswordMode(bool on, bool showMessage) {
  if (on) {
    if (fpasswordModeON) return;
    fpasswordModeON = true;
    fReplacer->setTypingPassword(true);
    WasOnBeforePassword = freplaceOn;
    if (freplaceOn) SwitchOff(showMessage ? "Vorn OFF (Disabled in this window)" : "");
  } else {
    if (!fpasswordModeON) return;
    fpasswordModeON = false;
    fReplacer->setTypingPassword(false);
    if (WasOnBeforePassword) {
      SwitchOn();
      // Set directly rather than through SetEditMode, so no message is shown and the previous
      // words are kept.
      feditMode = true;
      UpdateTabEscSwallow();
    }
  }
}

}  // namespace vorn
