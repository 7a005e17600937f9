// Shared set-up of the text model tests: a private configuration folder
// copied from the fixtures, the headless shell and access to the log.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "common/DebugLog.h"
#include "common/FileUtil.h"
#include "textmodel/replacer.h"

namespace vorn::test {

namespace fs = std::filesystem;

inline std::string FixturePath(const std::string& rel) { return std::string(VORN_FIXTURES) + "textmodel/" + rel; }

// Opens the protected parts the tests look at.
class TestReplacer : public TReplacer {
public:
  using TReplacer::findWordCompletion;
  using TReplacer::fCompletionPos;
  using TReplacer::fmodeState;
  using TReplacer::fShiftList;
  using TReplacer::fUnCappedReplaceText;
  using TReplacer::fUserWordSeqComplHash;
  using TReplacer::fWordList;
  using TReplacer::fwasLastDotSpace;
  using TReplacer::learnSeq;
  using TReplacer::stripShiftTabMarks;
};

class ReplacerTest : public ::testing::Test {
protected:
  void SetUp() override {
    fRoot = fs::path(fTemp.path());
    fs::create_directories(fRoot / "config");
    fs::copy(FixturePath("config"), fRoot / "config");
    LogEnabled = true;
    LogLevels = ~0u;
    std::vector<std::string> drop;
    FlushLog(drop);
  }
  void TearDown() override {
    r.reset();
    LogEnabled = false;
    std::vector<std::string> drop;
    FlushLog(drop);
  }

  // What the session does at the end: save, then let the text model go.
  void SaveAndClose() {
    r->SaveUserFiles();
    r.reset();
  }

  std::string ConfigDir() const { return (fRoot / "config").string() + "/"; }
  std::string ConfigFile(const std::string& name) const { return ConfigDir() + name; }
  std::string ReadConfig(const std::string& name) const { return ReadFileBytes(ConfigFile(name)); }
  void UseBroken(const std::string& fixture, const std::string& asName) {
    fs::copy_file(FixturePath("broken/" + fixture), ConfigFile(asName), fs::copy_options::overwrite_existing);
  }

  // A text model with the paths set, as the main form leaves it.
  TestReplacer& Make(const std::string& dataRoot = FixturePath("data")) {
    r = std::make_unique<TestReplacer>();
    r->setRootDataDir(dataRoot);
    r->setConfigPath(ConfigDir());
    r->setFixCase(true);
    r->setEnableCompletion(true);
    r->setPredictiveTextEnabled(true);
    return *r;
  }

  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    FlushLog(lines);
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  TTempDir fTemp;
  fs::path fRoot;  // fTemp's folder
  THeadlessShell fShell;  // message boxes are recorded, not shown
  std::unique_ptr<TestReplacer> r;
};

}  // namespace vorn::test
