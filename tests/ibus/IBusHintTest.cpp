// The hints as the desktop's input-method panel shows them: offers stay,
// messages go after a while, a newer mode is not ended by an older message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/HintLook.h"
#include "platform/ibus/IBusHint.h"
#include "platform/ibus/IBusWindowQueries.h"

namespace vorn {
namespace {

// What the panel shows in each place ("" when hidden).
class TRecordingPanel : public IIBusPanel {
public:
  // Tests read these directly, and a test may also write one to check whether a late timer clears
  // it.
  std::string auxiliary, candidates;
  void ShowHint(TIBusHintPlace place, const std::string& text) override { Slot(place) = text; }
  void HideHint(TIBusHintPlace place) override { Slot(place).clear(); }

private:
  // Any place other than Auxiliary maps to candidates.
  std::string& Slot(TIBusHintPlace place) { return place == TIBusHintPlace::Auxiliary ? auxiliary : candidates; }
};

class IBusHints : public ::testing::Test {
protected:
  // Runs what was asked to run later, as the time comes.
  void TimePasses() {
    // The queue is moved out and cleared first, so anything a callback asks to run later lands in
    // a fresh queue and waits for the next call.
    auto due = std::move(later);
    later.clear();
    for (auto& [ms, fn] : due) {
      // Only the message delay is ever asked for; an offer schedules nothing.
      EXPECT_EQ(ms, TIBusHint::MessageMs);
      fn();
    }
  }

  TRecordingPanel panel;
  TIBusWindowQueries windows;
  // Delayed calls as (milliseconds, callback); nothing here runs until TimePasses.
  std::vector<std::pair<unsigned, std::function<void()>>> later;
  // The hint's timer records instead of waiting, so each test decides when time passes.
  TRunLater runLater = [this](unsigned ms, std::function<void()> fn) { later.emplace_back(ms, std::move(fn)); };
  // Declared after panel, windows and runLater, which it holds by reference, so those are built
  // before it and destroyed after it.
  TIBusHint hint{panel, TIBusHintPlace::Auxiliary, windows, runLater};
};

TEST_F(IBusHints, AnOfferShowsWithItsTitleUntilReplacedOrCleared) {
  hint.setReplaceType(RT_COMPL);
  hint.setTextMode(TM_REPLACE);
  hint.SetText("hello");
  // An offer shows its title for the text mode and replace type, then ": " and the text.
  EXPECT_EQ(panel.auxiliary, HintTitle(TM_REPLACE, RT_COMPL) + ": hello");
  EXPECT_TRUE(later.empty()) << "an offer does not go by itself";
  // Empty text hides the place.
  hint.SetText("");
  EXPECT_EQ(panel.auxiliary, "");
}

TEST_F(IBusHints, ShortHintsShowTheTextAlone) {
  hint.setShortHints(true);
  hint.setReplaceType(RT_SEQ);
  hint.setTextMode(TM_REPLACE);
  hint.SetText("of the");
  // With short hints the title is dropped.
  EXPECT_EQ(panel.auxiliary, "of the");
}

TEST_F(IBusHints, AMessageGoesAfterAWhile) {
  // A message switches the mode to TM_WARN and asks for one delayed hide.
  hint.ShowWarn("Vorn ON");
  EXPECT_NE(panel.auxiliary.find("Vorn ON"), std::string::npos) << panel.auxiliary;
  EXPECT_EQ(hint.textMode(), TM_WARN);
  TimePasses();
  EXPECT_EQ(panel.auxiliary, "");
}

TEST_F(IBusHints, AnOlderMessageDoesNotEndANewerOffer) {
  hint.ShowAlert("Vorn cannot be enabled when entering a password");
  hint.setReplaceType(RT_COMPL);
  hint.setTextMode(TM_REPLACE);
  hint.SetText("hello");
  // The alert's queued hide fires after the offer replaced it, and the offer must stay.
  TimePasses();
  EXPECT_NE(panel.auxiliary.find("hello"), std::string::npos) << panel.auxiliary;
}

TEST_F(IBusHints, AMessageEndingAfterItsHintIsGoneTouchesNothing) {
  TRecordingPanel other;
  {
    // This hint is destroyed while its hide is still queued; the late callback must not clear text
    // shown since.
    TIBusHint gone{other, TIBusHintPlace::Candidates, windows, runLater};
    gone.ShowWarn("Vorn OFF");
    EXPECT_NE(other.candidates, "");
  }
  other.candidates = "shown since";
  TimePasses();
  EXPECT_EQ(other.candidates, "shown since");
}

TEST_F(IBusHints, ItStandsAtTheCaret) {
  windows.CursorAt(300, 220, 1, 16);
  // The position follows the caret last reported to the window queries.
  EXPECT_EQ(hint.Left(), 300);
  EXPECT_EQ(hint.Top(), 220);
}

}  // namespace
}  // namespace vorn
