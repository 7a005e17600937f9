// Runs the X11 back end with the real key queue and a stand-in for the
// engine, driven by commands on standard input (one per line):
//   mode pass|swallow|tabesc   word TEXT   trigger VK
//   type TEXT                  backspaces N
//   title | focus | caret | foreground | giveback WINDOW
//   heard (the key events the logic handled) | chars (their characters)
//   caps | shifted KEYCODE (the keyboard state) | clicks (since the last ask)
//   sync | quit
// Each command is answered with one line. "ready" once it runs; an error
// opening the display is printed as "error MESSAGE" and ends it with 1.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "StandInLogic.h"
#include "common/Utf8.h"
#include "keys/GetKeys.h"
#include "keys/x11/X11Backend.h"

using namespace vorn;

namespace {

bool KeysWaiting = false;
int Clicks = 0;
void NoteKeysQueued(void*) { KeysWaiting = true; }
void NoteClick(void*) { ++Clicks; }

void Answer(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

class THost {
public:
  explicit THost(TX11Backend& backend) : fBackend(backend), fLogic(backend.TextOutput()) {}

  // False on "quit".
  bool Command(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string cmd = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
    if (cmd == "quit") return false;
    if (cmd == "mode") {
      e2e::TStandInMode mode;
      if (!e2e::ParseStandInMode(arg, mode)) return Reply("error unknown mode " + arg);
      fLogic.SetMode(mode);
      fBackend.FollowSwallowFlags();
      return Reply("ok");
    }
    if (cmd == "word") return fLogic.SetWord(arg), Reply("ok");
    if (cmd == "trigger") return fLogic.SetTrigger(uint16_t(std::stoi(arg))), Reply("ok");
    if (cmd == "type") return fBackend.TextOutput().SendInputText(arg, false), Reply("ok");
    if (cmd == "backspaces") {
      fBackend.TextOutput().SendInputText(std::string(size_t(std::stoi(arg)), '\b'), true);
      return Reply("ok");
    }
    if (cmd == "title") return Reply("title " + fBackend.WindowQueries().GetForegroundTitle());
    if (cmd == "focus") return Reply(std::string("focus ") + (fBackend.WindowQueries().CheckFocusChange() ? "1" : "0"));
    if (cmd == "caret") {
      int x = 0, y = 0;
      fBackend.WindowQueries().GetCaretScreenPos(x, y);
      return Reply("caret " + std::to_string(x) + " " + std::to_string(y));
    }
    if (cmd == "foreground") return Reply("foreground " + std::to_string(fBackend.WindowQueries().ForegroundWindow()));
    if (cmd == "giveback") {
      fBackend.WindowQueries().GiveForegroundTo(Window(std::stoul(arg)));
      return Reply("ok");
    }
    if (cmd == "heard") {
      Tick();
      return Reply("heard " + fLogic.TakeHeard());
    }
    if (cmd == "chars") {
      Tick();
      return Reply("chars " + fLogic.TakeHeardChars());
    }
    if (cmd == "caps") return Reply(std::string("caps ") + (fBackend.KeyboardState().CapsLockOn() ? "1" : "0"));
    if (cmd == "shifted") {
      TKeyPress key;
      key.scanCode = uint32_t(std::stoul(arg));
      return Reply("shifted " + Utf16ToUtf8(std::u16string(1, fBackend.KeyboardState().ShiftedChar(key))));
    }
    if (cmd == "clicks") {
      fBackend.Drain();
      return Reply("clicks " + std::to_string(std::exchange(Clicks, 0)));
    }
    if (cmd == "sync") {
      fBackend.Drain();
      Tick();
      return Reply(std::string("synced") + (fBackend.HoldActive() ? " hold" : ""));
    }
    return Reply("error unknown command " + cmd);
  }

  void Tick() {
    KeysWaiting = false;
    fLogic.ProcessKeys();
    fBackend.FollowSwallowFlags();
  }

private:
  static bool Reply(const std::string& line) {
    Answer(line);
    return true;
  }

  TX11Backend& fBackend;
  e2e::TStandInLogic fLogic;
};

}  // namespace

int main() {
  try {
    TX11Backend backend;
    InstallHooks(&QueueKeyEvent, &NoteClick, nullptr, &NoteKeysQueued, nullptr);
    THost host(backend);
    Answer("ready");
    std::string input;
    auto nextTick = std::chrono::steady_clock::now();
    for (;;) {
      pollfd fds[3] = {{backend.ListenFd(), POLLIN, 0}, {backend.GrabFd(), POLLIN, 0}, {0, POLLIN, 0}};
      poll(fds, 3, 20);
      backend.Drain();
      // Keys are handled as soon as they are queued (the back end holds
      // further keys back while the queue is nearly full); the 20 ms tick is
      // the engine's timer and catches whatever else is due.
      while (KeysWaiting || std::chrono::steady_clock::now() >= nextTick) {
        host.Tick();
        nextTick = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        backend.Drain();
      }
      if (fds[2].revents & (POLLIN | POLLHUP)) {
        char buf[4096];
        ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) break;
        input.append(buf, size_t(n));
        for (size_t nl; (nl = input.find('\n')) != std::string::npos;) {
          std::string line = input.substr(0, nl);
          input.erase(0, nl + 1);
          if (!host.Command(line)) {
            RemoveHooks();
            return 0;
          }
        }
      }
    }
    RemoveHooks();
  } catch (const std::exception& e) {
    Answer(std::string("error ") + e.what());
    return 1;
  }
  return 0;
}
