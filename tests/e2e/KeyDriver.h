// Presses keys as the physical keyboard would: through Xvfb's own keyboard
// device, so that the events do not come from XTest's device.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

#include <string>

namespace vorn::e2e {

class TKeyDriver {
public:
  explicit TKeyDriver(const std::string& display);
  ~TKeyDriver();
  TKeyDriver(const TKeyDriver&) = delete;
  TKeyDriver& operator=(const TKeyDriver&) = delete;

  // The key that carries keysym (by name, e.g. "a", "Tab") in the current layout.
  unsigned KeycodeOf(const std::string& keysymName);
  // The key at a place on the keyboard (XKB name, e.g. "AB01").
  unsigned KeycodeAt(const std::string& xkbName);

  void Press(unsigned keycode);
  void Release(unsigned keycode);
  void Tap(unsigned keycode);
  // Taps the keys of each character of text in order (letters, digits, space).
  void TypeKeys(const std::string& text);
  void Flush();
  // Plays a script of blank-separated steps: +NAME presses, -NAME releases,
  // tap:NAME does both, at:AB01 taps a place, type:TEXT taps the keys of a
  // text, wait:MS pauses. NAME is a keysym name. Throws on a bad step.
  void Play(const std::string& script);

  ::Display* Connection() const { return fDpy; }

private:
  void Send(unsigned keycode, bool down);
  ::Display* fDpy = nullptr;
  XDevice* fKeyboard = nullptr;
};

}  // namespace vorn::e2e
