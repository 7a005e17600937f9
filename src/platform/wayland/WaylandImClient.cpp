/*
 * Connects to the compositor named by the environment and binds the seat, the input-method manager
 * and the virtual-keyboard manager from its registry. From these it creates the seat's input
 * method and a virtual keyboard. The static listener tables send every input-method and
 * keyboard-grab event through TEvents to the session given to Serve; until then all events but
 * Unavailable are dropped. The session's requests leave through the IInputMethodRequests methods.
 * GrabKeyboard must come before any grab event can arrive, and the virtual-keyboard protocol
 * expects UploadKeymap before keys are sent.
 */
#include "platform/wayland/WaylandImClient.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "common/TickCount.h"
#include "engine/EnginePorts.h"
#include "input-method-unstable-v2-client-protocol.h"
#include "platform/wayland/InputMethodSession.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace vorn {

namespace {

// What the registry offers that Vorn needs.
struct TGlobals {
  // Each stays null until the registry announces its interface, and only the first announcement of
  // each is bound.
  wl_seat* seat = nullptr;
  zwp_input_method_manager_v2* im = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

// Binds version 1 of the first global of each wanted interface. A later global of the same
// interface, such as a second seat, fails the null check and is ignored, as is any other
// interface.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* g = static_cast<TGlobals*>(data);
  if (!g->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
    g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (!g->im && std::strcmp(interface, zwp_input_method_manager_v2_interface.name) == 0)
    g->im = static_cast<zwp_input_method_manager_v2*>(
        wl_registry_bind(registry, name, &zwp_input_method_manager_v2_interface, 1));
  else if (!g->keyboards && std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    g->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

// A removed global is not acted on: objects bound from it stay as they are.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener RegistryListener{&OnGlobal, &OnGlobalRemove};

// The keymap the grab sends, as text (it ends with a NUL).
std::string ReadKeymap(int fd, uint32_t size) {
  // Stays empty when the mapping fails, and the caller treats empty text as no keymap.
  std::string text;
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map != MAP_FAILED) {
    // strnlen stops at size, so a map without a NUL is never read past its end; "abc\0\0" with
    // size 5 gives "abc".
    text.assign(static_cast<const char*>(map), strnlen(static_cast<const char*>(map), size));
    munmap(map, size);
  }
  // The descriptor is closed on both paths, mapped or not.
  close(fd);
  return text;
}

}  // namespace

struct TWaylandImClient::TEvents {
  // Null until Serve is called, and each trampoline then drops its event.
  static TInputMethodSession* S(void* data) { return static_cast<TWaylandImClient*>(data)->fSession; }

  static void Activate(void* d, zwp_input_method_v2*) { if (auto* s = S(d)) s->Activate(); }
  static void Deactivate(void* d, zwp_input_method_v2*) { if (auto* s = S(d)) s->Deactivate(); }
  // A null text becomes "" and the anchor is dropped; the cursor is passed on as the protocol's
  // byte offset.
  static void Surrounding(void* d, zwp_input_method_v2*, const char* text, uint32_t cursor, uint32_t) {
    if (auto* s = S(d)) s->SurroundingText(text ? text : "", cursor);
  }
  static void ChangeCause(void*, zwp_input_method_v2*, uint32_t) {}
  static void ContentType(void* d, zwp_input_method_v2*, uint32_t hint, uint32_t purpose) {
    if (auto* s = S(d)) s->ContentType(hint, purpose);
  }
  // The session gets the local millisecond clock at the moment the compositor finishes a batch of
  // state.
  static void Done(void* d, zwp_input_method_v2*) { if (auto* s = S(d)) s->Done(TickCountMs()); }
  // Recorded even without a session, so that RoundTrip can throw it.
  static void Unavailable(void* d, zwp_input_method_v2*) { static_cast<TWaylandImClient*>(d)->fUnavailable = true; }

  static void Keymap(void* d, zwp_input_method_keyboard_grab_v2*, uint32_t format, int32_t fd, uint32_t size) {
    // Only XKB text is read; a keymap in another format still has its descriptor closed so it does
    // not leak.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      close(fd);
      return;
    }
    const std::string text = ReadKeymap(fd, size);
    if (auto* s = S(d); s && !text.empty()) s->Keymap(text);
  }
  static void Key(void* d, zwp_input_method_keyboard_grab_v2*, uint32_t, uint32_t time, uint32_t key,
                  uint32_t state) {
    // The compositor's time and the local clock both go on; any state other than pressed counts as
    // a release.
    if (auto* s = S(d)) s->Key(time, key, state == WL_KEYBOARD_KEY_STATE_PRESSED, TickCountMs());
  }
  static void Modifiers(void* d, zwp_input_method_keyboard_grab_v2*, uint32_t, uint32_t depressed,
                        uint32_t latched, uint32_t locked, uint32_t group) {
    // The serial is dropped and the four masks are packed as they came.
    if (auto* s = S(d)) s->Modifiers(TGrabModifiers{depressed, latched, locked, group});
  }
  static void RepeatInfo(void* d, zwp_input_method_keyboard_grab_v2*, int32_t rate, int32_t delay) {
    if (auto* s = S(d)) s->RepeatInfo(rate, delay);
  }
};

namespace {

// Aggregate initialisation is positional: the order must match the protocol's events (activate,
// deactivate, surrounding text, change cause, content type, done, unavailable).
constexpr zwp_input_method_v2_listener ImListener{
    &TWaylandImClient::TEvents::Activate,    &TWaylandImClient::TEvents::Deactivate,
    &TWaylandImClient::TEvents::Surrounding, &TWaylandImClient::TEvents::ChangeCause,
    &TWaylandImClient::TEvents::ContentType, &TWaylandImClient::TEvents::Done,
    &TWaylandImClient::TEvents::Unavailable};

// In the grab's event order: keymap, key, modifiers, repeat info.
constexpr zwp_input_method_keyboard_grab_v2_listener GrabListener{
    &TWaylandImClient::TEvents::Keymap, &TWaylandImClient::TEvents::Key, &TWaylandImClient::TEvents::Modifiers,
    &TWaylandImClient::TEvents::RepeatInfo};

}  // namespace

// Probes with a throwaway connection. One roundtrip delivers every global, and no input method is
// created, so the seat is not claimed.
bool TWaylandImClient::CompositorOffersInputMethod() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  TGlobals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &g);
  wl_display_roundtrip(display);
  // Worked out before the proxies are destroyed.
  const bool offered = g.im && g.keyboards && g.seat;
  if (g.seat) wl_seat_destroy(g.seat);
  if (g.im) zwp_input_method_manager_v2_destroy(g.im);
  if (g.keyboards) zwp_virtual_keyboard_manager_v1_destroy(g.keyboards);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return offered;
}

TWaylandImClient::TWaylandImClient() {
  fDisplay = wl_display_connect(nullptr);
  if (!fDisplay) throw EBackEndUnavailable("cannot connect to the Wayland compositor (is WAYLAND_DISPLAY set?)");
  TGlobals g;
  fRegistry = wl_display_get_registry(fDisplay);
  wl_registry_add_listener(fRegistry, &RegistryListener, &g);
  wl_display_roundtrip(fDisplay);
  fSeat = g.seat;
  fImManager = g.im;
  fKeyboardManager = g.keyboards;
  // A constructor that throws gets no destructor call, so Release must undo the partial setup
  // here.
  if (!fSeat || !fImManager || !fKeyboardManager) {
    Release();
    throw EBackEndUnavailable(
        "the Wayland compositor offers no input method (zwp_input_method_manager_v2 and "
        "zwp_virtual_keyboard_manager_v1)");
  }
  // Whether another input method holds the seat is learned only from a later unavailable event,
  // which RoundTrip turns into an exception. The listener keeps this, which is why copying is
  // deleted.
  fIm = zwp_input_method_manager_v2_get_input_method(fImManager, fSeat);
  zwp_input_method_v2_add_listener(fIm, &ImListener, this);
  fKeyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(fKeyboardManager, fSeat);
}

TWaylandImClient::~TWaylandImClient() { Release(); }

// Children are torn down before their parents, and the display comes last. The flush sends the
// queued destroy requests before the disconnect. Nulling every pointer makes a second call do
// nothing.
void TWaylandImClient::Release() {
  if (fGrab) zwp_input_method_keyboard_grab_v2_release(fGrab);
  if (fKeyboard) zwp_virtual_keyboard_v1_destroy(fKeyboard);
  if (fIm) zwp_input_method_v2_destroy(fIm);
  if (fKeyboardManager) zwp_virtual_keyboard_manager_v1_destroy(fKeyboardManager);
  if (fImManager) zwp_input_method_manager_v2_destroy(fImManager);
  if (fSeat) wl_seat_destroy(fSeat);
  if (fRegistry) wl_registry_destroy(fRegistry);
  if (fDisplay) {
    wl_display_flush(fDisplay);
    wl_display_disconnect(fDisplay);
  }
  fGrab = nullptr;
  fKeyboard = nullptr;
  fIm = nullptr;
  fKeyboardManager = nullptr;
  fImManager = nullptr;
  fSeat = nullptr;
  fRegistry = nullptr;
  fDisplay = nullptr;
}

void TWaylandImClient::RoundTrip() {
  // A negative result means the connection failed; wl_display_get_error gives the errno value
  // behind it.
  if (wl_display_roundtrip(fDisplay) < 0)
    throw EBackEndUnavailable(std::string("the Wayland connection broke: ") + std::strerror(wl_display_get_error(fDisplay)));
  // Checked after the roundtrip has dispatched its events, so an unavailable event answering the
  // requests made so far is caught.
  if (fUnavailable) throw EBackEndUnavailable("another input method serves this seat already");
}

void TWaylandImClient::GrabKeyboard() {
  fGrab = zwp_input_method_v2_grab_keyboard(fIm);
  // The listener is added at once, before the next dispatch can deliver the grab's keymap.
  zwp_input_method_keyboard_grab_v2_add_listener(fGrab, &GrabListener, this);
}

void TWaylandImClient::UploadKeymap(const std::string& keymap) {
  const int fd = memfd_create("vorn-keymap", MFD_CLOEXEC);
  if (fd < 0) throw EBackEndUnavailable(std::string("no memory file for the keymap: ") + std::strerror(errno));
  // The XKB text format is sent with its terminator: a 1000-character keymap gives 1001 bytes.
  const size_t size = keymap.size() + 1;  // with its NUL
  size_t written = 0;
  // Loops because write may take fewer bytes than asked. A result of zero or below ends the upload
  // with an exception.
  while (written < size) {
    const ssize_t n = write(fd, keymap.c_str() + written, size - written);
    if (n <= 0) {
      close(fd);
      throw EBackEndUnavailable(std::string("cannot write the keymap: ") + std::strerror(errno));
    }
    written += static_cast<size_t>(n);
  }
  zwp_virtual_keyboard_v1_keymap(fKeyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
  // libwayland marshals a duplicate of the descriptor, so this one can be closed right after the
  // request.
  close(fd);
}

void TWaylandImClient::SendKey(uint32_t timeMs, uint32_t evdevCode, bool pressed) {
  // The code is an evdev code, not an X keycode; the time is passed on as given.
  zwp_virtual_keyboard_v1_key(fKeyboard, timeMs, evdevCode,
                              pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void TWaylandImClient::SendModifiers(const TGrabModifiers& m) {
  zwp_virtual_keyboard_v1_modifiers(fKeyboard, m.depressed, m.latched, m.locked, m.group);
}

void TWaylandImClient::CommitEdit(const TFieldEdit& edit, uint32_t serial) {
  // Deletes deleteBytes bytes before the cursor and none after.
  if (edit.deleteBytes) zwp_input_method_v2_delete_surrounding_text(fIm, edit.deleteBytes, 0);
  if (!edit.insert.empty()) zwp_input_method_v2_commit_string(fIm, edit.insert.c_str());
  // The preedit is the commit's too: without it the field's goes.
  if (!edit.preedit.empty()) zwp_input_method_v2_set_preedit_string(fIm, edit.preedit.c_str(), 0, 0);
  // The serial tells the compositor which done state this edit answers. The deletion, the text and
  // the preedit take effect together here.
  zwp_input_method_v2_commit(fIm, serial);
}

}  // namespace vorn
