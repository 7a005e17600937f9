// Keeps swallowed keys away from the focused application.
//
// While the engine may swallow printable keys, every physical keyboard is
// grabbed as a device. While only Tab and Escape may be swallowed (an offer
// shows in Completion Mode) they alone are grabbed, passively: pressing one
// grabs its keyboard until it is up, and that grab is made an active one at
// once, so that it lasts until every key pressed meanwhile is up too and each
// of those keeps its release. The rest of the keyboard reaches applications
// by itself. A grabbed keyboard is detached
// from the core keyboard: its events come to us alone, in order, and none
// reaches an application by itself. Each press is swallowed or typed again
// through XTest as the hook decided for that very event; a release goes the
// way its press went. Everything typed through XTest, the keys let through
// and the engine's text, reaches the focused window by the core keyboard as
// usual, so nothing has to be ungrabbed for it and no release can slip past.
//
// The keyboards are let go once no flag wants them and no key that went
// either way is still down (so that every press keeps its release). A
// layout set meanwhile is copied onto them: only attached keyboards get it.
// Single keys remapped for a moment (our spare keys) are not: they are
// typed through XTest's keyboard, which is attached.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <bitset>
#include <deque>
#include <vector>

#include "platform/x11/X11KeyIntake.h"

namespace vorn {

class TX11SwallowGate {
public:
  TX11SwallowGate(Display* dpy, int xiOpcode, TX11KeyIntake& intake);
  ~TX11SwallowGate();
  TX11SwallowGate(const TX11SwallowGate&) = delete;
  TX11SwallowGate& operator=(const TX11SwallowGate&) = delete;

  // Takes or lets go of the keyboards, or of Tab and Escape alone, as the
  // swallow flags say.
  void FollowFlags(bool printable, bool tabEsc);
  // The devices changed: a keyboard plugged in meanwhile is taken too.
  void DevicesChanged();
  // A new layout is set on the keyboards the core keyboard holds; the ones
  // we hold are detached from it and get it from us.
  void LayoutChanged();
  // Handles one event of the grabbing connection; false when it is not ours.
  bool HandleEvent(XEvent& ev);
  // Key events wait for the hook's answer while the listener holds back.
  bool Waiting() const { return !fPending.empty(); }
  void RetryWaiting() { HandlePending(); }
  // After a keyboard went away: forgets its keys, whose releases cannot come.
  void ForgetLostKeys();

  // Lets go of everything, Tab and Escape too (exit).
  void ReleaseAll();

  // Keys swallowed or typed again that are still down.
  bool KeysHeld() const { return fHeldSwallowed.any() || fPassedDown.any(); }
  // Whether this key of the keyboard is ours now (the keyboard is held, or
  // the key is Tab or Escape, grabbed alone): the keys of one whose hold was
  // refused reach the application whatever the hook answers.
  bool Holds(int deviceId, unsigned keycode) const;

private:
  struct TKeyEvent {
    unsigned keycode = 0;
    Time time = 0;
    bool press = false;
    bool repeat = false;
    unsigned mods = 0;
  };

  // 1 swallow, 0 let through, -1 not known yet.
  int DecidePress(const TKeyEvent& e);
  void HandlePending();
  // False when it must wait for the hook's answer.
  bool HandleKey(const TKeyEvent& e);
  void Retype(unsigned keycode, bool press);
  void TakeKeyboards();
  void TakeKeyboard(int deviceId);
  // Tab and Escape of every keyboard, grabbed while wanted.
  void FollowTabEscGrabs(bool wanted);
  std::vector<XIGrabModifiers> TabEscModifiers() const;
  void GrabTabEsc();
  void UngrabTabEsc();
  void LetGoIfIdle();
  void LetGo();

  Display* fDpy;
  int fXiOpcode;
  TX11KeyIntake& fIntake;
  Window fRoot;
  bool fWanted = false;
  bool fDevicesChanged = false;
  std::vector<int> fTaken;  // the keyboards we hold
  struct TTabEscGrab {
    int deviceId;
    unsigned keycode;
  };
  std::vector<TTabEscGrab> fTabEscGrabs;
  std::bitset<256> fHeldSwallowed;
  std::bitset<256> fPassedDown;
  std::deque<TKeyEvent> fPending;
};

}  // namespace vorn
