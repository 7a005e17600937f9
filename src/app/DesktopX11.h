// Small questions to the X server Qt itself is connected to.
#pragma once
#include <string>

namespace vorn {

// Before Qt starts: empty when an X11 display can be opened, else the
// message that tells the user what Vorn needs.
std::string X11Unreachable();

// True when a compositing manager runs on the default screen: only then
// does a window's opacity show. False without an X11 connection.
bool CompositorRunning();
// Sends Qt's pending requests to the server now, so that a window shown or
// hidden changes on screen without waiting for the event loop.
void FlushDisplay();

}  // namespace vorn
