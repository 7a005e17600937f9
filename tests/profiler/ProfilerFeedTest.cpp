/*
 * Feeds key events through a key pipe whose listener is the fixture itself, and checks what the
 * profiler records. Event sets the clock and hands the key to the pipe. The pipe's KeyQueued call
 * passes the key to the profiler, stamped with that clock. So timing follows key-downs as they are
 * heard, not as the engine takes them out with Next.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "session/UsKeyLayout.h"
#include "keys/KeyPipe.h"
#include "keys/VirtualKeys.h"
#include "profiler/profiler.h"

using namespace vorn;

namespace {

class ProfilerFeed : public ::testing::Test, public IKeyListener {
protected:
  TTempDir dir;
  TProfiler p{dir.path()};
  TKeyPipe keys;
  TFunctionLayout us{&UsKeyChar};
  uint32_t now = 0;

  void SetUp() override {
    keys.UseLayout(&us);
    keys.SetListener(this);
  }
  // The program's listener: the profiler hears each key the pipe queued.
  void KeyQueued(const TKeyPress& key) override { p.KeyQueued(key, now); }
  void Clicked() override {}
  void Event(uint16_t vk, bool down, uint32_t tick) {
    // Set before KeyHeard, because the profiler reads now when the pipe reports the key.
    now = tick;
    keys.KeyHeard(THeardKey{vk, 0, !down});
  }
  void Drain() {
    TKeyPress k;
    while (keys.Next(k)) {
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

TEST_F(ProfilerFeed, KeyUpsAndKeysWithoutACharacterCountNothing) {
  Event(vk::LShift, true, 10);
  Event('A', false, 20);
  Event('B', false, 30);
  EXPECT_FALSE(p.Dirty());
  Event(' ', true, 40);
  Event('A', true, 90);
  EXPECT_EQ(p.PairCount(u' ', u'a'), 1);
}
