// A long stretch of typing through the keyboard device, as a person types
// all day: the targets end up with exactly the text meant, no key stays
// down on the server, and vorn's memory does not grow. SOAK_SECONDS sets
// the length (30 by default, `make soak` 600), SOAK_SEED the typist (1 by
// default); SOAK_TRACE=1 prints every step the typist plays. SOAK_VORN names
// the vorn program to type at (the test build by default, `make soak` the
// release build): the resident size of a sanitized build also holds the
// sanitizer's own books, which grow with every call stack not seen before.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "SoakTypist.h"
#include "VornDesk.h"
#include "common/FileUtil.h"

namespace vorn::e2e {
namespace {

using Clock = std::chrono::steady_clock;

long EnvNumber(const char* name, long def) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : def;
}

// Anonymous resident memory (heap, stacks): what a leak grows. Pages of the
// mapped list tables come in as lookups first read them and are no leak.
long AnonymousKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
  return -1;
}

int KeysDownOnServer(::Display* dpy) {
  char keys[32];
  XQueryKeymap(dpy, keys);
  int n = 0;
  for (char byte : keys) n += __builtin_popcount(static_cast<unsigned char>(byte));
  return n;
}

// How far two texts differ: characters meant but missing, and characters
// there but not meant (their longest common subsequence aside).
void CountDifference(const std::string& meant, const std::string& got, long& lost, long& doubled) {
  size_t b = 0;
  while (b < meant.size() && b < got.size() && meant[b] == got[b]) ++b;
  size_t em = meant.size(), eg = got.size();
  while (em > b && eg > b && meant[em - 1] == got[eg - 1]) --em, --eg;
  const std::string m = meant.substr(b, std::min<size_t>(em - b, 4000)), g = got.substr(b, std::min<size_t>(eg - b, 4000));
  std::vector<size_t> row(g.size() + 1, 0), prev(g.size() + 1, 0);
  for (char c : m) {
    for (size_t j = 1; j <= g.size(); ++j) row[j] = c == g[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], row[j - 1]);
    std::swap(row, prev);
  }
  lost += static_cast<long>(em - b - prev[g.size()]);
  doubled += static_cast<long>(eg - b - prev[g.size()]);
}

// A busy loop on every core, for as long as it lives.
class TCpuBurner {
public:
  TCpuBurner() {
    for (long i = 0; i < sysconf(_SC_NPROCESSORS_ONLN); ++i)
      fLoops.emplace_back(std::vector<std::string>{"/bin/sh", "-c", "while :; do :; done"});
  }

private:
  std::vector<TChildProcess> fLoops;
};

using VornSoak = VornDesk;

TEST_F(VornSoak, TypesForSoakSeconds) {
  const long seconds = EnvNumber("SOAK_SECONDS", 30);
  const bool trace = EnvNumber("SOAK_TRACE", 0) != 0;
  // One typist for ctest, so a failure there comes back the same; `make soak` brings a new one each time.
  const unsigned seed = static_cast<unsigned>(EnvNumber("SOAK_SEED", 1));
  const char* const binary = std::getenv("SOAK_VORN");
  if (binary && *binary) {
    ASSERT_EQ(access(binary, X_OK), 0) << "SOAK_VORN=" << binary << " names no program";
    UseBinary(binary);
  }
  std::printf("soak: %ld s, SOAK_SEED=%u, vorn: %s\n", seconds, seed, binary && *binary ? binary : "the test build");
  // Completion is on: the typist takes or turns down only offers the lists
  // make certain. Capitals decided by vorn and predictions (which follow
  // what vorn learns while it runs) are not what this typist can foresee.
  std::ofstream(ConfigFile("options.ini")) << "[Chords]\nUseChords=True\nAllowedMischords=0\n"
                                              "[Advanced]\nFixCase=False\n"
                                              "[Completion]\nCompletionEnabled=True\nPredictiveTextEnabled=False\n";
  // A sanitized build keeps no freed memory aside, so its resident size comes nearer to what vorn keeps.
  Start({}, {{"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0"}});
  const std::vector<std::string> titles{"Vorn target", "Vorn second target", "Vorn Password prompt"};
  const TTargetLog second = OpenTarget(titles[1]), password = OpenTarget(titles[2]);
  auto typed = [&](int t) { return t == 0 ? Typed() : t == 1 ? second.Text() : password.Text(); };
  auto focus = [&](int t) {
    const Window w = WindowNamed(dpy, titles[static_cast<size_t>(t)]);
    Activate(dpy, w);
    ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == w; }, 5s)) << titles[static_cast<size_t>(t)] << " gets no focus";
    Settle();
  };
  focus(0);
  auto setLayout = [&](const std::string& layout) {
    ASSERT_EQ(RunOnDisplay({"setxkbmap", layout}), 0) << layout;
    // The driver finds keys by their characters: it must see the new layout too.
    const char* const zPlace = layout == "de" ? "AD06" : layout == "fr" ? "AD02" : "AB01";
    ASSERT_TRUE(WaitFor([&] { return Keys().KeycodeOf("z") == Keys().KeycodeAt(zPlace); }, 5s)) << layout;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a person looks at the new layout
  };

  const std::string data = VORN_E2E_SHIPPED_DATA "/en-US/chorded/";
  std::vector<TSoakChord> chords = SoakChords(data + "Chords2spl.lst", data + "ChordPrefixes.lst");
  std::vector<TSoakWord> words = SoakWords(chords, data + "fullWordList.lst", data + "completions.lst");
  TSoakTypist typist(seed, std::move(chords), std::move(words), 3, 2);
  const std::string optionsBefore = ReadFileBytes(ConfigFile("options.ini"));

  long lost = 0, doubled = 0;
  std::vector<std::string> mismatches;
  auto sync = [&] {
    for (int t = 0; t < 3; ++t) {
      const std::string meant = typist.Expected(t);
      WaitFor([&] { return typed(t) == meant; }, 3s);
      const std::string got = typed(t);
      if (got == meant) continue;
      CountDifference(meant, got, lost, doubled);
      if (mismatches.size() < 5)
        mismatches.push_back(titles[static_cast<size_t>(t)] + ": meant \"" + meant.substr(meant.size() > 120 ? meant.size() - 120 : 0) +
                             "\"\n  got \"" + got.substr(got.size() > 120 ? got.size() - 120 : 0) + "\"");
      typist.SetExpected(t, got);  // go on from what is there
    }
  };

  const auto start = Clock::now(), end = start + std::chrono::seconds(seconds);
  // The first minute (a third of a shorter run) lets caches and pools fill.
  const auto settled = start + std::min(std::chrono::seconds(60), std::chrono::seconds(seconds) / 3);
  const auto burnPeriod = std::max(std::chrono::seconds(5), std::chrono::seconds(seconds) / 8);
  std::unique_ptr<TCpuBurner> burner;
  long rssSettled = -1;
  for (int step = 1; Clock::now() < end; ++step) {
    const bool burn = ((Clock::now() - start) / burnPeriod) % 2 == 1;
    if (burn != (burner != nullptr)) burner = burn ? std::make_unique<TCpuBurner>() : nullptr;
    if (rssSettled < 0 && Clock::now() >= settled) {
      sync();
      rssSettled = AnonymousKiB(Pid());
    }
    const int before = typist.FocusTarget();
    const std::string layoutBefore = typist.Layout();
    const std::string script = typist.Next();
    if (typist.FocusTarget() != before) {
      sync();
      focus(typist.FocusTarget());
    }
    if (typist.Layout() != layoutBefore) {
      sync();
      ASSERT_NO_FATAL_FAILURE(setLayout(typist.Layout()));
    }
    if (trace) std::printf("%d [%d %s] %s\n", step, typist.FocusTarget(), typist.Layout().c_str(), script.c_str());
    Keys().Play(script);
    if (step % 20 == 0) sync();
    ASSERT_TRUE(Running()) << "vorn ended; it said: " << Stderr();
  }
  burner.reset();
  sync();
  if (typist.Layout() != "us") {
    ASSERT_NO_FATAL_FAILURE(setLayout("us"));
  }
  const long rssEnd = AnonymousKiB(Pid());
  const int stuck = KeysDownOnServer(dpy);
  const long growth = rssSettled < 0 ? 0 : rssEnd - rssSettled;
  const TSoakCounts& counts = typist.Counts();
  std::printf("offers taken: %ld, turned down: %ld, rollover words: %ld, layout switches: %ld\n", counts.offersTaken,
              counts.offersTurnedDown, counts.rolloverWords, counts.layoutSwitches);
  std::printf("keys: %ld, lost: %ld, doubled: %ld, stuck: %d, anonymous memory growth: %ld KiB\n", typist.Keys(), lost, doubled,
              stuck, growth);
  for (const std::string& m : mismatches) std::printf("  %s\n", m.c_str());
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(stuck, 0);
  EXPECT_LT(growth, 2048) << "KiB of anonymous resident memory grew after the first minute";
  EXPECT_EQ(ReadFileBytes(ConfigFile("options.ini")), optionsBefore) << "the settings file changed while typing";
}

}  // namespace
}  // namespace vorn::e2e
