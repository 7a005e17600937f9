// A shell that shows nothing: records every message box and every file it is
// asked to open, and answers from a script. Installs itself while it lives.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "common/Shell.h"

namespace vorn {

struct TShellMessage {
  std::string text;
  std::string caption;
  TMsgIcon icon;
  TMsgButtons buttons;
};

struct TShellOpen {
  std::string path;
  std::string workDir;
};

class THeadlessShell : public IShell {
public:
  THeadlessShell();
  ~THeadlessShell() override;
  THeadlessShell(const THeadlessShell&) = delete;
  THeadlessShell& operator=(const THeadlessShell&) = delete;

  int MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                 TMsgButtons buttons) override;
  bool OpenDocument(const std::string& pathOrUrl, const std::string& workDir) override;

  std::vector<TShellMessage> messages;
  std::vector<TShellOpen> opened;
  // Answers for the next message boxes, oldest first; when empty: Yes for a
  // Yes/No question, else OK.
  std::deque<int> answers;
  // When set, the next message box fails with this error instead.
  std::string failure;
  bool openSucceeds = true;
};

}  // namespace vorn
