// Versions and the update check: the running version against the one a
// PAD file publishes. The HTTP request is the application's; the check
// takes its outcome, so the request can run without blocking key input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

struct TSimpleVersion {
  int32_t major = 0, minor = 0, patch = 0, build = 0;
};

enum TUpdateState { usUnChecked, usNewer, usOlder, usUpToDate, usErrorParsing, usErrorLoading };

std::string VersionToString(const TSimpleVersion& v);  // "%d.%d.%d.%d"
// Four whole numbers separated by full stops. EAssertion for an empty
// text, EConvertError naming the text otherwise.
TSimpleVersion ParseVersionText(const std::string& text);

// What the application's fetch of the PAD file gave.
struct TFetchResult {
  bool ok = false;   // false: no answer, a network error, or a body too large
  std::string body;  // the response text (the status code is not looked at)
};

// A larger answer is no PAD file; the fetch should stop reading there.
constexpr size_t MaxPadBytes = size_t{1} << 20;

// Opens url + ref with the desktop's handler when url is an http or https
// address; false (nothing opened) for anything else or when refused.
bool OpenDownloadUrl(const std::string& url, const std::string& ref);

class TWebUpdate {
public:
  TWebUpdate();  // the running version; nothing checked

  static TSimpleVersion GetVersionFromExe();
  // Negative, zero or positive as lhs is older than, equal to or newer
  // than rhs; ignorePatch compares major and minor only.
  static int CompareVersions(const TSimpleVersion& lhs, const TSimpleVersion& rhs,
                             bool ignorePatch);

  // Reads the fetched PAD file and compares; false exactly when the state
  // ends as usErrorParsing or usErrorLoading. A PAD text that does not
  // parse, lacks an element or gives an invalid date raises EDataErr.
  bool CheckForUpdate(const TFetchResult& fetch);

  std::string CurVersionAsString() const { return VersionToString(FCurVersion); }
  void setCurVersionAsString(const std::string& text) { FCurVersion = ParseVersionText(text); }
  std::string LatestVersionAsString() const { return VersionToString(FLatestVersion); }
  TUpdateState UpdateState() const { return FUpdateState; }
  int32_t ReleaseDate() const { return FReleaseDate; }  // day number, 0 before a check
  const std::string& DownloadUrl() const { return FDownloadUrl; }

private:
  TSimpleVersion FCurVersion;
  TSimpleVersion FLatestVersion;
  int32_t FReleaseDate = 0;
  std::string FDownloadUrl;
  TUpdateState FUpdateState = usUnChecked;
};

}  // namespace vorn
