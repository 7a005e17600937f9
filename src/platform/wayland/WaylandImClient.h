// The wire of Vorn's input method: a connection of its own to the
// compositor, the seat's input method and keyboard grab, and Vorn's virtual
// keyboard. Events go to the session; the session's requests go out here.
// Used from one thread at a time.
#pragma once
#include <cstdint>
#include <string>

#include "platform/wayland/InputMethodRequests.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_input_method_manager_v2;
struct zwp_input_method_v2;
struct zwp_input_method_keyboard_grab_v2;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace vorn {

class TInputMethodSession;

class TWaylandImClient : public IInputMethodRequests {
public:
  // Whether the compositor of $WAYLAND_DISPLAY offers input-method-v2 and
  // virtual keyboards (sway and the other wlroots desktops; GNOME and KDE do not).
  static bool CompositorOffersInputMethod();

  // Connects and becomes the seat's input method; throws EBackEndUnavailable.
  TWaylandImClient();
  ~TWaylandImClient() override;
  TWaylandImClient(const TWaylandImClient&) = delete;
  TWaylandImClient& operator=(const TWaylandImClient&) = delete;

  // Where the events go from now on (not owned).
  void Serve(TInputMethodSession* session) { fSession = session; }
  // Waits until the compositor has answered everything asked so far; throws
  // EBackEndUnavailable when another input method has the seat or the
  // connection broke.
  void RoundTrip();
  wl_display* Display() const { return fDisplay; }
  bool Unavailable() const { return fUnavailable; }

  // IInputMethodRequests
  void GrabKeyboard() override;
  void UploadKeymap(const std::string& keymap) override;
  void SendKey(uint32_t timeMs, uint32_t evdevCode, bool pressed) override;
  void SendModifiers(const TGrabModifiers& modifiers) override;
  void CommitEdit(const TFieldEdit& edit, uint32_t serial) override;

  // The listeners' way in.
  struct TEvents;

private:
  void Release();

  wl_display* fDisplay = nullptr;
  wl_registry* fRegistry = nullptr;
  wl_seat* fSeat = nullptr;
  zwp_input_method_manager_v2* fImManager = nullptr;
  zwp_virtual_keyboard_manager_v1* fKeyboardManager = nullptr;
  zwp_input_method_v2* fIm = nullptr;
  zwp_input_method_keyboard_grab_v2* fGrab = nullptr;
  zwp_virtual_keyboard_v1* fKeyboard = nullptr;
  TInputMethodSession* fSession = nullptr;
  bool fUnavailable = false;
};

}  // namespace vorn
