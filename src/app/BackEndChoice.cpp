#include "app/BackEndChoice.h"

#include <string_view>

namespace vorn {

TBackEndKind ChooseBackEnd(const std::vector<std::string>& args, const char* sessionType, bool x11Reachable) {
  // The last one named wins, as a second switch overrides a first.
  for (auto a = args.rbegin(); a != args.rend(); ++a) {
    if (*a == "--ibus") return TBackEndKind::IBus;
    if (*a == "--x11") return TBackEndKind::X11;
  }
  // On Wayland, X11 reaches only the programs that run under Xwayland.
  if (sessionType && std::string_view(sessionType) == "wayland") return TBackEndKind::IBus;
  return x11Reachable ? TBackEndKind::X11 : TBackEndKind::IBus;
}

}  // namespace vorn
