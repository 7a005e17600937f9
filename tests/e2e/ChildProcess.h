// A program the end-to-end tests start, with pipes to its standard input and
// output; it dies with the test process and is ended when this object goes.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace vorn::e2e {

class TChildProcess {
public:
  TChildProcess() = default;
  // env entries are added to (or replace) this process's environment.
  TChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
                bool pipeStdio = false);
  ~TChildProcess();
  TChildProcess(TChildProcess&& other) noexcept;
  TChildProcess& operator=(TChildProcess&& other) noexcept;

  pid_t Pid() const { return fPid; }
  bool Running();
  // Waits for its end; its exit code, or -1 when a signal ended it.
  int Wait();
  // SIGTERM, then SIGKILL when it has not ended within the grace time.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

  void WriteLine(const std::string& line);
  // One line of its output, or false at the timeout or its end.
  bool ReadLine(std::string& line, std::chrono::milliseconds timeout);
  // Reads until a line starts with prefix; returns that line ("" on timeout).
  std::string ReadUntil(const std::string& prefix, std::chrono::milliseconds timeout);

private:
  pid_t fPid = -1;
  int fIn = -1;
  int fOut = -1;
  std::string fBuffer;
};

}  // namespace vorn::e2e
