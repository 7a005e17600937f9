#include "errors/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/FileUtil.h"
#include "common/Shell.h"
#include "common/StringList.h"
#include "common/VornCommon.h"
#include "errors/ErrorReport.h"
#include "errors/ErrorReporting.h"
#include "errors/StackTrace.h"
#include "errors/vornExceptDlgMail.h"

namespace vorn {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof FatalSignals / sizeof FatalSignals[0];
const char* const SignalNames[] = {"SIGSEGV (invalid memory access)", "SIGABRT (aborted)", "SIGBUS (bus error)",
                                   "SIGFPE (arithmetic error)", "SIGILL (illegal instruction)"};

// Everything the handler needs is ready before a signal comes: it must not
// allocate, lock or call Qt.
char ReportPath[PATH_MAX];
char TempPath[PATH_MAX];
char Prelude[16384];
size_t PreludeLength = 0;
struct sigaction PreviousActions[kSignalCount];
bool Installed = false;
std::atomic<bool> Writing{false};
alignas(16) char AlternateStack[64 * 1024];

// ---- writing without allocation -------------------------------------------

void Put(int fd, const char* text, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void Put(int fd, const char* text) { Put(fd, text, strlen(text)); }

void PutNumber(int fd, long long value, int width = 1) {
  char digits[24];
  int n = 0;
  const bool negative = value < 0;
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 || n < width);
  if (negative) Put(fd, "-");
  while (n > 0) Put(fd, &digits[--n], 1);
}

// The time in UTC: localtime is not safe here.
void PutUtcTime(int fd, std::time_t now) {
  long long days = now / 86400, seconds = now % 86400;
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  days += 719468;
  const long long era = days / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2);
  PutNumber(fd, year, 4), Put(fd, "-"), PutNumber(fd, month, 2), Put(fd, "-"), PutNumber(fd, day, 2);
  Put(fd, " "), PutNumber(fd, seconds / 3600, 2), Put(fd, ":"), PutNumber(fd, seconds / 60 % 60, 2);
  Put(fd, ":"), PutNumber(fd, seconds % 60, 2), Put(fd, " UTC");
}

void WriteReport(int sig) {
  const int fd = open(TempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char* name = "a fatal signal";
  for (int i = 0; i < kSignalCount; ++i)
    if (FatalSignals[i] == sig) name = SignalNames[i];
  Put(fd, "Vorn stopped on ");
  Put(fd, name);
  Put(fd, ".\nGenerated on ");
  PutUtcTime(fd, std::time(nullptr));
  Put(fd, ".\n");
  Put(fd, Prelude, PreludeLength);
  Put(fd, "Call stack at the signal\n");
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, fd);
  for (int i = 0; i < 78; ++i) Put(fd, "-", 1);
  Put(fd, "\n");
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

std::string CrashReportPath() { return get_config_dir() + "CrashReport.txt"; }
std::string OldCrashReportPath() { return get_config_dir() + "CrashReport.old.txt"; }

void InstallCrashReportAt(const std::string& path) {
  Copy(ReportPath, sizeof ReportPath, path);
  Copy(TempPath, sizeof TempPath, path + ".tmp");
  std::string prelude = Separator() + "\n" + ApplicationLines();
  prelude += Separator() + "\n" + SystemSection() + Separator() + "\n";
  Copy(Prelude, sizeof Prelude, prelude);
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

void InstallCrashReport() { InstallCrashReportAt(CrashReportPath()); }

std::string ReadableCrashReport(const std::string& fileText) {
  std::string readable;
  for (const std::string& line : SplitLines(fileText)) readable += DemangleTraceLine(line) + "\n";
  return readable;
}

void OfferPreviousCrashReport(QWidget* owner) {
  const std::string path = CrashReportPath();
  if (!FileExists(path)) return;
  const std::string report = ReadFileBytes(path);
  // Offered once: kept beside, so the next start does not ask again.
  std::rename(path.c_str(), OldCrashReportPath().c_str());
  const int answer = Shell().MessageBox(ProgramName + " ended unexpectedly when it last ran, and wrote a report "
                                        "about it. Do you want to see the report?",
                                        "", TMsgIcon::Question, TMsgButtons::YesNo);
  if (answer == mrYes) ShowCrashReport(owner, ReadableCrashReport(report));
}

}  // namespace vorn
