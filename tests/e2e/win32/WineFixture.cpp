/*
 * Shares one TWineDesk across a suite through a static pointer that is made in SetUpTestSuite and
 * deleted in TearDownTestSuite. Each test opens a focused target, and unless OwnHost says so it
 * starts the host with HostArgs. TearDown quits the running host and closes the targets, so the
 * next test begins afresh.
 */
#include "WineFixture.h"

#include <chrono>
#include <thread>

namespace vorn::e2e {

using namespace std::chrono_literals;

TWineDesk* WineTest::desk = nullptr;

void WineTest::SetUpTestSuite() { desk = new TWineDesk(); }

void WineTest::TearDownTestSuite() {
  delete desk;
  desk = nullptr;
}

void WineTest::SetUp() {
  ASSERT_NE(desk, nullptr);
  target = desk->OpenTarget("Vorn target");
  if (OwnHost()) return;
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply, HostArgs())) << reply;
  // The click that focused the target is behind us.
  Settle();
  // Asking once discards the focus change seen so far.
  desk->Host("focus");
}

void WineTest::TearDown() {
  if (desk->HostProcess().Running()) desk->QuitHost();
  desk->CloseTargets();
}

void WineTest::PlayAndCatchUp(const std::string& script) {
  // The reply reads "count N"; substr(6) skips "count ".
  const auto count = [] { return std::stoul(desk->Host("count").substr(6)); };
  const size_t before = count();
  const size_t events = desk->Driver().EventsOf(script).size();
  Play(script);
  // Waits until the host has queued at least as many events as the script holds.
  EXPECT_TRUE(WaitFor([&] { return count() >= before + events; }, 10s)) << script;
  desk->Host("sync");
}

void WineTest::Settle() {
  std::this_thread::sleep_for(300ms);
  desk->Host("sync");
}

bool WineTest::TextBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return target->Text() == text; }, timeout);
}

void WineTest::ExpectNoStuckOrStrayKeys() const {
  EXPECT_EQ(target->StuckOrStrayKeys(), std::vector<unsigned>{});
}

}  // namespace vorn::e2e
