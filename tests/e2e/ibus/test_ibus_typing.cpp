// Typing through IBus with vorn as the engine: chords land in a GTK field
// as their words, plain keys in Completion Mode land once.
#include "IBusDesk.h"

namespace vorn::e2e {
namespace {

// Shift held while Space is tapped (Chord Mode), and the chord of "without"
// (one stroke that begins no longer chord, so its word comes as the keys go
// up), at a typist's pace.
constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
constexpr const char* WithoutChord = "wait:200 +w +i +t +h +o -w -i -t -h -o";
// A key tap for vorn to notice that the focus came to the field: it holds
// the keys of that moment back until the next ones come.
constexpr const char* Settle = "tap:Shift_R wait:200";

using IBusTyping = IBusDesk;

TEST_F(IBusTyping, AChordInChordModeLandsAsItsWord) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  Keys().Play(ShiftSpace);
  Keys().Play(WithoutChord);
  EXPECT_TRUE(TypedBecomes("Without ")) << "the field has \"" << Typed() << "\"; vorn said: " << VornSaid();
  EXPECT_EQ(VornSaid().find("Wayland session"), std::string::npos)
      << "no notice that only X11 applications are within reach: " << VornSaid();
}

TEST_F(IBusTyping, PlainKeysInCompletionModeLandOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play("type:hello");
  EXPECT_TRUE(TypedBecomes("hello")) << "the field has \"" << Typed() << "\"";
  // Nothing comes after them (a key passed and typed again would).
  Keys().Play("wait:500");
  EXPECT_EQ(Typed(), "hello");
}

TEST_F(IBusTyping, ShiftSpaceSwitchesBetweenChordAndCompletionMode) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  Keys().Play(std::string(ShiftSpace) + " " + WithoutChord);
  ASSERT_TRUE(TypedBecomes("Without ")) << Typed();
  // Back in Completion Mode the chord's keys are mere letters.
  Keys().Play(std::string("wait:200 ") + ShiftSpace + " " + WithoutChord);
  EXPECT_TRUE(TypedBecomes("Without witho")) << "the field has \"" << Typed() << "\"";
}

}  // namespace
}  // namespace vorn::e2e
