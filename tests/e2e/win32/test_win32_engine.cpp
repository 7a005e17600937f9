// The chord engine under Wine through the Win32 back end, with keys typed on
// the display's keyboard: what a person typing chords and words sees in a
// Windows EDIT control (and in Wine's notepad), and what never gets there.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// First: the X11 headers define names GoogleTest uses.
#include "WineFixture.h"

#include <X11/Xlib.h>

using namespace std::chrono_literals;

namespace vorn::e2e {
namespace {

constexpr unsigned kTab = 9, kC = 67, kPacket = 231;

std::vector<std::string> HostArgsFor(bool chordMode) {
  return chordMode ? std::vector<std::string>{"--chord-mode"} : std::vector<std::string>{};
}

std::vector<unsigned> Vks(const std::string& list) {
  std::istringstream in(list);
  std::vector<unsigned> vks;
  for (unsigned vk; in >> vk;) vks.push_back(vk);
  return vks;
}

struct TTypingCase {
  const char* name;
  bool chordMode;
  const char* script;  // "|": Vorn catches up before the next keys
  const char* text;    // what the window holds at the end
  const char* sent;    // what Vorn typed of it itself (Backspace as <BS>)
  const char* kept;    // virtual keys that must not reach the window
  const char* passed;  // virtual keys that must reach it from the keyboard
};

void PrintTo(const TTypingCase& c, std::ostream* os) { *os << c.name; }

class Win32Typing : public WineTest, public ::testing::WithParamInterface<TTypingCase> {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(GetParam().chordMode); }
};

// What Vorn typed and what passed make up the text together: a chord key
// that leaked or a key that was lost or doubled shows in one of them.
TEST_P(Win32Typing, TheWindowGetsTheTextAndExactlyTheKeysThatPass) {
  std::istringstream parts(GetParam().script);
  for (std::string part; std::getline(parts, part, '|');) PlayAndCatchUp(part);
  ASSERT_TRUE(TextBecomes(GetParam().text)) << target->Text() << "\n" << ::testing::PrintToString(target->KeyMessages());
  Settle();
  EXPECT_EQ(target->Text(), GetParam().text);
  EXPECT_EQ(desk->Host("sent"), std::string("sent ") + GetParam().sent);
  for (unsigned vk : Vks(GetParam().kept))
    EXPECT_FALSE(target->GotFromKeyboard(vk)) << vk << " in " << ::testing::PrintToString(target->KeyMessages());
  for (unsigned vk : Vks(GetParam().passed)) EXPECT_TRUE(target->GotFromKeyboard(vk)) << vk;
  ExpectNoStuckOrStrayKeys();
}

INSTANTIATE_TEST_SUITE_P(
    ChordMode, Win32Typing,
    ::testing::Values(
        TTypingCase{"ReleasedInPressOrder", true, "+t wait:5 +h wait:5 +i wait:5 -t wait:5 -h wait:5 -i", "keys ",
                    "keys ", "84 72 73", ""},
        TTypingCase{"ReleasedInReverse", true, "+t wait:5 +h wait:5 +i wait:5 -i wait:5 -h wait:5 -t", "keys ",
                    "keys ", "84 72 73", ""},
        TTypingCase{"MiddleKeyReleasedFirst", true, "+t wait:5 +h wait:5 +i wait:5 -h wait:5 -t wait:5 -i", "keys ",
                    "keys ", "84 72 73", ""},
        TTypingCase{"AtFullSpeed", true, "+t +h +i -h -i -t", "keys ", "keys ", "84 72 73", ""},
        TTypingCase{"TwoChordsRolledOver", true,
                    "+d wait:5 +space wait:5 +y wait:5 -d -space wait:5 +k wait:5 -y wait:5 +z wait:5 +o wait:5 "
                    "-k wait:5 -z -o",
                    "so let's ", "so let's ", "68 32 89 75 90 79", ""},
        TTypingCase{"AKeyThatPassesWhileAChordKeyIsHeld", true,
                    "+a wait:10 +Left wait:10 -Left wait:10 -a wait:10 tap:space", "a ", "a ", "65", "37"},
        TTypingCase{"EscapeDropsThePendingChord", true, "tap:a | tap:Escape | tap:space", " ", " ", "27", ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CompletionMode, Win32Typing,
    ::testing::Values(
        TTypingCase{"WordsWithoutAnOfferPass", false, "type:jinx tap:space type:jog tap:space", "jinx jog ", "", "",
                    "74 73 78 88 32 79 71"},
        TTypingCase{"SpaceTakesTheOffer", false, "tap:w | tap:space", "wraps ", "raps ", "32", "87"},
        TTypingCase{"TabTurnsTheOfferDown", false, "tap:w | tap:Tab | tap:space", "w ", "", "9", "87 32"}),
    [](const auto& info) { return std::string(info.param.name); });

class Win32BothModes : public WineTest, public ::testing::WithParamInterface<bool> {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(GetParam()); }
};

TEST_P(Win32BothModes, CtrlCReachesTheWindowAsCtrlCAndVornTypesNothing) {
  Play("+Control_L wait:10 tap:c wait:10 -Control_L");
  Settle();
  bool ctrlC = false;
  for (const TWin32KeyMessage& m : target->KeyMessages()) ctrlC = ctrlC || (m.down && m.vk == kC && m.ctrl && !m.typed);
  EXPECT_TRUE(ctrlC);
  EXPECT_EQ(target->Text(), "");
  EXPECT_EQ(desk->Host("sent"), "sent ");
  ExpectNoStuckOrStrayKeys();
}

TEST_P(Win32BothModes, AltTabReachesTheWindowAndTheEngineNeverSeesTab) {
  desk->Host("heard");
  Play("+Alt_L wait:20 tap:Tab wait:20 -Alt_L");
  Settle();
  EXPECT_TRUE(target->GotFromKeyboard(kTab));
  const std::string heard = desk->Host("heard");
  EXPECT_EQ(heard.find(" 9+"), std::string::npos) << heard;
  EXPECT_EQ(heard.find(" 9-"), std::string::npos) << heard;
  EXPECT_EQ(desk->Host("sent"), "sent ");
}

TEST_P(Win32BothModes, AThousandKeyEventsAtFullSpeedEndWithExactlyTheExpectedText) {
  // Ten events a round: a chord with Space, and a chord of one key ended by
  // Space; in Completion Mode the same keys type words offered nothing.
  const std::string round = "+d +space +y -d -space -y +a -a +space -space";
  const std::string words = GetParam() ? "so a " : "d ya ";
  std::string script, expected;
  for (int i = 0; i < 100; ++i) {
    script += round + " ";
    expected += words;
  }
  ASSERT_EQ(desk->Driver().EventsOf(script).size(), 1000u);
  Play(script);
  ASSERT_TRUE(WaitFor([&] { return target->Text().size() >= expected.size(); }, 60s))
      << target->Text() << "\nstate: " << desk->Host("state") << "\n" << desk->Host("sent") << "\n"
      << desk->Host("letgo") << ", " << desk->Host("count");
  Settle();
  EXPECT_EQ(target->Text(), expected);
  EXPECT_EQ(desk->Host("letgo"), "letgo 0");
  ExpectNoStuckOrStrayKeys();
}

INSTANTIATE_TEST_SUITE_P(Modes, Win32BothModes, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Chord" : "Completion"); });

class Win32Engine : public WineTest {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(true); }
};

// Characters beyond ASCII go as Unicode key events, beyond the BMP as two.
TEST_F(Win32Engine, TextBeyondAsciiAndBeyondTheBmpArrivesWhole) {
  ASSERT_EQ(desk->Host("type été €😀 ∑x"), "ok");
  ASSERT_TRUE(TextBecomes("été €😀 ∑x")) << target->Text();
  ASSERT_EQ(desk->Host("backspaces 2"), "ok");
  EXPECT_TRUE(TextBecomes("été €😀 ")) << target->Text();
  for (const TWin32KeyMessage& m : target->KeyMessages()) EXPECT_TRUE(m.typed) << m.vk;
}

// The caret of the focused EDIT, in screen coordinates: inside the target
// (the targets stand at y 40..340, beside each other from x 20 to 1260),
// not where the pointer is (below them).
TEST_F(Win32Engine, TheCaretIsReadInTheFocusedEditAndCapsLockFromTheKeyState) {
  ::Display* dpy = desk->Driver().Connection();
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1200, 700);
  XSync(dpy, False);
  ASSERT_EQ(desk->Host("type abc"), "ok");
  ASSERT_TRUE(TextBecomes("abc")) << target->Text();
  std::istringstream caret(desk->Host("caret").substr(6));
  int x = -1, y = -1;
  caret >> x >> y;
  EXPECT_TRUE(x > 20 && x < 1260 && y > 40 && y < 340) << x << " " << y;
  EXPECT_EQ(desk->Host("title"), "title Vorn target");
  EXPECT_EQ(desk->Host("caps"), "caps 0");
  Play("tap:Caps_Lock");
  EXPECT_TRUE(WaitFor([] { return desk->Host("caps") == "caps 1"; }, 5s));
  Play("tap:Caps_Lock");
  EXPECT_TRUE(WaitFor([] { return desk->Host("caps") == "caps 0"; }, 5s));
}

// Switching to another window is a change of focus, once; a click into the
// same window is none. (Wine sends hardly any win-events, so this is the
// polled half of what the back end hears.)
TEST_F(Win32Engine, SwitchingWindowsIsOneFocusChange) {
  EXPECT_EQ(desk->Host("focus"), "focus 0");
  desk->OpenTarget("Second window");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Second window"; }, 5s));
  EXPECT_EQ(desk->Host("focus"), "focus 1");
  EXPECT_EQ(desk->Host("focus"), "focus 0");
  ASSERT_TRUE(desk->Focus("Second window"));
  Settle();
  EXPECT_EQ(desk->Host("focus"), "focus 0");
  ASSERT_TRUE(desk->Focus("Vorn target"));
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Vorn target"; }, 5s));
  EXPECT_EQ(desk->Host("focus"), "focus 1");
}

TEST_F(Win32Engine, APasswordTitleGetsEveryKeyUnchangedAndNothingTypedByVorn) {
  TWin32TargetLog vault = desk->OpenTarget("Password for the vault");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Password for the vault"; }, 5s));
  Play("+d +space +y -d -space -y wait:10 +t wait:5 +h +i -h -t -i tap:Tab tap:a");
  ASSERT_TRUE(WaitFor([&] { return vault.Text() == "d ythi\ta"; }, 10s)) << vault.Text();
  Settle();
  for (const TWin32KeyMessage& m : vault.KeyMessages()) EXPECT_FALSE(m.typed) << "typed by Vorn: " << m.vk;
  EXPECT_EQ(desk->Host("sent"), "sent ");
  EXPECT_EQ(desk->Host("chars"), "chars ");
  const std::string state = desk->Host("state");
  EXPECT_NE(state.find("off password"), std::string::npos) << state;
  // Back in another window Vorn is on again.
  ASSERT_TRUE(desk->Focus("Vorn target"));
  Play("tap:Shift_L wait:20 tap:Shift_L");
  EXPECT_TRUE(WaitFor([] { return desk->Host("state").ends_with(" on"); }, 5s))
      << desk->Host("state") << ", " << desk->Host("title") << ", " << desk->Host("heard");
}

TEST_F(Win32Engine, APasswordFieldGetsEveryKeyUnchangedWhateverTheTitle) {
  TWin32TargetLog field = desk->OpenTarget("Vorn sign-up", true);
  Play("+d +space +y -d -space -y wait:10 tap:a");
  ASSERT_TRUE(WaitFor([&] { return field.Text() == "d ya"; }, 10s)) << field.Text();
  Settle();
  for (const TWin32KeyMessage& m : field.KeyMessages()) EXPECT_FALSE(m.typed) << "typed by Vorn: " << m.vk;
  EXPECT_EQ(desk->Host("sent"), "sent ");
  EXPECT_EQ(desk->Host("chars"), "chars ");
}

// The engine's thread does not answer for two seconds while a chord and a
// word are typed: after 400 ms the held keys are typed again and the rest
// pass, all in order; then Vorn goes on in Completion Mode.
TEST_F(Win32Engine, AnEngineBlockedForTwoSecondsLosesNoKeyAndKeepsTheirOrder) {
  desk->HostProcess().WriteLine("block 2000");
  std::this_thread::sleep_for(100ms);
  Play("+t wait:5 +h wait:5 +i wait:5 -h wait:5 -i wait:5 -t wait:700 type:jinx");
  EXPECT_FALSE(desk->HostProcess().ReadUntil("ok", 10s).empty());
  ASSERT_TRUE(TextBecomes("thijinx")) << target->Text();
  Settle();
  EXPECT_EQ(desk->Host("letgo"), "letgo 1");
  std::string downs;
  for (const TWin32KeyMessage& m : target->KeyMessages())
    if (m.down && m.vk != kPacket) downs += char(m.vk);
  EXPECT_EQ(downs, "THIJINX");
  EXPECT_EQ(desk->Host("sent"), "sent ");
  ExpectNoStuckOrStrayKeys();
  // Vorn answers again: the keys go through it, in Completion Mode.
  PlayAndCatchUp("tap:space tap:w");
  PlayAndCatchUp("tap:space");
  EXPECT_TRUE(TextBecomes("thijinx wraps ")) << target->Text();
  EXPECT_EQ(desk->Host("sent"), "sent raps ");
}

// The engine's thread is busy for a moment (not long enough to let go)
// while keys come at full speed: the queue would overflow, so the hook holds
// the rest back and gives them to the engine as it makes room.
TEST_F(Win32Engine, KeysComingFasterThanABusyEngineTakesThemAreHeldBackNotLost) {
  std::string script, expected;
  for (int i = 0; i < 25; ++i) {
    script += "+d +space +y -d -space -y +a -a +space -space ";
    expected += "so a ";
  }
  desk->HostProcess().WriteLine("block 300");
  std::this_thread::sleep_for(20ms);
  Play(script);
  EXPECT_FALSE(desk->HostProcess().ReadUntil("ok", 10s).empty());
  ASSERT_TRUE(WaitFor([&] { return target->Text().size() >= expected.size(); }, 20s)) << target->Text();
  Settle();
  EXPECT_EQ(target->Text(), expected);
  EXPECT_EQ(desk->Host("letgo"), "letgo 0");
  EXPECT_EQ(desk->Host("count"), "count 250");
  ExpectNoStuckOrStrayKeys();
}

struct TAccessCase {
  const char* name;
  const char* ending;  // how the host ends: quit, or an exception nobody catches
  const char* before;  // Sticky, Toggle and Filter Keys' flags
  const char* whileRunning;
};

void PrintTo(const TAccessCase& c, std::ostream* os) { *os << c.name; }

class Win32Access : public WineTest, public ::testing::WithParamInterface<TAccessCase> {
protected:
  bool OwnHost() const override { return true; }
};

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Wine keeps no accessibility records: the host keeps them in a file.
TEST_P(Win32Access, TheShortcutsAreOffWhileVornRunsAndComeBackAtTheEnd) {
  const std::string file = desk->Folder() + "/access.txt";
  std::ofstream(file) << GetParam().before << "\n";
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply, {"--access-file", TWineDesk::WinePath(file)})) << reply;
  EXPECT_EQ(FirstLine(file), GetParam().whileRunning);
  desk->HostProcess().WriteLine(GetParam().ending);
  const int code = desk->HostProcess().Wait();
  EXPECT_EQ(code != 0, std::string(GetParam().ending) != "quit") << code;
  EXPECT_EQ(FirstLine(file), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, Win32Access,
    ::testing::Values(TAccessCase{"ShortcutsOnQuit", "quit", "4 12 4", "0 0 0"},
                      TAccessCase{"ShortcutsOnException", "throw", "4 12 4", "0 0 0"},
                      // Sticky Keys on (1): left as it is.
                      TAccessCase{"StickyKeysOnQuit", "quit", "5 4 28", "5 0 16"}),
    [](const auto& info) { return std::string(info.param.name); });

class Win32Notepad : public WineTest {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(true); }
};

TEST_F(Win32Notepad, AChordTypesItsWordIntoNotepad) {
  desk->LaunchWineProgram({"notepad"});
  ASSERT_TRUE(desk->Focus("Untitled - Notepad"));
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Untitled - Notepad"; }, 10s)) << desk->Host("title");
  Settle();
  Play("+t wait:5 +h wait:5 +i wait:5 -i wait:5 -h wait:5 -t wait:50 +d +space +y -d -space -y");
  EXPECT_TRUE(WaitFor([] { return desk->Host("fieldtext") == "fieldtext keys so "; }, 10s)) << desk->Host("fieldtext");
  EXPECT_EQ(desk->Host("sent"), "sent keys so ");
}

}  // namespace
}  // namespace vorn::e2e
