// The Windows program's tests under Wine: each test a process of its own (a ctest entry of its
// own) on an X desktop of its own, as the real-window tests are; the run's Wine prefix is made by
// the first test that needs it. Listing the tests starts nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstring>

#include "platform/qt/desktop.h"
#include "platform/qt/faces.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/session_bus.h"
#include "window/display.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  std::unique_ptr<sora::test::Desktop> desktop;
  if (listing) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    // Wide enough for the Linux view at the left and the Wine window, centred, beside it.
    desktop = sora::test::StartDesktop(sora::test::DisplayKind::X11, "2400x1000");
    if (const std::string why = desktop->Failure(); !why.empty()) {
      std::fprintf(stderr, "the tests' desktop did not start: %s\n", why.c_str());
      return 1;
    }
    sora::test::UseDesktop(*desktop);
    qputenv("QT_QPA_PLATFORM", "xcb");  // the Linux view beside Wine's, for the pictures compared
  }
  sora::NoSessionBusToLaunch();
  sora::NameApplication();
  QApplication app(argc, argv);
  sora::UseFacesIn(std::filesystem::path(SORA_TEST_GAME_DIR) / "res" / "fonts");
  sora::UseQtForPictures();
  sora::ReadFacesFontConfiguration();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
