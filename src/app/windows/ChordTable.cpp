/*
 * Keeps a chord list as parallel vectors of chord and long form, one entry per line, and fShown,
 * the lines the current search lets through; every row number reaches its line through fShown.
 * Fill and SetSearch rebuild fShown inside one model reset, and the readable keys are made lazily,
 * per line, when a row's keys are first asked for.
 */
#include "app/windows/ChordTable.h"

#include "common/Errors.h"
#include "common/StringList.h"

namespace vorn {

TChordTableModel::TChordTableModel(TReadableChord readable, QObject* parent)
    : QAbstractTableModel(parent), fReadable(std::move(readable)) {}

void TChordTableModel::Fill(const TStringList& list) {
  beginResetModel();
  const size_t n = list.Count();
  fChords.assign(n, QString());
  fLongForms.assign(n, QString());
  fKeys.assign(n, QString());
  // Refilling forgets every readable form made before, since line i may now hold another chord.
  fKeysMade.assign(n, false);
  for (size_t i = 0; i < n; ++i) {
    fChords[i] = QString::fromStdString(list.Names(i));
    fLongForms[i] = QString::fromStdString(list.ValueFromIndex(i));
  }
  // The current search is kept across fills, so a refilled or re-sorted list stays filtered as the
  // search field shows it.
  Search();
  endResetModel();
}

void TChordTableModel::SetSearch(const QString& text) {
  if (text == fSearch) return;
  beginResetModel();
  fSearch = text;
  Search();
  endResetModel();
}

void TChordTableModel::Search() {
  fShown.clear();
  // An empty search lets every line through; otherwise, with search 'th', a line whose chord is
  // 'x' and long form 'the' is shown.
  for (size_t i = 0; i < fChords.size(); ++i)
    if (fSearch.isEmpty() || fChords[i].contains(fSearch, Qt::CaseInsensitive) ||
        fLongForms[i].contains(fSearch, Qt::CaseInsensitive))
      fShown.push_back(i);
}

const QString& TChordTableModel::Keys(int row) const {
  const size_t i = Line(row);
  // Made once per line and cached in the mutable vectors, so only the rows a view paints or a
  // column fit measures pay for the conversion.
  if (!fKeysMade[i]) {
    fKeys[i] = QString::fromStdString(fReadable(fChords[i].toStdString()));
    fKeysMade[i] = true;
  }
  return fKeys[i];
}

const QString& TChordTableModel::Text(int row, int column) const {
  VORN_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < ChordColumnCount, "ChordTable");
  if (column == ccChord) return Chord(row);
  if (column == ccLongForm) return LongForm(row);
  return Keys(row);
}

int TChordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fShown.size());
}

int TChordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ChordColumnCount; }

QVariant TChordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return Text(index.row(), index.column());
}

QVariant TChordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ccChord: return QStringLiteral("Short");
    case ccLongForm: return QStringLiteral("Long Form");
    case ccKeys: return QStringLiteral("Keys");
    default: return {};
  }
}

}  // namespace vorn
