/*
 * Types every every-th chord of the list in each of its orders through one TChordTypist and
 * records the results. For each word it first learns, once, the text its expansion types. A result
 * gives the word only when typing left nothing pending, produced that text, and was made by the
 * model string.
 */
#include "ChordSurvey.h"

#include <map>

#include "textmodel/replacer.h"

namespace vorn {

std::vector<TOrderResult> SurveyChords(TListsEngine& lists, size_t every) {
  TChordTypist typist(lists);
  // A copy: the typist's lookups must not meet a list being read.
  const TStringList chords = lists.replacer().GetChords(true);
  std::map<std::string, std::string> expected;  // expansion -> the text it types
  std::vector<TOrderResult> out;
  // every must be at least 1, since the index advances by it.
  for (size_t i = 0; i < chords.Count(); i += every) {
    const std::string chord = chords.Names(i), word = chords.ValueFromIndex(i);
    auto known = expected.find(word);
    // Cached per word, so a word with several chords is expanded only once.
    if (known == expected.end()) known = expected.emplace(word, typist.ExpansionText(word)).first;
    for (TChordOrder order : AllChordOrders) {
      const auto groups = GroupsInOrder(chord, word, order);
      if (!groups) continue;
      TOrderResult r{chord, word, order, ChordOfGroups(*groups), typist.Type(*groups)};
      r.gaveWord = r.typed.clean && r.typed.text == known->second && r.typed.typedBy == r.model;
      out.push_back(std::move(r));
    }
  }
  return out;
}

}  // namespace vorn
