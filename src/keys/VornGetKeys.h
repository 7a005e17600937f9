// The key event queue between the keyboard hook and the engine.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vorn {

struct TKeyPress {
  char16_t ch = 0;        // the key's character without Shift, letters lower-case; 0 if not printable
  uint16_t vk = 0;        // Windows virtual-key number
  uint32_t scanCode = 0;  // the back end's key code
  bool down = false;
  bool isPrintable = false;
  bool swallowed = false;  // what the hook decided for this event
  bool secret = false;     // typed while a password was being entered: never swallowed, never read
  bool unheld = false;     // wanted swallowed, but the back end could not hold it: the application got it
};

// What the hook knew of a key when it happened.
struct TKeyFacts {
  bool secret = false;    // a password is being typed
  bool holdable = true;   // the back end can keep this key from the application
};

extern std::atomic<bool> swallowTabEsc;
extern std::atomic<bool> swallowPrintable;

// The character a key carries without modifiers in the active layout (0 when
// none); Backspace, Tab, Enter, Escape and Space give 8, 9, 13, 27, 32.
// Installed by the back end; must not allocate. Until one is installed (and
// after SetKeyCharLookup(nullptr)) only the keys whose character does not
// depend on the layout have one: those five, the letters and the digits.
using TKeyCharLookup = char16_t (*)(uint16_t vk, uint32_t scanCode);
void SetKeyCharLookup(TKeyCharLookup lookup);

// The character a key has at its place on a US keyboard, whatever the active
// layout (0 when unknown). Installed by the back end; must not allocate.
using TKeyPositionLookup = char16_t (*)(uint16_t vk, uint32_t scanCode);
void SetKeyPositionLookup(TKeyPositionLookup lookup);
// When set, a key swallowed for a chord carries the chord key of its place on
// a US keyboard instead of its layout's character, so that a chord is the
// same places on every layout; keys that pass to the application keep theirs.
extern std::atomic<bool> chordsByPosition;

constexpr int KeyQueueSlots = 100;

// Queues one event and answers whether the hook must swallow it. A
// printable key pressed while Ctrl is held is never swallowed, whether or
// not the engine has caught up with the Ctrl press yet, and neither is a
// secret or an unholdable key. Raises EAssertion on overflow (after writing
// the slot); the caller lets the key through.
bool QueueKeyEvent(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts = {});
bool GetKeyPress(TKeyPress& key);
// Writes the ch of every waiting key-down, oldest first, into buf (at most
// cap), 0 for a secret one; returns how many. The queue is not changed.
size_t GetQueuedDownChars(char16_t* buf, size_t cap);
// Events waiting to be read (a back end holds further keys back while the
// queue is nearly full, instead of letting it overflow).
size_t QueuedKeyCount();
void ResetKeyQueue();  // empty it (start-up and tests)

}  // namespace vorn
