// Folders on Linux: XDG configuration and documents, the home folder, the share folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScopedEnv.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/StringList.h"
#include "common/VornCommon.h"

using namespace vorn;

namespace {

// Members are built in declaration order, so home exists before homeEnv reads its path. Each test
// therefore starts with HOME pointing at an empty folder and XDG_CONFIG_HOME unset.
class Folders : public ::testing::Test {
protected:
  TTempDir home;
  TScopedEnv homeEnv{"HOME", home.path().c_str()};
  TScopedEnv xdgEnv{"XDG_CONFIG_HOME", nullptr};
};

}  // namespace

TEST_F(Folders, ConfigFolderDefaultsToDotConfig) {
  EXPECT_EQ(get_special_dir(TSpecialDir::ConfigBase), home.path() + ".config/");
  EXPECT_EQ(get_config_dir(), home.path() + ".config/Vorn/");
  EXPECT_EQ(get_options_file(), home.path() + ".config/Vorn/options.ini");
}

TEST_F(Folders, ConfigFolderFollowsXdgConfigHome) {
  TTempDir other;
  TScopedEnv xdg("XDG_CONFIG_HOME", (other.path() + "cfg").c_str());
  EXPECT_EQ(get_config_dir(), other.path() + "cfg/Vorn/");
  // A relative XDG_CONFIG_HOME is ignored and the result falls back to HOME's .config.
  TScopedEnv relative("XDG_CONFIG_HOME", "relative/cfg");  // relative values are ignored
  EXPECT_EQ(get_config_dir(), home.path() + ".config/Vorn/");
}

TEST_F(Folders, WithoutHomeTheUserDatabaseNamesTheHomeFolder) {
  // With HOME unset, the base comes from the home directory in the user database entry for the
  // current user id.
  TScopedEnv noHome("HOME", nullptr);
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(get_special_dir(TSpecialDir::ConfigBase), std::string(pw->pw_dir) + "/.config/");
}

TEST_F(Folders, EmptyProgramNameIsAnInternalError) {
  const std::string saved = ProgramName;
  // ProgramName is a global shared by every test, so it is restored by hand once the check is
  // done.
  ProgramName.clear();
  EXPECT_THROW(get_config_dir(), EAssertion);
  ProgramName = saved;
}

TEST_F(Folders, DocumentsFolderFromUserDirs) {
  // With no user-dirs.dirs the default is Documents/ under HOME. Each case rewrites the file with
  // a comment and a desktop line ahead of the documents line. "$HOME" is expanded, an absolute
  // path is used as given, a relative path falls back to the default, and every result ends in
  // '/'.
  EXPECT_EQ(get_special_dir(TSpecialDir::Documents), home.path() + "Documents/");
  ForceDirectories(home.path() + ".config");
  struct Case { std::string line, expected; };
  const Case cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", home.path() + "Dokumente/"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs/"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"", home.path()},
      {"XDG_DOCUMENTS_DIR=\"not/absolute\"", home.path() + "Documents/"},
  };
  for (const auto& c : cases) {
    home.write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" +
                                             c.line + "\n");
    EXPECT_EQ(get_special_dir(TSpecialDir::Documents), c.expected) << c.line;
  }
}

TEST_F(Folders, ListsFolders) {
  // The base is accepted with or without a trailing slash. For get_language_dir, true picks "en"
  // and false picks "en-US". For get_lists_dir, the first flag picks "simple" over "chorded" and
  // the second picks "en" over "en-US".
  EXPECT_EQ(get_language_dir("/opt/vorn/data", false), "/opt/vorn/data/en-US/");
  EXPECT_EQ(get_language_dir("/opt/vorn/data/", true), "/opt/vorn/data/en/");
  EXPECT_EQ(get_lists_dir("/opt/vorn/data", false, false), "/opt/vorn/data/en-US/chorded/");
  EXPECT_EQ(get_lists_dir("/opt/vorn/data/", true, false), "/opt/vorn/data/en-US/simple/");
  EXPECT_EQ(get_lists_dir("/opt/vorn/data", true, true), "/opt/vorn/data/en/simple/");
}

TEST_F(Folders, ExeDirIsTheShareFolderWithoutDataBesideTheProgram) {
  // The test program's folder has no data/ beside it.
  const std::string dir = get_exe_dir();
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(dir.ends_with("/vorn/")) << dir;
}

TEST_F(Folders, EnsureConfigDirCreatesTheUserFiles) {
  ensure_config_dir();
  const std::string dir = home.path() + ".config/Vorn/";
  ASSERT_TRUE(DirectoryExists(dir));
  struct stat st;
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  // A zero result for mode & 077 means neither the group nor other users have any permission on
  // the folder.
  EXPECT_EQ(st.st_mode & 077, 0u) << "the user's folder is private";

  const std::string chords = home.read(".config/Vorn/MyChords.lst");
  EXPECT_EQ(chords, std::string(MyChordsHeader) + "\r\n");
  TStringList list;
  list.LoadFromFile(dir + "MyChords.lst");
  ASSERT_EQ(list.Count(), 14u);
  EXPECT_EQ(list.encoding, TTextEncoding::Utf8);
  EXPECT_EQ(list[0], "// This contains custom chords added using the U + I + O + P chord");
  EXPECT_EQ(list[12], "// b+y b+y+SPACE   ,+.+/+n ,+.+/+j");
  // Lines 3 to 12 end in runs of blanks of these lengths.
  const size_t blanks[] = {0, 0, 2, 20, 14, 18, 27, 96, 20, 2, 24, 7, 0, 0};
  for (size_t i = 0; i < 14; ++i)
    EXPECT_EQ(list[i].size() - list[i].find_last_not_of(' ') - 1, blanks[i]) << "line " << i + 1;
  EXPECT_EQ(home.read(".config/Vorn/MyDictionary.txt"), "");
  EXPECT_EQ(home.read(".config/Vorn/mySeqCompletions.lst"), "// custom sequence completions\r\n");
}

// Files that already exist keep their contents and the missing mySeqCompletions.lst is created. A
// second call changes nothing.
TEST_F(Folders, EnsureConfigDirNeverOverwrites) {
  ForceDirectories(home.path() + ".config/Vorn");
  home.write(".config/Vorn/MyChords.lst", "mine|keep me\r\n");
  home.write(".config/Vorn/MyDictionary.txt", "words\r\n");
  ensure_config_dir();
  ensure_config_dir();
  EXPECT_EQ(home.read(".config/Vorn/MyChords.lst"), "mine|keep me\r\n");
  EXPECT_EQ(home.read(".config/Vorn/MyDictionary.txt"), "words\r\n");
  EXPECT_EQ(home.read(".config/Vorn/mySeqCompletions.lst"), "// custom sequence completions\r\n");
}
