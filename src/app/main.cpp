// vorn: the program a person starts. Runs in the tray of an X11 desktop,
// or as an IBus engine (on Wayland desktops, and with --ibus), or as the
// input method of a wlroots desktop such as sway (and with --wayland-im).
//   vorn [-m] [-t] [-p] [-c] [--ibus | --x11 | --wayland-im] [--options] [--started-by-ibus]
//   (the short ones also /m ..., any case)
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/BackEndChoice.h"
#include "app/BackEndLink.h"
#include "app/DesktopX11.h"
#include "app/InputMethodMenu.h"
#include "app/MainForm.h"
#include "app/QtShell.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "app/VornIcon.h"
#include "app/windows/Windows.h"
#include "common/VornCommon.h"
#include "errors/ErrorGuard.h"
#include "errors/ErrorReporting.h"
#include "keys/KeyPipe.h"
#include "platform/ibus/IBusBackend.h"
#include "platform/wayland/WaylandBackend.h"
#include "platform/x11/X11Backend.h"

using namespace vorn;

namespace {

int Fail(const std::string& text) {
  std::fprintf(stderr, "Vorn: %s\n", text.c_str());
  QMessageBox::critical(nullptr, "Vorn", QString::fromStdString(text));
  return 1;
}

// Runs once, from the event loop, after the widget is first shown.
class TOnFirstShow : public QObject {
public:
  TOnFirstShow(QWidget& widget, std::function<void()> run) : QObject(&widget), fRun(std::move(run)) {
    widget.installEventFilter(this);
  }

private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, Guarded([this] {
        deleteLater();
        fRun();
      }));
    }
    return false;
  }

  std::function<void()> fRun;
};

}  // namespace

int main(int argc, char** argv) {
  ProgramName = "Vorn";
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string x11Missing = X11Unreachable();
  const bool waylandIm = std::getenv("WAYLAND_DISPLAY") && TWaylandImClient::CompositorOffersInputMethod();
  const TBackEndKind kind = ChooseBackEnd(args, std::getenv("XDG_SESSION_TYPE"), x11Missing.empty(), waylandIm);
  // The X11 back end hears and types keys through X11; without it there is nothing to do.
  if (kind == TBackEndKind::X11 && !x11Missing.empty()) {
    std::fprintf(stderr, "%s\n", x11Missing.c_str());
    return 1;
  }
  // The window positions the back ends report are X11's: Qt must use X11
  // too, wherever there is an X display.
  if (x11Missing.empty()) qputenv("QT_QPA_PLATFORM", "xcb");
  // Without one, Vorn's windows are native Wayland ones (Qt's Wayland plugin).
  else if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "wayland");
  QApplication app(argc, argv);
  app.setApplicationName("Vorn");
  app.setQuitOnLastWindowClosed(false);
  app.setWindowIcon(VornIcon());
  TQtShell shell;
  SetShell(&shell);
  try {
    TSingleInstance instance;
    if (!instance.Acquire()) {
      if (!instance.SignalFirst()) std::fprintf(stderr, "Vorn is already running but did not answer.\n");
      return 0;
    }
    TKeyPipe keys;
    std::unique_ptr<IBackEnd> backend;
    TIBusBackend* ibus = nullptr;
    TWaylandBackend* wayland = nullptr;
    // The back end that hears the keys.
    const auto start = [&](TBackEndKind k) {
      if (k == TBackEndKind::IBus) {
        auto made = std::make_unique<TIBusBackend>(keys, [] { QCoreApplication::quit(); });
        ibus = made.get();
        backend = std::move(made);
      } else if (k == TBackEndKind::WaylandIm) {
        auto made = std::make_unique<TWaylandBackend>(keys, [] { QCoreApplication::quit(); });
        wayland = made.get();
        backend = std::move(made);
      } else {
        backend = std::make_unique<TX11Backend>(keys);
      }
    };
    try {
      try {
        start(kind);
        std::fprintf(stderr, "Vorn: keys come through %s.\n", BackEndName(kind));
      } catch (const EBackEndUnavailable& e) {
        const auto other = FallbackBackEnd(args, kind, x11Missing.empty());
        if (!other) throw;
        std::fprintf(stderr, "Vorn: %s; it works through X11 instead.\n", e.what());
        start(*other);
      }
    } catch (const EBackEndUnavailable& e) {
      return Fail(std::string("Vorn cannot work on this display: ") + e.what());
    }
    ensure_config_dir();
    InstallCrashReport();
    TBackEndLink link(*backend, keys);
    SetDialogForeground(&backend->Foreground());
    TBackEndPorts ports = link.Ports();
    // The input-method panel shows IBus's hints at the caret, on Wayland too.
    if (ibus) {
      ports.hint = &ibus->Hint();
      ports.predHint = &ibus->PredictionHint();
      ports.reachesWayland = true;
    }
    // The offer inline in the field, on wlroots desktops.
    if (wayland) {
      ports.hint = &wayland->Hint();
      ports.predHint = &wayland->PredictionHint();
      ports.reachesWayland = true;
    }
    const TSwitches switches = ParseSwitches(args);
    auto form = std::make_unique<TfrmVorn>(switches, ports, DefaultFormFolders());
    // The tray menu is the input method's menu too.
    std::unique_ptr<TInputMethodMenu> inputMethodMenu;
    if (ibus) inputMethodMenu = std::make_unique<TInputMethodMenu>(*ibus, form->trayMenu());
    instance.Listen([&form] { form->BringForward(); });
    link.OnKeyboardLetGo([&form] {
      if (form) form->GoOnAfterKeyboardLetGo();
    });
    // Started as the input method, Vorn opens nothing by itself: the report
    // of a crash (after which IBus starts it again) waits for the options.
    if (switches.startedByIBus)
      new TOnFirstShow(*form, [&form] { OfferPreviousCrashReport(form.get()); });
    else
      OfferPreviousCrashReport(form.get());
    TQuitSignals quitSignals;
    const int rc = app.exec();
    inputMethodMenu.reset();
    form.reset();
    SetDialogForeground(nullptr);
    return rc;
  } catch (const std::exception& e) {
    return Fail(std::string("An error occurred: ") + e.what() + " try reinstalling");
  }
}
