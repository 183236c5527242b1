#pragma once
// An X server of the tests' own (Xvfb), and a window manager on it where one is installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sora::test {

// An Xvfb of our own, stopped with the object.
class XServer {
 public:
  XServer() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // -displayfd: the server takes the first free display and writes its number to the pipe.
      std::string fd = std::to_string(pipeFds[1]);
      fcntl(pipeFds[1], F_SETFD, 0);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            nullptr);
      _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    pollfd in{pipeFds[0], POLLIN, 0};
    char c;
    // The number ends with a line break; 10 s for a server to start on a busy machine.
    while (pid_ > 0 && poll(&in, 1, 10000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + number;
  }
  ~XServer() { Stop(); }
  // Ends the server now, as a display that goes away does.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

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
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      execl("/usr/bin/openbox", "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  pid_t pid_ = -1;
};

}  // namespace sora::test
