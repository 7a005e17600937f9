// Presses keys as the physical keyboard would: through Xvfb's own keyboard
// device, so that the events do not come from XTest's device.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

#include <string>
#include <vector>

namespace vorn::e2e {

// One key event of a script.
struct TKeyEvent {
  unsigned keycode = 0;
  bool press = false;
  bool operator==(const TKeyEvent&) const = default;
};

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
  void Flush();
  // Plays a script of blank-separated steps: +NAME presses, -NAME releases,
  // tap:NAME does both, at:AB01 taps a place, type:TEXT taps the keys of a
  // text, wait:MS pauses. NAME is a keysym name, or at:PLACE (a key of the
  // keyboard whatever the layout puts on it). Throws on a bad step.
  // Between pauses the events go out together, as fast as the server takes them.
  void Play(const std::string& script);
  // The key events a script plays, in order.
  std::vector<TKeyEvent> EventsOf(const std::string& script);

  ::Display* Connection() const { return fDpy; }

private:
  // A key event, or a pause (keycode 0) of waitMs.
  struct TStep {
    TKeyEvent event;
    int waitMs = 0;
  };
  std::vector<TStep> Parse(const std::string& script);
  unsigned KeyOf(const std::string& name);
  void Send(unsigned keycode, bool down);
  ::Display* fDpy = nullptr;
  XDevice* fKeyboard = nullptr;
};

}  // namespace vorn::e2e
