// Characters beyond ASCII from the keyboard's layout: accented letters go on
// with the word, other characters end it, and none of them overtakes the
// word of a chord still pending.
#include "EngineFixture.h"
#include "session/UsKeyLayout.h"

namespace vorn {
namespace {

// A US keyboard with four more keys.
constexpr uint16_t kIDiaeresisKey = 0xE2, kDegreeKey = 0xE3, kTimesKey = 0xE4, kShchaKey = 0xE5;

char16_t WithExtraKeys(uint16_t v, uint32_t scanCode) {
  switch (v) {
    case kIDiaeresisKey: return u'\u00ef';  // a letter of Latin-1
    case kDegreeKey: return u'\u00b0';      // a sign of Latin-1
    case kTimesKey: return u'\u00d7';       // a sign among its letters
    case kShchaKey: return u'\u0449';       // beyond Latin-1
    default: return UsKeyChar(v, scanCode);
  }
}

class LayoutCharacters : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    h->UseLayout(WithExtraKeys);
  }
};

struct TWordCase {
  const char* typed;
  const char* expected;
};

class AccentsInCompletionMode : public LayoutCharacters, public ::testing::WithParamInterface<TWordCase> {};

TEST_P(AccentsInCompletionMode, ApplicationHolds) {
  h->replacer.AddWordDic("na\u00efve");
  h->replacer.AddWordDic("name");
  Type(GetParam().typed);
  EXPECT_EQ(app(), GetParam().expected) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(, AccentsInCompletionMode,
                         ::testing::Values(TWordCase{"na\u00ef ", "na\u00efve "},  // the letter goes on with the word
                                           TWordCase{"hel\u00b0", "hello\u00b0"},    // a sign ends it
                                           TWordCase{"hel\u00d7", "hello\u00d7"}));

TEST_F(LayoutCharacters, AChordPendingIsTypedBeforeACharacterThatIsNoChordKey) {
  for (const char* typed : {"\u00ef", "\u0449", "\u00b0"}) {
    Start();
    h->UseLayout(WithExtraKeys);
    ChordMode();
    Chord("w");  // a prefix: the word waits
    Type(typed);
    EXPECT_EQ(app(), std::string("the ") + typed) << typed;
  }
}

// When the key that ends a chord held as a prefix makes it the misschord
// Chord Mode gives up on, the keys the chord swallowed come first.
TEST_F(LayoutCharacters, AMisschordEndedByACharacterThatIsNoChordKeyIsTypedBeforeIt) {
  for (const char* typed : {"1", "\u00ef", "\u0449", "\u00b0"}) {
    Start();
    h->UseLayout(WithExtraKeys);
    ChordMode();
    Chord("ak");  // a prefix only
    Type(typed);
    EXPECT_FALSE(engine().State().chordMode) << typed;
    EXPECT_EQ(app(), std::string("ak") + typed) << typed;
  }
}

}  // namespace
}  // namespace vorn
