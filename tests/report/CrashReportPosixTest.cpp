// The crash report on Linux: written when a fatal signal ends the process.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"
#include "errors/CrashReport.h"

namespace vorn::test {

// Abort and raise are called through pointers the optimizer cannot see
// through and are followed by code: neither a tail call nor a call known not
// to return (whose return address lies past the function's end) leaves this
// function out of the stack in an optimized build.
[[gnu::noinline]] void CrashHere(int sig) {
  if (sig == SIGSEGV) {
    // A real fault, on a page that cannot be written.
    auto* page = static_cast<volatile int*>(mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    *page = 1;
  }
  void (*volatile abortNow)() = &std::abort;
  int (*volatile raiseNow)(int) = &raise;
  if (sig == SIGABRT) abortNow();
  else raiseNow(sig);
  asm volatile("" ::: "memory");
}

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a child that installs the report and dies of sig; returns its wait status.
int CrashChild(const std::string& path, int sig) {
  const pid_t child = fork();
  if (child == 0) {
    InstallCrashReportAt(path);
    CrashHere(sig);
    _exit(0);  // not reached
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(CrashReport, AFatalSignalWritesTheReportAndStillEndsTheProcess) {
  ProgramName = "Vorn";
  struct {
    int sig;
    const char* named;
  } cases[] = {{SIGSEGV, "SIGSEGV (invalid memory access)"}, {SIGABRT, "SIGABRT (aborted)"},
               {SIGBUS, "SIGBUS (bus error)"},                {SIGFPE, "SIGFPE (arithmetic error)"},
               {SIGILL, "SIGILL (illegal instruction)"}};
  for (const auto& c : cases) {
    TTempDir dir;
    const int status = CrashChild(dir.file("CrashReport.txt"), c.sig);
    // The sanitizer's own handler, when there is one, ends the process with its exit code.
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.sig) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
        << c.named << " status " << status;
    ASSERT_TRUE(FileExists(dir.file("CrashReport.txt"))) << c.named;
    EXPECT_FALSE(FileExists(dir.file("CrashReport.txt.tmp")));
    const std::string report = ReadFileBytes(dir.file("CrashReport.txt"));
    EXPECT_EQ(report.rfind(std::string("Vorn stopped on ") + c.named + ".\nGenerated on ", 0), 0u) << report;
    for (const char* part : {"Application title: Vorn", "Application version: ", "System   : Linux", "Memory   : ",
                             "Call stack at the signal\n", "_ZN4vorn4test9CrashHereEi"})
      EXPECT_TRUE(Has(report, part)) << c.named << ": " << part;
  }
}

}  // namespace
}  // namespace vorn::test
