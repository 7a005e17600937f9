// Vorn on Windows: hears and swallows keys through the low-level hooks (on
// a thread of their own), types text with SendInput, answers the window
// questions, keeps the accessibility shortcuts off while it runs.
//
// The key pipe is fed from the hook thread: its listener is called there,
// and its password judge must be SecretNow (set it before keys come). The
// engine's thread calls EngineTicked after each tick and KeepAlive every
// 100 ms; when the engine has not answered for 400 ms while keys wait, the
// keys pass untouched until it does, and OnKeyboardLetGo's callback runs on
// the engine's thread at its next Drain, KeepAlive or tick.
//
// A window of a more privileged process (run as administrator) never
// reaches the hook, as Windows intends, and neither does the secure desktop.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "platform/win32/Win32AccessShortcuts.h"
#include "platform/win32/Win32HookThread.h"
#include "platform/win32/Win32KeyLayout.h"
#include "platform/win32/Win32SecretWatch.h"
#include "platform/win32/Win32TextOutput.h"
#include "platform/win32/Win32WindowQueries.h"

namespace vorn {

class TWin32Backend : public IBackEnd, public IKeyHold {
public:
  // Hooks the keyboard and the mouse, giving the keys to keys (which must
  // outlive it); throws EBackEndUnavailable. access: where the accessibility
  // records are read and written (nullptr: the system's).
  explicit TWin32Backend(TKeyPipe& keys, IAccessSettings* access = nullptr);
  // Removes the hooks, restores the shortcuts.
  ~TWin32Backend() override;
  TWin32Backend(const TWin32Backend&) = delete;
  TWin32Backend& operator=(const TWin32Backend&) = delete;

  std::vector<int> WatchedFds() const override { return {}; }
  void Drain() override { KeepAlive(); }
  void KeepAlive() override;
  void OnKeyboardLetGo(std::function<void()> callback) override { fLetGo = std::move(callback); }
  // Our popups never take the keyboard on Windows.
  void KnowOwnPopups(std::function<bool()>) override {}
  ITextOutput& TextOutput() override { return fOutput; }
  IWindowQueries& Windows() override { return fWindows; }
  IKeyboardState& Keyboard() override { return fLayout; }
  IForeground& Foreground() override { return fWindows; }
  IKeyHold& Hold() override { return *this; }
  // IKeyHold: the engine has had its turn.
  void EngineTicked() override { KeepAlive(); }

  // The pipe's password judge: asked on the hook thread only.
  bool SecretNow() { return fSecret.SecretNow(); }
  // Whether a foreground title means a password (the user's pattern), asked
  // on the hook thread when the window in front changes.
  void JudgeTitlesBy(std::function<bool(const std::string& title)> titleSays) {
    fSecret.JudgeTitlesBy(std::move(titleSays));
  }
  // Stops hearing keys: "" or what the user must be told (productName
  // "stopped because of high CPU load." when Windows had removed the hook).
  std::string StopHearing(const std::string& productName);

private:
  TKeyPipe& fKeys;
  std::atomic<bool> fLocked{false};
  TWin32KeyLayout fLayout;
  TWin32TextOutput fOutput;
  TWin32WindowQueries fWindows{fLocked};
  TWin32SecretWatch fSecret{fLocked};
  TSystemAccessSettings fSystemAccess;
  std::unique_ptr<TWin32AccessShortcuts> fAccess;
  std::unique_ptr<TWin32HookThread> fHooks;
  std::function<void()> fLetGo;
};

}  // namespace vorn
