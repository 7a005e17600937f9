// In a Wayland session Vorn says once at start that only X11 windows are
// within its reach, without a dialog in the way of typing.
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "ScopedEnv.h"
#include "app/WaylandNotice.h"

namespace vorn {
namespace {

// The two values are passed as they would come from WAYLAND_DISPLAY and XDG_SESSION_TYPE; nullptr
// stands for an unset variable.
struct TSessionCase {
  const char* name;
  const char* waylandDisplay;
  const char* sessionType;
  bool wayland;
};

class WaylandSession : public ::testing::TestWithParam<TSessionCase> {};

// A Wayland session must get a notice naming both the session and the X11 (Xwayland) route; any
// other session gets an empty string.
TEST_P(WaylandSession, NoticeOnlyInAWaylandSession) {
  const std::string notice = WaylandSessionNotice(GetParam().waylandDisplay, GetParam().sessionType);
  if (GetParam().wayland) {
    EXPECT_NE(notice.find("Wayland session"), std::string::npos) << notice;
    EXPECT_NE(notice.find("X11 (Xwayland)"), std::string::npos) << notice;
  } else {
    EXPECT_EQ(notice, "");
  }
}

// Either variable alone is enough. An empty display name with a tty session, or an x11 session,
// gives no notice.
INSTANTIATE_TEST_SUITE_P(
    Variables, WaylandSession,
    ::testing::Values(TSessionCase{"waylandDisplay", "wayland-0", nullptr, true},
                      TSessionCase{"sessionType", nullptr, "wayland", true},
                      TSessionCase{"both", "wayland-1", "wayland", true},
                      TSessionCase{"x11Session", nullptr, "x11", false},
                      TSessionCase{"emptyDisplay", "", "tty", false},
                      TSessionCase{"none", nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The notice boxes on screen: message boxes that say it.
std::vector<QMessageBox*> NoticeBoxes() {
  // Collects top-level QMessageBoxes that are visible and mention Wayland, so unrelated boxes are
  // not counted.
  std::vector<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains("Wayland"))
      boxes.push_back(box);
  return boxes;
}

// WAYLAND_DISPLAY is set only while this test runs. With a tray the notice goes into a balloon.
// Without one, exactly one non-modal box appears that doesn't take activation, and it is closed so
// later tests cannot find it.
TEST(WaylandNotice, ToldOnceAtStartWithoutHoldingTheKeyboard) {
  TScopedEnv display("WAYLAND_DISPLAY", "wayland-0");
  TFormFixture f;
  if (f.form->tray().Available()) {
    EXPECT_EQ(f.form->tray().LastBalloonTitle(), "Vorn on Wayland");
  } else {
    const std::vector<QMessageBox*> boxes = NoticeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0]->isModal());
    EXPECT_TRUE(boxes[0]->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    boxes[0]->close();
  }
}

// Both variables are set to non-Wayland values, so neither a notice box nor a Wayland balloon may
// appear.
TEST(WaylandNotice, NotToldInAnX11Session) {
  TScopedEnv display("WAYLAND_DISPLAY", nullptr);
  TScopedEnv session("XDG_SESSION_TYPE", "x11");
  TFormFixture f;
  EXPECT_TRUE(NoticeBoxes().empty());
  EXPECT_NE(f.form->tray().LastBalloonTitle(), "Vorn on Wayland");
}

}  // namespace
}  // namespace vorn
