// Vorn's XDG autostart entry: where it lives, what it runs, written whole
// and removed, and the errors that name the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "session/TempDir.h"
#include "common/AutostartEntry.h"
#include "common/Errors.h"
#include "common/FileUtil.h"

using namespace vorn;

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST(AutostartEntry, LivesInTheAutostartFolderOfTheConfigBase) {
  TTempDir home;
  TScopedEnv homeEnv("HOME", home.path().c_str());
  {
    TScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(TAutostartEntry::DefaultPath(), home.path() + ".config/autostart/vorn.desktop");
  }
  TScopedEnv xdg("XDG_CONFIG_HOME", "/srv/cfg");
  EXPECT_EQ(TAutostartEntry::DefaultPath(), "/srv/cfg/autostart/vorn.desktop");
}

TEST(AutostartEntry, WrittenWithItsFolderRunsTheProgramAndIsRemoved) {
  TTempDir dir;
  const TAutostartEntry entry(dir.file("cfg/autostart/vorn.desktop"));
  EXPECT_FALSE(entry.Exists());
  entry.Write("/opt/vorn/bin/vorn");
  ASSERT_TRUE(entry.Exists());
  const std::string text = ReadFileBytes(entry.Path());
  EXPECT_EQ(text, AutostartEntryText("/opt/vorn/bin/vorn"));
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nExec=/opt/vorn/bin/vorn\n"), std::string::npos) << text;
  entry.Remove();
  EXPECT_FALSE(entry.Exists());
  EXPECT_NO_THROW(entry.Remove()) << "removing what is not there is no error";
}

TEST(AutostartEntry, ReplacesAnOldEntryWholeLeavingNoTemporaryFile) {
  TTempDir dir;
  const TAutostartEntry entry(dir.write("vorn.desktop", "[Desktop Entry]\nExec=/old/place/vorn\nHidden=true\n"));
  entry.Write("/usr/bin/vorn");
  EXPECT_EQ(ReadFileBytes(entry.Path()), AutostartEntryText("/usr/bin/vorn"));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"vorn.desktop"});
}

TEST(AutostartEntry, ErrorsNameTheFileAndLeaveWhatIsThere) {
  TTempDir dir;
  // The autostart folder's name taken by a file: no folder can be made.
  dir.write("autostart", "not a folder");
  try {
    TAutostartEntry(dir.file("autostart/vorn.desktop")).Write("/usr/bin/vorn");
    ADD_FAILURE() << "written below a file";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.file("autostart")), std::string::npos) << e.what();
  }
  EXPECT_EQ(dir.read("autostart"), "not a folder");
  // A folder where the entry belongs: neither replaced nor removed.
  std::filesystem::create_directories(dir.file("taken/vorn.desktop/inside"));
  const TAutostartEntry taken(dir.file("taken/vorn.desktop"));
  EXPECT_THROW(taken.Write("/usr/bin/vorn"), EFileError);
  EXPECT_THROW(taken.Remove(), EFileError);
  EXPECT_TRUE(DirectoryExists(dir.file("taken/vorn.desktop/inside")));
}

struct TExecCase {
  const char* name;
  std::string program, exec;
};

class DesktopExec : public ::testing::TestWithParam<TExecCase> {};

TEST_P(DesktopExec, TheProgramIsOneArgument) { EXPECT_EQ(DesktopExecArgument(GetParam().program), GetParam().exec); }

// Inside quotes ", `, $ and \ take a backslash, and every backslash of the
// key's value is doubled once more; a % is doubled everywhere.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExec,
    ::testing::Values(TExecCase{"plain", "/usr/bin/vorn", "/usr/bin/vorn"},
                      TExecCase{"blank", "/home/ann/my apps/vorn", "\"/home/ann/my apps/vorn\""},
                      TExecCase{"percent", "/opt/100%/vorn", "/opt/100%%/vorn"},
                      TExecCase{"dollar", "/opt/$x/vorn", "\"/opt/\\\\$x/vorn\""},
                      TExecCase{"quote", "/opt/a\"b/vorn", "\"/opt/a\\\\\"b/vorn\""},
                      TExecCase{"backslash", "/opt/a\\b/vorn", "\"/opt/a\\\\\\\\b/vorn\""},
                      TExecCase{"apostrophe", "/opt/ann's/vorn", "\"/opt/ann's/vorn\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopExec, APathWithALineBreakIsRefused) {
  EXPECT_THROW(DesktopExecArgument("/opt/a\nb/vorn"), EFileError);
}

}  // namespace
