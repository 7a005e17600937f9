// The options window's menus, pages and caption, and the tray menu, in the
// three modes a person can start Vorn in.
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <vector>

#include "FormFixture.h"

namespace vorn {
namespace {

// One row per start mode: the switches handed to the fixture, the captions of the visible menus
// and of the pages in their order, the window title, and whether Mapping Stats starts enabled.
struct TModeCase {
  const char* name;
  TSwitches switches;
  QStringList menus;
  QStringList pages;
  QString caption;
  bool mapStats;
};

class FormModes : public ::testing::TestWithParam<TModeCase> {};

// Only visible menu actions are collected, in bar order, so a menu hidden in one mode drops out of
// the list; comparing QStringLists then checks both which menus show and their order.
QStringList VisibleMenus(QMenuBar& bar) {
  QStringList list;
  for (const QAction* a : bar.actions())
    if (a->isVisible()) list << a->text();
  return list;
}

// Reads the tab captions by index, so the comparison also fixes the order of the pages.
QStringList Pages(QTabWidget& tabs) {
  QStringList list;
  for (int i = 0; i < tabs.count(); ++i) list << tabs.tabText(i);
  return list;
}

// The mapper switch drives three checks at once: whether the window is shown, whether Options is
// checked, and which page is current.
TEST_P(FormModes, MenusPagesAndCaption) {
  const TModeCase& c = GetParam();
  TFormFixture f(c.switches);
  TfrmVorn& form = *f.form;
  EXPECT_EQ(VisibleMenus(*form.menuBar()), c.menus);
  EXPECT_EQ(Pages(form.pages()), c.pages);
  EXPECT_EQ(form.windowTitle(), c.caption);
  EXPECT_EQ(form.actions().aMapStats->isEnabled(), c.mapStats);
  // The options window starts hidden, except as the keyboard checker.
  EXPECT_EQ(form.isVisible(), c.switches.mapper);
  EXPECT_EQ(form.actions().aOptions->isChecked(), c.switches.mapper);
  // In mapper mode the page is matched by object name, not index; the expected list puts Keyboard
  // Mapper fifth, at index 4, so an index check would break whenever a page is added before it.
  if (c.switches.mapper) EXPECT_EQ(form.pages().currentWidget()->objectName(), "tsMapper");
  else EXPECT_EQ(form.pages().currentIndex(), 0) << "Completion comes first";
}

// Test mode adds the Dev and Log menus and a Debug Log page; mapper mode adds only Log, a Keyboard
// Mapper page, its own caption and an enabled Mapping Stats. The lambda names each instance after
// its name field, e.g. Modes/FormModes.MenusPagesAndCaption/mapper.
INSTANTIATE_TEST_SUITE_P(
    Modes, FormModes,
    ::testing::Values(
        TModeCase{"normal", {}, {"File", "Customize", "Profiling", "Help"},
                  {"Completion", "Advanced", "Interface", "Chords", "About"}, "Vorn Options", false},
        TModeCase{"test", {.test = true}, {"File", "Dev", "Log", "Customize", "Profiling", "Help"},
                  {"Completion", "Advanced", "Interface", "Chords", "Debug Log", "About"}, "Vorn Options", false},
        TModeCase{"mapper", {.mapper = true}, {"File", "Log", "Customize", "Profiling", "Help"},
                  {"Completion", "Advanced", "Interface", "Chords", "Keyboard Mapper", "About"},
                  "Vorn Keyboard Checker", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Test mode is used so that the Dev menu is built for this test. The expected lists write
// separators as "-", and captions must match exactly, including the two spaces after Enable.
TEST(FormMenus, EntriesInOrder) {
  TFormFixture f({.test = true});
  const TVornMenus& m = f.form->menus();
  EXPECT_EQ(Entries(*m.mnFile), (QStringList{"Enable  (TAB + SPACE)", "-", "&Exit"}));
  EXPECT_EQ(Entries(*m.mnDev),
            (QStringList{"Test", "Reset State", "Mapping Stats", "Exception", "Block Main Thread 3 s"}));
  EXPECT_EQ(Entries(*m.mnMapper), (QStringList{"Copy Log", "Clear Log"}));
  EXPECT_EQ(Entries(*m.mnCustomize), (QStringList{"Show Chord List (SHIFT + UIOP)",
                                                  "Add Word To My Dictionary... (QWER)",
                                                  "Open My Dictionary (SHIFT + QWER)"}));
  EXPECT_EQ(Entries(*m.mnProfiling), (QStringList{"Enable Profiling", "Show Profiling Stats..."}));
  EXPECT_EQ(Entries(*m.mnHelp), (QStringList{"Show Shortcut Help (ZXCV)", "Open Quick Guide (SHIFT+ZXCV)"}));
}

// The default fixture starts with no switches. The tray menu groups its entries as on/off, help,
// chords and dictionary, and exit, with "-" between the groups.
TEST(FormMenus, TrayMenuWithOptionsAsItsDefault) {
  TFormFixture f;
  QMenu& tray = f.form->trayMenu();
  EXPECT_EQ(Entries(tray), (QStringList{"&Options (SHIFT + OP)", "Enable  (TAB + SPACE)", "-",
                                        "Show Shortcut Help (ZXCV)", "Open Quick Guide (SHIFT+ZXCV)", "-",
                                        "Add Chord... (UIOP)", "Show Chord List (SHIFT + UIOP)",
                                        "Add Word To My Dictionary... (QWER)", "Open My Dictionary (SHIFT + QWER)",
                                        "-", "&Exit"}));
  // This compares pointers: the tray's default is the same QAction as the window's Options item,
  // so a double click on the tray and the menu share one checked state.
  EXPECT_EQ(tray.defaultAction(), f.form->actions().aOptions);
}

// Start switches together with whether profiling is expected to be active from the start.
struct TCheckCase {
  const char* name;
  TSwitches switches;
  bool profiling;
};

class FormChecks : public ::testing::TestWithParam<TCheckCase> {};

// Enable is checked and the engine is on in every mode except mapper. Toggle Mode starts checked
// in all three rows. The profiling switch decides together whether Profiling is checked, whether
// the stats item is enabled and whether a profiler object exists.
TEST_P(FormChecks, StartStates) {
  TFormFixture f(GetParam().switches);
  TVornActions& a = f.form->actions();
  EXPECT_EQ(a.aEnable->isChecked(), !GetParam().switches.mapper);
  EXPECT_TRUE(a.aToggleMode->isChecked());
  EXPECT_EQ(a.aProfiling->isChecked(), GetParam().profiling);
  EXPECT_EQ(a.aProfilingStats->isEnabled(), GetParam().profiling);
  EXPECT_EQ(f.form->profiler() != nullptr, GetParam().profiling);
  EXPECT_EQ(f.form->engine().State().on, !GetParam().switches.mapper) << "the keyboard checker types no words";
  // The start hint is a greeting, not "Vorn (ON)"; the ON text appears only after a toggle, as the
  // next test shows.
  EXPECT_EQ(f.form->tray().Hint(), GetParam().switches.mapper ? "Vorn (OFF)" : "Vorn - type faster, better");
}

INSTANTIATE_TEST_SUITE_P(Switches, FormChecks,
                         ::testing::Values(TCheckCase{"none", {}, false},
                                           TCheckCase{"profiling", {.profiling = true}, true},
                                           TCheckCase{"mapper", {.mapper = true}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each trigger flips the engine, the check and the tray hint together. After two triggers the hint
// reads "Vorn (ON)", no longer the start greeting.
TEST(FormMenus, EnableTogglesTheEngineAndItsCheck) {
  TFormFixture f;
  QAction* enable = f.form->actions().aEnable;
  enable->trigger();
  EXPECT_FALSE(f.form->engine().State().on);
  EXPECT_FALSE(enable->isChecked());
  EXPECT_EQ(f.form->tray().Hint(), "Vorn (OFF)");
  enable->trigger();
  EXPECT_TRUE(f.form->engine().State().on);
  EXPECT_TRUE(enable->isChecked());
  EXPECT_EQ(f.form->tray().Hint(), "Vorn (ON)");
}

// Opening the window through the action checks Options and puts focus inside the pages. Closing it
// hides the window, unchecks Options and leaves a "Vorn Running" balloon, recorded with the
// BalloonShowsOptions tag.
TEST(FormMenus, OptionsShowsAndHidesWithRunningBalloon) {
  TFormFixture f;
  QAction* options = f.form->actions().aOptions;
  options->trigger();
  EXPECT_TRUE(f.form->isVisible());
  EXPECT_TRUE(options->isChecked());
  // The keyboard reaches the pages at once (arrows walk the tabs).
  ASSERT_NE(f.form->focusWidget(), nullptr);
  EXPECT_TRUE(f.form->pages().isAncestorOf(f.form->focusWidget()));
  f.form->close();  // the close button only hides
  EXPECT_FALSE(f.form->isVisible());
  EXPECT_FALSE(options->isChecked());
  EXPECT_EQ(f.form->tray().LastBalloonTitle(), "Vorn Running");
  EXPECT_EQ(f.form->tray().Tag(), TVornTray::BalloonShowsOptions);
}

// What a tray sends for a click on the icon: StatusNotifier trays a single
// click, XEmbed trays a click and then a double click; a right click only
// opens the menu.
struct TTrayClickCase {
  const char* name;
  // The activation reasons to emit, in order; optionsShown is the expected visibility and Options
  // check once all of them have been sent.
  std::vector<QSystemTrayIcon::ActivationReason> sent;
  bool optionsShown;
};

class TrayClicks : public ::testing::TestWithParam<TTrayClickCase> {};

// The test looks up the tray's QSystemTrayIcon child and emits activated itself, so no real tray
// is needed to send the clicks.
TEST_P(TrayClicks, ALeftClickOrDoubleClickShowsTheOptionsWindow) {
  TFormFixture f;
  auto* icon = f.form->tray().findChild<QSystemTrayIcon*>();
  ASSERT_NE(icon, nullptr);
  for (const QSystemTrayIcon::ActivationReason reason : GetParam().sent) emit icon->activated(reason);
  EXPECT_EQ(f.form->isVisible(), GetParam().optionsShown);
  EXPECT_EQ(f.form->actions().aOptions->isChecked(), GetParam().optionsShown);
}

// The ClickThenDoubleClick row matters for XEmbed trays: the double click that follows a click
// must not hide the window again. Context and MiddleClick leave the window hidden.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TrayClicks,
    ::testing::Values(TTrayClickCase{"Click", {QSystemTrayIcon::Trigger}, true},
                      TTrayClickCase{"DoubleClick", {QSystemTrayIcon::DoubleClick}, true},
                      TTrayClickCase{"ClickThenDoubleClick",
                                     {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, true},
                      TTrayClickCase{"RightClick", {QSystemTrayIcon::Context}, false},
                      TTrayClickCase{"MiddleClick", {QSystemTrayIcon::MiddleClick}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormMenus, MapperStartsWithItsFirstTestInTheStatusBar) {
  TFormFixture f({.mapper = true});
  EXPECT_TRUE(f.form->StatusPanel(0).startsWith("Type: ")) << f.form->StatusPanel(0).toStdString();
  // The panel shows 1/408 = 0.00245, printed as a percentage with three decimals, "0.245%".
  EXPECT_EQ(f.form->StatusPanel(1), "1 of 408: 0.245%");
}

}  // namespace
}  // namespace vorn
