// Text with characters no key of the layout carries: typed through spare
// keycodes, it arrives exactly, whatever the number of such characters, the
// Caps Lock state or a layout loaded meanwhile.
// First: the X11 headers define names GoogleTest uses.
#include "E2eFixture.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <vector>

namespace vorn::e2e {
namespace {

using namespace std::chrono_literals;

using X11SpareKeys = E2eTest;

// Forty lower-case letters a US layout lacks, each with its own keysym.
const std::string FortyCyrillic = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяіїєґђјљ";
const std::string TwentyGreek = "αβγδεζηθικλμνξοπρστυ";

struct TSpareCase {
  const char* name;
  std::vector<std::string> sends;  // one after the other, without a pause
};

class X11SpareText : public E2eTest, public ::testing::WithParamInterface<TSpareCase> {};

TEST_P(X11SpareText, ArrivesExactly) {
  std::string expected;
  for (const std::string& text : GetParam().sends) {
    ASSERT_EQ(desk->Host("type " + text), "ok");
    expected += text;
  }
  EXPECT_TRUE(TextBecomes(expected)) << target->Text();
  ExpectNoStuckOrStrayKeys();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, X11SpareText,
    ::testing::Values(TSpareCase{"FortyDistinctLettersInOneText", {FortyCyrillic + " ЖЁ Ђ"}},
                      TSpareCase{"TwoSendsBackToBack", {"абвгдеёжзийклмнопрст", TwentyGreek}}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal applies Caps Lock to what a key gives as an application does
// (the test target shows the keysym only). On a French keyboard é has a key
// whose type leaves Caps Lock to the application.
class X11CapsLockText : public E2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(X11CapsLockText, KeepsItsCaseInATerminal) {
  ASSERT_EQ(desk->Run({"setxkbmap", GetParam()}), 0);
  const std::string file = desk->Folder() + "/caps.txt";
  TChildProcess terminal = desk->LaunchTerminal(file);
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Terminal"; }, 10s));
  const auto contents = [&] { return TE2eDesk::TerminalText(file); };
  Play("tap:Caps_Lock");
  desk->Host("sync");
  ASSERT_EQ(desk->Host("caps"), "caps 1");
  for (const char* text : {"é", "É", "жЖ ab"}) EXPECT_EQ(desk->Host(std::string("type ") + text), "ok");
  EXPECT_TRUE(WaitFor([&] { return contents() == "éÉжЖ ab"; }, 5s)) << contents();
  Play("tap:Caps_Lock");
  ASSERT_EQ(desk->Run({"setxkbmap", "us"}), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11CapsLockText, ::testing::Values("us", "fr"));

// The keysym a keycode gives without modifiers in the first group.
KeySym KeysymOf(::Display* dpy, unsigned keycode) { return XkbKeycodeToKeysym(dpy, KeyCode(keycode), 0, 0); }

TEST_F(X11SpareKeys, ALayoutThatGivesASpareKeyASymbolKeepsIt) {
  ::Display* dpy = desk->Driver().Connection();
  // AB11 (a Japanese key) carries nothing on a US layout and a slash on a Brazilian one.
  const unsigned ab11 = desk->Driver().KeycodeAt("AB11");
  ASSERT_EQ(KeysymOf(dpy, ab11), NoSymbol);
  ASSERT_EQ(desk->Host("type " + FortyCyrillic), "ok");  // every spare has been lent
  ASSERT_TRUE(TextBecomes(FortyCyrillic)) << target->Text();

  ASSERT_EQ(desk->Run({"setxkbmap", "br"}), 0);
  Play("tap:Shift_L");  // the core keyboard takes the new layout from the keyboard in use
  Settle();
  ASSERT_EQ(KeysymOf(dpy, ab11), XK_slash);
  ASSERT_EQ(desk->Host("type /" + FortyCyrillic), "ok");
  EXPECT_TRUE(TextBecomes(FortyCyrillic + "/" + FortyCyrillic)) << target->Text();
  EXPECT_EQ(KeysymOf(dpy, ab11), XK_slash) << "a key of the layout was lent as a spare";
  desk->Host("quit");
  desk->HostProcess().Wait();
  EXPECT_EQ(KeysymOf(dpy, ab11), XK_slash) << "a key of the layout was cleared at exit";
  ASSERT_EQ(desk->Run({"setxkbmap", "us"}), 0);
  Play("tap:Shift_L");
}

TEST_F(X11SpareKeys, ACharacterNoKeyCanTypeIsReportedNotDropped) {
  ::Display* dpy = desk->Driver().Connection();
  int minKc = 0, maxKc = 0;
  XDisplayKeycodes(dpy, &minKc, &maxKc);
  // A layout that leaves no key free.
  std::vector<unsigned> filled;
  for (int kc = minKc; kc <= maxKc; ++kc) {
    int perKeycode = 0;
    KeySym* syms = XGetKeyboardMapping(dpy, KeyCode(kc), 1, &perKeycode);
    bool empty = true;
    for (int i = 0; i < perKeycode; ++i) empty = empty && syms[i] == NoSymbol;
    XFree(syms);
    if (!empty) continue;
    KeySym f35 = XK_F35;
    XChangeKeyboardMapping(dpy, kc, 1, &f35, 1);
    filled.push_back(unsigned(kc));
  }
  XSync(dpy, False);
  Settle();
  EXPECT_EQ(desk->Host("type aжb"), "missing ж");
  EXPECT_TRUE(TextBecomes("ab")) << target->Text();
  for (unsigned kc : filled) {
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(dpy, int(kc), 1, &none, 1);
  }
  XSync(dpy, False);
  Settle();
  EXPECT_EQ(desk->Host("type ж"), "ok");
  EXPECT_TRUE(TextBecomes("abж")) << target->Text();
}

}  // namespace
}  // namespace vorn::e2e
