/*
 * Creates the program's menu actions, each parented to the given owner, and places them in the
 * options window's menu bar and the tray menu. The constructor of TVornActions makes every QAction
 * with its caption and check state. BuildMainMenu and BuildTrayMenu then add those same QAction
 * objects to several menus, so an action's checked state and its triggers are shared by every menu
 * it appears in. A null entry in a menu list becomes a separator, so the actions must exist before
 * either build function runs.
 */
#include "app/Actions.h"

namespace vorn {

namespace {

// Giving the owner as parent makes Qt delete the action with its owner. setCheckable must come
// before setChecked, because Qt ignores setChecked on an action that is not checkable.
QAction* NewAction(QObject* owner, const char* caption, bool checkable = false, bool checked = false) {
  auto* a = new QAction(QString::fromUtf8(caption), owner);
  a->setCheckable(checkable);
  a->setChecked(checked);
  // Captions hold "&" for access keys and "(SHIFT + OP)" texts; no menu role guessing.
  a->setMenuRole(QAction::NoRole);
  return a;
}

// Null is how the lists below mark a separator, so a missing action never reaches addAction.
void AddEntry(QMenu* menu, QAction* entry) {
  if (entry)
    menu->addAction(entry);
  else
    menu->addSeparator();
}

}  // namespace

// Only Toggle Mode and Enable start checked. Options, Shortcut Help, Chord List, Profiling and
// Profiling Stats are checkable but start unchecked, and the rest are plain commands.
TVornActions::TVornActions(QObject* owner)
    : aOptions(NewAction(owner, "&Options (SHIFT + OP)", true)),
      aExit(NewAction(owner, "&Exit")),
      aOpenCustomDictionary(NewAction(owner, "Open My Dictionary (SHIFT + QWER)")),
      aToggleMode(NewAction(owner, "Toggle Mode  (SHIFT + SPACE)", true, true)),
      aEnable(NewAction(owner, "Enable  (TAB + SPACE)", true, true)),
      aShowShortcutHelp(NewAction(owner, "Show Shortcut Help (ZXCV)", true)),
      aOpenUserGuide(NewAction(owner, "Open Quick Guide (SHIFT+ZXCV)")),
      aAddChord(NewAction(owner, "Add Chord... (UIOP)")),
      aChordList(NewAction(owner, "Show Chord List (SHIFT + UIOP)", true)),
      aAddCustomDictionary(NewAction(owner, "Add Word To My Dictionary... (QWER)")),
      aProfiling(NewAction(owner, "Enable Profiling", true)),
      aMapStats(NewAction(owner, "Mapping Stats")),
      aProfilingStats(NewAction(owner, "Show Profiling Stats...", true)),
      mnTest(NewAction(owner, "Test")),
      mnReset(NewAction(owner, "Reset State")),
      mnException(NewAction(owner, "Exception")),
      mnBlockMainThread(NewAction(owner, "Block Main Thread 3 s")),
      mnCopyLog(NewAction(owner, "Copy Log")),
      mnClearLog(NewAction(owner, "Clear Log")) {}

TVornMenus BuildMainMenu(QMenuBar& bar, const TVornActions& a, bool testMode, bool mapperMode) {
  TVornMenus m{};
  m.mnFile = bar.addMenu("File");
  // The cast makes every element a QAction*, so the braced list deduces as
  // std::initializer_list<QAction*>; a bare nullptr would not deduce alongside the pointers.
  for (QAction* e : {a.aEnable, static_cast<QAction*>(nullptr), a.aExit}) AddEntry(m.mnFile, e);
  m.mnDev = bar.addMenu("Dev");
  for (QAction* e : {a.mnTest, a.mnReset, a.aMapStats, a.mnException, a.mnBlockMainThread}) AddEntry(m.mnDev, e);
  // Hiding the menu's own action keeps the menu and its entries built, so they can be shown again
  // later without rebuilding the bar.
  m.mnDev->menuAction()->setVisible(testMode);
  m.mnMapper = bar.addMenu("Log");
  for (QAction* e : {a.mnCopyLog, a.mnClearLog}) AddEntry(m.mnMapper, e);
  m.mnMapper->menuAction()->setVisible(testMode || mapperMode);
  // Add Chord has an entry here that stays hidden: it is reached from the
  // tray menu and by its chord.
  m.mnCustomize = bar.addMenu("Customize");
  for (QAction* e : {a.aChordList, a.aAddCustomDictionary, a.aOpenCustomDictionary}) AddEntry(m.mnCustomize, e);
  m.mnProfiling = bar.addMenu("Profiling");
  for (QAction* e : {a.aProfiling, a.aProfilingStats}) AddEntry(m.mnProfiling, e);
  m.mnHelp = bar.addMenu("Help");
  for (QAction* e : {a.aShowShortcutHelp, a.aOpenUserGuide}) AddEntry(m.mnHelp, e);
  return m;
}

void BuildTrayMenu(QMenu& menu, const TVornActions& a) {
  // A typed null lets separators sit in the list without the cast used in BuildMainMenu.
  QAction* const sep = nullptr;
  for (QAction* e : {a.aOptions, a.aEnable, sep, a.aShowShortcutHelp, a.aOpenUserGuide, sep, a.aAddChord,
                     a.aChordList, a.aAddCustomDictionary, a.aOpenCustomDictionary, sep, a.aExit})
    AddEntry(&menu, e);
  menu.setDefaultAction(a.aOptions);
}

}  // namespace vorn
