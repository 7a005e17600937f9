// Caret positions from X11 (device pixels) turned into the logical pixels Qt
// places the hint popup in, on plain and scaled screens.
#include <gtest/gtest.h>

#include "app/ScreenPixels.h"

namespace vorn {
namespace {

struct TPixelCase {
  const char* name;
  std::vector<TScreenArea> screens;
  QPoint device, logical;
};

class DevicePixels : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(DevicePixels, BecomeLogicalOnTheScreenThatHoldsThem) {
  EXPECT_EQ(LogicalFromDevice(GetParam().device, GetParam().screens), GetParam().logical);
}

// A 1280x800 screen at scale 1 is 1280x800 logical, at scale 2 640x400.
const TScreenArea Plain{QRect(0, 0, 1280, 800), 1.0};
const TScreenArea Double{QRect(0, 0, 640, 400), 2.0};
const TScreenArea OneAndAHalf{QRect(0, 0, 1280, 720), 1.5};  // 1920x1080 device
// Two monitors side by side: a plain one, and a scaled one beside it whose
// corner is at 1280 in both kinds of pixel.
const TScreenArea RightDouble{QRect(1280, 0, 960, 540), 2.0};

INSTANTIATE_TEST_SUITE_P(
    Screens, DevicePixels,
    ::testing::Values(TPixelCase{"plain", {Plain}, {300, 200}, {300, 200}},
                      TPixelCase{"double", {Double}, {600, 400}, {300, 200}},
                      TPixelCase{"doubleOddPixel", {Double}, {1279, 799}, {639, 399}},
                      TPixelCase{"oneAndAHalf", {OneAndAHalf}, {1500, 900}, {1000, 600}},
                      TPixelCase{"leftOfTwo", {Plain, RightDouble}, {1000, 700}, {1000, 700}},
                      TPixelCase{"rightOfTwo", {Plain, RightDouble}, {1280 + 600, 400}, {1280 + 300, 200}},
                      TPixelCase{"onNoScreenScaledAsThePrimary", {Double}, {1400, 900}, {700, 450}},
                      TPixelCase{"noScreens", {}, {600, 400}, {600, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
