// The back end Vorn starts with: named on the command line, else chosen by
// the session.
#include <gtest/gtest.h>

#include "app/BackEndChoice.h"

namespace vorn {
namespace {

// Each row holds one case: the command-line arguments, the session type (nullptr for none),
// whether an X display can be reached, and the back end the choice must give. The name field
// becomes the test's name.
struct TChoiceCase {
  const char* name;
  std::vector<std::string> args;
  const char* sessionType;
  bool x11Reachable;
  TBackEndKind chosen;
};

class BackEndChoice : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(BackEndChoice, FollowsTheSwitchThenTheSession) {
  const TChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseBackEnd(c.args, c.sessionType, c.x11Reachable), c.chosen);
}

// These cases expect a named switch to win over the session and the last of --ibus and --x11 to
// win. They expect a wayland session or an unreachable X display to pick IBus. Look-alike
// arguments such as --ibusx or a bare ibus choose nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackEndChoice,
    ::testing::Values(
        TChoiceCase{"X11Session", {}, "x11", true, TBackEndKind::X11},
        TChoiceCase{"NoSessionType", {}, nullptr, true, TBackEndKind::X11},
        TChoiceCase{"WaylandSession", {}, "wayland", true, TBackEndKind::IBus},
        TChoiceCase{"NoXDisplay", {}, "tty", false, TBackEndKind::IBus},
        TChoiceCase{"IBusNamed", {"-t", "--ibus"}, "x11", true, TBackEndKind::IBus},
        TChoiceCase{"X11NamedOnWayland", {"--x11"}, "wayland", true, TBackEndKind::X11},
        TChoiceCase{"LastNamedWins", {"--ibus", "-m", "--x11"}, "wayland", false, TBackEndKind::X11},
        TChoiceCase{"OtherSwitchesChooseNothing", {"-c", "--ibusx", "ibus"}, "x11", true, TBackEndKind::X11}),
    [](const ::testing::TestParamInfo<TChoiceCase>& info) { return std::string(info.param.name); });

struct TWaylandImCase {
  const char* name;
  std::vector<std::string> args;
  bool offered;
  TBackEndKind chosen;
};

class WaylandImChoice : public ::testing::TestWithParam<TWaylandImCase> {};

TEST_P(WaylandImChoice, WhereTheCompositorOffersItUnlessAnotherIsNamed) {
  const TWaylandImCase& c = GetParam();
  // The session is fixed to wayland with no X display, and offered, the fourth argument, says
  // whether the compositor offers WaylandIm.
  EXPECT_EQ(ChooseBackEnd(c.args, "wayland", false, c.offered), c.chosen);
}

// --wayland-im forces WaylandIm even when it is not offered, and a later --ibus overrides it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaylandImChoice,
    ::testing::Values(TWaylandImCase{"Offered", {}, true, TBackEndKind::WaylandIm},
                      TWaylandImCase{"NotOffered", {}, false, TBackEndKind::IBus},
                      TWaylandImCase{"Forced", {"--wayland-im"}, false, TBackEndKind::WaylandIm},
                      TWaylandImCase{"IBusNamed", {"--wayland-im", "--ibus"}, true, TBackEndKind::IBus}),
    [](const ::testing::TestParamInfo<TWaylandImCase>& info) { return std::string(info.param.name); });

struct TFallbackCase {
  const char* name;
  std::vector<std::string> args;
  TBackEndKind failed;
  bool x11Reachable;
  std::optional<TBackEndKind> other;
};

class BackEndFallback : public ::testing::TestWithParam<TFallbackCase> {};

TEST_P(BackEndFallback, OnlyTheSessionsChoiceFallsBackAndOnlyToAReachableX11) {
  const TFallbackCase& c = GetParam();
  EXPECT_EQ(FallbackBackEnd(c.args, c.failed, c.x11Reachable), c.other);
}

// failed is the back end that could not start, and other is the expected fallback, nullopt for
// none. Only a back end the session chose falls back, and only to X11 when a display is reachable.
// A named back end, an X11 failure or an unreachable display gives no fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackEndFallback,
    ::testing::Values(
        TFallbackCase{"WaylandWithoutIBus", {}, TBackEndKind::IBus, true, TBackEndKind::X11},
        TFallbackCase{"NoDisplayAtAll", {}, TBackEndKind::IBus, false, std::nullopt},
        TFallbackCase{"IBusNamed", {"--ibus"}, TBackEndKind::IBus, true, std::nullopt},
        TFallbackCase{"X11Failed", {}, TBackEndKind::X11, true, std::nullopt},
        TFallbackCase{"WaylandImTaken", {}, TBackEndKind::WaylandIm, true, TBackEndKind::X11},
        TFallbackCase{"WaylandImNamed", {"--wayland-im"}, TBackEndKind::WaylandIm, true, std::nullopt}),
    [](const ::testing::TestParamInfo<TFallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
