// Message boxes and opening files through Qt and the desktop.
#pragma once
#include "common/Shell.h"

namespace vorn {

class TQtShell : public IShell {
public:
  // Each text is also written to standard error, where a session log (or a
  // test) can read what the user was told.
  int MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                 TMsgButtons buttons) override;
  // Desktop handlers take no working folder; it is not needed to open a file.
  bool OpenDocument(const std::string& pathOrUrl, const std::string& workDir) override;
};

}  // namespace vorn
