// The real-window tests' program. ctest runs each test in a process of its own, on a desktop this
// program starts for it before Qt (SORA_TEST_DISPLAY: x11 or wayland), so that every window test
// shows as its own entry with its own output, and none can be left out by a filter. Listing the
// tests starts nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstring>

#include "platform/qt/desktop.h"
#include "platform/qt/faces.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/window_system.h"
#include "window/display.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  std::unique_ptr<sora::test::Desktop> desktop;
  if (listing) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    desktop = sora::test::StartDesktop(sora::test::CurrentDisplayKind());
    if (const std::string why = desktop->Failure(); !why.empty()) {
      std::fprintf(stderr, "the tests' desktop did not start: %s\n", why.c_str());
      return 1;
    }
    sora::test::UseDesktop(*desktop);
    // The window system the program would choose on that desktop.
    qunsetenv("QT_QPA_PLATFORM");
    sora::ChooseWindowSystem();
  }
  sora::NoSessionBusToLaunch();  // as the program does: no bus is launched for the window tests
  sora::NameApplication();       // as the program does: the window tests see its caption
  QApplication app(argc, argv);
  // The programs the tests start choose for themselves, as the program does on a desktop.
  qunsetenv("QT_QPA_PLATFORM");
  // As tests/main.cpp does.
  sora::UseFacesIn(std::filesystem::path(SORA_TEST_GAME_DIR) / "res" / "fonts");
  sora::UseQtForPictures();
  sora::ReadFacesFontConfiguration();
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  return result;
}
