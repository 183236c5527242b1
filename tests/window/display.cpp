#include "window/display.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <thread>

#include "view/xvfb.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace sora::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

DisplayKind CurrentDisplayKind() {
  const char* kind = std::getenv("SORA_TEST_DISPLAY");
  return kind && std::string(kind) == "wayland" ? DisplayKind::Wayland : DisplayKind::X11;
}

std::string InputDisplay() {
  for (const char* name : {"SORA_TEST_INPUT_DISPLAY", "DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

void UseDesktop(const Desktop& desktop) {
  for (const auto& [name, value] : desktop.Variables()) setenv(name.c_str(), value.c_str(), 1);
  setenv("SORA_TEST_INPUT_DISPLAY", desktop.InputDisplay().c_str(), 1);
}

namespace {

// Moves the pointer of an X display through the points, with XTest.
void MovePointer(const std::string& display, std::initializer_list<std::pair<int, int>> points) {
  Display* input = XOpenDisplay(display.c_str());
  if (!input) return;
  for (auto [x, y] : points) {
    XTestFakeMotionEvent(input, -1, x, y, CurrentTime);
    XSync(input, False);
  }
  XCloseDisplay(input);
}

// The pointer rests in the screen's bottom right corner at first, where no window opens: a window
// that opens under it would be told of a move the test never made.
int Corner(const std::string& size, bool height) {
  const auto x = size.find('x');
  return (height ? std::stoi(size.substr(x + 1)) : std::stoi(size.substr(0, x))) - 2;
}

// Xvfb with openbox.
class XDesktop : public Desktop {
 public:
  explicit XDesktop(const std::string& size) : server_(size), manager_(server_.Display()) {
    if (!server_.Display().empty()) MovePointer(server_.Display(), {{Corner(size, false), Corner(size, true)}});
  }
  std::string Failure() const override {
    if (server_.Display().empty()) return "Xvfb did not start (Debian: xvfb)";
    if (!manager_.Ready()) return "openbox did not start";
    return {};
  }
  Environment Variables() const override { return {{"DISPLAY", server_.Display()}}; }
  std::string InputDisplay() const override { return server_.Display(); }
  void Kill() override { server_.Stop(); }

 private:
  Xvfb server_;
  WindowManager manager_;
};

// The screen a size asks for, grown by `more` pixels each way.
std::string Grown(const std::string& size, int more) {
  const auto x = size.find('x');
  return std::to_string(std::stoi(size.substr(0, x)) + more) + "x" +
         std::to_string(std::stoi(size.substr(x + 1)) + more);
}

// weston's X11 output window on an Xvfb a little larger than the output, with XWayland. Its
// configuration: no panel (the screen is the output's whole size), black behind the windows, and
// never idle.
class WaylandDesktop : public Desktop {
 public:
  explicit WaylandDesktop(const std::string& size) : outer_(Grown(size, 100)) {
    if (outer_.Display().empty()) {
      failure_ = "Xvfb did not start (Debian: xvfb)";
      return;
    }
    if (!fs::exists("/usr/bin/weston") || !fs::exists("/usr/bin/Xwayland")) {
      failure_ = "weston and Xwayland are needed (Debian: weston, xwayland)";
      return;
    }
    std::string dir = (fs::temp_directory_path() / "soramina-weston-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      failure_ = "cannot make weston's runtime folder";
      return;
    }
    runtime_ = dir;
    std::ofstream(runtime_ / "weston.ini") << "[core]\nidle-time=0\n[shell]\npanel-position=none\n"
                                              "background-color=0xff000000\nlocking=false\n";
    const auto x = size.find('x');
    pid_ = Spawn({"/usr/bin/weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wayland-0",
                  "--width=" + size.substr(0, x), "--height=" + size.substr(x + 1), "--xwayland", "--debug",
                  "--config=" + (runtime_ / "weston.ini").string(), "--log=" + (runtime_ / "weston.log").string()},
                 {{"DISPLAY", outer_.Display()}, {"XDG_RUNTIME_DIR", runtime_.string()}, {"WAYLAND_DISPLAY", ""}});
    if (pid_ <= 0) {
      failure_ = "weston could not be started";
      return;
    }
    // Ready once it says where XWayland listens (it starts the X server at the first client).
    const std::string said = "xserver listening on display ";
    for (auto until = Clock::now() + std::chrono::seconds(30); xDisplay_.empty() && Clock::now() < until;) {
      std::ifstream log(runtime_ / "weston.log");
      for (std::string line; std::getline(log, line);)
        if (auto at = line.find(said); at != std::string::npos) xDisplay_ = line.substr(at + said.size());
      if (xDisplay_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (xDisplay_.empty()) {
      failure_ = "weston never started XWayland; see " + (runtime_ / "weston.log").string();
      return;
    }
    // weston follows the pointer only once it has come into its window from outside. It rests on
    // a small X window of its own in a corner: XWayland, told of the pointer coming in from one of
    // weston's own surfaces (the background), sends the X window it enters no moves.
    const int w = std::stoi(size.substr(0, x)), h = std::stoi(size.substr(x + 1));
    parking_ = XOpenDisplay(xDisplay_.c_str());
    if (!parking_) {
      failure_ = "cannot open XWayland's display " + xDisplay_;
      return;
    }
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const ::Window rest = XCreateWindow(parking_, DefaultRootWindow(parking_), w - 16, h - 16, 16, 16, 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(parking_, rest);
    XSync(parking_, False);
    MovePointer(outer_.Display(), {{w + 50, h + 50}, {w - 8, h - 8}});
  }
  ~WaylandDesktop() override {
    Kill();
    if (!runtime_.empty()) {
      std::error_code ignored;
      fs::remove_all(runtime_, ignored);
    }
  }
  std::string Failure() const override { return failure_; }
  Environment Variables() const override {
    return {{"DISPLAY", xDisplay_}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", runtime_.string()}};
  }
  std::string InputDisplay() const override { return outer_.Display(); }
  void Kill() override {
    // Closed first: Xlib ends the process when a connection it closes has broken.
    if (parking_) XCloseDisplay(parking_);
    parking_ = nullptr;
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);  // as a compositor that crashes; XWayland ends with it
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  Xvfb outer_;
  fs::path runtime_;
  pid_t pid_ = -1;
  std::string xDisplay_;
  Display* parking_ = nullptr;  // holds the window the pointer rests on
  std::string failure_;
};

}  // namespace

std::unique_ptr<Desktop> StartDesktop(DisplayKind kind, const std::string& size) {
  if (kind == DisplayKind::Wayland) return std::make_unique<WaylandDesktop>(size);
  return std::make_unique<XDesktop>(size);
}

}  // namespace sora::test
