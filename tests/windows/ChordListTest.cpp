// The chord list window: the two lists, sorting by header, adding, deleting.
#include <QCollator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "WidgetTest.h"
#include "app/windows/ChordsFrm.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"

namespace vorn::test {
namespace {

std::vector<std::string> Column(QTableWidget* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->rowCount(); ++row) texts.push_back(grid->item(row, column)->text().toStdString());
  return texts;
}

void ClickHeader(QTableWidget* grid, int column) {
  QHeaderView* header = grid->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

class ChordList : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Long forms whose order depends on ignoring letter case.
    Replacer().AddCustChord("Zebra", "ab+");
    Replacer().AddCustChord("apple", "c+*");
  }
  // Opens the window, runs steps on it, closes it.
  void WithWindow(const std::function<void(QWidget*)>& steps) {
    WhenModal([&](QWidget* w) {
      steps(w);
      CloseChordList();
    });
    ShowChordList(nullptr, Replacer());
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
      auto* grid = Child<QTableWidget>(w, name);
      EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Short");
      EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Long Form");
    }
    auto* custom = Child<QTableWidget>(w, "sgCustom");
    const TStringList& mine = Replacer().GetChords(false);
    ASSERT_EQ(custom->rowCount(), static_cast<int>(mine.Count()));
    for (size_t i = 0; i < mine.Count(); ++i) {
      EXPECT_EQ(custom->item(static_cast<int>(i), 0)->text().toStdString(), mine.Names(i));
      EXPECT_EQ(custom->item(static_cast<int>(i), 1)->text().toStdString(), mine.ValueFromIndex(i));
    }
    EXPECT_EQ(Child<QTableWidget>(w, "sgBuiltin")->rowCount(), static_cast<int>(Replacer().GetChords(true).Count()));
    // Columns fit their widest text.
    const QFontMetrics metrics(custom->font());
    for (int row = 0; row < custom->rowCount(); ++row)
      EXPECT_GE(custom->columnWidth(1), metrics.horizontalAdvance(custom->item(row, 1)->text()) + 15);
    EXPECT_EQ(Child<QPushButton>(w, "btnAdd")->text(), "Add");
    EXPECT_EQ(Child<QPushButton>(w, "btnDelete")->text(), "Delete");
  });
}

TEST_F(ChordList, SimpleModeHasNoBuiltInTab) {
  Replacer().setIsSimple(true);
  WithWindow([](QWidget* w) { EXPECT_FALSE(Child<QTabWidget>(w, "pcAbbrevs")->isTabVisible(1)); });
}

TEST_F(ChordList, HeaderClicksSortEachListAndColumnOnItsOwn) {
  WithWindow([&](QWidget* w) {
    auto* custom = Child<QTableWidget>(w, "sgCustom");
    auto* builtin = Child<QTableWidget>(w, "sgBuiltin");
    ClickHeader(custom, 0);
    EXPECT_EQ(Column(custom, 0), (std::vector<std::string>{"ab+", "b+y", "btw", "c+*", "m+*"}));
    ClickHeader(custom, 0);
    EXPECT_EQ(Column(custom, 0), (std::vector<std::string>{"m+*", "c+*", "btw", "b+y", "ab+"}));
    // Another column starts ascending, whatever the first one did; case is ignored.
    ClickHeader(custom, 1);
    EXPECT_EQ(Column(custom, 1), (std::vector<std::string>{"apple", "BTW", "by the way", "my own", "Zebra"}));
    ClickHeader(custom, 1);
    EXPECT_EQ(Column(custom, 1), (std::vector<std::string>{"Zebra", "my own", "by the way", "BTW", "apple"}));
    // The model's own list takes the order.
    EXPECT_EQ(UserChords(), (std::vector<std::string>{"ab+|Zebra", "m+*|my own", "b+y|by the way", "btw|BTW",
                                                      "c+*|apple"}));
    // The built-in list keeps flags of its own.
    ClickHeader(builtin, 0);
    const std::vector<std::string> chords = Column(builtin, 0);
    ASSERT_GT(chords.size(), 5u);
    QCollator locale;
    locale.setCaseSensitivity(Qt::CaseInsensitive);
    EXPECT_TRUE(std::is_sorted(chords.begin(), chords.end(), [&](const std::string& a, const std::string& b) {
      return locale.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    }));
  });
}

TEST_F(ChordList, DeleteAsksAndRemovesOnlyOnYes) {
  struct {
    int answer;
    bool removed;
  } cases[] = {{mrNo, false}, {mrYes, true}};
  for (const auto& c : cases) {
    fShell.messages.clear();
    fShell.answers = {c.answer};
    WithWindow([&](QWidget* w) {
      auto* custom = Child<QTableWidget>(w, "sgCustom");
      const int row = 1;
      const std::string chord = custom->item(row, 0)->text().toStdString();
      QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualItemRect(custom->item(row, 1)).center());
      QTest::mouseClick(Child<QPushButton>(w, "btnDelete"), Qt::LeftButton);
      ASSERT_EQ(fShell.messages.size(), 1u);
      EXPECT_EQ(fShell.messages[0].text, "Delete chord " + chord + "?");
      EXPECT_EQ(fShell.messages[0].icon, TMsgIcon::Question);
      EXPECT_EQ(fShell.messages[0].buttons, TMsgButtons::YesNo);
      const auto shown = Column(custom, 0);
      EXPECT_EQ(std::find(shown.begin(), shown.end(), chord) == shown.end(), c.removed);
      const auto model = UserChords();
      EXPECT_EQ(std::none_of(model.begin(), model.end(), [&](const std::string& l) { return l.starts_with(chord + "|"); }),
                c.removed);
    });
  }
}

TEST_F(ChordList, DeleteWithoutASelectedRowDoesNothing) {
  const auto before = UserChords();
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
    QTest::mouseClick(add, Qt::LeftButton);
    // At the button, moved in where the button is too near the screen's edge.
    const QPoint button = add->mapToGlobal(QPoint(0, 0));
    const QRect area = add->screen()->availableGeometry();
    EXPECT_EQ(dialogAt, QPoint(std::min(button.x(), area.right() + 1 - 494), std::min(button.y(), area.bottom() + 1 - 98)));
    const auto shown = Column(Child<QTableWidget>(w, "sgCustom"), 0);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ef+"), shown.end());
  });
}

TEST_F(ChordList, OpeningASecondWindowIsAnInternalError) {
  WithWindow([&](QWidget*) { EXPECT_THROW(ShowChordList(nullptr, Replacer()), EAssertion); });
}

TEST(ChordSorting, EqualTextsKeepTheirOrder) {
  TStringList list;
  list.nameValueSeparator = '|';
  list.lines = {"b|same", "a|Same", "c|other"};
  SortChordLines(list, 1, false);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"c|other", "b|same", "a|Same"}));
  SortChordLines(list, 1, true);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"b|same", "a|Same", "c|other"}));
}

}  // namespace
}  // namespace vorn::test
