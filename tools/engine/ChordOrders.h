// The natural orders in which a user types the keys of a chord, as groups of
// keys pressed together and then released.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// Strokes: each syllable's keys together, as the chord is written.
// Together: every key of the chord at once. Hands: in each syllable the left
// hand's keys, then the right hand's. Single: one key at a time.
enum class TChordOrder { Strokes, Together, Hands, Single };
inline constexpr TChordOrder AllChordOrders[] = {TChordOrder::Strokes, TChordOrder::Together, TChordOrder::Hands,
                                                 TChordOrder::Single};
const char* OrderName(TChordOrder order);

// Keys held down together (in press order), with Space held around them.
struct TKeyGroup {
  std::string keys;
  bool space = false;
  bool operator==(const TKeyGroup&) const = default;
};

// The groups of chord typed in order, pressing the keys of a syllable in the
// order the word spells them when the syllables spell it, else in the order
// the chord string lists them. Nothing when the order cannot be typed (keys
// that repeat or cannot be held together), when it is the same as Strokes
// (for the other orders), or when the chord holds a Shift mark.
std::optional<std::vector<TKeyGroup>> GroupsInOrder(const std::string& chord, const std::string& word,
                                                    TChordOrder order);

// The chord string the groups make when each becomes one syllable.
std::string ChordOfGroups(const std::vector<TKeyGroup>& groups);

}  // namespace vorn
