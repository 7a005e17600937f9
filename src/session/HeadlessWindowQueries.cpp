#include "session/HeadlessWindowQueries.h"

namespace vorn {

bool THeadlessWindowQueries::CheckFocusChange() {
  ++focusChecks;
  // The flag is read and cleared, so a second check gives false until a test sets it again.
  const bool changed = focusChanged;
  focusChanged = false;
  return changed;
}

void THeadlessWindowQueries::GetCaretScreenPos(int& x, int& y) {
  x = caretX;
  y = caretY;
}

}  // namespace vorn
