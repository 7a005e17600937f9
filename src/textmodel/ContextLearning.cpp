/*
 * Counts which words the user typed after each two-word and one-word context. The counts live in
 * tables keyed by context string, and a second map stamps each (context, word) entry with a rising
 * clock value on every use. Past kMaxEntries, Forget drops the rarest entries, then the least
 * recent. Load replaces the whole object only if every line parses, and Save writes the oldest use
 * first.
 */
#include "textmodel/ContextLearning.h"

#include <algorithm>
#include <charconv>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/StringList.h"

namespace vorn {

namespace {

constexpr const char* kHeader = "// learned word contexts: context|word|count, oldest first";

// For example, before "of" and last "the" give "of the", while the last word alone keys its own
// table in the same map.
std::string BothKey(const TWordContext& c) { return c.before + " " + c.last; }

// A field is storable only if it is non-empty and holds no '|' separator, no "// " and no control
// character such as a newline, which would split the saved line.
bool Storable(const std::string& s) {
  if (s.empty() || s.find('|') != std::string::npos || s.find("// ") != std::string::npos) return false;
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

}  // namespace

void TContextLearning::Add(const std::string& context, const std::string& word, uint32_t count) {
  TTable& t = fTables[context];
  t.counts[word] += count;
  t.total += count;
  fUse[{context, word}] = ++fClock;
}

void TContextLearning::Learn(const TWordContext& context, const std::string& word) {
  if (!Storable(word) || !Storable(context.before) || !Storable(context.last)) return;
  if (word.find(' ') != std::string::npos) return;
  Add(BothKey(context), word, 1);
  Add(context.last, word, 1);
  // Each Learn adds at most two entries, so the limit is passed by one or two before the cut.
  if (fUse.size() > kMaxEntries) Forget();
}

void TContextLearning::Forget() {
  // A tenth goes at once, so that the cut is not made on every word.
  std::vector<std::pair<std::pair<uint32_t, uint64_t>, TKey>> order;
  order.reserve(fUse.size());
  // Sorting on (count, last use) puts the rarest entries first and, among equal counts, the least
  // recently used.
  for (const auto& [key, use] : fUse) order.push_back({{fTables[key.first].counts[key.second], use}, key});
  std::sort(order.begin(), order.end());
  // With kMaxEntries at 20000, reaching 20001 entries drops 20001 - 18000 = 2001 of them.
  const size_t drop = fUse.size() - kMaxEntries * 9 / 10;
  for (size_t i = 0; i < drop; ++i) {
    const TKey& key = order[i].second;
    TTable& t = fTables[key.first];
    t.total -= t.counts[key.second];
    t.counts.erase(key.second);
    // An emptied table is removed too, so the lookups return nullptr for it rather than an empty
    // map.
    if (t.counts.empty()) fTables.erase(key.first);
    fUse.erase(key);
  }
}

const std::map<std::string, uint32_t>* TContextLearning::AfterBoth(const TWordContext& context) const {
  const auto it = fTables.find(BothKey(context));
  return it == fTables.end() ? nullptr : &it->second.counts;
}

const std::map<std::string, uint32_t>* TContextLearning::AfterLast(const TWordContext& context) const {
  const auto it = fTables.find(context.last);
  return it == fTables.end() ? nullptr : &it->second.counts;
}

uint32_t TContextLearning::TotalAfterBoth(const TWordContext& context) const {
  const auto it = fTables.find(BothKey(context));
  return it == fTables.end() ? 0 : it->second.total;
}

uint32_t TContextLearning::TotalAfterLast(const TWordContext& context) const {
  const auto it = fTables.find(context.last);
  return it == fTables.end() ? 0 : it->second.total;
}

void TContextLearning::Clear() {
  fTables.clear();
  fUse.clear();
  fClock = 0;
}

void TContextLearning::Load(const std::string& path) {
  if (!FileExists(path)) {
    Clear();
    return;
  }
  TStringList list;
  list.LoadFromFile(path);
  // Lines go into a separate object, so a throw leaves this one untouched; Add replays them in
  // file order, which restores their relative recency.
  TContextLearning loaded;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const std::string& line = list.lines[i];
    if (line.empty() || line.starts_with("//")) continue;
    // For "of the|end|3", a is 6 and b is 10, giving context "of the", word "end" and count 3. An
    // empty context or word, a missing second '|', text after the count, or a zero count makes the
    // line bad.
    const size_t a = line.find('|'), b = line.find('|', a == std::string::npos ? a : a + 1);
    uint32_t count = 0;
    const char* end = line.data() + line.size();
    const bool ok = a != std::string::npos && b != std::string::npos && a > 0 && b > a + 1 &&
                    std::from_chars(line.data() + b + 1, end, count).ptr == end && count > 0;
    if (!ok) throw EDataErr("bad line " + std::to_string(i + 1) + " in '" + path + "': " + line);
    loaded.Add(line.substr(0, a), line.substr(a + 1, b - a - 1), count);
  }
  *this = std::move(loaded);
}

void TContextLearning::Save(const std::string& path) const {
  std::vector<std::pair<uint64_t, const TKey*>> order;
  order.reserve(fUse.size());
  for (const auto& [key, use] : fUse) order.push_back({use, &key});
  // Ascending use stamps put the oldest first, matching the header.
  std::sort(order.begin(), order.end());
  TStringList out;
  out.lines.reserve(order.size() + 1);
  out.lines.emplace_back(kHeader);
  for (const auto& [use, key] : order)
    out.lines.push_back(key->first + "|" + key->second + "|" +
                        std::to_string(fTables.at(key->first).counts.at(key->second)));
  out.SaveToFile(path);
}

}  // namespace vorn
