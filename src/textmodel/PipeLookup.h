// A built-in pipe list as the text model asks it: from the list's table while
// that is up to date, else from the list read into a hash; and the pairs
// added in memory (the user's chords), which are never in a table.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/ListFiles.h"
#include "common/ListTable.h"

namespace vorn {

class TPipeLookup {
public:
  // Answers from table from now on; the hash is emptied.
  void UseTable(std::shared_ptr<const TListTable> table);
  void Clear();
  // The pairs read from a list or added (the table's are not in it).
  TPipeHash& hash() { return fHash; }
  std::optional<std::string_view> Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return Find(name).has_value(); }
  // Adds a cleaned list's pairs to the hash with BuildPipeHash's errors; a
  // name the table has is a duplicate just as one the hash has.
  void Add(const TStringList& list);

private:
  std::shared_ptr<const TListTable> fTable;
  TPipeHash fHash;
};

}  // namespace vorn
