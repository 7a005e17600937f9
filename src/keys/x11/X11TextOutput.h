// Types text into the focused window with XTest on the live keymap. A
// character no key carries is typed through a spare keycode that is mapped
// to it for the moment; spare keys go back to nothing once idle and at exit.
// Our own events come back only through XTest's device, which the listener
// ignores: injected backspaces do not come back.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "keys/Platform.h"
#include "keys/x11/X11KeyIntake.h"

namespace vorn {

class TX11TextOutput : public ITextOutput {
public:
  TX11TextOutput(Display* dpy, TX11KeyIntake& intake);
  ~TX11TextOutput() override;
  TX11TextOutput(const TX11TextOutput&) = delete;
  TX11TextOutput& operator=(const TX11TextOutput&) = delete;

  void SendInputText(const std::string& text, bool asVirtualKeys) override;
  bool InjectedBackspacesComeBack() const override { return false; }

  // A physical release heard by the listener.
  void KeyReleased(unsigned keycode);

  // Maps every spare key back to nothing.
  void RestoreSpareKeys();

private:
  using TClock = std::chrono::steady_clock;
  struct TSpare {
    unsigned keycode = 0;
    TKeysym keysym = 0;  // 0 while unmapped
    TClock::time_point lastUse{};
  };
  struct TStroke {
    unsigned keycode = 0;
    bool shift = false;
  };

  bool StrokeOf(char32_t c, bool asVirtualKey, TStroke& stroke);
  unsigned SpareFor(TKeysym keysym);
  bool IsSpare(unsigned keycode) const;
  void MapSpare(TSpare& spare, TKeysym keysym);
  void RestoreIdleSpares();
  void Press(unsigned keycode, bool down);
  std::vector<unsigned> LiftModifiers();
  void PutBackModifiers(const std::vector<unsigned>& lifted);

  Display* fDpy;
  TX11KeyIntake& fIntake;
  std::vector<TSpare> fSpares;
  unsigned fShiftDown = 0;
  std::vector<unsigned> fPressedForUser;  // modifiers we pressed again for the user
};

}  // namespace vorn
