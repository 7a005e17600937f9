// The input method's rules, driven without a compositor: a recorder stands
// for the wire, a real key pipe for the engine's side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/InputMethodSession.h"

namespace vorn {
namespace {

// evdev codes of a US keyboard.
constexpr uint32_t KeyW = 17, KeyI = 23, KeyT = 20, KeyA = 30, KeyShift = 42, KeyAlt = 56;

// Logs each request in call order as a short string: "keymap", "grab", "+code" or "-code" for keys
// sent on, "mods" with the depressed mask, and "commit" with the serial. The edits themselves are
// kept apart for exact comparison.
class TRecorder : public IInputMethodRequests {
public:
  std::vector<std::string> log;
  std::vector<TFieldEdit> edits;
  void GrabKeyboard() override { log.push_back("grab"); }
  void UploadKeymap(const std::string&) override { log.push_back("keymap"); }
  void SendKey(uint32_t, uint32_t code, bool pressed) override {
    log.push_back((pressed ? "+" : "-") + std::to_string(code));
  }
  void SendModifiers(const TGrabModifiers& m) override { log.push_back("mods " + std::to_string(m.depressed)); }
  void CommitEdit(const TFieldEdit& edit, uint32_t serial) override {
    edits.push_back(edit);
    log.push_back("commit " + std::to_string(serial));
  }
};

// What the pipe queued: "+17k" a press kept, "-17p" a release let through.
std::vector<std::string> Queued(TKeyPipe& pipe) {
  std::vector<std::string> out;
  TKeyPress key;
  // Next returns false once the pipe is empty, so Queued consumes what it reports, and a later
  // call shows only newer keys.
  while (pipe.Next(key))
    out.push_back((key.down ? "+" : "-") + std::to_string(key.scanCode - TWaylandKeymap::EvdevOffset) +
                  (key.swallowed ? "k" : "p"));
  return out;
}

class InputMethodSession : public ::testing::Test {
protected:
  void SetUp() override {
    // Start uploads the keymap and grabs; the log is cleared so each test sees only its own
    // traffic.
    session.Start(TWaylandKeymap::FromNames("us"));
    wire.log.clear();
  }
  void Focus(uint32_t now = 0, uint32_t purpose = 0, uint32_t hint = 0) {
    session.Activate();
    // ContentType takes the hint before the purpose, which is the reverse of Focus's own
    // parameters.
    session.ContentType(hint, purpose);
    session.SurroundingText("", 0);
    session.Done(now);
  }
  void Blur(uint32_t now = 0) {
    session.Deactivate();
    session.Done(now);
  }
  void Press(uint32_t code, uint32_t now = 0) { session.Key(now, code, true, now); }
  void Release(uint32_t code, uint32_t now = 0) { session.Key(now, code, false, now); }

  // pipe and wire are declared before session, so both exist when session is built from them.
  TKeyPipe pipe;
  TRecorder wire;
  TInputMethodSession session{pipe, wire, 0};
};

TEST_F(InputMethodSession, GrabsOnceAfterItsKeyboardHasAKeymapAndKeepsTheGrab) {
  TRecorder fresh;
  TInputMethodSession other(pipe, fresh, 0);
  other.Start(TWaylandKeymap::FromNames("us"));
  // The keymap is uploaded before the keyboard is grabbed.
  EXPECT_EQ(fresh.log, (std::vector<std::string>{"keymap", "grab"}));
  other.Start(TWaylandKeymap::FromNames("us"));
  for (int i = 0; i < 3; ++i) {
    other.Activate();
    other.Done(0);
    other.Deactivate();
    other.Done(0);
  }
  other.Keymap(TWaylandKeymap::FromNames("de")->Text());
  // A second Start and repeated focus changes add nothing; a new keymap from the seat is uploaded
  // again, but the grab is kept.
  EXPECT_EQ(fresh.log, (std::vector<std::string>{"keymap", "grab", "keymap"}));
}

TEST_F(InputMethodSession, TheSeatsKeymapGoesToVornsKeyboardOnceAndGivesTheCharacters) {
  const auto german = TWaylandKeymap::FromNames("de");
  session.Keymap(german->Text());
  session.Keymap(german->Text());
  // The same keymap text sent twice is uploaded only once.
  EXPECT_EQ(wire.log, (std::vector<std::string>{"keymap"}));
  // The key of y on a US keyboard carries z on a German one.
  EXPECT_EQ(session.CurrentKeymap()->KeyChar(0, 21 + TWaylandKeymap::EvdevOffset), u'z');
  EXPECT_EQ(session.CurrentKeymap()->KeyPlace(0, 21 + TWaylandKeymap::EvdevOffset), u'y');
}

struct TOrderCase {
  const char* name;
  bool keySentFirst;
  int doneAtMs;       // -1: the field says nothing
  // The first millisecond at which the commit must have reached the field.
  uint32_t commitAtMs;
};

class CommitOrder : public InputMethodSession, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(CommitOrder, ACommitWaitsForTheFieldsDoneAfterAKeyOrThirtyMilliseconds) {
  const TOrderCase& c = GetParam();
  Focus();
  if (c.keySentFirst) {
    Press(KeyA, 100);
    Release(KeyA, 100);
  }
  wire.log.clear();
  session.Type("and", 100);
  // Each millisecond the loop optionally sends the field's Done, then ticks. The commit must
  // appear exactly at commitAtMs: at once without a prior key, at the Done at 104, or at 130,
  // thirty ms after typing, when the field stays silent.
  for (uint32_t now = 100; now <= 140; ++now) {
    if (c.doneAtMs >= 0 && now == static_cast<uint32_t>(c.doneAtMs)) session.Done(now);
    session.Tick(now);
    const bool committed = !wire.edits.empty();
    ASSERT_EQ(committed, now >= c.commitAtMs) << "at " << now << " ms";
  }
  ASSERT_EQ(wire.edits.size(), 1u);
  EXPECT_EQ(wire.edits[0].insert, "and");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommitOrder,
    ::testing::Values(TOrderCase{"NoKeySent", false, -1, 100}, TOrderCase{"DoneAfterTheKey", true, 104, 104},
                      TOrderCase{"FieldSilent", true, -1, 130}),
    [](const ::testing::TestParamInfo<TOrderCase>& info) { return std::string(info.param.name); });

TEST_F(InputMethodSession, TakeBacksDeleteTheCharactersBytesInTheCommitThatReplacesThem) {
  Focus();
  session.SurroundingText("café", 5);
  session.Done(0);
  session.Type("\b\bfé ", 0);
  session.Type("ok\b", 0);
  ASSERT_EQ(wire.edits.size(), 3u);
  // "café" with the caret at byte 5 ends in é (2 bytes) after f (1 byte), so two backspaces delete
  // 3 bytes within the same commit that inserts "fé ".
  EXPECT_EQ(wire.edits[0], (TFieldEdit{3, "fé ", ""}));
  EXPECT_EQ(wire.edits[1], (TFieldEdit{0, "ok", ""}));
  // A backspace after text in the same call is its own commit of one deleted byte rather than a
  // trim of "ok".
  EXPECT_EQ(wire.edits[2], (TFieldEdit{1, "", ""}));
  EXPECT_EQ(std::count(wire.log.begin(), wire.log.end(), "+14"), 0) << "no Backspace key";
}

TEST_F(InputMethodSession, ABlinkOfTheFocusKeepsTheChord) {
  pipe.SetSwallowPrintable(true);
  Focus();
  Press(KeyW);
  Press(KeyI);
  Blur();
  Focus();
  Release(KeyW);
  Release(KeyI);
  // The releases after the blur and refocus are still kept with the presses, so the chord arrives
  // whole.
  EXPECT_EQ(Queued(pipe), (std::vector<std::string>{"+17k", "+23k", "-17k", "-23k"}));
  EXPECT_TRUE(wire.log.empty()) << "the field got " << wire.log.front();
}

TEST_F(InputMethodSession, KeysNotKeptGoOnWithTheirModifiersAndReleasesFollowTheirPress) {
  Focus();
  Press(KeyShift);
  session.Modifiers(TGrabModifiers{1, 0, 0, 0});
  Press(KeyA);
  pipe.SetSwallowPrintable(true);  // the engine's mind changes while a is down
  Release(KeyA);
  Press(KeyT);
  Release(KeyT);
  EXPECT_EQ(wire.log, (std::vector<std::string>{"+42", "mods 1", "+30", "-30"}));
  // The pipe sees every key. The release of a is marked kept because printables are now swallowed,
  // yet the wire still got -30 to match the press it was sent.
  EXPECT_EQ(Queued(pipe), (std::vector<std::string>{"+42p", "+30p", "-30k", "+20k", "-20k"}));
}

// heard means the engine's pipe received the key, and secret is the expected FieldSecret.
struct TPassCase {
  const char* name;
  bool active;
  uint32_t purpose, hint;
  bool altHeld;
  bool heard;
  bool secret;
};

class KeysPass : public InputMethodSession, public ::testing::WithParamInterface<TPassCase> {};

TEST_P(KeysPass, UntouchedWithoutAFieldOrWithAltAndSecretInPasswordFields) {
  const TPassCase& c = GetParam();
  pipe.SetSwallowPrintable(true);
  if (c.active) Focus(0, c.purpose, c.hint);
  if (c.altHeld) {
    Press(KeyAlt);
    session.Modifiers(TGrabModifiers{8, 0, 0, 0});
  }
  Press(KeyA);
  Release(KeyA);
  EXPECT_EQ(session.FieldSecret(), c.secret);
  const auto queued = Queued(pipe);
  // A heard key must not reach the wire, and an unheard key must pass there exactly once.
  EXPECT_EQ(!queued.empty(), c.heard);
  const bool passed = std::count(wire.log.begin(), wire.log.end(), "+30") == 1;
  EXPECT_EQ(passed, !c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysPass,
    ::testing::Values(TPassCase{"NoField", false, 0, 0, false, false, false},
                      TPassCase{"PlainField", true, 0, 0, false, true, false},
                      TPassCase{"AltHeld", true, 0, 0, true, false, false},
                      TPassCase{"PasswordPurpose", true, 8, 0, false, true, true},
                      TPassCase{"PinPurpose", true, 9, 0, false, true, true},
                      TPassCase{"SensitiveHint", true, 0, 0x80, false, true, true}),
    [](const ::testing::TestParamInfo<TPassCase>& info) { return std::string(info.param.name); });

TEST_F(InputMethodSession, KeysTheEngineDoesNotTakeAreSentOnInOrderAfterFourHundredMilliseconds) {
  pipe.SetSwallowPrintable(true);
  Focus();
  Press(KeyW, 10);
  Release(KeyW, 20);
  Press(KeyI, 30);
  // The wake falls due at 30 + 371 = 401 ms. Tick at 400 sends nothing, while Tick at 401 sends
  // the three held events in their original order.
  EXPECT_EQ(session.WakeInMs(30), 371);
  session.Tick(400);
  EXPECT_TRUE(wire.log.empty());
  session.Tick(401);
  EXPECT_EQ(wire.log, (std::vector<std::string>{"+17", "-17", "+23"}));
  EXPECT_TRUE(session.TakeLetGo());
  Release(KeyI, 410);
  Press(KeyT, 420);
  // Once the keys are let go, later keys go straight to the field until the engine answers again.
  EXPECT_EQ(wire.log, (std::vector<std::string>{"+17", "-17", "+23", "-23", "+20"}));
  EXPECT_TRUE(Queued(pipe).empty()) << "nobody answers: the engine hears nothing";
  // It answers again: keys go to it.
  session.EngineAnswers(500);
  Press(KeyA, 510);
  EXPECT_EQ(Queued(pipe), (std::vector<std::string>{"+30k"}));
}

TEST_F(InputMethodSession, AKeptKeyHeldRepeatsAtTheGrabsRate) {
  pipe.SetSwallowPrintable(true);
  Focus();
  // A rate of 20 per second is a 50 ms step after a 500 ms delay.
  session.RepeatInfo(20, 500);
  Press(KeyA, 0);
  for (uint32_t now = 0; now <= 620; now += 10) {
    // Answering every 10 ms keeps the four-hundred-millisecond let-go from firing, so the held key
    // stays with the engine.
    session.EngineAnswers(now);
    session.Tick(now);
  }
  Release(KeyA, 620);
  // At 500 and then every 50 ms: 500, 550, 600.
  EXPECT_EQ(Queued(pipe), (std::vector<std::string>{"+30k", "+30k", "+30k", "+30k", "-30k"}));
  EXPECT_TRUE(wire.log.empty());
}

TEST_F(InputMethodSession, TheOfferShowsAfterTheCaretAsPreeditWithoutWhatIsTyped) {
  Focus();
  session.SurroundingText("so becau", 8);
  session.Done(0);
  session.ShowOffer("because", 0);
  ASSERT_EQ(wire.edits.size(), 1u);
  // Five bytes of "because" are already typed before the caret, so only "se" is shown as preedit.
  EXPECT_EQ(wire.edits[0], (TFieldEdit{0, "", "se"}));
  // Taken: the word replaces what was typed, and the offer goes with it.
  session.Type("\b\b\b\b\bbecause ", 0);
  session.ShowOffer("", 0);
  ASSERT_EQ(wire.edits.size(), 2u);
  // The typing and the cleared offer together yield one more commit, which deletes the 5 typed
  // bytes and leaves no preedit.
  EXPECT_EQ(wire.edits[1], (TFieldEdit{5, "because ", ""}));
}

}  // namespace
}  // namespace vorn
