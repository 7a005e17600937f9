// Runs the chord engine on the Win32 back end, as the program does, with the
// scenario data set, and answers commands on standard input (one per line):
//   mode chord|completion|off   state (mode, on or off, password)
//   sent (what the engine typed since the last ask, Backspace as <BS>)
//   type TEXT | backspaces N (typed straight through the back end)
//   title | focus | caret | caps
//   fieldtext (the text of the control with the focus, read from outside)
//   heard (the key events queued) | chars (the characters of their presses)
//   count (how many key events were queued since the start)
//   block MS (the engine's thread sleeps; answered when it wakes)
//   letgo (how often the back end let the keyboard go)
//   access (the accessibility records as the back end's store holds them)
//   throw (an exception nobody catches ends the program)
//   sync | quit
// Each command is answered with one line; "ready" once it runs, "error
// MESSAGE" (and exit code 1) when the back end cannot start.
//
//   vorn_win32_host [--chord-mode] [--access-file FILE]
// --access-file: the accessibility records are read from and written to
// FILE ("STICKY TOGGLE FILTER" flags) instead of the system's.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "HostEngine.h"
#include "HostReply.h"
#include "common/Utf8.h"
#include "common/WinText.h"
#include "engine/PasswordGuard.h"
#include "keys/KeyPipe.h"
#include "keys/KeyTick.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/Win32Windows.h"

using namespace vorn;
using namespace vorn::e2e;
using TClock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::milliseconds kTick{20};

// The records in a file the tests read, where Wine keeps none of its own.
class TFileAccessSettings : public IAccessSettings {
public:
  explicit TFileAccessSettings(std::string path) : fPath(std::move(path)) {}
  TAccessRecords Read() override {
    TAccessRecords r;
    std::ifstream in(fPath);
    in >> r.sticky.dwFlags >> r.toggle.dwFlags >> r.filter.dwFlags;
    return r;
  }
  void Write(const TAccessRecords& r) override {
    std::ofstream(fPath, std::ios::trunc | std::ios::binary) << r.sticky.dwFlags << ' ' << r.toggle.dwFlags << ' ' << r.filter.dwFlags
                                          << '\n';
  }

private:
  std::string fPath;
};

// Lines from standard input, read on a thread of their own.
class TInputLines {
public:
  TInputLines() : fReady(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    std::thread([this] {
      for (std::string line; std::getline(std::cin, line);) Push(line);
      Push("quit");
    }).detach();
  }
  HANDLE Ready() const { return fReady; }
  bool Take(std::string& line) {
    std::lock_guard<std::mutex> guard(fLock);
    if (fLines.empty()) return false;
    line = std::move(fLines.front());
    fLines.pop_front();
    return true;
  }

private:
  void Push(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    {
      std::lock_guard<std::mutex> guard(fLock);
      fLines.push_back(std::move(line));
    }
    SetEvent(fReady);
  }
  HANDLE fReady;
  std::mutex fLock;
  std::deque<std::string> fLines;
};

// The pipe's listener runs on the hook thread: what it hears is handed to
// the engine's thread, which wakes for it.
class THost : public IKeyListener {
public:
  THost(TWin32Backend& backend, TKeyPipe& keys, bool chordMode)
      : fBackend(backend), fKeys(keys), fEngine(backend, keys, VORN_E2E_DATA_SET, chordMode),
        fKeysHeard(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    // The hook thread judges titles with its own guard and a copy of the pattern.
    fBackend.JudgeTitlesBy([this, pattern = fEngine.Engine().settings().PasswordTitleRegex()](const std::string& title) {
      return fHookGuard.TitleMatches(pattern, title);
    });
    fKeys.SetPasswordJudge([this] { return fBackend.SecretNow(); });
    fKeys.SetListener(this);
    fBackend.OnKeyboardLetGo([this] {
      ++fLetGo;
      // As the program goes on: Completion Mode, no chord half begun.
      fEngine.Engine().SetChordMode(false, false);
      fEngine.Engine().ResetChord();
    });
  }
  ~THost() override { fKeys.Close(); }

  HANDLE KeysHeard() const { return fKeysHeard; }
  // Hands what the hook thread heard to the engine.
  void TakeHeard() {
    if (fQueued.exchange(false)) fEngine.Engine().KeysQueued();
    for (int n = fClicks.exchange(0); n > 0; --n) fEngine.Engine().NotifyClick();
  }
  bool Command(const std::string& line);
  void Tick() {
    TakeHeard();
    fEngine.Tick();
  }
  void RunDueTimers() { fEngine.RunDueTimers(); }
  bool KeysWaiting() {
    TakeHeard();
    return fEngine.Engine().KeysWaiting();
  }
  TClock::time_point NextTimer() const { return fEngine.NextTimer(); }

private:
  void KeyQueued(const TKeyPress& key) override {
    {
      std::lock_guard<std::mutex> guard(fHeardLock);
      if (!fHeard.empty()) fHeard += ' ';
      fHeard += std::to_string(key.vk) + (key.down ? "+" : "-");
      if (key.down && !key.secret && key.ch != 0) fHeardChars += key.ch;
      ++fHeardCount;
    }
    fQueued.store(true);
    SetEvent(fKeysHeard);
  }
  void Clicked() override {
    fClicks.fetch_add(1);
    SetEvent(fKeysHeard);
  }

  static bool Reply(const std::string& line) {
    Answer(line);
    return true;
  }

  TWin32Backend& fBackend;
  TKeyPipe& fKeys;
  THostEngine fEngine;
  TPasswordGuard fHookGuard;  // the hook thread's own
  HANDLE fKeysHeard;
  std::atomic<bool> fQueued{false};
  std::atomic<int> fClicks{0};
  std::mutex fHeardLock;
  std::string fHeard;
  std::u16string fHeardChars;
  size_t fHeardCount = 0;
  int fLetGo = 0;
};

bool THost::Command(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string cmd = line.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
  if (cmd == "quit") return false;
  if (std::string reply; fEngine.PortCommand(cmd, arg, reply)) return Reply(reply);
  if (cmd == "sent") {
    Tick();
    return Reply("sent " + fEngine.TakeSentShown());
  }
  if (cmd == "fieldtext") {
    wchar_t text[4096] = {};
    DWORD_PTR n = 0;
    SendMessageTimeoutW(FocusedControl(), WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &n);
    return Reply("fieldtext " + Utf8FromWide(text));
  }
  if (cmd == "caps") return Reply(std::string("caps ") + (fBackend.Keyboard().CapsLockOn() ? "1" : "0"));
  if (cmd == "heard" || cmd == "chars" || cmd == "count") {
    std::lock_guard<std::mutex> guard(fHeardLock);
    if (cmd == "count") return Reply("count " + std::to_string(fHeardCount));
    if (cmd == "heard") return Reply("heard " + std::exchange(fHeard, std::string()));
    return Reply("chars " + Utf16ToUtf8(std::exchange(fHeardChars, std::u16string())));
  }
  if (cmd == "block") {
    Sleep(DWORD(std::stoul(arg)));
    return Reply("ok");
  }
  if (cmd == "letgo") return Reply("letgo " + std::to_string(fLetGo));
  if (cmd == "throw") throw std::logic_error("thrown for the test");
  if (cmd == "sync") {
    Tick();
    return Reply("synced");
  }
  return Reply("error unknown command " + cmd);
}

int Run(bool chordMode, const std::string& accessFile) {
  TKeyPipe keys;
  std::unique_ptr<TFileAccessSettings> access;
  if (!accessFile.empty()) access = std::make_unique<TFileAccessSettings>(accessFile);
  TWin32Backend backend(keys, access.get());
  THost host(backend, keys, chordMode);
  TInputLines input;
  Answer("ready");
  auto nextTick = TClock::now() + kTick;
  for (;;) {
    const auto wake = std::min(nextTick, host.NextTimer());
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - TClock::now()).count();
    const HANDLE handles[] = {input.Ready(), host.KeysHeard()};
    MsgWaitForMultipleObjects(2, handles, FALSE, DWORD(std::clamp<long long>(wait, 0, kTick.count())), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    backend.Drain();
    if (TClock::now() >= nextTick) {
      host.Tick();
      nextTick = TClock::now() + kTick;
    }
    if (TickForQueuedKeys([&] { return host.KeysWaiting(); }, [&] { host.Tick(); })) nextTick = TClock::now() + kTick;
    host.RunDueTimers();
    for (std::string line; input.Take(line);)
      if (!host.Command(line)) return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in "\n" alone, as the test reads them.
  _setmode(_fileno(stdout), _O_BINARY);
  bool chordMode = false;
  std::string accessFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--chord-mode") chordMode = true;
    else if (a == "--access-file" && i + 1 < argc) accessFile = argv[++i];
    else {
      std::fprintf(stderr, "usage: vorn_win32_host [--chord-mode] [--access-file FILE]\n");
      return 2;
    }
  }
  try {
    return Run(chordMode, accessFile);
  } catch (const EBackEndUnavailable& e) {
    Answer(std::string("error ") + e.what());
    return 1;
  }
}
