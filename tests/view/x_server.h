#pragma once
// What the X server itself holds for a window, asked over a connection of our own: where the
// window stands, its properties, and its pixels. A test sees through it what a player's desktop
// sees, not what Qt believes it sent.
#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sora::test {

class XServer {
 public:
  explicit XServer(const char* display = nullptr);  // on $DISPLAY by default
  ~XServer();
  bool Connected() const { return conn_ != nullptr; }

  // The raw bytes of a window property (empty when it is not set).
  std::vector<std::uint8_t> Property(std::uint32_t window, const char* name);
  std::string TextProperty(std::uint32_t window, const char* name) {
    auto bytes = Property(window, name);
    return std::string(bytes.begin(), bytes.end());
  }
  // A window manager has taken the window in: put it in a frame.
  bool Framed(std::uint32_t window);
  // The window manager says it supports the hint (_NET_SUPPORTED).
  bool Supported(const char* name);
  // Where the window's own corner stands on the screen.
  QPoint ClientOrigin(std::uint32_t window);
  // The names of the window's _NET_WM_STATE, as the window manager keeps them.
  std::vector<std::string> States(std::uint32_t window);
  // Asks the window manager to add (or remove) states of the window, as a click on a frame's
  // button or a pager does (_NET_WM_STATE client messages to the root).
  void AskState(std::uint32_t window, bool add, const char* first, const char* second = nullptr);
  // Where the window stands and how large it is, as the server has it.
  QRect Geometry(std::uint32_t window);
  // The window's pixels as the server has them.
  QImage Pixels(std::uint32_t window, int width, int height);

  // From now on, every place on the screen the window is moved to, as the server reports it,
  // beginning with where it stands now.
  void WatchMoves(std::uint32_t window);
  std::vector<QPoint> Moves();

 private:
  std::uint32_t Atom(const char* name);
  xcb_connection_t* conn_ = nullptr;
  // A second connection only listens for the window's moves.
  xcb_connection_t* events_ = nullptr;
  std::thread listener_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<QPoint> moves_;
};

}  // namespace sora::test
