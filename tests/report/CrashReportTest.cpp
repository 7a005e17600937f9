// The crash report read back with readable names, and the text its
// handlers put together without allocating.
#include <gtest/gtest.h>

#include "errors/CrashReport.h"
#include "errors/CrashText.h"

namespace vorn::test {
namespace {

TEST(CrashReport, ShownWithReadableNames) {
  const std::string line = "/usr/bin/vorn(_ZN4vorn4test9CrashHereEi+0x1c) [0x55d0c0de]";
  EXPECT_EQ(ReadableCrashReport("top\n" + line + "\n/lib/libc.so.6(+0x3c) [0x1]\n"),
            "top\n/usr/bin/vorn(vorn::test::CrashHere(int)+0x1c) [0x55d0c0de]\n/lib/libc.so.6(+0x3c) [0x1]\n");
}

TEST(CrashText, NumbersTimesAndWhatDoesNotFit) {
  TCrashText text;
  text.PutNumber(-42), text.Put(" "), text.PutNumber(7, 3), text.Put(" "), text.PutHex(0xbeef0);
  text.Put(" "), text.PutUtcTime(951782400 + 3723);  // 2000-02-29 01:02:03
  EXPECT_EQ(std::string(text.data(), text.size()), "-42 007 0xbeef0 2000-02-29 01:02:03 UTC");
  const std::string line(1000, 'x');
  for (int i = 0; i < 100; ++i) text.Put(line.c_str());
  EXPECT_EQ(text.size(), 32768u) << "what does not fit is dropped";
}

}  // namespace
}  // namespace vorn::test
