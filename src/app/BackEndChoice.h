// Which back end hears the keys: the one the command line names ("--ibus",
// "--x11", "--wayland-im"), else the Wayland input method where the
// compositor offers one (sway and the other wlroots desktops), IBus in
// another Wayland session (GNOME, KDE) or where no X display can be opened,
// X11 everywhere else.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorn {

enum class TBackEndKind { X11, IBus, WaylandIm };

// args without the program name; sessionType is $XDG_SESSION_TYPE (null when
// unset); waylandImOffered: the Wayland compositor offers input-method-v2.
TBackEndKind ChooseBackEnd(const std::vector<std::string>& args, const char* sessionType, bool x11Reachable,
                           bool waylandImOffered = false);
// How the choice is named in the log.
const char* BackEndName(TBackEndKind kind);

// The back end to try when the one chosen cannot work: X11 for IBus chosen
// by the session (a Wayland desktop without IBus still has Xwayland's
// programs); none when the command line named it.
std::optional<TBackEndKind> FallbackBackEnd(const std::vector<std::string>& args, TBackEndKind failed,
                                            bool x11Reachable);

}  // namespace vorn
