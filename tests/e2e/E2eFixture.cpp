/*
 * Runs the end-to-end tests on one desk shared by the whole suite, built before the first test and
 * destroyed after the last. Each test opens a fresh target window, starts the host, and waits
 * until the target holds the focus steadily; teardown stops the host and closes the targets.
 * Helpers sync with the host and poll the target's log with timeouts.
 */
#include "E2eFixture.h"

#include <chrono>
#include <thread>

namespace vorn::e2e {

using namespace std::chrono_literals;

// Owned by the suite: SetUpTestSuite creates it and TearDownTestSuite deletes it, so every test in
// between uses the same display.
TE2eDesk* E2eTest::desk = nullptr;

void E2eTest::SetUpTestSuite() { desk = new TE2eDesk({VORN_E2E_HOST, VORN_E2E_TARGET}); }

void E2eTest::TearDownTestSuite() {
  delete desk;
  desk = nullptr;
}

void E2eTest::SetUp() {
  target = std::make_unique<TTargetLog>(desk->OpenTarget("Vorn target"));
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply, HostArgs())) << reply;
  // On busy cores openbox may still be tidying up after the windows of the
  // test before, and move the focus after the target got it.
  const auto inFront = [] { return desk->Host("title") == "title Vorn target"; };
  // The target must be in front on two checks 300 ms apart, and it has 20 s in all to get there.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!inFront()) return false;
        std::this_thread::sleep_for(300ms);
        return inFront();
      },
      20s))
      << "the target did not keep the focus; in front: " << desk->Host("title");
}

void E2eTest::TearDown() {
  desk->StopHost();
  desk->CloseTargets();
}

// The pause between two syncs gives events that arrive after the first sync time to land before
// the second.
void E2eTest::Settle() {
  desk->Host("sync");
  std::this_thread::sleep_for(100ms);
  desk->Host("sync");
}

bool E2eTest::TextBecomes(const std::string& text) const {
  // Polls for up to 5 s, since typed text reaches the target's log some time after the keys.
  return WaitFor([&] { return target->Text() == text; }, 5s);
}

void E2eTest::ExpectNoStuckOrStrayKeys() const {
  EXPECT_EQ(target->StuckKeys(), std::vector<unsigned>{});
  EXPECT_EQ(target->StrayReleases(), std::vector<unsigned>{});
  EXPECT_EQ(desk->Host("sync"), "synced") << "Vorn still holds keys that are up";
}

std::vector<TKeyEvent> E2eTest::TargetKeyEvents() const {
  std::vector<TKeyEvent> events;
  // Only keycode and press are copied, so the events are compared on those alone.
  for (const TTargetEvent& e : target->KeyEvents()) events.push_back({e.keycode, e.press});
  return events;
}

}  // namespace vorn::e2e
