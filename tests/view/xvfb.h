#pragma once
// An X server of the tests' own (Xvfb), and a window manager on it where one is installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    if (!std::filesystem::exists("/usr/bin/openbox") || display.empty()) return;
    // The tests begin once it manages windows, which it says by running its start-up command: a
    // window mapped while it starts may stay unexposed for good.
    std::string ready = (std::filesystem::temp_directory_path() / "soramina-openbox-XXXXXX").string();
    const int fd = mkstemp(ready.data());
    if (fd < 0) return;
    close(fd);
    std::filesystem::remove(ready);
    pid_ = Spawn({"/usr/bin/openbox", "--sm-disable", "--startup", "/usr/bin/touch " + ready}, {{"DISPLAY", display}});
    if (pid_ <= 0) return;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !ready_ && std::chrono::steady_clock::now() < until;) {
      ready_ = std::filesystem::exists(ready);
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::error_code ignored;
    std::filesystem::remove(ready, ignored);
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
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace sora::test
