// The session's one save path and what it hears of the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/FileUtil.h"
#include "session/HeadlessHintPopup.h"
#include "session/HeadlessKeyboard.h"
#include "session/HeadlessPump.h"
#include "session/HeadlessTextOutput.h"
#include "session/HeadlessTimer.h"
#include "session/HeadlessWindowQueries.h"
#include "session/RecordingEngineShell.h"
#include "session/TempDir.h"
#include "session/UsKeyLayout.h"
#include "session/VornSession.h"

namespace vorn {
namespace {

// Mapper feed that does nothing: UpdateTyped ignores its arguments, TestPending always answers
// true and ProposeNextTest is empty. Mapper mode can then run with no typed text fed to it.
class TNoMapperFeed : public IMapperFeed {
public:
  void UpdateTyped(const bool*, bool, std::string&, std::string&) override {}
  bool TestPending() const override { return true; }
  void ProposeNextTest() override {}
};

class SessionTest : public ::testing::Test {
protected:
  // Copies the fixture config folder into this test's own temporary folder. Each test then starts
  // from the same user files and writes only into its own copy.
  SessionTest() {
    CopyFolder(std::string(VORN_FIXTURES) + "engine/config", config.path());
  }
  // Wires every port to a member of this fixture, so those members must outlive the session. A
  // session held in a test body is a local and is destroyed before the fixture. Apply runs before
  // the session is handed out, so tests start from applied settings.
  std::unique_ptr<TVornSession> Start(bool mapperMode) {
    TSessionPorts p;
    p.output = &output;
    p.windows = &windows;
    p.keyboard = &keyboard;
    p.hint = &hint;
    p.predHint = &predHint;
    p.shell = &shell;
    p.pump = &pump;
    p.specialChordTimer = &timer;
    p.mapperFeed = &feed;
    p.keys = &keys;
    TSessionOptions o;
    // Engine data is read from the fixtures, and user files go to the temporary copy.
    o.folders = TDataFolders{std::string(VORN_FIXTURES) + "engine/", config.path()};
    o.mapperMode = mapperMode;
    auto session = std::make_unique<TVornSession>(p, o);
    session->Apply();
    return session;
  }
  // Reads in binary so the before-and-after comparisons below are byte for byte, line endings
  // included.
  std::string Read(const std::string& name) const {
    std::ifstream in(config.file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(config.file(name)); }

  TTempDir config;
  THeadlessTextOutput output;
  THeadlessWindowQueries windows;
  THeadlessKeyboard keyboard;
  THeadlessHintPopup hint, predHint;
  TRecordingEngineShell shell;
  THeadlessPump pump;
  THeadlessTimer timer;
  TNoMapperFeed feed;
  TKeyPipe keys;
  TFunctionLayout us{&UsKeyChar};
};

// One SaveUserData call must write the mapper, profile and options files. Destroying the session
// afterwards must leave all three byte-identical.
TEST_F(SessionTest, EveryUserFileIsWrittenThroughTheSavePathAndNothingWhenTheSessionEnds) {
  auto session = Start(true);
  session->SetProfiling(true);
  // Each following step makes one part dirty: a typed mapper entry, two profiled keys, a toggled
  // setting flagged as changed, and a custom chord. The chord can only be added once
  // checkListsLoaded has run.
  session->mapper()->MarkTyped(false, "as");
  session->profiler()->AddKeyPairToProfile(u't', 100);
  session->profiler()->AddKeyPairToProfile(u'h', 150);
  session->settings().setChordsByKeyPosition(!session->settings().ChordsByKeyPosition());
  session->settings().setChanged(true);
  session->textModel().checkListsLoaded();
  ASSERT_EQ(session->textModel().AddCustChord("vornish", "vsh"), TAddResult::Added);
  std::vector<std::string> failures;
  // The callback collects the name of each part whose save threw; an empty list means every part
  // was written.
  session->SaveUserData([&](const std::string& what, const std::exception&) { failures.push_back(what); });
  EXPECT_TRUE(failures.empty());
  for (const char* name : {TMapper::FileName, TProfiler::FileName, "options.ini"}) EXPECT_TRUE(Exists(name)) << name;
  // Snapshots taken right after the save, to compare against once the session is gone.
  const std::string mapper = Read(TMapper::FileName), profile = Read(TProfiler::FileName),
                    options = Read("options.ini");

  // What changes after the last save is not written by the session's end.
  session->mapper()->MarkTyped(false, "df");
  session->profiler()->AddKeyPairToProfile(u'e', 200);
  session->settings().setChordsByKeyPosition(!session->settings().ChordsByKeyPosition());
  session->settings().setChanged(true);
  // Destroys the session with the mapper, profile and settings all changed again since the save.
  session.reset();
  EXPECT_EQ(Read(TMapper::FileName), mapper);
  EXPECT_EQ(Read(TProfiler::FileName), profile);
  EXPECT_EQ(Read("options.ini"), options);
}

TEST_F(SessionTest, AFailedSaveIsToldByWhatItIsAndTheOthersAreStillWritten) {
  auto session = Start(true);
  // Replaces options.ini with a directory, so writing the settings fails while the other files can
  // still be written.
  std::filesystem::remove(config.file("options.ini"));
  std::filesystem::create_directory(config.file("options.ini"));  // no file can be written there
  session->settings().setChanged(true);
  session->mapper()->MarkTyped(false, "as");
  std::vector<std::string> failures;
  session->SaveUserData([&](const std::string& what, const std::exception&) { failures.push_back(what); });
  // The failure is reported once, under the name "the settings", and the mapper file is still
  // written after it.
  EXPECT_EQ(failures, std::vector<std::string>{"the settings"});
  EXPECT_TRUE(Exists(TMapper::FileName));
}

// Switching profiling off saves the profile and drops the profiler. A fresh TProfiler reading the
// config folder then finds exactly one 'a' then 'b' pair.
TEST_F(SessionTest, ProfilingTurnedOffSavesTheProfileOnce) {
  auto session = Start(false);
  session->SetProfiling(true);
  session->profiler()->AddKeyPairToProfile(u'a', 10);
  session->profiler()->AddKeyPairToProfile(u'b', 40);
  session->SetProfiling(false);
  EXPECT_EQ(session->profiler(), nullptr);
  EXPECT_EQ(TProfiler(config.path()).PairCount(u'a', u'b'), 1);
}

// Keys reach the profiler only after HearKeys. The numbers in THeardKey are used as they stand.
// The layout turns 'T' and 'H' into the lower-case pair counted below.
TEST_F(SessionTest, KeysReachTheEngineAndTheProfilerOnlyOnceTheSessionHearsThem) {
  auto session = Start(false);
  keys.UseLayout(&us);
  session->SetProfiling(true);
  keys.KeyHeard(THeardKey{'T', 28, false});
  keys.KeyHeard(THeardKey{'H', 43, false});
  // Two keys before HearKeys leave the profiler clean, so nothing was delivered.
  EXPECT_FALSE(session->profiler()->Dirty()) << "nobody listens yet";
  session->HearKeys();
  keys.KeyHeard(THeardKey{'T', 28, false});
  keys.KeyHeard(THeardKey{'H', 43, false});
  // The same two keys after HearKeys give one t then h pair.
  EXPECT_EQ(session->profiler()->PairCount(u't', u'h'), 1);
  session->Tick();
  EXPECT_EQ(keys.KeysWaiting(), 0u) << "the tick let the engine drain the pipe";
  session.reset();
  // Once the session is destroyed, KeyHeard returns false and nothing is left queued.
  EXPECT_FALSE(keys.KeyHeard(THeardKey{'A', 38, false})) << "after the session every key passes";
  EXPECT_EQ(keys.KeysWaiting(), 0u);
}

}  // namespace
}  // namespace vorn
