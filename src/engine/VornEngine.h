// The chord engine: the engine half of the main form. It drains the key
// queue, collects syllables into chords, types words, follows the word
// being typed in Completion Mode, and keeps the modes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/ChordNotation.h"
#include "engine/EnginePorts.h"
#include "engine/EngineState.h"
#include "engine/PasswordGuard.h"

namespace vorn {

class TReplacer;
class TVornSettings;

// How the program starts the engine (its command-line switches).
struct TEngineStart {
  bool mapperMode = false;  // the keyboard checker: keys are followed, no word is typed
  bool testMode = false;    // the developer's checks and log lines
};

// The modes a scenario run replaced, to be given back at its end.
struct TModesBeforeRun {
  bool chordMode = false;
  bool mapperMode = false;
};

class TVornEngine {
public:
  TVornEngine(const TEnginePorts& ports, TReplacer& replacer, TVornSettings& settings);

  // On, in the modes the program was started with: no key counted as held,
  // no key announced by the hook (the queued ones wait for the next), no
  // finished syllable kept. Nothing is shown or logged.
  void Start(const TEngineStart& start);
  TEngineState State() const;

  bool IsOn() const { return freplaceOn; }
  bool InChordMode() const { return fchordMode; }
  bool InOneWordMode() const { return foneWordMode; }
  bool InPasswordMode() const { return fpasswordModeON; }
  bool InScenarioRun() const { return ftesting; }
  // Whether the engine follows the keys the hook hears.
  bool IsProcessing() const { return fprocess; }
  // The hook told of keys that no tick has processed yet.
  bool KeysWaiting() const { return fkeysWaiting; }
  // A chord begun: keys of a syllable, or finished syllables, not yet typed.
  bool ChordPending() const;
  const std::string& CurrentWord() const { return fcurrent; }
  const std::array<std::string, 4>& PreviousWords() const { return fPrevious; }
  // Chord keys held, as counted; the count can be told to forget them.
  int KeysDown() const { return fnumKeysDown; }
  void ForgetKeysDown() { fnumKeysDown = 0; }

  // ---- main loop and notifications ----
  void tmWaitKeysTimer();
  void ProcessKeys();
  void KeysQueued();   // the hook's notification: keys are waiting
  void NotifyClick();  // mouse click, wheel turn or focus change
  void tmSpecialChordTimer();

  // ---- modes ----
  void SetChordMode(bool chordMode, bool showPopup);
  void ToggleChordMode();
  void SwitchOn();
  void SwitchOff(const std::string& message);
  void ToggleOnOff();
  void SetEditMode(bool editMode);
  void UpdateTabEscSwallow();
  // Tells the pipe which next keys Completion Mode would change.
  void UpdateCompletionEdits();
  void UpdateHints();
  // The engine goes off while a dialog that needs plain typing is open;
  // EndPlainTyping switches it back on when it was on before.
  bool BeginPlainTyping();
  void EndPlainTyping(bool wasOn);
  std::string ProposedWord() const;  // fcurrent, else the last previous word

  // ---- password guard ----
  // Asked by the hook when each key happens: the desktop says a secret is
  // typed, or the foreground title looks like a password prompt.
  bool PasswordBeingTyped();
  void SetPasswordMode(bool on, bool showMessage);

  // ---- text output ----
  void SendString(const std::string& text, bool asVirtualKeys);
  // Characters the output could not type: logged and shown, never counted as typed.
  void ReportUntypable(const std::string& missing);
  void SendBackSpaces(int n);
  void SendReplaceText(const std::string& oldText, const std::string& newText);
  // Text a key the application did not get would have typed there.
  void TypeAsTheKey(const std::string& text);
  // The key kept for an edit that did not come is typed as it was.
  void TypeKeptKey();

  // ---- key-level typing ----
  void ProcLastKey(const TKeyPress& key, bool isShift);  // Ctrl is fisCtrlDown
  bool CompleteWord(char16_t ch, bool isSpace);
  void PushPrevious(const std::string& text);
  void PopPrevious();
  void ReplaceWord(const std::string& oldText, const std::string& newText);
  void UpdateCompletion();
  void CancelHints();

  // ---- chords ----
  bool NextKeyPress(TKeyPress& key);
  void ConsumeSubChord(ePhonemeSubchord cls);
  void ConsumeSubChords();
  void ClearSubChords();
  void ResetChord();
  bool HasCurrentSyllable() const;
  void PushSyllable();
  void PopSyllable();
  std::string PendingChordStr() const;  // raises EMissChord
  bool processPosChord(bool& isPrefix, bool& prevSent, bool forceEnd);
  void updatePendingChord();
  void ProcessPendingChord(bool forceEnd, bool isSpace, bool again);
  void SendExpansion(const std::string& expansion);
  void FallBackToCompletion();
  void FallBackAndFollowMissedKeys();
  void EndPendingChordBefore(const TKeyPress& key);
  // The next letter typed starts a sentence and Fix Case is on.
  bool SentenceStartGetsCapital() const;
  bool DoSpecialChord(const std::string& chord);

  // Resets the key and chord state for a new scenario.
  void ResetForScenario(bool chordMode);
  // For a scenario run the engine hears scripted keys only, types into no
  // application, keeps the popups still and feeds no mapper; it begins in
  // Chord Mode. The end resets the key state and gives the modes back.
  TModesBeforeRun BeginScenarioRun();
  void EndScenarioRun(const TModesBeforeRun& before);
  // What came before the next key is forgotten: the previous words, the
  // misschords in a row and a word pending in the other mode.
  void ForgetWordHistory();

  // The text model and settings the engine works with; the scenario runner
  // lends it its own for a run.
  void UseTextModel(TReplacer& replacer, TVornSettings& settings);
  TReplacer& replacer() { return *fReplacer; }
  TVornSettings& settings() { return *fSettings; }
  TKeyPipe& keys() { return *fPorts.keys; }
  // Swallowing as the mode and Ctrl now say (after the engine was lent).
  void RecomputeSwallowing();

private:
  void HandleKeyEvent(TKeyPress& key);
  void FollowModifiers(const TKeyPress& key);
  void FollowSecretKey(const TKeyPress& key);
  void FollowUnheldKey(const TKeyPress& key);
  void ReconcileWithHook(const TKeyPress& key);
  void HandleChordPathKey(TKeyPress& key);
  void HandleChordPress(const TKeyPress& key, char16_t ch, char16_t cch, ePhonemeSubchord cls);
  void HandleChordRelease(const TKeyPress& key, char16_t ch, ePhonemeSubchord cls, bool wasHeld);
  void ForgetReleasedKey(const TKeyPress& key);
  void DeleteLastSyllable();
  void HandleMissChord();
  char16_t ShiftedChar(const TKeyPress& key) const;
  char32_t TypedChar(const TKeyPress& key) const;
  void ProcBackspace(const TKeyPress& key);
  void ProcTab(const TKeyPress& key);
  void ProcSpaceOrEnter(const TKeyPress& key, char16_t ch, bool isShift);
  void ProcEscape(const TKeyPress& key);
  void RejectOffer();  // Tab or Escape over an offer in Completion Mode
  void ProcSentenceEnd(char16_t ch);
  void ProcLetter(const TKeyPress& key, char32_t ch, bool isShift);
  void ProcOtherPrintable(char32_t ch);
  void ProcPunctuation(char16_t ch);
  void ProcNonPrintable(const TKeyPress& key, bool isShift);
  void ToggleOnOffFromKeys(char16_t otherKey, bool otherKeyReachedApp, bool tabReachedApp);
  void ShowHintMessage(const std::string& text, bool alert);
  bool KeysHidden() const { return fpasswordModeON; }

  TAnsiBoolArray fCharsDown{}, fConsumedCharsDown{};
  int fnumKeysDown = 0, fmaxKeysDown = 0;
  TSubChordArray fCurrentChord;
  std::array<int, PHSC_COUNT> fNumKeysDownSubChord{};
  TSyllableStack fPrevChords;
  eSyllState fsyllState = SY_READY;
  bool fisShiftDown = false, fisCtrlDown = false;
  std::string fmissedChars;
  int fsuppressBS = 0;
  bool fkeysWaiting = false, fclickPending = false, fprocess = true;
  bool fTestMode = false, fmapperMode = false, ftesting = false;
  bool freplaceOn = true, fchordMode = false, foneWordMode = false, feditMode = false,
       fpasswordModeON = false;
  int fmissedChordCount = 0;
  std::string fcurrent;
  std::string fkeptKey;  // the text of a key kept for an edit, until typed
  std::array<std::string, 4> fPrevious;
  bool tabSwallowed = false;
  bool WasOnBeforePassword = false;
  TKeyPress lastKeyPress{};

  TEnginePorts fPorts;
  TReplacer* fReplacer;
  TVornSettings* fSettings;
  TPasswordGuard fPasswordGuard;
  bool processingKeys = false;
  std::array<bool, 8> fSpecialChordPending{};  // indexed by TSpecialChordAction order
};

}  // namespace vorn
