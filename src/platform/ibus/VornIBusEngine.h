// Vorn's IBus engine: a GObject subclass of IBusEngine that hands what IBus
// tells it about keys and the focused field to the back end.
#pragma once
#include <ibus.h>

#include "platform/ibus/IBusEngineEvents.h"

namespace vorn {

// A new engine (floating, as IBusFactory's create-engine wants it) on the
// connection, at objectPath, that tells events (which must outlive it) what
// IBus tells it.
IBusEngine* NewVornIBusEngine(const char* engineName, const char* objectPath, GDBusConnection* connection,
                              IIBusEngineEvents& events);

}  // namespace vorn
