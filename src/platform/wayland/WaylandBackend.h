// Vorn on wlroots Wayland desktops (sway, Hyprland, river, labwc, Wayfire):
// the seat's input method. A thread of its own reads the compositor and
// answers every key from the key pipe's swallow policy, never waiting for
// the engine (TInputMethodSession has the rules); the engine's text and
// offers are posted to that thread. The pipe's listener runs there too.
//
// The engine's thread watches WatchedFds, which is readable while keys
// wait for it, calls Drain then, EngineTicked after each tick and KeepAlive
// every 100 ms; OnKeyboardLetGo's callback runs on it, at its next KeepAlive,
// after the keys were let go because it did not answer. A stopped Vorn (not
// merely a busy engine) holds the seat's keys until it goes on: the
// compositor keeps them for the grab.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "platform/wayland/ImInbox.h"
#include "platform/wayland/InputMethodSession.h"
#include "platform/wayland/WaylandHint.h"
#include "platform/wayland/WaylandImClient.h"
#include "platform/wayland/WaylandPorts.h"

namespace vorn {

class TWaylandBackend : public IBackEnd, public IKeyHold, public IForeground, private IImInbox {
public:
  // Becomes the input method of the compositor's seat, giving the keys to
  // keys (which must outlive it); compositorGone runs on the engine's thread
  // when the connection ends. Throws EBackEndUnavailable.
  TWaylandBackend(TKeyPipe& keys, std::function<void()> compositorGone);
  ~TWaylandBackend() override;
  TWaylandBackend(const TWaylandBackend&) = delete;
  TWaylandBackend& operator=(const TWaylandBackend&) = delete;

  std::vector<int> WatchedFds() const override { return {fKeysFd}; }
  void Drain() override;
  void KeepAlive() override;
  void OnKeyboardLetGo(std::function<void()> callback) override { fLetGo = std::move(callback); }
  // Our windows get their keys from the compositor, not through the grab.
  void KnowOwnPopups(std::function<bool()>) override {}
  ITextOutput& TextOutput() override { return fOutput; }
  IWindowQueries& Windows() override { return fWindows; }
  IKeyboardState& Keyboard() override { return fKeyboard; }
  IForeground& Foreground() override { return *this; }
  IKeyHold& Hold() override { return *this; }
  void EngineTicked() override { KeepAlive(); }
  // The compositor gives the focus back when our window closes.
  uintptr_t ForegroundWindow() override { return 0; }
  void GiveForegroundTo(uintptr_t) override {}
  // The offers, inline in the field.
  IHintPopup& Hint() { return fHint; }
  IHintPopup& PredictionHint() { return fPredictionHint; }

private:
  void Post(TWish wish) override;
  TInputMethodSession& Facts() override { return *fSession; }
  void Run();
  void RunWishes(uint32_t nowMs);
  void Wake();
  void TellKeysWait();

  TKeyPipe& fKeys;
  std::function<void()> fGone;
  std::function<void()> fLetGo;
  std::unique_ptr<TWaylandImClient> fClient;
  std::unique_ptr<TInputMethodSession> fSession;
  TWaylandTextOutput fOutput{*this};
  TWaylandWindowQueries fWindows{*this};
  TWaylandKeyboardState fKeyboard{*this};
  TWaylandOffers fOffers{*this};
  TWaylandHint fHint{fOffers, TWaylandHint::EKind::Completion};
  TWaylandHint fPredictionHint{fOffers, TWaylandHint::EKind::Prediction};

  int fWakeFd = -1;   // wishes wait for the input method's thread
  int fKeysFd = -1;   // keys wait for the engine's thread
  std::mutex fWishLock;
  std::vector<TWish> fWishes;
  std::atomic<bool> fStopping{false}, fBroken{false};
  bool fGoneTold = false;
  std::thread fThread;
};

}  // namespace vorn
