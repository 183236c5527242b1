// The window tests once more on a real X server: Xvfb with Qt's xcb platform, in a child run of
// this test program. Xvfb picks a free display itself, so runs side by side do not meet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "view/xvfb.h"

namespace sora::test {
namespace {

TEST(XcbWindow, TheWindowTestsPassOnARealXServer) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "Xvfb is needed (Debian: xvfb)";
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  WindowManager manager(server.Display());
  EXPECT_TRUE(manager.Ready()) << "openbox did not start";

  std::string log = (std::filesystem::temp_directory_path() / "soramina-xcb-XXXXXX.log").string();
  int logFd = mkstemps(log.data(), 4);
  ASSERT_GE(logFd, 0) << "cannot make a log file in the temporary folder";
  close(logFd);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string command =
      "env QT_QPA_PLATFORM=xcb DISPLAY=" + server.Display() + " " + self +
      " --gtest_filter='WindowTest.*:ScreenTest.*:Scenarios/RealInput.*:BetweenEvents.*:Stops/WindowProcess.*:WindowProcess*' > " +
      log + " 2>&1";
  int status = std::system(command.c_str());
  bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(passed) << "the window tests failed on xcb (display " << server.Display() << "); see " << log;
  if (passed) std::filesystem::remove(log);  // kept only when it tells why
}

}  // namespace
}  // namespace sora::test
