/*
 * Implements the input method's rules on the back end's thread. Compositor events collect in
 * fPending and take effect together on Done. Each key's press is routed by RoutePress, and its
 * release follows the route kept in fRoutes. The engine's text waits in fTyped as commits or keys
 * until Flush may send it, with the offer as each commit's preedit. Tick drives repeat, let-go and
 * flush; WakeInMs says when it is next due.
 */
#include "platform/wayland/InputMethodSession.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "common/DebugLog.h"
#include "common/Utf8.h"

namespace vorn {

namespace {

constexpr uint32_t EvdevBackspace = 14;

// Characters a field takes as keys rather than as text: their evdev codes.
uint32_t KeyOfChar(char32_t c) {
  // Tab, carriage return or newline, and Escape (27) map to the evdev Tab, Enter and Esc keys; 0
  // means the character goes in as text.
  switch (c) {
    case '\t': return 15;
    case '\r':
    case '\n': return 28;
    case 27: return 1;
    default: return 0;
  }
}

// Signed difference of wrapping millisecond counts: now 5 and then 0xFFFFFFFE give 7, so
// comparisons survive wraparound.
int32_t Since(uint32_t nowMs, uint32_t thenMs) { return static_cast<int32_t>(nowMs - thenMs); }

}  // namespace

TInputMethodSession::TInputMethodSession(TKeyPipe& pipe, IInputMethodRequests& requests, uint32_t nowMs)
    : fPipe(pipe), fRequests(requests), fHeartbeat(nowMs) {}

void TInputMethodSession::Start(std::shared_ptr<const TWaylandKeymap> keymap) {
  if (fGrabbed) return;
  {
    std::lock_guard lock(fKeymapLock);
    fKeymap = std::move(keymap);
  }
  fPipe.UseLayout(fKeymap.get());
  fRequests.UploadKeymap(fKeymap->Text());
  fRequests.GrabKeyboard();
  fGrabbed = true;
}

std::shared_ptr<const TWaylandKeymap> TInputMethodSession::CurrentKeymap() const {
  std::lock_guard lock(fKeymapLock);
  return fKeymap;
}

// ---- the field ----

void TInputMethodSession::SurroundingText(const std::string& text, uint32_t cursorBytes) {
  fPending.text = text;
  fPending.cursor = cursorBytes;
  fPending.hasText = true;
}

void TInputMethodSession::Done(uint32_t nowMs) {
  ++fDoneCount;
  // fCurrent takes a copy, so fPending keeps its values and later events only amend it; Activate
  // starts it afresh.
  const bool wasActive = fCurrent.active;
  fCurrent = fPending;
  if (fCurrent.active && !wasActive) {
    fFocusCount.fetch_add(1);
    // A new field shows nothing of ours yet.
    fShownOffer.clear();
    fOffer.clear();
  }
  // Queued text is dropped when no field is active, since there is nothing to commit to.
  if (!fCurrent.active) fTyped.clear();
  if (fCurrent.hasText)
    fCaret.Reported(fCurrent.text, fCurrent.cursor);
  else
    fCaret.Forget();
  fSecret.store(fCurrent.active && (fCurrent.purpose == PurposePassword || fCurrent.purpose == PurposePin ||
                                     (fCurrent.hint & HintSensitiveData)));
  fActive.store(fCurrent.active);
  // The done shows the field has caught up with the keys sent so far, so waiting commits may go in
  // the Flush below.
  fKeySentSinceDone = false;
  Flush(nowMs);
}

// ---- the keyboard ----

void TInputMethodSession::Keymap(const std::string& text) {
  if (fKeymap && text == fKeymap->Text()) return;
  auto keymap = TWaylandKeymap::FromText(text);
  fPipe.UseLayout(keymap.get());
  {
    std::lock_guard lock(fKeymapLock);
    fKeymap = std::move(keymap);
  }
  // Keys sent on must mean on the field what they meant on the seat.
  fRequests.UploadKeymap(fKeymap->Text());
}

void TInputMethodSession::RepeatInfo(int32_t ratePerSecond, int32_t delayMs) {
  fRepeatRate = ratePerSecond;
  fRepeatDelay = delayMs;
}

void TInputMethodSession::Modifiers(const TGrabModifiers& modifiers) {
  if (modifiers == fModifiers) return;
  fModifiers = modifiers;
  fCapsOn.store(fKeymap && (modifiers.locked & fKeymap->CapsLockMask()));
  fRequests.SendModifiers(modifiers);
}

TInputMethodSession::ERoute TInputMethodSession::RoutePress(uint32_t xKeycode) {
  if (fState == EState::LetGo) {
    // After a let-go, keys stay unheard until the engine answers later than the let-go, that is
    // until the heartbeat is newer than fLetGoAt.
    if (Since(fHeartbeat.load(), fLetGoAt) <= 0) return ERoute::Unheard;
    fState = EState::Serving;
    DebugLog("Vorn answers again: keys go through the engine", logcat::KeyHook);
  }
  if (!fCurrent.active || !fKeymap) return ERoute::Unheard;
  const TWaylandKeymap& keymap = *fKeymap;
  if (keymap.DesktopModifierKey(xKeycode) ||
      ((fModifiers.depressed | fModifiers.latched) & keymap.DesktopModifierMask()))
    return ERoute::Unheard;
  const uint16_t vk = keymap.VirtualKey(xKeycode);
  if (vk == 0) return ERoute::Unheard;
  return fPipe.KeyHeard(THeardKey{vk, xKeycode, false, true, false}) ? ERoute::Kept : ERoute::Passed;
}

void TInputMethodSession::Key(uint32_t timeMs, uint32_t evdevCode, bool pressed, uint32_t nowMs) {
  LetGoIfSilent(nowMs);
  // Codes beyond MaxKeycode have no slot in fRoutes and are sent on both ways.
  const uint32_t xKeycode = evdevCode + TWaylandKeymap::EvdevOffset;
  if (xKeycode > TWaylandKeymap::MaxKeycode) return SendOn(timeMs, evdevCode, pressed, nowMs);
  if (pressed) {
    const ERoute route = RoutePress(xKeycode);
    fRoutes[xKeycode] = route;
    // As a keyboard does: the last key pressed is the one that repeats.
    fRepeatKey = 0;
    if (route == ERoute::Kept) {
      fRepeatKey = xKeycode;
      fRepeatAt = nowMs + static_cast<uint32_t>(std::max(fRepeatDelay, 0));
    } else {
      SendOn(timeMs, evdevCode, true, nowMs);
    }
    return;
  }
  // The slot is reset for the next press; a release whose press was never seen reads None and is
  // sent on.
  const ERoute route = std::exchange(fRoutes[xKeycode], ERoute::None);
  if (fRepeatKey == xKeycode) fRepeatKey = 0;
  // The engine hears the release of every press it heard, whatever became
  // of the focus meanwhile: a chord spans a blink.
  if (fState == EState::Serving && (route == ERoute::Passed || route == ERoute::Kept) && fKeymap)
    fPipe.KeyHeard(THeardKey{fKeymap->VirtualKey(xKeycode), xKeycode, true, true, false});
  // Only the release of a kept key is withheld, as its press was.
  if (route != ERoute::Kept) SendOn(timeMs, evdevCode, false, nowMs);
}

void TInputMethodSession::SendOn(uint32_t timeMs, uint32_t evdevCode, bool pressed, uint32_t nowMs) {
  fRequests.SendKey(timeMs, evdevCode, pressed);
  if (!pressed) return;
  fKeySentSinceDone = true;
  fKeySentAt = nowMs;
}

void TInputMethodSession::Repeat(uint32_t nowMs) {
  if (fRepeatKey == 0 || Since(nowMs, fRepeatAt) < 0) return;
  const uint32_t xKeycode = fRepeatKey;
  if (fRepeatRate <= 0 || fState != EState::Serving || !fCurrent.active || !fKeymap) {
    fRepeatKey = 0;
    return;
  }
  if (fPipe.KeyHeard(THeardKey{fKeymap->VirtualKey(xKeycode), xKeycode, false, true, false})) {
    // At 25 per second the next repeat comes 1000 / 25 = 40 ms later.
    fRepeatAt = nowMs + static_cast<uint32_t>(1000 / fRepeatRate);
    return;
  }
  // The engine lets it go now: the field has it from here and repeats it itself.
  fRoutes[xKeycode] = ERoute::Passed;
  fRepeatKey = 0;
  // The press is sent now, and the Passed route makes the later release go the same way.
  SendOn(nowMs, xKeycode - TWaylandKeymap::EvdevOffset, true, nowMs);
}

// ---- text ----

void TInputMethodSession::Type(const std::string& text, uint32_t nowMs) {
  if (!fCurrent.active) return;
  TTyped run;
  const auto close = [&] {
    if (run.takeBack || !run.insert.empty()) fTyped.push_back(std::exchange(run, {}));
  };
  // With known text, the input a, b, Backspace, c, newline queues a commit inserting "ab", a
  // commit taking back one character and inserting "c", then an Enter key; consecutive Backspaces
  // add up in one commit.
  ForEachCodePoint(text, [&](char32_t c) {
    if (c == '\b') {
      if (!run.insert.empty()) close();
      // A field that tells no text (a terminal) can only take Backspace keys.
      if (fCaret.Known()) ++run.takeBack;
      else fTyped.push_back(TTyped{0, "", EvdevBackspace});
      return;
    }
    if (const uint32_t key = KeyOfChar(c)) {
      close();
      fTyped.push_back(TTyped{0, "", key});
      return;
    }
    AppendUtf8(run.insert, c);
  });
  close();
  Flush(nowMs);
}

void TInputMethodSession::ShowOffer(const std::string& text, uint32_t nowMs) {
  fOffer = fCurrent.active ? text : "";
  Flush(nowMs);
}

bool TInputMethodSession::CommitMayGo(uint32_t nowMs) const {
  // With a key sent at 100 ms, a commit at 120 waits and one at 130 goes, unless a done came in
  // between.
  return !fKeySentSinceDone || Since(nowMs, fKeySentAt) >= static_cast<int32_t>(CommitWaitMs);
}

void TInputMethodSession::Flush(uint32_t nowMs) {
  // Items go strictly in order: keys at the front go at once, but a commit that must wait holds
  // back everything behind it.
  while (!fTyped.empty()) {
    const TTyped& next = fTyped.front();
    if (next.keyCode) {
      // A queued key also counts as a key sent, so a commit queued after Enter waits for the
      // field's done.
      SendOn(nowMs, next.keyCode, true, nowMs);
      SendOn(nowMs, next.keyCode, false, nowMs);
    } else if (CommitMayGo(nowMs)) {
      CommitOne(next.takeBack, next.insert);
    } else {
      return;
    }
    fTyped.pop_front();
  }
  // An empty commit only updates the preedit, when the offer the field shows no longer matches
  // what should follow the caret.
  if (fCurrent.active && fShownOffer != OfferAfterCaret() && CommitMayGo(nowMs)) CommitOne(0, "");
}

void TInputMethodSession::CommitOne(unsigned takeBack, const std::string& insert) {
  // Fewer characters known than taken back: the field's report was cut short.
  const uint32_t deleteBytes = takeBack ? fCaret.BytesOfLast(takeBack).value_or(takeBack) : 0;
  fCaret.Edited(deleteBytes, insert);
  // Text of the engine's own ends the word the offer was for.
  if (!insert.empty()) fOffer.clear();
  fShownOffer = OfferAfterCaret();
  fRequests.CommitEdit(TFieldEdit{deleteBytes, insert, fShownOffer}, fDoneCount);
}

std::string TInputMethodSession::OfferAfterCaret() const { return fOffer.empty() ? "" : fCaret.NotTyped(fOffer); }

// ---- time ----

void TInputMethodSession::Tick(uint32_t nowMs) {
  LetGoIfSilent(nowMs);
  Repeat(nowMs);
  Flush(nowMs);
}

int TInputMethodSession::WakeInMs(uint32_t nowMs) const {
  int wake = -1;
  const auto consider = [&](uint32_t atMs) {
    // Past deadlines count as 0; with the repeat due at 1040 and now 1000 the answer is 40.
    const int in = std::max(0, static_cast<int>(Since(atMs, nowMs)));
    wake = wake < 0 ? in : std::min(wake, in);
  };
  if (fRepeatKey) consider(fRepeatAt);
  if (fKeySentSinceDone && (!fTyped.empty() || fShownOffer != OfferAfterCaret())) consider(fKeySentAt + CommitWaitMs);
  // The +1 is needed because EngineSilent asks for strictly more than LetGoAfterMs.
  if (fState == EState::Serving && fPipe.KeysWaiting() > 0) consider(fHeartbeat.load() + LetGoAfterMs + 1);
  return wake;
}

bool TInputMethodSession::EngineSilent(uint32_t nowMs) const {
  return Since(nowMs, fHeartbeat.load()) > static_cast<int32_t>(LetGoAfterMs);
}

void TInputMethodSession::LetGoIfSilent(uint32_t nowMs) {
  // Silence alone does nothing: keys must be waiting in the pipe for the let-go to happen.
  if (fState == EState::Serving && EngineSilent(nowMs) && fPipe.KeysWaiting() > 0) LetGo(nowMs);
}

void TInputMethodSession::LetGo(uint32_t nowMs) {
  // The keys the engine kept and has not taken reach the field now, in order;
  // it must not act on them later.
  std::bitset<TWaylandKeymap::MaxKeycode + 1> sentDown;
  TKeyPress key;
  while (fPipe.Next(key)) {
    // Keys that were not swallowed already went on when pressed, so only kept ones are replayed.
    if (!key.swallowed || key.scanCode > TWaylandKeymap::MaxKeycode) continue;
    const uint32_t evdevCode = key.scanCode - TWaylandKeymap::EvdevOffset;
    if (key.down) {
      SendOn(nowMs, evdevCode, true, nowMs);
      sentDown[key.scanCode] = true;
      if (fRoutes[key.scanCode] == ERoute::Kept) fRoutes[key.scanCode] = ERoute::Passed;
    } else if (sentDown[key.scanCode]) {
      SendOn(nowMs, evdevCode, false, nowMs);
      sentDown[key.scanCode] = false;
    }
  }
  // Repeat stops; fLetGoAt lets RoutePress see when the engine answers again, and TakeLetGo reads
  // fLetGoHappened once.
  fRepeatKey = 0;
  fState = EState::LetGo;
  fLetGoAt = nowMs;
  fLetGoHappened.store(true);
  DebugLog("Vorn did not answer: keys pass untouched until it does", logcat::KeyHook);
}

}  // namespace vorn
