// vorn as sway's input method: chords and plain keys land in a GTK field as
// on X11, the offer shows inline before Space takes it, other layouts work.
#include "SwayDesk.h"
#include "SwayExpect.h"
#include "SwayScripts.h"
#include "XvfbSession.h"

namespace vorn::e2e {
namespace {

class SwayTyping : public ::testing::Test {
protected:
  // vorn up and the field focused.
  void Start(const std::string& options = "") {
    ASSERT_NO_THROW(desk.StartVorn({}, options));
    ASSERT_NO_THROW(desk.OpenWindow());
  }
  TSwayDesk desk;
};

TEST_F(SwayTyping, AChordInChordModeLandsAsItsWordInEveryReleaseOrder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  desk.Keys(Settle);
  desk.Keys(ShiftSpace);
  desk.Keys(WithoutChord);
  EXPECT_TRUE(desk.TypedBecomes("Without ")) << "the field has \"" << desk.Typed() << "\"; vorn said: " << desk.VornSaid();
  std::string typed = "Without ";
  for (const char* release : {"-o -h -t -i -w", "-t -o -w -h -i"}) {
    desk.Keys(std::string("wait:200 +w +i +t +h +o ") + release);
    typed += "without ";
    EXPECT_TRUE(desk.TypedBecomes(typed)) << release << ": the field has \"" << desk.Typed() << "\"";
  }
}

TEST_F(SwayTyping, PlainKeysInCompletionModeLandOnceAndInOrder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  desk.Keys("type:hello tap:space type:there");
  EXPECT_TRUE(TypedSettlesAs(desk, "hello there"));
}

// The offer is the field's preedit, drawn after the caret, never its text
// until Space takes it. The screenshot shows it underlined in the field.
TEST_F(SwayTyping, SpaceTakesTheOfferShownInlineFirst) {
  ASSERT_NO_FATAL_FAILURE(Start(CompletionOn));
  // The word after the focus came is not followed (the caret may have
  // moved); the next one is.
  desk.Keys("type:so tap:space wait:300 type:becau");
  ASSERT_TRUE(WaitFor([&] { return desk.Preedit() == "se"; }, 5s))
      << "preedit \"" << desk.Preedit() << "\", text \"" << desk.Typed() << "\"; vorn said: " << desk.VornSaid();
  EXPECT_EQ(desk.Typed(), "so becau");
  desk.Sway().Screenshot(VORN_SWAY_SCREENSHOT);
  desk.Keys("wait:300 tap:space");
  EXPECT_TRUE(TypedSettlesAs(desk, "so because "));
  EXPECT_EQ(desk.Preedit(), "");
}

TEST_F(SwayTyping, ShiftSpaceSwitchesBetweenChordAndCompletionModeWithoutAStraySpace) {
  ASSERT_NO_FATAL_FAILURE(Start());
  desk.Keys(Settle);
  desk.Keys(std::string(ShiftSpace) + " " + WithoutChord);
  ASSERT_TRUE(desk.TypedBecomes("Without ")) << desk.Typed();
  // Back in Completion Mode three keys together are mere letters.
  desk.Keys(std::string("wait:200 ") + ShiftSpace + " wait:200 +t +h +e -t -h -e");
  EXPECT_TRUE(TypedSettlesAs(desk, "Without the"));
}

// The layout's own characters, whatever the key's place: chords go by them
// (y with o is "you"), a letter no US key carries is typed by vorn in Chord
// Mode and passed in Completion Mode.
TEST(SwayLayouts, AGermanLayoutGivesItsCharactersInBothModes) {
  TSwayDesk desk("de");
  ASSERT_NO_THROW(desk.StartVorn());
  ASSERT_NO_THROW(desk.OpenWindow());
  desk.Keys(Settle);
  desk.Keys(ShiftSpace);
  desk.Keys("wait:200 +at:AB01 +o -at:AB01 -o wait:200 at:AC11");
  EXPECT_TRUE(desk.TypedBecomes("You ä")) << "the field has \"" << desk.Typed() << "\"; vorn said: " << desk.VornSaid();
  desk.Keys(std::string("wait:200 ") + ShiftSpace + " at:AB01 at:AD06 at:AC11 at:AE01");
  EXPECT_TRUE(TypedSettlesAs(desk, "You äyzä1"));
}

}  // namespace
}  // namespace vorn::e2e
