// The window questions answered from what IBus says about the focused field.
#include <gtest/gtest.h>
#include <ibus.h>

#include "platform/ibus/IBusWindowQueries.h"

namespace vorn {
namespace {

// A fresh object reports no change; each FocusIn, Reset or FocusOut is reported by the next call
// only, then false until the next event.
TEST(IBusWindowQueries, AFocusChangeOrResetIsReportedOnce) {
  TIBusWindowQueries q;
  EXPECT_FALSE(q.CheckFocusChange());
  q.FocusIn("ibus-gtk");
  EXPECT_TRUE(q.CheckFocusChange());
  EXPECT_FALSE(q.CheckFocusChange());
  q.Reset();
  EXPECT_TRUE(q.CheckFocusChange());
  q.FocusOut();
  EXPECT_TRUE(q.CheckFocusChange());
  EXPECT_FALSE(q.CheckFocusChange());
}

struct TPurposeCase {
  uint32_t purpose;
  bool secret;
};

class IBusFieldPurpose : public ::testing::TestWithParam<TPurposeCase> {};

// Password and PIN purposes make the field secret, other purposes do not, and FocusOut clears it.
TEST_P(IBusFieldPurpose, PasswordAndPinFieldsAreSecretUntilTheFocusGoes) {
  TIBusWindowQueries q;
  q.FocusIn("ibus-gtk");
  q.ContentType(GetParam().purpose);
  EXPECT_EQ(q.DesktopSaysPassword(), GetParam().secret);
  q.FocusOut();
  EXPECT_FALSE(q.DesktopSaysPassword());
}

INSTANTIATE_TEST_SUITE_P(Purposes, IBusFieldPurpose,
                         ::testing::Values(TPurposeCase{IBUS_INPUT_PURPOSE_PASSWORD, true},
                                           TPurposeCase{IBUS_INPUT_PURPOSE_PIN, true},
                                           TPurposeCase{IBUS_INPUT_PURPOSE_FREE_FORM, false},
                                           TPurposeCase{IBUS_INPUT_PURPOSE_DIGITS, false},
                                           TPurposeCase{IBUS_INPUT_PURPOSE_EMAIL, false}));

TEST(IBusWindowQueries, TheTitleIsTheClientOrAFixedText) {
  TIBusWindowQueries q;
  // With no client focused, or after FocusOut, the title is UnnamedTitle.
  EXPECT_EQ(q.GetForegroundTitle(), TIBusWindowQueries::UnnamedTitle);
  q.FocusIn("xim");
  EXPECT_EQ(q.GetForegroundTitle(), "xim");
  q.FocusOut();
  EXPECT_EQ(q.GetForegroundTitle(), TIBusWindowQueries::UnnamedTitle);
  // A 600-character client name comes back cut to 512 characters.
  q.FocusIn(std::string(600, 'x'));
  EXPECT_EQ(q.GetForegroundTitle().size(), 512u);
}

TEST(IBusWindowQueries, TheCaretIsWhereItWasLastSaidToBe) {
  TIBusWindowQueries q;
  int x = -1, y = -1;
  // Before any CursorAt the position is 0, 0, overwriting the caller's -1.
  q.GetCaretScreenPos(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  q.CursorAt(210, 180, 1, 17);
  // An all-zero CursorAt leaves the last position, 210, 180, in place.
  q.CursorAt(0, 0, 0, 0);  // a client that knows no caret
  q.GetCaretScreenPos(x, y);
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 180);
}

}  // namespace
}  // namespace vorn
