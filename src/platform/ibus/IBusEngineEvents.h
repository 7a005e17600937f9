// What an IBus engine hears, as the back end takes it. Free of IBus's own
// headers, whose GLib parts clash with Qt's keywords.
#pragma once
#include <cstdint>

typedef struct _IBusEngine IBusEngine;

namespace vorn {

class IIBusEngineEvents {
public:
  virtual ~IIBusEngineEvents() = default;
  // True when the engine keeps the key from the application.
  virtual bool KeyEvent(IBusEngine* engine, uint32_t keyval, uint32_t keycode, uint32_t state) = 0;
  // client: the kind of client (ibus-gtk, xim), "" when IBus does not say.
  virtual void FocusIn(IBusEngine* engine, const char* client) = 0;
  virtual void FocusOut(IBusEngine* engine) = 0;
  virtual void Reset(IBusEngine* engine) = 0;
  virtual void ContentType(IBusEngine* engine, uint32_t purpose) = 0;
  virtual void CursorAt(IBusEngine* engine, int x, int y, int w, int h) = 0;
  // One of the engine's properties was chosen in the desktop's menu.
  virtual void PropertyActivate(IBusEngine* engine, const char* name) = 0;
  // The engine is being destroyed: no call reaches it after this.
  virtual void Gone(IBusEngine* engine) = 0;
};

}  // namespace vorn
