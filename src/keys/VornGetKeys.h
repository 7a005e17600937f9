// The key event queue between a back end and the engine: 100 slots, each
// event stored with what was decided for it when it was heard.
#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "keys/KeyLayout.h"

namespace vorn {

struct TKeyPress {
  char16_t ch = 0;        // the key's character without Shift, letters lower-case; 0 if not printable
  uint16_t vk = 0;        // Windows virtual-key number
  uint32_t scanCode = 0;  // the back end's key code
  bool down = false;
  bool isPrintable = false;
  bool swallowed = false;  // what the pipe decided for this event
  bool secret = false;     // typed while a password was being entered: never swallowed, never read
  bool unheld = false;     // wanted swallowed, but the back end could not hold it: the application got it
  // Kept because Completion Mode is going to change it (a Space taking the
  // offer, a sentence's first letter): the engine types the key's final
  // text instead of taking back what the application got.
  bool keptForEdit = false;
  // Kept only to follow such a key: the engine types it after that key's text.
  bool keptBehindEdit = false;
};

// What was known of a key when it happened.
struct TKeyFacts {
  bool secret = false;    // a password is being typed
  bool holdable = true;   // the back end can keep this key from the application
};

// What the engine wants swallowed now.
struct TSwallowPolicy {
  bool printable = false;  // printable keys (Chord Mode), unless Ctrl is held
  bool tabEsc = false;     // Tab and Escape (an offer or a chord is pending)
  // A swallowed chord key carries the chord key of its place on a US
  // keyboard instead of its layout's character, so that a chord is the same
  // places on every layout; keys that pass keep theirs.
  bool byPosition = false;
  // Space or Enter pressed while Shift or Tab is held switches a mode (the
  // engine's shortcuts): swallowed where the back end can keep it, so that
  // the engine need not take it back; typed through where it cannot.
  bool modeShortcuts = false;
  // Completion Mode's edits of the next key, kept where the back end can
  // keep it: a Space (without Shift or Tab) takes what is offered, a letter
  // (without Shift) begins a sentence and gets its capital, a punctuation
  // mark ends a word (the blank before it taken back, one typed after it).
  // The keys that follow while such a key waits for the engine are kept
  // too, so that the engine types them after it, in order.
  bool spaceTakesOffer = false;
  bool letterGetsCapital = false;
  bool punctuationFollowed = false;
  bool operator==(const TSwallowPolicy&) const = default;
};

constexpr int KeyQueueSlots = 100;

class TKeyQueue {
public:
  // Queues one event and returns it as queued (swallowed or not). A printable key
  // pressed while Ctrl is held is never swallowed, whether or not the engine
  // has caught up with the Ctrl press yet, and neither is a secret or an
  // unholdable key. Raises EAssertion on overflow (after writing the slot:
  // the queue then reads as empty).
  TKeyPress Push(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts, const TSwallowPolicy& policy,
            const IKeyLayout& layout);
  bool Pop(TKeyPress& key);
  // Writes the ch of every waiting key-down, oldest first, into buf (at most
  // cap), 0 for a secret one; returns how many. The queue is not changed.
  size_t DownChars(char16_t* buf, size_t cap);
  size_t Waiting();
  void Clear();

private:
  std::mutex fLock;
  std::array<TKeyPress, KeyQueueSlots> fSlots{};
  int fReadPos = 0;
  int fWritePos = 0;
  // As the back end heard them, ahead of the engine.
  bool fCtrlHeld = false, fShiftHeld = false, fTabHeld = false;
  // Keys whose press was kept for an edit or behind one: their release is kept too.
  std::bitset<256> fKeptForEdit;
  // A kept key was read and the engine has not yet come back to an empty
  // queue: it may not have typed that key's text yet.
  bool fKeptKeyInEngine = false;

  bool EditKeptWaiting() const;
};

}  // namespace vorn
