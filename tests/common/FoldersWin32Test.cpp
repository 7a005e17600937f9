// Folders on Windows: the configuration in %APPDATA%\Vorn, also for a user
// whose folders have names beyond ASCII; documents from the known folder;
// data beside the program.
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "session/TempDir.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"
#include "common/StringList.h"
#include "common/VornCommon.h"

using namespace vorn;

TEST(FoldersWindows, ConfigurationInAppDataOfAUserNamedBeyondAscii) {
  TTempDir root;
  const std::string appData = root.path() + "Zo\xC3\xAB/AppData/Roaming";  // Zoë
  ForceDirectories(appData);
  TScopedEnv env("APPDATA", appData.c_str());
  EXPECT_EQ(get_config_dir(), appData + "/Vorn/");
  ensure_config_dir();
  TStringList chords;
  chords.LoadFromFile(get_config_dir() + "MyChords.lst");
  EXPECT_EQ(chords[0], "// This contains custom chords added using the U + I + O + P chord");
  // Saved and read back through the settings file, byte for byte as on Linux.
  {
    TIniFile ini(get_options_file());
    ini.WriteString("Interface", "FontSize", "12");
    ini.WriteString("User", "Name", "Zo\xC3\xAB");
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFileBytes(get_options_file()), "[Interface]\nFontSize=12\n\n[User]\nName=Zo\xC3\xAB\n");
  TIniFile again(get_options_file());
  EXPECT_EQ(again.ReadString("User", "Name", ""), "Zo\xC3\xAB");
}

TEST(FoldersWindows, WithoutAppDataTheKnownFolderAnswers) {
  TScopedEnv env("APPDATA", nullptr);
  const std::string base = get_special_dir(TSpecialDir::ConfigBase);
  ASSERT_GE(base.size(), 4u);
  EXPECT_EQ(base[1], ':') << base;
  EXPECT_EQ(base.back(), '/');
  EXPECT_TRUE(DirectoryExists(base)) << base;
  const std::string documents = get_special_dir(TSpecialDir::Documents);
  EXPECT_EQ(documents[1], ':') << documents;
  EXPECT_EQ(documents.back(), '/');
}

TEST(FoldersWindows, DataAndDocsBesideTheProgram) {
  const std::string exe = get_exe_path();
  EXPECT_TRUE(exe.ends_with("/test_common.exe")) << exe;
  EXPECT_EQ(exe.find('\\'), std::string::npos) << exe;
  EXPECT_EQ(get_exe_dir(), exe.substr(0, exe.rfind('/') + 1));
}
