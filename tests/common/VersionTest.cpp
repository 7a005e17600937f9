#include <gtest/gtest.h>

#include <algorithm>

#include "common/FileUtil.h"
#include "common/Version.h"

using namespace vorn;

TEST(Version, TheProjectVersionSetInCMake) {
  // The one place the version is written is the top-level build file.
  const std::string cmake = ReadFileBytes(std::string(VORN_FIXTURES) + "../../CMakeLists.txt");
  const auto at = cmake.find("project(Vorn VERSION ");
  ASSERT_NE(at, std::string::npos);
  const size_t start = at + 21;
  std::string declared = cmake.substr(start, cmake.find_first_of(" )", start) - start);
  while (std::count(declared.begin(), declared.end(), '.') < 3) declared += ".0";
  EXPECT_EQ(GetVersionStr(), declared);
}
