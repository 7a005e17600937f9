/*
 * Builds the shortcut help card: two headings, two read-only grids filled from fixed tables, and
 * an OK panel. ShowShortcutHelp creates the card on the stack and stores its address in
 * CheatSheet. That lets CloseShortcutHelp reject it while RunModal's loop runs, and the address is
 * cleared on any exit. Pressing, moving and releasing the mouse on the first heading go through
 * the event filter to the FormMouse methods, which move the window. On its first show the card
 * widens each grid's last column to fill the grid and centres itself on the screen under the
 * cursor.
 */
#include "app/windows/VornCheatSheet.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/windows/DesignFont.h"
#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"

namespace vorn {

namespace {

TVornCheatSheetFrm* CheatSheet = nullptr;
bool ShortcutHelpIsShowing = false;

using TRows = std::vector<std::vector<const char*>>;

// The first row becomes the grid's header. Its 12 rows must match the rows argument of 12 at the
// MakeGrid call, or FillGrid asserts.
const TRows HelpRows = {
    {"Shortcut", "Action"},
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
    {"SHIFT + Q + W + E + R", "Open my dictionary"},
};

// 8 rows of 3 cells, matching MakeGrid(…, 3, 8). An empty string leaves that cell blank, showing
// that the shortcut exists in the other mode only.
const TRows ChordHelpRows = {
    {"Shortcut (Chord Mode)", "Shortcut (Completion Mode)", "Action"},
    {"A + S + D + F", "", "Switch to Completion mode"},
    {"", "J + K + L + ;", "Switch to Chord mode"},
    {"", "CTRL on own", "Switch to Chord mode for one word"},
    {"CTRL on own", "", "Switch to Completion mode for one word"},
    {"", "ESC", "Cancel replacement (also turns on Edit mode)"},
    {"", "SHIFT (when a hint is shown)", "Cycle through possible completions"},
    {"", "TAB (when a hint is shown)", "Cancel replacement"},
};

QTableWidget* MakeGrid(QWidget* parent, const char* name, int columns, int rows) {
  // rows counts the header row too, so only rows - 1 body rows are created.
  auto* grid = new QTableWidget(rows - 1, columns, parent);  // the header row is the grid's header
  grid->setObjectName(name);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setDefaultSectionSize(200);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setFrameShape(QFrame::NoFrame);
  grid->setWordWrap(false);
  grid->verticalHeader()->setMinimumSectionSize(1);
  // Row height follows the font: its line height plus 6 pixels.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}

void FillGrid(QTableWidget* grid, const TRows& rows) {
  // Compares against body rows plus the header. For sgHelp: 11 body rows, so rowCount is 12, and
  // HelpRows' 12 entries pass both checks.
  const int rowCount = grid->rowCount() + 1;
  int written = 0;
  for (const auto& cells : rows) {
    // Checked before writing, so a table longer than the grid asserts instead of writing past its
    // last row.
    if (written >= rowCount) AssertFail(std::to_string(written), "VornCheatSheet");
    for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
      const QString text = QString::fromUtf8(cells[static_cast<size_t>(col)]);
      if (written == 0)
        grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
      else
        grid->setItem(written - 1, col, new QTableWidgetItem(text));
    }
    ++written;
  }
  // A table shorter than the grid would leave empty rows; that case asserts here.
  if (written != rowCount) AssertFail(std::to_string(written), "VornCheatSheet");
}

QLabel* MakeHeading(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(DesignFont("Arial", QFont::SansSerif, 12));
  label->setContentsMargins(5, 5, 5, 5);
  return label;
}

}  // namespace

TVornCheatSheetFrm::TVornCheatSheetFrm(QWidget* owner) : TPopupDialog(owner) {
  setObjectName("VornCheatSheetFrm");
  setWindowTitle("Vorn Shortcut Help");
  setFont(DesignFont("Consolas", QFont::TypeWriter, 8));
  setMinimumSize(430, 172);
  resize(909, 614);

  Label1 = MakeHeading("Shortcuts in Chord and Completion modes", "Label1", this);
  Label1->installEventFilter(this);
  sgHelp = MakeGrid(this, "sgHelp", 2, 12);
  FillGrid(sgHelp, HelpRows);
  Label3 = MakeHeading("One-mode only shortcuts", "Label3", this);
  sgChordHelp = MakeGrid(this, "sgChordHelp", 3, 8);
  FillGrid(sgChordHelp, ChordHelpRows);
  // Only sgHelp has stretch 1, so it alone takes height gained or lost when the window is resized.
  sgChordHelp->setFixedHeight(206);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(41);
  btnOK = new QPushButton("OK", Panel1);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* panelLayout = new QHBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 6, 15, 10);
  panelLayout->addStretch(1);
  btnOK->setFixedSize(75, 25);
  panelLayout->addWidget(btnOK, 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  // The 1-pixel margin keeps children off the border drawn by TPopupDialog::paintEvent.
  layout->setContentsMargins(1, 1, 1, 1);  // inside the drawn border
  layout->setSpacing(0);
  layout->addWidget(Label1);
  layout->addWidget(sgHelp, 1);
  layout->addWidget(Label3);
  layout->addWidget(sgChordHelp);
  layout->addWidget(Panel1);
  sgHelp->setFocus();
}

void TVornCheatSheetFrm::showEvent(QShowEvent* event) {
  TPopupDialog::showEvent(event);
  // Runs only on the first show of this instance, so columns the user resized are kept on later
  // shows.
  if (!fColumnsFitted) fitLastColumns();
  fColumnsFitted = true;
  // Centred on the screen the user works on, on every opening.
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  // Falls back to the primary screen when the cursor is on none; with no screen at all the window
  // stays where it is.
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
}

// The last column takes the rest of the width the window opens with; it
// does not follow later resizing.
void TVornCheatSheetFrm::fitLastColumns() {
  // Forces the layout to size the grids now, so the viewport widths read below are the opening
  // ones.
  layout()->activate();
  for (QTableWidget* grid : {sgHelp, sgChordHelp}) {
    const int last = grid->columnCount() - 1;
    // Example: a viewport 900 wide with a first column of the default 200 gives the last column
    // 900 - 5 - 200 = 695.
    int rest = grid->viewport()->width() - 5;
    for (int col = 0; col < last; ++col) rest -= grid->columnWidth(col);
    grid->setColumnWidth(last, rest);
  }
}

// Only Label1 has this filter installed. A press with any button is consumed, but only the left
// button starts a drag.
bool TVornCheatSheetFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label1) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) FormMouseDown(mouse->globalPosition().toPoint());
        return true;
      }
      case QEvent::MouseMove: FormMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()); return true;
      case QEvent::MouseButtonRelease: FormMouseUp(); return true;
      default: break;
    }
  }
  return TPopupDialog::eventFilter(watched, event);
}

void TVornCheatSheetFrm::FormMouseDown(const QPoint& mouse) {
  FDragging = true;
  FMouseDownLocation = mouse;
  FStartDragLocation = pos();
  setCursor(Qt::DragMoveCursor);
}

void TVornCheatSheetFrm::FormMouseMove(const QPoint& mouse) {
  if (!FDragging) return;
  // The window keeps the offset it had from the mouse at the press. Example: pressed at (500,300)
  // with the window at (100,100); the mouse at (520,310) moves it to (120,110).
  move(mouse + FStartDragLocation - FMouseDownLocation);
}

void TVornCheatSheetFrm::FormMouseUp() {
  FDragging = false;
  unsetCursor();
}

void ShowShortcutHelp(QWidget* owner) {
  // A second card while one is open would overwrite CheatSheet.
  VORN_ASSERT(CheatSheet == nullptr, "VornCheatSheet");
  TVornCheatSheetFrm window(owner);
  CheatSheet = &window;
  // The destructor clears CheatSheet on every exit, also when RunModal throws, so
  // CloseShortcutHelp never reaches a destroyed window.
  struct Forget {
    ~Forget() { CheatSheet = nullptr; }
  } forget;
  // A reference card: the application being typed into keeps the keyboard
  // until the user clicks the card.
  RunModal(window, ShortcutHelpIsShowing, TFocusOnShow::Leave);
}

bool ShortcutHelpShowing() { return ShortcutHelpIsShowing; }

void CloseShortcutHelp() {
  // reject() ends the card's exec; when no card is open this does nothing.
  if (CheatSheet) CheatSheet->reject();
}

}  // namespace vorn
