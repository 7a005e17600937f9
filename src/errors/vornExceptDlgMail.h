// The exception report dialog: tells the user that an error occurred and
// offers its technical report to view, copy, save or send by e-mail.
#pragma once
#include <QDialog>
#include <QPointer>
#include <exception>
#include <functional>
#include <string>

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace vorn {

class TExceptionDialogMail : public QDialog {
public:
  explicit TExceptionDialogMail(QWidget* owner);

  // An error that reached the event loop; lastActiveControl had the focus.
  void setError(const std::exception& error, QWidget* lastActiveControl);
  // The report a crash left behind.
  void setCrashReport(const std::string& report);

  bool DetailsVisible() const { return FDetailsVisible; }
  void setDetailsVisible(bool visible);
  std::string ReportAsText() const;  // the message, an empty line, the report
  void CopyReportToClipboard();
  // Appends a stamp and the report; the file is made when missing.
  void SaveReportToLog(const std::string& path);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildDetails();
  void SendBtnClick();
  void SaveBtnClick();
  void DetailsBtnClick();
  void placeControls();
  void fitMessage();

  bool FDetailsVisible = true;  // made false at creation
  int FNonDetailsHeight = 0;
  int FFullHeight = 0;
  QPointer<QWidget> FLastActiveControl;
  std::function<std::string()> fBuildReport;  // the part built after the window shows
  bool fBuilt = false;

  QLabel* fIcon;
  QPlainTextEdit* TextMemo;
  QPushButton* OkBtn;
  QPushButton* SendBtn;
  QPushButton* SaveBtn;
  QPushButton* DetailsBtn;
  QFrame* BevelDetails;
  QPlainTextEdit* DetailsMemo;
};

// Shows a crash report that a fatal signal left behind.
void ShowCrashReport(QWidget* owner, const std::string& report);

}  // namespace vorn
