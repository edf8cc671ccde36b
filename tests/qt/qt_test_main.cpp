// The Qt tests run inside one application object, made the way the program makes it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  using namespace shudu;
  // ctest names the screen; a bare run, such as listing the tests, still needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  testing::InitGoogleTest(&argc, argv);
  QtPlatform platform(argc, argv);
  return RUN_ALL_TESTS();
}
