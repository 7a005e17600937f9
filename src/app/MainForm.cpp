#include "app/MainForm.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "app/SettingsFile.h"
#include "app/VornIcon.h"
#include "app/WaylandNotice.h"
#include "common/DebugLog.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/Version.h"
#include "engine/PasswordGuard.h"
#include "errors/ErrorGuard.h"
#include "update/DayNumbers.h"

namespace vorn {

namespace {


std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

TFormFolders DefaultFormFolders() {
  TFormFolders f;
  f.data.programDir = get_exe_dir();
  f.data.configDir = get_config_dir();
  f.autostartFile = TAutostartEntry::DefaultPath();
  // The feed and its timeout can be pointed elsewhere (a local test server);
  // the fetch still takes https addresses only.
  f.padUrl = EnvOr("VORN_PAD_URL", PadFeedUrl());
  f.fetchTimeoutMs = std::atoi(EnvOr("VORN_UPDATE_TIMEOUT_MS", "0").c_str());
  if (f.fetchTimeoutMs <= 0) f.fetchTimeoutMs = TUpdateFetch::DefaultTimeoutMs;
  return f;
}

namespace {

// The form whose user data an unexpected end must still save: the X server
// going away ends the program from inside Xlib or Qt with exit(), which
// unwinds nothing. Only files are written then, nothing is shown.
TfrmVorn* gFormToSave = nullptr;

void SaveAtUnexpectedExit() {
  if (TfrmVorn* form = std::exchange(gFormToSave, nullptr)) form->SaveUserData(false);
}

}  // namespace

TfrmVorn::TfrmVorn(const TSwitches& switches, const TBackEndPorts& ports, const TFormFolders& folders)
    : QMainWindow(nullptr),
      fSwitches(switches),
      fPorts(ports),
      fFolders(folders),
      fmapperMode(switches.mapper),
      fTestMode(switches.test),
      fActions(this),
      fFetch(this) {
  SetErrorOwner(this);
  static const bool savesAtExit = std::atexit(SaveAtUnexpectedExit) == 0;
  if (savesAtExit) gFormToSave = this;
  // The desktop session ends: everything is saved before it may kill us.
  connect(qApp, &QGuiApplication::commitDataRequest, this, Guarded([this] { SaveUserData(false); }));
  LogEnabled = fTestMode;
  // The popups stay hidden until the engine has something to show.
  fHint = std::make_unique<TPopupFrm>(ports.windows);
  fPredHint = std::make_unique<TPopupFrm>(ports.windows);

  TSessionPorts p;
  p.output = ports.output;
  p.windows = ports.windows;
  p.keyboard = ports.keyboard;
  p.hint = ports.hint ? ports.hint : fHint.get();
  p.predHint = ports.predHint ? ports.predHint : fPredHint.get();
  p.shell = this;
  p.pump = &fPump;
  p.specialChordTimer = &fSpecialChordTimer;
  p.mapperFeed = this;
  p.scenarioHost = this;
  p.keys = ports.keys;
  p.hold = ports.hold;
  TSessionOptions options;
  options.folders = fFolders.data;
  options.scenarioDir = fFolders.data.programDir + "data/scenarios/";
  options.mapperMode = fmapperMode;
  options.testMode = fTestMode;
  fSession = std::make_unique<TVornSession>(p, options);

  BuildWindow();
  if (fmapperMode) {
    LogEnabled = true;
    sbPanels[1]->setText("1 & 2-Keys");
    setWindowTitle("Vorn Keyboard Checker");
  } else {
    sbPanels[1]->setText("");
    sbPanels[0]->setText("Running");
    pcSettings->setTabText(pcSettings->indexOf(tsMapper), "Debug Log");
  }
  if (!fmapperMode && !fTestMode) {
    // No tab: the log still collects in mmLog for Copy Log, unseen.
    pcSettings->removeTab(pcSettings->indexOf(tsMapper));
    tsMapper->setParent(this);
    tsMapper->hide();
  }
  if (!fTestMode) AnnounceStart();
  if (const std::string notice = ports.reachesWayland ? "" : WaylandSessionNotice(); !notice.empty())
    TellWaylandSession(notice, *fTray, this);
  fActions.aMapStats->setEnabled(fmapperMode);

  uint32_t levels = fmapperMode ? LogBit(logcat::MapperProposals) | LogBit(logcat::MapperInstructions)
                                 : (StartLogLevels & ~LogBit(logcat::MapperProposals)) | LogBit(logcat::Decisions);
  if (fTestMode) levels |= DeveloperLogLevels;
  LogLevels = levels;

  fSession->HearKeys();
  // The window in front at start is where typing begins, not a change of
  // focus that would hold the first keys back until more come.
  if (fPorts.windows) fPorts.windows->CheckFocusChange();
  engine().Start({fmapperMode, fTestMode});
  fActions.aEnable->setChecked(true);

  if (fmapperMode) fChordSplMap = LoadChordMap(fFolders.data.programDir + "data/Chords2spl.lst");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (fmapperMode) {
    DebugLog("Follow the instructions to test all possible chords.", logcat::MapperInstructions);
    DebugLog("Click \"Record Dead\" if a chord is not recognised by the keyboard, or\r\n"
             "if it is not possible to type.",
             logcat::MapperInstructions);
    DebugLog("The status bar will show \"DONE\" when all chords are tested. If the \r\n"
             "application is restarted, it will remember which chords have already\r\n"
             "been tested.",
             logcat::MapperInstructions);
    ProposeNextTest();
  }
  engine().SetChordMode(false, true);
  engine().ClearSubChords();
  fHint->setShortHints(false);
  fHint->setTransparency(0);
  fHint->setMonochrome(false);
  fHint->setHintAtBottom(false);
  fHint->setFontSize(10);

  fSession->settings().SetTextCheck("PasswordTitleRegex", &PasswordPatternError);
  if (!fFolders.autostartFile.empty()) fSession->settings().setAutostartEntry(&fAutostart);
  fSession->settings().CreateContControls(fPageContainer.get());
  ReadOptionsFile(fSession->settings(), fFolders.data.configDir + "options.ini");
  fSession->settings().OnChanged = [this](TStreamSettings*) { ApplyAll(); };
  fActions.aProfiling->setChecked(fSwitches.profiling || fSession->settings().EnableProfilingOnStart());
  aProfilingExecute();
  ApplyAll();
  SizeWindow();
  if (fmapperMode) {
    pcSettings->setCurrentWidget(tsMapper);
    ShowOptions();
  }
  lblVersion->setText(QString::fromStdString(GetVersionStr()));
  UpdateCheckLabels();
  tmUpdateCheck.setInterval(UpdateFirstCheckMs);
  ConnectActions();
  ConnectTimers();
  // The lists load on their first use; loaded now, from the event loop, they
  // spare the first chord the wait (the keyboard is held meanwhile).
  QTimer::singleShot(0, this, Guarded([this] { fSession->textModel().checkListsLoaded(); }));
  if (fSwitches.scenarios) {
    ShowOptions();
    // After start-up, from the event loop: the scenarios wait for real.
    QTimer::singleShot(0, this, Guarded([this] {
      fSession->runner().mnTestClick();
      tmLogTimer();  // the page shows the outcome before it is told
      // Started from a terminal or a script, the outcome is told there too
      // (the details are on the Debug Log page).
      const TScenarioRunner& runner = fSession->runner();
      std::fprintf(stderr, "Vorn: built-in scenarios: %d run, %d failed\n", runner.numRun(), runner.numFailed());
      std::fflush(stderr);
    }));
  }
  if (fmapperMode) engine().SwitchOff("Mapper mode");
}

TfrmVorn::~TfrmVorn() { ShutDown(); }

void TfrmVorn::SaveUserData(bool tellUser) {
  fSession->SaveUserData([tellUser](const std::string& what, const std::exception& e) {
    const std::string text = "Vorn could not save " + what + ": " + e.what();
    if (tellUser)
      ErrorBox(text);
    else
      std::fprintf(stderr, "%s\n", text.c_str());
  });
}

void TfrmVorn::ShutDown() {
  fDestroying = true;
  gFormToSave = nullptr;
  for (QTimer* t : {&tmWaitKeys, &tmSpecialChord, &tmLog, &tmUpdateCheck}) t->stop();
  disconnect(fTickForQueuedKeys);
  // The keyboard goes back to the desktop first: a failure told below must
  // be answerable.
  if (engine().IsProcessing()) fPorts.keys->Close();
  // The files are written here so that a failure can still be told.
  SaveUserData(true);
  fHint.reset();
  fPredHint.reset();
  if (fTray) fTray->Deactivate();
  SetErrorOwner(nullptr);
}

void TfrmVorn::GoOnAfterKeyboardLetGo() {
  // A chord begun before is gone with its keys; in Completion Mode no key
  // typed from now on depends on Vorn answering in time.
  engine().SetChordMode(false, false);
  engine().ResetChord();
  const char* warning = "Vorn stopped answering and let go of the keyboard; it goes on in Completion Mode.";
  DebugLog(warning, logcat::Decisions);
  std::fprintf(stderr, "%s\n", warning);
  fHint->setPosition(false);
  fHint->ShowAlert(warning);
}

void TfrmVorn::ApplyAll() { fSession->Apply(); }

// ---- the window --------------------------------------------------------------

void TfrmVorn::BuildWindow() {
  setWindowTitle("Vorn Options");
  setWindowIcon(VornIcon());
  // A tool window with only a close button, above other windows.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  fMenus = BuildMainMenu(*menuBar(), fActions, fTestMode, fmapperMode);
  pcSettings = new QTabWidget(this);
  pcSettings->setObjectName("pcSettings");
  setCentralWidget(pcSettings);
  tsMapper = BuildMapperPage();
  pcSettings->addTab(tsMapper, "Keyboard Mapper");
  tsAbout = BuildAboutPage();
  pcSettings->addTab(tsAbout, "About");
  fPageContainer = std::make_unique<TQtPageContainer>(pcSettings);
  BuildStatusBar();
  BuildTrayMenu(mnTray, fActions);
  fTray = new TVornTray(VornIcon(), &mnTray, this);
  fTray->SetHint("Vorn - type faster, better");
  if (!fTray->Available()) sbPanels[2]->setText(NoTrayText);
  // Without a tray there is nothing to click: the window is the way in, and
  // File > Exit the way out. As the input method Vorn never takes the focus
  // from the field being typed in: its menu is the input method's.
  if (fSwitches.options || (!fTray->Available() && !fSwitches.startedByIBus))
    QTimer::singleShot(0, this, Guarded([this] { ShowOptions(); }));
}

QWidget* TfrmVorn::BuildMapperPage() {
  auto* page = new QWidget;
  page->setObjectName("tsMapper");
  auto* column = new QVBoxLayout(page);
  mmLog = new QPlainTextEdit(page);
  mmLog->setObjectName("mmLog");
  mmLog->setReadOnly(true);
  mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmLog->setMinimumHeight(112);
  column->addWidget(mmLog, 1);
  btnAdd = new QPushButton("Record &Dead", page);
  btnAdd->setObjectName("btnAdd");
  // Without the keyboard checker there is nothing to record.
  btnAdd->setEnabled(fmapperMode);
  column->addWidget(btnAdd, 0, Qt::AlignLeft);
  return page;
}

namespace {

QLabel* LinkLabel(QWidget* parent, const QString& text, const char* hint) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setToolTip(hint);
  label->setText(text);
  return label;
}

}  // namespace

QString LinkText(const QString& text) {
  return "<a href=\"#\" style=\"color: navy; text-decoration: underline\">" + text.toHtmlEscaped() + "</a>";
}

QWidget* TfrmVorn::BuildAboutPage() {
  auto* page = new QWidget;
  page->setObjectName("tsAbout");
  auto* form = new QFormLayout(page);
  lblVersion = new QLabel("Error: could not retrieve version", page);
  lblVersion->setObjectName("lblVersion");
  form->addRow("Version: ", lblVersion);
  const QUrl site(QString::fromStdString(WebSiteUrl()));
  lblLink = site.isValid() && !site.host().isEmpty()
                ? LinkLabel(page, LinkText(site.host()), "Visit the Vorn website")
                : new QLabel("no web site configured", page);
  lblLink->setObjectName("lblLink");
  form->addRow("Website:", lblLink);
  lblLatest = LinkLabel(page, LinkText("Latest version not known"), "Download the installer for the latest version");
  lblLatest->setObjectName("lblLatest");
  form->addRow("Latest Version: ", lblLatest);
  lblNextCheckDue = new QLabel("Next update check due now", page);
  lblNextCheckDue->setObjectName("lblNextCheckDue");
  btnUpdateCheck = new QPushButton("Refresh", page);
  btnUpdateCheck->setObjectName("btnUpdateCheck");
  btnUpdateCheck->setToolTip("Check for an updated version");
  auto* row = new QHBoxLayout;
  row->addWidget(lblNextCheckDue, 1);
  row->addWidget(btnUpdateCheck);
  form->addRow(row);
  return page;
}

void TfrmVorn::BuildStatusBar() {
  const char* texts[3] = {"Next keys to type", "chords", ""};
  const int widths[3] = {130, 150, 50};
  for (int i = 0; i < 3; ++i) {
    sbPanels[i] = new QLabel(texts[i], this);
    sbPanels[i]->setObjectName(QString("sbPanel%1").arg(i));
    sbPanels[i]->setMinimumWidth(widths[i]);
    if (i < 2) sbPanels[i]->setFixedWidth(widths[i]);
    statusBar()->addWidget(sbPanels[i], i == 2 ? 1 : 0);
  }
  statusBar()->setSizeGripEnabled(fTestMode);
}

void TfrmVorn::SizeWindow() {
  // Rows are as high as the desktop's font makes them: the window grows
  // when the design size would cut the longest page short.
  int content = 0;
  for (int i = 0; i < pcSettings->count(); ++i)
    if (auto* sheet = dynamic_cast<TQtTabSheet*>(pcSettings->widget(i)))
      content = std::max(content, sheet->ContentHeight());
  const int pages = pcSettings->tabBar()->sizeHint().height() + content + 16;
  int client = std::max(ClientHeight, pages + statusBar()->sizeHint().height());
  if (fMenus.mnMapper->menuAction()->isVisible()) client += 20;
  const int width = std::max({ClientWidth, statusBar()->sizeHint().width(),
                              pcSettings->tabBar()->sizeHint().width() + 12});
  const QSize size(width, client + menuBar()->sizeHint().height());
  if (fTestMode) {
    setMinimumSize(MinWidth, MinHeight);
    resize(size);
  } else {
    setFixedSize(size);
  }
}

void TfrmVorn::StartBalloon(const char* what) {
  fTray->ShowBalloon(BalloonTitle(what), "Right-click for menu. Click for options", BalloonMs,
                     TVornTray::BalloonShowsOptions);
}

std::string TfrmVorn::BalloonTitle(const char* what) const {
  return std::string(fmapperMode ? "Keyboard Mapper" : "Vorn") + " " + what;
}

void TfrmVorn::AnnounceStart() {
  // No icon to show a balloon from, or none that the user of an input
  // method looks at: the desktop's notifications tell it.
  if (fTray->Available() && !fSwitches.startedByIBus) return StartBalloon("Started");
  const std::string title = BalloonTitle("Started");
  const char* text = fSwitches.startedByIBus ? "Its menu is in the desktop's input-source menu" : NoTrayText;
  fNotifier.Show(title, text, BalloonMs, [this, title](const std::string& why) {
    const std::string said = "no desktop notification (" + why + "): " + title;
    DebugLog(said, logcat::Decisions);
    std::fprintf(stderr, "Vorn: %s\n", said.c_str());
    if (fTray->Available()) StartBalloon("Started");
  });
}

void TfrmVorn::ShowOptions() {
  if (!isVisible()) {
    // An option kept outside Vorn (the log-in start) may have changed meanwhile.
    fSession->settings().LoadToContainer();
    fprevHandle = fPorts.foreground ? fPorts.foreground->ForegroundWindow() : 0;
    fActions.aOptions->setChecked(true);
    show();
  }
  raise();
  activateWindow();
  // Something must hold the focus for the keyboard to reach the pages.
  if (!focusWidget()) pcSettings->setFocus();
}

void TfrmVorn::HideOptions() {
  hide();
  if (fDestroying) return;
  fActions.aOptions->setChecked(false);
  StartBalloon("Running");
  if (fPorts.foreground && fprevHandle) fPorts.foreground->GiveForegroundTo(fprevHandle);
  fprevHandle = 0;
}

void TfrmVorn::BringForward() { ShowOptions(); }

void TfrmVorn::closeEvent(QCloseEvent* event) {
  event->ignore();
  Guarded([this] { HideOptions(); })();
}

void TfrmVorn::SetStatus(const std::string& status, const std::string& progress) {
  sbPanels[0]->setText(QString::fromStdString(status));
  sbPanels[1]->setText(QString::fromStdString(progress));
}

// ---- what the engine asks -------------------------------------------------------

void TfrmVorn::SetModeText(const std::string& text) { sbPanels[0]->setText(QString::fromStdString(text)); }
void TfrmVorn::SetTrayTooltip(const std::string& text) { fTray->SetHint(text); }
void TfrmVorn::SetEnableChecked(bool checked) { fActions.aEnable->setChecked(checked); }

}  // namespace vorn
