// Window queries with a settable foreground title, focus change and caret.
#pragma once
#include <string>

#include "engine/EnginePorts.h"

namespace vorn {

class THeadlessWindowQueries : public IWindowQueries {
public:
  std::string GetForegroundTitle() override { return title; }
  // Reports a pending focus change once.
  bool CheckFocusChange() override;
  void GetCaretScreenPos(int& x, int& y) override;
  bool DesktopSaysPassword() override { return desktopSaysPassword; }

  std::string title;
  bool focusChanged = false;
  bool desktopSaysPassword = false;
  int caretX = 0;
  int caretY = 0;
  int focusChecks = 0;
};

}  // namespace vorn
