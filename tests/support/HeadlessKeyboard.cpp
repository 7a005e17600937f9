/*
 * Gives a printable key's shifted character from the US layout, or 0 for any other key.
 */
#include "HeadlessKeyboard.h"

#include "UsKeyLayout.h"

namespace vorn {

char16_t THeadlessKeyboard::ShiftedChar(const TKeyPress& key) {
  return key.isPrintable ? UsShiftedChar(key.ch) : 0;
}

}  // namespace vorn
