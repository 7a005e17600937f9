#include "platform/win32/Win32HookThread.h"

#include <wtsapi32.h>

#include <future>

#include "common/DebugLog.h"
#include "common/WinText.h"
#include "engine/EnginePorts.h"
#include "platform/win32/Win32KeyEvents.h"
#include "platform/win32/Win32SecretWatch.h"
#include "platform/win32/Win32WindowQueries.h"

namespace vorn {

namespace {

// The hook procedures have no argument of ours.
std::atomic<TWin32HookThread*> gHooks{nullptr};

constexpr UINT kLetGoMessage = WM_APP + 1;
constexpr UINT kFeedMessage = WM_APP + 2;
// Room left in the queue for the keys of one moment: beyond this, keys wait
// in the hook thread instead of overflowing it.
constexpr size_t kNearlyFull = KeyQueueSlots - 10;
constexpr UINT kLetGoCheckMs = 50;
constexpr wchar_t kSessionWindowClass[] = L"VornSessionWatch";

bool IsClickMessage(WPARAM message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MOUSEWHEEL ||
         message == WM_MOUSEHWHEEL;
}

}  // namespace

uint32_t TWin32HookThread::NowMs() { return GetTickCount(); }

void TWin32HookThread::Heartbeat() {
  fHeartbeat.store(NowMs());
  if (fHoldingBack.load()) PostThreadMessageW(fThreadId.load(), kFeedMessage, 0, 0);
}

TWin32HookThread::TWin32HookThread(TKeyPipe& pipe, TWin32SecretWatch& secret, TWin32WindowQueries& windows,
                                   std::atomic<bool>& locked)
    : fPipe(pipe), fSecret(secret), fWindows(windows), fLocked(locked), fHeartbeat(NowMs()) {
  TWin32HookThread* none = nullptr;
  if (!gHooks.compare_exchange_strong(none, this))
    throw EBackEndUnavailable("the keyboard is already hooked by this process");
  std::promise<DWORD> installed;
  std::future<DWORD> result = installed.get_future();
  fThread = std::thread([this, &installed] { Run(installed); });
  const DWORD error = result.get();
  if (error != 0) {
    fThread.join();
    gHooks.store(nullptr);
    throw EBackEndUnavailable("Windows refused the keyboard hook: " + WinErrorText(error));
  }
}

TWin32HookThread::~TWin32HookThread() {
  Stop();
  gHooks.store(nullptr);
}

DWORD TWin32HookThread::Stop() {
  if (fThread.joinable()) {
    PostThreadMessageW(fThreadId.load(), WM_QUIT, 0, 0);
    fThread.join();
  }
  return fUnhookError.load();
}

void TWin32HookThread::Run(std::promise<DWORD>& installed) {
  MSG msg;
  // The thread's message queue exists before anyone posts to it.
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  fThreadId.store(GetCurrentThreadId());
  const DWORD error = Install() ? 0 : GetLastError();
  installed.set_value(error ? error : 0);
  if (error) {
    Uninstall();
    return;
  }
  const UINT_PTR timer = SetTimer(nullptr, 0, kLetGoCheckMs, nullptr);
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && (msg.message == kLetGoMessage || msg.message == kFeedMessage || msg.message == WM_TIMER)) {
      if (fState == EState::LettingGo || (fState == EState::Serving && DueToLetGo())) LetGo();
      else FeedHeldBack();
      continue;
    }
    DispatchMessageW(&msg);
  }
  KillTimer(nullptr, timer);
  Uninstall();
}

bool TWin32HookThread::Install() {
  const HINSTANCE self = GetModuleHandleW(nullptr);
  fKeyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardProc, self, 0);
  if (!fKeyboardHook) return false;
  fMouseHook = SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, self, 0);
  // Heard when they happen, not only when the engine next looks.
  for (DWORD event : {EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE})
    if (HWINEVENTHOOK h = SetWinEventHook(event, event, nullptr, &WinEventProc, 0, 0,
                                          WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS))
      fWinEventHooks.push_back(h);
  WNDCLASSW cls{};
  cls.lpfnWndProc = &WindowProc;
  cls.hInstance = self;
  cls.lpszClassName = kSessionWindowClass;
  RegisterClassW(&cls);
  fSessionWindow = CreateWindowExW(0, kSessionWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
  if (fSessionWindow) WTSRegisterSessionNotification(fSessionWindow, NOTIFY_FOR_THIS_SESSION);
  return true;
}

void TWin32HookThread::Uninstall() {
  if (fSessionWindow) {
    WTSUnRegisterSessionNotification(fSessionWindow);
    DestroyWindow(fSessionWindow);
    fSessionWindow = nullptr;
  }
  for (HWINEVENTHOOK h : fWinEventHooks) UnhookWinEvent(h);
  fWinEventHooks.clear();
  if (fMouseHook) UnhookWindowsHookEx(fMouseHook);
  fMouseHook = nullptr;
  // Windows removes a hook that keeps answering too slowly; then this fails
  // with ERROR_INVALID_HOOK_HANDLE.
  if (fKeyboardHook && !UnhookWindowsHookEx(fKeyboardHook)) fUnhookError.store(GetLastError());
  fKeyboardHook = nullptr;
}

LRESULT CALLBACK TWin32HookThread::KeyboardProc(int code, WPARAM message, LPARAM event) {
  TWin32HookThread* self = gHooks.load();
  if (code == HC_ACTION && self && self->OnKey(message, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(event)))
    return 1;
  return CallNextHookEx(nullptr, code, message, event);
}

LRESULT CALLBACK TWin32HookThread::MouseProc(int code, WPARAM message, LPARAM event) {
  TWin32HookThread* self = gHooks.load();
  if (code == HC_ACTION && self && IsClickMessage(message)) self->fPipe.ClickHeard();
  return CallNextHookEx(nullptr, code, message, event);
}

void CALLBACK TWin32HookThread::WinEventProc(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG, DWORD, DWORD) {
  TWin32HookThread* self = gHooks.load();
  if (!self) return;
  if (event == EVENT_OBJECT_NAMECHANGE) {
    if (object == OBJID_WINDOW) self->fSecret.Forget();
    return;
  }
  self->fWindows.FocusEventHeard();
  self->fSecret.Forget();
}

LRESULT CALLBACK TWin32HookThread::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TWin32HookThread* self = gHooks.load();
  if (message == WM_WTSSESSION_CHANGE && self) {
    switch (wParam) {
      case WTS_SESSION_LOCK:
      case WTS_CONSOLE_DISCONNECT:
      case WTS_REMOTE_DISCONNECT: self->fLocked.store(true); break;
      case WTS_SESSION_UNLOCK:
      case WTS_CONSOLE_CONNECT:
      case WTS_REMOTE_CONNECT: self->fLocked.store(false); break;
      default: break;
    }
    self->fSecret.Forget();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool TWin32HookThread::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) {
  const THookedKey key = ReadHookedKey(message, event);
  if (key.route != EHookRoute::ToPipe) return false;
  const size_t slot = key.vk & 0xFF;
  if (fState == EState::LetGo) {
    if (static_cast<int32_t>(fHeartbeat.load() - fLetGoAt) > 0) {
      fState = EState::Serving;
      DebugLog("Vorn answers again: keys go through the engine", logcat::KeyHook);
    } else {
      fPassedDown[slot] = !key.isUp;
      fSwallowedDown[slot] = false;
      return false;
    }
  }
  if (fState == EState::Serving && DueToLetGo()) {
    fState = EState::LettingGo;
    PostThreadMessageW(fThreadId.load(), kLetGoMessage, 0, 0);
  }
  // Held back while the queue is nearly full or the keys are being let go:
  // typed again (or given to the pipe) after the keys that wait, from the
  // message loop, as SendInput inside the hook would put them ahead of this one.
  if (fState == EState::LettingGo || !fHeldBack.empty() || fPipe.KeysWaiting() >= kNearlyFull) {
    fHeldBack.push_back(key);
    fHoldingBack.store(true);
    return true;
  }
  return Judge(key);
}

bool TWin32HookThread::Judge(const THookedKey& key) {
  const size_t slot = key.vk & 0xFF;
  bool swallow = fPipe.KeyHeard(THeardKey{key.vk, key.scanCode, key.isUp});
  if (key.isUp) {
    if (fPassedDown[slot]) swallow = false;
    else if (fSwallowedDown[slot]) swallow = true;
    fPassedDown[slot] = fSwallowedDown[slot] = false;
  } else {
    // A press goes as the pipe queued it: the engine acts on that.
    fPassedDown[slot] = !swallow;
    fSwallowedDown[slot] = swallow;
  }
  return swallow;
}

void TWin32HookThread::FeedHeldBack() {
  if (fState != EState::Serving || fHeldBack.empty()) return;
  std::vector<INPUT> passed;
  size_t fed = 0;
  for (; fed < fHeldBack.size() && fPipe.KeysWaiting() < kNearlyFull; ++fed) {
    const THookedKey& key = fHeldBack[fed];
    if (!Judge(key)) passed.push_back(MarkedKeyInput(key.vk, key.scanCode, key.isUp));
  }
  fHeldBack.erase(fHeldBack.begin(), fHeldBack.begin() + static_cast<std::ptrdiff_t>(fed));
  fHoldingBack.store(!fHeldBack.empty());
  if (!passed.empty()) SendInput(static_cast<UINT>(passed.size()), passed.data(), sizeof(INPUT));
}

bool TWin32HookThread::DueToLetGo() {
  const auto silent = static_cast<int32_t>(NowMs() - fHeartbeat.load());
  return silent > LetGoAfter.count() && (fPipe.KeysWaiting() > 0 || !fHeldBack.empty());
}

void TWin32HookThread::LetGo() {
  // The engine must not act on these later: they reach the application now.
  std::vector<INPUT> again;
  TKeyPress key;
  while (fPipe.Next(key))
    if (key.swallowed) again.push_back(MarkedKeyInput(key.vk, key.scanCode, !key.down));
  for (const THookedKey& held : fHeldBack) again.push_back(MarkedKeyInput(held.vk, held.scanCode, held.isUp));
  fHeldBack.clear();
  fHoldingBack.store(false);
  for (const INPUT& in : again) {
    fPassedDown[in.ki.wVk & 0xFF] = !(in.ki.dwFlags & KEYEVENTF_KEYUP);
    fSwallowedDown[in.ki.wVk & 0xFF] = false;
  }
  fState = EState::LetGo;
  fLetGoAt = NowMs();
  if (!again.empty()) SendInput(static_cast<UINT>(again.size()), again.data(), sizeof(INPUT));
  fLetGoHappened.store(true);
  DebugLog("Vorn did not answer: keys pass untouched until it does", logcat::KeyHook);
}

}  // namespace vorn
