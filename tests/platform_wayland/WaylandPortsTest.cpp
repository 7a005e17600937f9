// The engine's side of the input method: its text, its offers and its
// questions reach the session (run at once here, as its thread would).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/InputMethodSession.h"
#include "platform/wayland/WaylandHint.h"
#include "platform/wayland/WaylandPorts.h"

namespace vorn {
namespace {

// Keeps only the committed edits and ignores every other request.
class TEdits : public IInputMethodRequests {
public:
  std::vector<TFieldEdit> edits;
  void GrabKeyboard() override {}
  void UploadKeymap(const std::string&) override {}
  void SendKey(uint32_t, uint32_t, bool) override {}
  void SendModifiers(const TGrabModifiers&) override {}
  void CommitEdit(const TFieldEdit& edit, uint32_t) override { edits.push_back(edit); }
};

class WaylandPorts : public ::testing::Test, public IImInbox {
protected:
  // Each wish runs at once against the session instead of being queued for another thread.
  void Post(TWish wish) override { wish(session, 0); }
  TInputMethodSession& Facts() override { return session; }
  void Focus(uint32_t purpose = 0) {
    session.Activate();
    session.ContentType(0, purpose);
    session.SurroundingText("", 0);
    session.Done(0);
  }
  // The preedit of the last commit, "-" when none was made.
  std::string Shown() const { return wire.edits.empty() ? "-" : wire.edits.back().preedit; }

  TKeyPipe pipe;
  TEdits wire;
  TInputMethodSession session{pipe, wire, 0};
  // The ports reach the session through this fixture. completion and prediction share one offers
  // object, which decides what the field shows.
  TWaylandTextOutput output{*this};
  TWaylandWindowQueries windows{*this};
  TWaylandOffers offers{*this};
  TWaylandHint completion{offers, TWaylandHint::EKind::Completion};
  TWaylandHint prediction{offers, TWaylandHint::EKind::Prediction};
};

TEST_F(WaylandPorts, TextWithoutAnActiveFieldIsGivenBack) {
  // SendInputText returns whatever it could not deliver: all of the text without a field, none of
  // it once a field is active.
  EXPECT_EQ(output.SendInputText("word ", false), "word ");
  Focus();
  EXPECT_EQ(output.SendInputText("word ", false), "");
  ASSERT_EQ(wire.edits.size(), 1u);
  EXPECT_EQ(wire.edits[0].insert, "word ");
}

TEST_F(WaylandPorts, EachFieldIsOneFocusChangeAndAPasswordFieldIsSecret) {
  EXPECT_FALSE(windows.CheckFocusChange());
  Focus(TInputMethodSession::PurposePassword);
  EXPECT_TRUE(windows.CheckFocusChange());
  // A focused field counts as a change once; asking again reports nothing new.
  EXPECT_FALSE(windows.CheckFocusChange());
  EXPECT_TRUE(windows.DesktopSaysPassword());
  EXPECT_EQ(windows.GetForegroundTitle(), TWaylandWindowQueries::FieldTitle);
}

struct THintCase {
  const char* name;
  eTextMode mode;
  eReplaceType type;
  const char* text;
  const char* shown;  // "-": nothing committed
};

class WaylandHints : public WaylandPorts, public ::testing::WithParamInterface<THintCase> {};

TEST_P(WaylandHints, OnlyAnOfferSpaceTakesIsShownInTheField) {
  const THintCase& c = GetParam();
  Focus();
  completion.setReplaceType(c.type);
  completion.setTextMode(c.mode);
  completion.SetText(c.text);
  // Only a completion in replace mode with RT_COMPL is committed. Press-more-keys, tip and
  // no-replacement offers commit nothing.
  EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaylandHints,
    ::testing::Values(THintCase{"Completion", TM_REPLACE, RT_COMPL, "because", "because"},
                      THintCase{"PressMoreKeys", TM_INCOMPLETE, RT_CHORD, "wit", "-"},
                      THintCase{"Tip", TM_TIP, RT_COMPL, "because", "-"},
                      THintCase{"NoReplacement", TM_REPLACE, RT_NONE, "becau", "-"}),
    [](const ::testing::TestParamInfo<THintCase>& info) { return std::string(info.param.name); });

TEST_F(WaylandPorts, TheCompletionWinsOverThePredictedWordsAndAWarningHidesTheOffer) {
  Focus();
  prediction.setReplaceType(RT_SEQ);
  prediction.setTextMode(TM_REPLACE);
  prediction.SetText("of the");
  EXPECT_EQ(Shown(), "of the");
  completion.setReplaceType(RT_COMPL);
  completion.setTextMode(TM_REPLACE);
  completion.SetText("because");
  EXPECT_EQ(Shown(), "because");
  // The warning removes the completion's offer, so the prediction shows again.
  completion.ShowWarn("Vorn OFF");
  EXPECT_EQ(Shown(), "of the");
  prediction.SetText("");
  // Clearing the last offer still commits, with an empty preedit, rather than leaving the old text
  // shown.
  EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace vorn
