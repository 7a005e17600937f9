// The window questions answered from what IBus tells the engine about the
// focused field: focus changes, its caret, its purpose. IBus names no
// window: the title is the kind of client that holds the field.
#pragma once
#include <cstdint>
#include <string>

#include "engine/EnginePorts.h"

namespace vorn {

class TIBusWindowQueries : public IWindowQueries {
public:
  // The title while IBus names no client.
  static constexpr const char* UnnamedTitle = "Text field";

  // ---- what IBus says ----
  void FocusIn(const std::string& client);
  void FocusOut();
  // The field was reset: its caret may have moved (a click, a new text).
  void Reset() { fChanged = true; }
  void ContentType(uint32_t purpose);
  void CursorAt(int x, int y, int w, int h);

  // ---- IWindowQueries ----
  std::string GetForegroundTitle() override;
  bool CheckFocusChange() override;
  // The top left of the caret, or where it was last known (0, 0 before).
  void GetCaretScreenPos(int& x, int& y) override;
  bool DesktopSaysPassword() override { return fSecret; }

private:
  std::string fClient;
  bool fChanged = false;
  bool fSecret = false;
  int fCaretX = 0, fCaretY = 0;
};

}  // namespace vorn
