// The update check as the main form runs it: when it is due, what it
// stores in the three hidden settings, what it shows, and the texts of the
// About tab. Plain values in and out; the caller owns the settings.
#pragma once
#include <cstdint>
#include <string>

#include "update/WebUpdate.h"

namespace vorn {

// The first check an hour after start, then a look once a day.
constexpr int UpdateFirstCheckMs = 3600000;
constexpr int UpdateCheckIntervalMs = 86400000;
constexpr int UpdateCheckEveryDays = 30;

// Where to fetch the PAD file and the product web site, both https; empty
// when this build was configured without them (VORN_PAD_URL, VORN_WEBSITE_URL).
std::string PadFeedUrl();
std::string WebSiteUrl();

// What the ref query tells the web site about where a visit came from.
inline constexpr const char* RefUpdate = "?ref=update";    // the download offer
inline constexpr const char* RefUpdate2 = "?ref=update2";  // latest-version label, balloon
inline constexpr const char* RefInApp = "?ref=inapp";      // web-site link

inline constexpr const char* UpdateTrayHint = "Update Available";
inline constexpr const char* UpdateBalloonTitle = "Vorn Update";
inline constexpr const char* UpdateBalloonText =
    "A new version of Vorn is available. Click to download it now";
inline constexpr const char* DownloadErrorText = "Error downloading. Please visit the website";
inline constexpr const char* NoUpdateSourceText =
    "This build of Vorn has no address to check for updates.";

// The three hidden settings: LatestVersion, LastUpdateCheckDate (day
// number, 0 when never checked), DownloadUrl.
struct TUpdateRecord {
  std::string latestVersion;
  int32_t lastUpdateCheckDate = 0;
  std::string downloadUrl;
};

struct TUpdateCheckResult {
  TUpdateState state = usUnChecked;
  bool silent = true;
  bool noSource = false;       // nothing was checked: no PAD feed configured
  TUpdateRecord record;        // the settings after the check
  bool recordChanged = false;  // store the record and mark the settings changed
  bool showBalloon = false;    // tray hint UpdateTrayHint and the update balloon (tag 1)
};

// The timer's test: 30 whole days or more since the last good check.
bool UpdateCheckDue(double now, int32_t lastUpdateCheckDate);

// One check from the fetch's outcome (ignored when padUrl is empty).
// Errors of a PAD file that is no PAD file (EDataErr) pass to the caller
// with nothing stored.
TUpdateCheckResult RunUpdateCheck(const TFetchResult& fetch, bool silent, double now,
                                  const TUpdateRecord& previous,
                                  const std::string& padUrl = PadFeedUrl());

// The dialogs of an interactive check, through the shell: the download
// offer (then the download, or DownloadErrorText) and the outcome texts.
// A silent check shows nothing here.
void ShowUpdateOutcome(const TUpdateCheckResult& result);

// The latest-version label and its balloon: the stored address with
// RefUpdate2; false (the caller shows DownloadErrorText) when it is no
// http or https address or the desktop refused it.
bool OpenLatestVersionPage(const TUpdateRecord& record);

struct TUpdateLabels {
  std::string latest;     // lblLatest
  std::string nextCheck;  // lblNextCheckDue
};
TUpdateLabels UpdateCheckLabels(const TUpdateRecord& record, double now);

}  // namespace vorn
