/*
 * Tests opening the user's custom dictionary and the Quick Start Guide through a headless shell
 * that records what it opens and which messages it shows, with the config base pointed at a
 * temporary directory. Each test gets a fresh directory and shell, so the recorded opens and
 * messages start empty. On success the dictionary opens with its folder as working directory and
 * an information notice asks for a restart. Each failure shows one error message, and a missing
 * file is never handed to the shell.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "common/UserDocuments.h"
#include "common/VornCommon.h"

using namespace vorn;

namespace {

class OpenFiles : public ::testing::Test {
protected:
  TTempDir config;
  // Declared after config because members are built in declaration order, so the directory exists
  // before its path is used here.
  TScopedConfigBase configBase{config.path()};
  THeadlessShell shell;
};

}  // namespace

TEST_F(OpenFiles, MyDictionaryOpensAndAsksForARestart) {
  // Without this call the dictionary counts as missing, as the next test shows.
  ensure_config_dir();
  EXPECT_TRUE(OpenMyDictionary());
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].path, config.path() + "Vorn/MyDictionary.txt");
  EXPECT_EQ(shell.opened[0].workDir, config.path() + "Vorn/");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Restart Vorn after manually changing the custom dictionary");
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Information);
}

TEST_F(OpenFiles, MissingDictionaryShowsTheErrorWithoutOpening) {
  EXPECT_FALSE(OpenMyDictionary());
  EXPECT_TRUE(shell.opened.empty());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "The custom dictionary at '" + config.path() +
                                        "Vorn/MyDictionary.txt' can not be opened.\n\rPlease check that you have a "
                                        "default text editor installed, and reinstall Vorn.");
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
}

TEST_F(OpenFiles, DictionaryTheDesktopCannotOpenShowsTheError) {
  ensure_config_dir();
  // The file exists here, so the error can only come from the shell refusing to open it.
  shell.openSucceeds = false;
  EXPECT_FALSE(OpenMyDictionary());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
}

TEST_F(OpenFiles, MissingQuickStartShowsTheError) {
  // Both variants are tried, and world picks the -en page; messages are cleared each round so each
  // variant must show exactly one.
  for (bool world : {false, true}) {
    shell.messages.clear();
    EXPECT_FALSE(OpenQuickStart(world));
    const std::string path = get_exe_dir() + "docs/" + (world ? "VornQuickStart-en.html" : "VornQuickStart.html");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "The Quick Start Guide at '" + path + "' can not be opened.\n\rPlease reinstall Vorn.");
  }
  EXPECT_TRUE(shell.opened.empty());
}
