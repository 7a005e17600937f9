// The chord engine on a real (virtual) display through the X11 back end,
// with the scenario data set: what a person typing chords and words sees in
// the focused window, and what never gets there.
// First: the X11 headers define names GoogleTest uses.
#include "E2eFixture.h"

#include <X11/Xlib.h>

#include <chrono>
#include <sstream>

using namespace std::chrono_literals;

namespace vorn::e2e {
namespace {

std::vector<std::string> HostArgsFor(bool chordMode) {
  return chordMode ? std::vector<std::string>{"--chord-mode"} : std::vector<std::string>{};
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct TTypingCase {
  const char* name;
  bool chordMode;
  const char* script;
  const char* text;    // what the window holds at the end
  const char* sent;    // what Vorn typed of it itself (Backspace as <BS>)
  const char* kept;    // keys that type nothing and must not reach the window
  const char* passed;  // keys that type nothing and must reach it
};

void PrintTo(const TTypingCase& c, std::ostream* os) { *os << c.name; }

class X11Typing : public E2eTest, public ::testing::WithParamInterface<TTypingCase> {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(GetParam().chordMode); }
};

// What Vorn typed and what passed make up the text together: a chord key
// that leaked, or a key that was lost, would show in one of them.
TEST_P(X11Typing, TheWindowGetsTheTextAndExactlyTheKeysThatPass) {
  // "|" in a script: Vorn has caught up before the next keys come, as it
  // has between a person's keys.
  std::istringstream parts(GetParam().script);
  for (std::string part; std::getline(parts, part, '|');) {
    Play(part);
    desk->Host("sync");
  }
  ASSERT_TRUE(TextBecomes(GetParam().text)) << target->Text();
  Settle();
  EXPECT_EQ(target->Text(), GetParam().text);
  EXPECT_EQ(desk->Host("sent"), std::string("sent ") + GetParam().sent);
  for (const std::string& key : Words(GetParam().kept)) EXPECT_FALSE(target->Pressed(Key(key))) << key;
  for (const std::string& key : Words(GetParam().passed)) EXPECT_TRUE(target->Pressed(Key(key))) << key;
  ExpectNoStuckOrStrayKeys();
}

// Chord keys a hand presses together and lets go of in any order; a second
// chord begun while keys of the first are still down; keys around chords.
INSTANTIATE_TEST_SUITE_P(
    ChordMode, X11Typing,
    ::testing::Values(
        TTypingCase{"ReleasedInPressOrder", true, "+t wait:5 +h wait:5 +i wait:5 -t wait:5 -h wait:5 -i", "keys ",
                    "keys ", "", ""},
        TTypingCase{"ReleasedInReverse", true, "+t wait:5 +h wait:5 +i wait:5 -i wait:5 -h wait:5 -t", "keys ",
                    "keys ", "", ""},
        TTypingCase{"MiddleKeyReleasedFirst", true, "+t wait:5 +h wait:5 +i wait:5 -h wait:5 -t wait:5 -i", "keys ",
                    "keys ", "", ""},
        TTypingCase{"AtFullSpeed", true, "+t +h +i -h -i -t", "keys ", "keys ", "", ""},
        TTypingCase{"ThreeKeysOfOneHand", true, "+a wait:5 +d wait:5 +s wait:5 -s wait:5 -a wait:5 -d", "said ",
                    "said ", "", ""},
        TTypingCase{"WithSpace", true, "+d wait:5 +space wait:5 +y wait:5 -y wait:5 -space wait:5 -d", "so ", "so ",
                    "", ""},
        TTypingCase{"TwoChordsRolledOver", true,
                    "+d wait:5 +space wait:5 +y wait:5 -d -space wait:5 +k wait:5 -y wait:5 +z wait:5 +o wait:5 "
                    "-k wait:5 -z -o",
                    "so let's ", "so let's ", "", ""},
        TTypingCase{"TwoChordsRolledOverAtFullSpeed", true, "+d +space +y -d -space +k -y +z +o -k -z -o", "so let's ",
                    "so let's ", "", ""},
        TTypingCase{"AKeyThatPassesWhileAChordKeyIsHeld", true,
                    "+a wait:10 +Left wait:10 -Left wait:10 -a wait:10 tap:space", "a ", "a ", "", "Left"},
        TTypingCase{"EscapeDropsThePendingChord", true, "tap:a | tap:Escape | tap:space", " ", " ",
                    "Escape", ""},
        TTypingCase{"TabEndsThePendingChordAndFollowsItsWord", true, "tap:a | tap:Tab", "a \t", "a \t", "",
                    ""},
        TTypingCase{"TabWithNothingPendingPasses", true, "tap:Tab", "\t", "", "", "Tab"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys pass untouched; Space takes an offered completion ("w" offers
// "wraps"), Tab and Escape turn it down and stay with Vorn.
INSTANTIATE_TEST_SUITE_P(
    CompletionMode, X11Typing,
    ::testing::Values(
        TTypingCase{"WordsWithoutAnOfferPass", false, "type:jinx tap:space type:jog tap:space", "jinx jog ", "", "",
                    ""},
        TTypingCase{"SpaceTakesTheOffer", false, "tap:w | tap:space", "wraps ", "<BS>raps ", "", ""},
        TTypingCase{"TabTurnsTheOfferDown", false, "tap:w | tap:Tab | tap:space", "w ", "", "Tab", ""},
        TTypingCase{"EscapeTurnsTheOfferDown", false, "tap:w | tap:Escape | tap:space", "w ", "",
                    "Escape", ""},
        // Only Tab and Escape are held while an offer shows: a key rolled
        // over from them keeps its press and its release.
        TTypingCase{"ALetterRolledOverFromTab", false, "tap:w | +Tab wait:5 +x wait:5 -Tab wait:5 -x | tap:space",
                    "wx ", "", "Tab", "x"},
        TTypingCase{"ALetterInsideEscape", false, "tap:w | +Escape wait:5 +x wait:5 -x wait:5 -Escape | tap:space",
                    "wx ", "", "Escape", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

class X11Offer : public E2eTest {};

// The keyboard is not held for an offer: the keys that go on the word reach
// the window straight from the keyboard, not typed again by Vorn.
TEST_F(X11Offer, WhileAnOfferShowsOnlyTabAndEscapeAreHeld) {
  for (const char* part : {"tap:w", "tap:r", "tap:a", "tap:Tab", "tap:space"}) {
    Play(part);
    desk->Host("sync");
  }
  ASSERT_TRUE(TextBecomes("wra ")) << target->Text();
  Settle();
  EXPECT_FALSE(target->Pressed(Key("Tab")));
  for (const TTargetEvent& e : target->KeyEvents()) EXPECT_FALSE(e.typed) << "typed by Vorn: key " << e.keycode;
  EXPECT_EQ(desk->Host("sent"), "sent ");
  ExpectNoStuckOrStrayKeys();
}

class X11BothModes : public E2eTest, public ::testing::WithParamInterface<bool> {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(GetParam()); }
};

TEST_P(X11BothModes, CtrlCReachesTheWindowAsCtrlCAndVornTypesNothing) {
  Play("+Control_L wait:10 tap:c wait:10 -Control_L");
  Settle();
  bool ctrlC = false;
  for (const TTargetEvent& e : target->KeyEvents())
    ctrlC = ctrlC || (e.press && e.keycode == Key("c") && (e.state & ControlMask));
  EXPECT_TRUE(ctrlC);
  EXPECT_EQ(desk->Host("sent"), "sent ");
  ExpectNoStuckOrStrayKeys();
}

TEST_P(X11BothModes, AltTabSwitchesWindowsAndIsNeitherQueuedNorSwallowed) {
  const std::string first = desk->Host("foreground").substr(11);
  desk->OpenTarget("Second window");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Second window"; }, 5s));
  // Both windows in the window manager's focus history, the second on top.
  const std::string second = desk->Host("foreground").substr(11);
  for (const std::string& w : {first, second}) desk->Host("giveback " + w);
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Second window"; }, 5s));
  desk->Host("heard");
  // The window manager may still be busy with the focus changes above: a
  // switch it missed is tried again (a swallowed Alt+Tab never switches).
  bool switched = false;
  for (int attempt = 0; attempt < 3 && !switched; ++attempt) {
    Play("+Alt_L wait:20 tap:Tab wait:20 -Alt_L");
    switched = WaitFor([] { return desk->Host("title") == "title Vorn target"; }, 2s);
  }
  EXPECT_TRUE(switched);
  EXPECT_EQ(desk->Host("heard"), "heard ");
  EXPECT_EQ(desk->Host("sent"), "sent ");
}

TEST_P(X11BothModes, AThousandKeyEventsAtFullSpeedEndWithExactlyTheExpectedText) {
  // Ten events a round: a chord with Space, and a chord of one key ended by
  // Space; in Completion Mode the same keys type words that are offered no
  // completion.
  const std::string round = "+d +space +y -d -space -y +a -a +space -space";
  const std::string words = GetParam() ? "so a " : "d ya ";
  std::string script, expected;
  for (int i = 0; i < 100; ++i) {
    script += round + " ";
    expected += words;
  }
  ASSERT_EQ(desk->Driver().EventsOf(script).size(), 1000u);
  Play(script);
  ASSERT_TRUE(WaitFor([&] { return target->Text().size() >= expected.size(); }, 30s))
      << target->Text() << "\nin front: " << desk->Host("title") << "\nstate: " << desk->Host("state") << "\nsent: " << desk->Host("sent");
  Settle();
  EXPECT_EQ(target->Text(), expected);
  ExpectNoStuckOrStrayKeys();
}

INSTANTIATE_TEST_SUITE_P(Modes, X11BothModes, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Chord" : "Completion"); });

class X11Engine : public E2eTest {
protected:
  std::vector<std::string> HostArgs() const override { return HostArgsFor(true); }
};

TEST_F(X11Engine, APasswordWindowGetsEveryKeyUnchangedAndNothingTypedByVorn) {
  const std::string first = desk->Host("foreground").substr(11);
  TTargetLog vault = desk->OpenTarget("Password for the vault");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Password for the vault"; }, 5s));
  // The engine looks at the window when keys come (Shift is never kept).
  Play("tap:Shift_L wait:20 tap:Shift_L");
  ASSERT_TRUE(WaitFor([] { return desk->Host("state") == "state completion off password"; }, 5s))
      << desk->Host("state");
  const std::string script = "+d +space +y -d -space -y wait:10 +t wait:5 +h +i -h -t -i tap:Tab tap:a";
  Play(script);
  ASSERT_TRUE(WaitFor([&] { return vault.Text() == "d ythi\ta"; }, 5s)) << vault.Text();
  Settle();
  // The Shift taps may have gone through Vorn, the rest came straight from
  // the keyboard.
  const std::vector<TTargetEvent> got = vault.KeyEvents();
  std::vector<TKeyEvent> keys;
  for (const TTargetEvent& e : got) keys.push_back({e.keycode, e.press});
  EXPECT_EQ(keys, desk->Driver().EventsOf("tap:Shift_L tap:Shift_L " + script));
  for (size_t i = 4; i < got.size(); ++i) EXPECT_FALSE(got[i].typed) << "typed by Vorn: key " << got[i].keycode;
  EXPECT_EQ(desk->Host("sent"), "sent ");
  // Back in another window Vorn is on again, in Completion Mode.
  ASSERT_EQ(desk->Host("giveback " + first), "ok");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Vorn target"; }, 5s));
  Play("tap:Shift_L wait:20 tap:Shift_L");
  EXPECT_TRUE(WaitFor([] { return desk->Host("state") == "state completion on"; }, 5s)) << desk->Host("state");
}

TEST_F(X11Engine, SwitchingModesWithSpaceAndShiftMovesTheGrabsAlong) {
  Play("+d +space +y -d -space -y");
  ASSERT_TRUE(TextBecomes("so ")) << target->Text();
  Play("wait:20 +space wait:20 +Shift_L wait:20 -Shift_L wait:20 -space wait:20 type:jinx tap:space");
  ASSERT_TRUE(TextBecomes("so jinx ")) << target->Text();
  Play("wait:20 +space wait:20 +Shift_L wait:20 -Shift_L wait:20 -space wait:20 +t +h +i -h -i -t");
  ASSERT_TRUE(TextBecomes("so jinx keys ")) << target->Text();
  Settle();
  // Vorn typed the words of the chords and took back the blank of the
  // Space that switched to Chord Mode; the rest passed.
  EXPECT_EQ(desk->Host("sent"), "sent so <BS>keys ");
  EXPECT_EQ(desk->Host("state"), "state chord on");
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Engine, ASpecialChordRunsItsActionFromTheTimer) {
  Play("+c +v +x +z wait:5 -c -v -x -z");
  // 0: the shortcut help
  EXPECT_TRUE(WaitFor([] { return desk->Host("actions") == "actions 0"; }, 5s)) << desk->Host("actions");
  Settle();
  EXPECT_EQ(target->Text(), "");
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Engine, AGermanLayoutGivesTheRightCharactersBothWays) {
  ASSERT_EQ(desk->Run({"setxkbmap", "de"}), 0);
  Settle();
  Mode("completion");
  desk->Host("chars");
  // The keys that carry y, z, ä and 1 on a German keyboard.
  Play("at:AB01 at:AD06 at:AC11 at:AE01");
  ASSERT_TRUE(TextBecomes("yzä1")) << target->Text();
  Settle();
  EXPECT_EQ(desk->Host("heard"), "heard 89+ 89- 90+ 90- 222+ 222- 49+ 49-");
  EXPECT_EQ(desk->Host("chars"), "chars yzä1");
  for (auto [place, shifted] : {std::pair{"AC11", "Ä"}, std::pair{"AE01", "!"}, std::pair{"AE03", "§"},
                                std::pair{"AB01", "Y"}})
    EXPECT_EQ(desk->Host("shifted " + std::to_string(desk->Driver().KeycodeAt(place))),
              std::string("shifted ") + shifted);
  ASSERT_EQ(desk->Host("type zyäÖß@"), "ok");
  ASSERT_TRUE(TextBecomes("yzä1zyäÖß@")) << target->Text();
  // Chords go by the characters on the keys: x z h is "yield", z k o
  // "let's" (its apostrophe is a shifted key here); ä is typed by Vorn.
  Mode("chord");
  Play("+x +at:AD06 +h -x -at:AD06 -h wait:20 +at:AD06 +k +o -k -at:AD06 -o wait:20 at:AC11");
  EXPECT_TRUE(TextBecomes("yzä1zyäÖß@yield let's ä")) << target->Text();
  Settle();
  ASSERT_EQ(desk->Run({"setxkbmap", "us"}), 0);
  ExpectNoStuckOrStrayKeys();
}

// Chords by key position: the same places as on a US keyboard give the same
// chords on a French and a Dvorak layout; Completion Mode keeps the layout's
// characters. (x z h is "yield", z k o "let's"; a US keyboard's s key
// carries s on the French layout and o on Dvorak.)
TEST_F(X11Engine, ChordsByKeyPositionAreTheUsPlacesOnFrenchAndDvorakLayouts) {
  const struct {
    std::vector<std::string> setxkbmap;
    std::string atUsS;
  } layouts[] = {{{"setxkbmap", "-layout", "us", "-variant", "dvorak"}, "o"}, {{"setxkbmap", "fr"}, "s"}};
  std::string text;
  ASSERT_EQ(desk->Host("positions on"), "ok");
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.setxkbmap.back());
    ASSERT_EQ(desk->Run(layout.setxkbmap), 0);
    Settle();
    Mode("chord");
    desk->Host("chars");
    Play("+at:AB02 +at:AB01 +at:AC06 -at:AB02 -at:AB01 -at:AC06 wait:20 "
         "+at:AB01 +at:AC08 +at:AD09 -at:AC08 -at:AB01 -at:AD09 wait:20");
    text += "yield let's ";
    EXPECT_TRUE(TextBecomes(text)) << target->Text();
    EXPECT_EQ(desk->Host("chars"), "chars xzhzko");
    Mode("completion");
    Play("at:AC02 wait:20");
    EXPECT_TRUE(TextBecomes(text + layout.atUsS)) << target->Text();
    EXPECT_EQ(desk->Host("chars"), "chars " + layout.atUsS);
    Play("tap:BackSpace wait:20");
    EXPECT_TRUE(TextBecomes(text)) << target->Text();
    Settle();
  }
  ASSERT_EQ(desk->Host("positions off"), "ok");
  ASSERT_EQ(desk->Run({"setxkbmap", "us"}), 0);
  ExpectNoStuckOrStrayKeys();
}

}  // namespace
}  // namespace vorn::e2e
