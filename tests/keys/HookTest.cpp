/*
 * Drives the global hook entry points the way the platform's hooks would. InstallHooks registers a
 * key callback and optional click and keys-queued notifications. SetPasswordJudge and TKeyBatch
 * decide which keys are secret, and QueueKeyEvent feeds the shared key queue that GetKeyPress and
 * GetQueuedDownChars read. Because the callbacks take no owner pointer, they reach the test's
 * recorder through gRecorder. The fixture resets every global it touches on both sides of each
 * test, so a test must install its hooks before sending events.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UsKeyLayout.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "keys/GetKeys.h"
#include "keys/VirtualKeys.h"
#include "keys/VornGetKeys.h"

using namespace vorn;

namespace {

// What the test's callbacks saw, in order.
struct TRecorder {
  // Callback and notification output in arrival order; keys appear as "key <vk> <scan> down|up",
  // with " secret" appended when the facts say so.
  std::vector<std::string> events;
  // What RecordingCallback returns, which is what KeyboardHookEvent reports for the key.
  bool answer = false;
  bool throwInCallback = false;
  int password = 0;  // 0 no, 1 yes, 2 the judge throws
  // Counts judge calls, so a test can tell how many keys asked for a fresh verdict and how many
  // reused one.
  int judged = 0;
};

// Set in SetUp and cleared in TearDown; RecordingCallback dereferences it unchecked, so it may
// only run while a test is live.
TRecorder* gRecorder = nullptr;

// The event is recorded before the optional throw, so a failing callback still shows that it was
// reached.
bool RecordingCallback(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts) {
  gRecorder->events.push_back("key " + std::to_string(vk) + " " + std::to_string(scanCode) + (isUp ? " up" : " down") +
                              (facts.secret ? " secret" : ""));
  if (gRecorder->throwInCallback) throw std::runtime_error("callback failed");
  return gRecorder->answer;
}

// The owner is whatever pointer was given to SetPasswordJudge; the call is counted before it may
// throw.
bool Judge(void* owner) {
  ++static_cast<TRecorder*>(owner)->judged;
  const int password = static_cast<TRecorder*>(owner)->password;
  if (password == 2) throw std::runtime_error("title unreadable");
  return password == 1;
}

void KeysQueued(void* owner) { static_cast<TRecorder*>(owner)->events.push_back("keys queued"); }
void Clicked(void* owner) { static_cast<TRecorder*>(owner)->events.push_back("click"); }

class Hooks : public ::testing::Test {
protected:
  // Flushing first discards lines left by earlier code, so Log() returns only this test's lines.
  void SetUp() override {
    gRecorder = &recorder;
    std::vector<std::string> drop;
    FlushLog(drop);
    LogEnabled = true;
    LogLevels = LogBit(3);
    ResetKeyQueue();
    SetKeyCharLookup(&UsKeyChar);
  }
  // Undoes each global that SetUp or a test changed, including swallowPrintable and the installed
  // hooks, so no state leaks into the next test.
  void TearDown() override {
    RemoveHooks();
    LogEnabled = false;
    std::vector<std::string> drop;
    FlushLog(drop);
    ResetKeyQueue();
    SetKeyCharLookup(nullptr);
    swallowPrintable = false;
    gRecorder = nullptr;
  }
  // FlushLog hands over and empties the pending lines, so each call returns only what was logged
  // since the previous one.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    FlushLog(lines);
    return lines;
  }
  TRecorder recorder;
};

}  // namespace

// A null key callback is rejected with EAssertion, while the notifications and their owners may be
// null.
TEST_F(Hooks, KeyCallbackIsRequired) {
  EXPECT_THROW(InstallHooks(nullptr, &Clicked, &recorder, &KeysQueued, &recorder), EAssertion);
}

// With nothing installed the hook answers false, so the key reaches the application, and no
// callback runs.
TEST_F(Hooks, WithoutHooksEveryKeyPasses) {
  EXPECT_FALSE(KeyboardHookEvent('A', 30, false));
  EXPECT_TRUE(recorder.events.empty());
}

// The hook returns the callback's answer unchanged, and KeysQueued follows every key. LShift (160)
// logs empty quotes because its code lies outside 32 to 127.
TEST_F(Hooks, EachKeyIsLoggedQueuedAndAnnounced) {
  InstallHooks(&RecordingCallback, &Clicked, &recorder, &KeysQueued, &recorder);
  recorder.answer = true;
  EXPECT_TRUE(KeyboardHookEvent('A', 30, false));
  recorder.answer = false;
  EXPECT_FALSE(KeyboardHookEvent(vk::LShift, 42, true));
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"key 65 30 down", "keys queued", "key 160 42 up", "keys queued"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:65\"A\"", "awParam:WM_KEYUP,hk.wVk:160\"\""}));
}

// Codes 32 and 127 print their raw character between the quotes; codes 31 and 128 print nothing.
TEST_F(Hooks, LogShowsTheCharacterOnlyForCodes32To127) {
  InstallHooks(&RecordingCallback, nullptr, nullptr, nullptr, nullptr);
  for (uint16_t code : {31, 32, 127, 128}) KeyboardHookEvent(code, 0, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:31\"\"", "awParam:WM_KEYDOWN,hk.wVk:32\" \"",
                                             "awParam:WM_KEYDOWN,hk.wVk:127\"\x7F\"",
                                             "awParam:WM_KEYDOWN,hk.wVk:128\"\""}));
}

// The key judged a password and the key whose judge threw are both logged without their vk and are
// flagged secret. Q, judged 0, logs normally.
TEST_F(Hooks, KeysJudgedPasswordsAreMarkedAndKeptOutOfTheLog) {
  InstallHooks(&RecordingCallback, nullptr, nullptr, &KeysQueued, &recorder);
  SetPasswordJudge(&Judge, &recorder);
  recorder.password = 1;
  KeyboardHookEvent('P', 25, false);
  recorder.password = 2;  // a judge that cannot tell fails closed
  KeyboardHookEvent('P', 25, true);
  recorder.password = 0;
  KeyboardHookEvent('Q', 24, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN", "awParam:WM_KEYUP", "awParam:WM_KEYDOWN,hk.wVk:81\"Q\""}));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"key 80 25 down secret", "keys queued", "key 80 25 up secret",
                                                       "keys queued", "key 81 24 down", "keys queued"}));
}

// Inside a TKeyBatch the first verdict covers later keys, even after password changes and across a
// nested batch, so judged stays 1. AskAgain makes S ask (2), the second batch asks once (3), and R
// down and R up outside any batch each ask (4, 5).
TEST_F(Hooks, KeysReadTogetherShareOneVerdictAndTheNextBatchAsksAgain) {
  InstallHooks(&RecordingCallback, nullptr, nullptr, nullptr, nullptr);
  SetPasswordJudge(&Judge, &recorder);
  {
    TKeyBatch batch;
    recorder.password = 1;
    KeyboardHookEvent('P', 25, false);
    recorder.password = 0;  // changed after the batch was judged
    KeyboardHookEvent('P', 25, true);
    TKeyBatch inner;  // nested: still the same read
    KeyboardHookEvent('Q', 24, false);
    EXPECT_EQ(recorder.judged, 1);
    batch.AskAgain();  // the screen saver came on between the keys
    recorder.password = 1;
    KeyboardHookEvent('S', 31, false);
    recorder.password = 0;
  }
  EXPECT_EQ(recorder.judged, 2);
  {
    TKeyBatch batch;
    KeyboardHookEvent('Q', 24, true);
  }
  KeyboardHookEvent('R', 19, false);
  KeyboardHookEvent('R', 19, true);
  EXPECT_EQ(recorder.judged, 5) << "a new batch, and every key outside one, asks";
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"key 80 25 down secret", "key 80 25 up secret",
                                                       "key 81 24 down secret", "key 83 31 down secret",
                                                       "key 81 24 up", "key 82 19 down", "key 82 19 up"}));
}

// With QueueKeyEvent as the callback, keys go into the real queue. A is secret and passes despite
// swallowPrintable. B is reported unholdable by the false fourth argument, so it passes and is
// marked unheld. Only C is swallowed.
TEST_F(Hooks, ASecretOrUnholdableKeyIsNeverSwallowed) {
  InstallHooks(&QueueKeyEvent, nullptr, nullptr, &KeysQueued, &recorder);
  SetPasswordJudge(&Judge, &recorder);
  swallowPrintable = true;
  recorder.password = 1;
  EXPECT_FALSE(KeyboardHookEvent('A', 30, false));
  recorder.password = 0;
  EXPECT_FALSE(KeyboardHookEvent('B', 48, false, false)) << "the back end could not hold it";
  EXPECT_TRUE(KeyboardHookEvent('C', 46, false));
  char16_t waiting[4] = {};
  ASSERT_EQ(GetQueuedDownChars(waiting, 4), 3u);
  EXPECT_EQ(waiting[0], 0) << "a secret key's character is read by no one (the typing profiler)";
  EXPECT_EQ(waiting[1], u'b');
  TKeyPress a, b, c;
  ASSERT_TRUE(GetKeyPress(a) && GetKeyPress(b) && GetKeyPress(c));
  EXPECT_TRUE(a.secret && !a.swallowed && !a.unheld);
  EXPECT_TRUE(!b.secret && !b.swallowed && b.unheld);
  EXPECT_TRUE(!c.secret && c.swallowed && !c.unheld);
}

// The callback's exception overrides its answer: the key passes, and KeysQueued is never called
// for it.
TEST_F(Hooks, AFailingCallbackLetsTheKeyThroughUnannounced) {
  InstallHooks(&RecordingCallback, nullptr, nullptr, &KeysQueued, &recorder);
  recorder.answer = true;
  recorder.throwInCallback = true;
  EXPECT_FALSE(KeyboardHookEvent('A', 30, false));
  EXPECT_EQ(recorder.events, std::vector<std::string>{"key 65 30 down"});
}

// With swallowPrintable on, 99 keys fill the queue. The 100th passes unannounced and logs an
// overflow line. Afterwards the queue reads as empty, so the next key queues normally and is the
// only one that pops.
TEST_F(Hooks, QueueOverflowThroughTheRealCallbackLetsTheKeyThrough) {
  InstallHooks(&QueueKeyEvent, &Clicked, &recorder, &KeysQueued, &recorder);
  swallowPrintable = true;
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(KeyboardHookEvent('A', 30, false));
  // Throws away the 99 earlier lines, so the comparison below sees only the overflowing key.
  Log();
  EXPECT_FALSE(KeyboardHookEvent('A', 30, false)) << "the overflowing key passes";
  EXPECT_EQ(recorder.events.size(), 99u) << "and is not announced";
  EXPECT_EQ(Log(), (std::vector<std::string>{"awParam:WM_KEYDOWN,hk.wVk:65\"A\"",
                                             "Key hook: Key queue overflow (VornGetKeys)"}));
  EXPECT_TRUE(KeyboardHookEvent('A', 30, false));
  TKeyPress k;
  EXPECT_TRUE(GetKeyPress(k));
  EXPECT_FALSE(GetKeyPress(k));
}

// Clicks are forwarded only while hooks are installed; after RemoveHooks, neither clicks nor keys
// reach the recorder.
TEST_F(Hooks, ClicksReachTheMouseNotification) {
  MouseHookEvent();
  EXPECT_TRUE(recorder.events.empty());
  InstallHooks(&RecordingCallback, &Clicked, &recorder, &KeysQueued, &recorder);
  MouseHookEvent();
  MouseHookEvent();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"click", "click"}));
  RemoveHooks();
  MouseHookEvent();
  EXPECT_FALSE(KeyboardHookEvent('A', 30, false));
  EXPECT_EQ(recorder.events.size(), 2u);
}
