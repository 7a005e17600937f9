/*
 * Implements a frameless, always-on-top tooltip window that shows a hint text, optionally under a
 * title row. Its colours and title come from the text mode and replace type, and it is placed near
 * the caret or the pointer. Each setter stores its value and recolours or re-lays out.
 * UpdateColours ends in LayoutPopup, which sizes both labels and the window from their text.
 * SetText, ShowWarn and ShowAlert set the text, recolour and then show, unless setSuppressed has
 * blocked showing. A fade timer counts ticks, lowers the opacity towards the end and then hides
 * the window.
 */
#include "app/Popup.h"

#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/DesktopX11.h"
#include "app/ScreenPixels.h"
#include "common/HintLook.h"
#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

struct TMargins {
  int left, top, right, bottom;
};
// Pixels around each label's text; set as contents margins and added again in LayoutPopup when
// sizing.
constexpr TMargins TextMargins{3, 1, 3, 3};
constexpr TMargins TitleMargins{1, 0, 1, 3};

// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(uint32_t rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A style sheet, not the palette: a tooltip window's palette follows the
// desktop's tooltip colours.
void Paint(QLabel& label, const QColor& back, const QColor& text) {
  const QString sheet = QString("QLabel { background-color: %1; color: %2; }").arg(back.name(), text.name());
  if (label.styleSheet() != sheet) label.setStyleSheet(sheet);  // re-styling costs; most keys keep the colours
}

QSize TextSize(const QLabel& label) {
  // Flags 0 make the metrics count each line break, so a two-line text measures two lines high.
  return QFontMetrics(label.font()).size(0, label.text());
}

}  // namespace

QColor ColorAdjustLuma(const QColor& c, int n) {
  // Qt's lightness runs 0..255, the luminance scale of the step 0..240.
  const int luma = std::clamp(static_cast<int>(std::lround(c.lightness() * 240.0 / 255.0)) + n, 0, 240);
  // hslHue() is -1 for greys, hence the max with 0. Worked through: lightness 128 becomes 120 on
  // the 0..240 scale, +100 gives 220, and back on Qt's scale that is 234.
  return QColor::fromHsl(std::max(c.hslHue(), 0), c.hslSaturation(),
                         static_cast<int>(std::lround(luma * 255.0 / 240.0)));
}

TPopupFrm::TPopupFrm(IWindowQueries* windows)
    // Shown where the pointer is, it must not take the click meant for what
    // lies below (a tray icon, a button).
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      fWindows(windows),
      fText(new QLabel(this)),
      fTitle(new QLabel(this)) {
  // The application being typed into keeps the keyboard focus.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11DoNotAcceptFocus);
  setFocusPolicy(Qt::NoFocus);
  setWindowTitle("Vorn Tip");
  // The window's own background shows only where the labels do not cover it.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // A starting size until the first LayoutPopup.
  resize(146, 27);
  for (QLabel* label : {fText, fTitle}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setFont(HintFont());
  }
  fText->setContentsMargins(TextMargins.left, TextMargins.top, TextMargins.right, TextMargins.bottom);
  fTitle->setContentsMargins(TitleMargins.left, TitleMargins.top, TitleMargins.right, TitleMargins.bottom);
  // The title's starting colours come from the palette; UpdateColours replaces them.
  Paint(*fTitle, palette().color(QPalette::Light), palette().color(QPalette::WindowText));
  tmFade.setInterval(FadeIntervalMs);
  connect(&tmFade, &QTimer::timeout, this, Guarded([this] { tmFadeTimer(); }));
  // Runs from construction on; HidePopup stops it at the 26th tick.
  tmFade.start();
}

QFont TPopupFrm::HintFont() const {
  // A fixed-width system font, so hints line up the way they do for every user.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setBold(true);
  // A size of 0 (no settings yet) keeps the design size.
  f.setPointSize(fFontSize > 0 ? fFontSize : DesignFontPoints);
  return f;
}

void TPopupFrm::SetText(const std::string& t) {
  // An empty text hides the window instead of showing an empty box.
  if (t.empty()) {
    HidePopup();
    return;
  }
  // Unlike ShowWarn and ShowAlert, the current text mode stays.
  fText->setText(QString::fromStdString(t));
  UpdateColours();
  ShowPopup();
}

void TPopupFrm::ShowWarn(const std::string& t) {
  setTextMode(TM_WARN);
  fText->setText(QString::fromStdString(t));
  UpdateColours();
  ShowPopup();
}

void TPopupFrm::ShowAlert(const std::string& t) {
  setTextMode(TM_ALERT);
  fText->setText(QString::fromStdString(t));
  UpdateColours();
  ShowPopup();
}

void TPopupFrm::setTextMode(eTextMode m) {
  ftextMode = m;
  // Hiding stops the fade timer and zeroes the tick count, so a fade restarted just below counts
  // again from zero.
  HidePopup();
  // Offers stay until replaced; messages fade.
  if (m > TM_INCOMPLETE) tmFade.start();
  UpdateColours();
}

void TPopupFrm::setReplaceType(eReplaceType t) {
  fReplaceType = t;
  UpdateColours();
}

void TPopupFrm::setShortHints(bool v) {
  fShortHints = v;
  // With short hints the title is emptied and LayoutPopup gives it no size.
  if (v) fTitle->setText("");
  fTitle->setVisible(!v);
  LayoutPopup();
}

void TPopupFrm::setFontSize(int v) {
  fFontSize = v;
  setFont(HintFont());
  fText->setFont(HintFont());
  fTitle->setFont(HintFont());
  // Both labels hold five blanks afterwards, so the window is sized for them in the new font until
  // the next text.
  fText->setText("     ");
  fTitle->setText("     ");
  LayoutPopup();
}

void TPopupFrm::setEnableTransparentEffects(bool v) {
  fAlphaBlend = v;
  // One switch turns on both the opacity and the fading in tmFadeTimer.
  fEnableTransparency = v;
  SetOpacity(fOpacity);
}

// Without alpha blending the window is always fully opaque, whatever opacity was asked for.
int TPopupFrm::Opacity() const { return fAlphaBlend ? fOpacity : 255; }

void TPopupFrm::SetOpacity(int value) {
  // Stored even when not applied, so Opacity() keeps the asked value.
  fOpacity = value;
  // Without a compositor the server ignores opacity: nothing to ask for.
  if (CompositorRunning()) setWindowOpacity(Opacity() / 255.0);
}

void TPopupFrm::LayoutPopup() {
  const QSize text = TextSize(*fText);
  const int textHeight = text.height() + TextMargins.top + TextMargins.bottom;
  int titleWidth = 0, titleHeight = 0;
  if (!fShortHints) {
    const QSize title = TextSize(*fTitle);
    titleWidth = title.width() + TitleMargins.left + TitleMargins.right;
    titleHeight = title.height() + TitleMargins.top + TitleMargins.bottom;
  }
  const int textWidth = text.width() + TextMargins.left + TextMargins.right;
  // Text 60×14 and title 40×14 give widths 66 and 42 and heights 18 and 17; the window is 66×35,
  // with the text starting at y 17.
  const int w = std::max(titleWidth, textWidth);
  fTitle->setGeometry(0, fShortHints ? 0 : TitleMargins.top, fShortHints ? 0 : w, titleHeight);
  fText->setGeometry(0, titleHeight, w, textHeight);
  resize(w, textHeight + titleHeight);
}

void TPopupFrm::UpdateColours() {
  const QColor text = Rgb(HintTextColour(ftextMode, fReplaceType, fMonochrome));
  const QColor back = Rgb(HintBackColour(ftextMode, fReplaceType, fMonochrome));
  Paint(*fText, back, text);
  // The title's background is the text background raised 100 luminance steps, capped at the
  // lightest.
  Paint(*fTitle, ColorAdjustLuma(back, 100), text);
  if (!fShortHints) fTitle->setText(QString::fromStdString(HintTitle(ftextMode, fReplaceType)));
  LayoutPopup();
}

void TPopupFrm::setSuppressed(bool v) {
  fSuppressed = v;
  // Lifting suppression does not show the window again; the next show call does.
  if (v) HidePopup();
}

void TPopupFrm::ShowPopup() {
  if (fSuppressed) return;
  // A transparency of 55 shows the window at opacity 200.
  SetOpacity(255 - fTransparency);
  show();
  raise();
  FlushDisplay();
}

void TPopupFrm::HidePopup() {
  // Opacity 0 first, so the window is fully see-through before it is hidden.
  SetOpacity(0);
  tmFade.stop();
  fFadeTickCount = 0;
  hide();
  FlushDisplay();
}

void TPopupFrm::tmFadeTimer() {
  const int n = ++fFadeTickCount;
  if (n >= 26) {
    HidePopup();
  } else if (n >= 21 && fEnableTransparency) {
    // Ticks 1 to 20 keep the window as shown, and ticks 21 to 25 step it down. With a transparency
    // of 0 that is 212 at tick 21 and 42 at tick 25; without fading it stays as shown until it is
    // hidden at tick 26.
    SetOpacity((26 - n) * (255 - fTransparency) / 6);
  }
}

void TPopupFrm::setPosition(bool isAlternate) {
  QPoint anchor = QCursor::pos();
  if (fWindows) {
    int caretX = 0, caretY = 0;
    fWindows->GetCaretScreenPos(caretX, caretY);
    // The caret position comes in device pixels and is turned into logical ones, as QCursor::pos()
    // gives.
    anchor = LogicalFromDevice(QPoint(caretX, caretY));
  }
  int px = anchor.x(), py = anchor.y();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const int screenHeight = primary ? primary->geometry().height() : 0;
  if (fHintAtBottom) {
    // Along the bottom edge of the primary screen; the alternate hint moves left by 1.1 widths,
    // 161 pixels for a window 146 wide.
    py = screenHeight - height();
    if (isAlternate) px -= static_cast<int>(std::nearbyint(width() * 1.1));  // ties to even
  } else {
    // On a screen 1080 high, an anchor at y 700 is in the lower half, so the hint goes above it;
    // isAlternate puts it on the other side.
    bool lower = py > screenHeight / 2.0;
    if (isAlternate) lower = !lower;
    if (lower)
      py -= height();
    else
      py += fText->height();
  }
  // Keep the whole window on the monitor of the anchor point.
  const QScreen* screen = QGuiApplication::screenAt(QPoint(px, py));
  if (!screen) screen = primary;
  if (screen) {
    const QRect area = screen->geometry();
    // The max keeps the range valid when the window is wider or taller than the screen: it then
    // sits at the left or top edge.
    px = std::clamp(px, area.left(), std::max(area.left(), area.right() + 1 - width()));
    py = std::clamp(py, area.top(), std::max(area.top(), area.bottom() + 1 - height()));
  }
  move(px, py);
}

}  // namespace vorn
