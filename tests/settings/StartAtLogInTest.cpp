// The option "Start Vorn When I Log In": it is the autostart entry's being
// there, ticked and unticked on the Interface page, never kept in options.ini.
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessPages.h"
#include "session/HeadlessShell.h"
#include "SettingsTesting.h"
#include "common/AutostartEntry.h"
#include "common/VornCommon.h"
#include "settings/VornSettings.h"

namespace vorn {
namespace {

// dir is declared before entry, and members initialise in that order, so the entry's path is built
// from an existing temporary folder. shell collects the messages shown to the user.
class StartAtLogIn : public ::testing::Test {
protected:
  // Every test's settings use the temporary entry, except the local one in the last test.
  StartAtLogIn() { settings.setAutostartEntry(&entry); }
  // The check box that CreateContControls makes for the option. It exists only after that call.
  THeadlessCheckBox& Box() const { return pages.Control<THeadlessCheckBox>("cbStartVornWhenILogIn"); }

  THeadlessShell shell;
  TTempDir dir;
  TAutostartEntry entry{dir.file("config/autostart/vorn.desktop")};
  TVornSettings settings;
  THeadlessPages pages;
};

// The option follows the file each time it is read. Writing or removing the entry directly changes
// the value at once.
TEST_F(StartAtLogIn, TheOptionIsTheEntrysBeingThere) {
  EXPECT_FALSE(settings.StartVornWhenILogIn());
  entry.Write("/usr/bin/vorn");  // made by another program, or an earlier run
  EXPECT_TRUE(settings.StartVornWhenILogIn());
  entry.Remove();
  EXPECT_FALSE(settings.StartVornWhenILogIn());
}

// A click writes the entry text for this program's own executable and sets Changed. A second click
// removes the entry, and neither click shows a message.
TEST_F(StartAtLogIn, TickingWritesTheEntryForTheRunningProgramUntickingRemovesIt) {
  settings.CreateContControls(&pages);
  ASSERT_FALSE(Box().checked);
  Box().Click();
  ASSERT_TRUE(entry.Exists());
  EXPECT_EQ(ReadFileBytes(entry.Path()), AutostartEntryText(get_exe_path()));
  EXPECT_TRUE(settings.StartVornWhenILogIn());
  EXPECT_TRUE(settings.Changed());
  Box().Click();
  EXPECT_FALSE(entry.Exists());
  EXPECT_FALSE(settings.StartVornWhenILogIn());
  EXPECT_TRUE(shell.messages.empty());
}

// Reading options.ini refreshes the box from the entry, even though the file has no key for it.
// The entry file is left as it was.
TEST_F(StartAtLogIn, ThePageShowsTheEntryAsFoundWhenTheSettingsAreRead) {
  settings.CreateContControls(&pages);
  entry.Write("/usr/bin/vorn");
  settings.ReadSettingsState(dir.write("options.ini", "[Interface]\nMonochrome=True\n"));
  EXPECT_TRUE(Box().checked);
  EXPECT_EQ(ReadFileBytes(entry.Path()), AutostartEntryText("/usr/bin/vorn")) << "reading changes no file";
}

// Saving leaves the stale StartVornWhenILogIn line as it is and does not touch the entry. Reading
// a file that says True creates no entry and leaves the box unticked.
TEST_F(StartAtLogIn, NeverAKeyOfOptionsIni) {
  settings.CreateContControls(&pages);
  Box().Click();
  const std::string options = dir.write("options.ini", "[Interface]\nStartVornWhenILogIn=False\n");
  settings.SaveSettingsState(options);
  EXPECT_TRUE(entry.Exists()) << "the stale key in the file changes nothing";
  const std::string saved = ReadFileBytes(options);
  EXPECT_NE(saved.find("StartVornWhenILogIn=False"), std::string::npos) << "a line not ours is kept as it is";
  entry.Remove();
  settings.ReadSettingsState(dir.write("options.ini", "[Interface]\nStartVornWhenILogIn=True\n"));
  EXPECT_FALSE(entry.Exists());
  EXPECT_FALSE(Box().checked);
}

// A plain file where the autostart folder belongs means the entry cannot be written. The click
// shows one error that names that path, and the box falls back to off.
TEST_F(StartAtLogIn, AnEntryThatCannotBeWrittenIsReportedAndTheBoxStaysOff) {
  std::filesystem::create_directories(dir.file("config"));
  dir.write("config/autostart", "a file where the folder belongs");
  settings.CreateContControls(&pages);
  Box().Click();
  EXPECT_FALSE(Box().checked) << "the box shows what holds";
  EXPECT_FALSE(settings.StartVornWhenILogIn());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
  EXPECT_NE(shell.messages[0].text.find("Vorn could not change its start at log-in"), std::string::npos)
      << shell.messages[0].text;
  EXPECT_NE(shell.messages[0].text.find(dir.file("config/autostart")), std::string::npos) << shell.messages[0].text;
  // Other options go on without the error coming back.
  pages.Control<THeadlessCheckBox>("cbMonochrome").Click();
  EXPECT_TRUE(settings.Monochrome());
  EXPECT_EQ(shell.messages.size(), 1u);
}

// Settings never given an entry report the option as off, and a click creates no file.
TEST_F(StartAtLogIn, WithoutAnEntryTheOptionIsOffAndWritesNothing) {
  TVornSettings without;
  without.CreateContControls(&pages);
  pages.Control<THeadlessCheckBox>("cbStartVornWhenILogIn").Click();
  EXPECT_FALSE(without.StartVornWhenILogIn());
  EXPECT_FALSE(entry.Exists());
}

}  // namespace
}  // namespace vorn
