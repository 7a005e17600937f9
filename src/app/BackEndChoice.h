// Which back end hears the keys: the one the command line names ("--ibus",
// "--x11"), else IBus in a Wayland session or where no X display can be
// opened, X11 everywhere else.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorn {

enum class TBackEndKind { X11, IBus };

// args without the program name; sessionType is $XDG_SESSION_TYPE (null when unset).
TBackEndKind ChooseBackEnd(const std::vector<std::string>& args, const char* sessionType, bool x11Reachable);

// The back end to try when the one chosen cannot work: X11 for IBus chosen
// by the session (a Wayland desktop without IBus still has Xwayland's
// programs); none when the command line named it.
std::optional<TBackEndKind> FallbackBackEnd(const std::vector<std::string>& args, TBackEndKind failed,
                                            bool x11Reachable);

}  // namespace vorn
