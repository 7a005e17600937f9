// What a field tells IBus about itself: a password or PIN field gets every
// key untouched, even in Chord Mode; an ordinary one gets the chord's word.
#include <algorithm>
#include <cctype>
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

class IBusField : public IBusDesk, public ::testing::WithParamInterface<TFieldCase> {
protected:
  // Each key's answer, "kept" or "passed"; what the engine committed meanwhile goes to committed.
  std::vector<std::string> Type(TChildProcess& field, const std::vector<TKeyStep>& keys) {
    std::vector<std::string> answers;
    for (const TKeyStep& k : keys) {
      const unsigned state = (k.shift ? StateShift : 0) | (k.up ? StateRelease : 0);
      field.WriteLine("key " + std::to_string(k.keyval) + " " + std::to_string(k.evdev) + " " + std::to_string(state));
      std::string line;
      while (field.ReadLine(line, 10s) && line.starts_with("commit ")) committed += line.substr(7);
      answers.push_back(line);
    }
    return answers;
  }
  // Commits that come after the last key, within a while.
  void CollectCommits(TChildProcess& field) {
    std::string line;
    while (field.ReadLine(line, 1500ms))
      if (line.starts_with("commit ")) committed += line.substr(7);
  }

  std::string committed;
};

TEST_P(IBusField, AChordIsReadOnlyWhereNoSecretIsTyped) {
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField(GetParam().purpose);
  std::this_thread::sleep_for(300ms);
  Type(field, ShiftSpace);
  std::this_thread::sleep_for(300ms);
  const std::vector<std::string> answers = Type(field, WithoutChord);
  CollectCommits(field);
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
