#include "app/windows/DesignFont.h"

namespace vorn {

QFont DesignFont(const QString& family, QFont::StyleHint kind, int points) {
  QFont font(family, points);
  // The hint picks the fallback: fixed-pitch tables stay fixed-pitch.
  font.setStyleHint(kind);
  if (kind == QFont::TypeWriter) font.setFixedPitch(true);
  return font;
}

}  // namespace vorn
