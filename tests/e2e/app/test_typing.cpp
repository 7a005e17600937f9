// Typing with vorn in the tray: chords into another application, the engine
// switched off and on from the keyboard, the hint popup beside the work, a
// second start that brings the first forward.
#include <fstream>

#include "VornDesk.h"
// After the tests' header: X11's macros would spoil gtest's.
#include <X11/Xatom.h>

namespace vorn::e2e {
namespace {

// The driver's steps at a typist's pace, who looks for the mode's hint
// before the first chord and for the word before the next: Shift held while
// Space is tapped (Chord Mode), and the chord of "without" (one stroke that
// begins no longer chord, so its word comes as the keys go up).
constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
constexpr const char* WithoutChord = "wait:200 +w +i +t +h +o -w -i -t -h -o";

using VornTyping = VornDesk;

TEST_F(VornTyping, StartsInTheTrayWithTheOptionsWindowHidden) {
  Start();
  EXPECT_FALSE(Shown("Vorn Options"));
  EXPECT_TRUE(Running());
}

TEST_F(VornTyping, ChordsTypeWordsIntoTheApplication) {
  // Chords of the shipped lists, typed one after another in Chord Mode; the
  // first word of the text gets its capital.
  struct TChord {
    const char* keys;
    const char* textAfter;
  };
  const TChord chords[] = {
      {WithoutChord, "Without "},
      {"wait:200 +w +o +m +a -w -o -m -a", "Without woman "},
      {"wait:200 +w +i +f +e -w -i -f -e", "Without woman wife "},
      {"wait:200 +m +a +k +g -m -a -k -g", "Without woman wife making "},
  };
  Start();
  Settle();
  Keys().Play(ShiftSpace);
  for (const TChord& c : chords) {
    Keys().Play(c.keys);
    EXPECT_TRUE(TypedBecomes(c.textAfter)) << c.keys << " gave \"" << Typed() << "\"";
  }
}

class VornOnOff : public VornDesk, public ::testing::WithParamInterface<const char*> {};

TEST_P(VornOnOff, TabWithSpaceSwitchesTheEngineOffAndOn) {
  const std::string tabSpace = GetParam();
  Start();
  Settle();
  Keys().Play(std::string(ShiftSpace) + " " + WithoutChord);
  ASSERT_TRUE(TypedBecomes("Without ")) << Typed();
  // Off: the two keys are taken back, and the chord's keys are mere letters.
  Keys().Play("wait:200 " + tabSpace + " wait:300");
  Keys().Play(WithoutChord);
  EXPECT_TRUE(TypedBecomes("Without witho")) << Typed();
  // On again, in Completion Mode: Shift with Space brings Chord Mode back.
  Keys().Play("tap:space wait:200 " + tabSpace + " wait:300");
  Keys().Play(std::string(ShiftSpace) + " " + WithoutChord);
  EXPECT_TRUE(TypedBecomes("Without witho without ")) << Typed();
}

INSTANTIATE_TEST_SUITE_P(KeyOrders, VornOnOff,
                         ::testing::Values("+Tab tap:space -Tab", "+space tap:Tab -space"));

// X11 tells the pointer's place in device pixels; on a scaled desktop
// (QT_SCALE_FACTOR, or Xft.dpi 192 in the X resources) Qt places windows in
// logical ones: the popup must still stand at the pointer.
struct TScaleCase {
  const char* name;
  const char* scaleFactor;  // QT_SCALE_FACTOR, empty for none
  const char* resources;    // the root window's X resources while vorn starts
  bool scaled;              // a device-pixel ratio of 2 results
};

class VornPopupPlace : public VornDesk, public ::testing::WithParamInterface<TScaleCase> {
protected:
  void SetResources(const std::string& text) {
    const Window root = DefaultRootWindow(dpy);
    if (text.empty())
      XDeleteProperty(dpy, root, XA_RESOURCE_MANAGER);
    else
      XChangeProperty(dpy, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    XSync(dpy, False);
  }
  void TearDown() override {
    VornDesk::TearDown();
    SetResources("");
  }
};

TEST_P(VornPopupPlace, PopupAppearsAtThePointerAndTheTargetKeepsTheFocus) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\nShowFullWords=True\n";
  SetResources(GetParam().resources);
  std::map<std::string, std::string> env;
  if (*GetParam().scaleFactor) env["QT_SCALE_FACTOR"] = GetParam().scaleFactor;
  Start({}, env);
  const Window focused = Focus(dpy);
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 300, 200);  // no caret known: the pointer
  XSync(dpy, False);
  Keys().Play("tap:Return type:the tap:space type:qu");
  ASSERT_TRUE(WaitFor([&] { return Typed().ends_with("qu"); }, 5s)) << Typed();
  ASSERT_TRUE(ShowsWithin("Vorn Tip", 5s)) << "no popup";
  const Window popup = VornWindow(dpy, "Vorn Tip");
  const TBox box = Box(dpy, popup);
  // Unscaled the popup is some 33 pixels high (a title and a text line).
  if (GetParam().scaled) EXPECT_GT(box.height, 50) << "the desktop is not scaled: the case shows nothing";
  EXPECT_NEAR(box.x, 300, 5);
  EXPECT_NEAR(box.y, 200, box.height + 5);
  XWindowAttributes a{};
  XGetWindowAttributes(dpy, popup, &a);
  EXPECT_TRUE(a.override_redirect) << "no frame, no task-bar entry";
  EXPECT_EQ(Focus(dpy), focused) << "the application being typed into keeps the keyboard focus";
}

INSTANTIATE_TEST_SUITE_P(Scales, VornPopupPlace,
                         ::testing::Values(TScaleCase{"scale1", "1", "", false}, TScaleCase{"scaleFactor2", "2", "", true},
                                           TScaleCase{"xftDpi192", "", "Xft.dpi:\t192\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VornTyping, SecondStartBringsTheFirstForwardAndEnds) {
  Start();
  TChildProcess second = StartAgain();
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_TRUE(ShowsWithin("Vorn Options", 5s));
  EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace vorn::e2e
