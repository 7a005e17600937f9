// The keyboard checker (vorn -m): it proposes chords in its log, the person
// types them or records them dead, and a restart goes on where the last run
// stopped.
#include <optional>
#include <sstream>

#include "VornDesk.h"
#include "common/IniFile.h"

namespace vorn::e2e {
namespace {

struct TProposal {
  std::string keys;  // the characters of the chord's keys
  bool withSpace = false;
  bool operator==(const TProposal&) const = default;
};

// The last "Next type:" line of the log: the keys, then SPACE when the
// space bar belongs to the chord.
std::optional<TProposal> LastProposal(const std::string& log) {
  const std::string mark = "Next type:";
  const size_t at = log.rfind(mark);
  if (at == std::string::npos) return std::nullopt;
  std::istringstream line(log.substr(at + mark.size(), log.find('\n', at) - at - mark.size()));
  TProposal p;
  for (std::string word; line >> word;) {
    if (word == "SPACE")
      p.withSpace = true;
    else
      p.keys += word;
  }
  return p;
}

std::string KeysymOf(char c) {
  switch (c) {
    case ';': return "semicolon";
    case ',': return "comma";
    case '.': return "period";
    case '/': return "slash";
    case '\'': return "apostrophe";
    default: return std::string(1, c);
  }
}

// All keys of the chord down together, then all up.
std::string Chord(const TProposal& p) {
  std::string down, up;
  for (char c : p.keys) {
    down += " +" + KeysymOf(c);
    up += " -" + KeysymOf(c);
  }
  if (p.withSpace) {
    down += " +space";
    up += " -space";
  }
  return down + up;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class VornMapper : public VornDesk {
protected:
  static constexpr int LogMenu = 1;  // File, Log

  Window Checker() const { return VornWindow(dpy, "Vorn Keyboard Checker"); }

  void StartChecker() {
    Start({"-m"});
    ASSERT_TRUE(WaitFor([&] { return Viewable(dpy, Checker()); }, 10s));
    ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == Checker(); }, 5s)) << "the checker has no focus";
  }
};

TEST_F(VornMapper, FoundAndDeadChordsAreKeptForTheNextRun) {
  StartChecker();
  std::string log = CopyLog(LogMenu);
  EXPECT_NE(log.find("Follow the instructions to test all possible chords."), std::string::npos) << log;
  const std::optional<TProposal> typed = LastProposal(log);
  ASSERT_TRUE(typed) << log;

  // Typed as asked: the next chord is proposed.
  Keys().Play(Chord(*typed));
  ASSERT_TRUE(WaitFor([&] { return Count(log = CopyLog(LogMenu), "Next type:") == 2; }, 10s)) << log;
  const std::optional<TProposal> dead = LastProposal(log);
  ASSERT_TRUE(dead);

  // Record Dead (Alt+D), confirmed: recorded, and the next one proposed.
  Keys().Play("+Alt_L tap:d -Alt_L");
  ASSERT_TRUE(Says("Record chord \"" + dead->keys + "\"as dead?")) << Stderr();
  ASSERT_TRUE(WaitFor([&] { return VornDialog(dpy, "Vorn") != 0; }, 5s));
  Keys().Play("tap:Return");  // Yes
  // The menu keys that follow belong to the checker, once it has the keyboard back.
  ASSERT_TRUE(WaitFor([&] { return VornDialog(dpy, "Vorn") == 0 && Focus(dpy) == Checker(); }, 5s));
  ASSERT_TRUE(WaitFor([&] { return Count(log = CopyLog(LogMenu), "Next type:") == 3; }, 10s)) << log;
  EXPECT_NE(log.find("Dead chord reported: \"" + dead->keys + "\""), std::string::npos) << log;
  const std::optional<TProposal> pending = LastProposal(log);
  ASSERT_TRUE(pending);

  TrayMenu("tap:Up tap:Return");
  ASSERT_TRUE(Ends());
  const TIniFile saved(ConfigFile("vornMapper.ini"));
  const std::string deadSection = dead->withSpace ? "knownnot_Space" : "knownnot";
  EXPECT_EQ(saved.ReadString(deadSection, "0", "", true), dead->keys);
  EXPECT_EQ(saved.ReadInteger("Progress", "numFound", 0), 3) << "the number of the chord pending at exit";

  // The next run starts with the chord that was pending.
  StartChecker();
  log = CopyLog(LogMenu);
  EXPECT_EQ(Count(log, "Next type:"), 1u) << log;
  EXPECT_EQ(LastProposal(log), pending) << log;
}

}  // namespace
}  // namespace vorn::e2e
