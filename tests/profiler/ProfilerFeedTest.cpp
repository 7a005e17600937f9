#include <gtest/gtest.h>

#include "TempDir.h"
#include "UsKeyLayout.h"
#include "keys/VornGetKeys.h"
#include "profiler/profiler.h"

using namespace vorn;

namespace {

class ProfilerFeed : public ::testing::Test {
protected:
  TTempDir dir;
  TProfiler p{dir.path()};

  void SetUp() override {
    SetKeyCharLookup(&UsKeyChar);
    ResetKeyQueue();
  }
  void TearDown() override {
    ResetKeyQueue();
    SetKeyCharLookup(nullptr);
  }
  // The hook's path: queue the event, then tell the profiler.
  void Event(char key, bool down, uint32_t tick) {
    QueueKeyEvent(static_cast<uint16_t>(key), 0, !down);
    p.KeyQueued(down, tick);
  }
  static void Drain() {
    TKeyPress k;
    while (GetKeyPress(k)) {
    }
  }
};

}  // namespace

TEST_F(ProfilerFeed, EachKeyDownCountsOnceThoughEarlierOnesStillWait) {
  Event('T', true, 100);
  Event('H', true, 150);  // the engine has not taken the t yet
  Event('T', false, 160);
  Event('H', false, 170);
  EXPECT_EQ(p.PairCount(u't', u'h'), 1);
  EXPECT_EQ(p.PairTime(u't', u'h'), 50);
  EXPECT_EQ(p.PairCount(u't', u't'), 0);
  EXPECT_EQ(p.PairCount(u'h', u'h'), 0);
  Drain();
  Event('E', true, 230);
  EXPECT_EQ(p.PairCount(u'h', u'e'), 1);
  EXPECT_EQ(p.PairTime(u'h', u'e'), 80);
}

TEST_F(ProfilerFeed, KeyUpsAndAnEmptyQueueCountNothing) {
  p.KeyQueued(true, 10);  // nothing waits
  Event('A', false, 20);
  Event('B', false, 30);
  EXPECT_FALSE(p.Dirty());
  Event(' ', true, 40);
  Event('A', true, 90);
  EXPECT_EQ(p.PairCount(u' ', u'a'), 1);
}
