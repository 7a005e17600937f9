// The exception report dialog as the user sees and uses it.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "WidgetTest.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/Version.h"
#include "common/VornCommon.h"
#include "errors/BugMail.h"
#include "errors/ErrorReport.h"
#include "errors/ErrorReporting.h"
#include "errors/vornExceptDlgMail.h"

namespace vorn::test {
namespace {

// Substring test of a std::string part within Qt text.
bool Has(const QString& text, const std::string& part) { return text.contains(QString::fromStdString(part)); }
// Plain text of the QPlainTextEdit child of w with the given object name.
QString Text(QWidget* w, const char* memo) { return Child<QPlainTextEdit>(w, memo)->toPlainText(); }

// Each test gets a headless shell that records message boxes and answers them, and a temporary
// folder for saved logs.
class ExceptionDialog : public ::testing::Test {
protected:
  void SetUp() override { ProgramName = "Vorn"; }
  // A dialog for a thrown error, shown and built.
  std::unique_ptr<TExceptionDialogMail> Shown(const std::string& message, QWidget* focus = nullptr) {
    // Throws and catches a real EVorn so setError gets a live exception, then waits until OK is
    // enabled, which the tests take as the report being built.
    auto dialog = std::make_unique<TExceptionDialogMail>(nullptr);
    try {
      throw EVorn(message);
    } catch (const std::exception& e) {
      dialog->setError(e, focus);
    }
    dialog->show();
    EXPECT_TRUE(WaitUntil([&] { return Child<QPushButton>(dialog.get(), "OkBtn")->isEnabled(); }));
    return dialog;
  }
  THeadlessShell fShell;
  TTempDir fTemp;
};

TEST_F(ExceptionDialog, ShowsTheFixedTextTheMessageAndTheDetails) {
  QString message, details, title;
  // WhenModal runs this once ShowExceptionReport's dialog is modal; clicking OK closes it so the
  // call below returns.
  WhenModal([&](QWidget* w) {
    EXPECT_TRUE(WaitUntil([&] { return Child<QPushButton>(w, "OkBtn")->isEnabled(); }));
    title = w->windowTitle();
    message = Text(w, "TextMemo");
    details = Text(w, "DetailsMemo");
    QTest::mouseClick(Child<QPushButton>(w, "OkBtn"), Qt::LeftButton);
  });
  try {
    throw EVorn("Error Message");
  } catch (const std::exception& e) {
    ShowExceptionReport(nullptr, e);
  }
  EXPECT_EQ(title, "Vorn - application error");
  // The message shows ErrorText, then the message, with a full stop added.
  EXPECT_EQ(message.toStdString(), std::string(ErrorText) + "Error Message.");
  for (const char* part : {"Exception class: EVorn\n", "Exception message: Error Message.\n", "Application version: ",
                           "Exception stack\n", "Call stack for main thread\n", "System   : Linux", "Distribution: ",
                           "Desktop  : ", "Processor: ", "Memory   : ", "Display  : ", "List of loaded modules:\n"})
    EXPECT_TRUE(Has(details, part)) << part;
}

TEST_F(ExceptionDialog, SendAndSaveWaitForTheReport) {
  TExceptionDialogMail dialog(nullptr);
  try {
    throw std::runtime_error("late");
  } catch (const std::exception& e) {
    dialog.setError(e, nullptr);
  }
  dialog.show();
  // Right after show, all four buttons are disabled; they are enabled only once the report is
  // ready, and SaveBtn is the one waited on.
  for (const char* name : {"SendBtn", "SaveBtn", "DetailsBtn", "OkBtn"})
    EXPECT_FALSE(Child<QPushButton>(&dialog, name)->isEnabled()) << name;
  EXPECT_TRUE(WaitUntil([&] { return Child<QPushButton>(&dialog, "SaveBtn")->isEnabled(); }));
  for (const char* name : {"SendBtn", "DetailsBtn", "OkBtn"}) EXPECT_TRUE(Child<QPushButton>(&dialog, name)->isEnabled());
  // Focus is checked only when the dialog is the active window, since a headless run may not
  // activate it.
  EXPECT_TRUE(Child<QPushButton>(&dialog, "OkBtn")->hasFocus() || !dialog.isActiveWindow());
  EXPECT_EQ(Child<QPushButton>(&dialog, "SendBtn")->text(), "&Email Report");
  EXPECT_EQ(Child<QPushButton>(&dialog, "SaveBtn")->text(), "&Save...");
  EXPECT_EQ(Child<QPushButton>(&dialog, "OkBtn")->text(), "&OK");
}

TEST_F(ExceptionDialog, DetailsButtonShowsAndHidesTheReport) {
  auto dialog = Shown("x");
  auto* details = Child<QPushButton>(dialog.get(), "DetailsBtn");
  auto* memo = Child<QPlainTextEdit>(dialog.get(), "DetailsMemo");
  // small is the collapsed height, taken while the details are hidden.
  const int small = dialog->height();
  EXPECT_EQ(details->text(), "&Details >>");
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(dialog->minimumHeight(), dialog->maximumHeight());  // fixed while hidden
  QTest::mouseClick(details, Qt::LeftButton);
  EXPECT_EQ(details->text(), "<< &Details");
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(dialog->height(), 283);
  EXPECT_EQ(dialog->minimumHeight(), small + 100);
  // The user's height with details shown is remembered: collapsing returns to small, and expanding
  // again restores 400.
  dialog->resize(dialog->width(), 400);
  QTest::mouseClick(details, Qt::LeftButton);
  EXPECT_EQ(details->text(), "&Details >>");
  EXPECT_EQ(dialog->height(), small);
  QTest::mouseClick(details, Qt::LeftButton);
  EXPECT_EQ(dialog->height(), 400);  // the height the user gave it
}

TEST_F(ExceptionDialog, CtrlCCopiesMessageEmptyLineAndReport) {
  auto dialog = Shown("Copied");
  QApplication::clipboard()->clear();
  QTest::keyClick(Child<QPlainTextEdit>(dialog.get(), "TextMemo"), Qt::Key_C, Qt::ControlModifier);
  const std::string copied = QApplication::clipboard()->text().toStdString();
  // Ctrl+C in the message memo copies exactly what ReportAsText gives: the message, an empty line,
  // then the details and a final line break.
  EXPECT_EQ(copied, dialog->ReportAsText());
  const std::string message = std::string(ErrorText) + "Copied.\n\n";
  EXPECT_EQ(copied.substr(0, message.size()), message);
  EXPECT_EQ(copied.substr(message.size()), Text(dialog.get(), "DetailsMemo").toStdString() + "\n");
}

TEST_F(ExceptionDialog, SavingTwiceKeepsBothReportsEachAfterItsStamp) {
  auto dialog = Shown("Saved");
  const std::string path = fTemp.file("reports.log");
  // Saves twice into the same file. Each round answers the file dialog through WhenModal, parented
  // to the report dialog, and records its title, filters and proposed name.
  for (int i = 0; i < 2; ++i) {
    QString title;
    QStringList filters;
    QString proposed;
    WhenModal(
        [&](QWidget* w) {
          auto* files = qobject_cast<QFileDialog*>(w);
          ASSERT_NE(files, nullptr);
          title = files->windowTitle();
          filters = files->nameFilters();
          auto* name = Child<QLineEdit>(files, "fileNameEdit");
          proposed = name->text();
          name->setText(QString::fromStdString(path));
          QTest::keyClick(name, Qt::Key_Return);
        },
        dialog.get());
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "SaveBtn"), Qt::LeftButton);
    EXPECT_EQ(title, "Save log as...");
    EXPECT_EQ(filters, (QStringList{"Log Files (*.log)", "All files (*.*)"}));
    EXPECT_EQ(proposed, "debugLog.log");
  }
  const std::string saved = ReadFileBytes(path);
  // Each saved report is preceded by a stamp of 78 '=' and a line with the program name and
  // version; the first stamp must start the file and a second must follow it.
  const std::string stamp = std::string(78, '=') + "\nVorn " + GetVersionStr() + ", report saved on ";
  const size_t first = saved.find(stamp), second = saved.find(stamp, first + 1);
  ASSERT_EQ(first, 0u);
  ASSERT_NE(second, std::string::npos);
  const std::string report = dialog->ReportAsText();
  EXPECT_NE(saved.find(report), std::string::npos);
  // The report must also appear after the second stamp, so the second save appended to the file
  // rather than replacing it.
  EXPECT_NE(saved.find(report, second), std::string::npos);
  // Successful saves raise no message box.
  EXPECT_TRUE(fShell.messages.empty());
}

TEST_F(ExceptionDialog, AFileThatCannotBeWrittenIsReported) {
  auto dialog = Shown("x");
  // A path inside a folder that does not exist: the failure comes back as an error message naming
  // the file, not as something escaping the call.
  dialog->SaveReportToLog(fTemp.file("no/such/folder/debugLog.log"));
  ASSERT_EQ(fShell.messages.size(), 1u);
  EXPECT_EQ(fShell.messages[0].icon, TMsgIcon::Error);
  EXPECT_NE(fShell.messages[0].text.find("no/such/folder/debugLog.log"), std::string::npos);
}

TEST_F(ExceptionDialog, EmailWithoutAConfiguredAddressSaysSo) {
  // This check applies only to builds whose BugReportAddress is empty.
  if (!BugReportAddress().empty()) GTEST_SKIP() << "this build has a bug-report address";
  auto dialog = Shown("x");
  QTest::mouseClick(Child<QPushButton>(dialog.get(), "SendBtn"), Qt::LeftButton);
  ASSERT_EQ(fShell.messages.size(), 1u);
  EXPECT_EQ(fShell.messages[0].text,
            "No address for bug reports is configured in this build of Vorn. Use Save... to keep the report in a "
            "file, or Ctrl+C to copy it.");
}

TEST_F(ExceptionDialog, ControlsAreNamedButWhatWasTypedIsNot) {
  QWidget window;
  window.setObjectName("frmOptions");
  auto* edit = new QLineEdit(&window);
  edit->setObjectName("edtPassword");
  edit->setText("hunter2 secret words");
  (new QVBoxLayout(&window))->addWidget(edit);
  // With the edit passed as focus, the report lists the chain of controls from the edit up to its
  // window by class and object name; the edit's text must not appear.
  auto dialog = Shown("x", edit);
  const QString report = QString::fromStdString(dialog->ReportAsText());
  EXPECT_TRUE(report.contains("Active Controls hierarchy:\nQLineEdit \"edtPassword\"\nQWidget \"frmOptions\"\n"));
  EXPECT_FALSE(report.contains("hunter2"));
}

TEST_F(ExceptionDialog, ANewErrorReplacesTheReportOnShow) {
  QStringList messages;
  // Inside the first dialog's modal callback a second error is reported; the second dialog must
  // open with the first one hidden and must show the new message.
  WhenModal([&](QWidget* first) {
    messages << Text(first, "TextMemo");
    WhenModal(
        [&](QWidget* second) {
          EXPECT_FALSE(first->isVisible());
          messages << Text(second, "TextMemo");
          second->close();
        },
        first);
    try {
      throw EVorn("second");
    } catch (const std::exception& e) {
      ShowExceptionReport(nullptr, e);
    }
  });
  try {
    throw EVorn("first");
  } catch (const std::exception& e) {
    ShowExceptionReport(nullptr, e);
  }
  ASSERT_EQ(messages.size(), 2);
  // Each message ends with the added full stop.
  EXPECT_TRUE(messages[0].endsWith("first."));
  EXPECT_TRUE(messages[1].endsWith("second."));
}

}  // namespace
}  // namespace vorn::test
