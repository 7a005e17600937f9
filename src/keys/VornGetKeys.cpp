#include "keys/VornGetKeys.h"

#include "common/Errors.h"
#include "common/VornCommon.h"
#include "keys/VirtualKeys.h"

namespace vorn {

char16_t TLayoutFreeKeys::KeyChar(uint16_t vk, uint32_t) const {
  switch (vk) {
    case vk::Back: case vk::Tab: case vk::Return: case vk::Escape: case vk::Space:
      return vk;
    default:
      if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
      return 0;
  }
}

namespace {

int WaitingIn(int readPos, int writePos) { return (writePos - readPos + KeyQueueSlots) % KeyQueueSlots; }

}  // namespace

TKeyPress TKeyQueue::Push(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts, const TSwallowPolicy& policy,
                          const IKeyLayout& layout) {
  std::lock_guard<std::mutex> guard(fLock);
  char16_t ch = layout.KeyChar(vk, scanCode);
  const bool printable = ch != 0;
  if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
  if (vk == vk::Control || vk == vk::LControl || vk == vk::RControl) fCtrlHeld = !isUp;
  if (vk == vk::Shift || vk == vk::LShift || vk == vk::RShift) fShiftHeld = !isUp;
  if (vk == vk::Tab) fTabHeld = !isUp;
  const bool modeShortcut = policy.modeShortcuts && (vk == vk::Space || vk == vk::Return) && (fShiftHeld || fTabHeld);
  const bool ownKey = printable && !fCtrlHeld && !facts.secret && facts.holdable && vk != vk::Tab && vk != vk::Escape;
  const uint8_t slotOfVk = static_cast<uint8_t>(vk);
  bool keptForEdit = false, keptBehindEdit = false;
  if (ownKey && isUp) {
    keptBehindEdit = fKeptForEdit[slotOfVk];
  } else if (ownKey) {
    const bool punctuation = ch > u' ' && ch < 127 && !(ch >= u'a' && ch <= u'z') && !(ch >= u'0' && ch <= u'9');
    const bool edited = (policy.spaceTakesOffer && vk == vk::Space && !fShiftHeld && !fTabHeld) ||
                        (policy.letterGetsCapital && ch >= u'a' && ch <= u'z' && !fShiftHeld) ||
                        (policy.punctuationFollowed && punctuation);
    keptForEdit = edited && !policy.printable;
    keptBehindEdit = !keptForEdit && EditKeptWaiting();
  }
  if (isUp) fKeptForEdit[slotOfVk] = false;
  else if (keptForEdit || keptBehindEdit) fKeptForEdit[slotOfVk] = true;
  bool swallow;
  if (facts.secret)
    swallow = false;
  else if (vk == vk::Tab || vk == vk::Escape)
    swallow = policy.tabEsc;
  else
    swallow = printable && !fCtrlHeld &&
              (policy.printable || (modeShortcut && facts.holdable) || keptForEdit || keptBehindEdit);
  const bool unheld = swallow && !facts.holdable;
  if (unheld) swallow = false;
  if (swallow && policy.byPosition) {
    const char16_t place = layout.KeyPlace(vk, scanCode);
    if (place < 256 && is_chord_key(static_cast<char>(place))) ch = place;
  }
  TKeyPress& slot = fSlots[static_cast<size_t>(fWritePos)];
  slot.ch = ch;
  slot.vk = vk;
  slot.scanCode = scanCode;
  slot.down = !isUp;
  slot.isPrintable = printable;
  slot.swallowed = swallow;
  slot.secret = facts.secret;
  slot.unheld = unheld;
  slot.keptForEdit = keptForEdit;
  slot.keptBehindEdit = keptBehindEdit;
  fWritePos = (fWritePos + 1) % KeyQueueSlots;
  // The writer caught up with the reader: the queue now reads as empty.
  if (fWritePos == fReadPos) AssertFail("Key queue overflow", "VornGetKeys");
  return slot;
}

// Until the engine has typed every kept key, the keys after them are kept
// too: one let through would reach the application before their text.
bool TKeyQueue::EditKeptWaiting() const {
  if (fKeptKeyInEngine) return true;
  for (int pos = fReadPos; pos != fWritePos; pos = (pos + 1) % KeyQueueSlots) {
    const TKeyPress& k = fSlots[static_cast<size_t>(pos)];
    if (k.keptForEdit || k.keptBehindEdit) return true;
  }
  return false;
}

bool TKeyQueue::Pop(TKeyPress& key) {
  std::lock_guard<std::mutex> guard(fLock);
  if (WaitingIn(fReadPos, fWritePos) < 1) {
    // The engine reads until the queue is empty, acting on each key first.
    fKeptKeyInEngine = false;
    return false;
  }
  key = fSlots[static_cast<size_t>(fReadPos)];
  fReadPos = (fReadPos + 1) % KeyQueueSlots;
  if (key.keptForEdit || key.keptBehindEdit) fKeptKeyInEngine = true;
  return true;
}

size_t TKeyQueue::DownChars(char16_t* buf, size_t cap) {
  std::lock_guard<std::mutex> guard(fLock);
  size_t n = 0;
  for (int pos = fReadPos; pos != fWritePos && n < cap; pos = (pos + 1) % KeyQueueSlots) {
    const TKeyPress& k = fSlots[static_cast<size_t>(pos)];
    if (k.down) buf[n++] = k.secret ? 0 : k.ch;
  }
  return n;
}

size_t TKeyQueue::Waiting() {
  std::lock_guard<std::mutex> guard(fLock);
  return static_cast<size_t>(WaitingIn(fReadPos, fWritePos));
}

void TKeyQueue::Clear() {
  std::lock_guard<std::mutex> guard(fLock);
  fReadPos = 0;
  fWritePos = 0;
  fCtrlHeld = fShiftHeld = fTabHeld = false;
  fKeptForEdit.reset();
  fKeptKeyInEngine = false;
}

}  // namespace vorn
