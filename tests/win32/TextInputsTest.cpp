// The events SendInput gets for a text, and how they are cut into calls.
#include "platform/win32/Win32TextOutput.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/win32/Win32KeyEvents.h"

namespace vorn {
namespace {

// One event as "u+XXXX" (a Unicode unit) or "vk+N", with '+' or '-' for down or up.
std::string Shown(const INPUT& in) {
  char buf[32];
  const bool up = in.ki.dwFlags & KEYEVENTF_KEYUP;
  if (in.ki.dwFlags & KEYEVENTF_UNICODE)
    snprintf(buf, sizeof buf, "u%04X%c", unsigned(in.ki.wScan), up ? '-' : '+');
  else
    snprintf(buf, sizeof buf, "vk%u%c", unsigned(in.ki.wVk), up ? '-' : '+');
  return buf;
}

std::string Shown(const std::vector<INPUT>& inputs) {
  std::string s;
  for (const INPUT& in : inputs) s += (s.empty() ? "" : " ") + Shown(in);
  return s;
}

struct TTextCase {
  const char* name;
  const char* text;
  bool asVirtualKeys;
  const char* events;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.name; }

class TextInputsOf : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TextInputsOf, EveryCharacterIsAPressAndAReleaseMarkedAsVorns) {
  const std::vector<INPUT> inputs = TextInputs(GetParam().text, GetParam().asVirtualKeys);
  EXPECT_EQ(Shown(inputs), GetParam().events);
  for (const INPUT& in : inputs) {
    EXPECT_EQ(in.type, DWORD(INPUT_KEYBOARD));
    EXPECT_EQ(in.ki.dwExtraInfo, VornInjectedMark);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextInputsOf,
    ::testing::Values(
        TTextCase{"Empty", "", false, ""},
        TTextCase{"Ascii", "a ", false, "u0061+ u0061- u0020+ u0020-"},
        TTextCase{"BeyondAscii", "é€", false, "u00E9+ u00E9- u20AC+ u20AC-"},
        // A character beyond the BMP goes as its two surrogates.
        TTextCase{"BeyondTheBmp", "😀", false, "uD83D+ uD83D- uDE00+ uDE00-"},
        TTextCase{"ControlsAsVirtualKeys", "a\b\n\t", false, "u0061+ u0061- vk8+ vk8- vk13+ vk13- vk9+ vk9-"},
        TTextCase{"Backspaces", "\b\b", true, "vk8+ vk8- vk8+ vk8-"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TBatchCase {
  const char* name;
  std::string text;
  std::vector<size_t> batches;
};

void PrintTo(const TBatchCase& c, std::ostream* os) { *os << c.name; }

class BatchesOf : public ::testing::TestWithParam<TBatchCase> {};

// Never a key left down or half a character between two calls, where the
// user's keys could come in.
TEST_P(BatchesOf, CallsEndAfterAWholeCharacter) {
  const std::vector<INPUT> inputs = TextInputs(GetParam().text, false);
  const std::vector<size_t> batches = InputBatches(inputs, TWin32TextOutput::BatchEvents);
  EXPECT_EQ(batches, GetParam().batches);
  EXPECT_EQ(std::accumulate(batches.begin(), batches.end(), size_t(0)), inputs.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchesOf,
    ::testing::Values(TBatchCase{"Short", "abc", {6}},
                      TBatchCase{"ExactlyFull", std::string(127, 'a'), {254}},
                      TBatchCase{"TwoHundred", std::string(200, 'a'), {254, 146}},
                      // The 127th character is a surrogate pair: it goes whole into the second call.
                      TBatchCase{"PairAtTheCut", std::string(126, 'a') + "😀" + std::string(10, 'b'), {252, 24}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
