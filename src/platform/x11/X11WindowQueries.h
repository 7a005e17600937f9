// The window questions the engine asks: the foreground title, whether the
// focus moved, where the caret is; and giving the foreground back.
#pragma once
#include <X11/Xlib.h>

#include <string>

#include <functional>

#include "engine/EnginePorts.h"
#include "platform/x11/AtspiCaretTracker.h"

namespace vorn {

class TX11WindowQueries : public IWindowQueries {
public:
  static constexpr size_t MaxTitleChars = 512;

  // locked answers whether the keyboard is held elsewhere or the screen locked.
  TX11WindowQueries(Display* dpy, const TAtspiCaretTracker* caret, std::function<bool()> locked);

  std::string GetForegroundTitle() override;
  bool CheckFocusChange() override;
  void GetCaretScreenPos(int& x, int& y) override;
  bool DesktopSaysPassword() override;

  // The active top-level window (0 when none), to give the foreground back to later.
  Window ForegroundWindow();
  void GiveForegroundTo(Window window);

private:
  Window ActiveWindow();
  Window FocusWindow();
  std::string TitleOf(Window window);
  bool PropertyText(Window window, Atom property, Atom type, std::string& text);
  pid_t ProcessOf(Window window);

  Display* fDpy;
  const TAtspiCaretTracker* fCaret;
  std::function<bool()> fLocked;
  Window fRoot;
  Window fLastFocus = 0;
  Atom fNetActiveWindow, fNetWmName, fUtf8String, fNetWmPid;
};

}  // namespace vorn
