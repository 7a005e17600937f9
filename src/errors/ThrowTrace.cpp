#include "errors/ThrowTrace.h"

#include <algorithm>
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

}  // namespace

void RecordThrow(const void* object, const std::type_info* type, const void* thrower) {
  TThrowRecord& r = Recent[NextRecord++ % kRemembered];
  r.object = object;
  r.type = type;
  // The stack from the thrower on: drop the frames of the hook (and of any
  // interceptor of the stack walk) before the thrower's return address.
  void* frames[kMaxFrames];
  const int count = CaptureFrames(frames, kMaxFrames);
  int first = 0;
  while (first < count && frames[first] != thrower) ++first;
  if (first == count) first = 0;
  r.count = count - first;
  std::copy(frames + first, frames + count, r.frames);
  r.taken = std::time(nullptr);
}

bool ThrowStackOf(const std::exception& error, TStackTrace& trace) {
  // The hook is in a unit of its own, which nothing else names: this
  // reference links it in wherever stacks are asked for (and ahead of a
  // sanitizer's own __cxa_throw).
  if (!kThrowHookLinked) return false;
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
