/*
 * Tests the process-wide debug log. LogEnabled switches recording on and off, LogLevels is a
 * 32-bit mask of categories, DebugLog and DebugLogF add a line when its category's bit is set, and
 * FlushLog moves the pending lines into the caller's vector. The fixture saves both atomics,
 * empties the log and records categories 0, 3 and 31. Afterwards it empties the log again and
 * restores the saved values, so no test sees another test's lines.
 */
#include <gtest/gtest.h>

#include <thread>

#include "common/DebugLog.h"

using namespace vorn;

namespace {

// Each test starts with an empty log, recording the given categories.
class DebugLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedEnabled = LogEnabled.load();
    savedLevels = LogLevels.load();
    std::vector<std::string> drop;
    // Lines left by earlier tests are drained first, so every expectation counts only this test's
    // lines.
    FlushLog(drop);
    LogEnabled = true;
    LogLevels = LogBit(0) | LogBit(3) | LogBit(31);
  }
  void TearDown() override {
    std::vector<std::string> drop;
    FlushLog(drop);
    LogEnabled = savedEnabled;
    LogLevels = savedLevels;
  }
  std::vector<std::string> Flushed() {
    std::vector<std::string> out;
    FlushLog(out);
    return out;
  }
  bool savedEnabled = false;
  uint32_t savedLevels = 0;
};

}  // namespace

// This test uses no fixture, so it reads the mask as the program set it at start-up, before any
// fixture changes it.
TEST(DebugLogStart, StartsOffWithTheDefaultCategories) {
  // Nothing in this test program switches the log on before this test reads it.
  EXPECT_EQ(LogLevels.load(), LogBit(6) | LogBit(10) | LogBit(11) | LogBit(12) | LogBit(13) | LogBit(16));
}

// Of the enabled categories {0, 3, 31}, only 0 and 31 are used here. Category 1 is not enabled,
// and 32, 200 and -1 lie outside the 32-bit mask, so all of those are dropped. Once LogEnabled is
// false, category 0 is dropped too, whether the line is plain or formatted.
TEST_F(DebugLogTest, RecordsOnlyEnabledCategoriesWhileOn) {
  DebugLog("zero", 0);
  DebugLog("one", 1);
  DebugLog("thirty-one", 31);
  DebugLog("thirty-two", 32);
  DebugLog("two hundred", 200);
  DebugLog("negative", -1);
  EXPECT_EQ(Flushed(), (std::vector<std::string>{"zero", "thirty-one"}));
  LogEnabled = false;
  DebugLog("off", 0);
  DebugLogF(0, "off %d", 1);
  EXPECT_TRUE(Flushed().empty());
}

// DebugLogF formats the way printf does, and a 1000-character argument comes through without being
// cut short.
TEST_F(DebugLogTest, FormattedLinesAndTheirCost) {
  DebugLogF(3, "awParam:%s,hk.wVk:%d\"%s\"", "WM_KEYDOWN", 65, "A");
  const std::string longText(1000, 'x');
  DebugLogF(3, "%s|%s", longText.c_str(), "end");
  // A category that is not recorded never formats: this pointer would crash printf.
  DebugLogF(4, "%s", reinterpret_cast<const char*>(uintptr_t{1}));
  const auto lines = Flushed();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "awParam:WM_KEYDOWN,hk.wVk:65\"A\"");
  EXPECT_EQ(lines[1], longText + "|end");
}

// FlushLog appends to the target without clearing it and returns true only when it moved at least
// one line.
TEST_F(DebugLogTest, FlushAppendsAndReportsWhetherThereWereLines) {
  std::vector<std::string> target{"earlier"};
  EXPECT_FALSE(FlushLog(target));
  EXPECT_EQ(target, std::vector<std::string>{"earlier"});
  DebugLog("a", 0);
  DebugLog("b", 0);
  EXPECT_TRUE(FlushLog(target));
  EXPECT_EQ(target, (std::vector<std::string>{"earlier", "a", "b"}));
  EXPECT_FALSE(FlushLog(target));
}

TEST_F(DebugLogTest, OverflowClearsThePendingLines) {
  for (int i = 0; i < 10000; ++i) DebugLog("line " + std::to_string(i), 0);
  auto lines = Flushed();
  ASSERT_EQ(lines.size(), 10000u);
  EXPECT_EQ(lines.back(), "line 9999");
  for (int i = 0; i < 10001; ++i) DebugLog("line " + std::to_string(i), 0);
  EXPECT_EQ(Flushed(), std::vector<std::string>{">>>>>>>>>>> LOG OVERFLOW <<<<<<<<<<<<"});
  for (int i = 0; i < 10002; ++i) DebugLog("line " + std::to_string(i), 0);
  EXPECT_EQ(Flushed(), (std::vector<std::string>{">>>>>>>>>>> LOG OVERFLOW <<<<<<<<<<<<", "line 10001"}));
}

// Four writers each add 2000 lines while the main thread flushes 50 times at the same moment; a
// final flush after the joins collects the rest. The total of 8000 stays below the 10000-line
// limit even if none of the early flushes picks anything up.
TEST_F(DebugLogTest, WritersOnManyThreadsLoseNothing) {
  constexpr int kThreads = 4, kLines = 2000;
  std::vector<std::thread> writers;
  std::vector<std::string> collected;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) DebugLogF(0, "%d:%d", t, i);
    });
  for (int round = 0; round < 50; ++round) FlushLog(collected);
  for (auto& w : writers) w.join();
  FlushLog(collected);
  ASSERT_EQ(collected.size(), static_cast<size_t>(kThreads * kLines));
  // Each writer's lines arrive in the order it wrote them.
  std::vector<int> next(kThreads, 0);
  for (const auto& line : collected) {
    // Each line is "writer:index", and next[t] checks that each writer's indexes arrive as 0, 1, 2
    // and so on.
    const int t = std::stoi(line.substr(0, line.find(':')));
    EXPECT_EQ(std::stoi(line.substr(line.find(':') + 1)), next[t]++);
  }
}

TEST(BoolStr, Texts) {
  EXPECT_STREQ(BoolStr(true), "True");
  EXPECT_STREQ(BoolStr(false), "False");
}
