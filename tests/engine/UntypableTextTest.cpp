// Characters the keyboard cannot type: the engine says so and does not take
// them for typed.
#include <algorithm>

#include "EngineFixture.h"
#include "common/DebugLog.h"

namespace vorn {
namespace {

class UntypableText : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ChordMode();
    LogEnabled = true;
    LogLevels = LogBit(logcat::TextSteps);
    h->tmLogTimer();
    h->log.clear();
  }
  void TearDown() override { LogEnabled = false; }
  bool Logged(const std::string& line) {
    h->tmLogTimer();
    return std::any_of(h->log.begin(), h->log.end(),
                       [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
};

TEST_F(UntypableText, IsLoggedAndShown) {
  h->output.lacking = U"e";
  Chord("thi");
  EXPECT_EQ(app(), "kys ");
  EXPECT_TRUE(Logged("SendString: no key types \"e\"")) << ::testing::PrintToString(h->log);
  EXPECT_EQ(h->hint.text, "Vorn cannot type \"e\": no key of this keyboard layout gives it");
}

TEST_F(UntypableText, AMissingBlankIsNotTakenBackBeforePunctuation) {
  h->output.lacking = U" ";
  Chord("thi");
  Chord("i");  // %COMMA% takes back the blank before it, if there is one
  EXPECT_EQ(app(), "keys,");
}

}  // namespace
}  // namespace vorn
