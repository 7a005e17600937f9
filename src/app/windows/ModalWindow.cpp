/*
 * RunModal wraps a dialog's exec in two guards. One holds the caller's showing flag true. The
 * other records which window was in front and hands the foreground back when the run ends, by
 * return or by exception. The guards are destroyed in reverse order, so the foreground goes back
 * while showing is still true. SetDialogForeground sets the desktop interface that every later
 * guard reads; with none set, the Qt window that was active before is activated again.
 */
#include "app/windows/ModalWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "engine/EnginePorts.h"
#include "app/windows/Windows.h"

namespace vorn {

namespace {

IForeground* DesktopForeground = nullptr;

// Remembers the window in front when made, gives it the foreground back when gone.
class TForegroundReturn {
public:
  // Captured before the dialog is shown, so it names the window that was in front; fWindow is 0
  // when no desktop interface is set.
  TForegroundReturn()
      : fWindow(DesktopForeground ? DesktopForeground->ForegroundWindow() : 0),
        fQtWindow(QApplication::activeWindow()) {}
  // A QPointer becomes null if the remembered widget was deleted while the dialog ran, which the
  // check covers.
  ~TForegroundReturn() {
    if (DesktopForeground) {
      if (fWindow) DesktopForeground->GiveForegroundTo(fWindow);
    } else if (fQtWindow && fQtWindow->isVisible()) {
      fQtWindow->activateWindow();
    }
  }
  TForegroundReturn(const TForegroundReturn&) = delete;
  TForegroundReturn& operator=(const TForegroundReturn&) = delete;

private:
  uintptr_t fWindow;
  QPointer<QWidget> fQtWindow;
};

class TShowingFlag {
public:
  explicit TShowingFlag(bool& flag) : fFlag(flag) { fFlag = true; }
  ~TShowingFlag() { fFlag = false; }
  TShowingFlag(const TShowingFlag&) = delete;
  TShowingFlag& operator=(const TShowingFlag&) = delete;

private:
  bool& fFlag;
};

}  // namespace

void SetDialogForeground(IForeground* foreground) { DesktopForeground = foreground; }

int RunModal(QDialog& dialog, bool& showing, TFocusOnShow focus) {
  const TShowingFlag flag(showing);
  const TForegroundReturn back;
  // Modality must be set before the window is mapped.
  dialog.setWindowModality(Qt::ApplicationModal);
  // Set on every run, before show(), so Leave maps the window without taking the keyboard.
  dialog.setAttribute(Qt::WA_ShowWithoutActivating, focus == TFocusOnShow::Leave);
  dialog.show();
  if (focus == TFocusOnShow::Take) {
    dialog.raise();
    dialog.activateWindow();
  }
  return dialog.exec();
}

}  // namespace vorn
