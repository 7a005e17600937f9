// Keycodes the layout leaves empty, lent for a moment to characters no key
// carries. An application translates a key with the mapping it holds when it
// reads the key, which may already be a newer one, and Xlib loses a mapping
// change that arrives while it fetches an earlier one: the mapping changes
// only once the keys typed since the last change have had time to be read.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/x11/X11Keymap.h"

namespace vorn {

class TX11SparePool {
public:
  // dpy is the connection that types; keymap is the listener's live copy,
  // whose reloads tell that the layout may have changed.
  TX11SparePool(Display* dpy, const TX11Keymap& keymap);
  ~TX11SparePool();
  TX11SparePool(const TX11SparePool&) = delete;
  TX11SparePool& operator=(const TX11SparePool&) = delete;

  // The spare key and Shift state that type c, with Caps Lock as given, from
  // now on; empty when the layout leaves no key free. The stroke counts as
  // typed now. When a spare must be mapped anew while keys typed a moment
  // ago may still be read, pressPlanned types the strokes planned so far
  // and the pool waits for them to settle.
  std::optional<TKeyStroke> StrokeFor(char32_t c, bool capsLock, const std::function<void()>& pressPlanned);
  // Whether the key carries a character we gave it (the listener's copy
  // of the keymap may show an older one).
  bool Lends(unsigned keycode) const;

  // The strokes planned so far have been pressed.
  void StrokesPressed() { fPressedSinceMapping = true; }

  // Maps spare keys back to nothing: those idle for a while, or all.
  void RestoreIdle();
  void RestoreAll();

private:
  using TClock = std::chrono::steady_clock;
  struct TSpare {
    unsigned keycode = 0;
    TKeysym lower = 0;  // 0 while unmapped
    TKeysym upper = 0;
    TClock::time_point lastUse{};
  };

  // Takes the keys a new layout gave a symbol out of the pool and adds the
  // keys it left empty.
  void RefreshIfLayoutChanged();
  TSpare& Borrow();
  void Map(TSpare& spare, TKeysym lower, TKeysym upper);
  bool Contains(unsigned keycode) const;

  Display* fDpy;
  const TX11Keymap& fKeymap;
  std::optional<uint64_t> fKeymapSeen;
  std::vector<TSpare> fSpares;
  TClock::time_point fLastMapping{};
  bool fPressedSinceMapping = false;
};

}  // namespace vorn
