/*
 * Checks that the message-box helpers go through the headless shell, which records each message's
 * text, caption, icon and buttons and returns queued answers. WarnBox's third argument picks the
 * buttons as the cases show. The refused arguments raise EAssertion before anything reaches the
 * shell.
 */
#include <gtest/gtest.h>

#include "session/HeadlessShell.h"
#include "common/Errors.h"
#include "common/MessageBoxes.h"

using namespace vorn;

TEST(MessageBoxes, GoThroughTheShellWithIconAndButtons) {
  THeadlessShell shell;
  // The one queued answer goes to the first box. The boxes after it get mrOK for an OK button, or
  // mrYes for Yes/No.
  shell.answers = {mrCancel};
  EXPECT_EQ(WarnBox("Sure?", "", 1), mrCancel);
  EXPECT_EQ(WarnBox("Careful"), mrOK);
  EXPECT_EQ(WarnBox("Replace it?", "Vorn chords", 4), mrYes);
  InfoBox("Saved");
  EXPECT_EQ(ErrorBox("Broken"), mrOK);
  ASSERT_EQ(shell.messages.size(), 5u);
  const struct { std::string text, caption; TMsgIcon icon; TMsgButtons buttons; } expected[] = {
      {"Sure?", "", TMsgIcon::Warning, TMsgButtons::OKCancel},
      {"Careful", "", TMsgIcon::Warning, TMsgButtons::OK},
      {"Replace it?", "Vorn chords", TMsgIcon::Warning, TMsgButtons::YesNo},
      {"Saved", "", TMsgIcon::Information, TMsgButtons::OK},
      {"Broken", "", TMsgIcon::Error, TMsgButtons::OK},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shell.messages[i].text, expected[i].text);
    EXPECT_EQ(shell.messages[i].caption, expected[i].caption);
    EXPECT_EQ(shell.messages[i].icon, expected[i].icon) << i;
    EXPECT_EQ(shell.messages[i].buttons, expected[i].buttons) << i;
  }
}

TEST(MessageBoxes, UnknownKindsAreInternalErrors) {
  THeadlessShell shell;
  EXPECT_THROW(WarnBox("x", "", 2), EAssertion);
  EXPECT_THROW(WarnBox("x", "", 4), EAssertion);  // Yes/No only with a caption
  // 7 is refused even with a caption, and no refused call leaves a message behind.
  EXPECT_THROW(WarnBox("x", "Caption", 7), EAssertion);
  EXPECT_TRUE(shell.messages.empty());
}
