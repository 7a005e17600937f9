#include "keys/VornGetKeys.h"

#include <array>
#include <mutex>

#include "common/Errors.h"
#include "common/VornCommon.h"
#include "keys/VirtualKeys.h"

namespace vorn {

std::atomic<bool> swallowTabEsc{false};
std::atomic<bool> swallowPrintable{false};
std::atomic<bool> chordsByPosition{false};

namespace {

// Before a back end installs its layout lookup only the keys whose character
// does not depend on the layout are known: the control keys, Space, and the
// letter and digit keys, whose virtual-key numbers are their ASCII codes.
char16_t LayoutFreeChar(uint16_t code, uint32_t) {
  switch (code) {
    case vk::Back: case vk::Tab: case vk::Return: case vk::Escape: case vk::Space:
      return code;
    default:
      if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code;
      return 0;
  }
}

std::atomic<TKeyCharLookup> gLookup{&LayoutFreeChar};

char16_t NoPosition(uint16_t, uint32_t) { return 0; }

std::atomic<TKeyPositionLookup> gPositionLookup{&NoPosition};

struct TKeyQueue {
  std::mutex lock;
  std::array<TKeyPress, KeyQueueSlots> slots{};
  int readPos = 0;
  int writePos = 0;
  bool ctrlHeld = false;  // as the hook saw it, ahead of the engine
};

TKeyQueue gQueue;

int Waiting(const TKeyQueue& q) { return (q.writePos - q.readPos + KeyQueueSlots) % KeyQueueSlots; }

}  // namespace

void SetKeyCharLookup(TKeyCharLookup lookup) { gLookup.store(lookup ? lookup : &LayoutFreeChar); }

void SetKeyPositionLookup(TKeyPositionLookup lookup) { gPositionLookup.store(lookup ? lookup : &NoPosition); }

bool QueueKeyEvent(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts) {
  std::lock_guard<std::mutex> guard(gQueue.lock);
  char16_t ch = gLookup.load(std::memory_order_relaxed)(vk, scanCode);
  const bool printable = ch != 0;
  if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
  if (vk == vk::Control || vk == vk::LControl || vk == vk::RControl) gQueue.ctrlHeld = !isUp;
  bool swallow;
  if (facts.secret)
    swallow = false;
  else if (vk == vk::Tab || vk == vk::Escape)
    swallow = swallowTabEsc.load(std::memory_order_relaxed);
  else
    swallow = printable && !gQueue.ctrlHeld && swallowPrintable.load(std::memory_order_relaxed);
  const bool unheld = swallow && !facts.holdable;
  if (unheld) swallow = false;
  if (swallow && chordsByPosition.load(std::memory_order_relaxed)) {
    const char16_t place = gPositionLookup.load(std::memory_order_relaxed)(vk, scanCode);
    if (place < 256 && is_chord_key(static_cast<char>(place))) ch = place;
  }
  TKeyPress& slot = gQueue.slots[static_cast<size_t>(gQueue.writePos)];
  slot.ch = ch;
  slot.vk = vk;
  slot.scanCode = scanCode;
  slot.down = !isUp;
  slot.isPrintable = printable;
  slot.swallowed = swallow;
  slot.secret = facts.secret;
  slot.unheld = unheld;
  gQueue.writePos = (gQueue.writePos + 1) % KeyQueueSlots;
  // The writer caught up with the reader: the queue now reads as empty.
  if (gQueue.writePos == gQueue.readPos) AssertFail("Key queue overflow", "VornGetKeys");
  return swallow;
}

bool GetKeyPress(TKeyPress& key) {
  std::lock_guard<std::mutex> guard(gQueue.lock);
  if (Waiting(gQueue) < 1) return false;
  key = gQueue.slots[static_cast<size_t>(gQueue.readPos)];
  gQueue.readPos = (gQueue.readPos + 1) % KeyQueueSlots;
  return true;
}

size_t GetQueuedDownChars(char16_t* buf, size_t cap) {
  std::lock_guard<std::mutex> guard(gQueue.lock);
  size_t n = 0;
  for (int pos = gQueue.readPos; pos != gQueue.writePos && n < cap; pos = (pos + 1) % KeyQueueSlots) {
    const TKeyPress& k = gQueue.slots[static_cast<size_t>(pos)];
    if (k.down) buf[n++] = k.secret ? 0 : k.ch;
  }
  return n;
}

size_t QueuedKeyCount() {
  std::lock_guard<std::mutex> guard(gQueue.lock);
  return static_cast<size_t>(Waiting(gQueue));
}

void ResetKeyQueue() {
  std::lock_guard<std::mutex> guard(gQueue.lock);
  gQueue.readPos = 0;
  gQueue.writePos = 0;
  gQueue.ctrlHeld = false;
}

}  // namespace vorn
