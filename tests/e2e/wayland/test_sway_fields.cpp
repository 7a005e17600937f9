// What vorn leaves alone under sway: a password field, a window without a
// text field, and every key while its engine does not answer.
#include <sys/types.h>

#include <filesystem>
#include <thread>

#include "PausedThread.h"
#include "SwayDesk.h"
#include "SwayExpect.h"
#include "SwayScripts.h"
#include "VornComponent.h"

namespace vorn::e2e {
namespace {

// Whether any file vorn keeps holds text.
bool VornKept(const TSwayDesk& desk, const std::string& text) {
  for (const auto& file : std::filesystem::recursive_directory_iterator(desk.ConfigFile("")))
    if (file.is_regular_file() && FileText(file.path()).find(text) != std::string::npos) return true;
  return false;
}

TEST(SwayFields, APasswordFieldGetsTheKeysAsPressedAndNothingIsLearned) {
  TSwayDesk desk;
  ASSERT_NO_THROW(desk.StartVorn({}, CompletionOn));
  ASSERT_NO_THROW(desk.OpenWindow("password"));
  desk.Keys(Settle);
  // Chord Mode would make a word of the chord: here its keys land as pressed.
  desk.Keys(std::string(ShiftSpace) + " type:secret tap:space type:codeword " + WithoutChord);
  EXPECT_TRUE(TypedSettlesAs(desk, " secret codewordwitho")) << "vorn said: " << desk.VornSaid();
  desk.StopVorn();
  EXPECT_FALSE(VornKept(desk, "codeword"));
  EXPECT_FALSE(VornKept(desk, "secret"));
}

TEST(SwayFields, AWindowWithoutATextFieldGetsTheKeysAsPressed) {
  TSwayDesk desk;
  ASSERT_NO_THROW(desk.StartVorn());
  ASSERT_NO_THROW(desk.OpenWindow("keys"));
  desk.Keys(std::string(ShiftSpace) + " type:plain " + WithoutChord);
  EXPECT_TRUE(TypedSettlesAs(desk, " plainwitho")) << "vorn said: " << desk.VornSaid();
}

// Its main thread stopped, vorn's input method lets the keys it kept go to
// the field, in order, after 400 ms, and every key after them at once.
TEST(SwayFields, TheEngineBlockedForTwoSecondsLosesNoKey) {
  TSwayDesk desk;
  ASSERT_NO_THROW(desk.StartVorn());
  ASSERT_NO_THROW(desk.OpenWindow());
  desk.Keys(Settle);
  desk.Keys(ShiftSpace);
  {
    const auto blockedAt = std::chrono::steady_clock::now();
    TPausedThread engine(desk.VornPid());
    desk.Keys("type:abc wait:100 +d +e -d -e");
    EXPECT_TRUE(desk.TypedBecomes("abcde", 1500ms)) << "the field has \"" << desk.Typed() << "\"";
    std::this_thread::sleep_until(blockedAt + 2s);
  }
  // Going on, the engine does not act on the keys that went without it.
  EXPECT_TRUE(TypedSettlesAs(desk, "abcde"));
}

}  // namespace
}  // namespace vorn::e2e
