// The crash report: written when a fatal signal ends the process, offered
// and shown at the next start.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <csignal>
#include <cstdlib>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "WidgetTest.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"
#include "errors/CrashReport.h"
#include "errors/ErrorReporting.h"

namespace vorn::test {

// Dies of sig from a frame of its own, which noinline keeps in the call stack so the report can
// show it. SIGSEGV comes from a write to a read-only page, SIGABRT from abort, the others from
// raise.
[[gnu::noinline]] void CrashHere(int sig) {
  if (sig == SIGSEGV) {
    // A real fault, on a page that cannot be written.
    auto* page = static_cast<volatile int*>(mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    *page = 1;
  }
  if (sig == SIGABRT) std::abort();
  raise(sig);
}

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a child that installs the report and dies of sig; returns its wait status.
int CrashChild(const std::string& path, int sig) {
  // The fatal signal ends only the child, and the handler is installed in the child alone, so the
  // test process keeps its own signal handling.
  const pid_t child = fork();
  if (child == 0) {
    InstallCrashReportAt(path);
    CrashHere(sig);
    // Should the signal return, _exit ends the child without running cleanup it inherited from the
    // parent.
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
    // Each case gets a fresh folder, so a report left by one signal cannot satisfy the next.
    const int status = CrashChild(dir.file("CrashReport.txt"), c.sig);
    // The sanitizer's own handler, when there is one, ends the process with its exit code.
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.sig) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
        << c.named << " status " << status;
    ASSERT_TRUE(FileExists(dir.file("CrashReport.txt"))) << c.named;
    // The temporary file must not be left beside the finished report.
    EXPECT_FALSE(FileExists(dir.file("CrashReport.txt.tmp")));
    const std::string report = ReadFileBytes(dir.file("CrashReport.txt"));
    // rfind at position 0 checks that the report begins with the signal line, followed directly by
    // the Generated on line.
    EXPECT_EQ(report.rfind(std::string("Vorn stopped on ") + c.named + ".\nGenerated on ", 0), 0u) << report;
    for (const char* part : {"Application title: Vorn", "Application version: ", "System   : Linux", "Memory   : ",
                             "Call stack at the signal\n", "_ZN4vorn4test9CrashHereEi"})
      EXPECT_TRUE(Has(report, part)) << c.named << ": " << part;
  }
}

TEST(CrashReport, ShownWithReadableNames) {
  // Only the symbol inside the parentheses of this line is expected to change; the first line and
  // the libc line, which has only an offset, stay as they are.
  const std::string line = "/usr/bin/vorn(_ZN4vorn4test9CrashHereEi+0x1c) [0x55d0c0de]";
  EXPECT_EQ(ReadableCrashReport("top\n" + line + "\n/lib/libc.so.6(+0x3c) [0x1]\n"),
            "top\n/usr/bin/vorn(vorn::test::CrashHere(int)+0x1c) [0x55d0c0de]\n/lib/libc.so.6(+0x3c) [0x1]\n");
}

class CrashOffer : public ::testing::Test {
protected:
  // Redirects XDG_CONFIG_HOME to this fixture's temporary folder and creates the config directory,
  // so the report paths start empty; TearDown removes the variable again.
  void SetUp() override {
    ProgramName = "Vorn";
    setenv("XDG_CONFIG_HOME", fTemp.path().c_str(), 1);
    ForceDirectories(get_config_dir());
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  TTempDir fTemp;
  THeadlessShell fShell;
};

TEST_F(CrashOffer, NothingToOfferAfterANormalEnd) {
  OfferPreviousCrashReport(nullptr);
  EXPECT_TRUE(fShell.messages.empty());
}

TEST_F(CrashOffer, OfferedOnceAndShownOnYes) {
  struct {
    int answer;
    bool shown;
  } cases[] = {{mrNo, false}, {mrYes, true}};
  for (const auto& c : cases) {
    fShell.messages.clear();
    WriteFileAtomic(CrashReportPath(), "Vorn stopped on SIGSEGV (invalid memory access).\n"
                                       "/usr/bin/vorn(_ZN4vorn4test9CrashHereEi+0x1c) [0x55d0c0de]\n");
    fShell.answers = {c.answer};
    QString details;
    if (c.shown)
      WhenModal([&](QWidget* w) {
        details = Child<QPlainTextEdit>(w, "DetailsMemo")->toPlainText();
        w->close();
      });
    // With either answer, exactly one Yes/No question is asked and the report ends up at the old
    // path, so the repeat call below asks nothing.
    OfferPreviousCrashReport(nullptr);
    ASSERT_EQ(fShell.messages.size(), 1u);
    EXPECT_EQ(fShell.messages[0].text,
              "Vorn ended unexpectedly when it last ran, and wrote a report about it. Do you want to see the report?");
    EXPECT_EQ(fShell.messages[0].buttons, TMsgButtons::YesNo);
    EXPECT_FALSE(FileExists(CrashReportPath()));
    EXPECT_TRUE(FileExists(OldCrashReportPath()));
    if (c.shown) {
      EXPECT_TRUE(details.contains("vorn::test::CrashHere(int)+0x1c")) << details.toStdString();
    }
    fShell.messages.clear();
    OfferPreviousCrashReport(nullptr);  // once only
    EXPECT_TRUE(fShell.messages.empty());
  }
}

}  // namespace
}  // namespace vorn::test
