// Keycodes the layout leaves empty, lent for a moment to characters no key
// carries. An application translates a key with the mapping it holds when it
// reads the key, which may already be a newer one: a spare is given a new
// character only once the keys typed on it have had time to be read.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "keys/x11/X11Keymap.h"

namespace vorn {

class TX11SparePool {
public:
  // dpy is the connection that types; keymap is the listener's live copy,
  // whose reloads tell that the layout may have changed.
  TX11SparePool(Display* dpy, const TX11Keymap& keymap);
  ~TX11SparePool();
  TX11SparePool(const TX11SparePool&) = delete;
  TX11SparePool& operator=(const TX11SparePool&) = delete;

  // The spare key and Shift state that type c now, with Caps Lock as given;
  // empty when the layout leaves no key free. May wait for a spare to settle.
  std::optional<TKeyStroke> StrokeFor(char32_t c, bool capsLock);
  // A key of the pool was just pressed.
  void Pressed(unsigned keycode);
  // Whether the key carries a character we gave it (the listener's copy
  // of the keymap may show an older one).
  bool Lends(unsigned keycode) const;

  // Maps spare keys back to nothing: those idle for a while, or all.
  void RestoreIdle();
  void RestoreAll();

private:
  using TClock = std::chrono::steady_clock;
  struct TSpare {
    unsigned keycode = 0;
    TKeysym lower = 0;  // 0 while unmapped
    TKeysym upper = 0;
    TClock::time_point lastPress{};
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
};

}  // namespace vorn
