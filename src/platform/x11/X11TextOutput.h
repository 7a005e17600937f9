// Types text into the focused window with XTest on the live keymap, one
// stroke after the other. A character no key carries is typed through a
// spare keycode mapped to it for the moment (X11SparePool).
// Our own events come back only through XTest's device, which the listener
// ignores: injected backspaces do not come back.
#pragma once
#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EnginePorts.h"
#include "platform/x11/X11KeyIntake.h"
#include "platform/x11/X11SparePool.h"

namespace vorn {

class TX11TextOutput : public ITextOutput {
public:
  TX11TextOutput(Display* dpy, TX11KeyIntake& intake);
  TX11TextOutput(const TX11TextOutput&) = delete;
  TX11TextOutput& operator=(const TX11TextOutput&) = delete;

  // Returns the characters it could not type (no key, no spare key for them).
  std::string SendInputText(const std::string& text, bool asVirtualKeys) override;
  bool InjectedBackspacesComeBack() const override { return false; }

  // A physical release heard by the listener.
  void KeyReleased(unsigned keycode);

  // Maps every spare key back to nothing.
  void RestoreSpareKeys();

private:
  std::optional<TKeyStroke> StrokeOf(char32_t c, bool asVirtualKey, const std::function<void()>& pressPlanned);
  void Type(const TKeyStroke& stroke);
  void SetShift(bool down);
  void Press(unsigned keycode, bool down);
  std::vector<unsigned> LiftModifiers();
  void PutBackModifiers(const std::vector<unsigned>& lifted);

  Display* fDpy;
  TX11KeyIntake& fIntake;
  TX11SparePool fSpares;
  unsigned fShiftDown = 0;
  std::vector<unsigned> fPressedForUser;  // modifiers we pressed again for the user
};

}  // namespace vorn
