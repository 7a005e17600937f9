/*
 * Owns a private GLib context and loop and runs them on a thread of their own. Run makes the
 * context the thread's default, calls the set-up, runs the loop, and then runs the returned
 * teardown on the same thread. The destructor queues a quit into the context, joins the thread,
 * and then releases the loop and the context.
 */
#include "platform/x11/GlibLoopThread.h"

#include <glib.h>

namespace vorn {

TGlibLoopThread::TGlibLoopThread(TSetUp setUp)
    : fContext(g_main_context_new()),
      fLoop(g_main_loop_new(static_cast<GMainContext*>(fContext), FALSE)),
      fThread([this, setUp = std::move(setUp)] { Run(setUp); }) {}

TGlibLoopThread::~TGlibLoopThread() {
  // Runs inside the loop, so it cannot come before the loop starts.
  g_main_context_invoke(
      static_cast<GMainContext*>(fContext),
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      fLoop);
  fThread.join();
  g_main_loop_unref(static_cast<GMainLoop*>(fLoop));
  g_main_context_unref(static_cast<GMainContext*>(fContext));
}

void TGlibLoopThread::Run(const TSetUp& setUp) {
  auto* context = static_cast<GMainContext*>(fContext);
  g_main_context_push_thread_default(context);
  const std::function<void()> tearDown = setUp();
  g_main_loop_run(static_cast<GMainLoop*>(fLoop));
  // An empty teardown, as returned by a set-up that found nothing to start, is skipped.
  if (tearDown) tearDown();
  g_main_context_pop_thread_default(context);
}

}  // namespace vorn
