// An error in one of vorn's windows is reported, and vorn goes on.
#include <filesystem>

#include "VornDesk.h"

namespace vorn::e2e {
namespace {

using VornWindowErrors = VornDesk;

TEST_F(VornWindowErrors, AWordThatCannotBeSavedIsReportedAndVornGoesOn) {
  Start();
  // A folder where the user's dictionary belongs: no word can be written to it.
  const std::string dictionary = ConfigFile("MyDictionary.txt");
  std::filesystem::remove(dictionary);
  std::filesystem::create_directory(dictionary);
  Settle();
  Keys().Play("+q +w +e +r -q -w -e -r");  // Add Word
  ASSERT_TRUE(ShowsWithin("Vorn Dictionary")) << Stderr();
  const Window dialog = VornWindow(dpy, "Vorn Dictionary");
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == dialog; }, 5s)) << "the dialog has no focus";
  Keys().Play("+Control_L tap:a -Control_L type:zorblax tap:Return");
  Answer("Vorn - application error", "tap:Escape");
  EXPECT_TRUE(Running()) << "vorn ended: " << Stderr();
  EXPECT_EQ(Stderr().find("Qt has caught an exception"), std::string::npos) << "the error crossed Qt: " << Stderr();
  EXPECT_NE(Stderr().find("MyDictionary.txt"), std::string::npos) << "the report does not name the file: " << Stderr();
  EXPECT_FALSE(Shown("Vorn Dictionary")) << "the dialog stays open";
  // Back in the application, vorn offers completions again.
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == TargetWindow(); }, 5s));
  Keys().Play("tap:space type:ele");
  EXPECT_TRUE(ShowsWithin("Vorn Tip", 5s)) << "no hint: vorn does not go on";
}

}  // namespace
}  // namespace vorn::e2e
