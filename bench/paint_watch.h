#pragma once
// Watches the X server from outside the programs under test, with a connection of its own (which
// also keeps the server from resetting between them, as a player's display never does): when each
// top-level window was first painted into, from the server's damage reports on the screen, and by
// which process (the window's _NET_WM_PID). With no window manager, windows lie on the root window. Questions a program
// puts up in windows of their own can be closed the way a window manager closes them, so that scripted play goes on.
#include <xcb/xcb.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace sora::bench {

class PaintWatch {
 public:
  // Connects to $DISPLAY; throws when it cannot or the server has no damage extension.
  PaintWatch();
  ~PaintWatch();
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  // The moment (NowMs's clock) the first top-level window of the process was first painted into,
  // waiting up to timeoutMs for it.
  std::optional<double> FirstPaint(int pid, double timeoutMs);
  // From now on, each further top-level window the process maps is asked to close (WM_DELETE_WINDOW).
  void CloseExtraWindowsOf(int pid);
  // How many windows were closed that way.
  int ExtraWindowsClosed() const;

 private:
  struct Window {
    int pid = 0;  // 0 until known
    bool mapped = false;
    int x = 0, y = 0, width = 0, height = 0;  // on the root window
    std::optional<double> firstPaint;
  };
  void Run();
  int PidOf(xcb_window_t w);
  void AskToClose(xcb_window_t w);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t damageEvent_ = 0;
  xcb_atom_t pidAtom_ = 0, protocolsAtom_ = 0, deleteAtom_ = 0;
  mutable std::mutex mu_;
  std::condition_variable changed_;
  std::map<xcb_window_t, Window> windows_;
  std::set<int> closeExtraOf_;
  int closed_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

double NowMs();

}  // namespace sora::bench
