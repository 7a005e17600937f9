// A chord list (chord|long form lines) as a table for a view: the chord, its
// long form and the chord in the readable form the hints use, and a filter
// on the first two. The whole built-in list has tens of thousands of lines,
// so the texts are converted once per fill and the readable form only for
// the rows that are shown or sorted.
#pragma once
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace vorn {

class TStringList;

enum TChordColumn { ccChord, ccLongForm, ccKeys };
inline constexpr int ChordColumnCount = 3;

using TReadableChord = std::function<std::string(const std::string& chord)>;

class TChordTableModel : public QAbstractTableModel {
public:
  explicit TChordTableModel(TReadableChord readable, QObject* parent = nullptr);

  void Fill(const TStringList& list);
  const QString& Chord(int row) const { return fChords[static_cast<size_t>(row)]; }
  const QString& LongForm(int row) const { return fLongForms[static_cast<size_t>(row)]; }
  const QString& Keys(int row) const;
  const QString& Text(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  TReadableChord fReadable;
  std::vector<QString> fChords, fLongForms;
  mutable std::vector<QString> fKeys;  // empty until a row's readable form is asked for
  mutable std::vector<bool> fKeysMade;
};

// Rows whose chord or long form holds the search text, letter case ignored.
class TChordFilter : public QSortFilterProxyModel {
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetSearch(const QString& text);

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  QString fSearch;
};

}  // namespace vorn
