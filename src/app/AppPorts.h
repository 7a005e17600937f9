// What the main form needs of the desktop besides Qt: the engine's platform
// services and the foreground window. The X11 back end provides them in the
// program; the widget tests use headless ones.
#pragma once
#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"

namespace vorn {

struct TAppPorts {
  ITextOutput* output = nullptr;
  IWindowQueries* windows = nullptr;
  IKeyboardState* keyboard = nullptr;
  IForeground* foreground = nullptr;
  TKeyPipe* keys = nullptr;  // where the back end gives the keys it hears
  IKeyHold* hold = nullptr;  // the back end's hold, following what the engine swallows; may be none
  // Hints the desktop draws for the back end (the input-method panel's);
  // none: Vorn's own popup windows.
  IHintPopup* hint = nullptr;
  IHintPopup* predHint = nullptr;
  // The back end reaches native Wayland applications too (no notice that
  // only X11 ones are within reach).
  bool reachesWayland = false;
};

}  // namespace vorn
