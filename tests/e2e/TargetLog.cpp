/*
 * Parses the target's log file anew on every call and keeps only the press and release lines. From
 * those events it derives the text a person would see, the keys left down and the releases that
 * had no press. Results therefore include everything written so far, and Bytes is the cheap way to
 * see whether anything new has arrived.
 */
#include "TargetLog.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace vorn::e2e {

std::vector<TTargetEvent> TTargetLog::KeyEvents() const {
  std::vector<TTargetEvent> events;
  std::ifstream in(fPath);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind != "press" && kind != "release") continue;
    TTargetEvent e;
    e.press = kind == "press";
    std::string source;
    // The keycode is read as decimal, the keysym and state as hexadecimal. A short line leaves the
    // missing fields at zero or empty.
    words >> e.keycode >> std::hex >> e.keysym >> e.state >> source;
    e.typed = source == "xtest";
    if (e.press) words >> e.text;
    events.push_back(e);
  }
  return events;
}

// A Backspace removes one whole UTF-8 character: the continuation bytes (10xxxxxx) go first, then
// the lead byte. For example, "aé" (61 C3 A9) becomes "a".
std::string TTargetLog::Text() const {
  std::string text;
  for (const TTargetEvent& e : KeyEvents()) {
    if (!e.press || e.text == "-") continue;
    if (e.state & 0x4) continue;  // Ctrl combinations type nothing
    if (e.text == "space") text += ' ';
    else if (e.text == "RET") text += '\n';
    else if (e.text == "TAB") text += '\t';
    else if (e.text == "ESC") continue;
    else if (e.text == "BS") {
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      if (!text.empty()) text.pop_back();
    } else text += e.text;
  }
  return text;
}

std::vector<unsigned> TTargetLog::StuckKeys() const {
  std::map<unsigned, bool> down;
  // The last event of each key wins. For example, press, release, press of key 38 reports 38. Keys
  // come back in ascending keycode order.
  for (const TTargetEvent& e : KeyEvents()) down[e.keycode] = e.press;
  std::vector<unsigned> stuck;
  for (const auto& [kc, isDown] : down)
    if (isDown) stuck.push_back(kc);
  return stuck;
}

std::vector<unsigned> TTargetLog::StrayReleases() const {
  std::map<unsigned, bool> down;
  std::vector<unsigned> stray;
  for (const TTargetEvent& e : KeyEvents()) {
    // A release is stray when its key was not down just before it, and that includes a second
    // release after a single press.
    if (!e.press && !down[e.keycode]) stray.push_back(e.keycode);
    down[e.keycode] = e.press;
  }
  return stray;
}

std::uintmax_t TTargetLog::Bytes() const {
  std::error_code error;
  const std::uintmax_t n = std::filesystem::file_size(fPath, error);
  // A missing or unreadable file counts as 0 bytes.
  return error ? 0 : n;
}

bool TTargetLog::Pressed(unsigned keycode) const {
  for (const TTargetEvent& e : KeyEvents())
    if (e.press && e.keycode == keycode) return true;
  return false;
}

}  // namespace vorn::e2e
