/*
 * Tests TKeyPipe, which takes each heard key as a THeardKey, logs it, and asks an optional
 * password judge. It queues a TKeyPress carrying the swallow decision and then tells its
 * IKeyListener; Next and QueuedDownChars read the queue. The fixture gives the pipe a US layout
 * and the recorder as listener. Heard builds the THeardKey, and Judged installs a judge that
 * reports to the recorder. The last test checks that TKeyTick lets an IKeyHold see the pipe's
 * swallow policy only after the engine step has set it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "session/UsKeyLayout.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "keys/KeyPipe.h"
#include "keys/KeyTick.h"
#include "keys/VirtualKeys.h"

using namespace vorn;

namespace {

// What the pipe told its listener, in order, and the judge it asks.
struct TRecorder : IKeyListener {
  // Listener calls in arrival order, formatted like the hook tests' strings so the expectations
  // match line for line.
  std::vector<std::string> events;
  bool throwInListener = false;
  int password = 0;  // 0 no, 1 yes, 2 the judge throws
  int judged = 0;

  // Records before the optional throw, so a key whose listener fails still shows it was announced.
  void KeyQueued(const TKeyPress& k) override {
    events.push_back("key " + std::to_string(k.vk) + " " + std::to_string(k.scanCode) + (k.down ? " down" : " up") +
                     (k.secret ? " secret" : ""));
    if (throwInListener) throw std::runtime_error("listener failed");
  }
  void Clicked() override { events.push_back("click"); }
  // Counted before it may throw, so judged also counts the calls that failed.
  bool Judge() {
    ++judged;
    if (password == 2) throw std::runtime_error("title unreadable");
    return password == 1;
  }
};

class KeyPipeTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<std::string> drop;
    FlushLog(drop);
    LogEnabled = true;
    LogLevels = LogBit(3);
    pipe.UseLayout(&us);
    pipe.SetListener(&recorder);
  }
  void TearDown() override {
    LogEnabled = false;
    std::vector<std::string> drop;
    FlushLog(drop);
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    FlushLog(lines);
    return lines;
  }
  // Every call installs a fresh judge; the pipe then asks it even for a key marked as the same
  // read.
  void Judged() {
    pipe.SetPasswordJudge([this] { return recorder.Judge(); });
  }
  // holdable false says the back end cannot hold the key back. sameRead true says the key arrived
  // in the same read as the previous one, so the previous verdict may be reused.
  bool Heard(uint16_t vk, uint32_t scanCode, bool isUp, bool holdable = true, bool sameRead = false) {
    return pipe.KeyHeard(THeardKey{vk, scanCode, isUp, holdable, sameRead});
  }

  TFunctionLayout us{&UsKeyChar};
  TRecorder recorder;
  // Declared last, so it is destroyed before the layout and recorder it was handed.
  TKeyPipe pipe;
};

}  // namespace

// Once closed, the pipe passes the key even with swallowing on, and it queues, announces and logs
// nothing.
TEST_F(KeyPipeTest, AClosedPipeLetsEveryKeyPassUnannounced) {
  pipe.SetSwallowPrintable(true);
  pipe.Close();
  EXPECT_FALSE(Heard('A', 30, false));
  pipe.ClickHeard();
  EXPECT_TRUE(recorder.events.empty());
  TKeyPress k;
  EXPECT_FALSE(pipe.Next(k)) << "nothing is queued";
  EXPECT_TRUE(Log().empty());
}

// The US layout gives 'a' for the A key, and the queued press keeps the swallow decision that
// Heard returned.
TEST_F(KeyPipeTest, EachKeyIsLoggedQueuedAndAnnounced) {
  pipe.SetSwallowPrintable(true);
  EXPECT_TRUE(Heard('A', 30, false));
  EXPECT_FALSE(Heard(vk::LShift, 42, true));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"key 65 30 down", "key 160 42 up"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:65\"A\"", "awParam:WM_KEYUP,hk.wVk:160\"\""}));
  TKeyPress a;
  ASSERT_TRUE(pipe.Next(a));
  EXPECT_EQ(a.ch, u'a');
  EXPECT_TRUE(a.swallowed);
}

// A null listener only skips the announcement; the key is still queued.
TEST_F(KeyPipeTest, WithoutAListenerKeysAreQueuedUnannounced) {
  pipe.SetListener(nullptr);
  Heard('B', 48, false);
  TKeyPress k;
  ASSERT_TRUE(pipe.Next(k));
  EXPECT_EQ(k.ch, u'b');
}

TEST_F(KeyPipeTest, LogShowsTheCharacterOnlyForCodes32To127) {
  for (uint16_t code : {31, 32, 127, 128}) Heard(code, 0, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:31\"\"", "awParam:WM_KEYDOWN,hk.wVk:32\" \"",
                                             "awParam:WM_KEYDOWN,hk.wVk:127\"\x7F\"",
                                             "awParam:WM_KEYDOWN,hk.wVk:128\"\""}));
}

// The password key and the key whose judge threw are both secret and logged without their vk.
TEST_F(KeyPipeTest, KeysJudgedPasswordsAreMarkedAndKeptOutOfTheLog) {
  Judged();
  recorder.password = 1;
  Heard('P', 25, false);
  recorder.password = 2;  // a judge that cannot tell fails closed
  Heard('P', 25, true);
  recorder.password = 0;
  Heard('Q', 24, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN", "awParam:WM_KEYUP", "awParam:WM_KEYDOWN,hk.wVk:81\"Q\""}));
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"key 80 25 down secret", "key 80 25 up secret", "key 81 24 down"}));
}

// Keys flagged sameRead reuse the first verdict, so judged stays 1. S, without the flag, asks
// again (2). The last three keys also lack the flag and each ask (3, 4, 5).
TEST_F(KeyPipeTest, KeysOfOneReadShareOneVerdictAndTheNextReadAsksAgain) {
  Judged();
  recorder.password = 1;
  Heard('P', 25, false);
  recorder.password = 0;  // changed after the read was judged
  Heard('P', 25, true, true, true);
  Heard('Q', 24, false, true, true);
  EXPECT_EQ(recorder.judged, 1);
  recorder.password = 1;  // the screen saver came on between the keys: not the same read
  Heard('S', 31, false);
  recorder.password = 0;
  EXPECT_EQ(recorder.judged, 2);
  Heard('Q', 24, true);
  Heard('R', 19, false);
  Heard('R', 19, true);
  EXPECT_EQ(recorder.judged, 5) << "every key of a new read asks";
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"key 80 25 down secret", "key 80 25 up secret",
                                                       "key 81 24 down secret", "key 83 31 down secret",
                                                       "key 81 24 up", "key 82 19 down", "key 82 19 up"}));
}

// Although the second key is flagged sameRead, the newly installed judge is asked, so judged
// reaches 2 and the old verdict is not reused.
TEST_F(KeyPipeTest, ANewJudgeIsAskedThoughTheKeyCameInTheSameRead) {
  Judged();
  recorder.password = 1;
  Heard('P', 25, false);
  Judged();
  recorder.password = 0;
  Heard('P', 25, true, true, true);
  EXPECT_EQ(recorder.judged, 2);
}

// The same rule as through the global hook: a secret or unholdable key passes and only C is
// swallowed. The secret key's slot in QueuedDownChars reads 0.
TEST_F(KeyPipeTest, ASecretOrUnholdableKeyIsNeverSwallowed) {
  Judged();
  pipe.SetSwallowPrintable(true);
  recorder.password = 1;
  EXPECT_FALSE(Heard('A', 30, false));
  recorder.password = 0;
  EXPECT_FALSE(Heard('B', 48, false, false)) << "the back end could not hold it";
  EXPECT_TRUE(Heard('C', 46, false));
  char16_t waiting[4] = {};
  ASSERT_EQ(pipe.QueuedDownChars(waiting, 4), 3u);
  EXPECT_EQ(waiting[0], 0) << "a secret key's character is read by no one (the typing profiler)";
  EXPECT_EQ(waiting[1], u'b');
  TKeyPress a, b, c;
  ASSERT_TRUE(pipe.Next(a) && pipe.Next(b) && pipe.Next(c));
  EXPECT_TRUE(a.secret && !a.swallowed && !a.unheld);
  EXPECT_TRUE(!b.secret && !b.swallowed && b.unheld);
  EXPECT_TRUE(!c.secret && c.swallowed && !c.unheld);
}

// The key is queued as swallowed before the listener runs, so its exception leaves the answer true
// and is only logged.
TEST_F(KeyPipeTest, AFailingListenerKeepsTheKeysAnswer) {
  pipe.SetSwallowPrintable(true);
  recorder.throwInListener = true;
  EXPECT_TRUE(Heard('A', 30, false)) << "the key was queued as swallowed: the application must not get it";
  EXPECT_EQ(Log().back(), "Key hook: listener failed");
  TKeyPress k;
  ASSERT_TRUE(pipe.Next(k));
  EXPECT_TRUE(k.swallowed);
}

// Mirrors the hook overflow: the 100th key passes unannounced, the queue is emptied, and exactly
// one later key pops.
TEST_F(KeyPipeTest, QueueOverflowLetsTheKeyThrough) {
  pipe.SetSwallowPrintable(true);
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(Heard('A', 30, false));
  Log();
  EXPECT_FALSE(Heard('A', 30, false)) << "the overflowing key passes";
  EXPECT_EQ(recorder.events.size(), 99u) << "and is not announced";
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:65\"A\"",
                                             "Key hook: Key queue overflow (VornGetKeys)"}));
  EXPECT_TRUE(Heard('A', 30, false));
  TKeyPress k;
  EXPECT_TRUE(pipe.Next(k));
  EXPECT_FALSE(pipe.Next(k));
}

TEST_F(KeyPipeTest, ClicksReachTheListener) {
  pipe.ClickHeard();
  pipe.ClickHeard();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"click", "click"}));
}

// After DropWaitingKeys no key waits. With the layout removed, Oem1 gets no character.
TEST_F(KeyPipeTest, DroppedKeysAreGoneAndTheLayoutIsTheBackEndsUntilItLeaves) {
  Heard('A', 30, false);
  EXPECT_EQ(pipe.KeysWaiting(), 1u);
  pipe.DropWaitingKeys();
  EXPECT_EQ(pipe.KeysWaiting(), 0u);
  pipe.UseLayout(nullptr);
  Heard(vk::Oem1, 39, false);  // ';' on the US layout, no character without one
  TKeyPress k;
  ASSERT_TRUE(pipe.Next(k));
  EXPECT_EQ(k.ch, 0);
}

namespace {

// What the pipe asked of the hold when the engine had ticked.
struct THoldRecorder : IKeyHold {
  TKeyPipe* pipe = nullptr;
  std::vector<TSwallowPolicy> followed;
  // Copies the pipe's policy at the moment of the tick, which proves the engine step ran first.
  void EngineTicked() override { followed.push_back(pipe->Policy()); }
};

}  // namespace

// The first Run has no hold, so only two policies are recorded. The engine sets printable and
// tab/esc swallowing each time. The third value turns true only after SetChordsByPosition(true) is
// called between the second and third runs.
TEST_F(KeyPipeTest, AfterTheEngineTickedTheHoldFollowsWhatItNowSwallows) {
  std::vector<std::string> order;
  THoldRecorder hold;
  hold.pipe = &pipe;
  TKeyTick tick([&] {
    order.push_back("engine");
    pipe.SetSwallowPrintable(true);
    pipe.SetSwallowTabEsc(true);
  });
  tick.Run();  // no hold yet: the engine alone
  tick.SetHold(&hold);
  tick.Run();
  pipe.SetChordsByPosition(true);
  tick.Run();
  EXPECT_EQ(order.size(), 3u);
  ASSERT_EQ(hold.followed.size(), 2u);
  EXPECT_EQ(hold.followed[0], (TSwallowPolicy{true, true, false}));
  EXPECT_EQ(hold.followed[1], (TSwallowPolicy{true, true, true}));
}
