// The end-to-end tests' keyboard on a Wayland seat: a virtual keyboard
// (virtual-keyboard-v1) with a real layout whose keys are the evdev codes of
// a physical keyboard, alive for the whole test so that the seat always has
// one. It computes and sends the modifiers itself, as a virtual keyboard must.
//   vorn_wl_keyboard [LAYOUT]        (WAYLAND_DISPLAY names the compositor)
// Reads scripts on standard input, one a line, and answers "done" once the
// compositor has every event of it ("error: ..." for a bad step). Steps:
// +NAME presses, -NAME releases, tap:NAME does both; NAME is a keysym name
// ("a", "space", "Shift_L") or at:PLACE (an XKB key name, "AB01"); at:PLACE
// taps that key, type:TEXT taps the keys of a text (with Shift where the
// layout wants it), wait:MS pauses. Says "ready" first.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

constexpr uint32_t EvdevOffset = 8;

struct TGlobals {
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* g = static_cast<TGlobals*>(data);
  if (!g->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
    g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  if (!g->manager && std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    g->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener RegistryListener{&OnGlobal, &OnGlobalRemove};

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class TKeyboard {
public:
  TKeyboard(wl_display* display, zwp_virtual_keyboard_v1* keyboard, const std::string& layout)
      : fDisplay(display), fKeyboard(keyboard) {
    fCtx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{};
    names.layout = layout.c_str();
    fMap = xkb_keymap_new_from_names(fCtx, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!fMap) throw std::runtime_error("no keymap for layout " + layout);
    fState = xkb_state_new(fMap);
    char* text = xkb_keymap_get_as_string(fMap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("vorn-test-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) throw std::runtime_error("keymap file");
    free(text);
    zwp_virtual_keyboard_v1_keymap(fKeyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    close(fd);
  }

  void Play(const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    while (steps >> step) {
      if (step.starts_with("wait:")) {
        wl_display_flush(fDisplay);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(step.substr(5))));
      } else if (step.starts_with("type:")) {
        Type(step.substr(5));
      } else if (step.starts_with("tap:")) {
        const xkb_keycode_t kc = KeyOf(step.substr(4));
        Send(kc, true);
        Send(kc, false);
      } else if (step.starts_with("at:")) {
        const xkb_keycode_t kc = KeyOf(step);
        Send(kc, true);
        Send(kc, false);
      } else if (step[0] == '+' || step[0] == '-') {
        Send(KeyOf(step.substr(1)), step[0] == '+');
      } else {
        throw std::runtime_error("bad step " + step);
      }
    }
    if (wl_display_roundtrip(fDisplay) < 0) throw std::runtime_error("the compositor went away");
  }

private:
  xkb_keycode_t KeyOf(const std::string& name) {
    if (name.starts_with("at:")) {
      const xkb_keycode_t kc = xkb_keymap_key_by_name(fMap, name.substr(3).c_str());
      if (kc == XKB_KEYCODE_INVALID) throw std::runtime_error("no key " + name);
      return kc;
    }
    const xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol) throw std::runtime_error("no keysym " + name);
    bool shifted = false;
    const xkb_keycode_t kc = KeyOfSym(sym, shifted);
    if (!kc) throw std::runtime_error("no key carries " + name);
    return kc;
  }

  // The key that types sym at level 0, else at level 1 (shifted).
  xkb_keycode_t KeyOfSym(xkb_keysym_t sym, bool& shifted) {
    for (xkb_level_index_t level = 0; level < 2; ++level)
      for (xkb_keycode_t kc = xkb_keymap_min_keycode(fMap); kc <= xkb_keymap_max_keycode(fMap); ++kc) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(fMap, kc, 0, level, &syms);
        for (int i = 0; i < n; ++i)
          if (syms[i] == sym) {
            shifted = level == 1;
            return kc;
          }
      }
    return 0;
  }

  void Type(const std::string& text) {
    for (unsigned char c : text) {
      bool shifted = false;
      const xkb_keycode_t kc = KeyOfSym(xkb_utf32_to_keysym(c), shifted);
      if (!kc) throw std::runtime_error(std::string("no key types ") + char(c));
      const xkb_keycode_t shift = xkb_keymap_key_by_name(fMap, "LFSH");
      if (shifted) Send(shift, true);
      Send(kc, true);
      Send(kc, false);
      if (shifted) Send(shift, false);
    }
  }

  void Send(xkb_keycode_t kc, bool down) {
    zwp_virtual_keyboard_v1_key(fKeyboard, NowMs(), kc - EvdevOffset,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (xkb_state_update_key(fState, kc, down ? XKB_KEY_DOWN : XKB_KEY_UP) == 0) return;
    zwp_virtual_keyboard_v1_modifiers(fKeyboard, xkb_state_serialize_mods(fState, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(fState, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(fState, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(fState, XKB_STATE_LAYOUT_EFFECTIVE));
  }

  wl_display* fDisplay;
  zwp_virtual_keyboard_v1* fKeyboard;
  xkb_context* fCtx = nullptr;
  xkb_keymap* fMap = nullptr;
  xkb_state* fState = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::cerr << "vorn_wl_keyboard: no Wayland compositor\n";
    return 1;
  }
  TGlobals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &g);
  wl_display_roundtrip(display);
  if (!g.seat || !g.manager) {
    std::cerr << "vorn_wl_keyboard: the compositor offers no virtual keyboards\n";
    return 1;
  }
  try {
    TKeyboard keyboard(display, zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.manager, g.seat),
                       argc > 1 ? argv[1] : "us");
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      try {
        keyboard.Play(line);
        std::cout << "done" << std::endl;
      } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "vorn_wl_keyboard: " << e.what() << "\n";
    return 1;
  }
  wl_display_disconnect(display);
  return 0;
}
