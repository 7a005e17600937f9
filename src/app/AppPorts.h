// What the main form needs of the desktop besides Qt: the engine's platform
// services and the foreground window. The X11 back end provides them in the
// program; the widget tests use headless ones.
#pragma once
#include <cstdint>

#include "keys/Platform.h"

namespace vorn {

// The window that had the foreground, to give it back when ours hides.
class IForeground {
public:
  virtual ~IForeground() = default;
  virtual uintptr_t ForegroundWindow() = 0;  // 0 when none
  virtual void GiveForegroundTo(uintptr_t window) = 0;
};

struct TAppPorts {
  ITextOutput* output = nullptr;
  IWindowQueries* windows = nullptr;
  IKeyboardState* keyboard = nullptr;
  IForeground* foreground = nullptr;
  // After every engine tick: the back end makes its grabs follow the swallow flags.
  void (*afterTick)(void* owner) = nullptr;
  void* afterTickOwner = nullptr;
};

}  // namespace vorn
