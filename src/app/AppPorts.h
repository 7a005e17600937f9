// What the main form needs of the desktop besides Qt: the engine's platform
// services and the foreground window. The X11 back end provides them in the
// program; the widget tests use headless ones.
#pragma once
#include <cstdint>

#include "keys/KeyPipe.h"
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
  TKeyPipe* keys = nullptr;  // where the back end gives the keys it hears
  IKeyHold* hold = nullptr;  // the back end's hold, following what the engine swallows; may be none
};

}  // namespace vorn
