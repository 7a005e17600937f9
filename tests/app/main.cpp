// The widget tests share one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "common/VornCommon.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  vorn::ProgramName = "Vorn";
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
