// How the core reaches the desktop for message boxes and opening files.
// The application installs the Qt implementation; tests a recording one.
#pragma once
#include <string>

namespace vorn {

enum class TMsgIcon { None, Warning, Information, Error, Question };
enum class TMsgButtons { OK, OKCancel, YesNo };
enum TMsgResult { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class IShell {
public:
  virtual ~IShell() = default;
  // A modal message box; caption empty means the program's own dialog title.
  virtual int MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                         TMsgButtons buttons) = 0;
  // Opens a file or URL with the desktop's default handler; false when refused.
  virtual bool OpenDocument(const std::string& pathOrUrl, const std::string& workDir) = 0;
};

void SetShell(IShell* shell);  // not owned; nullptr restores the default
// The default (no desktop) writes each message to standard error, answers OK
// (Yes to a Yes/No question) and opens nothing.
IShell& Shell();

}  // namespace vorn
