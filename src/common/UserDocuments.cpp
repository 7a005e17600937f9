/*
 * Opens two user files with the desktop's default handler and reports failure in a message box.
 * Each public function builds the file's path and an error text with Format, then hands both to
 * OpenWithDesktop. OpenWithDesktop tries the open only when the file exists, and shows the error
 * text otherwise.
 */
#include "common/UserDocuments.h"

#include <initializer_list>
#include <string>

#include "common/FileUtil.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

// Replaces the first "%s" of pattern by each argument in turn.
std::string Format(std::string pattern, std::initializer_list<std::string> args) {
  // Each argument replaces one "%s". Skipping past the inserted text means a "%s" inside an
  // argument is never replaced again. For example, Format("a %s b %s", {"x", "y"}) gives "a x b
  // y". Arguments beyond the last "%s" are dropped, and a "%s" with no argument left stays as it
  // is.
  size_t pos = 0;
  for (const auto& a : args) {
    pos = pattern.find("%s", pos);
    if (pos == std::string::npos) break;
    pattern.replace(pos, 2, a);
    pos += a.size();
  }
  return pattern;
}

// Opens an existing file on the desktop; otherwise, or when the desktop
// refuses, shows the error text.
bool OpenWithDesktop(const std::string& path, const std::string& workDir, const std::string& errorText) {
  // The existence test runs first, so the shell is never asked to open a missing file.
  if (FileExists(path) && Shell().OpenDocument(path, workDir)) return true;
  ErrorBox(errorText);
  return false;
}

}  // namespace

bool OpenMyDictionary() {
  // The config folder ends with '/', so the file name is appended directly.
  const std::string dir = get_config_dir();
  const std::string path = dir + "MyDictionary.txt";
  const std::string error = Format(
      "The custom dictionary at '%s' can not be opened.\n\rPlease check that you have a default text editor "
      "installed, and reinstall %s.",
      {path, ProgramName});
  if (!OpenWithDesktop(path, dir, error)) return false;
  // The restart notice is shown only after the editor was opened successfully.
  InfoBox(Format("Restart %s after manually changing the custom dictionary", {ProgramName}));
  return true;
}

bool OpenQuickStart(bool worldEnglish) {
  const std::string dir = get_exe_dir();
  // The guide is looked up under docs/ of the program folder, as get_exe_dir resolves it.
  const std::string path = dir + "docs/" + (worldEnglish ? "VornQuickStart-en.html" : "VornQuickStart.html");
  return OpenWithDesktop(path, dir,
                         Format("The Quick Start Guide at '%s' can not be opened.\n\rPlease reinstall %s.",
                                {path, ProgramName}));
}

}  // namespace vorn
