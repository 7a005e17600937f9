// The crash report on Linux: a handler for the fatal signals.
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "errors/CrashReport.h"
#include "errors/CrashText.h"

namespace vorn {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof FatalSignals / sizeof FatalSignals[0];
const char* const SignalNames[] = {"SIGSEGV (invalid memory access)", "SIGABRT (aborted)", "SIGBUS (bus error)",
                                   "SIGFPE (arithmetic error)", "SIGILL (illegal instruction)"};

// Everything the handler needs is ready before a signal comes: it must not
// allocate or lock.
char ReportPath[PATH_MAX];
char TempPath[PATH_MAX];
char Prelude[16384];
size_t PreludeLength = 0;
struct sigaction PreviousActions[kSignalCount];
bool Installed = false;
std::atomic<bool> Writing{false};
alignas(16) char AlternateStack[64 * 1024];

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

TCrashText Text;  // not on the handler's small stack

void WriteReport(int sig) {
  const int fd = open(TempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char* name = "a fatal signal";
  for (int i = 0; i < kSignalCount; ++i)
    if (FatalSignals[i] == sig) name = SignalNames[i];
  Text.Clear();
  Text.Put("Vorn stopped on ");
  Text.Put(name);
  Text.Put(".\nGenerated on ");
  Text.PutUtcTime(std::time(nullptr));
  Text.Put(".\n");
  Text.Put(Prelude, PreludeLength);
  Text.Put("Call stack at the signal\n");
  WriteAll(fd, Text.data(), Text.size());
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, fd);
  WriteAll(fd, kCrashReportEnd, std::strlen(kCrashReportEnd));
  fsync(fd);
  close(fd);
  rename(TempPath, ReportPath);
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  if (!Writing.exchange(true)) WriteReport(sig);
  for (int i = 0; i < kSignalCount; ++i)
    if (FatalSignals[i] == sig) sigaction(sig, &PreviousActions[i], nullptr);
  // A signal that was sent comes again once the handler returns; a fault
  // comes again when the instruction runs again. Either way the previous
  // handler (or the default) now ends the process as it would have.
  if (info->si_code <= 0) raise(sig);
}

void Copy(char* target, size_t size, const std::string& text) {
  std::snprintf(target, size, "%s", text.c_str());
}

}  // namespace

void InstallCrashReportAt(const std::string& path) {
  Copy(ReportPath, sizeof ReportPath, path);
  Copy(TempPath, sizeof TempPath, path + ".tmp");
  Copy(Prelude, sizeof Prelude, CrashReportPrelude());
  PreludeLength = strlen(Prelude);
  if (Installed) return;
  Installed = true;
  // backtrace loads its unwinder on first use; do that now, not in a handler.
  void* warmUp[2];
  backtrace(warmUp, 2);
  // A stack overflow leaves no stack for the handler: give it one of its own
  // unless the thread has one already.
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t own{};
    own.ss_sp = AlternateStack;
    own.ss_size = sizeof AlternateStack;
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = &OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(FatalSignals[i], &action, &PreviousActions[i]);
}

}  // namespace vorn
