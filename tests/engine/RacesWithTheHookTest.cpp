// Keys the hook judged before the engine processed a mode change queued
// ahead of them: the application must end up with what it would hold had
// the engine caught up between the keys. And keys that carry their own
// case must keep it when the engine replays them.
#include <functional>

#include "EngineFixture.h"

namespace vorn {
namespace {

using RacesWithTheHook = EngineFixture;

struct TRaceCase {
  const char* name;
  bool startInChordMode;
  std::function<void(THeadlessEngine&)> change;  // the events that change the mode
  char16_t key;                                  // the key right behind them
};

void Tap(THeadlessEngine& h, uint16_t v) {
  h.KeyEvent(0, true, v);
  h.KeyEvent(0, false, v);
}

void CtrlTap(THeadlessEngine& h) { Tap(h, vk::LControl); }

void ShiftSpace(THeadlessEngine& h) {
  h.KeyEvent(0, true, vk::LShift);
  h.KeyEvent(' ', true);
  h.KeyEvent(' ', false);
  h.KeyEvent(0, false, vk::LShift);
}

// e, q, o and p together: no chord, so Chord Mode falls back.
void MissChord(THeadlessEngine& h) {
  for (char16_t c : u"eqop")
    if (c) h.KeyEvent(c, true);
  for (char16_t c : u"eqop")
    if (c) h.KeyEvent(c, false);
}

void PrintTo(const TRaceCase& c, std::ostream* os) { *os << c.name; }

class RaceTable : public EngineFixture, public ::testing::WithParamInterface<TRaceCase> {
protected:
  // Types "so ", then the change and the key, then a blank; with race set
  // the engine sees the change only once the key is queued behind it.
  std::string Run(bool race) {
    Start();
    const TRaceCase& c = GetParam();
    Type("so ");
    if (c.startInChordMode) ChordMode();
    c.change(*h);
    if (!race) Ticks(12);
    h->KeyEvent(c.key, true);
    h->KeyEvent(c.key, false);
    Ticks(12);
    Down('z');  // a letter after it all, as a person goes on typing
    Up('z');
    Ticks(12);
    return app();
  }
};

TEST_P(RaceTable, NothingIsLostOrDoubled) {
  const std::string caughtUp = Run(false);
  const std::string raced = Run(true);
  EXPECT_EQ(raced, caughtUp);
}

INSTANTIATE_TEST_SUITE_P(
    , RaceTable,
    ::testing::Values(TRaceCase{"LetterAfterCtrlTap", false, CtrlTap, 'w'},
                      TRaceCase{"SpaceAfterCtrlTap", false, CtrlTap, ' '},
                      TRaceCase{"EnterAfterCtrlTap", false, CtrlTap, '\r'},
                      TRaceCase{"BackspaceAfterCtrlTap", false, CtrlTap, '\b'},
                      TRaceCase{"LetterAfterModeToggle", false, ShiftSpace, 'w'},
                      TRaceCase{"SpaceAfterModeToggle", false, ShiftSpace, ' '},
                      TRaceCase{"EnterAfterModeToggle", false, ShiftSpace, '\r'},
                      TRaceCase{"BackspaceAfterModeToggle", false, ShiftSpace, '\b'},
                      TRaceCase{"LetterAfterToggleBack", true, ShiftSpace, 'w'},
                      TRaceCase{"BackspaceAfterToggleBack", true, ShiftSpace, '\b'},
                      TRaceCase{"LetterAfterFallBack", true, MissChord, 'w'},
                      TRaceCase{"SpaceAfterFallBack", true, MissChord, ' '},
                      TRaceCase{"EnterAfterFallBack", true, MissChord, '\r'},
                      TRaceCase{"BackspaceAfterFallBack", true, MissChord, '\b'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RacesWithTheHook, AFallBackFollowsTheMissedKeysWithTheirOwnCase) {
  ChordMode();
  DownVk(vk::LShift);
  for (char c : std::string("eqop")) Down(static_cast<unsigned char>(c));
  for (char c : std::string("eqop")) Up(static_cast<unsigned char>(c));
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(app(), "EQOP");
  EXPECT_EQ(engine().State().currentWord, "EQOP");
  UpVk(vk::LShift);
}

}  // namespace
}  // namespace vorn
