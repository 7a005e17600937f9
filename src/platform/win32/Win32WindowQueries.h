// The window questions the engine asks, on its own thread: the foreground
// title, whether the focus moved, where the caret is, whether a secret is
// typed; and giving the foreground back.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>

#include "engine/EnginePorts.h"

namespace vorn {

class TWin32WindowQueries : public IWindowQueries, public IForeground {
public:
  // locked: the session was locked or switched away (session notifications).
  explicit TWin32WindowQueries(const std::atomic<bool>& locked) : fLocked(locked) {}

  std::string GetForegroundTitle() override;
  // A change the win-event hooks heard since the last call counts too, even
  // when the focus has come back to the same control since.
  bool CheckFocusChange() override;
  void GetCaretScreenPos(int& x, int& y) override;
  bool DesktopSaysPassword() override;

  uintptr_t ForegroundWindow() override;
  void GiveForegroundTo(uintptr_t window) override;

  // The hook thread heard the foreground or the focus move.
  void FocusEventHeard() { fFocusEvent.store(true); }

private:
  const std::atomic<bool>& fLocked;
  std::atomic<bool> fFocusEvent{false};
  HWND fLastFocus = nullptr;
};

}  // namespace vorn
