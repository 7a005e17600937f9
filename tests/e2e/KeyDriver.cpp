/*
 * Injects key events into an X server through XTest, aimed at one input device that is found by
 * name, and turns a short text script into presses, releases and pauses. Play and EventsOf share
 * Parse: Play sends the events and sleeps at each pause, while EventsOf returns only the key
 * events, so a test can compare them with what the target received. Send only queues an event on
 * the connection; the events go out at Flush, which is an XSync, at each pause and at the end of a
 * script, and Press and Release flush at once.
 */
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
  // Stops at the first device with exactly that name; the list is freed whether or not one
  // matched.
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
  // An unknown name (NoSymbol) and a keysym that no key carries both give 0, which is refused, so
  // 0 never enters a script, where it would mean a pause.
  unsigned kc = ks == NoSymbol ? 0 : XKeysymToKeycode(fDpy, ks);
  if (!kc) throw std::runtime_error("driver: no key for " + keysymName);
  return kc;
}

unsigned TKeyDriver::KeycodeAt(const std::string& xkbName) {
  XkbDescPtr xkb = XkbGetMap(fDpy, 0, XkbUseCoreKbd);
  unsigned found = 0;
  // XKB key names are fixed-size fields and need not end in a terminator, so only XkbKeyNameLength
  // bytes are compared.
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

unsigned TKeyDriver::KeyOf(const std::string& name) {
  // "at:AB01" is looked up by its place on the keyboard; any other name is looked up by keysym.
  return name.rfind("at:", 0) == 0 ? KeycodeAt(name.substr(3)) : KeycodeOf(name);
}

// Script words are split on whitespace, so "type:" text can never hold a blank. Any word that is
// not a known form throws, which makes the whole script fail before a single event is sent.
std::vector<TKeyDriver::TStep> TKeyDriver::Parse(const std::string& script) {
  std::vector<TStep> steps;
  const auto tap = [&](unsigned kc) {
    steps.push_back({{kc, true}});
    steps.push_back({{kc, false}});
  };
  std::istringstream words(script);
  std::string a;
  while (words >> a) {
    // "wait:250" becomes a 250 ms pause, and std::stoi throws on a non-number. "tap:at:AB01" and
    // "at:AB01" both tap by place. "+Shift_L" presses and "-Shift_L" releases.
    if (a.rfind("wait:", 0) == 0) steps.push_back({{}, std::stoi(a.substr(5))});
    else if (a.rfind("tap:", 0) == 0) tap(KeyOf(a.substr(4)));
    else if (a.rfind("at:", 0) == 0) tap(KeyOf(a));
    else if (a.rfind("type:", 0) == 0)
      for (char c : a.substr(5)) tap(KeycodeOf(c == ' ' ? "space" : std::string(1, c)));
    else if (a[0] == '+' || a[0] == '-') steps.push_back({{KeyOf(a.substr(1)), a[0] == '+'}});
    else throw std::runtime_error("driver: cannot read \"" + a + "\"");
  }
  return steps;
}

void TKeyDriver::Play(const std::string& script) {
  for (const TStep& step : Parse(script)) {
    // Keycode 0 marks a pause. The events queued so far are flushed before the sleep, so the
    // server gets them before the wait begins.
    if (step.event.keycode) {
      Send(step.event.keycode, step.event.press);
      continue;
    }
    Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(step.waitMs));
  }
  Flush();
}

std::vector<TKeyEvent> TKeyDriver::EventsOf(const std::string& script) {
  std::vector<TKeyEvent> events;
  for (const TStep& step : Parse(script))
    if (step.event.keycode) events.push_back(step.event);
  return events;
}

void TKeyDriver::Flush() { XSync(fDpy, False); }

}  // namespace vorn::e2e
