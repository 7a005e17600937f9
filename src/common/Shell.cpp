#include "common/Shell.h"

#include <atomic>
#include <cstdio>

#include "common/VornCommon.h"

namespace vorn {

namespace {

// Without a desktop (headless tools) messages go to standard error and every
// question gets its affirmative answer.
class TConsoleShell : public IShell {
public:
  int MessageBox(const std::string& text, const std::string& caption, TMsgIcon, TMsgButtons buttons) override {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? ProgramName.c_str() : caption.c_str(), text.c_str());
    return buttons == TMsgButtons::YesNo ? mrYes : mrOK;
  }
  bool OpenDocument(const std::string&, const std::string&) override { return false; }
};

TConsoleShell gConsoleShell;
std::atomic<IShell*> gShell{nullptr};

}  // namespace

void SetShell(IShell* shell) { gShell.store(shell); }

IShell& Shell() {
  IShell* s = gShell.load();
  return s ? *s : gConsoleShell;
}

}  // namespace vorn
