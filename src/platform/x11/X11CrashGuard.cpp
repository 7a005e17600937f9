/*
 * Guards the keyboard against Vorn dying. Arm starts the separate watchdog program, shares a state
 * page with it, and catches fatal signals. The Set calls and KeyAnswered write into that page what
 * the watchdog would have to undo, or into a private copy when no watchdog runs, so callers never
 * need to check. On a fatal signal, the handler tells the watchdog over the socket, waits briefly
 * for its answer, and passes the signal on. Disarm restores the handlers and closes the socket so
 * that the watchdog ends. CutOffReported reads the watchdog's messages without blocking.
 */
#include "platform/x11/X11CrashGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <thread>

#include "common/VornCommon.h"
#include "platform/x11/watchdog/X11WatchdogState.h"

extern char** environ;

namespace vorn {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof FatalSignals / sizeof FatalSignals[0];
// How long a dying Vorn waits for the watchdog to have put the keyboard back.
constexpr int kCrashAnswerMs = 1000;

TX11WatchdogState Unshared;  // the state when no watchdog runs
TX11WatchdogState* State = &Unshared;
int Socket = -1;
pid_t Watchdog = -1;
bool Armed = false;
// Filled by Arm, and put back by the signal handler and by Disarm.
struct sigaction PreviousActions[kSignalCount];

void OnFatalSignal(int sig) {
  // send, poll and read only: no Xlib call is safe here. A watchdog that
  // is gone must not end us with SIGPIPE before the previous handler runs.
  const int fd = Socket;
  // Other bytes may come first. The loop reads until the restored byte, a failed read, or a wait
  // of up to one second with nothing to read.
  if (fd >= 0 && send(fd, &kWatchdogCrash, 1, MSG_NOSIGNAL) == 1) {
    pollfd answer{fd, POLLIN, 0};
    char byte = 0;
    while (poll(&answer, 1, kCrashAnswerMs) == 1 && read(fd, &byte, 1) == 1 && byte != kWatchdogRestored) {
    }
  }
  // Every signal is blocked while the handler runs, so the raised signal is delivered to the
  // previous action only once this handler returns.
  for (int i = 0; i < kSignalCount; ++i)
    if (FatalSignals[i] == sig) sigaction(sig, &PreviousActions[i], nullptr);
  raise(sig);
}

// Beside the program in a build, in libexec when installed.
std::string WatchdogProgram() {
  std::string dir = get_exe_path();
  if (dir.empty()) return "";
  // Keeps the directory with its trailing slash: /opt/vorn/bin/vorn becomes /opt/vorn/bin/.
  dir.erase(dir.rfind('/') + 1);
  for (const std::string& path : {dir + "vorn-watchdog", dir + "../libexec/vorn/vorn-watchdog"})
    if (access(path.c_str(), X_OK) == 0) return path;
  return "";
}

// An fd above the ones the watchdog expects, so that dup2 onto them copies.
int AboveWatchdogFds(int fd) {
  if (fd > kWatchdogStateFd) return fd;
  // F_DUPFD_CLOEXEC picks the lowest free fd above kWatchdogStateFd. A negative fd from a failed
  // memfd_create makes fcntl fail too, so the result stays negative.
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kWatchdogStateFd + 1);
  close(fd);
  return moved;
}

// Maps the shared page and starts the watchdog; false when it cannot run.
bool StartWatchdog(const char* displayName) {
  const std::string program = WatchdogProgram();
  if (program.empty()) {
    std::fprintf(stderr,
                 "Vorn: vorn-watchdog is not installed beside Vorn: if Vorn stops answering, the keyboard "
                 "stays held until it goes on.\n");
    return false;
  }
  const int memory = AboveWatchdogFds(memfd_create("vorn-watchdog-state", MFD_CLOEXEC));
  int pair[2] = {-1, -1};
  void* page = MAP_FAILED;
  // The memory is sized to one state object before it is mapped shared, so the watchdog sees the
  // same bytes through its own copy of the fd.
  if (memory >= 0 && ftruncate(memory, sizeof(TX11WatchdogState)) == 0)
    page = mmap(nullptr, sizeof(TX11WatchdogState), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  bool started = page != MAP_FAILED && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0;
  if (started) {
    pair[0] = AboveWatchdogFds(pair[0]);
    pair[1] = AboveWatchdogFds(pair[1]);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child gets its socket end and the memory at the fixed fds the watchdog expects; the
    // close-on-exec originals do not reach it.
    posix_spawn_file_actions_adddup2(&files, pair[1], kWatchdogSocketFd);
    posix_spawn_file_actions_adddup2(&files, memory, kWatchdogStateFd);
    std::string display = displayName ? displayName : "";
    // The display name is the only argument; a null name becomes an empty argument.
    char* argv[] = {const_cast<char*>(program.c_str()), display.data(), nullptr};
    started = posix_spawn(&Watchdog, program.c_str(), &files, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    // Once the child's end is closed here, the watchdog is its only holder, so closing Socket
    // later reaches it as end of file.
    close(pair[1]);
  }
  // The mapping keeps the memory alive, so the fd is no longer needed on either path.
  if (memory >= 0) close(memory);
  if (!started) {
    std::fprintf(stderr, "Vorn: vorn-watchdog could not be started: if Vorn stops answering, the keyboard "
                         "stays held until it goes on.\n");
    if (page != MAP_FAILED) munmap(page, sizeof(TX11WatchdogState));
    if (pair[0] >= 0) close(pair[0]);
    Watchdog = -1;
    return false;
  }
  // The socket is made non-blocking so that CutOffReported's read loop stops when nothing is
  // waiting.
  fcntl(pair[0], F_SETFL, O_NONBLOCK);
  Socket = pair[0];
  // Placement new builds the shared state in the page, and every later write goes there instead of
  // to Unshared.
  State = new (page) TX11WatchdogState();
  return true;
}

void EndWatchdog() {
  if (Socket < 0) return;
  close(Socket);  // it sees the end, puts back what is left, and ends
  Socket = -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polls for the watchdog's exit in 5 ms steps for up to two seconds, then stops waiting.
  while (waitpid(Watchdog, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Watchdog = -1;
  State->~TX11WatchdogState();
  munmap(State, sizeof(TX11WatchdogState));
  State = &Unshared;
}

}  // namespace

void TX11CrashGuard::Arm(const char* displayName) {
  // A second Arm does nothing. The handlers are installed even when the watchdog did not start;
  // OnFatalSignal then skips the socket and only passes the signal on.
  if (Armed) return;
  Armed = true;
  StartWatchdog(displayName);
  struct sigaction action {};
  action.sa_handler = &OnFatalSignal;
  sigfillset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(FatalSignals[i], &action, &PreviousActions[i]);
}

void TX11CrashGuard::Disarm() {
  if (!Armed) return;
  Armed = false;
  for (int i = 0; i < kSignalCount; ++i) sigaction(FatalSignals[i], &PreviousActions[i], nullptr);
  EndWatchdog();
}

void TX11CrashGuard::SetAccessXShortcutsLifted(bool lifted) { State->accessXLifted.store(lifted); }

void TX11CrashGuard::SetSpareMapped(unsigned keycode, bool mapped) {
  // Keycodes and device ids outside 0 to 255 are not recorded.
  if (keycode < 256) State->spareMapped[keycode].store(mapped);
}

void TX11CrashGuard::SetKeyboardTaken(int deviceId, bool taken) {
  if (deviceId >= 0 && deviceId < 256) State->keyboardTaken[deviceId].store(taken);
}

void TX11CrashGuard::SetSyntheticKeyDown(unsigned keycode, bool down) {
  if (keycode < 256) State->syntheticDown[keycode].store(down);
}

void TX11CrashGuard::SetGrabWindow(Window window) { State->grabWindow.store(static_cast<uint32_t>(window)); }

void TX11CrashGuard::KeyAnswered(unsigned keycode, Time time, bool press) {
  // The time is cast to 32 bits and stored, together with the keycode and the direction, as one
  // atomic value.
  State->keyAnswered.store(WatchdogKeyEvent(static_cast<uint32_t>(time), keycode, press));
}

// Relaxed ordering is used because the counter carries no other data with it.
void TX11CrashGuard::Heartbeat() { State->heartbeat.fetch_add(1, std::memory_order_relaxed); }

bool TX11CrashGuard::CutOffReported() {
  if (Socket < 0) return false;
  bool cut = false;
  char bytes[16];
  ssize_t n;
  // Reads everything waiting in 16-byte chunks. An empty non-blocking socket or a closed one ends
  // the loop, any cut-off byte among those read makes the result true, and the other bytes are
  // dropped.
  while ((n = read(Socket, bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < n; ++i) cut = cut || bytes[i] == kWatchdogCutOff;
  return cut;
}

}  // namespace vorn
