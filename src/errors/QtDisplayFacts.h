// The report's display facts from Qt: its platform and the screens.
#pragma once

namespace vorn {

// Makes the error and crash reports ask Qt (once a QGuiApplication runs).
void UseQtDisplayFacts();

}  // namespace vorn
