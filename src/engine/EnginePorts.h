// Everything the engine and the application ask of the world outside them,
// in one place: a back end (src/platform) implements the platform's part,
// the Qt application the shell, popups, timers and pump, and the headless
// stand-ins (src/session) all of it for tests, tools and benchmarks.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/HintKinds.h"
#include "keys/KeyPipe.h"

namespace vorn {

// ---- the platform: text output, window questions, keyboard, time ----

class ITextOutput {
public:
  virtual ~ITextOutput() = default;
  // Types UTF-8 text into the focused window; '\b' is a Backspace key.
  // Returns the characters it could not type, in order ("" when none).
  virtual std::string SendInputText(const std::string& text, bool asVirtualKeys) = 0;
  // Whether injected Backspaces come back through the key queue (then the
  // engine counts them in fsuppressBS; otherwise it must not).
  virtual bool InjectedBackspacesComeBack() const = 0;
};

class IWindowQueries {
public:
  virtual ~IWindowQueries() = default;
  virtual std::string GetForegroundTitle() = 0;  // UTF-8, at most 512 characters
  // True when the focused window differs from the one seen at the last call.
  virtual bool CheckFocusChange() = 0;
  // Screen position of the text caret, or of the mouse pointer when unknown.
  virtual void GetCaretScreenPos(int& x, int& y) = 0;
  // Whether the desktop says a secret is typed now: the keyboard held by
  // another program, the screen locked, or a password field focused.
  virtual bool DesktopSaysPassword() = 0;
};

class IKeyboardState {
public:
  virtual ~IKeyboardState() = default;
  // The character the key gives with only Shift held; 0 unless exactly one.
  virtual char16_t ShiftedChar(const TKeyPress& key) = 0;
  virtual bool CapsLockOn() = 0;
};

class IClock {
public:
  virtual ~IClock() = default;
  virtual uint32_t TickMs() = 0;  // milliseconds, wraps at 2^32
};

class IMessagePump {
public:
  virtual ~IMessagePump() = default;
  virtual void Pump() = 0;  // let pending events run once
};

// A single-shot or repeating timer whose interval its owner fixed.
class ITimer {
public:
  virtual ~ITimer() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool Enabled() const = 0;
};

// ---- the hint popups ----

class IHintPopup {
public:
  virtual ~IHintPopup() = default;
  virtual void SetText(const std::string& t) = 0;
  virtual void ShowWarn(const std::string& t) = 0;
  virtual void ShowAlert(const std::string& t) = 0;
  virtual void setPosition(bool isAlternate) = 0;
  virtual void setTextMode(eTextMode m) = 0;
  virtual eTextMode textMode() const = 0;
  virtual void setReplaceType(eReplaceType t) = 0;
  virtual eReplaceType replaceType() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // Look, set by ApplySettings.
  virtual void setShortHints(bool v) = 0;
  virtual void setFontSize(int v) = 0;
  virtual void setTransparency(uint8_t v) = 0;
  virtual void setHintAtBottom(bool v) = 0;
  virtual void setEnableTransparentEffects(bool v) = 0;
  virtual void setMonochrome(bool v) = 0;
};

// ---- the application shell ----

enum class TShellAction {
  ShowShortcutHelp, OpenUserGuide, AddCustomDictionary, OpenCustomDictionary,
  ChordList, AddChord, Options
};

class IEngineShell {
public:
  virtual ~IEngineShell() = default;
  virtual void RunAction(TShellAction action) = 0;
  virtual void SetModeText(const std::string& text) = 0;  // status bar, first panel
  virtual void SetTrayTooltip(const std::string& text) = 0;
  virtual void SetEnableChecked(bool checked) = 0;
};

// The keyboard mapper as the key processing sees it (mapper mode only).
class IMapperFeed {
public:
  virtual ~IMapperFeed() = default;
  virtual void UpdateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                           std::string& reportText) = 0;
  virtual bool TestPending() const = 0;
  virtual void ProposeNextTest() = 0;
};

// The window that had the foreground, to give it back when ours hides.
class IForeground {
public:
  virtual ~IForeground() = default;
  virtual uintptr_t ForegroundWindow() = 0;  // 0 when none
  virtual void GiveForegroundTo(uintptr_t window) = 0;
};

// ---- a back end, as the application drives it from its event loop ----

// The back end cannot work here; the message names what is missing.
class EBackEndUnavailable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Hears the keys (giving them to the key pipe it was made with), holds and
// types them, answers the window questions.
class IBackEnd {
public:
  virtual ~IBackEnd() = default;
  // Descriptors to watch for reading; when one is readable, call Drain().
  virtual std::vector<int> WatchedFds() const = 0;
  virtual void Drain() = 0;
  // Every 100 ms while the event loop goes round: a back end with a watchdog
  // tells it that Vorn answers.
  virtual void KeepAlive() = 0;
  // Called when the back end had to let the keyboard go because Vorn did not
  // answer, and holds it again (WatchedFds may have changed).
  virtual void OnKeyboardLetGo(std::function<void()> callback) = 0;
  // While ownPopup answers yes the keyboard is held by a menu of ours.
  virtual void KnowOwnPopups(std::function<bool()> ownPopup) = 0;
  virtual ITextOutput& TextOutput() = 0;
  virtual IWindowQueries& Windows() = 0;
  virtual IKeyboardState& Keyboard() = 0;
  virtual IForeground& Foreground() = 0;
  virtual IKeyHold& Hold() = 0;
};

// What a back end gives the application: the platform's services and the
// pipe its keys go into (the widget tests give headless ones).
struct TBackEndPorts {
  ITextOutput* output = nullptr;
  IWindowQueries* windows = nullptr;
  IKeyboardState* keyboard = nullptr;
  IForeground* foreground = nullptr;
  TKeyPipe* keys = nullptr;  // where the back end gives the keys it hears
  IKeyHold* hold = nullptr;  // the back end's hold, following what the engine swallows; may be none
  // Hints the desktop draws for the back end (the input-method panel's);
  // none: Vorn's own popup windows.
  IHintPopup* hint = nullptr;
  IHintPopup* predHint = nullptr;
  // The back end reaches native Wayland applications too (no notice that
  // only X11 ones are within reach).
  bool reachesWayland = false;
};

// ---- all of them, as the engine gets them ----

// Everything outside the engine that it talks to; none of it is owned.
struct TEnginePorts {
  ITextOutput* output = nullptr;
  IWindowQueries* windows = nullptr;
  IKeyboardState* keyboard = nullptr;
  IHintPopup* hint = nullptr;      // fHint: completion hint and all messages
  IHintPopup* predHint = nullptr;  // fPredHint: predicted words
  IEngineShell* shell = nullptr;
  IMessagePump* pump = nullptr;
  ITimer* specialChordTimer = nullptr;  // tmSpecialChord, 200 ms, single shot
  IMapperFeed* mapper = nullptr;     // mapper mode only
  TKeyPipe* keys = nullptr;          // where the keys come from, and what is swallowed
};

}  // namespace vorn
