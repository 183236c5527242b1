// The window tests once more on a real X server: Xvfb with Qt's xcb platform, in a child run of
// this test program. Xvfb picks a free display itself, so runs side by side do not meet.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return display_; }  // empty when it did not start

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(XcbWindow, TheWindowTestsPassOnARealXServer) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "Xvfb is needed (Debian: xvfb)";
  XServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";

  std::string log = (std::filesystem::temp_directory_path() / "soramina-xcb-XXXXXX.log").string();
  int logFd = mkstemps(log.data(), 4);
  ASSERT_GE(logFd, 0) << "cannot make a log file in the temporary folder";
  close(logFd);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string command = "env QT_QPA_PLATFORM=xcb DISPLAY=" + server.Display() + " " + self +
                        " --gtest_filter='WindowTest.*' > " + log + " 2>&1";
  int status = std::system(command.c_str());
  bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(passed) << "the window tests failed on xcb (display " << server.Display() << "); see " << log;
  if (passed) std::filesystem::remove(log);  // kept only when it tells why
}

}  // namespace
