// A private X display for the end-to-end tests: Xvfb on a free display
// number with a window manager, and a home of its own for every program started
// on it (so that two desks at once share no accessibility bus, cache or
// settings); everything started here ends with it.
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
  // DISPLAY and the private home's folders; what a caller adds to it wins.
  std::map<std::string, std::string> Env(std::map<std::string, std::string> env = {}) const;
  // Starts a program on this display, in Env(env).
  TChildProcess Start(const std::vector<std::string>& argv, bool pipeStdio = false,
                      std::map<std::string, std::string> env = {}) const;

private:
  std::string fHome;
  TChildProcess fXvfb;
  TChildProcess fWindowManager;
  std::string fDisplay;
};

// Polls until done() or the timeout; returns done()'s last answer.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace vorn::e2e
