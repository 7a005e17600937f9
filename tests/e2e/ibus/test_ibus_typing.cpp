// Typing through IBus with vorn as the engine: chords land in a GTK field
// as their words, plain keys in Completion Mode land once, a German layout
// gives its own characters.
#include <fstream>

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

TEST_F(IBusTyping, AChordInChordModeLandsAsItsWordInEveryReleaseOrder) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  Keys().Play(ShiftSpace);
  Keys().Play(WithoutChord);
  EXPECT_TRUE(TypedBecomes("Without ")) << "the field has \"" << Typed() << "\"; vorn said: " << VornSaid();
  std::string typed = "Without ";
  for (const char* release : {"-o -h -t -i -w", "-t -o -w -h -i"}) {
    Keys().Play(std::string("wait:200 +w +i +t +h +o ") + release);
    typed += "without ";
    EXPECT_TRUE(TypedBecomes(typed)) << release << ": the field has \"" << Typed() << "\"";
  }
  EXPECT_EQ(VornSaid().find("Wayland session"), std::string::npos)
      << "no notice that only X11 applications are within reach: " << VornSaid();
}

TEST_F(IBusTyping, PlainKeysInCompletionModeLandOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play("type:hello");
  EXPECT_TRUE(TypedSettlesAs("hello"));
}

TEST_F(IBusTyping, SpaceTakesTheOfferInCompletionMode) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\n";
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  // The word after the focus came is not followed (the caret may have
  // moved); the next one is.
  Keys().Play("type:so tap:space wait:300 type:becau wait:300 tap:space");
  EXPECT_TRUE(TypedSettlesAs("so because "));
}

// Keys Completion Mode changes are kept and typed as their final text:
// none reaches the field to be taken back later, when GTK may not have
// applied it yet. The word after the focus came is not followed; the next
// ones are.
struct TEditedKeysCase {
  const char* name;
  const char* keys;
  const char* expected;
};

class IBusEditedKeys : public IBusDesk, public ::testing::WithParamInterface<TEditedKeysCase> {};

TEST_P(IBusEditedKeys, LandAsTheirFinalText) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\n[Advanced]\nFixCase=True\n";
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(GetParam().keys);
  EXPECT_TRUE(TypedSettlesAs(GetParam().expected)) << "vorn said: " << VornSaid();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IBusEditedKeys,
    ::testing::Values(
        // The offer "because" shows when Space comes; the next word's keys
        // follow the Space at once.
        TEditedKeysCase{"KeysRightAfterTheSpaceThatTakesTheOffer",
                        "type:so tap:space wait:300 type:becau wait:300 tap:space type:it", "so because it"},
        // The full stop at a typist's pace after the word's letters.
        TEditedKeysCase{"CapitalAtASentenceStart",
                        "type:so tap:space wait:300 type:it wait:100 tap:period wait:300 type:the", "so it. The"},
        // The full stop right behind a letter GTK has not applied yet: what
        // the engine types for it waits for that letter.
        TEditedKeysCase{"FullStopRightBehindALetterLetThrough",
                        "type:so tap:space wait:300 type:it tap:period wait:300 type:the", "so it. The"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IBusTyping, ShiftSpaceSwitchesBetweenChordAndCompletionMode) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  Keys().Play(std::string(ShiftSpace) + " " + WithoutChord);
  ASSERT_TRUE(TypedBecomes("Without ")) << Typed();
  // Back in Completion Mode three keys together are mere letters (four
  // or more would be a chord there too).
  Keys().Play(std::string("wait:200 ") + ShiftSpace + " wait:200 +t +h +e -t -h -e");
  EXPECT_TRUE(TypedSettlesAs("Without the"));
}

// The Space of Shift+Space is the engine's from the start: none reaches the
// field to be taken back later, when GTK may not have applied it yet.
TEST_F(IBusTyping, ShiftSpaceOnAnEmptyFieldLeavesNoSpace) {
  // The words as typed: no capital at the sentence's start.
  std::ofstream(ConfigFile("options.ini")) << "[Advanced]\nFixCase=False\n";
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  // Into Chord Mode and back, then plain words.
  Keys().Play(std::string(ShiftSpace) + " " + ShiftSpace + " type:and tap:space type:the");
  EXPECT_TRUE(TypedSettlesAs("and the")) << "vorn said: " << VornSaid();
}

// The layout's own characters, whatever the key's place: chords go by them
// (y with o is "you"), a letter no US key carries is typed by vorn in Chord
// Mode and passed in Completion Mode.
TEST_F(IBusTyping, AGermanLayoutGivesItsCharactersInBothModes) {
  ASSERT_EQ(SetLayout({"de"}), 0);
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  Keys().Play(Settle);
  Keys().Play(ShiftSpace);
  // The key that carries y on a German keyboard with o; then the key of ä.
  Keys().Play("wait:200 +at:AB01 +o -at:AB01 -o wait:200 at:AC11");
  EXPECT_TRUE(TypedBecomes("You ä")) << "the field has \"" << Typed() << "\"; vorn said: " << VornSaid();
  // The keys that carry y, z, ä and 1 on a German keyboard.
  Keys().Play(std::string("wait:200 ") + ShiftSpace + " at:AB01 at:AD06 at:AC11 at:AE01");
  EXPECT_TRUE(TypedSettlesAs("You äyzä1"));
  EXPECT_EQ(SetLayout({"us"}), 0);
}

}  // namespace
}  // namespace vorn::e2e
