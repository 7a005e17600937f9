// What Vorn and its watchdog process share: a page of memory both map, which
// Vorn keeps up to date as it changes the keyboard, and the bytes they send
// each other over a socket pair. The watchdog puts the keyboard back from
// this page when Vorn dies, and lets the held keyboards go when Vorn stops
// answering while keys are typed.
#pragma once
#include <atomic>
#include <cstdint>

namespace vorn {

struct TX11WatchdogState {
  // Counts up while Vorn's main thread goes round its event loop.
  std::atomic<uint32_t> heartbeat{0};
  // A window made on the connection that holds the keyboards: killing its
  // client ends that connection, and the server drops the holds with it.
  std::atomic<uint32_t> grabWindow{0};
  std::atomic<bool> accessXLifted{false};
  std::atomic<bool> syntheticDown[256];
  std::atomic<bool> spareMapped[256];
  std::atomic<bool> keyboardTaken[256];
  // The last key event of a held keyboard Vorn answered (swallowed or typed
  // again), as WatchdogKeyEvent names it: the ones after it reached nobody.
  std::atomic<uint64_t> keyAnswered{0};
};
static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<uint64_t>::is_always_lock_free,
              "shared between processes, the atomics must not use locks");

// One key event as both processes hear it: its server time, key and direction.
constexpr uint64_t WatchdogKeyEvent(uint32_t time, unsigned keycode, bool press) {
  return uint64_t(time) << 32 | uint64_t(press) << 8 | (keycode & 0xFF);
}

// The file descriptors the watchdog finds open at its start.
constexpr int kWatchdogSocketFd = 3;
constexpr int kWatchdogStateFd = 4;

// Vorn to the watchdog: it is dying of a signal; put the keyboard back now.
constexpr char kWatchdogCrash = 'C';
// The watchdog to Vorn: done (the answer to kWatchdogCrash).
constexpr char kWatchdogRestored = 'R';
// The watchdog to Vorn, sent before it ends the grabbing connection: Vorn
// did not answer while keys were typed and holds the keyboards no more.
constexpr char kWatchdogCutOff = 'K';

// How long keys may go unanswered before the keyboards are let go: the
// keyboard is back within half a second, and a main thread busy for a
// moment (the heartbeat comes every 100 ms) is not taken for a hung one.
constexpr int kWatchdogPatienceMs = 400;

}  // namespace vorn
