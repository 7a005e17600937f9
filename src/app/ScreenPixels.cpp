/*
 * Converts device-pixel points to Qt's logical pixels. It picks the screen whose area, grown by
 * its ratio from its top-left corner, holds the point, and scales the offset from that corner.
 */
#include "app/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vorn {

namespace {

QPoint Scaled(QPoint device, const TScreenArea& screen) {
  const QPoint origin = screen.logical.topLeft();
  const QPoint offset = device - origin;
  // Floor rounds toward the corner: with ratio 2 and corner (1920,0), device (1925,3) gives offset
  // (5,3), halved to (2,1), so (1922,1).
  return origin + QPoint(static_cast<int>(std::floor(offset.x() / screen.ratio)),
                         static_cast<int>(std::floor(offset.y() / screen.ratio)));
}

}  // namespace

QPoint LogicalFromDevice(QPoint device, const std::vector<TScreenArea>& screens) {
  if (screens.empty()) return device;
  for (const TScreenArea& s : screens) {
    const QRect inDevice(s.logical.topLeft(), QSize(static_cast<int>(std::ceil(s.logical.width() * s.ratio)),
                                                    static_cast<int>(std::ceil(s.logical.height() * s.ratio))));
    if (inDevice.contains(device)) return Scaled(device, s);
  }
  return Scaled(device, screens.front());
}

QPoint LogicalFromDevice(QPoint device) {
  std::vector<TScreenArea> screens;
  // The primary screen goes first, so it is the fallback for points on no screen.
  if (const QScreen* primary = QGuiApplication::primaryScreen())
    screens.push_back({primary->geometry(), primary->devicePixelRatio()});
  for (const QScreen* s : QGuiApplication::screens())
    if (s != QGuiApplication::primaryScreen()) screens.push_back({s->geometry(), s->devicePixelRatio()});
  return LogicalFromDevice(device, screens);
}

}  // namespace vorn
