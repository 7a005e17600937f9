// The action list and the two menus built from it: the options window's
// menu bar and the tray icon's menu. Captions are the program's own.
#pragma once
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

namespace vorn {

struct TVornActions {
  explicit TVornActions(QObject* owner);

  QAction* aOptions;
  QAction* aExit;
  QAction* aOpenCustomDictionary;
  QAction* aToggleMode;
  QAction* aEnable;
  QAction* aShowShortcutHelp;
  QAction* aOpenUserGuide;
  QAction* aAddChord;
  QAction* aChordList;
  QAction* aAddCustomDictionary;
  QAction* aProfiling;
  QAction* aMapStats;
  QAction* aProfilingStats;
  // Menu entries that belong to no action.
  QAction* mnTest;
  QAction* mnReset;
  QAction* mnException;
  QAction* mnBlockMainThread;
  QAction* mnCopyLog;
  QAction* mnClearLog;
};

struct TVornMenus {
  QMenu* mnFile;
  QMenu* mnDev;
  QMenu* mnMapper;  // "Log"
  QMenu* mnCustomize;
  QMenu* mnProfiling;
  QMenu* mnHelp;
};

// Fills the menu bar; mnDev is shown in test mode, mnMapper in test or mapper mode.
TVornMenus BuildMainMenu(QMenuBar& bar, const TVornActions& a, bool testMode, bool mapperMode);
// The tray menu, with Options as its default (bold) entry.
void BuildTrayMenu(QMenu& menu, const TVornActions& a);

}  // namespace vorn
