// The chord list window: the user's chords and the built-in ones, with the
// chord, its long form and its keys as the hints write them; a search field
// filters both lists, a click on a column header sorts; the user's chords
// can be added and deleted.
#pragma once
#include <QDialog>

#include "app/windows/ChordTable.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vorn {

class TReplacer;
class TStringList;

class TfrmChords : public QDialog {
public:
  explicit TfrmChords(QWidget* owner);

  TReplacer* completions() const { return FChordReplacer; }
  void setCompletions(TReplacer* replacer) { FChordReplacer = replacer; }

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void FillOnFirstShow();
  void WidenToColumns();
  void sgCustomFixedCellClick(QTableView* sender, int column);
  void StepTab(int step);  // to the next visible tab, step 1 or -1
  void btnAddClick();
  void btnDeleteClick();
  void refillCustom();
  std::string Readable(const std::string& chord) const;

  TReplacer* FChordReplacer = nullptr;
  bool fShown = false;
  QLineEdit* edtSearch;
  QTabWidget* pcAbbrevs;
  QWidget* tsCustom;
  QTableView* sgCustom;
  QPushButton* btnDelete;
  QPushButton* btnAdd;
  QWidget* tsBuiltin;
  QTableView* sgBuiltin;
  TChordTableModel fCustomRows, fBuiltinRows;
};

// Sorts chord lines (chord|long form) by one column (TChordColumn; the keys
// column needs readable), ignoring letter case in the locale's order;
// descending reverses it. Lines that compare equal keep their order.
void SortChordLines(TStringList& list, int column, bool descending, const TReadableChord& readable = {});

}  // namespace vorn
