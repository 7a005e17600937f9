// Reads back what the target window received.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::e2e {

struct TTargetEvent {
  bool press = false;
  unsigned keycode = 0;
  unsigned long keysym = 0;
  unsigned state = 0;
  bool typed = false;  // from XTest (Vorn's text), not from the keyboard
  std::string text;    // presses only: "-", "space", "BS", ... or the character
};

class TTargetLog {
public:
  explicit TTargetLog(std::string path) : fPath(std::move(path)) {}

  std::vector<TTargetEvent> KeyEvents() const;
  // The text a person would see: characters typed, Backspace taking one back.
  std::string Text() const;
  // Keys pressed and never released, and releases with no press before them.
  std::vector<unsigned> StuckKeys() const;
  std::vector<unsigned> StrayReleases() const;
  bool Pressed(unsigned keycode) const;
  // Size of the log so far: cheap to watch for news.
  std::uintmax_t Bytes() const;

private:
  std::string fPath;
};

}  // namespace vorn::e2e
