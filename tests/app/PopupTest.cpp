// The hint popup as a person sees it: title, colours, size, place and fade.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include "session/HeadlessWindowQueries.h"
#include "app/Popup.h"

namespace vorn {
namespace {

// Grabs the label, reads its bottom-left pixel (x 0, y height − 1) and masks off alpha with
// 0xFFFFFF so the value compares directly with the RGB constants in the cases. The const_cast is
// needed because grab is non-const.
QRgb PixelOf(const QLabel& label) {
  // A corner of the label's margin: background, never text.
  return const_cast<QLabel&>(label).grab().toImage().pixel(0, label.height() - 1) & 0xFFFFFF;
}
// The score is the sum of the per-channel distances from the background, and a strict > keeps the
// first pixel with the highest score. Because best starts at -1, a label with no text returns the
// background colour. Example: black text on 0xC0DCC0 scores 192 + 220 + 192 = 604.
QRgb TextColourOf(const QLabel& label) {
  // The darkest or brightest pixel that differs from the background is the text's.
  const QImage image = const_cast<QLabel&>(label).grab().toImage();
  const QRgb back = PixelOf(label);
  int best = -1;
  QRgb text = back;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      const int d = std::abs(qRed(p) - qRed(back)) + std::abs(qGreen(p) - qGreen(back)) +
                    std::abs(qBlue(p) - qBlue(back));
      if (d > best) best = d, text = p;
    }
  return text;
}

struct TLookCase {
  const char* name;
  eTextMode mode;
  eReplaceType type;
  bool monochrome;
  const char* title;
  QRgb back, text;
};

class PopupLook : public ::testing::TestWithParam<TLookCase> {};

// Monochrome and the replace type are set before anything is shown. Warnings and alerts have their
// own show calls; every other mode goes through setTextMode and then SetText.
TEST_P(PopupLook, TitleAndColours) {
  const TLookCase& c = GetParam();
  TPopupFrm popup(nullptr);
  popup.setMonochrome(c.monochrome);
  popup.setReplaceType(c.type);
  if (c.mode == TM_WARN) popup.ShowWarn("Vorn ON");
  else if (c.mode == TM_ALERT) popup.ShowAlert("Vorn cannot be enabled");
  else {
    popup.setTextMode(c.mode);
    popup.SetText("completion");
  }
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.lblTitle().text().toStdString(), c.title);
  EXPECT_EQ(PixelOf(popup.lblText()), c.back);
  EXPECT_EQ(TextColourOf(popup.lblText()), c.text);
  // The title line: the same text colour on a lighter background.
  const QColor titleBack(PixelOf(popup.lblTitle()));
  // The title row must be lighter than the text row, by HSL lightness, except on white, where it
  // can only be equal.
  if (c.back == 0xFFFFFF)
    EXPECT_EQ(titleBack.rgb() & 0xFFFFFF, c.back) << "nothing is lighter than white";
  else
    EXPECT_GT(titleBack.lightness(), QColor(c.back).lightness());
}

// The monochrome row uses RT_CHORD, whose coloured look is 0xFFFF00 on its own, so it shows that
// monochrome overrides the type with white. The tip row swaps the completion colours.
INSTANTIATE_TEST_SUITE_P(
    Hints, PopupLook,
    ::testing::Values(TLookCase{"completion", TM_REPLACE, RT_COMPL, false, "Press Space to Replace", 0xC0DCC0, 0x000000},
                      TLookCase{"prediction", TM_REPLACE, RT_SEQ, false, "Press Space to Insert", 0xC0C0C0, 0x000000},
                      TLookCase{"chord", TM_INCOMPLETE, RT_CHORD, false, "Press more keys", 0xFFFF00, 0x000080},
                      TLookCase{"tip", TM_TIP, RT_COMPL, false, "Missed Completion", 0x000000, 0xC0DCC0},
                      TLookCase{"monochrome", TM_REPLACE, RT_CHORD, true, "Press Space to Replace", 0xFFFFFF, 0x000000},
                      TLookCase{"warning", TM_WARN, RT_NONE, false, "Warning", 0x0000FF, 0xFFFFFF},
                      TLookCase{"alert", TM_ALERT, RT_NONE, false, "Alert", 0xFF0000, 0xFFFFFF},
                      TLookCase{"typo", TM_TYPO, RT_COMPL, false, "Typo", 0xC0C0C0, 0x8B0000}),
    [](const auto& info) { return std::string(info.param.name); });

// The text label sits exactly under the title, the popup is as tall as both labels together and as
// wide as the wider one. With short hints the title is hidden and only the text row's height
// counts.
TEST(PopupLayout, TitleAboveTextShortHintsWithout) {
  TPopupFrm popup(nullptr);
  popup.setTextMode(TM_REPLACE);
  popup.SetText("a rather long completion");
  EXPECT_EQ(popup.lblText().y(), popup.lblTitle().height());
  EXPECT_EQ(popup.height(), popup.lblTitle().height() + popup.lblText().height());
  EXPECT_EQ(popup.width(), std::max(popup.lblText().width(), popup.lblTitle().width()));
  EXPECT_GT(popup.lblTitle().height(), 0);
  popup.setShortHints(true);
  popup.SetText("a rather long completion");
  EXPECT_FALSE(popup.lblTitle().isVisible());
  EXPECT_EQ(popup.height(), popup.lblText().height());
}

// After a font change the text label holds five spaces until the next SetText. The text is then
// laid out again at 16 pt, and the popup must be larger in both width and height.
TEST(PopupLayout, FontSizeBlanksTheTextsAndGrowsThePopup) {
  TPopupFrm popup(nullptr);
  popup.setTextMode(TM_REPLACE);
  popup.setFontSize(8);
  popup.SetText("word");
  const QSize small = popup.size();
  popup.setFontSize(16);
  EXPECT_EQ(popup.lblText().text(), "     ");
  popup.SetText("word");
  EXPECT_GT(popup.height(), small.height());
  EXPECT_GT(popup.width(), small.width());
}

// Six opacities: the first is read after 20 ticks, the rest after each of ticks 21 to 25.
struct TFadeCase {
  bool effects;
  int transparency;
  std::vector<int> opacities;  // after ticks 20 to 25
};

class PopupFade : public ::testing::TestWithParam<TFadeCase> {};

// The fade is driven by calling tmFadeTimer directly, so no real timer or wait is involved. Tick
// 26 both hides the popup and stops the fade.
TEST_P(PopupFade, MessagesFadeThenHide) {
  const TFadeCase& c = GetParam();
  TPopupFrm popup(nullptr);
  popup.setEnableTransparentEffects(c.effects);
  popup.setTransparency(static_cast<uint8_t>(c.transparency));
  popup.ShowWarn("Vorn ON");
  for (int i = 0; i < 20; ++i) popup.tmFadeTimer();
  std::vector<int> seen{popup.Opacity()};
  for (int i = 0; i < 5; ++i) {
    popup.tmFadeTimer();
    seen.push_back(popup.Opacity());
  }
  EXPECT_EQ(seen, c.opacities);
  EXPECT_TRUE(popup.isVisible());
  popup.tmFadeTimer();
  EXPECT_FALSE(popup.isVisible()) << "hidden at the 26th tick";
  EXPECT_FALSE(popup.FadeRunning());
}

// Each expected value equals start × (6 − k) / 6 rounded down. For 255: 212.5 → 212, 170, 127.5 →
// 127, 85, 42.5 → 42. Transparency 55 starts at 200 and falls 33.3 per tick. With effects off the
// value stays at 255, but the popup still hides on time.
INSTANTIATE_TEST_SUITE_P(Effects, PopupFade,
                         ::testing::Values(TFadeCase{true, 0, {255, 212, 170, 127, 85, 42}},
                                           TFadeCase{true, 55, {200, 166, 133, 100, 66, 33}},
                                           TFadeCase{false, 0, {255, 255, 255, 255, 255, 255}}));

// Replace offers start no fade. A warning starts one, a later SetText leaves its count at 10, and
// only a new ShowWarn resets the count to 0.
TEST(PopupFade, OffersStayAndNewTextDoesNotRestartTheFade) {
  TPopupFrm popup(nullptr);
  popup.setTextMode(TM_REPLACE);
  popup.SetText("offer");
  EXPECT_FALSE(popup.FadeRunning()) << "an offer stays until replaced";
  popup.ShowWarn("Vorn ON");
  for (int i = 0; i < 10; ++i) popup.tmFadeTimer();
  popup.SetText("other");
  EXPECT_EQ(popup.FadeTickCount(), 10);
  popup.ShowWarn("again");
  EXPECT_EQ(popup.FadeTickCount(), 0);
}

struct TPlaceCase {
  const char* name;
  // Example: 2 puts the caret a quarter of the way down the screen, 6 three quarters of the way
  // down.
  int caretY;  // in eighths of the screen height
  bool alternate, atBottom;
  bool above;  // the popup's bottom at the caret point (else below the caret line)
};

class PopupPlace : public ::testing::TestWithParam<TPlaceCase> {};

// The caret comes from the headless window queries handed to the popup. At the bottom of the
// screen, an alternate (prediction) hint is moved left by 1.1 × its width, rounded; a 200-pixel
// popup moves 220.
TEST_P(PopupPlace, NextToTheCaret) {
  const TPlaceCase& c = GetParam();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  THeadlessWindowQueries windows;
  windows.caretX = screen.width() / 2;
  windows.caretY = screen.height() * c.caretY / 8;
  TPopupFrm popup(&windows);
  popup.setHintAtBottom(c.atBottom);
  popup.setTextMode(TM_REPLACE);
  popup.SetText("offer");
  popup.setPosition(c.alternate);
  if (c.atBottom) {
    EXPECT_EQ(popup.Top() + popup.height(), screen.height());
    const int shift = c.alternate ? static_cast<int>(std::nearbyint(popup.width() * 1.1)) : 0;
    EXPECT_EQ(popup.Left(), windows.caretX - shift);
  } else if (c.above) {
    EXPECT_EQ(popup.Top() + popup.height(), windows.caretY);
  } else {
    EXPECT_EQ(popup.Top(), windows.caretY + popup.lblText().height());
  }
}

// Without alternate, a hint goes below the caret in the upper half and above it in the lower half;
// alternate reverses this. Hint-at-bottom ignores the caret's height on the screen.
INSTANTIATE_TEST_SUITE_P(Caret, PopupPlace,
                         ::testing::Values(TPlaceCase{"upperHalf", 2, false, false, false},
                                           TPlaceCase{"lowerHalf", 6, false, false, true},
                                           TPlaceCase{"lowerHalfPrediction", 6, true, false, false},
                                           TPlaceCase{"upperHalfPrediction", 2, true, false, true},
                                           TPlaceCase{"bottom", 2, false, true, false},
                                           TPlaceCase{"bottomPrediction", 2, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The caret is 3 pixels from the right edge, so a long offer placed at the caret would overflow;
// instead it is pushed left until its right edge meets the screen width.
TEST(PopupPlace, StaysOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  THeadlessWindowQueries windows;
  windows.caretX = screen.width() - 3;
  windows.caretY = 2;
  TPopupFrm popup(&windows);
  popup.setTextMode(TM_REPLACE);
  popup.SetText("a long offer near the corner");
  popup.setPosition(false);
  EXPECT_EQ(popup.Left() + popup.width(), screen.width());
}

TEST(PopupWindow, NeverTakesTheFocus) {
  TPopupFrm popup(nullptr);
  EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(popup.windowType(), Qt::ToolTip);  // no task-bar entry, no frame
  EXPECT_EQ(popup.windowTitle(), "Vorn Tip");
}

}  // namespace
}  // namespace vorn
