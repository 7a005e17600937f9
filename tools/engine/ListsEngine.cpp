/*
 * Builds the full engine and the text model alone over a checked data folder, each with user files
 * of its own. DataFolder resolves the given path and insists it is named data and holds en-US/.
 * The engine is handed that folder's parent with a trailing slash, while the replacer gets the
 * data folder itself. In both constructors fConfig is built first, so the user files and
 * options.ini exist before any lists load.
 */
#include "ListsEngine.h"

#include <filesystem>
#include <stdexcept>

#include "common/FileUtil.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

// The data folder, checked: the engine takes the folder that holds it.
std::filesystem::path DataFolder(const std::string& dataDir) {
  namespace fs = std::filesystem;
  fs::path data = fs::weakly_canonical(FsPath(dataDir));
  // A path given with a trailing separator, such as "x/data/", resolves to an empty filename;
  // stepping to the parent lets the name check see "data".
  if (data.filename().empty()) data = data.parent_path();
  if (data.filename() != "data" || !fs::is_directory(data / "en-US"))
    throw std::runtime_error(dataDir + " is not a folder named data holding en-US/");
  return data;
}

}  // namespace

TFreshConfig::TFreshConfig(const std::string& options) {
  fDir.write("MyChords.lst", std::string(MyChordsHeader) + "\r\n");
  fDir.write("MyDictionary.txt", "");
  fDir.write("mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
  fDir.write("options.ini", options);
}

TListsEngine::TListsEngine(const std::string& dataDir, const std::string& options) : fConfig(options) {
  fHost = std::make_unique<THeadlessEngine>(Utf8Path(DataFolder(dataDir).parent_path()) + "/", fConfig.path());
  fHost->replacer.checkListsLoaded();
}

TListsReplacer::TListsReplacer(const std::string& dataDir) : fConfig("") {
  fReplacer.setRootDataDir(Utf8Path(DataFolder(dataDir)));
  fReplacer.setConfigPath(fConfig.path());
  // Not simple means the chorded setting, with completion switched on next.
  fReplacer.setIsSimple(false);
  fReplacer.setEnableCompletion(true);
  fReplacer.checkListsLoaded();
}

}  // namespace vorn
