/*
 * Reads options.ini into the settings at start-up and turns read and parse failures into warnings
 * instead of stopping. A conversion error gets one more try: the file is copied to a temporary
 * file, the Integer keys in the copy whose text is not a number are set to 0, the copy is read,
 * and the copy is deleted.
 */
#include "app/SettingsFile.h"

#include <cstdio>
#include <unistd.h>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"
#include "common/MessageBoxes.h"
#include "common/Utf8.h"
#include "settings/FirstStart.h"
#include "settings/StreamSettings.h"

namespace vorn {

namespace {

std::string Quoted(const char* format, const std::string& path, const std::string& details) {
  return std::string(format) + " \"" + path + "\". Details \"" + details + "\"";
}

bool IsIntegerSetting(const TVornSettings& settings, const std::string& key) {
  // Keys match property names without regard to case.
  for (const TPropInfo* p : settings.Properties())
    if (p->kind == TValueKind::Integer && Utf8SameText(p->name, key)) return true;
  return false;
}

// A copy of the file with every Integer key that is no number set to 0.
std::string RepairedCopy(const TVornSettings& settings, const std::string& path) {
  // mkstemp fills in the X's and creates the file; only its name is kept, and WriteFileAtomic
  // writes the content.
  char pattern[] = "/tmp/vorn-options-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw EFileError("Cannot create a temporary copy of " + path);
  close(fd);
  WriteFileAtomic(pattern, ReadFileBytes(path));
  TIniFile ini(pattern);
  for (const std::string& section : ini.Sections())
    for (const std::string& key : ini.Keys(section)) {
      if (!IsIntegerSetting(settings, key)) continue;
      try {
        ValueFromText(ini.ReadString(section, key, ""), TValueKind::Integer);
      } catch (const EConvertError&) {
        ini.WriteString(section, key, "0");
      }
    }
  ini.UpdateFile();
  return pattern;
}

}  // namespace

void ReadOptionsFile(TVornSettings& settings, const std::string& path) {
  // A missing file first gets the first-start values; the read below still runs.
  if (!FileExists(path)) SetFirstStartValues(settings);
  try {
    settings.ReadSettingsState(path);
  } catch (const EDataErr& e) {
    WarnBox(Quoted("Corrupt configuration file", path, e.what()));
  } catch (const EFileError& e) {
    WarnBox(Quoted("Error reading configuration file", path, e.what()));
  } catch (const EConvertError& e) {
    WarnBox(Quoted("Corrupt configuration file", path, e.what()));
    const std::string copy = RepairedCopy(settings, path);
    try {
      settings.ReadSettingsState(copy);
    } catch (...) {
      std::remove(copy.c_str());
      // A failure on the repaired copy goes on to the caller, after the copy is removed.
      throw;
    }
    std::remove(copy.c_str());
  }
}

}  // namespace vorn
