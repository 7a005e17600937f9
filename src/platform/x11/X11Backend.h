// Vorn on an X11 display: hears and swallows keys, types text, answers the
// window questions. Two connections: one listens to raw events (a client
// that grabs does not get them while its grab is active), the other holds
// the grabs and types.
//
// Drive it from an event loop: watch ListenFd() and GrabFd() for reading and
// call Drain() when either is readable, and after each engine tick (it is the
// key tick's IKeyHold). Draining, the grabs follow the pipe's swallow policy.
//
// On a fatal signal (SEGV, BUS, FPE, ILL, ABRT, TERM, INT, HUP, QUIT) the
// watchdog puts the keyboard back (accessibility shortcuts, spare keys, keys
// we hold down) and the handler that was installed before the back end runs;
// the server drops our grabs with the connections. Install your own handlers
// first. Call KeepAlive() every 100 ms from the event loop: when keys go
// unanswered for a moment, the watchdog ends the grabbing connection; the
// back end then opens a new one, drops the keys heard meanwhile and says so
// through OnKeyboardLetGo.
#pragma once
#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "platform/x11/AtspiCaretTracker.h"
#include "platform/x11/SessionLockWatch.h"
#include "platform/x11/X11AccessX.h"
#include "platform/x11/X11KeyIntake.h"
#include "platform/x11/X11KeyboardState.h"
#include "platform/x11/X11LockSignals.h"
#include "platform/x11/X11SwallowGate.h"
#include "platform/x11/X11TextOutput.h"
#include "platform/x11/X11WindowQueries.h"

namespace vorn {

// The display cannot be used; the message names what is missing.
class EX11Unavailable : public EBackEndUnavailable {
public:
  using EBackEndUnavailable::EBackEndUnavailable;
};

struct TX11Options {
  std::string displayName;  // empty: $DISPLAY
  bool followCaret = true;  // ask the accessibility bus for the caret
};

class TX11Backend : public IBackEnd, public IKeyHold, public IForeground {
public:
  // Opens the display and starts giving the keys it hears to sink (which
  // must outlive it); throws EX11Unavailable.
  explicit TX11Backend(IKeySink& sink, const TX11Options& options = {});
  // Releases every grab, restores the keyboard and the shortcuts.
  ~TX11Backend() override;
  TX11Backend(const TX11Backend&) = delete;
  TX11Backend& operator=(const TX11Backend&) = delete;

  int ListenFd() const;
  int GrabFd() const;
  std::vector<int> WatchedFds() const override { return {ListenFd(), GrabFd()}; }
  // Handles every event waiting on both connections, also those Xlib has
  // already read into its own queue, and follows the swallow policy.
  void Drain() override;
  // IKeyHold: the grabs follow what the engine now swallows.
  void EngineTicked() override;
  // The main thread is alive; also notices that the keyboards were let go.
  void KeepAlive() override;
  // Called after the watchdog let the keyboards go and the back end holds
  // them again through a new connection (GrabFd() has changed).
  void OnKeyboardLetGo(std::function<void()> callback) override { fCutOff = std::move(callback); }
  // While ownPopup answers yes the keyboard is held by our own menu (on the
  // toolkit's connection), not by a password prompt.
  void KnowOwnPopups(std::function<bool()> ownPopup) override { fOwnPopup = std::move(ownPopup); }

  ITextOutput& TextOutput() override { return fOutput; }
  TX11WindowQueries& WindowQueries() { return *fWindowQueries; }
  IWindowQueries& Windows() override { return *fWindowQueries; }
  IKeyboardState& KeyboardState() { return *fKeyboardState; }
  IKeyboardState& Keyboard() override { return *fKeyboardState; }
  IForeground& Foreground() override { return *this; }
  IKeyHold& Hold() override { return *this; }
  // IForeground
  uintptr_t ForegroundWindow() override { return fWindowQueries->ForegroundWindow(); }
  void GiveForegroundTo(uintptr_t window) override { fWindowQueries->GiveForegroundTo(static_cast<Window>(window)); }
  // Keys the gate swallowed or typed again that are still down.
  bool KeysHeld() const { return fGate->KeysHeld(); }

private:
  struct TDisplayCloser {
    void operator()(Display* d) const { if (d) XCloseDisplay(d); }
  };
  using TDisplay = std::unique_ptr<Display, TDisplayCloser>;
  // The text output the engine keeps, whichever connection types now.
  class TCurrentOutput : public ITextOutput {
  public:
    explicit TCurrentOutput(TX11Backend& backend) : fBackend(backend) {}
    std::string SendInputText(const std::string& text, bool asVirtualKeys) override {
      return fBackend.fTextOutput->SendInputText(text, asVirtualKeys);
    }
    bool InjectedBackspacesComeBack() const override { return fBackend.fTextOutput->InjectedBackspacesComeBack(); }

  private:
    TX11Backend& fBackend;
  };

  TDisplay OpenGrabConnection();
  void ShowGrabConnectionToWatchdog();
  void ReconnectGrab();
  void DropHeardKeys();
  static void OnGrabConnectionLost(Display* dpy, void* backend);

  void FollowSwallowFlags();

  IKeySink& fSink;
  std::string fDisplayName;
  int fXiOpcode = 0;
  bool fGrabLost = false;
  std::function<void()> fCutOff;
  TCurrentOutput fOutput{*this};
  TDisplay fListen;
  TDisplay fGrab;
  std::unique_ptr<TX11KeyIntake> fIntake;
  std::unique_ptr<TX11SwallowGate> fGate;
  std::unique_ptr<TAtspiCaretTracker> fCaret;
  std::unique_ptr<TX11TextOutput> fTextOutput;
  std::unique_ptr<TX11LockSignals> fLockSignals;
  std::unique_ptr<TSessionLockWatch> fSessionLock;
  std::unique_ptr<TX11WindowQueries> fWindowQueries;
  std::unique_ptr<TX11KeyboardState> fKeyboardState;
  std::unique_ptr<TX11AccessXShortcuts> fAccessX;
  std::function<bool()> fOwnPopup;
};

}  // namespace vorn
