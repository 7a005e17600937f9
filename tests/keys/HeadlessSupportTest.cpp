// The headless stand-ins behave like the platform they replace.
#include <gtest/gtest.h>

#include "session/HeadlessHintPopup.h"
#include "session/HeadlessKeyboard.h"
#include "session/HeadlessPump.h"
#include "session/HeadlessShell.h"
#include "session/HeadlessTextOutput.h"
#include "session/HeadlessTimer.h"
#include "session/HeadlessWindowQueries.h"
#include "session/ManualClock.h"
#include "session/UsKeyLayout.h"
#include "keys/KeyPipe.h"
#include "keys/VirtualKeys.h"

using namespace vorn;

// Backspace removes one character, not one byte. "helo" minus one becomes "hel", adding "lo é"
// gives "hello é", and two backspaces remove the two-byte é and the space, leaving "hello".
TEST(HeadlessTextOutput, AppliesTextAndBackspacesToTheApplication) {
  THeadlessTextOutput out;
  out.SendInputText("helo", false);
  out.SendInputText("\b", true);
  out.SendInputText("lo \xC3\xA9", false);
  out.SendInputText("\b\b", true);
  EXPECT_EQ(out.appText, "hello");
  // Every call is logged in order with its asVirtualKeys flag, including calls that only delete.
  ASSERT_EQ(out.sent.size(), 4u);
  EXPECT_EQ(out.sent[1].text, "\b");
  EXPECT_TRUE(out.sent[1].asVirtualKeys);
  EXPECT_FALSE(out.sent[2].asVirtualKeys);
  // Seven backspaces against five characters stop at the empty field.
  out.SendInputText("\b\b\b\b\b\b\b", true);
  EXPECT_EQ(out.appText, "") << "backspaces into an empty field do nothing";
  EXPECT_FALSE(out.InjectedBackspacesComeBack());
}

// With backspacesComeBack set and a pipe attached, the injected backspace is applied and also
// heard as a Back down and up.
TEST(HeadlessTextOutput, BackspacesThatComeBackPassThroughTheHook) {
  TKeyPipe keys;
  const TFunctionLayout us(&UsKeyChar);
  keys.UseLayout(&us);
  THeadlessTextOutput out;
  out.backspacesComeBack = true;
  out.keys = &keys;
  out.appText = "abc";
  out.SendInputText("\b", true);
  EXPECT_EQ(out.appText, "ab");
  TKeyPress down, up;
  ASSERT_TRUE(keys.Next(down));
  ASSERT_TRUE(keys.Next(up));
  EXPECT_EQ(down.vk, vk::Back);
  EXPECT_TRUE(down.down);
  EXPECT_FALSE(up.down);
  // A pipe that swallows printable keys swallows the injected backspace too.
  keys.SetSwallowPrintable(true);
  out.SendInputText("\b", true);
  EXPECT_EQ(out.appText, "ab");
}

// ShiftedChar reads scanCode, not ch, so every case sets ch to 'e' and still expects the shifted
// US character of the key.
TEST(HeadlessKeyboard, UsShiftedCharactersAndCapsLock) {
  THeadlessKeyboard kb;
  // Like a real keyboard it goes by the physical key (the scan code, which
  // the headless hook sets to the vk), not by the character an event carries.
  struct Case { uint16_t key; char16_t shifted; };
  const Case cases[] = {{'A', u'A'}, {'1', u'!'}, {'0', u')'}, {vk::Oem1, u':'}, {vk::Oem7, u'"'},
                        {vk::Oem2, u'?'}, {vk::Space, u' '}, {vk::Oem4, u'{'}, {vk::Oem3, u'~'}};
  for (const auto& c : cases) {
    TKeyPress k;
    k.ch = u'e';
    k.scanCode = c.key;
    k.isPrintable = true;
    EXPECT_EQ(kb.ShiftedChar(k), c.shifted) << c.key;
  }
  // scanCode is left unset here, so there is no physical key to shift and the result is 0.
  TKeyPress scripted;  // no physical key behind it
  scripted.ch = u'e';
  scripted.isPrintable = true;
  EXPECT_EQ(kb.ShiftedChar(scripted), 0);
  // A non-printable modifier has no shifted character.
  TKeyPress shift;
  shift.vk = vk::Shift;
  EXPECT_EQ(kb.ShiftedChar(shift), 0);
  EXPECT_FALSE(kb.CapsLockOn());
  kb.capsLock = true;
  EXPECT_TRUE(kb.CapsLockOn());
}

// UsKeyChar returns the key's character or 0. Numpad 5 gives '5', and Ctrl and F1 give none.
TEST(UsKeyLayout, KeysAndCharacters) {
  EXPECT_EQ(UsKeyChar('A', 0), u'A');
  EXPECT_EQ(UsKeyChar(vk::Oem2, 0), u'/');
  EXPECT_EQ(UsKeyChar(vk::Numpad0 + 5, 0), u'5');
  EXPECT_EQ(UsKeyChar(vk::LControl, 0), 0);
  EXPECT_EQ(UsKeyChar(vk::F1, 0), 0);
}

TEST(HeadlessWindowQueries, FocusChangeIsReportedOnce) {
  THeadlessWindowQueries q;
  q.title = "Log in - Browser";
  q.caretX = 100;
  q.caretY = 200;
  EXPECT_EQ(q.GetForegroundTitle(), "Log in - Browser");
  EXPECT_FALSE(q.CheckFocusChange());
  q.focusChanged = true;
  // CheckFocusChange clears the flag it reports, so a second call without a new change returns
  // false.
  EXPECT_TRUE(q.CheckFocusChange());
  EXPECT_FALSE(q.CheckFocusChange());
  int x = 0, y = 0;
  q.GetCaretScreenPos(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
}

TEST(ManualClock, MovesOnlyWhenToldAndWraps) {
  TManualClock clock(1000);
  EXPECT_EQ(clock.TickMs(), 1000u);
  clock.Advance(20);
  EXPECT_EQ(clock.TickMs(), 1020u);
  // The tick is a wrapping 32-bit count: 0xFFFFFFF0 + 0x20 = 0x100000010, which keeps 0x10.
  clock.Set(0xFFFFFFF0u);
  clock.Advance(0x20);
  EXPECT_EQ(clock.TickMs(), 0x10u);
}

TEST(HeadlessPumpAndTimer, CountCalls) {
  THeadlessPump pump;
  int ran = 0;
  // calls counts every Pump, even before onPump is set, while onPump runs only once set, giving 2
  // and 1.
  pump.Pump();
  pump.onPump = [&ran] { ++ran; };
  pump.Pump();
  EXPECT_EQ(pump.calls, 2);
  EXPECT_EQ(ran, 1);
  THeadlessTimer timer;
  EXPECT_FALSE(timer.Enabled());
  timer.Start();
  EXPECT_TRUE(timer.Enabled());
  timer.Stop();
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.starts, 1);
  EXPECT_EQ(timer.stops, 1);
}

TEST(HeadlessHintPopup, RecordsCallsAndState) {
  THeadlessHintPopup popup;
  popup.setTextMode(TM_REPLACE);
  popup.setReplaceType(RT_COMPL);
  popup.setPosition(false);
  popup.SetText("hello");
  EXPECT_TRUE(popup.visible);
  EXPECT_EQ(popup.textMode(), TM_REPLACE);
  EXPECT_EQ(popup.replaceType(), RT_COMPL);
  // An empty text hides the popup but leaves the last text in place.
  popup.SetText("");
  EXPECT_FALSE(popup.visible);
  EXPECT_EQ(popup.text, "hello");
  popup.ShowWarn("Vorn ON");
  EXPECT_EQ(popup.textMode(), TM_WARN);
  EXPECT_TRUE(popup.visible);
  popup.setMonochrome(true);
  popup.setFontSize(14);
  // Each setter call is recorded with its argument: enums as numbers, booleans as True/False.
  EXPECT_EQ(popup.calls, (std::vector<std::string>{"setTextMode(0)", "setReplaceType(0)", "setPosition(False)",
                                                   "SetText(hello)", "SetText()", "ShowWarn(Vorn ON)",
                                                   "setMonochrome(True)", "setFontSize(14)"}));
  popup.setTextMode(TM_TIP);
  EXPECT_FALSE(popup.visible) << "a new mode hides the popup";
}

TEST(HeadlessShell, AnswersFromTheScriptThenByDefault) {
  THeadlessShell shell;
  // Constructing a THeadlessShell installs it as Shell().
  EXPECT_EQ(&Shell(), &shell) << "installed while it lives";
  shell.answers = {mrNo};
  // Scripted answers are used in order. Once they run out, YesNo gets mrYes and OKCancel gets
  // mrOK.
  EXPECT_EQ(Shell().MessageBox("Download?", "", TMsgIcon::Question, TMsgButtons::YesNo), mrNo);
  EXPECT_EQ(Shell().MessageBox("Download?", "", TMsgIcon::Question, TMsgButtons::YesNo), mrYes);
  EXPECT_EQ(Shell().MessageBox("Note", "", TMsgIcon::Information, TMsgButtons::OKCancel), mrOK);
  EXPECT_TRUE(Shell().OpenDocument("/tmp/x.txt", "/tmp/"));
  // OpenDocument returns openSucceeds, and both calls are recorded either way.
  shell.openSucceeds = false;
  EXPECT_FALSE(Shell().OpenDocument("/tmp/y.txt", "/tmp/"));
  EXPECT_EQ(shell.messages.size(), 3u);
  EXPECT_EQ(shell.opened.size(), 2u);
}

TEST(HeadlessShell, TheDefaultShellComesBackAfterwards) {
  IShell* before = &Shell();
  {
    THeadlessShell shell;
    EXPECT_NE(&Shell(), before);
  }
  // Destroying the headless shell restores the earlier one, which answers mrOK and fails to open
  // documents.
  EXPECT_EQ(&Shell(), before);
  EXPECT_EQ(Shell().MessageBox("headless", "", TMsgIcon::Information, TMsgButtons::OK), mrOK);
  EXPECT_FALSE(Shell().OpenDocument("/tmp/x.txt", "/tmp/"));
}
