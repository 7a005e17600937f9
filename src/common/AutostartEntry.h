// Vorn's entry in the desktop's autostart folder (XDG autostart): while the
// file is there, the desktop session starts Vorn when the user logs in.
#pragma once
#include <string>

namespace vorn {

class TAutostartEntry {
public:
  explicit TAutostartEntry(std::string path) : fPath(std::move(path)) {}
  // $XDG_CONFIG_HOME/autostart/vorn.desktop, by default under ~/.config.
  static std::string DefaultPath();

  const std::string& Path() const { return fPath; }
  bool Exists() const;
  // Replaces the entry at once (never half written), making its folder when
  // missing; program is what the session runs. EFileError on failure.
  void Write(const std::string& program) const;
  // EFileError when the entry is there and cannot be removed.
  void Remove() const;

private:
  std::string fPath;
};

// The entry's text for program.
std::string AutostartEntryText(const std::string& program);
// program as one argument of a desktop entry's Exec key, quoted and escaped
// where it needs to be. EFileError for a path no Exec key can hold (a
// control character).
std::string DesktopExecArgument(const std::string& program);

}  // namespace vorn
