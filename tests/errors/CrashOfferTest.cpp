// The crash report of the last run: offered once at the next start and
// shown in the report dialog.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <cstdlib>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "WidgetTest.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"
#include "errors/CrashReport.h"
#include "errors/ErrorReporting.h"

namespace vorn::test {
namespace {

class CrashOffer : public ::testing::Test {
protected:
  // Points XDG_CONFIG_HOME at a fresh temporary folder and creates the config directory there, so
  // each test starts with its own empty config folder.
  void SetUp() override {
    ProgramName = "Vorn";
    setenv("XDG_CONFIG_HOME", fTemp.path().c_str(), 1);
    ForceDirectories(get_config_dir());
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  TTempDir fTemp;
  THeadlessShell fShell;
};

// With no report written, the offer must ask nothing.
TEST_F(CrashOffer, NothingToOfferAfterANormalEnd) {
  OfferPreviousCrashReport(nullptr);
  EXPECT_TRUE(fShell.messages.empty());
}

TEST_F(CrashOffer, OfferedOnceAndShownOnYes) {
  struct {
    int answer;
    bool shown;
  } cases[] = {{mrNo, false}, {mrYes, true}};
  for (const auto& c : cases) {
    fShell.messages.clear();
    WriteFileAtomic(CrashReportPath(), "Vorn stopped on SIGSEGV (invalid memory access).\n"
                                       "/usr/bin/vorn(_ZN4vorn4test9CrashHereEi+0x1c) [0x55d0c0de]\n");
    // The headless shell answers the one Yes/No question with this case's answer; WhenModal is set
    // up only when the report dialog is expected to open.
    fShell.answers = {c.answer};
    QString details;
    if (c.shown)
      WhenModal([&](QWidget* w) {
        details = Child<QPlainTextEdit>(w, "DetailsMemo")->toPlainText();
        w->close();
      });
    OfferPreviousCrashReport(nullptr);
    ASSERT_EQ(fShell.messages.size(), 1u);
    EXPECT_EQ(fShell.messages[0].text,
              "Vorn ended unexpectedly when it last ran, and wrote a report about it. Do you want to see the report?");
    EXPECT_EQ(fShell.messages[0].buttons, TMsgButtons::YesNo);
    // Either answer moves the report to the old path, which is why the second offer below finds
    // nothing to ask.
    EXPECT_FALSE(FileExists(CrashReportPath()));
    EXPECT_TRUE(FileExists(OldCrashReportPath()));
    if (c.shown) {
      EXPECT_TRUE(details.contains("vorn::test::CrashHere(int)+0x1c")) << details.toStdString();
    }
    fShell.messages.clear();
    OfferPreviousCrashReport(nullptr);  // once only
    EXPECT_TRUE(fShell.messages.empty());
  }
}

}  // namespace
}  // namespace vorn::test
