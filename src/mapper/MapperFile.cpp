// vornMapper.ini: the typed rows, the dead lists and the progress counter.
#include <charconv>
#include <climits>
#include <cstdio>
#include <functional>

#include "common/Errors.h"
#include "common/IniFile.h"
#include "common/VornCommon.h"
#include "mapper/ChordRowCodec.h"
#include "mapper/Mapper.h"

namespace vorn {

namespace {

const char* const Unit = "Mapper";
constexpr size_t MaxDecodedRow = 91;

std::string Suffix(bool withSpace) { return withSpace ? "_Space" : ""; }
std::string RowsSection(bool withSpace) { return "chords" + Suffix(withSpace); }
std::string DeadSection(bool withSpace) { return "knownnot" + Suffix(withSpace); }

// The prefix padded on the left with blanks to four characters, each as
// two upper-case hexadecimal digits: "kl" -> 20206B6C.
std::string RowKey(const std::string& prefix) {
  const std::string padded = std::string(4 - prefix.size(), ' ') + prefix;
  char buf[9];
  std::snprintf(buf, sizeof buf, "%.2X%.2X%.2X%.2X", static_cast<unsigned char>(padded[0]),
                static_cast<unsigned char>(padded[1]), static_cast<unsigned char>(padded[2]),
                static_cast<unsigned char>(padded[3]));
  return buf;
}

// The prefix a row key stands for; false for a key that names no row
// (keys compare without regard to case, so lower-case digits count).
bool PrefixOfRowKey(const std::string& key, std::string& prefix) {
  if (key.size() != 8) return false;
  prefix.clear();
  bool padding = true;
  for (size_t i = 0; i < 8; i += 2) {
    unsigned value = 0;
    auto r = std::from_chars(key.data() + i, key.data() + i + 2, value, 16);
    if (r.ec != std::errc() || r.ptr != key.data() + i + 2) return false;
    const char c = static_cast<char>(value);
    if (padding && c == ' ') continue;
    padding = false;
    if (!is_chord_key(c) || (!prefix.empty() && c <= prefix.back())) return false;
    prefix += c;
  }
  return true;
}

char LastOf(const std::string& prefix) { return prefix.empty() ? ' ' : prefix.back(); }

bool IsDeadChordText(const std::string& chord) {
  if (chord.empty() || chord.size() > 5) return false;
  for (char c : chord)
    if (!is_chord_key(c)) return false;
  return true;
}

void VisitPrefixes(std::string& prefix, const std::function<void(const std::string&)>& visit) {
  visit(prefix);
  if (prefix.size() == 4) return;
  for (char c : TMapper::ChordKeys()) {
    if (c <= LastOf(prefix)) continue;
    prefix += c;
    VisitPrefixes(prefix, visit);
    prefix.pop_back();
  }
}

}  // namespace

void TMapper::LoadMapper() {
  VORN_ASSERT(!finiRead, Unit);
  const TIniFile ini(fPath);
  LoadHalf(ini, true);
  LoadHalf(ini, false);
  fnumFound = 1;
  if (ini.ValueExists("Progress", "numFound")) {
    const std::string text = ini.ReadString("Progress", "numFound", "");
    auto r = std::from_chars(text.data(), text.data() + text.size(), fnumFound);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
      throw EDataErr("Error in data - " + fPath + ": [Progress] numFound=" + text +
                     " is not a whole number");
  }
  finiRead = true;
}

void TMapper::LoadHalf(const TIniFile& ini, bool withSpace) {
  ReadChordRows(ini, withSpace);
  fDirty[withSpace] = false;
  const std::string section = DeadSection(withSpace);
  for (const std::string& key : ini.Keys(section)) {
    const std::string chord = ini.ReadString(section, key, "", true);
    if (chord.empty()) continue;  // nothing to record
    if (!IsDeadChordText(chord))
      throw EDataErr("Error in data - " + fPath + ": [" + section + "] " + key + "=" + chord +
                     " is not a chord of one to five chord keys");
    AddGap(withSpace, chord);
  }
}

void TMapper::ReadChordRows(const TIniFile& ini, bool withSpace) {
  // Only the rows present are visited: a file holds a small part of the
  // 36,457 possible rows.
  const std::string section = RowsSection(withSpace);
  std::string prefix;
  for (const std::string& key : ini.Keys(section))
    if (PrefixOfRowKey(key, prefix)) ReadChordRow(ini, withSpace, prefix, key);
}

void TMapper::ReadChordRow(const TIniFile& ini, bool withSpace, const std::string& prefix,
                           const std::string& key) {
  const std::string section = RowsSection(withSpace);
  const std::string value = ini.ReadString(section, key, "");
  if (value.empty()) return;
  const std::string row = DecodeChordRow(value);
  if (row.size() > MaxDecodedRow)
    throw EDataErr("Error in data - " + fPath + ": [" + section + "] " + key + "=" + value +
                   " is not a row of the keyboard map");
  std::string chord = prefix + ' ';
  for (char k : TMapper::ChordKeys()) {
    if (k <= LastOf(prefix)) continue;
    chord.back() = k;
    const size_t pos = static_cast<size_t>(chordKeyCode(k));
    fTypedChords[withSpace].set(chordIndex(chord), pos < row.size() && row[pos] == '1');
  }
}

void TMapper::SaveMapper() {
  TIniFile ini(fPath);
  SaveHalf(ini, true);
  SaveHalf(ini, false);
  // The lowest number stays as it is rather than wrap.
  ini.WriteInteger("Progress", "numFound", fnumFound > INT_MIN ? fnumFound - 1 : fnumFound);
  ini.UpdateFile();
  // Only now is the disk up to date.
  fDirty[false] = fDirty[true] = false;
}

void TMapper::SaveHalf(TIniFile& ini, bool withSpace) const {
  if (fDirty[withSpace]) WriteChordRows(ini, withSpace);
  // The dead list is written every time; keys past its end stay as they are.
  const std::string section = DeadSection(withSpace);
  int i = 0;
  for (const std::string& chord : fGaps[withSpace])
    ini.WriteString(section, std::to_string(i++), '"' + chord + '"');
}

void TMapper::WriteChordRows(TIniFile& ini, bool withSpace) const {
  std::string prefix;
  VisitPrefixes(prefix, [&](const std::string& p) { WriteChordRow(ini, withSpace, p); });
}

void TMapper::WriteChordRow(TIniFile& ini, bool withSpace, const std::string& prefix) const {
  std::string row(32, '0');
  bool any = false;
  std::string chord = prefix + ' ';
  for (char k : TMapper::ChordKeys()) {
    if (k <= LastOf(prefix)) continue;
    chord.back() = k;
    if (fTypedChords[withSpace].test(chordIndex(chord))) {
      row[static_cast<size_t>(chordKeyCode(k))] = '1';
      any = true;
    }
  }
  // An empty row is left out, and a line already in the file for it stays.
  if (any) ini.WriteString(RowsSection(withSpace), RowKey(prefix), EncodeChordRow(row));
}

}  // namespace vorn
