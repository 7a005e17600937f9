#include "platform/x11/X11TextOutput.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

#include "common/Utf8.h"
#include "platform/x11/X11CrashGuard.h"

namespace vorn {

TX11TextOutput::TX11TextOutput(Display* dpy, TX11KeyIntake& intake)
    : fDpy(dpy), fIntake(intake), fSpares(dpy, intake.Keymap()) {}

void TX11TextOutput::RestoreSpareKeys() { fSpares.RestoreAll(); }

std::optional<TKeyStroke> TX11TextOutput::StrokeOf(char32_t c, bool asVirtualKey,
                                                   const std::function<void()>& pressPlanned) {
  const TX11Keymap& keymap = fIntake.Keymap();
  if (asVirtualKey) {
    for (unsigned kc = TX11Keymap::MinKeycode; kc <= TX11Keymap::MaxKeycode; ++kc)
      if (keymap.VirtualKey(kc) == c) return TKeyStroke{kc, false};
    return std::nullopt;
  }
  if (c == '\n') c = '\r';
  // A spare key may already mean something else on the server than in our
  // copy of the keymap: a lent key is only used through the spare pool.
  auto found = keymap.StrokeFor(c);
  if (found && !fSpares.Lends(found->keycode)) return found;
  return fSpares.StrokeFor(c, keymap.CapsLockOn(), pressPlanned);
}

void TX11TextOutput::Press(unsigned keycode, bool down) { XTestFakeKeyEvent(fDpy, keycode, down, CurrentTime); }

std::vector<unsigned> TX11TextOutput::LiftModifiers() {
  // The engine types in answer to keys the listener has already heard, so
  // its view of the held keys is current without asking the server.
  std::vector<unsigned> lifted;
  for (unsigned kc = TX11Keymap::MinKeycode; kc <= TX11Keymap::MaxKeycode; ++kc)
    if (fIntake.IsPhysicallyDown(kc) && fIntake.Keymap().IsHeldModifier(kc)) {
      Press(kc, false);
      lifted.push_back(kc);
    }
  return lifted;
}

void TX11TextOutput::PutBackModifiers(const std::vector<unsigned>& lifted) {
  if (lifted.empty()) return;
  // Only what the user still holds: a key let go meanwhile must not stick.
  XSync(fDpy, False);
  fIntake.SyncAndDrain();
  if (fIntake.HoldingBack()) return;  // we cannot know: better lifted than stuck
  std::vector<unsigned> pressed;
  for (unsigned kc : lifted)
    if (fIntake.IsPhysicallyDown(kc)) {
      Press(kc, true);
      pressed.push_back(kc);
    }
  XSync(fDpy, False);
  fIntake.SyncAndDrain();
  for (unsigned kc : pressed) {
    if (!fIntake.IsPhysicallyDown(kc)) Press(kc, false);
    else fPressedForUser.push_back(kc);
  }
}

void TX11TextOutput::KeyReleased(unsigned keycode) {
  // The user's release reaches the application; XTest's device must let go
  // of its own press too, or it keeps the key down and eats our next press.
  auto it = std::find(fPressedForUser.begin(), fPressedForUser.end(), keycode);
  if (it == fPressedForUser.end()) return;
  fPressedForUser.erase(it);
  Press(keycode, false);
  XFlush(fDpy);
}

void TX11TextOutput::SetShift(bool down) {
  const unsigned shiftKey = down ? fIntake.Keymap().ShiftKeycode() : fShiftDown;
  if (down == (fShiftDown != 0) || !shiftKey) return;
  Press(shiftKey, down);
  fShiftDown = down ? shiftKey : 0;
  TX11CrashGuard::SetSyntheticKeyDown(shiftKey, down);
}

void TX11TextOutput::Type(const TKeyStroke& stroke) {
  SetShift(stroke.shift);
  // The server drops a press of a key that is down: one the user still
  // holds (rolling into Space as a completion is typed) is let go first.
  if (fIntake.IsPhysicallyDown(stroke.keycode)) Press(stroke.keycode, false);
  Press(stroke.keycode, true);
  Press(stroke.keycode, false);
}

std::string TX11TextOutput::SendInputText(const std::string& text, bool asVirtualKeys) {
  std::string missing;
  if (text.empty()) return missing;
  fSpares.RestoreIdle();
  // Planned one stroke at a time, pressed in rounds: every spare a round
  // needs is mapped before the round's first key, so an application has
  // read all of the round's new mappings before it translates any of its
  // keys (Xlib forgets a mapping change that comes while it fetches another).
  std::vector<TKeyStroke> round;
  std::optional<std::vector<unsigned>> lifted;
  const std::function<void()> pressRound = [&] {
    if (round.empty()) return;
    if (!lifted) lifted = LiftModifiers();
    for (const TKeyStroke& stroke : round) Type(stroke);
    round.clear();
    fSpares.StrokesPressed();
  };
  const auto planOne = [&](char32_t c, bool asVirtualKey) {
    const std::optional<TKeyStroke> stroke = StrokeOf(c, asVirtualKey, pressRound);
    if (stroke) round.push_back(*stroke);
    else AppendUtf8(missing, c);
  };
  if (asVirtualKeys) {
    for (char16_t unit : Utf8ToUtf16(text)) planOne(unit, true);
  } else {
    ForEachCodePoint(text, [&](char32_t c) { planOne(c, false); });
  }
  pressRound();
  if (!lifted) return missing;
  SetShift(false);
  XFlush(fDpy);
  PutBackModifiers(*lifted);
  return missing;
}

}  // namespace vorn
