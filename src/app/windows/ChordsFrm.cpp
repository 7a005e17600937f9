/*
 * Builds the chord list window: two tabs, the user's chords and the built-in ones, each a
 * QTableView over a TChordTableModel that reads from the replacer given by setCompletions. Nothing
 * is filled until the first show; then both lists are filled, their columns fitted and the window
 * widened. A header click sorts the replacer's own list through ReorderChords and refills that
 * table from it, while the search field feeds the same text to both models. ShowChordList runs one
 * window modally and keeps a pointer to it so CloseChordList can dismiss it.
 */
#include "app/windows/ChordsFrm.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/windows/DesignFont.h"
#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"
#include "common/Shell.h"
#include "common/StringList.h"
#include "errors/ErrorGuard.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// The window ShowChordList is running, for CloseChordList; null when none is open.
TfrmChords* OpenChordList = nullptr;
// Handed to RunModal by reference; ChordListShowing reads it back.
bool ChordListIsShowing = false;

// The sort state lives for the whole run: per list (user, built-in) and column.
bool SortDescending[2][ChordColumnCount] = {};
// Index 0 is the user's list and 1 the built-in one, matching isConst below; -1 means no column
// was clicked yet in this run. SortDescending holds the order the next click on that column sorts
// in.
int LastSortColumn[2] = {-1, -1};

// Rows measured to fit a column: the built-in list is too long to measure
// every text, and the widest texts are among the longest.
constexpr size_t FitRows = 64;

// wholeRows makes a click select a whole row, which Delete reads through selectedRows on the
// user's grid; the built-in grid selects single cells.
QTableView* MakeGrid(QWidget* parent, const char* name, bool wholeRows, QAbstractItemModel* rows) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setModel(rows);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setShowGrid(true);
  grid->setWordWrap(false);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setSectionsClickable(true);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row has the same height: the view need not ask each row for it.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed rows a little taller than one line of text: a 13-pixel font gives 19-pixel rows.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}

// For each column, partially sorts row numbers so the FitRows longest texts come first, measures
// only those and the header title, and sets the width to the widest plus 15 pixels.
void FitColumns(QTableView* grid, const TChordTableModel& rows) {
  const QFontMetrics cells(grid->font());
  const QFontMetrics header(grid->horizontalHeader()->font());
  std::vector<int> order(static_cast<size_t>(rows.rowCount()));
  for (int col = 0; col < ChordColumnCount; ++col) {
    std::iota(order.begin(), order.end(), 0);
    // The keys column is longest where the chord is.
    const int byLength = col == ccKeys ? ccChord : col;
    // A list shorter than FitRows is measured whole; an empty one leaves each column as wide as
    // its title.
    const size_t measured = std::min(FitRows, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(measured), order.end(),
                      [&](int a, int b) { return rows.Text(a, byLength).size() > rows.Text(b, byLength).size(); });
    int widest = header.horizontalAdvance(rows.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    for (size_t i = 0; i < measured; ++i) widest = std::max(widest, cells.horizontalAdvance(rows.Text(order[i], col)));
    grid->setColumnWidth(col, widest + 15);
  }
}

// The picture of the Add button; the desktop's icon theme may have none.
QIcon PlusIcon(const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(colour, 2));
  p.drawLine(8, 3, 8, 13);
  p.drawLine(3, 8, 13, 8);
  return QIcon(pixmap);
}

}  // namespace

// Takes each line's sort text (chord, long form or readable chord), makes its collator sort key
// once, stable-sorts the keys and writes the lines back in the new order, so no text is converted
// again during the comparisons.
void SortChordLines(TStringList& list, int column, bool descending, const TReadableChord& readable) {
  VORN_ASSERT(column == ccChord || column == ccLongForm || (column == ccKeys && readable), "ChordsFrm");
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  struct Entry {
    QCollatorSortKey key;
    std::string line;
  };
  std::vector<Entry> entries;
  entries.reserve(list.Count());
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string text = column == ccChord      ? list.Names(i)
                             : column == ccLongForm ? list.ValueFromIndex(i)
                                                    : readable(list.Names(i));
    // Folded first: in the C locale the collator compares code points, case and all.
    entries.push_back({collator.sortKey(QString::fromStdString(text).toCaseFolded()), list[i]});
  }
  // Stable, so equal keys keep their relative order either way; descending flips the comparison,
  // whereas reversing an ascending result would also reverse the ties.
  std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
    const int c = a.key.compare(b.key);
    return descending ? c > 0 : c < 0;
  });
  for (size_t i = 0; i < entries.size(); ++i) list.lines[i] = std::move(entries[i].line);
}

// Both models turn chords into keys through Readable, which needs the replacer only once a keys
// cell is asked for, after setCompletions.
TfrmChords::TfrmChords(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint),
      fCustomRows([this](const std::string& chord) { return Readable(chord); }),
      fBuiltinRows([this](const std::string& chord) { return Readable(chord); }) {
  setObjectName("frmChords");
  setWindowTitle("Chords");
  setFont(DesignFont("Tahoma", QFont::SansSerif, 8));
  resize(472, 243);

  edtSearch = new QLineEdit(this);
  edtSearch->setObjectName("edtSearch");
  edtSearch->setPlaceholderText("Search chords and long forms");
  edtSearch->setClearButtonEnabled(true);
  pcAbbrevs = new QTabWidget(this);
  pcAbbrevs->setObjectName("pcAbbrevs");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edtSearch);
  layout->addWidget(pcAbbrevs);

  tsCustom = new QWidget;
  tsCustom->setObjectName("tsCustom");
  sgCustom = MakeGrid(tsCustom, "sgCustom", true, &fCustomRows);
  btnDelete = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), "Delete", tsCustom);
  btnDelete->setObjectName("btnDelete");
  btnDelete->setMinimumSize(71, 28);
  btnAdd = new QPushButton(PlusIcon(palette().color(QPalette::ButtonText)), "Add", tsCustom);
  btnAdd->setObjectName("btnAdd");
  btnAdd->setMinimumSize(48, 28);
  btnAdd->setAutoDefault(false);
  btnDelete->setAutoDefault(false);
  auto* customLayout = new QVBoxLayout(tsCustom);
  customLayout->setContentsMargins(0, 0, 6, 6);
  customLayout->addWidget(sgCustom, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnDelete);
  buttons->addWidget(btnAdd);
  customLayout->addLayout(buttons);
  pcAbbrevs->addTab(tsCustom, "Mine");

  tsBuiltin = new QWidget;
  tsBuiltin->setObjectName("tsBuiltin");
  sgBuiltin = MakeGrid(tsBuiltin, "sgBuiltin", false, &fBuiltinRows);
  auto* builtinLayout = new QVBoxLayout(tsBuiltin);
  builtinLayout->setContentsMargins(0, 0, 0, 0);
  builtinLayout->addWidget(sgBuiltin);
  pcAbbrevs->addTab(tsBuiltin, "Built-In");
  pcAbbrevs->setCurrentWidget(tsCustom);

  // Both grids share one handler; the grid passed along tells it which list to sort.
  for (QTableView* grid : {sgCustom, sgBuiltin})
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded([this, grid](int column) { sgCustomFixedCellClick(grid, column); }));
  // Both lists follow one search, so switching tabs keeps the filter.
  connect(edtSearch, &QLineEdit::textChanged, this, Guarded([this](const QString& text) {
            fCustomRows.SetSearch(text);
            fBuiltinRows.SetSearch(text);
          }));
  connect(btnAdd, &QPushButton::clicked, this, Guarded([this] { btnAddClick(); }));
  connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { btnDeleteClick(); }));
}

// Ctrl+Tab changes the list from the search field too, where the window opens
// (the field passes it on; the tabs take it only with the focus in them).
void TfrmChords::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    StepTab(event->key() == Qt::Key_Tab ? 1 : -1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmChords::StepTab(int step) {
  const int count = pcAbbrevs->count();
  int index = pcAbbrevs->currentIndex();
  for (int i = 0; i < count; ++i) {
    // Adding count keeps the index from going negative for step -1: with 2 tabs at index 0, (0 - 1
    // + 2) % 2 = 1. Hidden tabs are skipped; after count steps the index is back where it began.
    index = (index + step + count) % count;
    if (pcAbbrevs->isTabVisible(index)) break;
  }
  pcAbbrevs->setCurrentIndex(index);
}

void TfrmChords::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fills only on the first show: the replacer is set after construction, before RunModal shows
  // the window.
  if (fShown) return;
  fShown = true;
  Guarded([this] { FillOnFirstShow(); })();
}

// Wide enough for whole rows of both lists, keys included, as far as the screen allows.
void TfrmChords::WidenToColumns() {
  int widest = 0;
  for (const QTableView* grid : {sgCustom, sgBuiltin}) {
    int columns = 0;
    for (int col = 0; col < ChordColumnCount; ++col) columns += grid->columnWidth(col);
    widest = std::max(widest, columns);
  }
  // The columns' total plus everything around them: the window's room beyond the tab widget, the
  // grid frame on both sides, a vertical scroll bar and the tab page frame.
  const int wanted = widest + width() - pcAbbrevs->width() + 2 * sgBuiltin->frameWidth() +
                     sgBuiltin->verticalScrollBar()->sizeHint().width() +
                     2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // Capped at nine tenths of the screen's work area, uncapped with no screen; the window only
  // grows here, never shrinks.
  const int most = screen() ? screen()->availableGeometry().width() * 9 / 10 : wanted;
  if (wanted > width()) resize(std::min(wanted, most), height());
}

void TfrmChords::FillOnFirstShow() {
  VORN_ASSERT(FChordReplacer != nullptr, "ChordsFrm");
  fBuiltinRows.Fill(FChordReplacer->GetChords(true));
  FitColumns(sgBuiltin, fBuiltinRows);
  refillCustom();
  WidenToColumns();
  // The built-in tab is hidden when the replacer is simple; StepTab then skips it.
  pcAbbrevs->setTabVisible(pcAbbrevs->indexOf(tsBuiltin), !FChordReplacer->isSimple());
  for (QTableView* grid : {sgCustom, sgBuiltin}) {
    // 1 for the built-in grid, the index into both sort state arrays.
    const int isConst = grid == sgBuiltin;
    if (LastSortColumn[isConst] >= 0) {
      // The arrow shows the order the last click left, kept for the whole run.
      grid->horizontalHeader()->setSortIndicatorShown(true);
      // SortDescending was flipped after the last sort and holds the next click's order, so the
      // arrow shows its opposite, the order the list has now.
      grid->horizontalHeader()->setSortIndicator(
          LastSortColumn[isConst],
          SortDescending[isConst][LastSortColumn[isConst]] ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
  }
}

void TfrmChords::refillCustom() {
  fCustomRows.Fill(FChordReplacer->GetChords(false));
  FitColumns(sgCustom, fCustomRows);
}

std::string TfrmChords::Readable(const std::string& chord) const { return FChordReplacer->chordToText(chord); }

void TfrmChords::sgCustomFixedCellClick(QTableView* sender, int column) {
  VORN_ASSERT(sender == sgCustom || sender == sgBuiltin, "ChordsFrm");
  const int isConst = sender == sgBuiltin;
  // A reference, so the flip below is stored for the next click on this column of this list.
  bool& descending = SortDescending[isConst][column];
  // The sort runs on the replacer's own list, so the new order lives there and not only in this
  // table; the table is refilled from it afterwards.
  FChordReplacer->ReorderChords(isConst, [&](TStringList& list) {
    SortChordLines(list, column, descending, [this](const std::string& chord) { return Readable(chord); });
  });
  sender->horizontalHeader()->setSortIndicatorShown(true);
  sender->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // Clicks on the same column alternate, ascending first, then descending; each column of each
  // list keeps its own toggle.
  descending = !descending;
  // Remembered for the arrow the next time the window opens; the refill that follows runs the
  // current search again over the sorted lines.
  LastSortColumn[isConst] = column;
  (isConst ? fBuiltinRows : fCustomRows).Fill(FChordReplacer->GetChords(isConst));
}

void TfrmChords::btnAddClick() {
  // The dialog opens over the button that asked for it.
  const QPoint at = btnAdd->mapToGlobal(QPoint(0, 0));
  // The chord dialog works on the replacer directly; the user's list is refilled afterwards
  // whether or not a chord was added.
  ExecuteChordDialog(this, "", at.x(), at.y(), *FChordReplacer);
  refillCustom();
}

void TfrmChords::btnDeleteClick() {
  // Single selection of whole rows gives at most one selected row; with none, Delete does nothing.
  const QModelIndexList selected = sgCustom->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  // The row is a shown row, so Chord maps it through the search to its line in the list.
  const std::string chord = fCustomRows.Chord(selected.first().row()).toStdString();
  if (Shell().MessageBox("Delete chord " + chord + "?", "", TMsgIcon::Question, TMsgButtons::YesNo) != mrYes)
    return;
  FChordReplacer->deleteCustChord(chord);
  refillCustom();
}

// The window lives on this stack frame for the whole modal run; the assert rules out a second
// window while one is open.
void ShowChordList(QWidget* owner, TReplacer& replacer) {
  VORN_ASSERT(OpenChordList == nullptr, "ChordsFrm");
  TfrmChords window(owner);
  OpenChordList = &window;
  // Clears OpenChordList however the function leaves, by return or by an exception out of
  // RunModal, so CloseChordList cannot reach a destroyed window.
  struct Forget {
    ~Forget() { OpenChordList = nullptr; }
  } forget;
  window.setCompletions(&replacer);
  RunModal(window, ChordListIsShowing, TFocusOnShow::Take);
}

bool ChordListShowing() { return ChordListIsShowing; }

void CloseChordList() {
  // Closes the window with reject, as Cancel would; with no window open it does nothing.
  if (OpenChordList) OpenChordList->reject();
}

}  // namespace vorn
