// The road of one key through Vorn, in the order it travels:
//
//  1. A back end hears a key and gives it to the pipe through its sink,
//     IKeySink::KeyHeard: virtual-key number, the back end's own key code,
//     press or release, whether the back end can keep the key from the
//     application, and whether it came in the same read as the key before.
//  2. The password judge is asked, once for the keys of one read: a key
//     typed while a password is entered is never swallowed, logged or read.
//  3. The hook line goes to the debug log and the key into the queue
//     (TKeyQueue), where the engine's swallow policy and the key's character
//     on the back end's layout decide whether it is swallowed. The answer
//     goes back to the back end at once.
//  4. The listener hears of the queued key: the engine notes that keys wait,
//     the typing profiler times it.
//  5. The tick (TKeyTick: as soon as keys are queued, TickForQueuedKeys, and
//     every 20 ms) lets the engine drain the queue with Next() and act on
//     the keys; what it wants swallowed from then on it sets in the pipe's
//     policy (SetSwallow...).
//  6. After the tick the back end's hold (IKeyHold) follows the pipe's
//     policy, as it does whenever it reads the display.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "keys/KeyLayout.h"
#include "keys/VornGetKeys.h"
#include "keys/VornGetKeysMock.h"

namespace vorn {

// One key as a back end heard it.
struct THeardKey {
  uint16_t vk = 0;
  uint32_t scanCode = 0;
  bool isUp = false;
  bool holdable = true;  // false when the back end cannot keep it from the application
  // Heard in the same read as the key before, with nothing the password
  // judge follows (the screen saver's events) between them: all of them
  // were pressed before the first was judged, so its verdict holds for this
  // one too, and asking costs round trips to the display on every key.
  bool sameRead = false;
};

// What a back end feeds the pipe through.
class IKeySink {
public:
  virtual ~IKeySink() = default;
  // One key event (Alt combinations are never given): true to swallow it.
  // Whatever goes wrong (a queue overflow) lets the key through.
  virtual bool KeyHeard(const THeardKey& key) = 0;
  // A left or right button press, a wheel turn.
  virtual void ClickHeard() = 0;
  // Events waiting for the engine (a back end holds further keys back while
  // the queue is nearly full, instead of letting it overflow).
  virtual size_t KeysWaiting() = 0;
  // Keys heard while nobody answered: the engine must not act on them.
  virtual void DropWaitingKeys() = 0;
  // The back end's layout (not owned); nullptr: only layout-free keys.
  virtual void UseLayout(const IKeyLayout* layout) = 0;
  // What the engine wants swallowed now: a back end that holds keys before
  // it hears them (the X11 grabs) follows it.
  virtual TSwallowPolicy Policy() const = 0;
};

// What hears of each queued key and click (the engine's side).
class IKeyListener {
public:
  virtual ~IKeyListener() = default;
  virtual void KeyQueued(const TKeyPress& key) = 0;
  virtual void Clicked() = 0;
};

// The back end's hold on the keyboard, following what the engine swallows.
class IKeyHold {
public:
  virtual ~IKeyHold() = default;
  // The engine has had its turn: the hold follows the pipe's policy, and
  // keys held back while the queue was nearly full can come now.
  virtual void EngineTicked() = 0;
  // Whether the keys let through have reached the application: an input
  // method's client applies a key after our answer, and what the engine
  // does about it (taking it back) must come after. Until then queued keys
  // wait for the timer's tick.
  virtual bool PassedKeysArrived() const { return true; }
};

class TKeyPipe : public IKeySink {
public:
  // ---- the back end's side ----
  bool KeyHeard(const THeardKey& key) override;
  void ClickHeard() override;
  size_t KeysWaiting() override { return fQueue.Waiting(); }
  void DropWaitingKeys() override { fQueue.Clear(); }
  void UseLayout(const IKeyLayout* layout) override { fLayout.store(layout ? layout : &fLayoutFree); }

  // ---- wiring ----
  // Without a listener keys are queued unannounced; not owned.
  void SetListener(IKeyListener* listener) { fListener.store(listener); }
  // Whether a password is being typed now; a judge that throws counts as a
  // yes. Without one no key is secret.
  void SetPasswordJudge(std::function<bool()> judge);
  // From then on every key passes untouched, unannounced and unjudged.
  void Close();
  void Open() { fOpen = true; }

  // ---- the engine's side ----
  bool Next(TKeyPress& key) { return fQueue.Pop(key); }
  // The ch of every waiting key-down, oldest first (0 for a secret one).
  size_t QueuedDownChars(char16_t* buf, size_t cap) { return fQueue.DownChars(buf, cap); }
  void SetSwallowPrintable(bool on) { fPrintable.store(on); }
  void SetSwallowTabEsc(bool on) { fTabEsc.store(on); }
  void SetChordsByPosition(bool on) { fByPosition.store(on); }
  void SetSwallowModeShortcuts(bool on) { fModeShortcuts.store(on); }
  // What Completion Mode would change of the next key (see TSwallowPolicy).
  void SetCompletionEdits(bool spaceTakesOffer, bool letterGetsCapital, bool punctuationFollowed) {
    fSpaceTakesOffer.store(spaceTakesOffer);
    fLetterGetsCapital.store(letterGetsCapital);
    fPunctuationFollowed.store(punctuationFollowed);
  }
  TSwallowPolicy Policy() const override {
    return {fPrintable.load(),       fTabEsc.load(),          fByPosition.load(),
            fModeShortcuts.load(),   fSpaceTakesOffer.load(), fLetterGetsCapital.load(),
            fPunctuationFollowed.load()};
  }
  // The built-in scenarios' keys, which the engine reads instead while testing.
  TScriptKeys& Script() { return fScript; }

private:
  bool PasswordBeingTyped(bool sameRead);

  TKeyQueue fQueue;
  TScriptKeys fScript;
  TLayoutFreeKeys fLayoutFree;
  std::atomic<const IKeyLayout*> fLayout{&fLayoutFree};
  std::atomic<IKeyListener*> fListener{nullptr};
  std::function<bool()> fJudge;
  std::atomic<bool> fOpen{true};
  std::atomic<bool> fPrintable{false}, fTabEsc{false}, fByPosition{false}, fModeShortcuts{false};
  std::atomic<bool> fSpaceTakesOffer{false}, fLetterGetsCapital{false}, fPunctuationFollowed{false};
  bool fVerdictKnown = false, fLastVerdict = false;  // the back end's thread only
};

}  // namespace vorn
