/*
 * Implements TChildProcess on fork and execvp. The child is killed when its parent ends, runs in
 * its own process group, and may talk through two close-on-exec pipes. The parent keeps the write
 * end of the child's stdin and the read end of its stdout, and buffers output to hand it out line
 * by line with poll-based timeouts. Stop, which the destructor and move assignment both call,
 * closes stdin, sends SIGTERM and moves to SIGKILL after the grace time.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vorn::e2e {

TChildProcess::TChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                             bool pipeStdio) {
  int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the new program except the copies dup2 makes on 0 and
  // 1, because dup2 clears that flag on the copy.
  if (pipeStdio && (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0))
    throw std::runtime_error("pipe failed");
  // Taken before fork so the child can compare it with its parent once the death signal is set.
  const pid_t parent = getpid();
  fPid = fork();
  if (fPid < 0) throw std::runtime_error("fork failed");
  if (fPid == 0) {
    // Never outlive the test, even when it crashes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent ended before prctl took effect, the signal would never come, so the child
    // quits at once.
    if (getppid() != parent) _exit(127);
    // A group of its own keeps signals sent to the test's process group away from the child.
    setpgid(0, 0);
    if (pipeStdio) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
    } else {
      int devnull = open("/dev/null", O_RDONLY);
      dup2(devnull, 0);
    }
    // setenv here changes only the child's copy of the environment.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit skips the atexit handlers and stdio buffers the child
    // copied from the parent.
    _exit(127);
  }
  if (pipeStdio) {
    // The parent closes the child's ends so that a read sees end of file once the child closes its
    // stdout.
    close(toChild[0]);
    close(fromChild[1]);
    fIn = toChild[1];
    fOut = fromChild[0];
  }
}

TChildProcess::~TChildProcess() { Stop(); }

TChildProcess::TChildProcess(TChildProcess&& other) noexcept { *this = std::move(other); }

TChildProcess& TChildProcess::operator=(TChildProcess&& other) noexcept {
  if (this != &other) {
    // A process this object already owns is stopped first; the source gets -1 handles, so its
    // destructor does nothing.
    Stop();
    fPid = other.fPid;
    fIn = other.fIn;
    fOut = other.fOut;
    fBuffer = std::move(other.fBuffer);
    other.fPid = -1;
    other.fIn = other.fOut = -1;
  }
  return *this;
}

bool TChildProcess::Running() {
  if (fPid <= 0) return false;
  int status = 0;
  // After reaping, fPid is -1, so Stop never signals a pid that may have been reused.
  if (waitpid(fPid, &status, WNOHANG) == fPid) {
    fPid = -1;
    return false;
  }
  return true;
}

int TChildProcess::Wait() {
  if (fPid <= 0) return -1;
  int status = 0;
  waitpid(fPid, &status, 0);
  fPid = -1;
  // -1 also comes back when the object owns no process.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TChildProcess::Stop(std::chrono::milliseconds grace) {
  if (fIn >= 0) close(fIn);
  fIn = -1;
  if (fPid > 0) {
    kill(fPid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + grace;
    int status = 0;
    // Checks every 10 ms, so the default 2000 ms grace gives about 200 checks before SIGKILL, and
    // the blocking wait after it reaps the child.
    while (waitpid(fPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        kill(fPid, SIGKILL);
        waitpid(fPid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fPid = -1;
  }
  if (fOut >= 0) close(fOut);
  fOut = -1;
}

void TChildProcess::WriteLine(const std::string& line) {
  if (fIn < 0) return;
  std::string data = line + "\n";
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fIn, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

bool TChildProcess::ReadLine(std::string& line, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered lines are returned before the pipe is touched, so one read that brings several
    // lines serves several calls.
    size_t nl = fBuffer.find('\n');
    if (nl != std::string::npos) {
      line = fBuffer.substr(0, nl);
      fBuffer.erase(0, nl + 1);
      return true;
    }
    if (fOut < 0) return false;
    // The time left is recomputed each round, so reads that bring no newline do not stretch the
    // overall timeout.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fOut, POLLIN, 0};
    // A poll timeout or interruption loops back, and the deadline check then ends the call.
    if (poll(&p, 1, int(left.count())) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fOut, buf, sizeof buf);
    // End of file or a read error ends the call even when part of a line is buffered; that text
    // stays in fBuffer.
    if (n <= 0) return false;
    fBuffer.append(buf, size_t(n));
  }
}

std::string TChildProcess::ReadUntil(const std::string& prefix, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::string line;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadLine(line, left)) return "";
    // rfind at position 0 is a starts-with test, and lines that do not match are thrown away.
    if (line.rfind(prefix, 0) == 0) return line;
  }
}

}  // namespace vorn::e2e
