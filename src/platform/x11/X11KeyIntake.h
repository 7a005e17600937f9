// Hears every physical key and click of the display through XInput2 raw
// events of the devices themselves (they come also while the swallow gate
// holds a keyboard), keeps the live keymap, and hands each key event to the
// key pipe in the order the server saw them. Remembers the answer for each
// event so that the swallow gate, which sees the keyboards' events on another
// connection, can act on it.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <array>
#include <bitset>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "keys/KeyPipe.h"
#include "platform/x11/X11Keymap.h"

namespace vorn {

class TX11KeyIntake {
public:
  // dpy is the listening connection (no grabs may be made on it); the keys
  // go to sink.
  TX11KeyIntake(Display* dpy, int xiOpcode, int xkbEventBase, IKeySink& sink);
  TX11KeyIntake(const TX11KeyIntake&) = delete;
  TX11KeyIntake& operator=(const TX11KeyIntake&) = delete;

  // Handles one event of the listening connection; false when it is not ours.
  bool HandleEvent(XEvent& ev);
  // Reads and handles everything the connection has for us now, unless the
  // key queue is nearly full: then further events wait in the server until
  // the engine has read some (or has not read any for a while).
  void DrainPending();
  bool HoldingBack();
  // Waits for the server to send everything up to now, then handles it.
  void SyncAndDrain();

  // The pipe's answer for the raw event with this key, time and direction;
  // empty when it has not been heard (yet).
  std::optional<bool> SwallowAnswer(unsigned keycode, Time time, bool press) const;

  bool IsSyntheticDevice(int deviceId) const { return fXtestDevices.count(deviceId) != 0; }
  // The keyboards of the core keyboard that are not XTest's.
  const std::vector<int>& PhysicalKeyboards() const { return fPhysicalKeyboards; }
  bool IsPhysicallyDown(unsigned keycode) const { return keycode < 256 && fDown.test(keycode); }

  const TX11Keymap& Keymap() const { return fKeymap; }
  // Called after a new layout was loaded (not when single keys are remapped).
  void OnLayoutChanged(std::function<void()> callback) { fLayoutChanged = std::move(callback); }
  // Called when a physical key is released.
  void OnKeyReleased(std::function<void(unsigned)> callback) { fKeyReleased = std::move(callback); }
  // Called after a keyboard was plugged in or taken away.
  void OnDevicesChanged(std::function<void()> callback) { fDevicesChanged = std::move(callback); }
  // Asked for each key: whether the key of this device can be kept from the
  // application (the swallow gate holds the device or the key).
  void OnAskHeld(std::function<bool(int deviceId, unsigned keycode)> callback) { fAskHeld = std::move(callback); }
  // Gets the connection's other events, in order with the keys.
  void OnOtherEvent(std::function<void(const XEvent&)> callback) { fOtherEvent = std::move(callback); }

private:
  struct TAnswer {
    unsigned keycode = 0;
    Time time = 0;
    bool press = false;
    bool swallow = false;
  };

  void SelectEvents();
  void RefreshDevices();
  void HandleRawKey(const XIRawEvent& raw, bool press);
  void RememberAnswer(unsigned keycode, Time time, bool press, bool swallow);
  bool AltHeld() const;

  Display* fDpy;
  IKeySink& fSink;
  int fXiOpcode;
  int fXkbEventBase;
  TX11Keymap fKeymap;
  std::set<int> fXtestDevices;
  std::vector<int> fPhysicalKeyboards;
  std::set<int> fMasterKeyboards;
  std::bitset<256> fDown;
  std::array<TAnswer, 256> fAnswers{};
  size_t fNextAnswer = 0;
  std::chrono::steady_clock::time_point fFullSince{};
  bool fFull = false;
  bool fSameRead = false;  // the next key comes in the read of the one before
  std::function<void()> fLayoutChanged;
  std::function<void(unsigned)> fKeyReleased;
  std::function<void()> fDevicesChanged;
  std::function<bool(int, unsigned)> fAskHeld;
  std::function<void(const XEvent&)> fOtherEvent;
};

}  // namespace vorn
