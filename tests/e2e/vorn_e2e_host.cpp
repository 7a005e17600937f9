// Runs the chord engine on the X11 back end, as the program does, with the
// scenario data set, and answers commands on standard input (one per line):
//   mode chord|completion|off   state (mode, on or off, password)
//   sent (what the engine typed since the last ask, Backspace as <BS>)
//   actions (the shell actions special chords asked for)
//   type TEXT | backspaces N (typed straight through the back end)
//   title | focus | caret | foreground | giveback WINDOW
//   heard (the key events queued) | chars (the characters of their presses)
//   caps | shifted KEYCODE (the keyboard state) | clicks (since the last ask)
//   positions on|off (chords by key position)
//   sync | quit
// Each command is answered with one line. "ready" once it runs; an error
// opening the display is printed as "error MESSAGE" and ends it with 1.
//
//   vorn_e2e_host [--chord-mode] [--timer-ticks-only]
// It starts in Completion Mode, or in Chord Mode with --chord-mode. The
// engine ticks every 20 ms and also at once when the hook has queued keys,
// unless --timer-ticks-only.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "HostEngine.h"
#include "HostReply.h"
#include "common/Utf8.h"
#include "keys/KeyPipe.h"
#include "keys/KeyTick.h"
#include "platform/x11/X11Backend.h"

using namespace vorn;
using namespace vorn::e2e;
using TClock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::milliseconds kTick{20};

class THost : public IKeyListener {
public:
  THost(TX11Backend& backend, TKeyPipe& keys, bool chordMode)
      : fBackend(backend), fKeys(keys), fEngine(backend, keys, VORN_E2E_DATA_SET, chordMode) {
    fKeys.SetListener(this);
    fKeys.SetPasswordJudge([this] { return fEngine.Engine().PasswordBeingTyped(); });
  }
  ~THost() override { fKeys.Close(); }

  // False on "quit".
  bool Command(const std::string& line);
  void Tick() { fEngine.Tick(); }
  void RunDueTimers() { fEngine.RunDueTimers(); }
  bool KeysWaiting() { return fEngine.Engine().KeysWaiting(); }
  TClock::time_point NextTimer() const { return fEngine.NextTimer(); }

private:
  // The program's listener, with a note of what the key queue heard.
  void KeyQueued(const TKeyPress& key) override {
    if (!fHeard.empty()) fHeard += ' ';
    fHeard += std::to_string(key.vk) + (key.down ? "+" : "-");
    if (key.down && !key.secret && key.ch != 0) fHeardChars += key.ch;
    fEngine.Engine().KeysQueued();
  }
  void Clicked() override {
    ++fClicks;
    fEngine.Engine().NotifyClick();
  }

  std::string Actions() const;

  static bool Reply(const std::string& line) {
    Answer(line);
    return true;
  }

  TX11Backend& fBackend;
  TKeyPipe& fKeys;
  THostEngine fEngine;
  std::string fHeard;
  std::u16string fHeardChars;
  int fClicks = 0;
};

std::string THost::Actions() const {
  std::string shown;
  for (TShellAction a : fEngine.Shell().actions) shown += " " + std::to_string(int(a));
  return shown;
}

bool THost::Command(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string cmd = line.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
  if (cmd == "quit") return false;
  if (std::string reply; fEngine.PortCommand(cmd, arg, reply)) return Reply(reply);
  if (cmd == "sent") {
    fBackend.Drain();
    Tick();
    return Reply("sent " + fEngine.TakeSentShown());
  }
  if (cmd == "actions") return Reply("actions" + Actions());
  if (cmd == "foreground") return Reply("foreground " + std::to_string(fBackend.WindowQueries().ForegroundWindow()));
  if (cmd == "giveback") {
    fBackend.WindowQueries().GiveForegroundTo(Window(std::stoul(arg)));
    return Reply("ok");
  }
  if (cmd == "heard") {
    fBackend.Drain();
    return Reply("heard " + std::exchange(fHeard, std::string()));
  }
  if (cmd == "chars") {
    fBackend.Drain();
    return Reply("chars " + Utf16ToUtf8(std::exchange(fHeardChars, std::u16string())));
  }
  if (cmd == "positions") {
    if (arg != "on" && arg != "off") return Reply("error positions on|off");
    fKeys.SetChordsByPosition(arg == "on");  // what the option Chords By Key Position sets
    return Reply("ok");
  }
  if (cmd == "caps") return Reply(std::string("caps ") + (fBackend.KeyboardState().CapsLockOn() ? "1" : "0"));
  if (cmd == "shifted") {
    TKeyPress key;
    key.scanCode = uint32_t(std::stoul(arg));
    return Reply("shifted " + Utf16ToUtf8(std::u16string(1, fBackend.KeyboardState().ShiftedChar(key))));
  }
  if (cmd == "clicks") {
    fBackend.Drain();
    return Reply("clicks " + std::to_string(std::exchange(fClicks, 0)));
  }
  if (cmd == "sync") {
    fBackend.Drain();
    Tick();
    return Reply(std::string("synced") + (fBackend.KeysHeld() ? " held" : ""));
  }
  return Reply("error unknown command " + cmd);
}

int Run(bool chordMode, bool timerTicksOnly) {
  TKeyPipe keys;
  TX11Backend backend(keys);
  THost host(backend, keys, chordMode);
  Answer("ready");
  std::string input;
  auto nextTick = TClock::now() + kTick;
  for (;;) {
    const auto wake = std::min(nextTick, host.NextTimer());
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - TClock::now()).count();
    pollfd fds[3] = {{backend.ListenFd(), POLLIN, 0}, {backend.GrabFd(), POLLIN, 0}, {0, POLLIN, 0}};
    poll(fds, 3, int(std::clamp<long long>(wait, 0, kTick.count())));
    backend.Drain();
    // The timer's tick first: keys its drain brings are then handled below
    // at once, as all queued keys are, and not on the next timer tick.
    if (TClock::now() >= nextTick) {
      host.Tick();
      nextTick = TClock::now() + kTick;
    }
    if (!timerTicksOnly && TickForQueuedKeys([&] { return host.KeysWaiting(); }, [&] { host.Tick(); }))
      nextTick = TClock::now() + kTick;
    host.RunDueTimers();
    if (fds[2].revents & (POLLIN | POLLHUP)) {
      char buf[4096];
      const ssize_t n = read(0, buf, sizeof buf);
      if (n <= 0) return 0;
      input.append(buf, size_t(n));
      for (size_t nl; (nl = input.find('\n')) != std::string::npos;) {
        const std::string line = input.substr(0, nl);
        input.erase(0, nl + 1);
        if (!host.Command(line)) return 0;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool chordMode = false, timerTicksOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--chord-mode") chordMode = true;
    else if (a == "--timer-ticks-only") timerTicksOnly = true;
    else {
      std::fprintf(stderr, "usage: vorn_e2e_host [--chord-mode] [--timer-ticks-only]\n");
      return 2;
    }
  }
  try {
    return Run(chordMode, timerTicksOnly);
  } catch (const std::exception& e) {
    Answer(std::string("error ") + e.what());
    return 1;
  }
}
