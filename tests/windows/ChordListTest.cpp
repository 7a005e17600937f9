// The chord list window: the two lists, searching, sorting by header, adding, deleting.
#include <QCollator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "WidgetTest.h"
#include "app/windows/ChordsFrm.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"

namespace vorn::test {
namespace {

// Reads through the view's own model, so row numbers follow the order and filtering the table
// currently shows.
std::string Cell(QTableView* grid, int row, int column) {
  return grid->model()->index(row, column).data().toString().toStdString();
}

std::vector<std::string> Column(QTableView* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->model()->rowCount(); ++row) texts.push_back(Cell(grid, row, column));
  return texts;
}

// The click lands in the middle of the section; sectionViewportPosition allows for horizontal
// scrolling, so the right column is hit even when the header is scrolled.
void ClickHeader(QTableView* grid, int column) {
  QHeaderView* header = grid->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

class ChordList : public WidgetTest {
protected:
  // Together with the chords the base fixture already has, the user list holds five rows, which
  // the sorting and search tests below rely on.
  void SetUp() override {
    WidgetTest::SetUp();
    // Long forms whose order depends on ignoring letter case.
    Replacer().AddCustChord("Zebra", "ab+");
    Replacer().AddCustChord("apple", "c+*");
  }
  // Opens the window, runs steps on it, closes it.
  void WithWindow(const std::function<void(QWidget*)>& steps) {
    // CloseChordList ends every run of steps, so the modal window closes and ShowChordList can
    // return.
    WhenModal([&](QWidget* w) {
      steps(w);
      CloseChordList();
    });
    ShowChordList(nullptr, Replacer());
    // Once ShowChordList has returned, the window must already be gone.
    EXPECT_FALSE(ChordListShowing());
  }
};

TEST_F(ChordList, ShowsTheUserChordsFirstAndTheBuiltInOnes) {
  WithWindow([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Chords");
    EXPECT_TRUE(ChordListShowing());
    auto* tabs = Child<QTabWidget>(w, "pcAbbrevs");
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsCustom");
    EXPECT_EQ(tabs->tabText(0), "Mine");
    EXPECT_EQ(tabs->tabText(1), "Built-In");
    EXPECT_TRUE(tabs->isTabVisible(1));
    for (const char* name : {"sgCustom", "sgBuiltin"}) {
      QAbstractItemModel* rows = Child<QTableView>(w, name)->model();
      ASSERT_EQ(rows->columnCount(), 3);
      EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), "Short");
      EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "Long Form");
      EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), "Keys");
    }
    auto* custom = Child<QTableView>(w, "sgCustom");
    // false asks for the user's chords and true for the built-in ones, matching the Mine and
    // Built-In tabs.
    const TStringList& mine = Replacer().GetChords(false);
    // The row count is asserted first so the loop below indexes only rows that exist.
    ASSERT_EQ(custom->model()->rowCount(), static_cast<int>(mine.Count()));
    for (size_t i = 0; i < mine.Count(); ++i) {
      const int row = static_cast<int>(i);
      EXPECT_EQ(Cell(custom, row, 0), mine.Names(i));
      EXPECT_EQ(Cell(custom, row, 1), mine.ValueFromIndex(i));
      EXPECT_EQ(Cell(custom, row, 2), Replacer().chordToText(mine.Names(i)));
    }
    EXPECT_EQ(Cell(custom, 1, 2), "m with SPACE");  // "m+*"
    EXPECT_EQ(Child<QTableView>(w, "sgBuiltin")->model()->rowCount(),
              static_cast<int>(Replacer().GetChords(true).Count()));
    // Columns fit their widest text.
    const QFontMetrics metrics(custom->font());
    // Every cell's text plus 15 pixels of room must fit inside its column.
    for (int row = 0; row < custom->model()->rowCount(); ++row)
      for (int col = 0; col < 3; ++col)
        EXPECT_GE(custom->columnWidth(col), metrics.horizontalAdvance(QString::fromStdString(Cell(custom, row, col))) + 15);
    EXPECT_EQ(Child<QPushButton>(w, "btnAdd")->text(), "Add");
    EXPECT_EQ(Child<QPushButton>(w, "btnDelete")->text(), "Delete");
  });
}

TEST_F(ChordList, SimpleModeHasNoBuiltInTab) {
  // Simple mode hides the Built-In tab rather than removing it, so it is still at index 1.
  Replacer().setIsSimple(true);
  WithWindow([](QWidget* w) { EXPECT_FALSE(Child<QTabWidget>(w, "pcAbbrevs")->isTabVisible(1)); });
}

TEST_F(ChordList, CtrlTabChangesTheListFromTheSearchField) {
  WithWindow([&](QWidget* w) {
    auto* tabs = Child<QTabWidget>(w, "pcAbbrevs");
    auto* search = Child<QLineEdit>(w, "edtSearch");
    search->setFocus();
    // Ctrl+Tab moves forward and wraps from the last tab to the first; Ctrl+Shift+Backtab moves
    // back and wraps from the first to the last.
    QTest::keyClick(search, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsBuiltin");
    QTest::keyClick(search, Qt::Key_Tab, Qt::ControlModifier);  // round to the first
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsCustom");
    QTest::keyClick(search, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsBuiltin");
  });
}

TEST_F(ChordList, OpensWideEnoughForWholeRowsAsFarAsTheScreenAllows) {
  // The chord is "ab+" followed by "#ab+" once per further syllable: 15 characters for 4 and 159
  // for 40, the second long enough to reach the width cap.
  for (const int syllables : {4, 40}) {
    std::string chord = "ab+";
    for (int i = 1; i < syllables; ++i) chord += "#ab+";
    Replacer().AddCustChord("supercalifragilistic" + std::to_string(syllables), chord);
    WithWindow([&](QWidget* w) {
      auto* mine = Child<QTableView>(w, "sgCustom");
      // Pending layout and resize events are handled before any widths are read.
      QApplication::processEvents();
      int columns = 0;
      for (int col = 0; col < mine->model()->columnCount(); ++col) columns += mine->columnWidth(col);
      // The cap is nine tenths of the available width, so 1920 pixels gives 1728.
      const int most = w->screen()->availableGeometry().width() * 9 / 10;
      EXPECT_GT(w->width(), 472) << syllables;
      // Either the viewport shows every column whole, or the window has stopped at the cap.
      if (columns < most)
        EXPECT_GE(mine->viewport()->width(), columns) << syllables;
      else
        EXPECT_EQ(w->width(), most) << syllables;
    });
  }
}

TEST_F(ChordList, HeaderClicksSortEachListAndColumnOnItsOwn) {
  WithWindow([&](QWidget* w) {
    auto* custom = Child<QTableView>(w, "sgCustom");
    auto* builtin = Child<QTableView>(w, "sgBuiltin");
    // The first click on a column sorts it ascending and the second one reverses it.
    ClickHeader(custom, 0);
    EXPECT_EQ(Column(custom, 0), (std::vector<std::string>{"ab+", "b+y", "btw", "c+*", "m+*"}));
    ClickHeader(custom, 0);
    EXPECT_EQ(Column(custom, 0), (std::vector<std::string>{"m+*", "c+*", "btw", "b+y", "ab+"}));
    // Another column starts ascending, whatever the first one did; case is ignored.
    ClickHeader(custom, 1);
    // Case is ignored, so "apple" comes before "BTW", and "BTW" comes before "by the way" because
    // 't' comes before 'y'.
    EXPECT_EQ(Column(custom, 1), (std::vector<std::string>{"apple", "BTW", "by the way", "my own", "Zebra"}));
    ClickHeader(custom, 1);
    EXPECT_EQ(Column(custom, 1), (std::vector<std::string>{"Zebra", "my own", "by the way", "BTW", "apple"}));
    // The model's own list takes the order.
    EXPECT_EQ(UserChords(), (std::vector<std::string>{"ab+|Zebra", "m+*|my own", "b+y|by the way", "btw|BTW",
                                                      "c+*|apple"}));
    // The built-in list keeps flags of its own; the keys column sorts by what it shows.
    QCollator locale;
    locale.setCaseSensitivity(Qt::CaseInsensitive);
    const auto ascending = [&](const std::vector<std::string>& texts) {
      return std::is_sorted(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        return locale.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
      });
    };
    for (int column : {0, 2}) {
      SCOPED_TRACE(column);
      ClickHeader(builtin, column);
      const std::vector<std::string> texts = Column(builtin, column);
      ASSERT_GT(texts.size(), 5u);
      EXPECT_TRUE(ascending(texts));
      // The reverse failing this check shows that the column holds differing texts, so the
      // ascending result comes from the sort and not from equal values.
      EXPECT_FALSE(ascending(std::vector<std::string>(texts.rbegin(), texts.rend())));
    }
    // After the keys sort, the first chord shown is also the first in the built-in list, so that
    // list takes the order too.
    EXPECT_EQ(Column(builtin, 0)[0], Replacer().GetChords(true).Names(0));
  });
}

TEST_F(ChordList, DeleteAsksAndRemovesOnlyOnYes) {
  struct {
    int answer;
    bool removed;
  } cases[] = {{mrNo, false}, {mrYes, true}};
  // No comes first, so the Yes case deletes the chord that survived the No case.
  for (const auto& c : cases) {
    fShell.messages.clear();
    fShell.answers = {c.answer};
    WithWindow([&](QWidget* w) {
      auto* custom = Child<QTableView>(w, "sgCustom");
      const int row = 1;
      const std::string chord = Cell(custom, row, 0);
      // Clicking the long-form cell selects row 1; Delete then asks about the chord in that row.
      QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualRect(custom->model()->index(row, 1)).center());
      QTest::mouseClick(Child<QPushButton>(w, "btnDelete"), Qt::LeftButton);
      ASSERT_EQ(fShell.messages.size(), 1u);
      EXPECT_EQ(fShell.messages[0].text, "Delete chord " + chord + "?");
      EXPECT_EQ(fShell.messages[0].icon, TMsgIcon::Question);
      EXPECT_EQ(fShell.messages[0].buttons, TMsgButtons::YesNo);
      const auto shown = Column(custom, 0);
      // Both the table and the stored list are checked, so a row hidden from the view but kept in
      // the model would fail.
      EXPECT_EQ(std::find(shown.begin(), shown.end(), chord) == shown.end(), c.removed);
      const auto model = UserChords();
      EXPECT_EQ(std::none_of(model.begin(), model.end(), [&](const std::string& l) { return l.starts_with(chord + "|"); }),
                c.removed);
    });
  }
}

TEST_F(ChordList, AnErrorInAButtonsHandlerIsReportedAndTheWindowGoesOn) {
  // With this failure set, showing the delete question fails inside the button's handler.
  fShell.failure = "no message box can be shown";
  WithWindow([&](QWidget* w) {
    auto* custom = Child<QTableView>(w, "sgCustom");
    QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualRect(custom->model()->index(0, 1)).center());
    std::string report;
    // A second WhenModal, tied to the list window, catches the error report opened over it and
    // closes it so the Delete click can return.
    WhenModal(
        [&](QWidget* dialog) {
          report = dialog->windowTitle().toStdString();
          dialog->close();
        },
        w);
    QTest::mouseClick(Child<QPushButton>(w, "btnDelete"), Qt::LeftButton);
    EXPECT_EQ(report, "Vorn - application error");
    EXPECT_TRUE(w->isVisible()) << "the chord list closed";
  });
  // The failed question is still counted once among the shell's messages.
  EXPECT_EQ(fShell.messages.size(), 1u);
}

TEST_F(ChordList, DeleteWithoutASelectedRowDoesNothing) {
  const auto before = UserChords();
  // With no row selected, Delete asks nothing and changes nothing.
  WithWindow([](QWidget* w) { QTest::mouseClick(Child<QPushButton>(w, "btnDelete"), Qt::LeftButton); });
  EXPECT_TRUE(fShell.messages.empty());
  EXPECT_EQ(UserChords(), before);
}

TEST_F(ChordList, AddOpensTheChordDialogAtTheButtonAndShowsTheNewChord) {
  WithWindow([&](QWidget* w) {
    auto* add = Child<QPushButton>(w, "btnAdd");
    QPoint dialogAt;
    WhenModal(
        [&](QWidget* dialog) {
          dialogAt = dialog->pos();
          EXPECT_TRUE(Child<QLineEdit>(dialog, "edtValue")->text().isEmpty());
          QTest::keyClicks(Child<QLineEdit>(dialog, "edtValue"), "elephant");
          QTest::keyClicks(Child<QLineEdit>(dialog, "edtChord"), "ef+");
          QTest::keyClick(Child<QLineEdit>(dialog, "edtChord"), Qt::Key_Return);
        },
        w);
    // The click opens the chord dialog modally, and the steps above type and confirm a new chord
    // in it.
    QTest::mouseClick(add, Qt::LeftButton);
    // At the button, moved in where the button is too near the screen's edge.
    const QPoint button = add->mapToGlobal(QPoint(0, 0));
    const QRect area = add->screen()->availableGeometry();
    // The button's screen top-left is clamped by the same 494 and 98 offsets as in the dialog
    // test: a button at x 1500 on an area whose right is 1919 gives x 1426.
    EXPECT_EQ(dialogAt, QPoint(std::min(button.x(), area.right() + 1 - 494), std::min(button.y(), area.bottom() + 1 - 98)));
    const auto shown = Column(Child<QTableView>(w, "sgCustom"), 0);
    // The new chord shows in the open list without the window being reopened.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ef+"), shown.end());
  });
}

TEST_F(ChordList, TheSearchFiltersBothListsByChordOrLongFormAsItIsTyped) {
  WithWindow([&](QWidget* w) {
    auto* search = Child<QLineEdit>(w, "edtSearch");
    auto* custom = Child<QTableView>(w, "sgCustom");
    auto* builtin = Child<QTableView>(w, "sgBuiltin");
    // The full count is kept to check that clearing the search brings back every built-in row.
    const int allBuiltin = builtin->model()->rowCount();
    const struct {
      const char* typed;
      std::vector<std::string> mine;  // chords shown, in list order
    } cases[] = {
        {"b", {"b+y", "btw", "ab+"}},  // in a chord or a long form ("Zebra")
        {"BY", {"b+y"}},               // letter case ignored ("by the way")
        {"+*", {"m+*", "c+*"}},        // the chord's own characters
        {"apple", {"c+*"}},
        {"nothing like it", {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      // Clearing first keeps each case's text from being added to the one before.
      search->clear();
      QTest::keyClicks(search, c.typed);
      EXPECT_EQ(Column(custom, 0), c.mine);
      std::vector<std::string> want;
      // Expected built-in rows are whole "chord|long form" lines that contain the typed text in
      // any case, kept in list order.
      for (const std::string& line : Replacer().GetChords(true).lines)
        if (QString::fromStdString(line).contains(c.typed, Qt::CaseInsensitive)) want.push_back(line);
      std::vector<std::string> shown;
      for (int row = 0; row < builtin->model()->rowCount(); ++row)
        shown.push_back(Cell(builtin, row, 0) + "|" + Cell(builtin, row, 1));
      EXPECT_EQ(shown, want);
    }
    search->clear();
    EXPECT_EQ(builtin->model()->rowCount(), allBuiltin);
  });
}

// While filtered, the row shown first is c+*, which is not the first row of the full list, so the
// delete must map the row shown back to its own chord.
TEST_F(ChordList, DeleteTakesTheChordOfTheRowShownWhileFiltered) {
  fShell.answers = {mrYes};
  WithWindow([&](QWidget* w) {
    QTest::keyClicks(Child<QLineEdit>(w, "edtSearch"), "apple");
    auto* custom = Child<QTableView>(w, "sgCustom");
    ASSERT_EQ(custom->model()->rowCount(), 1);
    QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualRect(custom->model()->index(0, 1)).center());
    QTest::mouseClick(Child<QPushButton>(w, "btnDelete"), Qt::LeftButton);
    ASSERT_EQ(fShell.messages.size(), 1u);
    EXPECT_EQ(fShell.messages[0].text, "Delete chord c+*?");
  });
  const auto model = UserChords();
  EXPECT_TRUE(std::none_of(model.begin(), model.end(), [](const std::string& l) { return l.starts_with("c+*|"); }));
}

TEST_F(ChordList, OpeningASecondWindowIsAnInternalError) {
  // Asking for a second chord list while one is open throws EAssertion.
  WithWindow([&](QWidget*) { EXPECT_THROW(ShowChordList(nullptr, Replacer()), EAssertion); });
}

TEST(ChordSorting, EqualTextsKeepTheirOrder) {
  TStringList list;
  list.nameValueSeparator = '|';
  list.lines = {"b|same", "a|Same", "c|other"};
  // false sorts ascending and true descending; "same" and "Same" compare equal and keep b before a
  // both ways.
  SortChordLines(list, 1, false);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"c|other", "b|same", "a|Same"}));
  SortChordLines(list, 1, true);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"b|same", "a|Same", "c|other"}));
}

TEST(ChordSorting, TheKeysColumnSortsByWhatItShows) {
  TStringList list;
  list.nameValueSeparator = '|';
  list.lines = {"a+|one", "+*b|two", "z+|three"};
  // Shown as "z", "b" and "a": the reverse of the chords' own order.
  const TReadableChord shown = [](const std::string& chord) { return chord == "a+" ? "z" : chord == "z+" ? "a" : "b"; };
  SortChordLines(list, ccKeys, false, shown);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"z+|three", "+*b|two", "a+|one"}));
  // Sorting the keys column without a function that gives the shown text throws EAssertion.
  EXPECT_THROW(SortChordLines(list, ccKeys, false), EAssertion);
}

}  // namespace
}  // namespace vorn::test
