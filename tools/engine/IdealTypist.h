// An ideal user typing a text in Completion Mode through the real engine:
// they take an offer, completion or prediction, exactly when it is the word
// they want, and know the Shift taps that bring a word.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ListsEngine.h"
#include "OptimalKeys.h"
#include "RunningText.h"

namespace vorn {

// The settings to type under (options.ini): Completion Mode as a user has it,
// with the chorded setting's lists; hints and tips change no keystroke and are off.
extern const char* const kCompletionTypingOptions;

struct TTypingCount {
  size_t characters = 0;  // of the text
  size_t keystrokes = 0;  // keys typed, Shift taps, Escapes and Backspaces; a Shift held for a capital is no keystroke
  size_t offeredWords = 0;    // words for which something was offered before they were typed out
  size_t firstOfferRight = 0;  // of those, the words whose first offer (prediction or completion) was the word
};

class TIdealTypist {
public:
  // engine: where the text is typed; planner: the same lists, asked for the
  // shortest key sequences (so that asking leaves the engine as it is).
  TIdealTypist(TListsEngine& engine, TListsReplacer& planner);
  // Types text (as ReadRunningText gives it) until the application holds it.
  TTypingCount Type(const std::string& text);

private:
  struct TWordPlan {
    std::string form;                   // the letters to type: the word, or its lower-case form the engine capitalises
    std::optional<TOptimalKeys> keys;   // where Shift taps bring the word
    bool tapped = false;
    bool offerSeen = false;
  };
  TWordPlan PlanWord(const TTextWord& word);
  const std::optional<TOptimalKeys>& KeysFor(const std::string& form);
  void NoteFirstOffer(TWordPlan& plan, const TTextWord& word, bool beforeWord);
  bool AcceptPrediction(const std::string& text);
  bool AcceptCompletion(const std::string& text);
  void Key(char16_t ch, uint16_t vk);
  void TypeChar(std::string_view text, size_t pos);  // the whole character that starts at pos

  TListsEngine& fEngine;
  TListsReplacer& fPlanner;
  std::map<std::string, std::optional<TOptimalKeys>> fKnown;  // by context and word: offers depend on both
  TTypingCount fCount;
};

}  // namespace vorn
