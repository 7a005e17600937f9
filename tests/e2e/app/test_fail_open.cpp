// Vorn holds the keyboard in Chord Mode. Stopped (SIGSTOP) or with its main
// thread hung, it must not take the desktop's keyboard with it: the keys a
// person goes on typing reach the application within a second, each once and
// in order, those typed while the watchdog waited for Vorn too, and when
// Vorn goes on it says what happened and types no more chords until asked.
// Dead, it leaves no key of its own down.
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "VornDesk.h"
// After gtest: its names clash with the X headers' macros.
#include <X11/XKBlib.h>

#include "KeyboardControls.h"

namespace vorn::e2e {
namespace {

constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
constexpr const char* WithoutChord = "wait:200 +w +i +t +h +o -w -i -t -h -o";
// A typist who goes on typing, one letter every 50 ms, each letter once.
constexpr std::string_view Typist = "qwertyuiopasdfghjklzxcvbnm";
constexpr auto TypistPace = 50ms;
constexpr const char* LetGoMessage = "Vorn stopped answering and let go of the keyboard; it goes on in Completion Mode.";

class VornFailOpen : public VornDesk {
protected:
  void TearDown() override {
    if (Running()) kill(Pid(), SIGCONT);
    VornDesk::TearDown();
  }

  // Chord Mode in the target, proven by a chord's word: the keyboard is held.
  void HoldTheKeyboard() {
    Settle();
    Keys().Play(std::string(ShiftSpace) + " " + WithoutChord);
    ASSERT_TRUE(WaitFor([&] { return Typed().ends_with("ithout "); }, 5s)) << Typed();
  }

  // Types the typist's letters while Vorn does not answer; returns how long
  // after the first letter the target got one (empty: none came).
  std::optional<std::chrono::milliseconds> TypeWhileNobodyAnswers() {
    const std::string before = Typed();
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::milliseconds> firstArrival;
    for (char letter : Typist) {
      Keys().Play(std::string("tap:") + letter);
      std::this_thread::sleep_for(TypistPace);
      if (!firstArrival && Typed().size() > before.size())
        firstArrival = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
    if (firstArrival) std::printf("the first key reached the target after %lld ms\n", (long long)firstArrival->count());
    return firstArrival;
  }

  // What the target got after `before`: every one of the typist's letters,
  // each once and in order.
  void ExpectTheTypistsLetters(const std::string& before) {
    ASSERT_TRUE(WaitFor([&] { return Typed().ends_with(Typist.back()); }, 3s)) << Typed();
    EXPECT_EQ(Typed().substr(before.size()), Typist);
  }

  // Vorn goes on: it says so, adds nothing of what it heard meanwhile, and
  // the keys typed from now on reach the target as typed.
  void ExpectVornGoesOnInCompletionMode(const std::string& textBefore) {
    EXPECT_TRUE(Says(LetGoMessage, 10s)) << Stderr();
    EXPECT_TRUE(ShowsWithin("Vorn Tip", 5s)) << "no warning in the popup";
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Typed(), textBefore) << "Vorn acted on keys typed while it did not answer";
    Keys().Play("type:fine");
    EXPECT_TRUE(TypedBecomes(textBefore + "fine")) << Typed();
    EXPECT_TRUE(Running());
  }
};

// Typing at once after Vorn stopped, and after a quiet moment (the watchdog
// waits from the first key either way).
class VornStopped : public VornFailOpen, public ::testing::WithParamInterface<std::chrono::milliseconds> {};

TEST_P(VornStopped, LetsTheKeyboardGo) {
  Start();
  HoldTheKeyboard();
  const std::string before = Typed();
  ASSERT_EQ(kill(Pid(), SIGSTOP), 0);
  std::this_thread::sleep_for(GetParam());
  const auto firstArrival = TypeWhileNobodyAnswers();
  ASSERT_TRUE(firstArrival.has_value()) << "no key reached the target while Vorn was stopped";
  EXPECT_LT(*firstArrival, 1s);
  ExpectTheTypistsLetters(before);
  const std::string whileStopped = Typed();
  ASSERT_EQ(kill(Pid(), SIGCONT), 0);
  ExpectVornGoesOnInCompletionMode(whileStopped);
}

INSTANTIATE_TEST_SUITE_P(QuietFirst, VornStopped, ::testing::Values(0ms, 1500ms));

TEST_F(VornFailOpen, HungMainThreadLetsTheKeyboardGo) {
  Start({"-t"});
  HoldTheKeyboard();
  const Window options = ShowOptions();
  MenuBar("tap:Right tap:Down");  // Dev
  ASSERT_TRUE(WaitFor([&] { return VornMenuShown(dpy); }, 5s)) << "no Dev menu";
  Keys().Play("tap:Up wait:100 tap:Return");  // its last entry: Block Main Thread 3 s
  ASSERT_TRUE(WaitFor([&] { return !VornMenuShown(dpy); }, 5s)) << "the Dev menu stays open";
  Activate(dpy, TargetWindow());
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == TargetWindow(); }, 3s)) << "the target did not get the focus";
  ASSERT_TRUE(WaitFor([&] { return !AnswersPing(dpy, options, 100ms); }, 2s)) << "the main thread is not blocked";
  const std::string before = Typed();
  const auto firstArrival = TypeWhileNobodyAnswers();
  ASSERT_TRUE(firstArrival.has_value()) << "no key reached the target while the main thread was blocked";
  EXPECT_LT(*firstArrival, 1s);
  ExpectTheTypistsLetters(before);
  ExpectVornGoesOnInCompletionMode(Typed());
}

// Vorn dies holding the keyboard, with Shift's shortcuts switched off and a
// key it typed again for the user down (Shift, held in Chord Mode): the
// shortcuts come back and the person's next letters are no capitals.
class VornDies : public VornFailOpen, public ::testing::WithParamInterface<int> {};

TEST_P(VornDies, TheKeyboardIsAsItWas) {
  SetControl(dpy, XkbAccessXKeysMask, true);
  // The sanitizer must leave the fatal signals to the program.
  Start({}, {{"ASAN_OPTIONS", "handle_segv=0:detect_leaks=0"}});
  ASSERT_FALSE(AccessXShortcutsOn(dpy)) << "Vorn keeps Shift held from turning on Sticky or Slow Keys";
  HoldTheKeyboard();
  const std::string before = Typed();
  Keys().Play("+Shift_L wait:300");
  ASSERT_EQ(kill(Pid(), GetParam()), 0);
  ASSERT_TRUE(Ends(10s)) << "vorn did not die";
  EXPECT_TRUE(WaitFor([&] { return AccessXShortcutsOn(dpy); }, 2s)) << "the shortcuts stay off";
  Keys().Play("-Shift_L wait:300 type:b");
  EXPECT_TRUE(TypedBecomes(before + "b")) << Typed() << " (a B: Shift stayed down)";
}

// SIGKILL runs no handler: the watchdog sees the process end.
INSTANTIATE_TEST_SUITE_P(Signals, VornDies, ::testing::Values(SIGSEGV, SIGKILL));

}  // namespace
}  // namespace vorn::e2e
