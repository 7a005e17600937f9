/*
 * Opens a binary table beside a list file, through a memory mapping, and looks up names and values
 * in it by binary search. OpenFor checks the header and the table's match with the list's size and
 * content hash, then the file length and a body hash, and only then lets Parse set pointers into
 * the mapping. A stale table gives nullptr, so the caller reads the list instead. The returned
 * string_views point into the mapping and live as long as the table.
 */
#include "common/ListTable.h"

#include <bit>
#include <cstring>

#include "common/ContentHash.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/ListTableFormat.h"
#include "common/MappedFile.h"

namespace vorn {

namespace {

[[noreturn]] void Damaged(const std::string& path, const std::string& why) {
  throw EDataErr("damaged list table " + path + " (" + why + ")");
}

}  // namespace

std::string ListTablePath(const std::string& listPath) {
  const std::string_view ext = ".lst";
  // "words.lst" becomes "words.tbl", and "words.txt" becomes "words.txt.tbl".
  if (listPath.ends_with(ext)) return listPath.substr(0, listPath.size() - ext.size()) + ".tbl";
  return listPath + ".tbl";
}

std::unique_ptr<TListTable> TListTable::OpenFor(const std::string& listPath, bool* stale) {
  if (stale) *stale = false;
  const std::string path = ListTablePath(listPath);
  if (!FileExists(path)) return nullptr;
  std::unique_ptr<TListTable> table(new TListTable());
  table->fPath = path;
  try {
    table->fFile = std::make_unique<TMappedFile>(path);
  } catch (const EDataErr& e) {
    Damaged(path, e.what());
  }
  const TMappedFile& file = *table->fFile;
  if (file.size() < sizeof(TListTableHeader)) Damaged(path, "cut short");
  TListTableHeader head;
  std::memcpy(&head, file.data(), sizeof head);
  if (std::memcmp(head.magic, kListTableMagic, sizeof head.magic) != 0) Damaged(path, "not a list table");
  if (head.version != kListTableVersion) Damaged(path, "version " + std::to_string(head.version));

  // An edited list makes its table stale, not wrong: the list is read instead.
  if (FileSize(listPath) != head.sourceSize || FileContentHash(listPath) != head.sourceHash) {
    if (stale) *stale = true;
    return nullptr;
  }

  if ((head.indexes & ~uint32_t{LTI_BY_NAME | LTI_BY_VALUE}) != 0) Damaged(path, "unknown indexes");
  // Body layout: 2*count+1 text offsets, one index of count words per flag, then the text. With
  // count 3 and both indexes that is 7+6 = 13 words, or 52 bytes.
  const uint64_t words = 2 * uint64_t{head.count} + 1 + uint64_t{head.count} * std::popcount(head.indexes);
  if (file.size() != sizeof head + 4 * words + head.textBytes) Damaged(path, "cut short or too long");
  {
    // Checked through a mapping of its own: the table's pages stay unread
    // until a lookup needs them.
    const TMappedFile check(path);
    if (ContentHash(check.data() + sizeof head, check.size() - sizeof head) != head.bodyHash)
      Damaged(path, "its contents do not match their hash");
  }
  table->Parse();
  return table;
}

TListTable::~TListTable() = default;

void TListTable::Parse() {
  TListTableHeader head;
  std::memcpy(&head, fFile->data(), sizeof head);
  fCount = head.count;
  fIndexes = head.indexes;
  fTextBytes = head.textBytes;
  const auto* words = reinterpret_cast<const uint32_t*>(fFile->data() + sizeof head);
  fOffsets = words;
  // Offsets are shared by neighbours: entry i spans offsets 2i to 2i+1 for its name and 2i+1 to
  // 2i+2 for its value, so count entries need 2*count+1 of them.
  words += 2 * size_t{fCount} + 1;
  if (fIndexes & LTI_BY_NAME) {
    fByName = words;
    words += fCount;
  }
  if (fIndexes & LTI_BY_VALUE) {
    fByValue = words;
    words += fCount;
  }
  fText = reinterpret_cast<const char*>(words);
}

// The checks below cost nothing beside a lookup and keep a table whose hash
// was made to match from reading beyond the file.
std::string_view TListTable::Text(uint32_t from, uint32_t to) const {
  if (from > to || to > fTextBytes) Damaged(fPath, "bad text offsets");
  return std::string_view(fText + from, to - from);
}

uint32_t TListTable::Entry(const uint32_t* index, uint32_t at) const {
  const uint32_t entry = index[at];
  if (entry >= fCount) Damaged(fPath, "bad index");
  return entry;
}

std::string_view TListTable::Name(uint32_t i) const {
  if (i >= fCount) Damaged(fPath, "bad index");
  return Text(fOffsets[2 * size_t{i}], fOffsets[2 * size_t{i} + 1]);
}

std::string_view TListTable::Value(uint32_t i) const {
  if (i >= fCount) Damaged(fPath, "bad index");
  return Text(fOffsets[2 * size_t{i} + 1], fOffsets[2 * size_t{i} + 2]);
}

std::optional<uint32_t> TListTable::FirstWith(const uint32_t* index, std::string_view key,
                                              std::string_view (TListTable::*field)(uint32_t) const) const {
  if (!index) return std::nullopt;
  uint32_t a = 0, b = fCount;
  while (a < b) {
    const uint32_t m = a + (b - a) / 2;
    // A lower bound: a ends at the first position whose field is not below key, comparing bytes,
    // so the index has to be sorted by that same field.
    if ((this->*field)(Entry(index, m)) < key) a = m + 1;
    else b = m;
  }
  if (a == fCount) return std::nullopt;
  const uint32_t entry = Entry(index, a);
  // Among equal entries, the first in index order is returned.
  if ((this->*field)(entry) != key) return std::nullopt;
  return entry;
}

std::optional<std::string_view> TListTable::Find(std::string_view name) const {
  const auto entry = FirstWith(fByName, name, &TListTable::Name);
  return entry ? std::optional<std::string_view>(Value(*entry)) : std::nullopt;
}

std::optional<std::string_view> TListTable::FirstNameOf(std::string_view value) const {
  const auto entry = FirstWith(fByValue, value, &TListTable::Value);
  return entry ? std::optional<std::string_view>(Name(*entry)) : std::nullopt;
}

}  // namespace vorn
