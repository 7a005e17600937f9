#include "E2eDesk.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vorn::e2e {

namespace {

// Openbox grabs its keys anew for each keymap change; after the spare-key
// tests' hundreds of them, on busy cores, it maps a new window only seconds later.
constexpr std::chrono::seconds kStartTimeout{30};
constexpr std::chrono::seconds kReplyTimeout{10};

}  // namespace

TE2eDesk::TE2eDesk(TE2ePrograms programs) : fPrograms(std::move(programs)) {
  char pattern[] = "/tmp/vorn-e2e-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  fDir = pattern;
  // Held keys must not repeat: the tests hold keys on purpose.
  Run({"xset", "r", "off"});
  fDriver = std::make_unique<TKeyDriver>(Display());
}

TE2eDesk::~TE2eDesk() {
  fHost.Stop();
  fTargets.clear();
  fDriver.reset();
  std::error_code ignored;
  std::filesystem::remove_all(fDir, ignored);
}

int TE2eDesk::Run(const std::vector<std::string>& argv) {
  return fSession.Start(argv).Wait();
}

TTargetLog TE2eDesk::OpenTarget(const std::string& title, bool wmNameOnly) {
  const std::string log = fDir + "/target" + std::to_string(++fTargetCount) + ".log";
  std::vector<std::string> argv = {fPrograms.target, "--log", log, "--title", title};
  if (wmNameOnly) argv.push_back("--wm-name-only");
  fTargets.push_back(fSession.Start(argv, true));
  if (fTargets.back().ReadUntil("ready", kStartTimeout).empty())
    throw std::runtime_error("target window did not come up");
  return TTargetLog(log);
}

void TE2eDesk::CloseTargets() { fTargets.clear(); }

bool TE2eDesk::StartHost(std::string& reply, const std::vector<std::string>& args,
                         std::map<std::string, std::string> env) {
  std::vector<std::string> argv = {fPrograms.host};
  argv.insert(argv.end(), args.begin(), args.end());
  // Its copy of the user files goes where everything of this desk goes.
  env.emplace("TMPDIR", fDir);
  fHost = fSession.Start(argv, true, std::move(env));
  if (!fHost.ReadLine(reply, kStartTimeout)) reply = "";
  return reply == "ready";
}

std::string TE2eDesk::Host(const std::string& command) {
  fHost.WriteLine(command);
  std::string reply;
  return fHost.ReadLine(reply, kReplyTimeout) ? reply : "";
}

TChildProcess TE2eDesk::LaunchTray() {
  return Launch({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                 "--height", "28"});
}

TChildProcess TE2eDesk::LaunchTerminal(const std::string& file) {
  return Launch({"xterm", "-title", "Terminal", "-e", "sh", "-c", "stty -icanon -echo min 1; exec cat > " + file});
}

std::string TE2eDesk::TerminalText(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vorn::e2e
