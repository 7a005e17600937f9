// The main form: the options window, owner of the engine, the text model,
// the settings, the hint popups, the tray icon, the mapper and the profiler.
// Closing the window only hides it; the program ends through aExit.
#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/Actions.h"
#include "app/DesktopNotification.h"
#include "app/OptionPages.h"
#include "app/Popup.h"
#include "app/QtPorts.h"
#include "app/Switches.h"
#include "app/TrayIcon.h"
#include "app/UpdateFetch.h"
#include "engine/EnginePorts.h"
#include "mapper/ChordMap.h"
#include "session/VornSession.h"
#include "update/UpdateCheck.h"

namespace vorn {

// Where the form finds its files and its update feed; the program takes
// the defaults, the tests their own.
struct TFormFolders {
  TDataFolders data;          // program folder (data/, docs/) and configuration folder
  std::string padUrl;         // the update feed; empty: none configured
  int fetchTimeoutMs = TUpdateFetch::DefaultTimeoutMs;
  std::string autostartFile;  // the desktop's entry that starts Vorn at log-in; empty: no such option
};
TFormFolders DefaultFormFolders();

// text as a link in the About page's style: navy, underlined.
QString LinkText(const QString& text);

class TfrmVorn : public QMainWindow, public IEngineShell, public IScenarioHost, public IMapperFeed {
  Q_OBJECT
public:
  static constexpr int ClientWidth = 440, ClientHeight = 200;
  static constexpr int MinWidth = 348, MinHeight = 234;

  TfrmVorn(const TSwitches& switches, const TBackEndPorts& ports, const TFormFolders& folders);
  ~TfrmVorn() override;  // saves what changed, in the order of shutdown

  // IEngineShell
  void RunAction(TShellAction action) override;
  void SetModeText(const std::string& text) override;
  void SetTrayTooltip(const std::string& text) override;
  void SetEnableChecked(bool checked) override;
  // IScenarioHost
  void tmLogTimer() override;
  const std::vector<std::string>& LogLines() const override { return fLogLines; }
  void Wait(uint32_t ms) override { WaitWithEvents(ms); }
  // IMapperFeed
  void UpdateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                   std::string& reportText) override;
  bool TestPending() const override;
  void ProposeNextTest() override;

  // Writes every user file that holds something of this run: the settings
  // when changed, the user's chords, learned words and counts, the mapper's
  // and the profiler's files. A failure is shown when tellUser, else told on
  // standard error (the desktop may be gone).
  void SaveUserData(bool tellUser);

  void ShowOptions();
  void HideOptions();
  // A second start asked this instance to come forward.
  void BringForward();
  // Vorn did not answer while keys were typed and its watchdog let the
  // keyboard go: it goes on in Completion Mode and tells the user.
  void GoOnAfterKeyboardLetGo();

  // ---- the parts the tests look at ----
  TVornSession& session() { return *fSession; }
  TVornEngine& engine() { return fSession->engine(); }
  TVornSettings& settings() { return fSession->settings(); }
  TVornActions& actions() { return fActions; }
  const TVornMenus& menus() const { return fMenus; }
  QMenu& trayMenu() { return mnTray; }
  TVornTray& tray() { return *fTray; }
  TPopupFrm& hint() { return *fHint; }
  TPopupFrm& predHint() { return *fPredHint; }
  QTabWidget& pages() { return *pcSettings; }
  QString StatusPanel(int i) const { return sbPanels[i]->text(); }
  TMapper* mapper() { return fSession->mapper(); }
  TProfiler* profiler() { return fSession->profiler(); }
  QTimer& updateTimer() { return tmUpdateCheck; }
  QLabel& latestLabel() { return *lblLatest; }
  QLabel& nextCheckLabel() { return *lblNextCheckDue; }

  // ---- handlers ----
  void tmWaitKeysTimer();
  void tmUpdateCheckTimer();
  void RunUpdateCheck(bool silent);
  void btnAddClick();
  void aMapStatsExecute();
  void aProfilingExecute();
  void aProfilingStatsExecute();
  void aAddChordExecute();
  void aAddCustomDictionaryExecute();
  void aChordListExecute();
  void aShowShortcutHelpExecute();
  void aOptionsExecute();
  void lblLatestClick();
  void lblLinkClick();
  void TrayBalloonClicked();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildWindow();
  QWidget* BuildMapperPage();
  QWidget* BuildAboutPage();
  void BuildStatusBar();
  void ConnectActions();
  void ConnectTimers();
  void SizeWindow();
  void StartBalloon(const char* what);
  std::string BalloonTitle(const char* what) const;
  // "Vorn Started", by the tray's balloon or the desktop's notifications.
  void AnnounceStart();
  void SetStatus(const std::string& status, const std::string& progress);
  void UpdateCheckLabels();
  void FinishUpdateCheck(const TFetchResult& fetch);
  TUpdateRecord UpdateRecord() const;
  void ApplyAll();
  void ShutDown();

  TSwitches fSwitches;
  TBackEndPorts fPorts;
  TFormFolders fFolders;
  bool fmapperMode, fTestMode;

  TVornActions fActions;
  TVornMenus fMenus{};
  QMenu mnTray;
  TVornTray* fTray = nullptr;
  TDesktopNotifier fNotifier{this};
  static constexpr const char* NoTrayText = "No system tray found: File > Exit quits Vorn";
  static constexpr int BalloonMs = 3000;

  QTimer tmWaitKeys, tmSpecialChord, tmLog, tmUpdateCheck;
  QMetaObject::Connection fTickForQueuedKeys;  // ticks when the event loop is about to wait
  TQtTimer fSpecialChordTimer{tmSpecialChord};
  TQtPump fPump;

  TChordMap fChordSplMap;
  std::unique_ptr<TPopupFrm> fHint, fPredHint;
  TAutostartEntry fAutostart{fFolders.autostartFile};
  std::unique_ptr<TVornSession> fSession;

  QTabWidget* pcSettings = nullptr;
  std::unique_ptr<TQtPageContainer> fPageContainer;
  QWidget* tsMapper = nullptr;
  QWidget* tsAbout = nullptr;
  QPlainTextEdit* mmLog = nullptr;
  QPushButton* btnAdd = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblLink = nullptr;
  QLabel* lblLatest = nullptr;
  QLabel* lblNextCheckDue = nullptr;
  QPushButton* btnUpdateCheck = nullptr;
  QLabel* sbPanels[3] = {};

  TUpdateFetch fFetch;
  std::vector<std::string> fLogLines;
  uintptr_t fprevHandle = 0;
  bool fDestroying = false;
  bool ChordListWasOn = false;
  bool fCheckSilent = true;  // the running check's; Refresh during it makes it interactive
};

}  // namespace vorn
