// The back end Vorn starts with: named on the command line, else chosen by
// the session.
#include <gtest/gtest.h>

#include "app/BackEndChoice.h"

namespace vorn {
namespace {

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

}  // namespace
}  // namespace vorn
