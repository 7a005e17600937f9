// The main form's actions, menu entries, timers and tray clicks.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <chrono>
#include <thread>

#include "app/DesktopX11.h"
#include "app/MainForm.h"
#include "app/windows/Windows.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/UserDocuments.h"
#include "common/VornCommon.h"
#include "errors/ErrorGuard.h"
#include "keys/KeyTick.h"

namespace vorn {

namespace {

void OnTriggered(QAction* action, QObject* context, std::function<void()> handler) {
  QObject::connect(action, &QAction::triggered, context, Guarded([handler = std::move(handler)](bool) { handler(); }));
}

// Both hints stay hidden while a window that needs plain typing is open:
// the add-chord dialog opens where the hint stands, which would cover it.
class THiddenHints {
public:
  THiddenHints(TPopupFrm& hint, TPopupFrm& predHint) : fHints{&hint, &predHint} {
    for (TPopupFrm* h : fHints) h->setSuppressed(true);
  }
  ~THiddenHints() {
    for (TPopupFrm* h : fHints) h->setSuppressed(false);
  }
  THiddenHints(const THiddenHints&) = delete;
  THiddenHints& operator=(const THiddenHints&) = delete;

private:
  TPopupFrm* fHints[2];
};

// Switches the engine off and back on afterwards, also when the dialog failed.
class TEngineOff {
public:
  explicit TEngineOff(TVornEngine& engine) : fEngine(engine), fWasOn(engine.BeginPlainTyping()) {}
  ~TEngineOff() {
    try {
      fEngine.EndPlainTyping(fWasOn);
    } catch (const std::exception& e) {
      ReportError(e);
    }
  }
  TEngineOff(const TEngineOff&) = delete;
  TEngineOff& operator=(const TEngineOff&) = delete;

private:
  TVornEngine& fEngine;
  bool fWasOn;
};

// For a dialog that needs plain typing. Members go in reverse order: the
// hints are back before the engine, so its "Vorn ON" shows.
class TPlainTyping {
public:
  TPlainTyping(TVornEngine& engine, TPopupFrm& hint, TPopupFrm& predHint) : fOff(engine), fHidden(hint, predHint) {}

private:
  TEngineOff fOff;
  THiddenHints fHidden;
};

}  // namespace

void TfrmVorn::ConnectActions() {
  TVornActions& a = fActions;
  OnTriggered(a.aOptions, this, [this] { aOptionsExecute(); });
  // exit, not quit: quit first asks the windows to close, and the options
  // window only hides.
  OnTriggered(a.aExit, this, [] { QCoreApplication::exit(0); });
  OnTriggered(a.aOpenCustomDictionary, this, [] { OpenMyDictionary(); });
  OnTriggered(a.aToggleMode, this, [this] { engine().ToggleChordMode(); });
  OnTriggered(a.aEnable, this, [this] {
    engine().ToggleOnOff();
    // A refused switch-on (password window) leaves the check where the engine is.
    fActions.aEnable->setChecked(engine().IsOn());
  });
  OnTriggered(a.aShowShortcutHelp, this, [this] { aShowShortcutHelpExecute(); });
  OnTriggered(a.aOpenUserGuide, this, [this] { OpenQuickStart(fSession->textModel().worldEnglish()); });
  OnTriggered(a.aAddChord, this, [this] { aAddChordExecute(); });
  OnTriggered(a.aChordList, this, [this] { aChordListExecute(); });
  OnTriggered(a.aAddCustomDictionary, this, [this] { aAddCustomDictionaryExecute(); });
  OnTriggered(a.aProfiling, this, [this] { aProfilingExecute(); });
  OnTriggered(a.aMapStats, this, [this] { aMapStatsExecute(); });
  OnTriggered(a.aProfilingStats, this, [this] { aProfilingStatsExecute(); });
  OnTriggered(a.mnTest, this, [this] { fSession->runner().mnTestClick(); });
  OnTriggered(a.mnReset, this, [this] {
    InfoBox("Pending keys down:" + std::to_string(engine().KeysDown()));
    engine().ForgetKeysDown();
  });
  OnTriggered(a.mnException, this, [] { throw std::runtime_error("Error Message"); });
  // A hung main thread, to see the keyboard come back by itself: shortly
  // after the menu has closed and let go of the keyboard.
  OnTriggered(a.mnBlockMainThread, this, [this] {
    QTimer::singleShot(200, this, Guarded([] {
                         FlushDisplay();
                         std::this_thread::sleep_for(std::chrono::seconds(3));
                       }));
  });
  // Both take the lines the log timer has not moved to the page yet too.
  OnTriggered(a.mnCopyLog, this, [this] {
    tmLogTimer();
    QGuiApplication::clipboard()->setText(mmLog->toPlainText());
  });
  OnTriggered(a.mnClearLog, this, [this] {
    tmLogTimer();
    mmLog->clear();
    fLogLines.clear();
  });
  connect(btnAdd, &QPushButton::clicked, this, Guarded([this](bool) { btnAddClick(); }));
  connect(btnUpdateCheck, &QPushButton::clicked, this, Guarded([this](bool) { RunUpdateCheck(false); }));
  connect(lblLatest, &QLabel::linkActivated, this, Guarded([this](const QString&) { lblLatestClick(); }));
  connect(lblLink, &QLabel::linkActivated, this, Guarded([this](const QString&) { lblLinkClick(); }));
  connect(fTray, &TVornTray::Clicked, this, Guarded([this] { ShowOptions(); }));
  connect(fTray, &TVornTray::BalloonClicked, this, Guarded([this] { TrayBalloonClicked(); }));
}

void TfrmVorn::ConnectTimers() {
  tmWaitKeys.setInterval(TKeyTick::IntervalMs);
  connect(&tmWaitKeys, &QTimer::timeout, this, Guarded([this] { tmWaitKeysTimer(); }));
  tmSpecialChord.setInterval(200);
  tmSpecialChord.setSingleShot(true);
  connect(&tmSpecialChord, &QTimer::timeout, this, Guarded([this] { engine().tmSpecialChordTimer(); }));
  tmLog.setInterval(1000);
  connect(&tmLog, &QTimer::timeout, this, Guarded([this] { tmLogTimer(); }));
  connect(&tmUpdateCheck, &QTimer::timeout, this, Guarded([this] { tmUpdateCheckTimer(); }));
  for (QTimer* t : {&tmWaitKeys, &tmSpecialChord, &tmLog, &tmUpdateCheck}) t->start();
  // Keys a back end queued (X11 from its descriptors, IBus from GLib's
  // context) are acted on before the loop waits again, not on the timer.
  fTickForQueuedKeys =
      connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, Guarded([this] {
                TickForQueuedKeys(
                    [this] { return engine().KeysWaiting() && (!fPorts.hold || fPorts.hold->PassedKeysArrived()); },
                    [this] { fSession->Tick(); });
              }));
}

void TfrmVorn::tmWaitKeysTimer() { fSession->Tick(); }

void TfrmVorn::RunAction(TShellAction action) {
  switch (action) {
    case TShellAction::ShowShortcutHelp: aShowShortcutHelpExecute(); break;
    case TShellAction::OpenUserGuide: OpenQuickStart(fSession->textModel().worldEnglish()); break;
    case TShellAction::AddCustomDictionary: aAddCustomDictionaryExecute(); break;
    case TShellAction::OpenCustomDictionary: OpenMyDictionary(); break;
    case TShellAction::ChordList: aChordListExecute(); break;
    case TShellAction::AddChord: aAddChordExecute(); break;
    case TShellAction::Options: aOptionsExecute(); break;
  }
}

void TfrmVorn::aOptionsExecute() {
  if (isVisible())
    HideOptions();
  else
    ShowOptions();
  fActions.aOptions->setChecked(isVisible());
}

void TfrmVorn::aAddChordExecute() {
  if (ChordDialogShowing()) return;
  const std::string longForm = engine().ProposedWord();
  TPlainTyping plain(engine(), *fHint, *fPredHint);
  ExecuteChordDialog(this, longForm, fHint->Left(), fHint->Top(), fSession->textModel());
}

void TfrmVorn::aAddCustomDictionaryExecute() {
  if (DictDialogShowing()) return;
  const std::string word = engine().ProposedWord();
  TPlainTyping plain(engine(), *fHint, *fPredHint);
  ExecuteDictDialog(this, word, fSession->textModel(), fHint->Left(), fHint->Top());
}

void TfrmVorn::aChordListExecute() {
  struct TAfterwards {
    TfrmVorn& form;
    ~TAfterwards() {
      form.fActions.aChordList->setChecked(false);
      try {
        if (form.ChordListWasOn && !form.engine().IsOn()) form.engine().SwitchOn();
      } catch (const std::exception& e) {
        ReportError(e);
      }
    }
  } afterwards{*this};
  if (ChordListShowing()) {
    CloseChordList();
    return;
  }
  ChordListWasOn = engine().IsOn();
  if (ChordListWasOn) engine().SwitchOff("Vorn OFF");
  // Shown again before the engine comes back on (afterwards, above).
  const THiddenHints hidden(*fHint, *fPredHint);
  fActions.aChordList->setChecked(true);
  ShowChordList(this, fSession->textModel());
}

void TfrmVorn::aShowShortcutHelpExecute() {
  if (ShortcutHelpShowing()) {
    fActions.aShowShortcutHelp->setChecked(false);
    CloseShortcutHelp();
    return;
  }
  if (isVisible()) HideOptions();
  struct TUncheck {
    QAction* action;
    ~TUncheck() { action->setChecked(false); }
  } uncheck{fActions.aShowShortcutHelp};
  fActions.aShowShortcutHelp->setChecked(true);
  ShowShortcutHelp(this);
}

void TfrmVorn::aProfilingExecute() {
  fSession->SetProfiling(fActions.aProfiling->isChecked());
  fActions.aProfilingStats->setEnabled(fActions.aProfiling->isChecked());
  VORN_ASSERT((fSession->profiler() != nullptr) == fActions.aProfiling->isChecked(), "VornMain");
}

void TfrmVorn::aProfilingStatsExecute() {
  VORN_ASSERT(fSession->profiler() != nullptr, "VornMain");
  const QString folder = QFileDialog::getExistingDirectory(
      this, "Save Profiling Report", QString::fromStdString(get_special_dir(TSpecialDir::Documents)));
  if (folder.isEmpty()) return;
  std::string dir = folder.toStdString();
  if (dir.back() != '/') dir += '/';
  const std::string report = fSession->profiler()->SaveStatsReport(dir);
  Shell().OpenDocument(report, dir);
}

void TfrmVorn::lblLinkClick() {
  Shell().OpenDocument(WebSiteUrl() + RefInApp, fFolders.data.programDir);
}

void TfrmVorn::lblLatestClick() {
  if (!OpenLatestVersionPage(UpdateRecord())) ErrorBox(DownloadErrorText);
}

void TfrmVorn::TrayBalloonClicked() {
  if (fTray->Tag() == TVornTray::BalloonShowsDownload)
    lblLatestClick();
  else
    ShowOptions();
}

// ---- the debug log page -------------------------------------------------------------

void TfrmVorn::tmLogTimer() {
  if (!LogEnabled) return;
  std::vector<std::string> lines;
  if (!FlushLog(lines)) return;
  for (const std::string& entry : lines) {
    // An entry may hold line breaks; the page counts the lines it shows.
    size_t start = 0;
    while (true) {
      const size_t end = entry.find('\n', start);
      std::string line = entry.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      fLogLines.push_back(line);
      mmLog->appendPlainText(QString::fromStdString(line));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

}  // namespace vorn
