// The user's folders from the known-folder API, the program from its module.
#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "common/Errors.h"
#include "common/SystemFolders.h"
#include "common/VornCommon.h"
#include "common/WinText.h"

namespace vorn {

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id, const char* what) {
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
  std::string result = SUCCEEDED(hr) && path ? PathFromWide(path) : std::string();
  CoTaskMemFree(path);
  if (result.empty()) throw ESysFuncs(std::string("get_special_dir: the ") + what + " folder of the current user is unknown");
  return WithSlash(result);
}

bool IsAbsolute(const std::wstring& path) {
  return (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
         (path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/'));
}

}  // namespace

std::string UserConfigBase() {
  // %APPDATA% names the roaming folder for the user's programs (and lets a
  // portable setup or a test move it); the known folder stands behind it.
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData && IsAbsolute(appData)) return WithSlash(PathFromWide(appData));
  return KnownFolder(FOLDERID_RoamingAppData, "application data");
}

std::string UserDocumentsFolder() { return KnownFolder(FOLDERID_Documents, "documents"); }

std::string get_exe_path() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::string();
    if (n < buf.size()) return PathFromWide(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 2);  // a long path was cut off
  }
}

// The installer puts data/ and docs/ beside the program.
std::string InstalledDataFolder() {
  const std::string exe = get_exe_path();
  return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace vorn
