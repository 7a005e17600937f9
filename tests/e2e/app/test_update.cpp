// The update check against a PAD feed of the test's own on loopback, over
// HTTPS with a certificate made for the test: Refresh on the About page and
// what the person then sees, what vorn keeps, and typing that goes on while
// a check waits.
#include <chrono>
#include <ctime>
#include <string>

#include "PadServer.h"
#include "ProcessIdle.h"
#include "VornDesk.h"
#include "common/IniFile.h"

namespace vorn::e2e {
namespace {

// The version this build of vorn calls its own, as numbers.
struct TVersion {
  int major, minor, patch, build;
};
TVersion OwnVersion() {
  TVersion v{};
  std::sscanf(VORN_VERSION, "%d.%d.%d.%d", &v.major, &v.minor, &v.patch, &v.build);
  return v;
}
std::string Text(const TVersion& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) + "." +
         std::to_string(v.build);
}

std::string Pad(const std::string& major, const std::string& minor, const std::string& patch,
                const std::string& download) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n  <Program_Info>\n"
         "    <Program_Name>Vorn</Program_Name>\n"
         "    <Program_Version_Major>" + major + "</Program_Version_Major>\n"
         "    <Program_Version_Minor>" + minor + "</Program_Version_Minor>\n"
         "    <Program_Version_Patch>" + patch + "</Program_Version_Patch>\n"
         "    <Program_Version_Build>0</Program_Version_Build>\n"
         "    <Program_Release_Month>3</Program_Release_Month>\n"
         "    <Program_Release_Day>15</Program_Release_Day>\n"
         "    <Program_Release_Year>2026</Program_Release_Year>\n  </Program_Info>\n"
         "  <Web_Info>\n    <Download_URLs>\n      <Primary_Download_URL>" + download +
         "</Primary_Download_URL>\n    </Download_URLs>\n  </Web_Info>\n</XML_DIZ_INFO>\n";
}
std::string Pad(const TVersion& v, const std::string& download = "https://vorn.invalid/VornSetup.deb") {
  return Pad(std::to_string(v.major), std::to_string(v.minor), std::to_string(v.patch), download);
}

// A PAD file padded with a comment to five mebibytes.
std::string Huge() {
  std::string pad = Pad(OwnVersion());
  pad.insert(pad.find("<XML_DIZ_INFO>"), "<!--" + std::string(5 << 20, 'x') + "-->\n");
  return pad;
}

// Today as the update check counts days: from 30 December 1899, local time.
int Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::time_t midnightUtc = timegm(&local) / 86400 * 86400;
  return static_cast<int>(midnightUtc / 86400 + 25569);
}

constexpr const char* ConnectionError = "Error checking for an update. Please check your internet connection.";

class VornUpdate : public VornDesk {
protected:
  void StartWithFeed(const TPadServer& server, int timeoutMs = 10000) {
    Start({}, {{"VORN_PAD_URL", server.Url()},
               {"SSL_CERT_FILE", server.CertFile()},
               {"VORN_UPDATE_TIMEOUT_MS", std::to_string(timeoutMs)}});
  }
  // Refresh on the About page, the last page, reached with the keyboard.
  void PressRefresh() {
    ShowOptions();
    Keys().Play("tap:Tab");  // into the first page
    for (int page = 0; page < 4; ++page) Keys().Play("+Control_L tap:Tab -Control_L");
    Keys().Play("tap:Tab tap:Tab tap:space");  // past the latest-version link to Refresh
  }
  TIniFile SettingsAfterExit() {
    TrayMenu("tap:Up tap:Return");
    EXPECT_TRUE(Ends()) << "vorn still runs";
    return TIniFile(ConfigFile("options.ini"));
  }
};

struct TFeedCase {
  const char* name;
  TPadServer::TAnswer answer;
  std::string body;
  std::string said;    // what the message box says
  std::string latest;  // LatestVersion kept afterwards
  bool dated;          // LastUpdateCheckDate set to today
};

class VornUpdateOutcome : public VornUpdate, public ::testing::WithParamInterface<TFeedCase> {};

TEST_P(VornUpdateOutcome, RefreshTellsWhatTheFeedSaysAndKeepsIt) {
  const TFeedCase& c = GetParam();
  const TPadServer server(Home(), c.answer, c.body);
  StartWithFeed(server, 3000);
  PressRefresh();
  ASSERT_TRUE(Says(c.said, 20s)) << Stderr();
  Answer("Vorn", "tap:Escape");  // OK, or No to the download
  const TIniFile settings = SettingsAfterExit();
  EXPECT_EQ(settings.ReadString("General", "LatestVersion", ""), c.latest);
  const int date = settings.ReadInteger("General", "LastUpdateCheckDate", 0);
  if (c.dated)
    EXPECT_NEAR(date, Today(), 1);
  else
    EXPECT_EQ(date, 0);
}

const TVersion Own = OwnVersion();
const TVersion Newer{Own.major + 1, 0, 0, 0};
const TVersion SamePlusPatch{Own.major, Own.minor, Own.patch + 3, 0};

INSTANTIATE_TEST_SUITE_P(
    Feeds, VornUpdateOutcome,
    ::testing::Values(
        TFeedCase{"NewerVersion", TPadServer::TAnswer::Body, Pad(Newer),
                  "A new version of Vorn is available. Download it now?", Text(Newer), true},
        TFeedCase{"SameVersion", TPadServer::TAnswer::Body, Pad(SamePlusPatch), "Vorn is up to date",
                  Text(SamePlusPatch), true},
        TFeedCase{"VersionNotANumber", TPadServer::TAnswer::Body, Pad("one", "0", "0", "https://vorn.invalid/"),
                  "Unknown error checking for an update. Please try again later", "0.0.0.0", false},
        TFeedCase{"NoAnswer", TPadServer::TAnswer::Nothing, "", ConnectionError, "0.0.0.0", false},
        TFeedCase{"FiveMebibytes", TPadServer::TAnswer::Body, Huge(), ConnectionError, "0.0.0.0", false},
        TFeedCase{"FiveMebibytesUnannounced", TPadServer::TAnswer::BodyWithoutLength, Huge(), ConnectionError,
                  "0.0.0.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VornUpdate, ADownloadAddressThatIsNoWebAddressIsRefused) {
  const TPadServer server(Home(), TPadServer::TAnswer::Body, Pad(Newer, "file:///etc/passwd"));
  StartWithFeed(server);
  PressRefresh();
  ASSERT_TRUE(Says("A new version of Vorn is available. Download it now?", 20s)) << Stderr();
  Answer("Vorn", "tap:Return");  // Yes
  EXPECT_TRUE(Says("Error downloading. Please visit the website")) << Stderr();
  Answer("Vorn", "tap:Return");
}

TEST_F(VornUpdate, AFeedThatIsNoXmlIsReportedAsAnError) {
  const TPadServer server(Home(), TPadServer::TAnswer::Body, "<html><body>Not Found</body>");
  StartWithFeed(server);
  PressRefresh();
  Answer("Vorn - application error", "tap:Escape");
  EXPECT_TRUE(Running()) << "vorn goes on after the report";
}

TEST_F(VornUpdate, TypingGoesOnWhileACheckWaits) {
  const TPadServer server(Home(), TPadServer::TAnswer::Nothing);
  StartWithFeed(server, 15000);
  // Ready to type into: its lists are loaded.
  ASSERT_TRUE(WaitUntilIdle(Pid(), 120s)) << "vorn stays busy";
  PressRefresh();
  // Back to the application, as a click on it would: chords still type.
  Activate(dpy, TargetWindow());
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == TargetWindow(); }, 5s));
  Settle();
  Keys().Play("+Shift_L tap:space -Shift_L +w +i +t +h +o -w -i -t -h -o");
  EXPECT_TRUE(TypedBecomes("Without ")) << Typed();
  EXPECT_EQ(Stderr().find(ConnectionError), std::string::npos) << "the check ended before the typing";
  EXPECT_TRUE(Says(ConnectionError, 30s)) << Stderr();
}

}  // namespace
}  // namespace vorn::e2e
