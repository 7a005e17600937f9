// The system facts read from the files Linux keeps them in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "session/TempDir.h"
#include "errors/LinuxFacts.h"
#include "errors/SystemFacts.h"

namespace vorn::test {
namespace {

// PRETTY_NAME is used when present; otherwise NAME and VERSION are joined by a space, with single
// or double quotes removed. An empty or missing file gives unknown.
TEST(SystemFacts, DistributionFromOsRelease) {
  TTempDir dir;
  struct {
    const char* file;
    const char* line;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Distribution: Debian GNU/Linux 12 (bookworm)"},
      {"NAME='Some Linux'\nVERSION=\"3\"\n", "Distribution: Some Linux 3"},
      {"", "Distribution: unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(DistributionLine(dir.write("os-release", c.file)), c.line);
  EXPECT_EQ(DistributionLine(dir.file("missing")), "Distribution: unknown");
}

// Vendor and model come first, then the MHz rounded (2199.998 to 2200), the count of processor
// entries, and flag names such as pni as SSE3, sse4_1 as SSE41, lm as 64 bits and nx as DEP. The
// ARM file has neither vendor nor model, so CPU implementer and Hardware take their places, and
// one processor is written in the singular.
TEST(SystemFacts, ProcessorFromCpuinfo) {
  TTempDir dir;
  const std::string x86 =
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
      "cpu MHz\t\t: 2199.998\nflags\t\t: fpu mmx sse sse2 pni ssse3 sse4_1 sse4_2 lm nx avx\n\n"
      "processor\t: 1\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n";
  EXPECT_EQ(ProcessorLine(dir.write("x86", x86)),
            "Processor: GenuineIntel, Intel(R) Xeon(R) CPU @ 2.20GHz, 2200 MHz, 2 processors"
            " MMX SSE SSE2 SSE3 SSSE3 SSE41 SSE42 64 bits DEP");
  const std::string arm = "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nHardware\t: BCM2835\n";
  EXPECT_EQ(ProcessorLine(dir.write("arm", arm)), "Processor: 0x41, BCM2835, 1 processor");
}

// kB are divided by 1024, so 16384000 gives 16000. Free memory is MemAvailable, 8192000 giving
// 8000, or MemFree when that line is absent.
TEST(SystemFacts, MemoryInMiB) {
  TTempDir dir;
  EXPECT_EQ(MemoryLine(dir.write("a", "MemTotal:  16384000 kB\nMemFree:  1024 kB\nMemAvailable:  8192000 kB\n")),
            "Memory   : 16000 MiB; free 8000 MiB");
  EXPECT_EQ(MemoryLine(dir.write("b", "MemTotal:  2048 kB\nMemFree:  1024 kB\n")), "Memory   : 2 MiB; free 1 MiB");
}

// Only the line's start is checked; with both variables unset the desktop is unknown. The test
// changes its own process environment.
TEST(SystemFacts, DesktopFromTheSession) {
  setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
  setenv("XDG_SESSION_TYPE", "x11", 1);
  EXPECT_EQ(DesktopLine().rfind("Desktop  : XFCE (x11)", 0), 0u) << DesktopLine();
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("XDG_SESSION_TYPE");
  EXPECT_EQ(DesktopLine().rfind("Desktop  : unknown", 0), 0u) << DesktopLine();
}

TEST(SystemFacts, ModulesByAscendingBaseWithTheProgramAndTheCLibrary) {
  const std::vector<std::string> lines = ModuleLines();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));  // fixed-width hexadecimal bases
  bool program = false, libc = false;
  for (const std::string& line : lines) {
    program |= line.ends_with("/test_report");
    libc |= line.find("libc.so") != std::string::npos;
  }
  EXPECT_TRUE(program);
  EXPECT_TRUE(libc);
}

}  // namespace
}  // namespace vorn::test
