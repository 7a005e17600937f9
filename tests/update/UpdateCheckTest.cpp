#include <gtest/gtest.h>

#include "session/HeadlessShell.h"
#include "common/Errors.h"
#include "update/UpdateCheck.h"

using namespace vorn;

namespace {

const std::string Feed = "https://vorn.example.org/Vorn.PAD.xml";
constexpr double Now = 45366.75;  // 15 March 2024, 18:00

std::string Pad(const TSimpleVersion& v,
                const std::string& url = "https://example.org/get/Vorn.zip",
                const std::string& minor = "") {
  return "<XML_DIZ_INFO><Program_Info>"
         "<Program_Version_Major>" +
         std::to_string(v.major) +
         "</Program_Version_Major>"
         "<Program_Version_Minor>" +
         (minor.empty() ? std::to_string(v.minor) : minor) +
         "</Program_Version_Minor>"
         "<Program_Version_Patch>" +
         std::to_string(v.patch) +
         "</Program_Version_Patch>"
         "<Program_Version_Build>" +
         std::to_string(v.build) +
         "</Program_Version_Build>"
         "<Program_Release_Year>2024</Program_Release_Year>"
         "<Program_Release_Month>3</Program_Release_Month>"
         "<Program_Release_Day>1</Program_Release_Day>"
         "</Program_Info><Web_Info><Download_URLs><Primary_Download_URL>" +
         url + "</Primary_Download_URL></Download_URLs></Web_Info></XML_DIZ_INFO>";
}

TSimpleVersion Running() { return TWebUpdate::GetVersionFromExe(); }

TSimpleVersion Shifted(int major, int minor, int patch, int build) {
  TSimpleVersion v = Running();
  return {v.major + major, v.minor + minor, v.patch + patch, v.build + build};
}

TFetchResult Fetched(const std::string& body) { return {true, body}; }

const TUpdateRecord Before{"0.9.0.0", 45000, "https://example.org/old.zip"};

}  // namespace

TEST(UpdateCheck, StatesFromTheFetchedPadFile) {
  struct Case {
    TFetchResult fetch;
    TUpdateState state;
    bool ok;
  };
  const Case cases[] = {
      {Fetched(Pad(Shifted(0, 0, 1, 0))), usUpToDate, true},  // patch and build are ignored
      {Fetched(Pad(Shifted(0, 0, 0, 3))), usUpToDate, true},
      {Fetched(Pad(Shifted(0, 1, 0, 0))), usNewer, true},
      {Fetched(Pad(Shifted(1, 0, 0, 0))), usNewer, true},
      {Fetched(Pad(Shifted(-1, 0, 0, 0))), usOlder, true},
      {Fetched(Pad(Running(), "x", "one")), usErrorParsing, false},
      {TFetchResult{false, Pad(Running())}, usErrorLoading, false},
      {Fetched(Pad(Running()) + std::string(MaxPadBytes, ' ')), usErrorLoading, false},
  };
  for (const Case& c : cases) {
    TWebUpdate update;
    EXPECT_EQ(update.UpdateState(), usUnChecked);
    EXPECT_EQ(update.CheckForUpdate(c.fetch), c.ok);
    EXPECT_EQ(update.UpdateState(), c.state) << c.fetch.body.substr(0, 200);
  }
}

TEST(UpdateCheck, LowerMinorIsOlder) {
  TWebUpdate update;
  update.setCurVersionAsString("3.2.0.0");
  EXPECT_TRUE(update.CheckForUpdate(Fetched(Pad({3, 1, 9, 9}))));
  EXPECT_EQ(update.UpdateState(), usOlder);
  EXPECT_EQ(update.LatestVersionAsString(), "3.1.9.9");
  EXPECT_EQ(update.DownloadUrl(), "https://example.org/get/Vorn.zip");
  EXPECT_EQ(update.ReleaseDate(), 45352);
}

TEST(UpdateCheck, GoodCheckStoresTheVersionTheDayAndTheAddress) {
  const TUpdateCheckResult r = RunUpdateCheck(Fetched(Pad({99, 1, 2, 3})), true, Now, Before, Feed);
  EXPECT_EQ(r.state, usNewer);
  EXPECT_TRUE(r.recordChanged);
  EXPECT_EQ(r.record.latestVersion, "99.1.2.3");
  EXPECT_EQ(r.record.lastUpdateCheckDate, 45366);
  EXPECT_EQ(r.record.downloadUrl, "https://example.org/get/Vorn.zip");
  EXPECT_TRUE(r.showBalloon);
}

TEST(UpdateCheck, FailedCheckKeepsTheDayButOverwritesTheRest) {
  const TUpdateCheckResult loading = RunUpdateCheck(TFetchResult{}, true, Now, Before, Feed);
  EXPECT_EQ(loading.state, usErrorLoading);
  EXPECT_TRUE(loading.recordChanged);
  EXPECT_EQ(loading.record.latestVersion, "0.0.0.0");
  EXPECT_EQ(loading.record.lastUpdateCheckDate, 45000);
  EXPECT_EQ(loading.record.downloadUrl, "");
  EXPECT_FALSE(loading.showBalloon);

  const TUpdateCheckResult parsing = RunUpdateCheck(
      Fetched(Pad({99, 0, 0, 0}, "https://example.org/v.zip", "x")), true, Now, Before, Feed);
  EXPECT_EQ(parsing.state, usErrorParsing);
  EXPECT_EQ(parsing.record.latestVersion, "0.0.0.0");
  EXPECT_EQ(parsing.record.lastUpdateCheckDate, 45000);
  EXPECT_EQ(parsing.record.downloadUrl, "https://example.org/v.zip");
}

TEST(UpdateCheck, AnswerThatIsNoPadFileRaisesAndStoresNothing) {
  EXPECT_THROW(RunUpdateCheck(Fetched("<html>502 Bad Gateway"), true, Now, Before, Feed), EDataErr);
}

TEST(UpdateCheck, WithoutAFeedNothingIsCheckedOrStored) {
  THeadlessShell shell;
  for (bool silent : {true, false}) {
    const TUpdateCheckResult r =
        RunUpdateCheck(Fetched(Pad({99, 0, 0, 0})), silent, Now, Before, "");
    EXPECT_TRUE(r.noSource);
    EXPECT_FALSE(r.recordChanged);
    EXPECT_EQ(r.state, usUnChecked);
    EXPECT_EQ(r.record.lastUpdateCheckDate, Before.lastUpdateCheckDate);
    EXPECT_FALSE(r.showBalloon);
    ShowUpdateOutcome(r);
  }
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, NoUpdateSourceText);
}

TEST(UpdateCheck, FeedAddressesAreHttpsWhenSet) {
  for (const std::string& url : {PadFeedUrl(), WebSiteUrl()}) {
    if (!url.empty()) {
      EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
  }
}

TEST(UpdateCheck, InteractiveOutcomeTexts) {
  struct Case {
    TFetchResult fetch;
    std::string text;
  };
  const Case cases[] = {
      {Fetched(Pad(Shifted(-1, 0, 0, 0))),
       "Latest version is older than current. You are either using a Beta version, or there has "
       "been an error."},
      {Fetched(Pad(Shifted(0, 0, 4, 0))), "Vorn is up to date"},
      {Fetched(Pad(Running(), "x", "?")),
       "Unknown error checking for an update. Please try again later"},
      {TFetchResult{}, "Error checking for an update. Please check your internet connection."},
  };
  for (const Case& c : cases) {
    THeadlessShell shell;
    ShowUpdateOutcome(RunUpdateCheck(c.fetch, true, Now, Before, Feed));
    EXPECT_TRUE(shell.messages.empty()) << "a silent check shows nothing";
    ShowUpdateOutcome(RunUpdateCheck(c.fetch, false, Now, Before, Feed));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, c.text);
    EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
    EXPECT_TRUE(shell.opened.empty());
  }
}

TEST(UpdateCheck, DownloadOfferOpensOnlyWebAddresses) {
  struct Case {
    std::string url;
    int answer;
    std::string opened;
    bool error;
  };
  const Case cases[] = {
      {"https://example.org/get/Vorn.zip", mrYes, "https://example.org/get/Vorn.zip?ref=update",
       false},
      {"HTTP://example.org/get?v=2", mrYes, "HTTP://example.org/get?v=2?ref=update", false},
      {"https://example.org/get/Vorn.zip", mrNo, "", false},
      {"", mrYes, "", true},
      {"file:///etc/passwd", mrYes, "", true},
      {"javascript:alert(1)", mrYes, "", true},
      {"/usr/bin/xterm", mrYes, "", true},
      {"https://", mrYes, "", true},
      {"https://example.org/a b", mrYes, "", true},
  };
  for (const Case& c : cases) {
    THeadlessShell shell;
    shell.answers = {c.answer};
    ShowUpdateOutcome(RunUpdateCheck(Fetched(Pad({99, 0, 0, 0}, c.url)), false, Now, Before, Feed));
    ASSERT_GE(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "A new version of Vorn is available. Download it now?");
    EXPECT_EQ(shell.messages[0].buttons, TMsgButtons::YesNo);
    EXPECT_EQ(shell.opened.empty() ? "" : shell.opened[0].path, c.opened) << c.url;
    EXPECT_EQ(shell.messages.size(), c.error ? 2u : 1u) << c.url;
    if (c.error) {
      EXPECT_EQ(shell.messages[1].text, DownloadErrorText);
    }
  }
}

TEST(UpdateCheck, DesktopRefusingTheDownloadIsReported) {
  THeadlessShell shell;
  shell.openSucceeds = false;
  ShowUpdateOutcome(RunUpdateCheck(Fetched(Pad({99, 0, 0, 0})), false, Now, Before, Feed));
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[1].text, DownloadErrorText);
}

TEST(UpdateCheck, LatestVersionLabelOpensTheStoredAddress) {
  THeadlessShell shell;
  EXPECT_TRUE(OpenLatestVersionPage({"3.0.0.0", 45000, "https://example.org/get?x=1"}));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].path, "https://example.org/get?x=1?ref=update2");
  EXPECT_FALSE(OpenLatestVersionPage({"3.0.0.0", 45000, ""}));
  EXPECT_FALSE(OpenLatestVersionPage({"3.0.0.0", 45000, "ftp://example.org/v.zip"}));
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST(UpdateCheck, DueAfterThirtyWholeDays) {
  const std::pair<int32_t, bool> cases[] = {
      {0, true}, {45366 - 29, false}, {45366 - 30, true}, {45366, false}, {45400, false}};
  for (const auto& [last, due] : cases) EXPECT_EQ(UpdateCheckDue(Now, last), due) << last;
}

TEST(UpdateCheck, AboutTabLabels) {
  const std::pair<int32_t, std::string> cases[] = {
      {45366, "Next version check due in 30 days"},
      {45366 - 1, "Next version check due in 29 days"},
      {45366 - 29, "Next version check due in 1 days"},
      {45366 - 30, "Next version check scheduled today"},
      {0, "Next version check scheduled today"},
  };
  for (const auto& [last, text] : cases) {
    const TUpdateLabels labels = UpdateCheckLabels({"3.1.2.0", last, ""}, Now);
    EXPECT_EQ(labels.latest, "3.1.2.0");
    EXPECT_EQ(labels.nextCheck, text);
  }
}
