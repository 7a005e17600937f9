// Exit, as a person reaches it (the tray menu, File > Exit in the options
// window): the process ends, and options.ini is written only when a setting
// changed, once, at exit.
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FileWrites.h"
#include "VornDesk.h"
#include "common/IniFile.h"

namespace vorn::e2e {
namespace {

struct TExitWay {
  const char* name;
  bool viaTray;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

time_t ModifiedAt(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

class VornExit : public VornDesk, public ::testing::WithParamInterface<TExitWay> {
protected:
  void Exit() {
    if (GetParam().viaTray) {
      TrayMenu("tap:Up tap:Return");  // the last entry: Exit
    } else {
      ShowOptions();
      MenuBar("tap:Down tap:Up tap:Return");  // File, then its last entry: Exit
    }
    ASSERT_TRUE(Ends()) << "vorn still runs";
  }
  std::string Options() const { return ConfigFile("options.ini"); }
};

TEST_P(VornExit, WithoutAChangeNoOptionsFileIsMade) {
  Start();
  Exit();
  EXPECT_FALSE(std::filesystem::exists(Options())) << Contents(Options());
}

TEST_P(VornExit, WithoutAChangeTheOptionsFileIsNotTouched) {
  const std::string saved = "[Completion]\nCompletionEnabled=True\n; the user's own note\n";
  std::ofstream(Options()) << saved;
  const utimbuf longAgo{1000000000, 1000000000};
  utime(Options().c_str(), &longAgo);
  Start();
  Exit();
  EXPECT_EQ(Contents(Options()), saved);
  EXPECT_EQ(ModifiedAt(Options()), longAgo.modtime);
}

TEST_P(VornExit, ATickedCheckBoxIsWrittenOnceAtExit) {
  TFileWrites writes(Options());
  Start();
  ShowOptions();
  // The first page's check boxes in order; the fourth is Use Short Hints,
  // off at a first start.
  Keys().Play("tap:Tab tap:Tab tap:Tab tap:Tab tap:space");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(writes.Count(), 0) << "written before exit";
  Exit();
  EXPECT_EQ(writes.Count(), 1);
  const TIniFile ini(Options());
  EXPECT_EQ(ini.ReadString("Completion", "UseShortHints", ""), "True") << Contents(Options());
}

INSTANTIATE_TEST_SUITE_P(Ways, VornExit,
                         ::testing::Values(TExitWay{"TrayMenu", true}, TExitWay{"FileMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::e2e
