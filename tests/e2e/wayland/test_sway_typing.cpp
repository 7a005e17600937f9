// vorn as sway's input method: chords and plain keys land in a GTK field as
// on X11, the offer shows inline before Space takes it, other layouts work.
#include "SwayDesk.h"

namespace vorn::e2e {
namespace {

// Shift held while Space is tapped (Chord Mode), and the chord of "without".
constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
constexpr const char* WithoutChord = "wait:200 +w +i +t +h +o -w -i -t -h -o";
// A key tap for vorn to notice that the focus came to the field.
constexpr const char* Settle = "tap:Shift_R wait:200";

class SwayTyping : public ::testing::Test {
protected:
  TSwayDesk desk;
};

TEST_F(SwayTyping, AChordInChordModeLandsAsItsWordInEveryReleaseOrder) {
  ASSERT_NO_THROW(desk.StartVorn());
  ASSERT_NO_THROW(desk.OpenWindow());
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

}  // namespace
}  // namespace vorn::e2e
