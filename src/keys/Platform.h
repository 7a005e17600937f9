// What the engine asks of the platform. The X11 back end implements these;
// the headless versions in tests/support drive the tests.
#pragma once
#include <cstdint>
#include <string>

#include "keys/VornGetKeys.h"

namespace vorn {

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

}  // namespace vorn
