// Text typed through IBus: committed, Backspaces deleting before the caret
// or given as keys, the keys an application takes given as keys.
#include <gtest/gtest.h>
#include <ibus.h>

#include <string>
#include <vector>

#include "platform/ibus/IBusTextOutput.h"

namespace vorn {
namespace {

// A field that writes down what it is asked to do, one line a request.
class TRecordingField : public IIBusField {
public:
  bool reachable = true;
  bool surrounding = true;
  std::vector<std::string> done;

  bool Reachable() const override { return reachable; }
  void Commit(const std::string& utf8) override { done.push_back("commit " + utf8); }
  bool DeletesBeforeCaret() const override { return surrounding; }
  void DeleteBeforeCaret(unsigned characters) override { done.push_back("delete " + std::to_string(characters)); }
  void ForwardKey(uint32_t keyval, uint32_t keycode) override {
    done.push_back("key " + std::string(ibus_keyval_name(keyval)) + " " + std::to_string(keycode));
  }
};

struct TSendCase {
  const char* text;
  bool surrounding;
  std::vector<std::string> done;
};

class IBusTextSent : public ::testing::TestWithParam<TSendCase> {};

TEST_P(IBusTextSent, ReachesTheFieldAsTextDeletionsAndKeys) {
  TRecordingField field;
  field.surrounding = GetParam().surrounding;
  TIBusTextOutput output(field);
  EXPECT_EQ(output.SendInputText(GetParam().text, false), "");
  EXPECT_EQ(field.done, GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IBusTextSent,
    ::testing::Values(TSendCase{"Without ", true, {"commit Without "}},
                      TSendCase{"", true, {}},
                      // characters, not bytes, are deleted
                      TSendCase{"\b\b\bThé", true, {"delete 3", "commit Thé"}},
                      TSendCase{"\b\b", false, {"key BackSpace 14", "key BackSpace 14"}},
                      TSendCase{"ab\bc", true, {"commit ab", "delete 1", "commit c"}},
                      TSendCase{"word\tnext\r", true, {"commit word", "key Tab 15", "commit next", "key Return 28"}},
                      TSendCase{"\x1b", true, {"key Escape 1"}}));

TEST(IBusTextOutput, WithoutAFocusedFieldNothingIsTypedAndAllIsReportedUntyped) {
  TRecordingField field;
  field.reachable = false;
  TIBusTextOutput output(field);
  EXPECT_EQ(output.SendInputText("the\b", false), "the\b");
  EXPECT_TRUE(field.done.empty());
}

}  // namespace
}  // namespace vorn
