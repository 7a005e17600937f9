// The keys IBus asks about, through the real key pipe: what is queued, what
// is kept from the application, and the layout learnt from the keys.
#include <gtest/gtest.h>
#include <ibus.h>

#include <optional>
#include <vector>

#include "keys/KeyPipe.h"
#include "keys/VirtualKeys.h"
#include "platform/ibus/IBusKeyIntake.h"

namespace vorn {
namespace {

// evdev codes of a few keys.
constexpr uint32_t EvdevQ = 16, EvdevA = 30, EvdevC = 46, Evdev1 = 2, EvdevSpace = 57, EvdevCaps = 58,
                   EvdevLeftAlt = 56, EvdevLeftCtrl = 29;
// X keycodes are the evdev codes plus 8; the queued keys carry that number as their scan code.
constexpr uint32_t XKeycodeA = EvdevA + 8;

class IBusKeys : public ::testing::Test {
protected:
  // The pipe asks the intake about the layout; the destructor clears that link before the members
  // go, and intake, declared after pipe, is destroyed first.
  IBusKeys() { pipe.UseLayout(&intake); }
  ~IBusKeys() override { pipe.UseLayout(nullptr); }

  // One key event: the keys the pipe queued for it.
  std::vector<TKeyPress> HearAll(uint32_t keyval, uint32_t evdev, uint32_t state, bool* kept = nullptr) {
    // True when the key is kept from the application.
    const bool swallow = intake.KeyEvent(keyval, evdev, state);
    if (kept) *kept = swallow;
    std::vector<TKeyPress> keys;
    // One event can queue several keys, such as the releases of modifiers let go elsewhere before
    // the key itself.
    for (TKeyPress key; pipe.Next(key);) keys.push_back(key);
    if (!keys.empty()) {
      // Only the last key queued carries the swallow flag that is checked against the answer.
      EXPECT_EQ(keys.back().swallowed, swallow) << "the answer to IBus is the pipe's";
    }
    return keys;
  }
  // The same for an event that queues one key at most.
  std::optional<TKeyPress> Hear(uint32_t keyval, uint32_t evdev, uint32_t state, bool* kept = nullptr) {
    const std::vector<TKeyPress> keys = HearAll(keyval, evdev, state, kept);
    // Hear expects one key or none and hands back the last.
    EXPECT_LE(keys.size(), 1u);
    if (keys.empty()) return std::nullopt;
    return keys.back();
  }

  TKeyPipe pipe;
  // Built after pipe, which it feeds.
  TIBusKeyIntake intake{pipe};
};

// One IBus event and the key the pipe should queue: virtual-key number, character and press or
// release.
struct TKeyCase {
  const char* what;
  uint32_t keyval, evdev, state;
  uint16_t vk;
  char16_t ch;
  bool down;
};

class IBusKeyOfEvent : public IBusKeys, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(IBusKeyOfEvent, QueuesTheKeyOfItsPlaceAndCharacter) {
  const TKeyCase& c = GetParam();
  const auto key = Hear(c.keyval, c.evdev, c.state);
  ASSERT_TRUE(key) << c.what;
  EXPECT_EQ(key->vk, c.vk) << c.what;
  EXPECT_EQ(key->ch, c.ch) << c.what;
  EXPECT_EQ(key->down, c.down) << c.what;
  EXPECT_EQ(key->scanCode, c.evdev + 8) << c.what;
}

// Shift and Caps Lock leave ch as the lowercase letter, and letters take their uppercase ASCII as
// the virtual-key number whatever their place.
INSTANTIATE_TEST_SUITE_P(
    Keys, IBusKeyOfEvent,
    ::testing::Values(TKeyCase{"a", IBUS_KEY_a, EvdevA, 0, 'A', u'a', true},
                      TKeyCase{"a let go", IBUS_KEY_a, EvdevA, IBUS_RELEASE_MASK, 'A', u'a', false},
                      TKeyCase{"Shift+a", IBUS_KEY_A, EvdevA, IBUS_SHIFT_MASK, 'A', u'a', true},
                      TKeyCase{"a with Caps Lock", IBUS_KEY_A, EvdevA, IBUS_LOCK_MASK, 'A', u'a', true},
                      // AZERTY: the letter, not the place, numbers the key
                      TKeyCase{"a where US has q", IBUS_KEY_a, EvdevQ, 0, 'A', u'a', true},
                      // first seen shifted: the US character of the place until seen without
                      TKeyCase{"Shift+1 first", IBUS_KEY_exclam, Evdev1, IBUS_SHIFT_MASK, '1', u'1', true},
                      TKeyCase{"Shift+Space first", IBUS_KEY_space, EvdevSpace, IBUS_SHIFT_MASK, vk::Space, u' ', true},
                      TKeyCase{"Caps Lock", IBUS_KEY_Caps_Lock, EvdevCaps, 0, vk::Capital, 0, true},
                      TKeyCase{"left Ctrl", IBUS_KEY_Control_L, EvdevLeftCtrl, 0, vk::LControl, 0, true}));

// By default a printable key passes; once printable keys are swallowed, both its press and its
// release are kept.
TEST_F(IBusKeys, PrintableKeysAreKeptInChordModeAndPassOtherwise) {
  bool kept = true;
  Hear(IBUS_KEY_a, EvdevA, 0, &kept);
  EXPECT_FALSE(kept);
  pipe.SetSwallowPrintable(true);
  Hear(IBUS_KEY_a, EvdevA, 0, &kept);
  EXPECT_TRUE(kept);
  Hear(IBUS_KEY_a, EvdevA, IBUS_RELEASE_MASK, &kept);
  EXPECT_TRUE(kept);
}

TEST_F(IBusKeys, KeysTypedWithCtrlPass) {
  pipe.SetSwallowPrintable(true);
  Hear(IBUS_KEY_Control_L, EvdevLeftCtrl, 0);
  bool kept = true;
  // The Ctrl press was seen in this focus, so Ctrl+C is queued for the engine yet passes to the
  // application.
  EXPECT_TRUE(Hear(IBUS_KEY_c, EvdevC, IBUS_CONTROL_MASK, &kept)) << "the engine hears it: a Ctrl tap is no tap after it";
  EXPECT_FALSE(kept) << "Ctrl+C is the application's";
}

TEST_F(IBusKeys, KeysTypedWithACtrlHeldBeforeTheFocusCameNeverReachTheEngine) {
  pipe.SetSwallowPrintable(true);
  bool kept = true;
  // The Ctrl mask shows but no Ctrl press was heard, so nothing is queued and the key passes.
  EXPECT_FALSE(Hear(IBUS_KEY_c, EvdevC, IBUS_CONTROL_MASK, &kept));
  EXPECT_FALSE(kept);
}

TEST_F(IBusKeys, AShiftOrCtrlLetGoElsewhereIsLetGoForTheEngine) {
  // Shift and right Ctrl go down; the next event's state of 0 shows both released, so their two
  // releases are queued before 'A'.
  Hear(IBUS_KEY_Shift_L, 42, 0);
  Hear(IBUS_KEY_Control_R, 97, IBUS_SHIFT_MASK);
  // Both went up while another window had the focus.
  const std::vector<TKeyPress> keys = HearAll(IBUS_KEY_a, EvdevA, 0);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].vk, vk::LShift);
  EXPECT_FALSE(keys[0].down);
  EXPECT_EQ(keys[1].vk, vk::RControl);
  EXPECT_FALSE(keys[1].down);
  EXPECT_EQ(keys[2].vk, 'A');
  // Still held: nothing is let go.
  Hear(IBUS_KEY_Shift_L, 42, 0);
  EXPECT_EQ(HearAll(IBUS_KEY_A, EvdevA, IBUS_SHIFT_MASK).size(), 1u);
}

// Alt, Super and the level-3 shift, their releases and keys typed with their masks queue nothing
// and pass, even with printable keys swallowed.
TEST_F(IBusKeys, AltAndSuperAndEverythingTypedWithThemNeverReachTheEngine) {
  pipe.SetSwallowPrintable(true);
  struct TEvent {
    uint32_t keyval, evdev, state;
  };
  const TEvent events[] = {
      {IBUS_KEY_Alt_L, EvdevLeftAlt, 0},      {IBUS_KEY_a, EvdevA, IBUS_MOD1_MASK},
      {IBUS_KEY_Alt_L, EvdevLeftAlt, IBUS_MOD1_MASK | IBUS_RELEASE_MASK},
      {IBUS_KEY_Super_L, 125, 0},             {IBUS_KEY_a, EvdevA, IBUS_MOD4_MASK | IBUS_SUPER_MASK},
      {IBUS_KEY_ISO_Level3_Shift, 100, 0},    {IBUS_KEY_ae, EvdevA, IBUS_MOD5_MASK},
  };
  for (const TEvent& e : events) {
    bool kept = true;
    EXPECT_FALSE(Hear(e.keyval, e.evdev, e.state, &kept)) << e.keyval;
    EXPECT_FALSE(kept) << e.keyval;
  }
}

TEST_F(IBusKeys, TheLayoutIsLearntFromTheKeysAsTheyCome) {
  // French AZERTY: the 1 key gives & alone and 1 with Shift.
  Hear(IBUS_KEY_1, Evdev1, IBUS_SHIFT_MASK);
  auto key = Hear(IBUS_KEY_ampersand, Evdev1, 0);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, u'&');
  EXPECT_EQ(intake.ShiftedChar(*key), u'1');
  // Shift+A on the evdev Q place: ch 'a', shifted 'A', and its US place 'q'.
  key = Hear(IBUS_KEY_A, EvdevQ, IBUS_SHIFT_MASK);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, u'a');
  EXPECT_EQ(intake.ShiftedChar(*key), u'A');
  EXPECT_EQ(intake.KeyPlace(key->vk, key->scanCode), u'q');
}

TEST_F(IBusKeys, ChordKeysByPositionCarryTheirUsPlace) {
  pipe.SetSwallowPrintable(true);
  // With chords by position the character is that of the US place, 'q' for the key that types a.
  pipe.SetChordsByPosition(true);
  const auto key = Hear(IBUS_KEY_a, EvdevQ, 0);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, u'q');
}

TEST_F(IBusKeys, CapsLockFollowsTheStateAndItsOwnPress) {
  // The state is the one before the event: a press without the lock mask turns it on, a release
  // changes nothing, a press with the mask turns it off, and other keys report it by their mask.
  Hear(IBUS_KEY_Caps_Lock, EvdevCaps, 0);
  EXPECT_TRUE(intake.CapsLockOn()) << "the press turns it on (the state is the one before)";
  Hear(IBUS_KEY_Caps_Lock, EvdevCaps, IBUS_LOCK_MASK | IBUS_RELEASE_MASK);
  EXPECT_TRUE(intake.CapsLockOn());
  Hear(IBUS_KEY_Caps_Lock, EvdevCaps, IBUS_LOCK_MASK);
  EXPECT_FALSE(intake.CapsLockOn());
  Hear(IBUS_KEY_A, EvdevA, IBUS_LOCK_MASK);
  EXPECT_TRUE(intake.CapsLockOn()) << "a key typed with it on says so";
  Hear(IBUS_KEY_a, EvdevA, 0);
  EXPECT_FALSE(intake.CapsLockOn());
}

TEST_F(IBusKeys, KeysOutsideTheKeycodeRangeAndUnknownKeysPass) {
  pipe.SetSwallowPrintable(true);
  bool kept = true;
  // evdev 300 lies outside the keycode range; AudioMute has no virtual-key number; a keycode 1000
  // past A's gives no character.
  EXPECT_FALSE(Hear(IBUS_KEY_a, 300, 0, &kept));
  EXPECT_FALSE(kept);
  EXPECT_FALSE(Hear(IBUS_KEY_AudioMute, 113, 0, &kept)) << "a key without a virtual-key number";
  EXPECT_EQ(intake.KeyChar(0, XKeycodeA + 1000), 0);
}

}  // namespace
}  // namespace vorn
