// What a field tells IBus about itself: a password or PIN field gets every
// key untouched, even in Chord Mode; an ordinary one gets the chord's word.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <thread>

#include "IBusDesk.h"

namespace vorn::e2e {
namespace {

// IBus's keyvals (the X keysyms) and state bits.
constexpr unsigned KeyShiftL = 0xffe1, StateShift = 1u << 0, StateRelease = 1u << 30;

struct TKeyStep {
  unsigned keyval, evdev;
  bool shift;  // Shift is held
  bool up;
};

// Shift+Space (Chord Mode), then the chord of "without".
const std::vector<TKeyStep> ShiftSpace = {{KeyShiftL, 42, false, false}, {' ', 57, true, false},
                                          {' ', 57, true, true},     {KeyShiftL, 42, true, true}};
const std::vector<TKeyStep> WithoutChord = {
    {'w', 17, false, false}, {'i', 23, false, false}, {'t', 20, false, false},
    {'h', 35, false, false}, {'o', 24, false, false}, {'w', 17, false, true},
    {'i', 23, false, true},  {'t', 20, false, true},  {'h', 35, false, true},
    {'o', 24, false, true}};

struct TFieldCase {
  const char* purpose;
  bool secret;
};
void PrintTo(const TFieldCase& c, std::ostream* os) { *os << c.purpose; }

// Keys typed into a field that is an IBus client of the test's own.
class IBusClientTyping : public IBusDesk {
protected:
  // Each key's answer, "kept" or "passed"; what the engine committed and
  // the hints it showed meanwhile go to committed and hints.
  std::vector<std::string> Type(TChildProcess& field, const std::vector<TKeyStep>& keys) {
    std::vector<std::string> answers;
    for (const TKeyStep& k : keys) {
      const unsigned state = (k.shift ? StateShift : 0) | (k.up ? StateRelease : 0);
      field.WriteLine("key " + std::to_string(k.keyval) + " " + std::to_string(k.evdev) + " " + std::to_string(state));
      std::string line;
      while (field.ReadLine(line, 10s) && Heard(line)) {
      }
      answers.push_back(line);
    }
    return answers;
  }
  // What comes after the last key, within a while.
  void Listen(TChildProcess& field) {
    std::string line;
    while (field.ReadLine(line, 1500ms)) Heard(line);
  }

  std::string committed;
  std::vector<std::string> hints;

private:
  // A commit or a hint, noted; false for an answer.
  bool Heard(const std::string& line) {
    if (line.starts_with("commit ")) committed += line.substr(7);
    else if (line.starts_with("aux ")) hints.push_back(line.substr(4));
    else return false;
    return true;
  }
};

// Completion Mode lets keys through, but the Space of Shift+Space is
// Vorn's: kept at once, nothing to take back later.
TEST_F(IBusClientTyping, TheSpaceOfShiftSpaceIsKeptAtOnce) {
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField("free-form");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Type(field, ShiftSpace), (std::vector<std::string>{"passed", "kept", "kept", "passed"}));
  Listen(field);
  EXPECT_EQ(committed, "");
}

class IBusField : public IBusClientTyping, public ::testing::WithParamInterface<TFieldCase> {};

TEST_P(IBusField, AChordIsReadOnlyWhereNoSecretIsTyped) {
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField(GetParam().purpose);
  std::this_thread::sleep_for(300ms);
  Type(field, ShiftSpace);
  std::this_thread::sleep_for(300ms);
  const std::vector<std::string> answers = Type(field, WithoutChord);
  Listen(field);
  const auto kept = std::count(answers.begin(), answers.end(), "kept");
  if (GetParam().secret) {
    EXPECT_EQ(kept, 0) << "a secret's keys are the field's";
    EXPECT_EQ(committed, "");
  } else {
    EXPECT_EQ(kept, static_cast<long>(WithoutChord.size())) << "Chord Mode keeps the chord's keys";
    std::string lower = committed;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower, "without ") << "committed: \"" << committed << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Purposes, IBusField,
                         ::testing::Values(TFieldCase{"free-form", false}, TFieldCase{"password", true},
                                           TFieldCase{"pin", true}),
                         [](const ::testing::TestParamInfo<TFieldCase>& info) {
                           std::string name = info.param.purpose;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace vorn::e2e

namespace vorn::e2e {
namespace {

// The letters of "the", Space, then "qu", each tapped.
std::vector<TKeyStep> Taps(const std::vector<std::pair<unsigned, unsigned>>& keys) {
  std::vector<TKeyStep> steps;
  for (auto [keyval, evdev] : keys) {
    steps.push_back({keyval, evdev, false, false});
    steps.push_back({keyval, evdev, false, true});
  }
  return steps;
}

using IBusHintShown = IBusClientTyping;

TEST_F(IBusHintShown, TheCompletionOfAWordShowsAsTheInputMethodsHint) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\nShowFullWords=True\n";
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField("free-form");
  std::this_thread::sleep_for(300ms);
  Type(field, Taps({{'t', 20}, {'h', 35}, {'e', 18}, {' ', 57}, {'q', 16}, {'u', 22}}));
  Listen(field);
  ASSERT_FALSE(hints.empty()) << "no hint shown";
  EXPECT_NE(hints.back().find("qu"), std::string::npos) << "the last hint: \"" << hints.back() << "\"";
}

using IBusEditedKeyAnswers = IBusClientTyping;

// Keys Completion Mode is going to change are answered "kept" at once and
// the engine commits their final text: the Space that takes the offer
// "because", the full stop that gets a blank, a sentence's first letter.
TEST_F(IBusEditedKeyAnswers, KeysCompletionModeChangesAreKeptAtOnce) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\n[Advanced]\nFixCase=True\n";
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField("free-form");
  std::this_thread::sleep_for(300ms);
  // The word after the focus came is not followed; the next ones are.
  Type(field, Taps({{'s', 31}, {'o', 24}, {' ', 57}, {'b', 48}, {'e', 18}, {'c', 46}, {'a', 30}, {'u', 22}}));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Type(field, Taps({{' ', 57}})).front(), "kept") << "the Space that takes the offer";
  Type(field, Taps({{'i', 23}, {'t', 20}}));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Type(field, Taps({{'.', 52}})).front(), "kept") << "the full stop";
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Type(field, Taps({{'t', 20}})).front(), "kept") << "the sentence's first letter";
  Listen(field);
  EXPECT_EQ(committed, "se . T");
}

}  // namespace
}  // namespace vorn::e2e
