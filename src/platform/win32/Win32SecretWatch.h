// Whether the key the hook holds now is part of a secret: the session is
// locked, the focused control is a password edit, or the foreground title
// says so. Asked on the hook's thread for every key, so the answer is kept
// and worked out again only when the window or control in front changed or
// a win-event said its title did.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace vorn {

class TWin32SecretWatch {
public:
  explicit TWin32SecretWatch(const std::atomic<bool>& locked) : fLocked(locked) {}

  // titleSays: whether a foreground title means a password is typed (the
  // user's title pattern); may be set from any thread.
  void JudgeTitlesBy(std::function<bool(const std::string& title)> titleSays);
  // The hook thread: the verdict for the window and control in front now.
  bool SecretNow();
  // A title changed, or the session was locked or unlocked.
  void Forget() { fKnown = false; }

private:
  const std::atomic<bool>& fLocked;
  std::mutex fJudgeLock;
  std::function<bool(const std::string&)> fTitleSays;
  std::atomic<bool> fKnown{false};
  HWND fFront = nullptr, fFocus = nullptr;
  bool fVerdict = false;
};

}  // namespace vorn
