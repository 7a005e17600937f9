// The fonts the windows are designed in, with a face of the same kind where
// the desktop lacks the named one.
#pragma once
#include <QFont>

namespace vorn {

QFont DesignFont(const QString& family, QFont::StyleHint kind, int points);

}  // namespace vorn
