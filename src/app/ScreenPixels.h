// X11 and AT-SPI tell screen positions in device pixels; Qt places windows in
// logical pixels, smaller by the screen's device-pixel ratio when the desktop
// is scaled (QT_SCALE_FACTOR, Xft.dpi).
#pragma once
#include <QPoint>
#include <QRect>
#include <vector>

namespace vorn {

struct TScreenArea {
  QRect logical;  // Qt's geometry of the screen; its corner is the same in device pixels
  qreal ratio;    // device pixels per logical pixel
};

// The logical point of a device point on the screen that holds it; a point
// on no screen is scaled as on the first (primary) one.
QPoint LogicalFromDevice(QPoint device, const std::vector<TScreenArea>& screens);
// The same on the application's screens.
QPoint LogicalFromDevice(QPoint device);

}  // namespace vorn
