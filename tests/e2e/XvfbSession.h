// A private X display for the end-to-end tests: Xvfb on a free display
// number with a window manager; everything started here ends with it.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "ChildProcess.h"

namespace vorn::e2e {

class TXvfbSession {
public:
  // Throws when Xvfb or the window manager does not come up. serverArgs are
  // added to Xvfb's command line (e.g. "-extension XTEST" to leave one out).
  explicit TXvfbSession(bool withWindowManager = true, const std::vector<std::string>& serverArgs = {});
  ~TXvfbSession();

  const std::string& Display() const { return fDisplay; }
  // Starts a program on this display.
  TChildProcess Start(const std::vector<std::string>& argv, bool pipeStdio = false,
                      std::map<std::string, std::string> env = {}) const;

private:
  TChildProcess fXvfb;
  TChildProcess fWindowManager;
  std::string fDisplay;
};

// Polls until done() or the timeout; returns done()'s last answer.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace vorn::e2e
