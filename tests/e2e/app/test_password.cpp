// Passwords typed with vorn in the tray: into a prompt that takes the
// keyboard for itself (as screen lockers and authentication agents do), into
// one whose title says so and that was brought to the front just before the
// keys. The prompt gets the keys as pressed; vorn logs and learns none of them.
#include <fstream>
#include <sstream>
#include <thread>

#include "SessionBus.h"
#include "VornDesk.h"

namespace vorn::e2e {
namespace {

// Shift held while Space is tapped (Chord Mode), and the chord of "of",
// whose keys are none of those typed into the prompts below.
constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
constexpr const char* OfChord = "wait:200 +f +o -f -o tap:space";
// A password and Return key by key, then the chords of "and" and "the".
constexpr const char* PasswordThenChords =
    "type:hunter2 tap:Return wait:200 +a +n +d -a -n -d wait:200 +t +h +e -t -h -e wait:300";
constexpr const char* PasswordAsPressed = "hunter2andthe";
// The virtual keys of those: h u n t e r 2 a d.
constexpr int PasswordKeys[] = {72, 85, 78, 84, 69, 82, 50, 65, 68};
constexpr int LogMenu = 2;  // developer mode: File, Dev, Log

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class VornPassword : public VornDesk {
protected:
  // A GTK password prompt on the desk; it comes to the front, and with grab
  // it takes the keyboard. Returns once it holds it (or is shown). On a
  // session bus it tells the accessibility bus what it shows.
  TChildProcess OpenPrompt(const std::string& title, bool grab, const TSessionBus* bus = nullptr) {
    fPromptFile = Home() + "/prompt.txt";
    std::vector<std::string> argv{VORN_E2E_GTK_PROMPT, title, fPromptFile};
    if (!grab) argv.push_back("--no-grab");
    TChildProcess prompt(argv, DeskEnv(bus ? bus->Env() : std::map<std::string, std::string>{{"NO_AT_BRIDGE", "1"}}));
    EXPECT_TRUE(WaitFor([&] { return std::ifstream(fPromptFile).good(); }, 20s)) << "the prompt did not come up";
    return prompt;
  }
  std::string PromptText() const { return ReadFile(fPromptFile); }
  bool PromptGets(const std::string& text) const {
    return WaitFor([&] { return PromptText() == text; }, 5s);
  }
  void FocusTarget() {
    Activate(dpy, TargetWindow());
    ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == TargetWindow(); }, 5s));
    Settle();
  }
  // The keyboard focus is on w or on a window inside it (GTK focuses one of its own).
  bool FocusWithin(Window w) const {
    for (Window at = Focus(dpy); at != 0 && at != PointerRoot;) {
      if (at == w) return true;
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      if (!XQueryTree(dpy, at, &root, &parent, &children, &n)) return false;
      if (children) XFree(children);
      if (at == root) return false;
      at = parent;
    }
    return false;
  }
  // The Debug Log as Log > Copy Log gives it, from the options window.
  std::string DebugLog() {
    ShowOptions();
    return CopyLog(LogMenu);
  }
  void ExpectNoPasswordKeyIn(const std::string& log) {
    EXPECT_NE(log.find("key.vk: 70 "), std::string::npos) << "keys typed elsewhere are logged\n" << log;
    for (int vk : PasswordKeys)
      EXPECT_EQ(log.find("key.vk: " + std::to_string(vk) + " "), std::string::npos) << vk << "\n" << log;
    EXPECT_EQ(log.find("hunter"), std::string::npos) << log;
  }

  std::string fPromptFile;
};

TEST_F(VornPassword, APromptHoldingTheKeyboardGetsTheKeysAsPressedAndNothingIsLogged) {
  Start({"-t"});
  FocusTarget();
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  ASSERT_TRUE(TypedBecomes("Of ")) << Typed();

  TChildProcess prompt = OpenPrompt("Vorn e2e prompt", true);
  Keys().Play(PasswordThenChords);
  EXPECT_TRUE(PromptGets(PasswordAsPressed)) << PromptText();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(PromptText(), PasswordAsPressed) << "nothing typed after the keys";
  EXPECT_EQ(Typed(), "Of ");
  prompt.Stop();

  ExpectNoPasswordKeyIn(DebugLog());
}

TEST_F(VornPassword, NothingTypedIntoAPromptHoldingTheKeyboardIsLearned) {
  Start();
  FocusTarget();
  // Typed here, the two words make a sequence (the first after the focus
  // came is not followed).
  Keys().Play("wait:300 type:so tap:space wait:200 type:just tap:space wait:200 type:learned tap:space");
  ASSERT_TRUE(WaitFor([&] { return Typed().ends_with("just learned "); }, 5s)) << Typed();

  TChildProcess prompt = OpenPrompt("Vorn e2e prompt", true);
  Keys().Play("wait:300 type:we tap:space wait:200 type:never tap:space wait:200 type:told tap:space wait:300");
  EXPECT_TRUE(PromptGets("we never told ")) << PromptText();
  prompt.Stop();

  TrayMenu("tap:Up tap:Return");  // Exit: the user files are written
  ASSERT_TRUE(Ends()) << Stderr();
  const std::string learned = ReadFile(ConfigFile("mySeqCompletions.lst"));
  EXPECT_NE(learned.find("just|learned"), std::string::npos) << learned;
  EXPECT_EQ(learned.find("never"), std::string::npos) << learned;
  EXPECT_EQ(learned.find("told"), std::string::npos) << learned;
}

TEST_F(VornPassword, KeysTypedAtOnceIntoAPromptBroughtToTheFrontAreAlreadyPasswordKeys) {
  TChildProcess prompt = OpenPrompt("Enter password", false);
  Start({"-t"});
  FocusTarget();
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  ASSERT_TRUE(TypedBecomes("Of ")) << Typed();

  const Window promptWindow = WindowNamed(dpy, "Enter password");
  Activate(dpy, promptWindow);
  ASSERT_TRUE(WaitFor([&] { return FocusWithin(promptWindow); }, 5s));
  Keys().Play(PasswordThenChords);  // no pause: vorn has not looked at the window yet
  EXPECT_TRUE(PromptGets(PasswordAsPressed)) << PromptText();
  prompt.Stop();

  ExpectNoPasswordKeyIn(DebugLog());
}

TEST_F(VornPassword, KeysThatWakeTheScreenSaverArePasswordKeys) {
  Start({"-t"});
  FocusTarget();
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  ASSERT_TRUE(TypedBecomes("Of ")) << Typed();

  // Where no desktop publishes a lock, the screen saver is what is known.
  ASSERT_EQ(RunOnDisplay({"xset", "s", "activate"}), 0);
  std::this_thread::sleep_for(300ms);
  Keys().Play("type:hunter2 tap:Return");
  EXPECT_TRUE(TypedBecomes("Of hunter2\n")) << Typed();

  ExpectNoPasswordKeyIn(DebugLog());
}

TEST_F(VornPassword, KeysTypedWhileTheDesktopSaysTheScreenIsLockedArePasswordKeys) {
  TSessionBus bus(DeskEnv());
  ASSERT_FALSE(bus.Address().empty()) << "no session bus";
  TChildProcess locker({VORN_E2E_SCREEN_LOCKER}, DeskEnv(bus.Env()), true);
  ASSERT_EQ(locker.ReadUntil("ready", 10s), "ready");
  Start({"-t"}, bus.Env());
  FocusTarget();
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  ASSERT_TRUE(TypedBecomes("Of ")) << Typed();

  // A locker's window would take the keys; this one shows none, so what
  // vorn does with them is seen in the target.
  locker.WriteLine("lock");
  ASSERT_EQ(locker.ReadUntil("locked", 5s), "locked");
  std::this_thread::sleep_for(500ms);  // the signal crosses vorn's bus thread
  Keys().Play(PasswordThenChords);
  EXPECT_TRUE(TypedBecomes(std::string("Of hunter2\n") + "andthe")) << Typed();

  locker.WriteLine("unlock");
  ASSERT_EQ(locker.ReadUntil("unlocked", 5s), "unlocked");
  std::this_thread::sleep_for(500ms);
  // Vorn comes back in Completion Mode, as after every password, and knows
  // nothing of the text typed meanwhile.
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  EXPECT_TRUE(TypedBecomes("Of hunter2\nandtheof ")) << "chords are words again once unlocked: " << Typed();

  ExpectNoPasswordKeyIn(DebugLog());
}

TEST_F(VornPassword, KeysTypedIntoAFieldThatSaysItIsAPasswordFieldArePasswordKeys) {
  TSessionBus bus(DeskEnv());
  ASSERT_FALSE(bus.Address().empty()) << "no session bus";
  Start({"-t"}, bus.Env());
  FocusTarget();
  Keys().Play(std::string(ShiftSpace) + " " + OfChord);
  ASSERT_TRUE(TypedBecomes("Of ")) << Typed();

  // Neither its title nor a grab tells: only the field's accessible role.
  // The bus tells its listeners a moment after the field got the focus;
  // a listener of the test's own hears it when vorn does.
  // A loaded machine can keep the accessibility bus from answering a new
  // listener in time (the library then gives up): such a listener is started again.
  TChildProcess watch;
  for (int attempt = 0; attempt < 3; ++attempt) {
    watch = TChildProcess({VORN_E2E_ATSPI_FOCUS_WATCH}, DeskEnv(bus.Env()), true);
    if (watch.ReadUntil("ready", 20s) == "ready") break;
    watch.Stop();
  }
  ASSERT_TRUE(watch.Running()) << "no listener on the accessibility bus";
  TChildProcess prompt = OpenPrompt("Vorn e2e form", false, &bus);
  const Window promptWindow = WindowNamed(dpy, "Vorn e2e form");
  Activate(dpy, promptWindow);
  ASSERT_TRUE(WaitFor([&] { return FocusWithin(promptWindow); }, 5s));
  ASSERT_EQ(watch.ReadUntil("password focused", 20s), "password focused");
  std::this_thread::sleep_for(1s);  // vorn hears it on a thread of its own
  Keys().Play(PasswordThenChords);
  EXPECT_TRUE(PromptGets(PasswordAsPressed)) << PromptText();
  prompt.Stop();

  ExpectNoPasswordKeyIn(DebugLog());
}

}  // namespace
}  // namespace vorn::e2e
