#include "keys/x11/X11TextOutput.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

#include "common/Utf8.h"
#include "keys/x11/X11CrashGuard.h"

namespace vorn {

namespace {

constexpr size_t kMaxSpares = 32;
// Long enough for every application to have read a character typed on a
// spare key before the key means something else or nothing again.
constexpr std::chrono::seconds kSpareIdle{2};

}  // namespace

TX11TextOutput::TX11TextOutput(Display* dpy, TX11KeyIntake& intake) : fDpy(dpy), fIntake(intake) {
  for (unsigned kc : fIntake.Keymap().SpareKeycodes()) {
    if (fSpares.size() == kMaxSpares) break;
    fSpares.push_back(TSpare{kc, 0, {}});
  }
}

TX11TextOutput::~TX11TextOutput() { RestoreSpareKeys(); }

void TX11TextOutput::MapSpare(TSpare& spare, TKeysym keysym) {
  KeySym syms[2] = {KeySym(keysym), KeySym(keysym)};
  TX11CrashGuard::SetSpareMapped(spare.keycode, keysym != 0);
  XChangeKeyboardMapping(fDpy, int(spare.keycode), 2, syms, 1);
  spare.keysym = keysym;
}

void TX11TextOutput::RestoreSpareKeys() {
  for (TSpare& s : fSpares)
    if (s.keysym) MapSpare(s, 0);
  XFlush(fDpy);
}

void TX11TextOutput::RestoreIdleSpares() {
  const auto now = TClock::now();
  for (TSpare& s : fSpares)
    if (s.keysym && now - s.lastUse > kSpareIdle) MapSpare(s, 0);
}

unsigned TX11TextOutput::SpareFor(TKeysym keysym) {
  if (fSpares.empty()) return 0;
  auto it = std::find_if(fSpares.begin(), fSpares.end(), [&](const TSpare& s) { return s.keysym == keysym; });
  if (it == fSpares.end()) {
    it = std::min_element(fSpares.begin(), fSpares.end(),
                          [](const TSpare& a, const TSpare& b) { return a.lastUse < b.lastUse; });
    MapSpare(*it, keysym);
  }
  it->lastUse = TClock::now();
  return it->keycode;
}

bool TX11TextOutput::StrokeOf(char32_t c, bool asVirtualKey, TStroke& stroke) {
  const TX11Keymap& keymap = fIntake.Keymap();
  if (asVirtualKey) {
    for (unsigned kc = TX11Keymap::MinKeycode; kc <= TX11Keymap::MaxKeycode; ++kc)
      if (keymap.VirtualKey(kc) == c) {
        stroke = TStroke{kc, false};
        return true;
      }
    return false;
  }
  if (c == '\n') c = '\r';
  // A spare key may already mean something else on the server than in our
  // copy of the keymap: spare keys are only used through the spare pool.
  auto found = keymap.StrokeFor(c);
  if (found && !IsSpare(found->keycode)) {
    stroke = TStroke{found->keycode, found->shift};
    return true;
  }
  const TKeysym keysym = CharToKeysym(c);
  if (!keysym) return false;
  stroke = TStroke{SpareFor(keysym), false};
  return stroke.keycode != 0;
}

bool TX11TextOutput::IsSpare(unsigned keycode) const {
  return std::any_of(fSpares.begin(), fSpares.end(), [&](const TSpare& s) { return s.keycode == keycode; });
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

void TX11TextOutput::SendInputText(const std::string& text, bool asVirtualKeys) {
  if (text.empty()) return;
  RestoreIdleSpares();
  std::vector<TStroke> strokes;
  if (asVirtualKeys) {
    for (char16_t unit : Utf8ToUtf16(text)) {
      TStroke s;
      if (StrokeOf(unit, true, s)) strokes.push_back(s);
    }
  } else {
    ForEachCodePoint(text, [&](char32_t c) {
      TStroke s;
      if (StrokeOf(c, false, s)) strokes.push_back(s);
    });
  }
  if (strokes.empty()) return;

  const std::vector<unsigned> lifted = LiftModifiers();

  const unsigned shiftKey = fIntake.Keymap().ShiftKeycode();
  for (const TStroke& s : strokes) {
    const bool wantShift = s.shift && shiftKey;
    if (wantShift != (fShiftDown != 0)) {
      Press(shiftKey, wantShift);
      fShiftDown = wantShift ? shiftKey : 0;
      TX11CrashGuard::SetSyntheticKeyDown(shiftKey, wantShift);
    }
    Press(s.keycode, true);
    Press(s.keycode, false);
  }
  if (fShiftDown) {
    Press(fShiftDown, false);
    TX11CrashGuard::SetSyntheticKeyDown(fShiftDown, false);
    fShiftDown = 0;
  }
  XFlush(fDpy);
  PutBackModifiers(lifted);
}

}  // namespace vorn
