// The crash report on Windows: an unhandled exception or an abort writes it,
// with the program's facts and the stack named, and the process still ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <csignal>
#include <cstdlib>

#include "ScopedEnv.h"
#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"
#include "common/WinText.h"
#include "errors/CrashReport.h"

namespace vorn::test {

volatile int gAfterCrash = 0, gSeven = 7, gZero = 0;

[[gnu::noinline]] void CrashOnWindows(int kind) {
  switch (kind) {
    case 0: *static_cast<volatile int*>(nullptr) = 1; break;
    case 1: std::abort();
    case 2: __builtin_trap();
    case 3: gAfterCrash = gSeven / gZero; break;
  }
  gAfterCrash = kind;  // keeps the call from being the function's last jump
}

namespace {

constexpr const char* kChildVariable = "VORN_TEST_CRASH_CHILD";

// In the child: installs the report at the path the parent named and crashes.
TEST(CrashReportChild, Crash) {
  // The wide environment: the path may hold letters beyond the code page.
  const wchar_t* child = _wgetenv(WideFromUtf8(kChildVariable).c_str());
  if (!child) GTEST_SKIP() << "runs only as the child of CrashReportWindows";
  ProgramName = "Vorn";
  const std::string request = Utf8FromWide(child);  // "<kind>|<path>"
  InstallCrashReportAt(request.substr(request.find('|') + 1));
  CrashOnWindows(std::atoi(request.c_str()));
}

// Runs this program again as the child; its exit code.
DWORD RunChild(int kind, const std::string& path) {
  TScopedEnv env(kChildVariable, (std::to_string(kind) + "|" + path).c_str());
  std::wstring command = L"\"" + WideFromUtf8(get_exe_path()) + L"\" --gtest_filter=CrashReportChild.Crash";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 0xFFFFFFFF;
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CrashReportWindows, AnUnhandledExceptionOrAnAbortWritesTheReportAndEndsTheProcess) {
  struct {
    int kind;
    const char* named;
    DWORD exitCode;
  } cases[] = {{0, "EXCEPTION_ACCESS_VIOLATION (invalid memory access)", EXCEPTION_ACCESS_VIOLATION},
               {1, "SIGABRT (aborted)", 3},
               {2, "EXCEPTION_ILLEGAL_INSTRUCTION (illegal instruction)", EXCEPTION_ILLEGAL_INSTRUCTION},
               {3, "EXCEPTION_INT_DIVIDE_BY_ZERO (arithmetic error)", EXCEPTION_INT_DIVIDE_BY_ZERO}};
  for (const auto& c : cases) {
    TTempDir dir;
    const std::string path = dir.path() + "Zo\xC3\xAB/CrashReport.txt";  // a user folder beyond ASCII
    ForceDirectories(dir.path() + "Zo\xC3\xAB");
    EXPECT_EQ(RunChild(c.kind, path), c.exitCode) << c.named;
    ASSERT_TRUE(FileExists(path)) << c.named;
    EXPECT_FALSE(FileExists(path + ".tmp"));
    const std::string report = ReadFileBytes(path);
    EXPECT_EQ(report.rfind(std::string("Vorn stopped on ") + c.named + ".\nGenerated on ", 0), 0u) << report;
    for (const char* part : {"Application title: Vorn", "Application version: ", "System   : Windows", "Memory   : ",
                             "Call stack at the ", "test_report.exe(_ZN4vorn4test14CrashOnWindowsEi+0x"})
      EXPECT_TRUE(Has(report, part)) << c.named << ": " << part << "\n" << report;
    EXPECT_TRUE(Has(ReadableCrashReport(report), "(vorn::test::CrashOnWindows(int)+0x")) << c.named;
  }
}

}  // namespace
}  // namespace vorn::test
