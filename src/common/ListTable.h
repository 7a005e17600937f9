// A pipe list ("name|value" lines) built into a flat sorted table (make data,
// vorn-listtables) and read in place from a mapped file: a big built-in list
// is looked up without being read into the heap. The list stays the source:
// the table names the list's bytes it was built from (size and hash) and is
// used only while the list is still those bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class TMappedFile;

// Which lookups a table answers.
enum TListTableIndex : uint32_t {
  LTI_BY_NAME = 1,   // names are unique (a pipe hash's rules); Find
  LTI_BY_VALUE = 2,  // FirstNameOf
};

// The table of a list file: "Chords2spl.lst" -> "Chords2spl.tbl".
std::string ListTablePath(const std::string& listPath);

class TListTable {
public:
  // The table of listPath when it is there and built from the list as it is
  // now; nullptr when it is missing or stale (stale says which). A table that
  // is damaged, cut short or of another version throws EDataErr naming it.
  static std::unique_ptr<TListTable> OpenFor(const std::string& listPath, bool* stale = nullptr);
  ~TListTable();
  TListTable(const TListTable&) = delete;
  TListTable& operator=(const TListTable&) = delete;

  uint32_t Count() const { return fCount; }
  uint32_t Indexes() const { return fIndexes; }
  // The pairs in the list's order (its cleaned lines).
  std::string_view Name(uint32_t i) const;
  std::string_view Value(uint32_t i) const;
  // The value of name (LTI_BY_NAME).
  std::optional<std::string_view> Find(std::string_view name) const;
  // The name of the first pair in list order whose value is value (LTI_BY_VALUE).
  std::optional<std::string_view> FirstNameOf(std::string_view value) const;

private:
  TListTable() = default;
  void Parse();
  std::string_view Text(uint32_t from, uint32_t to) const;
  uint32_t Entry(const uint32_t* index, uint32_t at) const;
  // The entry whose field is key, the first in index's order; nothing without index.
  std::optional<uint32_t> FirstWith(const uint32_t* index, std::string_view key,
                                    std::string_view (TListTable::*field)(uint32_t) const) const;

  std::unique_ptr<TMappedFile> fFile;
  std::string fPath;
  uint32_t fCount = 0, fIndexes = 0, fTextBytes = 0;
  const uint32_t* fOffsets = nullptr;  // name i: [2i, 2i+1), value i: [2i+1, 2i+2)
  const uint32_t *fByName = nullptr, *fByValue = nullptr;
  const char* fText = nullptr;
};

}  // namespace vorn
