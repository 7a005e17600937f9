#include "errors/ThrowTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <typeinfo>

namespace vorn {

namespace {

constexpr int kMaxFrames = 64;
constexpr unsigned kRemembered = 8;

struct TThrowRecord {
  const void* object = nullptr;
  const std::type_info* type = nullptr;
  void* frames[kMaxFrames];  // from the thrower outwards
  int count = 0;
  std::time_t taken = 0;
};

// Per thread: the records never cross threads, so they need no lock.
thread_local TThrowRecord Recent[kRemembered];
thread_local unsigned NextRecord = 0;

using TThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));

TThrowFunction RealThrow() {
  static const TThrowFunction real = reinterpret_cast<TThrowFunction>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (!real) {
    std::fputs("Vorn: the C++ runtime's __cxa_throw cannot be found\n", stderr);
    std::abort();
  }
  return real;
}

}  // namespace

bool ThrowStackOf(const std::exception& error, TStackTrace& trace) {
  const void* object = dynamic_cast<const void*>(&error);
  for (unsigned i = 1; i <= kRemembered; ++i) {
    const TThrowRecord& r = Recent[(NextRecord - i) % kRemembered];
    // Address and type together: a later error may reuse a freed one's memory.
    if (r.object == object && r.type && *r.type == typeid(error)) {
      trace.frames.assign(r.frames, r.frames + r.count);
      trace.taken = r.taken;
      return true;
    }
  }
  return false;
}

}  // namespace vorn

// Every throw comes here first; the runtime's own function does the throwing.
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  using namespace vorn;
  TThrowRecord& r = Recent[NextRecord++ % kRemembered];
  r.object = object;
  r.type = type;
  // The stack from the thrower on: drop the frames of the hook (and of any
  // interceptor of backtrace) before the thrower's return address.
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const void* thrower = __builtin_return_address(0);
  int first = 0;
  while (first < count && frames[first] != thrower) ++first;
  if (first == count) first = 0;
  r.count = count - first;
  std::copy(frames + first, frames + count, r.frames);
  r.taken = std::time(nullptr);
  RealThrow()(object, type, destroy);
  __builtin_unreachable();
}
