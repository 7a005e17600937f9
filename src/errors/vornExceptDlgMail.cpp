/*
 * Shows an error report in a dialog: a short message beside a column of four buttons, and under a
 * bevel a fixed-font details pane. setError or setCrashReport fills the message first. On its
 * first show, showEvent centres the window, beeps and queues BuildDetails, so the window appears
 * before the slower report is built. BuildDetails appends the report and only then enables the
 * buttons. Ctrl+C anywhere, Email and Save all use ReportAsText, which joins the message and the
 * details. ShowExceptionReport keeps the open error dialog in ShownDialog, so a new error closes
 * it first.
 */
#include "errors/vornExceptDlgMail.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/Version.h"
#include "common/VornCommon.h"
#include "errors/BugMail.h"
#include "errors/ErrorReport.h"
#include "errors/ErrorReporting.h"
#include "errors/QtDisplayFacts.h"

namespace vorn {

namespace {

// A QPointer clears itself when its dialog is destroyed. It is set only while
// ShowExceptionReport's exec runs.
QPointer<TExceptionDialogMail> ShownDialog;

constexpr int kWidth = 483, kHeight = 283;
constexpr int kMargin = 8, kButtonWidth = 100, kButtonHeight = 25, kButtonGap = 6, kIconSize = 32;
// 8 + 4*25 + 3*6 + 8 = 134, just below the column of four buttons.
constexpr int kBevelTop = kMargin + 4 * kButtonHeight + 3 * kButtonGap + kMargin;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Walks from the control up through its parents, innermost first, one "ClassName \"objectName\""
// line each. A null control gives no lines.
std::vector<std::string> ControlsHierarchy(const QWidget* control) {
  std::vector<std::string> lines;
  for (const QWidget* w = control; w; w = w->parentWidget())
    lines.push_back(std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\"");
  return lines;
}

QPushButton* MakeButton(const char* caption, const char* name, const char* hint, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  if (hint) button->setToolTip(hint);
  // No button becomes default just by taking focus; only OK is made default.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TExceptionDialogMail::TExceptionDialogMail(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName("ExceptionDialogMail");
  UseQtDisplayFacts();  // the report names the screens
  setWindowTitle(Q(ProgramName + " - application error"));
  setMinimumWidth(200);

  fIcon = new QLabel(this);
  fIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize, kIconSize));
  TextMemo = new QPlainTextEdit(this);
  TextMemo->setObjectName("TextMemo");
  TextMemo->setReadOnly(true);
  TextMemo->setFrameShape(QFrame::NoFrame);
  TextMemo->setToolTip("Use Ctrl+C to copy the report to the clipboard");
  TextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bar appears only when the lines do not fit.
  TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette messagePalette = TextMemo->palette();
  // The memo takes the window's background colour, so the message reads like a label.
  messagePalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  TextMemo->setPalette(messagePalette);

  OkBtn = MakeButton("&OK", "OkBtn", nullptr, this);
  OkBtn->setDefault(true);
  SendBtn = MakeButton("&Email Report", "SendBtn", "Send bug report using default mail client", this);
  SaveBtn = MakeButton("&Save...", "SaveBtn", "Save bug report", this);
  DetailsBtn = MakeButton("&Details", "DetailsBtn", "Show or hide additional information", this);
  BevelDetails = new QFrame(this);
  BevelDetails->setObjectName("BevelDetails");
  BevelDetails->setFrameShape(QFrame::HLine);
  BevelDetails->setFrameShadow(QFrame::Sunken);
  DetailsMemo = new QPlainTextEdit(this);
  DetailsMemo->setObjectName("DetailsMemo");
  DetailsMemo->setReadOnly(true);
  DetailsMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  DetailsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  DetailsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DetailsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(SendBtn, &QPushButton::clicked, this, [this] { SendBtnClick(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(DetailsBtn, &QPushButton::clicked, this, [this] { DetailsBtnClick(); });
  // The filter goes on every child that exists now and on the dialog itself, so Ctrl+C is caught
  // wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);

  // The buttons stay disabled until BuildDetails has finished the report.
  for (QPushButton* button : {OkBtn, SendBtn, SaveBtn, DetailsBtn}) button->setEnabled(false);
  resize(kWidth, kHeight);
  // 134 + 2 = 136 is the height that shows the bevel and nothing below it. FFullHeight keeps the
  // expanded height.
  FNonDetailsHeight = kBevelTop + 2;
  FFullHeight = kHeight;
  setDetailsVisible(false);
}

// Wide enough for the message's lines, so that it reads without scrolling
// in the desktop's font; never wider than most of the screen.
void TExceptionDialogMail::fitMessage() {
  const QFontMetrics metrics(TextMemo->font());
  int widest = 0;
  // The widest line in pixels, in the memo's font.
  for (const QString& line : TextMemo->toPlainText().split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int memoExtras = 2 * static_cast<int>(TextMemo->document()->documentMargin()) + 4;
  // Example: widest 300 with a document margin of 4 gives extras 12, and 8+32+15+300+12+8+100+8 =
  // 483. The result is capped at 3/4 of the screen's available width, but the final width is never
  // below kWidth.
  int wanted = kMargin + kIconSize + 15 + widest + memoExtras + kMargin + kButtonWidth + kMargin;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    wanted = std::min(wanted, screen->availableGeometry().width() * 3 / 4);
  resize(std::max(kWidth, wanted), height());
}

void TExceptionDialogMail::setError(const std::exception& error, QWidget* lastActiveControl) {
  const TErrorFacts facts = ErrorFacts(error);
  FLastActiveControl = lastActiveControl;
  TextMemo->setPlainText(Q(MessageText(facts)));
  fitMessage();
  // The details hold the header stamped with the current time. The full report is appended later
  // by BuildDetails.
  DetailsMemo->setPlainText(Q(DetailsHeader(facts, std::time(nullptr))));
  // Where the report is made: the stack below the dialog's own frames.
  const TStackTrace here = CaptureStack(1);
  // facts and the stack are captured by value so the report can be built after this returns.
  // FLastActiveControl is read at build time.
  fBuildReport = [this, facts, here] {
    return BuildReport(facts, here, ControlsHierarchy(FLastActiveControl.data()));
  };
}

void TExceptionDialogMail::setCrashReport(const std::string& report) {
  TextMemo->setPlainText(
      Q(ProgramName + " ended unexpectedly when it last ran.\n"
                      "Please send a report to help other users avoid seeing the same problem.\n"));
  fitMessage();
  DetailsMemo->setPlainText(Q(report));
  // A null builder makes BuildDetails append nothing; the crash report is already the whole of the
  // details.
  fBuildReport = nullptr;
}

void TExceptionDialogMail::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // fBuilt keeps a later show from centring, beeping or building the report again.
  if (fBuilt) return;
  fBuilt = true;
  // The dialog centres on the screen under the mouse, or on the primary screen when none is found
  // there.
  if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos()) ?: QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QApplication::beep();
  // The window shows first; the report takes a moment.
  QMetaObject::invokeMethod(this, [this] { BuildDetails(); }, Qt::QueuedConnection);
}

void TExceptionDialogMail::BuildDetails() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (fBuildReport) {
    std::string report;
    try {
      // A std::exception from building becomes a one-line note in the details, so the buttons
      // still get enabled.
      report = fBuildReport();
    } catch (const std::exception& e) {
      report = std::string("The report could not be completed: ") + e.what() + "\n";
    }
    DetailsMemo->appendPlainText(Q(report));
  }
  // Scrolls the details back to their first line.
  DetailsMemo->moveCursor(QTextCursor::Start);
  DetailsMemo->ensureCursorVisible();
  SendBtn->setEnabled(true);
  SaveBtn->setEnabled(true);
  OkBtn->setEnabled(true);
  DetailsBtn->setEnabled(true);
  OkBtn->setFocus();
  QApplication::restoreOverrideCursor();
}

void TExceptionDialogMail::placeControls() {
  // The buttons stack down the right edge, 25 high with gaps of 6.
  const int buttonLeft = width() - kMargin - kButtonWidth;
  int top = kMargin;
  for (QPushButton* button : {OkBtn, SendBtn, SaveBtn, DetailsBtn}) {
    button->setGeometry(buttonLeft, top, kButtonWidth, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  }
  fIcon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
  const int memoLeft = kMargin + kIconSize + 15;
  // The memo fills the space between the icon column and the buttons, 134 - 16 = 118 high, above
  // the bevel.
  TextMemo->setGeometry(memoLeft, kMargin, buttonLeft - kMargin - memoLeft, kBevelTop - 2 * kMargin);
  BevelDetails->setGeometry(0, kBevelTop, width(), 2);
  // detailsTop = 134 + 2 + 3 = 139. std::max keeps the height at 0 when the window is collapsed to
  // 136.
  const int detailsTop = kBevelTop + 2 + 3;
  DetailsMemo->setGeometry(3, detailsTop, width() - 6, std::max(0, height() - detailsTop - 3));
}

void TExceptionDialogMail::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeControls();
}

void TExceptionDialogMail::setDetailsVisible(bool visible) {
  // Returning early here keeps a repeated call from changing the caption or the sizes twice.
  if (visible == FDetailsVisible) return;
  QString caption = DetailsBtn->text();
  caption.remove('<').remove('>');
  caption = caption.trimmed();
  // The arrows are stripped and put back: "Details >>" → "Details" → "<< Details".
  DetailsBtn->setText(visible ? "<< " + caption : caption + " >>");
  if (visible) {
    const QScreen* screen = this->screen();
    // When open, the minimum height is 236 and the maximum is the screen's available height.
    setMinimumHeight(FNonDetailsHeight + 100);
    setMaximumHeight(screen ? screen->availableGeometry().height() : QWIDGETSIZE_MAX);
    resize(width(), FFullHeight);
  } else {
    // The user's expanded height is remembered only once the dialog is on screen; before that
    // FFullHeight stays 283.
    if (isVisible()) FFullHeight = height();
    // A fixed height pins both limits, so a collapsed dialog cannot be stretched vertically.
    setFixedHeight(FNonDetailsHeight);
  }
  DetailsMemo->setVisible(visible);
  // Disabling the hidden memo keeps it out of the focus chain.
  DetailsMemo->setEnabled(visible);
  FDetailsVisible = visible;
}

void TExceptionDialogMail::DetailsBtnClick() { setDetailsVisible(!FDetailsVisible); }

std::string TExceptionDialogMail::ReportAsText() const {
  std::string text = TextMemo->toPlainText().toStdString();
  // The message is made to end in a newline, then a blank line separates it from the details.
  if (text.empty() || text.back() != '\n') text += '\n';
  return text + "\n" + DetailsMemo->toPlainText().toStdString() + "\n";
}

void TExceptionDialogMail::CopyReportToClipboard() { QApplication::clipboard()->setText(Q(ReportAsText())); }

bool TExceptionDialogMail::eventFilter(QObject* watched, QEvent* event) {
  // Matches the platform's Copy sequence. Returning true consumes the key, so the memos' own copy
  // never runs and the whole report is copied instead.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyReportToClipboard();
    QApplication::beep();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TExceptionDialogMail::SendBtnClick() {
  const std::string address = BugReportAddress();
  // With no address configured, the user is pointed to Save or Ctrl+C instead.
  if (address.empty()) {
    Shell().MessageBox("No address for bug reports is configured in this build of " + ProgramName +
                           ". Use Save... to keep the report in a file, or Ctrl+C to copy it.",
                       "", TMsgIcon::Information, TMsgButtons::OK);
    return;
  }
  const TMailLink mail = BugReportMailLink(address, ReportAsText());
  if (mail.shortened) CopyReportToClipboard();  // the mail asks the user to paste it
  // openUrl returns false when no handler for the mail link starts.
  if (!QDesktopServices::openUrl(mail.url))
    ErrorBox("No e-mail program could be started. Use Save... to keep the report in a file.");
}

void TExceptionDialogMail::SaveBtnClick() {
  QFileDialog dialog(this, "Save log as...");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({"Log Files (*.log)", "All files (*.*)"});
  dialog.setDefaultSuffix("log");
  // Saving appends to a file that exists: nothing to confirm.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDirectory(Q(get_special_dir(TSpecialDir::Documents)));
  dialog.selectFile("debugLog.log");
  // A cancelled dialog or an empty selection saves nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveReportToLog(dialog.selectedFiles().first().toStdString());
}

void TExceptionDialogMail::SaveReportToLog(const std::string& path) {
  // Each entry starts with a rule of 78 '=' above and below a line giving the program, version and
  // save time.
  const std::string stamp = std::string(78, '=') + "\n" + ProgramName + " " + GetVersionStr() +
                            ", report saved on " + ReportTime(std::time(nullptr)) + "\n" + std::string(78, '=') +
                            "\n";
  const std::string entry = stamp + ReportAsText();
  try {
    // When CreateFileExclusive returns false, the entry is appended to the file instead. An EVorn
    // from either call is shown in an error box.
    if (!CreateFileExclusive(path, entry)) AppendFileBytes(path, entry);
  } catch (const EVorn& e) {
    ErrorBox(e.what());
  }
}

void ShowExceptionReport(QWidget* owner, const std::exception& error) {
  // The focus is read before the dialog exists, so it names the control the user was in.
  QWidget* focus = QApplication::focusWidget();
  // A new error replaces the report on show; that one is closed at once.
  if (ShownDialog) ShownDialog->reject();
  TExceptionDialogMail dialog(owner);
  dialog.setError(error, focus);
  // ShownDialog points at this stack dialog only while exec runs its nested loop, where a new
  // error can reject it.
  ShownDialog = &dialog;
  dialog.exec();
  ShownDialog = nullptr;
}

void ShowCrashReport(QWidget* owner, const std::string& report) {
  // Not stored in ShownDialog, so a later error does not close this dialog.
  TExceptionDialogMail dialog(owner);
  dialog.setCrashReport(report);
  dialog.exec();
}

}  // namespace vorn
