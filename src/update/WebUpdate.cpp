/*
 * Turns version text into TSimpleVersion and back, compares versions part by part, and runs the
 * check. CheckForUpdate rejects a failed or oversized fetch, parses the body as a PAD file, and
 * sets the state by comparing the running version from GetVersionFromExe with the published one.
 * OpenDownloadUrl passes an address to the shell only after IsWebUrl accepts it.
 */
#include "update/WebUpdate.h"

#include <cctype>
#include <charconv>

#include "common/Errors.h"
#include "common/Shell.h"
#include "common/Version.h"
#include "update/PadFile.h"

namespace vorn {

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// An http or https address with a host and no blank or control character.
bool IsWebUrl(const std::string& url) {
  size_t hostStart;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

}  // namespace

std::string VersionToString(const TSimpleVersion& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) +
         "." + std::to_string(v.build);
}

TSimpleVersion ParseVersionText(const std::string& text) {
  VORN_ASSERT(!text.empty(), "WebUpdate");
  int32_t parts[4] = {};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three parts end at a full stop, the last at the end.
    const size_t end = i < 3 ? text.find('.', start) : text.size();
    const char* first = text.data() + start;
    const char* last = text.data() + (end == std::string::npos ? text.size() : end);
    const auto r = std::from_chars(first, last, parts[i]);
    // "1.2.3" fails at the third part, where no full stop follows, and "1.2.3.4.5" fails at the
    // last part, where from_chars stops before ".5".
    if (end == std::string::npos || first == last || r.ec != std::errc() || r.ptr != last)
      throw EConvertError("'" + text + "' is not a version number");
    start = end + 1;
  }
  return TSimpleVersion{parts[0], parts[1], parts[2], parts[3]};
}

bool OpenDownloadUrl(const std::string& url, const std::string& ref) {
  return IsWebUrl(url) && Shell().OpenDocument(url + ref, "");
}

TWebUpdate::TWebUpdate() : FCurVersion(GetVersionFromExe()) {}

TSimpleVersion TWebUpdate::GetVersionFromExe() { return ParseVersionText(GetVersionStr()); }

int TWebUpdate::CompareVersions(const TSimpleVersion& lhs, const TSimpleVersion& rhs,
                                bool ignorePatch) {
  // 64-bit differences: any two 32-bit parts compare without overflow.
  int64_t d = int64_t{lhs.major} - rhs.major;
  if (d == 0) d = int64_t{lhs.minor} - rhs.minor;
  if (d == 0 && !ignorePatch) d = int64_t{lhs.patch} - rhs.patch;
  if (d == 0 && !ignorePatch) d = int64_t{lhs.build} - rhs.build;
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

bool TWebUpdate::CheckForUpdate(const TFetchResult& fetch) {
  if (!fetch.ok || fetch.body.size() > MaxPadBytes) {
    FUpdateState = usErrorLoading;
    return false;
  }
  FDownloadUrl.clear();
  const TPadInfo pad = ParsePad(fetch.body);
  FLatestVersion = pad.version;
  FDownloadUrl = pad.downloadUrl;
  FReleaseDate = pad.releaseDate;
  if (!pad.integersGood) {
    FUpdateState = usErrorParsing;
    return false;
  }
  const int d = CompareVersions(FCurVersion, FLatestVersion, true);
  FUpdateState = d < 0 ? usNewer : d > 0 ? usOlder : usUpToDate;
  return true;
}

}  // namespace vorn
