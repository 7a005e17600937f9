// The stack at the moment an error was thrown. Every throw of the process
// passes a hook that keeps the stacks of the last few throws of its thread;
// rethrowing keeps the first one.
#pragma once
#include <exception>
#include <typeinfo>

#include "errors/StackTrace.h"

namespace vorn {

// The stack where error was thrown, when its throw was seen; false when not
// (for example when it was made without a throw and handed over).
bool ThrowStackOf(const std::exception& error, TStackTrace& trace);

// Called by the platform's throw hook before the throw goes on; thrower is
// the hook's return address.
void RecordThrow(const void* object, const std::type_info* type, const void* thrower);
extern const bool kThrowHookLinked;  // defined beside the hook

}  // namespace vorn
