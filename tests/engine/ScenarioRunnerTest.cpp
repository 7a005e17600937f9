/*
 * Checks the scenario runner, which replays scripted keys through the engine and searches the log
 * for expected lines. The fixture starts a fresh engine, drains the shared log of lines other
 * tests left, and turns on the categories the runner checks; TearDown switches logging off again.
 * The cases cover a full run against two sets of user lists, recovery after a throwing scenario or
 * a missing data set, a single failing scenario, where a check starts searching, key script
 * parsing, and the standalone self-test program run through a shell.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/FileUtil.h"
#include "EngineFixture.h"
#include "common/DebugLog.h"
#include "common/Errors.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class ScenarioRunnerTest : public EngineFixture {
protected:
  // FlushLog drains leftovers before logging is enabled, so lines from another test cannot satisfy
  // Logged.
  void SetUp() override {
    Start();
    std::vector<std::string> earlier;  // lines another test left behind
    FlushLog(earlier);
    LogEnabled = true;
    LogLevels = LogBit(logcat::TextSteps) | LogBit(logcat::KeySteps) | LogBit(logcat::Decisions) | LogBit(logcat::Scenarios) | LogBit(logcat::SentText);
  }
  void TearDown() override { LogEnabled = false; }

  // Matches whole lines only, so an expected line must appear in h->log exactly as written.
  bool Logged(const std::string& line) const {
    for (const std::string& l : h->log)
      if (l == line) return true;
    return false;
  }
};

// The user's lists, whatever they hold, neither help nor hinder the run, and
// are the ones in use again afterwards.
struct TUserLists {
  const char* name;
  std::string programDir;
};

class ScenariosWithUserLists : public ScenarioRunnerTest, public ::testing::WithParamInterface<TUserLists> {};

// The engine is rebuilt on the case's program folder while the configuration copy stays the
// fixture's. After the run, nothing may have been sent, mode and key policy must be restored, and
// the same replacer and settings objects must be back. The user's mischord allowance of 2 and
// predictive text must also be intact.
TEST_P(ScenariosWithUserLists, AllPassOnTheirOwnDataSetAndLeaveTheUsersStateAsItWas) {
  CopyFolder(std::string(VORN_FIXTURES) + "engine/config", config.path());
  h.reset();  // the old engine's hooks go before the new one installs its own
  h = std::make_unique<THeadlessEngine>(GetParam().programDir, config.path());
  engine().Start({.testMode = true});
  h->settings.setAllowedMischords(2);
  TReplacer& userModel = engine().replacer();
  EXPECT_TRUE(h->runner.mnTestClick());
  h->tmLogTimer();
  EXPECT_TRUE(Logged("ALL 39 TESTS PASSED"));
  EXPECT_TRUE(h->output.sent.empty()) << "nothing may reach an application during a run";
  EXPECT_FALSE(engine().State().scenarioRun);
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_FALSE(h->keys.Policy().printable);
  EXPECT_EQ(&engine().replacer(), &userModel);
  EXPECT_EQ(&engine().settings(), &h->settings);
  EXPECT_EQ(h->settings.AllowedMischords(), 2);
  EXPECT_TRUE(engine().replacer().predictiveTextEnabled());  // the user's choice
}

INSTANTIATE_TEST_SUITE_P(, ScenariosWithUserLists,
                         ::testing::Values(TUserLists{"TestLists", std::string(VORN_FIXTURES) + "engine/"},
                                           TUserLists{"ShippedLists", VORN_PROJECT_DIR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, AChordTypedAfterTheRunGivesTheUsersWord) {
  engine().Start({.testMode = true});
  EXPECT_TRUE(h->runner.mnTestClick());
  ChordMode();
  Chord("adfj");  // a chord of the user's lists only
  Chord("o");
  EXPECT_EQ(app(), "adjust ");
}

// A key is put on the script before a run whose second scenario's script "w" has no direction, so
// the run throws EAssertion. Even so, scenarioRun must be cleared, Chord Mode kept and the queued
// key dropped, and real keys must reach the application again.
TEST_F(ScenarioRunnerTest, AScenarioThatThrowsLeavesTheKeyboardToTheUser) {
  ChordMode();
  h->keys.Script().Enqueue({'w'}, {true});  // a key the run never reaches
  const std::vector<TScenario> broken{{"runs", true, "wv w^", {}, {}},
                                      {"a script of no key", true, "w", {}, {}}};
  EXPECT_THROW(h->runner.mnTestClick(broken), EAssertion);
  EXPECT_FALSE(engine().State().scenarioRun);
  EXPECT_TRUE(engine().State().chordMode);
  TKeyPress left;
  EXPECT_FALSE(h->keys.Script().Next(left));
  engine().SetChordMode(false, false);
  EXPECT_FALSE(h->keys.Policy().printable);
  Type("wr");  // real keys are processed again
  EXPECT_EQ(app(), "wr");
  EXPECT_EQ(engine().ProposedWord(), "wr");
}

// The third constructor argument names a data folder that does not exist. mnTestClick must throw
// EFileError, and typing must still propose "wr".
TEST_F(ScenarioRunnerTest, AMissingDataSetIsReportedAndChangesNothing) {
  h.reset();  // the old engine's hooks go before the new one installs its own
  h = std::make_unique<THeadlessEngine>(std::string(VORN_FIXTURES) + "engine/", config.path(), config.path() + "none/");
  EXPECT_THROW(h->runner.mnTestClick(), EFileError);
  EXPECT_FALSE(engine().State().scenarioRun);
  Type("wr");
  EXPECT_EQ(engine().ProposedWord(), "wr");
}

// Copies the scenario data and removes every Chords2spl.lst line starting "z+ko|". Exactly one of
// the 39 scenarios, number 34, must then fail on the missing "let's " output while the run goes
// on.
TEST_F(ScenarioRunnerTest, AMissingWordFailsExactlyItsScenarioAndTheRunGoesOn) {
  // The scenario lists without the chord for "let's".
  TTempDir copy;
  CopyFolder(std::string(VORN_PROJECT_DIR) + "data/scenarios", copy.path());
  const std::string lists = copy.path() + "data/en-US/chorded/Chords2spl.lst";
  std::ifstream in(lists);
  std::stringstream kept;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("z+ko|", 0) != 0) kept << line << "\n";
  in.close();
  std::ofstream(lists) << kept.str();

  h.reset();  // the old engine's hooks go before the new one installs its own
  h = std::make_unique<THeadlessEngine>(std::string(VORN_FIXTURES) + "engine/", config.path(), copy.path());
  engine().Start({.testMode = true});
  EXPECT_FALSE(h->runner.mnTestClick());
  h->tmLogTimer();
  EXPECT_EQ(h->runner.numFailed(), 1);
  EXPECT_TRUE(Logged("Text not found in log: SendString: \"let's \""));
  EXPECT_TRUE(Logged("1 TEST(S) out of 39 FAILED"));
  int failedLines = 0;
  for (const std::string& l : h->log)
    if (l.rfind("TEST ", 0) == 0 && l.size() > 6 && l.compare(l.size() - 6, 6, "FAILED") == 0) {
      ++failedLines;
      EXPECT_EQ(l.rfind("TEST 34: ", 0), 0u) << l;
    }
  EXPECT_EQ(failedLines, 1);
}

TEST_F(ScenarioRunnerTest, ChecksSearchFromTheScenariosFirstLine) {
  h->log = {"before", "SendString: \"x\""};
  // The start line is the last line already there, so that line counts too.
  EXPECT_TRUE(h->runner.CheckLogText(1, "SendString", true));
  EXPECT_FALSE(h->runner.CheckLogText(1, "before", true));
  EXPECT_TRUE(h->runner.CheckLogText(1, "before", false));
  h->tmLogTimer();
  EXPECT_TRUE(Logged("Text not found in log: before"));
}

// Each token is a key name followed by v for down or ^ for up, and Space and Backspace become ' '
// and 8. A token with no direction ("w") or another letter ("wx") throws EAssertion.
TEST_F(ScenarioRunnerTest, KeyScriptsParseIntoKeysAndDirections) {
  std::vector<char16_t> keys;
  std::vector<bool> downs;
  ParseKeyScript("wv Spacev w^ Backspace^ ;v", keys, downs);
  EXPECT_EQ(keys, (std::vector<char16_t>{'w', ' ', 'w', 8, ';'}));
  EXPECT_EQ(downs, (std::vector<bool>{true, true, false, false, true}));
  EXPECT_THROW(ParseKeyScript("w", keys, downs), EAssertion);
  EXPECT_THROW(ParseKeyScript("wx", keys, downs), EAssertion);
}

// Reads the command's whole standard output in 4096-byte chunks and hands back pclose's status
// through status.
std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

// Runs the self-test program several times. Plain, it must report all 39 scenarios passed. With
// --trace on the key file (comment line included), w then space and j with o must send "the " and
// print "the and ". With --completion the same keys print "wraps jo ". A line whose direction is
// neither down nor up must make it exit nonzero.
TEST(SelfTestProgram, PassesAllScenariosAndReplaysKeyScripts) {
  int status = 0;
  std::string out = RunCommand(VORN_SELFTEST, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("ALL 39 TESTS PASSED"), std::string::npos);

  TTempDir dir;
  const std::string script = dir.write("keys.txt",
                                       "w down\nw up\nspace down\nspace up\n"
                                       "# a comment line\n"
                                       "j down\no down\nj up\no up\nspace down\nspace up\n");
  out = RunCommand(std::string(VORN_SELFTEST) + " --trace --keys " + script, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("sent: \"the \""), std::string::npos) << out;
  EXPECT_NE(out.rfind("the and \n"), std::string::npos) << out;

  out = RunCommand(std::string(VORN_SELFTEST) + " --completion --keys " + script, status);
  EXPECT_EQ(status, 0);
  // Completion Mode lets the keys through ("w" completes to "wraps" there).
  EXPECT_NE(out.find("wraps jo \n"), std::string::npos) << out;

  dir.write("bad.txt", "w sideways\n");
  RunCommand(std::string(VORN_SELFTEST) + " --keys " + dir.file("bad.txt") + " 2>/dev/null", status);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace vorn
