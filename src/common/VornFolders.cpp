// The program, configuration and documents folders, and the initial user files.
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/SystemFolders.h"
#include "common/VornCommon.h"

namespace vorn {

// The configuration folder's name comes from this value, and several message texts include it.
std::string ProgramName = "Vorn";

// These 14 lines are joined by CR LF, and the last one has no line end.
const char* const MyChordsHeader =
    "// This contains custom chords added using the U + I + O + P chord\r\n"
    "// There should be no need to manually edit this file.\r\n"
    "// To add a chord, press U + I + O + P or ALT+INSERT, you will be asked for a combination of keys called  \r\n"
    "// a 'chord' and the text to expand to, called the 'long form'. Press OK when finished.                    \r\n"
    "// When this key combination is typed followed by a space it is replaced with the long form.              \r\n"
    "// In this file, the chord is on the left of the '|' sign and the long form on the right.                  \r\n"
    "// New chords should be entered one per line; any lines starting with \"// \" are                           \r\n"
    "// ignored.                                                                                                \r\n"
    "// Only printable characters can be used in the long form, and only a subset of ASCII characters in the chord.                    \r\n"
    "// If you want to have special characters or text as part of the long form, use a custom expansion instead (not yet implemented).  \r\n"
    "// After manually modifying this file, Vorn should be restarted.                        \r\n"
    "// Best practice is to have custom chords containing one of the below combinations, to avoid conflicts with built-in chords.       \r\n"
    "// b+y b+y+SPACE   ,+.+/+n ,+.+/+j\r\n"
    "// Technical details: UTF-8, Windows line-endings, case-sensitive.";

const char* const MySeqCompletionsHeader = "// custom sequence completions";

std::string get_exe_dir() {
  if (const std::string exe = get_exe_path(); !exe.empty()) {
    // The folder keeps the trailing '/'. When the path has no '/', rfind gives npos, npos+1 wraps
    // to 0, and dir is empty.
    const std::string dir = exe.substr(0, exe.rfind('/') + 1);
    if (DirectoryExists(dir + "data")) return dir;
  }
  // This path is taken when no executable path is known or no data folder sits beside it.
  return InstalledDataFolder();
}

std::string get_special_dir(TSpecialDir kind) {
  switch (kind) {
    case TSpecialDir::ConfigBase: return UserConfigBase();
    case TSpecialDir::Documents: return UserDocumentsFolder();
  }
  // Reached only for a value outside the two enumerators.
  throw ESysFuncs("get_special_dir: unknown folder kind");
}

std::string get_config_dir() {
  // An empty name would make the config folder the bare base folder.
  VORN_ASSERT(!ProgramName.empty(), "VornCommon");
  return get_special_dir(TSpecialDir::ConfigBase) + ProgramName + "/";
}

std::string get_options_file() { return get_config_dir() + "options.ini"; }

std::string get_language_dir(const std::string& root, bool worldEnglish) {
  // root is passed through WithSlash before the language folder name is appended.
  return WithSlash(root) + (worldEnglish ? "en/" : "en-US/");
}

std::string get_lists_dir(const std::string& root, bool isSimple, bool worldEnglish) {
  return get_language_dir(root, worldEnglish) + (isSimple ? "simple/" : "chorded/");
}

void ensure_config_dir() {
  const std::string dir = get_config_dir();
  // The folder must exist before the exclusive creates below can succeed.
  ForceDirectories(dir);
  // The header has no final line end, so "\r\n" is added to end its last line.
  CreateFileExclusive(dir + "MyChords.lst", std::string(MyChordsHeader) + "\r\n");
  CreateFileExclusive(dir + "MyDictionary.txt", std::string());
  CreateFileExclusive(dir + "mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
}

}  // namespace vorn
