// In a Wayland session Vorn runs on Xwayland and reaches only the windows of
// programs that run under X11: the user is told so once at start, without a
// dialog that stands in the way of typing.
#pragma once
#include <string>

class QWidget;

namespace vorn {

class TVornTray;

// The words for a session with these variables (null when unset); empty
// when it is no Wayland session.
std::string WaylandSessionNotice(const char* waylandDisplay, const char* sessionType);
// The same for the session Vorn runs in.
std::string WaylandSessionNotice();

// On standard error, and in a tray balloon, or without a tray in a message
// box that does not take the keyboard.
void TellWaylandSession(const std::string& notice, TVornTray& tray, QWidget* owner);

}  // namespace vorn
