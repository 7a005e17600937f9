#include "platform/win32/Win32WindowQueries.h"

#include "platform/win32/Win32Windows.h"

namespace vorn {

std::string TWin32WindowQueries::GetForegroundTitle() { return WindowTitle(GetForegroundWindow()); }

bool TWin32WindowQueries::CheckFocusChange() {
  const bool heard = fFocusEvent.exchange(false);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // When the thread in front cannot be asked, its window stands for the focus.
  const HWND focus = GetGUIThreadInfo(0, &info) ? info.hwndFocus : GetForegroundWindow();
  const bool moved = focus != fLastFocus;
  fLastFocus = focus;
  return heard || moved;
}

void TWin32WindowQueries::GetCaretScreenPos(int& x, int& y) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  POINT p{0, 0};
  if (GetGUIThreadInfo(0, &info) && info.hwndCaret && (info.rcCaret.left != 0 || info.rcCaret.top != 0)) {
    p = {info.rcCaret.left, info.rcCaret.top};
    ClientToScreen(info.hwndCaret, &p);
  } else {
    GetCursorPos(&p);
  }
  x = p.x;
  y = p.y;
}

bool TWin32WindowQueries::DesktopSaysPassword() {
  return fLocked.load() || InputDesktopIsElsewhere() || IsPasswordEdit(FocusedControl());
}

uintptr_t TWin32WindowQueries::ForegroundWindow() { return reinterpret_cast<uintptr_t>(GetForegroundWindow()); }

void TWin32WindowQueries::GiveForegroundTo(uintptr_t window) {
  if (window) SetForegroundWindow(reinterpret_cast<HWND>(window));
}

}  // namespace vorn
