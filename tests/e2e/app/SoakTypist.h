// A person typing for a long time, as steps for the key driver: words in
// Completion Mode, some of them cut short where Vorn's offer is certain and
// the offer taken or turned down, chords of the shipped lists pressed
// together and let go in any order, the engine switched off and on,
// Backspace runs, Ctrl shortcuts, focus moves between targets, now and then
// to a password prompt (where Vorn keeps out), and a keyboard layout switch
// now and then. It keeps the text each target should end up with.
#pragma once
#include <random>
#include <string>
#include <vector>

namespace vorn::e2e {

// A chord as the hands play it: the keys of each syllable, and its word.
struct TSoakChord {
  std::vector<std::string> syllables;
  std::string word;
};

// The chords of a chord list a typist can use without knowing more than the
// list: single words of small letters, no Space or Shift, every syllable
// taken when its keys come up, and no chord that the prefix list or a
// longer chord could hold back.
std::vector<TSoakChord> SoakChords(const std::string& chordsFile, const std::string& prefixesFile);

// A word as Completion Mode meets it, with what Vorn's word list and
// completions make certain about it.
struct TSoakWord {
  std::string word;
  bool capitalised = false;  // its capitalised form is a word of the list too
  std::string prefix;        // typed alone, Vorn certainly offers the word; empty: no such prefix
};

// The words of the chords that are words of the word list (typed out, they
// get no offer), each with the shortest prefix whose offer is certain: one
// that is no word itself, begins exactly one word of the list, and that
// completions.lst completes to nothing else. (The context model and the
// word list offer only words of the list that begin with the prefix.)
std::vector<TSoakWord> SoakWords(const std::vector<TSoakChord>& chords, const std::string& wordListFile,
                                 const std::string& completionsFile);

enum class TSoakMode { Completion, Chord, Off };

// How often the typist did what Completion Mode and the layouts are tested by.
struct TSoakCounts {
  long offersTaken = 0, offersTurnedDown = 0, rolloverWords = 0, layoutSwitches = 0;
};

class TSoakTypist {
public:
  // The target passwordTarget (-1: none) has a password prompt's title.
  TSoakTypist(unsigned seed, std::vector<TSoakChord> chords, std::vector<TSoakWord> words, int targets,
              int passwordTarget);

  // The next thing the typist does: a script for TKeyDriver::Play. A focus
  // move is not typed: FocusTarget() changes and the caller moves the focus;
  // nor is a layout switch: Layout() changes and the caller sets it.
  std::string Next();
  int FocusTarget() const { return fFocus; }
  const std::string& Layout() const { return fLayout; }
  const std::string& Expected(int target) const { return fExpected[static_cast<size_t>(target)]; }
  void SetExpected(int target, const std::string& text) { fExpected[static_cast<size_t>(target)] = text; }
  TSoakMode Mode() const { return fMode; }
  long Keys() const { return fKeys; }  // key presses so far
  // In Completion Mode with the engine on; rollover words there typed out or cut short.
  const TSoakCounts& Counts() const { return fCounts; }

private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(fRandom); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(fRandom); }
  std::string Wait(int lo, int hi) { return " wait:" + std::to_string(Pick(lo, hi)); }
  std::string Press(const std::string& key);
  std::string Release(const std::string& key) { return " -" + key; }
  std::string Tap(const std::string& key) { return Press(key) + Wait(5, 40) + Release(key); }

  std::string TypeWord(const std::string& word, bool rollover);
  std::string TakeOrTurnDownOffer(const TSoakWord& word, std::string& text);
  bool RolloverInCompletionMode();
  void SwitchLayout();
  std::string PlayChord(const TSoakChord& chord);
  std::string BackspaceRun();
  std::string CtrlShortcut();
  std::string ToggleChordMode();
  std::string ToggleOnOff();
  std::string RandomWord();
  int Other(int target) { return (target + Pick(1, static_cast<int>(fExpected.size()) - 1)) % static_cast<int>(fExpected.size()); }

  std::mt19937 fRandom;
  std::vector<TSoakChord> fChords;
  std::vector<TSoakWord> fWords;
  std::vector<size_t> fOfferWords;  // those with a prefix
  std::vector<std::string> fExpected;
  int fPasswordTarget;
  int fFocus = 0;
  TSoakMode fMode = TSoakMode::Completion;
  std::string fLayout = "us";
  // Vorn follows the word from its start: the last step in this target was
  // a word ended in Completion Mode with nothing since (no focus move, mode
  // change, Backspace run or shortcut that could leave it in editing mode).
  bool fWordKnown = false;
  long fKeys = 0;
  TSoakCounts fCounts;
};

}  // namespace vorn::e2e
