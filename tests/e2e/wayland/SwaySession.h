// A headless sway of the test's own: a private folder with its runtime
// folder (0700; under root owned by nobody, as whom sway then runs: it
// refuses root), its config, and a home for the programs the test starts on it. Ended when the
// object goes. A step that does not come about throws.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace vorn::e2e {

class TSwaySession {
public:
  TSwaySession();
  ~TSwaySession();
  TSwaySession(const TSwaySession&) = delete;
  TSwaySession& operator=(const TSwaySession&) = delete;

  // What a client of this sway needs in its environment (no X display).
  std::map<std::string, std::string> Env() const;
  // The test's folder (removed at the end).
  const std::string& Folder() const { return fFolder; }
  // Runs swaymsg with args; its exit code, its output in out.
  int Msg(const std::vector<std::string>& args, std::string* out = nullptr) const;
  // A PNG of the whole output; throws when grim fails.
  void Screenshot(const std::string& png) const;

private:
  std::string fFolder, fRuntime, fSocket;
  TChildProcess fSway;
};

}  // namespace vorn::e2e
