// Vorn as an IBus engine: the input method asks it about every key of the
// focused field and takes its text, on Wayland desktops as on X11 ones.
//
// IBus talks to it through GLib's default main context, which Qt's event
// loop runs on the main thread: there is no descriptor of its own to watch,
// and every key is answered at once, on that thread, while IBus waits.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "platform/ibus/IBusEngineEvents.h"
#include "platform/ibus/IBusField.h"
#include "platform/ibus/IBusHint.h"
#include "platform/ibus/IBusKeyIntake.h"
#include "platform/ibus/IBusMenu.h"
#include "platform/ibus/IBusTextOutput.h"
#include "platform/ibus/IBusWindowQueries.h"

typedef struct _IBusBus IBusBus;
typedef struct _IBusFactory IBusFactory;

namespace vorn {

class TIBusBackend : public IBackEnd, public IKeyHold, public IForeground, private IIBusField, private IIBusPanel,
                     private IIBusEngineEvents {
public:
  // The bus name of Vorn's IBus component and the name of its engine.
  static constexpr const char* ComponentName = "org.freedesktop.IBus.Vorn";
  static constexpr const char* EngineName = "vorn";
  // What the desktop's setup button for the engine starts Vorn with: its
  // options window, from the running Vorn or a new one.
  static constexpr const char* OptionsSwitch = "--options";

  // Connects to the IBus daemon and offers the engine there; the keys it is
  // asked about go to sink (which must outlive it). busGone is called when
  // the daemon goes away. Throws EBackEndUnavailable.
  TIBusBackend(IKeySink& sink, std::function<void()> busGone);
  ~TIBusBackend() override;
  TIBusBackend(const TIBusBackend&) = delete;
  TIBusBackend& operator=(const TIBusBackend&) = delete;

  // IBus comes through Qt's own main context.
  std::vector<int> WatchedFds() const override { return {}; }
  void Drain() override {}
  // IBus itself lets a key through when the engine does not answer in time:
  // nothing is held that a watchdog would have to let go.
  void KeepAlive() override {}
  void OnKeyboardLetGo(std::function<void()>) override {}
  // Our own menus get their keys from Qt, not through the engine.
  void KnowOwnPopups(std::function<bool()>) override {}
  ITextOutput& TextOutput() override { return fOutput; }
  IWindowQueries& Windows() override { return fWindows; }
  IKeyboardState& Keyboard() override { return fIntake; }
  IForeground& Foreground() override { return *this; }
  IKeyHold& Hold() override { return *this; }
  // IKeyHold: each key is answered as it comes. A key the engine is going to
  // change is kept, never passed and taken back. A press let through is
  // applied by the client after our answer: text the engine types next waits
  // for the timer's tick, so that it never lands before that key.
  void EngineTicked() override { fPressPassed = false; }
  bool PassedKeysArrived() const override { return !fPressPassed; }
  // IForeground: the desktop gives the focus back to the field when our
  // window closes; IBus names no window to give it to.
  uintptr_t ForegroundWindow() override { return 0; }
  void GiveForegroundTo(uintptr_t) override {}
  // The completion hint and the predicted words, drawn by the desktop's
  // input-method panel at the caret.
  IHintPopup& Hint() { return fHint; }
  IHintPopup& PredictionHint() { return fPredictionHint; }
  // Vorn's menu, offered as the engine's properties from the next focus on
  // (and at once to the field that has it); activate runs on this thread.
  void OfferMenu(std::vector<TIBusMenuEntry> entries, TIBusMenu::TActivate activate);

private:
  // IIBusField, the focused engine's field
  bool Reachable() const override { return fFocused != nullptr; }
  void Commit(const std::string& utf8) override;
  bool DeletesBeforeCaret() const override;
  void DeleteBeforeCaret(unsigned characters) override;
  void ForwardKey(uint32_t keyval, uint32_t keycode) override;
  // IIBusPanel
  void ShowHint(TIBusHintPlace place, const std::string& text) override;
  void HideHint(TIBusHintPlace place) override;
  // IIBusEngineEvents
  bool KeyEvent(IBusEngine* engine, uint32_t keyval, uint32_t keycode, uint32_t state) override;
  void FocusIn(IBusEngine* engine, const char* client) override;
  void FocusOut(IBusEngine* engine) override;
  void Reset(IBusEngine* engine) override;
  void ContentType(IBusEngine* engine, uint32_t purpose) override;
  void CursorAt(IBusEngine* engine, int x, int y, int w, int h) override;
  void PropertyActivate(IBusEngine* engine, const char* name) override;
  void Gone(IBusEngine* engine) override;

  bool EngineKnown();
  void RegisterComponent();
  static std::string SetupCommand();
  void RegisterMenu();
  void Release();
  static IBusEngine* OnCreateEngine(IBusFactory* factory, const char* name, void* backend);
  static void OnDisconnected(IBusBus* bus, void* backend);
  static void RunLater(unsigned ms, std::function<void()> fn);

  IKeySink& fSink;
  std::function<void()> fBusGone;
  TIBusKeyIntake fIntake{fSink};
  TIBusWindowQueries fWindows;
  TIBusTextOutput fOutput{*this};
  TIBusHint fHint{*this, TIBusHintPlace::Auxiliary, fWindows, &TIBusBackend::RunLater};
  TIBusHint fPredictionHint{*this, TIBusHintPlace::Candidates, fWindows, &TIBusBackend::RunLater};
  IBusBus* fBus = nullptr;
  IBusFactory* fFactory = nullptr;
  IBusEngine* fFocused = nullptr;
  TIBusMenu fMenu;
  unsigned fEnginesMade = 0;
  bool fPressPassed = false;  // since the engine's last tick
};

}  // namespace vorn
