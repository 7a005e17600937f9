/*
 * Tests the scripted key source TScriptKeys. Enqueue takes a character array and a matching array
 * of down flags, and each Next call hands back one queued press in order until the queue is empty.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "keys/VornGetKeysMock.h"

using namespace vorn;

namespace {
class ScriptKeys : public ::testing::Test {
protected:
  TScriptKeys script;
};
}  // namespace

TEST_F(ScriptKeys, EventsComeBackInOrderAsPrintableKeysWithoutCodes) {
  // There are four events: 'a' down, 'a' up, space down and space up. Each index pairs a character
  // with its down flag, and every press comes back printable with vk and scanCode left at zero.
  script.Enqueue({u'a', u'a', u' ', u' '}, {true, false, true, false});
  const std::pair<char16_t, bool> expected[] = {{u'a', true}, {u'a', false}, {u' ', true}, {u' ', false}};
  for (const auto& [ch, down] : expected) {
    TKeyPress k;
    ASSERT_TRUE(script.Next(k));
    EXPECT_EQ(k.ch, ch);
    EXPECT_EQ(k.down, down);
    EXPECT_TRUE(k.isPrintable);
    EXPECT_EQ(k.vk, 0);
    EXPECT_EQ(k.scanCode, 0u);
  }
  // Once the queue is empty, Next returns false and leaves the given press untouched, so the
  // preset 'q' must still be there.
  TKeyPress untouched;
  untouched.ch = u'q';
  EXPECT_FALSE(script.Next(untouched));
  EXPECT_EQ(untouched.ch, u'q');
}

TEST_F(ScriptKeys, LeftoversStayForTheNextRun) {
  script.Enqueue({u'x'}, {true});
  // A second Enqueue goes behind the unread 'x', so the order read back is x, y, backspace.
  script.Enqueue({u'y', u'\b'}, {true, true});
  std::u16string seen;
  TKeyPress k;
  while (script.Next(k)) seen += k.ch;
  EXPECT_EQ(seen, u"xy\b");
}

TEST_F(ScriptKeys, ArraysOfDifferentLengthAreRefused) {
  // Four characters against three flags throws EAssertion, and none of the four characters is
  // queued afterwards.
  EXPECT_THROW(script.Enqueue({u'a', u'b', u'c', u'd'}, {true, false, true}), EAssertion);
  TKeyPress k;
  EXPECT_FALSE(script.Next(k)) << "nothing of a refused script is queued";
}

TEST_F(ScriptKeys, ALongScriptGrowsAsNeeded) {
  // All 5000 queued events must come back, with none dropped.
  std::vector<char16_t> keys(5000, u'k');
  std::vector<bool> downs(5000, true);
  script.Enqueue(keys, downs);
  int n = 0;
  TKeyPress k;
  while (script.Next(k)) ++n;
  EXPECT_EQ(n, 5000);
}
