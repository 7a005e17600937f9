#include "session/HeadlessKeyboard.h"

#include "session/UsKeyLayout.h"

namespace vorn {

// Like a real keyboard, the answer comes from the physical key (its scan
// code), not from the character the event happens to carry.
char16_t THeadlessKeyboard::ShiftedChar(const TKeyPress& key) {
  if (!key.isPrintable || key.scanCode == 0) return 0;
  char16_t c = UsKeyChar(static_cast<uint16_t>(key.scanCode), key.scanCode);
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return c == 0 ? 0 : UsShiftedChar(c);
}

}  // namespace vorn
