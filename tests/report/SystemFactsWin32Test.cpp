// The system facts on Windows: version, processor, memory, modules.
#include <gtest/gtest.h>

#include <algorithm>

#include "errors/SystemFacts.h"

namespace vorn::test {
namespace {

// Only the first two lines have fixed places; Processor and Memory may appear anywhere in the
// list.
TEST(SystemFactsWindows, TheLinesTheReportNames) {
  const std::vector<std::string> lines = SystemLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("System   : Windows ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Edition  : ", 0), 0u) << lines[1];
  const auto starts = [&](const char* prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(starts("Processor: ")) << lines[2];
  EXPECT_TRUE(starts("Memory   : "));
}

// As on Linux, modules come in ascending order of base. The program's path is matched with forward
// slashes, and ntdll.dll stands for the system.
TEST(SystemFactsWindows, ModulesByAscendingBaseWithTheProgramAndTheSystem) {
  const std::vector<std::string> lines = ModuleLines();
  ASSERT_GT(lines.size(), 2u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  bool program = false, ntdll = false;
  for (const std::string& line : lines) {
    program |= line.ends_with("/test_report.exe");
    ntdll |= line.find("ntdll.dll") != std::string::npos;
  }
  EXPECT_TRUE(program);
  EXPECT_TRUE(ntdll);
}

}  // namespace
}  // namespace vorn::test
