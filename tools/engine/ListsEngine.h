// The real engine, or the text model alone, on a folder of lists, with user
// files of their own in a folder that goes away with them.
#pragma once
#include <memory>
#include <string>

#include "session/HeadlessEngine.h"
#include "session/TempDir.h"

namespace vorn {

// The user files of a first start, and options.ini with the given text.
class TFreshConfig {
public:
  explicit TFreshConfig(const std::string& options);
  const std::string& path() const { return fDir.path(); }

private:
  TTempDir fDir;
};

// The engine takes the keyboard hooks, which are the process's: one at a time.
class TListsEngine {
public:
  // dataDir: a folder named data that holds en-US/ (std::runtime_error
  // otherwise); options: the text of options.ini. The lists are loaded here.
  TListsEngine(const std::string& dataDir, const std::string& options);
  THeadlessEngine& host() { return *fHost; }
  TReplacer& replacer() { return fHost->replacer; }
  TVornEngine& engine() { return fHost->engine; }

private:
  TFreshConfig fConfig;  // outlives the engine, which saves the user files at the end
  std::unique_ptr<THeadlessEngine> fHost;
};

// The text model of the chorded setting with completion on, as the engine's.
class TListsReplacer {
public:
  explicit TListsReplacer(const std::string& dataDir);
  TReplacer& replacer() { return fReplacer; }

private:
  TFreshConfig fConfig;
  TReplacer fReplacer;
};

}  // namespace vorn
