/*
 * Builds a list table's bytes. The list is loaded and cleaned like any pipe list, and its
 * name|value lines become pairs. Their text is laid out as the offsets, then the sorted indexes
 * the caller asks for, then the text itself. A header in front records the size and hash of the
 * list's raw bytes and a hash of that body. WriteListTable writes the result beside the list in
 * one atomic step.
 */
#include "common/ListTableWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "common/ContentHash.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/ListFiles.h"
#include "common/ListTable.h"
#include "common/ListTableFormat.h"
#include "common/StringList.h"

namespace vorn {

namespace {

struct TPair {
  std::string_view name, value;
};

// Appends the words in host byte order; the guard keeps memcpy from receiving the null data() an
// empty vector may return.
void AppendWords(std::string& out, const std::vector<uint32_t>& words) {
  const size_t at = out.size();
  out.resize(at + 4 * words.size());
  if (!words.empty()) std::memcpy(out.data() + at, words.data(), 4 * words.size());
}

}  // namespace

std::string BuildListTable(const std::string& listPath, uint32_t indexes) {
  // These raw bytes, read apart from the decoded list, are what the header's sourceSize and
  // sourceHash describe.
  const std::string source = ReadFileBytes(listPath);
  TStringList list;
  list.LoadFromFile(listPath);
  clean_list(list);
  if (indexes & LTI_BY_NAME) {
    TPipeHash check;  // the errors the list's own load would raise
    BuildPipeHash(check, list, true);
  }
  std::vector<TPair> pairs;
  pairs.reserve(list.lines.size());
  for (const std::string& line : list.lines) {
    const auto bar = line.find('|');
    // Such a line takes no pair, so Count can be lower than the number of cleaned lines.
    if (bar == std::string::npos) continue;  // no lookup ever finds such a line
    pairs.push_back({std::string_view(line).substr(0, bar), std::string_view(line).substr(bar + 1)});
  }
  if (pairs.size() >= std::numeric_limits<uint32_t>::max() / 4) throw EDataErr("list too large: " + listPath);

  std::string text;
  // Each pair pushes its name's end and then its value's end: pairs a|1 and bc|22 give text a1bc22
  // and offsets 0 1 2 4 6, so name 1 is [2, 4) and value 1 is [4, 6).
  std::vector<uint32_t> offsets{0};
  for (const TPair& p : pairs) {
    text += p.name;
    offsets.push_back(static_cast<uint32_t>(text.size()));
    text += p.value;
    offsets.push_back(static_cast<uint32_t>(text.size()));
    if (text.size() > std::numeric_limits<uint32_t>::max()) throw EDataErr("list too large: " + listPath);
  }
  std::string body;
  AppendWords(body, offsets);
  std::vector<uint32_t> order(pairs.size());
  if (indexes & LTI_BY_NAME) {
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return pairs[a].name < pairs[b].name; });
    AppendWords(body, order);
  }
  if (indexes & LTI_BY_VALUE) {
    std::iota(order.begin(), order.end(), 0u);
    // Stable: of equal values the first in the list comes first.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return pairs[a].value < pairs[b].value; });
    AppendWords(body, order);
  }
  body += text;

  TListTableHeader head{};
  std::memcpy(head.magic, kListTableMagic, sizeof head.magic);
  head.version = kListTableVersion;
  head.indexes = indexes;
  head.count = static_cast<uint32_t>(pairs.size());
  head.textBytes = static_cast<uint32_t>(text.size());
  head.sourceSize = source.size();
  head.sourceHash = ContentHash(reinterpret_cast<const unsigned char*>(source.data()), source.size());
  head.bodyHash = ContentHash(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  std::string out(reinterpret_cast<const char*>(&head), sizeof head);
  return out + body;
}

void WriteListTable(const std::string& listPath, uint32_t indexes) {
  WriteFileAtomic(ListTablePath(listPath), BuildListTable(listPath, indexes));
}

}  // namespace vorn
