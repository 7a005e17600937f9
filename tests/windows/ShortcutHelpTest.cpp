// The shortcut help window: its two tables, closing, dragging, centring.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "WidgetTest.h"
#include "app/windows/Windows.h"

namespace vorn::test {
namespace {

using TTable = std::vector<std::vector<std::string>>;

// Row 0 holds the header texts and each later row one table row, so each expectation reads like
// the table itself.
TTable Table(QTableWidget* grid) {
  TTable rows(1);
  for (int col = 0; col < grid->columnCount(); ++col)
    rows[0].push_back(grid->horizontalHeaderItem(col)->text().toStdString());
  for (int row = 0; row < grid->rowCount(); ++row) {
    rows.emplace_back();
    for (int col = 0; col < grid->columnCount(); ++col) rows.back().push_back(grid->item(row, col)->text().toStdString());
  }
  return rows;
}

// Opens the help, runs steps on it; steps must close it.
void WithHelp(const std::function<void(QWidget*)>& steps) {
  // The steps are registered first because ShowShortcutHelp runs the window modally and returns
  // only after it has closed.
  WhenModal(steps);
  ShowShortcutHelp(nullptr);
  EXPECT_FALSE(ShortcutHelpShowing());
}

TEST(ShortcutHelp, ShowsBothTablesExactly) {
  WithHelp([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Vorn Shortcut Help");
    EXPECT_EQ(Child<QLabel>(w, "Label1")->text(), "Shortcuts in Chord and Completion modes");
    EXPECT_EQ(Child<QLabel>(w, "Label3")->text(), "One-mode only shortcuts");
    EXPECT_EQ(Table(Child<QTableWidget>(w, "sgHelp")),
              (TTable{{"Shortcut", "Action"},
                      {"SPACE (when a hint is shown)", "Accept hinted replacement and add a space"},
                      {"SHIFT + SPACE", "Switch between Chord and Completion modes"},
                      {"SHIFT (no hint is showing)", "Capitalize next word"},
                      {"SHIFT + O + P", "Show or hide the options window"},
                      {"TAB + SPACE", "Turn replacements off or on again"},
                      {"Z + X + C + V", "Show or hide this help"},
                      {"SHIFT + Z + X + C + V", "Open the Quick Guide"},
                      {"U + I + O + P", "Add a chord"},
                      {"SHIFT + U + I + O + P", "Show or hide the chord list"},
                      {"Q + W + E + R", "Add a word to my dictionary"},
                      {"SHIFT + Q + W + E + R", "Open my dictionary"}}));
    EXPECT_EQ(Table(Child<QTableWidget>(w, "sgChordHelp")),
              (TTable{{"Shortcut (Chord Mode)", "Shortcut (Completion Mode)", "Action"},
                      {"A + S + D + F", "", "Switch to Completion mode"},
                      {"", "J + K + L + ;", "Switch to Chord mode"},
                      {"", "CTRL on own", "Switch to Chord mode for one word"},
                      {"CTRL on own", "", "Switch to Completion mode for one word"},
                      {"", "ESC", "Cancel replacement (also turns on Edit mode)"},
                      {"", "SHIFT (when a hint is shown)", "Cycle through possible completions"},
                      {"", "TAB (when a hint is shown)", "Cancel replacement"}}));
    for (const char* name : {"sgHelp", "sgChordHelp"}) {
      auto* grid = Child<QTableWidget>(w, name);
      EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
      EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      // The first column is fixed at 200 pixels whatever its contents.
      EXPECT_EQ(grid->columnWidth(0), 200);
      // The last column takes the rest of the width.
      int used = 0;
      for (int col = 0; col < grid->columnCount(); ++col) used += grid->columnWidth(col);
      // Together the columns fill the viewport less 5 pixels.
      EXPECT_EQ(used, grid->viewport()->width() - 5) << name;
    }
    EXPECT_EQ(Child<QTableWidget>(w, "sgChordHelp")->height(), 206);
    EXPECT_EQ(w->size(), QSize(909, 614));
    EXPECT_TRUE(ShortcutHelpShowing());
    CloseShortcutHelp();
  });
}

TEST(ShortcutHelp, EnterAndEscapeClose) {
  // Each key must close the window on its own, since WithHelp then expects the help to be gone.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    WithHelp([key](QWidget* w) {
      auto* ok = Child<QPushButton>(w, "btnOK");
      // OK is the default button, so Return activates it.
      EXPECT_TRUE(ok->isDefault());
      w->activateWindow();
      // The key goes to the focus widget when there is one, otherwise to the window itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, key);
    });
  }
}

TEST(ShortcutHelp, LeavesTheKeyboardWhereItWasUntilClicked) {
  WithHelp([](QWidget* w) {
    // The window is shown without being activated, yet inside it sgHelp holds focus for when the
    // user clicks it.
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(w->focusWidget(), Child<QTableWidget>(w, "sgHelp"));
    CloseShortcutHelp();
  });
}

TEST(ShortcutHelp, DraggingTheHeadingMovesTheWindowAndOpeningCentresItAgain) {
  // The whole primary screen's centre is used here, not the available area's.
  const QPoint centre = QApplication::primaryScreen()->geometry().center();
  // The second opening must be centred again even though the first one was dragged away.
  for (int opening = 0; opening < 2; ++opening) {
    WithHelp([&](QWidget* w) {
      EXPECT_EQ(w->geometry().center(), centre) << "opening " << opening;
      const QPoint start = w->pos();
      auto* heading = Child<QLabel>(w, "Label1");
      auto* grid = Child<QTableWidget>(w, "sgHelp");
      // Elsewhere than the heading nothing moves.
      QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
      QTest::mouseMove(grid->viewport(), QPoint(90, 100));
      QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(90, 100));
      EXPECT_EQ(w->pos(), start);
      // Pressing on the heading starts a drag and shows the move cursor.
      QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(20, 10));
      EXPECT_EQ(w->cursor().shape(), Qt::DragMoveCursor);
      // The move is built by hand so it carries the held left button; going from (20, 10) to (70,
      // 50) moves the window by (50, 40).
      QMouseEvent move(QEvent::MouseMove, QPointF(70, 50), heading->mapToGlobal(QPointF(70, 50)), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(heading, &move);
      QTest::mouseRelease(heading, Qt::LeftButton, {}, QPoint(70, 50));
      EXPECT_EQ(w->pos(), start + QPoint(50, 40));
      // Release ends the drag and brings back the arrow cursor.
      EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
      CloseShortcutHelp();
    });
  }
}

}  // namespace
}  // namespace vorn::test
