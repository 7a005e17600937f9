/*
 * Checks survey results against the dictionary's chord, variant and prefix maps and collects
 * failure messages in one report. Every result counts as typed. A result whose model string is
 * neither the word's chord nor one of its variants, outside the Strokes order, is counted as
 * another word's and skipped. The rest fail when they did not give the word, or when they held a
 * string that is not a prefix. With complete set, variants never reached and prefixes never held
 * are added last, in sorted order.
 */
#include "ChordCheck.h"

#include <algorithm>
#include <set>

namespace vorn {

namespace {

// Builds a one-line account of a result from its order, chord, word, model string, typed text and
// the string that typed it.
std::string Describe(const TOrderResult& r) {
  std::string s = std::string(OrderName(r.order)) + " " + r.chord + " (" + r.word + ") as " + r.model + ": typed \"" +
                  r.typed.text + "\" by \"" + r.typed.typedBy + "\"";
  if (!r.typed.clean) s += ", left keys pending";
  return s;
}

// The order's string is a chord (or variant) of the order's word in hash.
bool IsWordOf(const TPipeHash& hash, const TOrderResult& r) {
  // True only when the model string is a key of hash mapped to this very word; another word's
  // chord does not count.
  const auto it = hash.find(r.model);
  return it != hash.end() && it->second == r.word;
}

}  // namespace

TCheckReport CheckChords(const std::vector<TOrderResult>& results, const TPipeHash& chords,
                         const TPipeHash& variants, const TPipeHash& prefixes, bool complete) {
  TCheckReport report;
  std::set<std::string> held, reached;
  for (const TOrderResult& r : results) {
    ++report.ordersTyped;
    // Strokes is always claimed, since its model should be the chord itself; the next check tests
    // exactly that.
    const bool claimed = r.order == TChordOrder::Strokes || IsWordOf(chords, r) || IsWordOf(variants, r);
    if (!claimed) {
      ++report.ordersOfOthers;
      continue;
    }
    if (r.order == TChordOrder::Strokes && r.model != r.chord)
      report.failures.push_back("strokes of " + r.chord + " make " + r.model);
    // Reached is marked before the gaveWord test, so a variant typed wrongly is reported once as a
    // failure and not again as never typed.
    if (IsWordOf(variants, r)) reached.insert(r.model);  // a failed order is reported as such
    // A failed result skips the held loop, so its held strings are neither checked nor counted as
    // held.
    if (!r.gaveWord) {
      report.failures.push_back(Describe(r));
      continue;
    }
    for (const std::string& h : r.typed.held) {
      held.insert(h);
      if (!prefixes.contains(h)) report.failures.push_back("not a prefix: " + h + " (" + Describe(r) + ")");
    }
  }
  // A sample stops here: chords it never typed would make absent variants and unheld prefixes look
  // like failures.
  if (!complete) return report;
  std::vector<std::string> unused;
  for (const auto& [chord, word] : variants)
    if (!reached.contains(chord)) unused.push_back("variant never typed: " + chord + "|" + word);
  for (const auto& [prefix, hint] : prefixes)
    if (!held.contains(prefix)) unused.push_back("prefix never held: " + prefix);
  std::sort(unused.begin(), unused.end());  // the maps' order is no order
  report.failures.insert(report.failures.end(), unused.begin(), unused.end());
  return report;
}

}  // namespace vorn
