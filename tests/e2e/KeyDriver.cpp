#include "KeyDriver.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>
#include <stdexcept>

namespace vorn::e2e {

TKeyDriver::TKeyDriver(const std::string& display) {
  fDpy = XOpenDisplay(display.c_str());
  if (!fDpy) throw std::runtime_error("driver: cannot open " + display);
  int count = 0;
  XDeviceInfo* devices = XListInputDevices(fDpy, &count);
  for (int i = 0; i < count && !fKeyboard; ++i)
    if (std::strcmp(devices[i].name, "Xvfb keyboard") == 0) fKeyboard = XOpenDevice(fDpy, devices[i].id);
  if (devices) XFreeDeviceList(devices);
  if (!fKeyboard) throw std::runtime_error("driver: no \"Xvfb keyboard\" device");
}

TKeyDriver::~TKeyDriver() {
  if (fKeyboard) XCloseDevice(fDpy, fKeyboard);
  XCloseDisplay(fDpy);
}

unsigned TKeyDriver::KeycodeOf(const std::string& keysymName) {
  KeySym ks = XStringToKeysym(keysymName.c_str());
  unsigned kc = ks == NoSymbol ? 0 : XKeysymToKeycode(fDpy, ks);
  if (!kc) throw std::runtime_error("driver: no key for " + keysymName);
  return kc;
}

unsigned TKeyDriver::KeycodeAt(const std::string& xkbName) {
  XkbDescPtr xkb = XkbGetMap(fDpy, 0, XkbUseCoreKbd);
  unsigned found = 0;
  if (xkb && XkbGetNames(fDpy, XkbKeyNamesMask, xkb) == Success)
    for (int kc = xkb->min_key_code; kc <= xkb->max_key_code && !found; ++kc)
      if (std::strncmp(xkb->names->keys[kc].name, xkbName.c_str(), XkbKeyNameLength) == 0) found = unsigned(kc);
  if (xkb) XkbFreeKeyboard(xkb, 0, True);
  if (!found) throw std::runtime_error("driver: no key named " + xkbName);
  return found;
}

void TKeyDriver::Send(unsigned keycode, bool down) {
  XTestFakeDeviceKeyEvent(fDpy, fKeyboard, keycode, down, nullptr, 0, CurrentTime);
}

void TKeyDriver::Press(unsigned keycode) { Send(keycode, true); Flush(); }
void TKeyDriver::Release(unsigned keycode) { Send(keycode, false); Flush(); }

void TKeyDriver::Tap(unsigned keycode) {
  Send(keycode, true);
  Send(keycode, false);
  Flush();
}

void TKeyDriver::TypeKeys(const std::string& text) {
  for (char c : text) {
    const std::string name = c == ' ' ? "space" : std::string(1, c);
    Tap(KeycodeOf(name));
  }
}

void TKeyDriver::Play(const std::string& script) {
  std::istringstream steps(script);
  std::string a;
  while (steps >> a) {
    if (a.rfind("wait:", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(a.substr(5))));
    else if (a.rfind("tap:", 0) == 0) Tap(KeycodeOf(a.substr(4)));
    else if (a.rfind("at:", 0) == 0) Tap(KeycodeAt(a.substr(3)));
    else if (a.rfind("type:", 0) == 0) TypeKeys(a.substr(5));
    else if (a[0] == '+') Press(KeycodeOf(a.substr(1)));
    else if (a[0] == '-') Release(KeycodeOf(a.substr(1)));
    else throw std::runtime_error("driver: cannot read \"" + a + "\"");
  }
}

void TKeyDriver::Flush() { XSync(fDpy, False); }

}  // namespace vorn::e2e
