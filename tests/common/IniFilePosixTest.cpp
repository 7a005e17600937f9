// The INI file on Linux: the permissions a save gives and keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"

using namespace vorn;

TEST(IniFileNew, MissingFileIsEmptyAndIsCreatedOnSave) {
  TTempDir dir;
  TIniFile ini(dir.file("new.ini"));
  EXPECT_TRUE(ini.Sections().empty());
  EXPECT_EQ(ini.ReadInteger("A", "b", 5), 5);
  ini.WriteString("Chords", "UseChords", "True");
  ini.WriteString("Interface", "FontSize", "12");
  ini.UpdateFile();
  EXPECT_EQ(dir.read("new.ini"), "[Chords]\nUseChords=True\n\n[Interface]\nFontSize=12\n");
  struct stat st;
  ASSERT_EQ(stat(dir.file("new.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(IniFileNew, SaveReplacesTheFileAtomicallyAndKeepsItsPermissions) {
  TTempDir dir;
  const std::string path = dir.write("p.ini", "[A]\nk=1\n");
  chmod(path.c_str(), 0600);
  TIniFile ini(path);
  ini.WriteString("A", "k", "2");
  ini.UpdateFile();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  EXPECT_EQ(system(("test $(ls -A " + dir.path() + " | wc -l) -eq 1").c_str()), 0);
}

TEST(IniFileNew, FailedSaveRaisesAndLeavesNoTemporaryFile) {
  TTempDir dir;
  const std::string path = dir.write("p.ini", "[A]\nk=1\n");
  TIniFile ini(path);
  ini.WriteString("A", "k", "2");
  // Something else took the name meanwhile: a folder that a file cannot replace.
  ASSERT_EQ(unlink(path.c_str()), 0);
  ForceDirectories(path);
  dir.write("p.ini/inside", "x");
  EXPECT_THROW(ini.UpdateFile(), EFileError);
  EXPECT_EQ(dir.read("p.ini/inside"), "x");
  EXPECT_EQ(system(("test $(ls -A " + dir.path() + " | wc -l) -eq 1").c_str()), 0);
}

