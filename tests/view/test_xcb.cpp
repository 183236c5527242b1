// The window tests once more on a real X server: Xvfb with Qt's xcb platform, in a child run of
// this test program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Whether a window manager has announced itself on the display's root window, within 5 seconds.
bool WindowManagerReady(const std::string& display) {
  xcb_connection_t* conn = xcb_connect(display.c_str(), nullptr);
  bool ready = false;
  if (!xcb_connection_has_error(conn)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, sizeof name - 1, name), nullptr);
    for (int i = 0; atom && i < 100 && !ready; ++i) {
      auto* reply = xcb_get_property_reply(conn, xcb_get_property(conn, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      ready = reply && xcb_get_property_value_length(reply) > 0;
      std::free(reply);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::free(atom);
  }
  xcb_disconnect(conn);
  return ready;
}

TEST(XcbWindow, TheWindowTestsPassOnARealXServer) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "Xvfb is needed (Debian: xvfb)";
  int display = 90 + getpid() % 100;
  std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
  pid_t server = fork();
  if (server == 0) {
    std::string name = ":" + std::to_string(display);
    execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start";
  // A window manager where one is installed: it frames, places and closes windows as on a desktop.
  pid_t manager = -1;
  if (std::filesystem::exists("/usr/bin/openbox")) {
    manager = fork();
    if (manager == 0) {
      setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
      execl("/usr/bin/openbox", "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
    // The tests begin once it manages windows: a window mapped while it starts may stay unexposed.
    EXPECT_TRUE(WindowManagerReady(":" + std::to_string(display))) << "openbox did not start";
  }

  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string command = "env QT_QPA_PLATFORM=xcb DISPLAY=:" + std::to_string(display) + " " + self +
                        " --gtest_filter='WindowTest.*:ScreenTest.*:Scenarios/RealInput.*:Stops/WindowProcess.*:WindowProcessDisplay.*' > /tmp/soramina-xcb-" + std::to_string(getpid()) + ".log 2>&1";
  int status = std::system(command.c_str());
  if (manager > 0) {
    kill(manager, SIGTERM);
    waitpid(manager, nullptr, 0);
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the window tests failed on xcb; see /tmp/soramina-xcb-" << getpid() << ".log";
}

}  // namespace
