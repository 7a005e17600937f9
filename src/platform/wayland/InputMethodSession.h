// Vorn as the seat's input method: the rules, without the wire.
//
// - The keyboard is grabbed once, at the start, right after Vorn's virtual
//   keyboard has a keymap (sway 1.7 crashes on a grab while the seat has no
//   keyboard), and kept: a deactivate/activate blink of the focus does not
//   break a chord in the middle.
// - Every key of the seat comes here; each is answered at once from the key
//   pipe's swallow policy, never waiting for the engine. A key not kept is
//   sent on through Vorn's virtual keyboard, and its release goes the way
//   its press went. Kept keys held down are repeated here at the grab's rate.
// - With no active text field, and for keys typed with Alt, Super or AltGr,
//   keys pass untouched and the engine does not hear them.
// - Text goes in as commits; a commit waits for the field's next done after
//   a key was sent on, or CommitWaitMs, so that it never lands before keys
//   typed earlier. Take-backs are delete_surrounding_text in the same commit
//   (Backspace keys only for a field that tells no text, as a terminal).
// - Never hostage: when keys have waited LetGoAfterMs for an engine that did
//   not answer, the keys it kept and has not taken are sent on in order and
//   every key passes until it answers again.
//
// Runs on one thread (the back end's); EngineAnswers and the read-only facts
// may be asked from any.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "keys/KeyPipe.h"
#include "platform/wayland/CaretText.h"
#include "platform/wayland/InputMethodRequests.h"
#include "platform/wayland/WaylandKeymap.h"

namespace vorn {

class TInputMethodSession {
public:
  static constexpr uint32_t CommitWaitMs = 30;
  static constexpr uint32_t LetGoAfterMs = 400;
  // text-input-v3's content purposes and hints that mean a secret.
  static constexpr uint32_t PurposePassword = 8, PurposePin = 9, HintSensitiveData = 0x80;

  TInputMethodSession(TKeyPipe& pipe, IInputMethodRequests& requests, uint32_t nowMs);
  TInputMethodSession(const TInputMethodSession&) = delete;
  TInputMethodSession& operator=(const TInputMethodSession&) = delete;

  // Gives Vorn's keyboard its first keymap and grabs the seat's keyboard.
  void Start(std::shared_ptr<const TWaylandKeymap> keymap);

  // ---- the compositor's events ----
  void Activate() { fPending = TFieldState{}; fPending.active = true; }
  void Deactivate() { fPending.active = false; }
  void SurroundingText(const std::string& text, uint32_t cursorBytes);
  void ContentType(uint32_t hint, uint32_t purpose) { fPending.hint = hint; fPending.purpose = purpose; }
  void Done(uint32_t nowMs);
  // Throws EBackEndUnavailable when the text is no keymap.
  void Keymap(const std::string& text);
  void RepeatInfo(int32_t ratePerSecond, int32_t delayMs);
  void Key(uint32_t timeMs, uint32_t evdevCode, bool pressed, uint32_t nowMs);
  void Modifiers(const TGrabModifiers& modifiers);

  // ---- the engine's wishes ----
  // UTF-8 text; '\b' takes back the character before the caret.
  void Type(const std::string& text, uint32_t nowMs);
  // The offer, shown after the caret until replaced ("" hides it).
  void ShowOffer(const std::string& text, uint32_t nowMs);
  // Any thread: the engine has had its turn.
  void EngineAnswers(uint32_t nowMs) { fHeartbeat.store(nowMs); }

  // ---- time ----
  void Tick(uint32_t nowMs);
  // Milliseconds until Tick is due; -1 when nothing waits.
  int WakeInMs(uint32_t nowMs) const;

  // ---- facts, any thread ----
  bool FieldActive() const { return fActive.load(); }
  bool FieldSecret() const { return fSecret.load(); }
  bool CapsLockOn() const { return fCapsOn.load(); }
  // Grows with every field that comes to the focus.
  uint32_t FocusCount() const { return fFocusCount.load(); }
  std::shared_ptr<const TWaylandKeymap> CurrentKeymap() const;
  // Once after every let-go: whether the keys were let go since the last ask.
  bool TakeLetGo() { return fLetGoHappened.exchange(false); }

private:
  // Where a held key's press went: its release goes the same way.
  enum class ERoute : uint8_t { None, Unheard, Passed, Kept };
  enum class EState { Serving, LetGo };
  struct TFieldState {
    bool active = false;
    uint32_t hint = 0, purpose = 0;
    std::string text;
    uint32_t cursor = 0;
    bool hasText = false;
  };
  // A commit or a key the engine typed, waiting its turn.
  struct TTyped {
    unsigned takeBack = 0;  // characters
    std::string insert;
    uint32_t keyCode = 0;   // a key instead (evdev), 0 for a commit
  };

  ERoute RoutePress(uint32_t xKeycode);
  void SendOn(uint32_t timeMs, uint32_t evdevCode, bool pressed, uint32_t nowMs);
  void Repeat(uint32_t nowMs);
  bool CommitMayGo(uint32_t nowMs) const;
  void Flush(uint32_t nowMs);
  void CommitOne(unsigned takeBack, const std::string& insert);
  std::string OfferAfterCaret() const;
  void LetGoIfSilent(uint32_t nowMs);
  void LetGo(uint32_t nowMs);
  bool EngineSilent(uint32_t nowMs) const;

  TKeyPipe& fPipe;
  IInputMethodRequests& fRequests;
  bool fGrabbed = false;
  std::shared_ptr<const TWaylandKeymap> fKeymap;
  mutable std::mutex fKeymapLock;  // CurrentKeymap is asked from other threads

  TFieldState fPending, fCurrent;
  uint32_t fDoneCount = 0;
  TCaretText fCaret;
  std::atomic<bool> fActive{false}, fSecret{false}, fCapsOn{false};
  std::atomic<uint32_t> fFocusCount{0};

  TGrabModifiers fModifiers;
  std::array<ERoute, TWaylandKeymap::MaxKeycode + 1> fRoutes{};
  int32_t fRepeatRate = 25, fRepeatDelay = 600;
  uint32_t fRepeatKey = 0, fRepeatTime = 0, fRepeatAt = 0;  // fRepeatKey 0: none

  bool fKeySentSinceDone = false;
  uint32_t fKeySentAt = 0;
  std::deque<TTyped> fTyped;
  std::string fOffer;
  std::string fShownOffer;  // what the field shows after its caret now

  std::atomic<uint32_t> fHeartbeat;
  std::atomic<bool> fLetGoHappened{false};
  EState fState = EState::Serving;
  uint32_t fLetGoAt = 0;
};

}  // namespace vorn
