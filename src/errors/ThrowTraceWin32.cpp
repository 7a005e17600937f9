// The throw hook on Windows: the link wraps the C++ runtime's __cxa_throw
// (-Wl,--wrap=__cxa_throw), so every throw of the static image passes here.
#include <typeinfo>

#include "errors/ThrowTrace.h"

const bool vorn::kThrowHookLinked = true;

extern "C" [[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

extern "C" [[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  vorn::RecordThrow(object, type, __builtin_return_address(0));
  __real___cxa_throw(object, type, destroy);
}
