/*
 * Runs the input method on a thread of its own: the constructor connects and grabs before Run
 * starts, and the destructor stops, wakes and joins that thread before tearing the client down.
 * Two eventfds link the threads: fWakeFd wakes Run for posted wishes or a stop, and fKeysFd stays
 * readable for the engine's thread while keys wait. The engine's thread calls Drain and KeepAlive,
 * which refresh the heartbeat and deliver the let-go and compositor-gone callbacks on that thread.
 */
#include "platform/wayland/WaylandBackend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "common/DebugLog.h"
#include "common/TickCount.h"

namespace vorn {

TWaylandBackend::TWaylandBackend(TKeyPipe& keys, std::function<void()> compositorGone)
    : fKeys(keys), fGone(std::move(compositorGone)) {
  fClient = std::make_unique<TWaylandImClient>();
  fSession = std::make_unique<TInputMethodSession>(fKeys, *fClient, TickCountMs());
  fClient->Serve(fSession.get());
  try {
    // Another input method may have the seat: nothing is asked of it then.
    fClient->RoundTrip();
    // Vorn's keyboard has a keymap before the grab: sway 1.7 crashes on a
    // grab while the seat has no keyboard. The grab's keymap replaces it.
    fSession->Start(TWaylandKeymap::FromNames());
    fClient->RoundTrip();
  } catch (...) {
    // Start may already have given the pipe a layout; it is cleared before the exception leaves.
    fKeys.UseLayout(nullptr);
    throw;
  }
  fWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  fKeysFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fWakeFd < 0 || fKeysFd < 0) {
    fKeys.UseLayout(nullptr);
    throw EBackEndUnavailable(std::string("no event descriptor: ") + std::strerror(errno));
  }
  // The thread starts last, once both descriptors exist for it to poll and signal.
  fThread = std::thread([this] { Run(); });
}

TWaylandBackend::~TWaylandBackend() {
  fStopping.store(true);
  Wake();
  if (fThread.joinable()) fThread.join();
  fKeys.UseLayout(nullptr);
  // The session is detached from the client before the client is destroyed.
  fClient->Serve(nullptr);
  fClient.reset();
  if (fWakeFd >= 0) close(fWakeFd);
  if (fKeysFd >= 0) close(fKeysFd);
}

void TWaylandBackend::Wake() {
  const uint64_t one = 1;
  if (write(fWakeFd, &one, sizeof one) < 0 && errno != EAGAIN)
    DebugLog(std::string("cannot wake the input method's thread: ") + std::strerror(errno), logcat::KeyHook);
}

void TWaylandBackend::TellKeysWait() {
  // The engine's event loop may be asleep until its timer: it acts on keys
  // as soon as it wakes.
  const uint64_t one = 1;
  // Written only while keys wait, and Drain's read clears it; EAGAIN means the counter is full and
  // stays readable anyway.
  if (fKeys.KeysWaiting() > 0 && write(fKeysFd, &one, sizeof one) < 0 && errno != EAGAIN)
    DebugLog(std::string("cannot wake the engine: ") + std::strerror(errno), logcat::KeyHook);
}

void TWaylandBackend::Drain() {
  uint64_t count = 0;
  if (read(fKeysFd, &count, sizeof count) < 0 && errno != EAGAIN)
    DebugLog(std::string("cannot read the keys' descriptor: ") + std::strerror(errno), logcat::KeyHook);
  KeepAlive();
}

void TWaylandBackend::Post(TWish wish) {
  {
    std::lock_guard lock(fWishLock);
    fWishes.push_back(std::move(wish));
  }
  Wake();
}

void TWaylandBackend::RunWishes(uint32_t nowMs) {
  std::vector<TWish> wishes;
  {
    std::lock_guard lock(fWishLock);
    // The swap lets wishes run without the lock; one posted meanwhile waits for the next turn,
    // which Post's Wake brings about.
    wishes.swap(fWishes);
  }
  for (TWish& wish : wishes) wish(*fSession, nowMs);
}

void TWaylandBackend::KeepAlive() {
  fSession->EngineAnswers(TickCountMs());
  // Each let-go reaches the callback once, and the end of the connection is told only once.
  if (fSession->TakeLetGo() && fLetGo) fLetGo();
  if (fBroken.load() && !fGoneTold) {
    fGoneTold = true;
    if (fGone) fGone();
  }
}

void TWaylandBackend::Run() {
  wl_display* display = fClient->Display();
  const auto fail = [&](const char* what) {
    DebugLog(std::string("The Wayland connection ended (") + what + "): " + std::strerror(errno), logcat::KeyHook);
    fBroken.store(true);
  };
  try {
    while (!fStopping.load()) {
      RunWishes(TickCountMs());
      fSession->Tick(TickCountMs());
      // prepare_read fails while events are queued, so these are dispatched first; after it, every
      // path either reads or cancels.
      while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0) return fail("dispatch");
      if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        return fail("flush");
      }
      TellKeysWait();
      pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {fWakeFd, POLLIN, 0}};
      // -1 from WakeInMs blocks until the compositor's descriptor or a wake is readable.
      const int ready = poll(fds, 2, fSession->WakeInMs(TickCountMs()));
      if (ready > 0 && (fds[0].revents & POLLIN)) {
        if (wl_display_read_events(display) < 0) return fail("read");
      } else {
        wl_display_cancel_read(display);
      }
      if (fds[0].revents & (POLLERR | POLLHUP)) return fail("hang-up");
      if (fds[1].revents & POLLIN) {
        uint64_t count = 0;
        if (read(fWakeFd, &count, sizeof count) < 0 && errno != EAGAIN) return fail("wake");
      }
      if (wl_display_dispatch_pending(display) < 0) return fail("dispatch");
    }
  } catch (const std::exception& e) {
    DebugLog(std::string("The input method stopped: ") + e.what(), logcat::KeyHook);
    fBroken.store(true);
  }
}

}  // namespace vorn
