#pragma once
// An X server of the tests' own (Xvfb), and a window manager on it where one is installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "view/spawn.h"

namespace sora::test {

// An Xvfb of our own, stopped with the object.
class Xvfb {
 public:
  explicit Xvfb(const std::string& size = "1600x1000") {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    // -displayfd: the server takes the first free display and writes its number to the pipe.
    pid_ = Spawn(
        {"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size + "x24", "-nolisten", "tcp"},
        {}, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    pollfd in{pipeFds[0], POLLIN, 0};
    char c;
    // The number ends with a line break; 10 s for a server to start on a busy machine.
    while (pid_ > 0 && poll(&in, 1, 10000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + number;
  }
  ~Xvfb() { Stop(); }
  // Ends the server now, as a display that goes away does.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& Display() const { return display_; }  // empty when it did not start

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Openbox on a display where it is installed: it frames, places and closes windows as on a
// desktop. Stopped with the object.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) {
    if (!std::filesystem::exists("/usr/bin/openbox")) return;
    pid_ = Spawn({"/usr/bin/openbox", "--sm-disable"}, {{"DISPLAY", display}});
    if (pid_ <= 0) return;
    // The tests begin once it manages windows: a window mapped while it starts may stay unexposed.
    ready_ = Announced(display);
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // None is installed, or it manages the display's windows.
  bool Ready() const { return pid_ <= 0 || ready_; }

 private:
  // Whether a window manager has announced itself on the display's root window, within 5 seconds.
  static bool Announced(const std::string& display) {
    xcb_connection_t* conn = xcb_connect(display.c_str(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(conn)) {
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
      const char name[] = "_NET_SUPPORTING_WM_CHECK";
      auto* atom = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, sizeof name - 1, name), nullptr);
      for (int i = 0; atom && i < 100 && !ready; ++i) {
        auto* reply =
            xcb_get_property_reply(conn, xcb_get_property(conn, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        ready = reply && xcb_get_property_value_length(reply) > 0;
        std::free(reply);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::free(atom);
    }
    xcb_disconnect(conn);
    return ready;
  }
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace sora::test
