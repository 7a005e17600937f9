#include "app/BackEndChoice.h"

#include <string_view>

namespace vorn {

namespace {

// The last one named wins, as a second switch overrides a first.
std::optional<TBackEndKind> NamedBackEnd(const std::vector<std::string>& args) {
  for (auto a = args.rbegin(); a != args.rend(); ++a) {
    if (*a == "--ibus") return TBackEndKind::IBus;
    if (*a == "--x11") return TBackEndKind::X11;
    if (*a == "--wayland-im") return TBackEndKind::WaylandIm;
  }
  return std::nullopt;
}

}  // namespace

TBackEndKind ChooseBackEnd(const std::vector<std::string>& args, const char* sessionType, bool x11Reachable,
                           bool waylandImOffered) {
  if (const auto named = NamedBackEnd(args)) return *named;
  // GNOME and KDE offer no input-method-v2: they keep IBus.
  if (waylandImOffered) return TBackEndKind::WaylandIm;
  // On Wayland, X11 reaches only the programs that run under Xwayland.
  if (sessionType && std::string_view(sessionType) == "wayland") return TBackEndKind::IBus;
  return x11Reachable ? TBackEndKind::X11 : TBackEndKind::IBus;
}

const char* BackEndName(TBackEndKind kind) {
  switch (kind) {
    case TBackEndKind::X11: return "X11";
    case TBackEndKind::IBus: return "IBus";
    case TBackEndKind::WaylandIm: return "the Wayland input method";
  }
  return "";
}

std::optional<TBackEndKind> FallbackBackEnd(const std::vector<std::string>& args, TBackEndKind failed,
                                            bool x11Reachable) {
  if (failed != TBackEndKind::X11 && x11Reachable && !NamedBackEnd(args)) return TBackEndKind::X11;
  return std::nullopt;
}

}  // namespace vorn
