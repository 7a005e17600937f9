// The throw hook on Linux: this __cxa_throw comes before the C++ runtime's
// and hands over to it, found with dlsym.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "errors/ThrowTrace.h"

namespace {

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

const bool vorn::kThrowHookLinked = true;

// Every throw comes here first; the runtime's own function does the throwing.
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  vorn::RecordThrow(object, type, __builtin_return_address(0));
  RealThrow()(object, type, destroy);
  __builtin_unreachable();
}
