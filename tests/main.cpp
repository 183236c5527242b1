// Tests run inside a Qt application on the offscreen platform: canvases draw text, and the
// window tests build the real view.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/kept.h"
#include "platform/qt/desktop.h"
#include "platform/qt/faces.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/session_bus.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  sora::NoSessionBusToLaunch();  // as the program does: no bus is launched for the window tests
  sora::NameApplication();       // as the program does: the window tests see its caption
  QApplication app(argc, argv);
  sora::UseFacesIn(std::filesystem::path(SORA_TEST_GAME_DIR) / "res" / "fonts");
  sora::UseQtForPictures();
  // Before any test draws text, as the program does: the faces load only once a test needs them.
  sora::ReadFacesFontConfiguration();
  sora::SetCheckingKept(true);  // every kept value is worked out again and compared at each use
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
