// The chord list window: the user's chords and the built-in ones, sorted by
// a click on a column header; the user's chords can be added and deleted.
#pragma once
#include <QDialog>

class QPushButton;
class QTabWidget;
class QTableWidget;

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

private:
  void FormShow();
  void sgCustomFixedCellClick(QTableWidget* sender, int column);
  void btnAddClick();
  void btnDeleteClick();
  void refillCustom();

  TReplacer* FChordReplacer = nullptr;
  bool fShown = false;
  QTabWidget* pcAbbrevs;
  QWidget* tsCustom;
  QTableWidget* sgCustom;
  QPushButton* btnDelete;
  QPushButton* btnAdd;
  QWidget* tsBuiltin;
  QTableWidget* sgBuiltin;
};

// Sorts chord lines (chord|long form) by one column, ignoring letter case in
// the locale's order; descending reverses it. Lines that compare equal keep
// their order.
void SortChordLines(TStringList& list, int column, bool descending);

}  // namespace vorn
