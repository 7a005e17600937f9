// The windows that need plain typing (add chord, add word, the chord list),
// opened by their chords: the engine's hints stay out of their way while
// they are open, and come back once the person is back in the application.
#include <thread>

#include "VornDesk.h"

namespace vorn::e2e {
namespace {

struct TPlainWindow {
  const char* name;
  const char* chord;
  const char* title;
};

class VornPlainTyping : public VornDesk, public ::testing::WithParamInterface<TPlainWindow> {};

TEST_P(VornPlainTyping, HintsStayHiddenWhileTheWindowIsOpen) {
  Start();
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 400, 300);  // no caret known: the pointer
  XSync(dpy, False);
  Settle();
  Keys().Play("type:elephant");
  ASSERT_TRUE(ShowsWithin("Vorn Tip", 5s)) << "no hint to begin with";
  // The hints stand at the pointer, this one as well as the next ones.
  const TBox hint = Box(dpy, VornWindow(dpy, "Vorn Tip"));
  ASSERT_GT(hint.width, 0);
  Keys().Play(GetParam().chord);
  ASSERT_TRUE(ShowsWithin(GetParam().title, 10s)) << "no \"" << GetParam().title << "\"";
  const Window window = VornWindow(dpy, GetParam().title);
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == window; }, 5s)) << "the window has no focus";
  for (int look = 0; look < 10; ++look) {
    EXPECT_FALSE(Shown("Vorn Tip")) << "a hint over the window";
    std::this_thread::sleep_for(100ms);
  }
  if (std::string(GetParam().name) == "AddChord") {
    const TBox dialog = Box(dpy, window);
    EXPECT_NEAR(dialog.x, hint.x, 2) << "the add-chord dialog opens where the hint stood";
    EXPECT_NEAR(dialog.y, hint.y, 2);
  }
  Keys().Play("tap:Escape");
  ASSERT_TRUE(WaitFor([&] { return !Shown(GetParam().title) && Focus(dpy) == TargetWindow(); }, 10s))
      << "the window stays, or the application does not get the focus back";
  // Vorn is on again: past the end of a word it offers completions. (Its
  // "Vorn ON" gives way at once to the notice that the caret may have moved.)
  Keys().Play("tap:space type:ele");
  EXPECT_TRUE(ShowsWithin("Vorn Tip", 5s)) << "no hint: Vorn is not back on";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, VornPlainTyping,
    ::testing::Values(TPlainWindow{"AddChord", "+u +i +o +p -u -i -o -p", "Vorn Dictionary"},
                      TPlainWindow{"AddWord", "+q +w +e +r -q -w -e -r", "Vorn Dictionary"},
                      TPlainWindow{"ChordList", "+Shift_L +u +i +o +p -u -i -o -p -Shift_L", "Chords"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::e2e
