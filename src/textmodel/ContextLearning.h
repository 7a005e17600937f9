// What the user's own typing teaches the context model: how often each word
// followed the last two words and the last word, in a table of bounded size
// kept in myContextCounts.lst of the configuration folder.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "textmodel/WordContext.h"

namespace vorn {

class TContextLearning {
public:
  static constexpr size_t kMaxEntries = 20000;  // past this the rarest, then oldest, go
  static constexpr const char* kFileName = "myContextCounts.lst";

  struct TFollower {
    std::string word;  // as the word list spells it
    uint32_t count;
  };

  void Learn(const TWordContext& context, const std::string& word);
  // The words seen after the whole context and after its last word, with their counts.
  const std::map<std::string, uint32_t>* AfterBoth(const TWordContext& context) const;
  const std::map<std::string, uint32_t>* AfterLast(const TWordContext& context) const;
  uint32_t TotalAfterBoth(const TWordContext& context) const;
  uint32_t TotalAfterLast(const TWordContext& context) const;
  size_t Entries() const { return fUse.size(); }
  void Clear();

  // A missing file is an empty table; a bad line throws EDataErr naming the
  // file, and the table is left as it was.
  void Load(const std::string& path);
  // Replaces the file once the new one is written whole.
  void Save(const std::string& path) const;

private:
  struct TTable {
    std::map<std::string, uint32_t> counts;
    uint32_t total = 0;
  };
  using TKey = std::pair<std::string, std::string>;  // context, word
  void Add(const std::string& context, const std::string& word, uint32_t count);
  void Forget();

  std::map<std::string, TTable> fTables;  // "before last" and "last" -> words after it
  std::map<TKey, uint64_t> fUse;          // each entry's last use
  uint64_t fClock = 0;
};

}  // namespace vorn
