// The lists and settings the built-in scenarios were written against
// (data/scenarios/ beside the program): a text model of their own, so a
// run neither depends on nor touches the user's lists.
#pragma once
#include <string>

#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

class TScenarioDataSet {
public:
  // folder holds data/ (the built-in lists) and config/ (options.ini and
  // the user files); nothing in it is ever written. Throws when the lists
  // cannot be loaded.
  explicit TScenarioDataSet(const std::string& folder);

  TReplacer& textModel() { return fReplacer; }
  TVornSettings& settings() { return fSettings; }

private:
  TVornSettings fSettings;
  TReplacer fReplacer;
};

}  // namespace vorn
