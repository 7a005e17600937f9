// A chord list (chord|long form lines) as a table for a view: the chord, its
// long form and the chord in the readable form the hints use, with a search
// on the first two. The whole built-in list has tens of thousands of lines,
// so the texts are converted once per fill, the readable form only for the
// rows that are shown, and a search resets the table at once (a filter that
// removed row ranges one by one would take seconds).
#pragma once
#include <QAbstractTableModel>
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
  // Shows only the lines whose chord or long form holds text, letter case ignored.
  void SetSearch(const QString& text);
  // Rows are the lines shown, in list order.
  const QString& Chord(int row) const { return fChords[Line(row)]; }
  const QString& LongForm(int row) const { return fLongForms[Line(row)]; }
  const QString& Keys(int row) const;
  const QString& Text(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  size_t Line(int row) const { return fShown[static_cast<size_t>(row)]; }
  void Search();

  TReadableChord fReadable;
  QString fSearch;
  std::vector<QString> fChords, fLongForms;
  std::vector<size_t> fShown;          // the lines the search lets through
  mutable std::vector<QString> fKeys;  // empty until a line's readable form is asked for
  mutable std::vector<bool> fKeysMade;
};

}  // namespace vorn
