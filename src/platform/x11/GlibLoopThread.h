// A thread that serves a GLib main context of its own until it is destroyed:
// the bus clients run there, so a slow or absent bus never holds up keys.
#pragma once
#include <functional>
#include <thread>

namespace vorn {

class TGlibLoopThread {
public:
  // Runs on the thread with the context as its default, before the loop;
  // returns what to undo there after the loop.
  using TSetUp = std::function<std::function<void()>()>;

  explicit TGlibLoopThread(TSetUp setUp);
  ~TGlibLoopThread();
  TGlibLoopThread(const TGlibLoopThread&) = delete;
  TGlibLoopThread& operator=(const TGlibLoopThread&) = delete;

private:
  void Run(const TSetUp& setUp);

  void* fContext;  // GMainContext
  void* fLoop;     // GMainLoop
  std::thread fThread;
};

}  // namespace vorn
