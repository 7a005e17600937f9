#include "common/AutostartEntry.h"

#include <string_view>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"

namespace vorn {

std::string TAutostartEntry::DefaultPath() {
  return get_special_dir(TSpecialDir::ConfigBase) + "autostart/vorn.desktop";
}

bool TAutostartEntry::Exists() const { return FileExists(fPath); }

void TAutostartEntry::Write(const std::string& program) const {
  const std::string text = AutostartEntryText(program);
  ForceDirectories(fPath.substr(0, fPath.rfind('/')));
  WriteFileAtomic(fPath, text);
}

void TAutostartEntry::Remove() const { RemoveFile(fPath); }

std::string AutostartEntryText(const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Vorn\n"
         "Comment=Type words as chords on an ordinary keyboard, with word completion\n"
         "Exec=" + DesktopExecArgument(program) + "\n"
         "Icon=vorn\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::string DesktopExecArgument(const std::string& program) {
  bool plain = !program.empty();
  for (const unsigned char c : program) {
    if (c < 0x20 || c == 0x7F)
      throw EFileError("Vorn cannot be started at log-in from '" + program + "': the path holds a control character");
    // Reserved characters of the Exec key make the argument quoted.
    if (std::string_view(" \t\"'\\><~|&;$*?#()`").find(static_cast<char>(c)) != std::string_view::npos) plain = false;
  }
  std::string arg;
  for (const char c : program) {
    if (c == '%') {
      arg += "%%";  // a field code otherwise
      continue;
    }
    if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\')) arg += '\\';
    arg += c;
  }
  if (plain) return arg;
  // Inside quotes a backslash is escaped once for the quoting and once more
  // because the key's value is an escaped string.
  std::string escaped;
  for (const char c : arg) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return '"' + escaped + '"';
}

}  // namespace vorn
