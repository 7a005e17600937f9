// The program's start of the engine: on, nothing counted or announced, in
// the modes of its switches.
#include "EngineFixture.h"

namespace vorn {
namespace {

using EngineStartTest = EngineFixture;

// Keys queued before Start must survive it. Start clears the waiting flag, yet plain ticks
// afterwards still leave currentWord empty. Only the next typed key "b" brings the earlier "a"
// through with it, giving "ab".
TEST_F(EngineStartTest, KeysHeardBeforeStartWaitForTheNextKeyAndAreNotLost) {
  h->KeyEvent('a', true);
  h->KeyEvent('a', false);
  EXPECT_TRUE(engine().KeysWaiting());
  engine().Start({});
  EXPECT_FALSE(engine().KeysWaiting());
  Ticks(2);
  EXPECT_EQ(engine().State().currentWord, "") << "no tick processes keys nobody announced";
  Type("b");
  EXPECT_EQ(engine().State().currentWord, "ab");
}

// Builds a half-finished chord while off (t and h down, then t up), so keysDown is above zero and
// syllState is not SY_READY. Start must zero both key counters, reset syllState and add no hint
// call of its own.
TEST_F(EngineStartTest, SwitchesOnQuietlyWithNoKeyCounted) {
  engine().SwitchOff("");
  ChordMode();
  Down('t');
  Down('h');
  Up('t');
  const TEngineState before = engine().State();
  ASSERT_GT(before.keysDown, 0);
  ASSERT_NE(before.syllState, SY_READY);
  const size_t hints = h->hint.calls.size();
  engine().Start({});
  const TEngineState s = engine().State();
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.keysDown, 0);
  EXPECT_EQ(s.maxKeysDown, 0);
  EXPECT_EQ(s.syllState, SY_READY);
  EXPECT_EQ(h->hint.calls.size(), hints) << "the program shows its own start";
}

// A chord of "w" alone is held as a prefix, so it leaves finished syllables waiting. Start must
// drop them rather than carry them into the next chord.
TEST_F(EngineStartTest, ForgetsTheFinishedSyllablesOfAChordBegun) {
  ChordMode();
  Chord("w");  // a pending prefix
  ASSERT_FALSE(engine().State().finishedSyllables.empty());
  engine().Start({});
  EXPECT_TRUE(engine().State().finishedSyllables.empty());
}

// After the run, chording "thi" with mapperMode set must again leave the application text empty.
// That is the same result StartedModes expects for its Mapper case.
TEST_F(EngineStartTest, TheKeyboardCheckerComesBackAfterAScenarioRun) {
  engine().Start({.mapperMode = true, .testMode = true});
  h->runner.mnTestClick();  // the run itself turns the checker off
  EXPECT_FALSE(engine().State().scenarioRun);
  ChordMode();
  Chord("thi");
  EXPECT_EQ(app(), "");
}

struct TStartedMode {
  const char* name;
  bool mapperMode;
  const char* typed;
};

class StartedModes : public EngineFixture, public ::testing::WithParamInterface<TStartedMode> {};

// Each case presses t, h and i and releases them. held must show 't' while it is down, keysDown
// must return to zero, and only the Typing case sends "keys " to the application.
TEST_P(StartedModes, TheKeyboardCheckerFollowsChordKeysAndTypesNoWord) {
  engine().Start({.mapperMode = GetParam().mapperMode});
  ChordMode();
  Down('t');
  EXPECT_TRUE(engine().State().held['t']);
  Down('h');
  Down('i');
  Up('t');
  Up('h');
  Up('i');
  EXPECT_EQ(app(), GetParam().typed);
  EXPECT_EQ(engine().State().keysDown, 0);
}

// The lambda names each instance by its name field, so the cases appear as Typing and Mapper.
INSTANTIATE_TEST_SUITE_P(, StartedModes,
                         ::testing::Values(TStartedMode{"Typing", false, "keys "}, TStartedMode{"Mapper", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
