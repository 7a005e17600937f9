#include "platform/x11/X11SparePool.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <thread>

#include "platform/x11/X11CrashGuard.h"

namespace vorn {

namespace {

// Long enough for every application to have read a character typed on a
// spare key before the key means nothing again.
constexpr std::chrono::seconds kSpareIdle{2};
// How long the keys typed on a spare, or typed after a change of the
// mapping, may take to be read and translated by the application: the
// mapping changes again only after that. On busy cores applications read
// their keys late (100 ms gave a wrong letter now and then); the wait comes
// once per round of spares, so a long one costs little.
constexpr std::chrono::milliseconds kSpareSettle{300};

// The server's keysyms of every keycode, as the core protocol shows them.
class TCoreMapping {
public:
  explicit TCoreMapping(Display* dpy) {
    XDisplayKeycodes(dpy, &fMin, &fMax);
    fSyms = XGetKeyboardMapping(dpy, KeyCode(fMin), fMax - fMin + 1, &fPerKeycode);
  }
  ~TCoreMapping() {
    if (fSyms) XFree(fSyms);
  }
  TCoreMapping(const TCoreMapping&) = delete;
  TCoreMapping& operator=(const TCoreMapping&) = delete;

  int Min() const { return fMin; }
  int Max() const { return fSyms ? fMax : fMin - 1; }
  bool IsEmpty(unsigned keycode) const { return CarriesOnly(keycode, NoSymbol, NoSymbol); }
  // Every keysym of the key is one of the two (a key of one group shows its
  // keysyms again in the second group's places).
  bool CarriesOnly(unsigned keycode, KeySym a, KeySym b) const {
    if (!fSyms || int(keycode) < fMin || int(keycode) > fMax) return false;
    const KeySym* syms = fSyms + (int(keycode) - fMin) * fPerKeycode;
    return std::all_of(syms, syms + fPerKeycode, [&](KeySym s) { return s == NoSymbol || s == a || s == b; });
  }

private:
  int fMin = 0, fMax = 0, fPerKeycode = 0;
  KeySym* fSyms = nullptr;
};

}  // namespace

TX11SparePool::TX11SparePool(Display* dpy, const TX11Keymap& keymap) : fDpy(dpy), fKeymap(keymap) {}

TX11SparePool::~TX11SparePool() { RestoreAll(); }

void TX11SparePool::Map(TSpare& spare, TKeysym lower, TKeysym upper) {
  // A lower and upper case pair makes the server give the key the
  // alphabetic type, on which Caps Lock chooses the level: the application
  // then does not change the case again.
  KeySym syms[2] = {KeySym(lower), KeySym(upper)};
  TX11CrashGuard::SetSpareMapped(spare.keycode, lower != 0);
  XChangeKeyboardMapping(fDpy, int(spare.keycode), 2, syms, 1);
  spare.lower = lower;
  spare.upper = upper;
  fLastMapping = TClock::now();
  fPressedSinceMapping = false;
}

void TX11SparePool::RefreshIfLayoutChanged() {
  if (fKeymapSeen == fKeymap.Generation()) return;
  fKeymapSeen = fKeymap.Generation();
  // Asked on the connection that maps the spares, the answer already holds
  // our own changes; the listener's copy may lag behind them.
  const TCoreMapping mapping(fDpy);
  std::vector<TSpare> kept;
  for (TSpare& s : fSpares) {
    if (s.lower && mapping.CarriesOnly(s.keycode, s.lower, s.upper)) {
      kept.push_back(s);
      continue;
    }
    if (s.lower) TX11CrashGuard::SetSpareMapped(s.keycode, false);  // ours no longer
    if (mapping.IsEmpty(s.keycode)) kept.push_back(TSpare{s.keycode, 0, 0, s.lastUse});
  }
  for (int kc = std::max(mapping.Min(), TX11Keymap::MinKeycode); kc <= std::min(mapping.Max(), TX11Keymap::MaxKeycode);
       ++kc)
    if (!Contains(unsigned(kc)) && mapping.IsEmpty(unsigned(kc))) kept.push_back(TSpare{unsigned(kc), 0, 0, {}});
  fSpares = std::move(kept);
}

bool TX11SparePool::Contains(unsigned keycode) const {
  return std::any_of(fSpares.begin(), fSpares.end(), [&](const TSpare& s) { return s.keycode == keycode; });
}

bool TX11SparePool::Lends(unsigned keycode) const {
  return std::any_of(fSpares.begin(), fSpares.end(), [&](const TSpare& s) { return s.keycode == keycode && s.lower; });
}

TX11SparePool::TSpare& TX11SparePool::Borrow() {
  // An empty spare first, else the one whose last key is oldest.
  return *std::min_element(fSpares.begin(), fSpares.end(), [](const TSpare& a, const TSpare& b) {
    return std::make_pair(a.lower != 0, a.lastUse) < std::make_pair(b.lower != 0, b.lastUse);
  });
}

std::optional<TKeyStroke> TX11SparePool::StrokeFor(char32_t c, bool capsLock,
                                                   const std::function<void()>& pressPlanned) {
  const TKeysym keysym = CharToKeysym(c);
  if (!keysym) return std::nullopt;
  RefreshIfLayoutChanged();
  if (fSpares.empty()) return std::nullopt;
  KeySym lower = NoSymbol, upper = NoSymbol;
  XConvertCase(KeySym(keysym), &lower, &upper);
  const bool cased = lower != upper;
  if (!cased) lower = upper = KeySym(keysym);
  auto it = std::find_if(fSpares.begin(), fSpares.end(), [&](const TSpare& s) { return s.lower == lower; });
  TSpare& spare = it != fSpares.end() ? *it : Borrow();
  if (spare.lower != lower) {
    // Not while an application may still read a key typed on this spare, nor
    // while it may be fetching our last change for keys typed since: Xlib
    // forgets a change that comes in meanwhile.
    const auto now = TClock::now();
    if ((spare.lower && now - spare.lastUse < kSpareSettle) ||
        (fPressedSinceMapping && now - fLastMapping < kSpareSettle)) {
      pressPlanned();
      XSync(fDpy, False);
      std::this_thread::sleep_for(kSpareSettle);
    }
    Map(spare, lower, upper);
  }
  spare.lastUse = TClock::now();
  // Caps Lock gives the capital on an alphabetic key, and Shift undoes it.
  const bool wantUpper = cased && keysym == upper;
  return TKeyStroke{spare.keycode, cased && wantUpper != capsLock};
}

void TX11SparePool::RestoreIdle() {
  const auto now = TClock::now();
  if (std::none_of(fSpares.begin(), fSpares.end(),
                   [&](const TSpare& s) { return s.lower && now - s.lastUse > kSpareIdle; }))
    return;
  RefreshIfLayoutChanged();  // never clear a key a new layout gave a symbol
  for (TSpare& s : fSpares)
    if (s.lower && now - s.lastUse > kSpareIdle) Map(s, 0, 0);
}

void TX11SparePool::RestoreAll() {
  if (std::none_of(fSpares.begin(), fSpares.end(), [](const TSpare& s) { return s.lower != 0; })) return;
  RefreshIfLayoutChanged();
  for (TSpare& s : fSpares)
    if (s.lower) Map(s, 0, 0);
  XFlush(fDpy);
}

}  // namespace vorn
