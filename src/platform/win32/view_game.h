#pragma once
// The whole real game on Windows: the window on the program's main thread, the game and its
// event loop on a thread of their own, the speakers on theirs. Closing the window, logging off or
// shutting down, and Ctrl+C in a console all end the same way: the running handler finishes at
// once, the hero is saved, the program ends.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "ui/event_loop.h"
#include "ui/game.h"
#include "ui/options.h"

namespace sora::win {

class Window;
class Audio;
class WinHost;

class WinGame {
 public:
  // A host standing between the game and the real one (a transcript kept for tests).
  using HostWrapper = std::function<std::unique_ptr<Host>(Host& real)>;
  WinGame(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers, int scale,
          const HostWrapper& wrapHost = {});
  ~WinGame();
  // Runs the game until it has closed and saved; the program's exit status.
  int Run(bool fullScreen, const std::function<void(bool)>& onFullScreenChanged);
  // A close no one made at the window (the session ends, Ctrl+C): notices go to the log. Any
  // thread; returns once the game has saved, or after `waitMs`.
  void CloseUnwatched(int waitMs);

 private:
  void GameThread();  // Play, then waits for the process to end
  void Play();
  void Finish(int status);  // game thread: the window may close now
  AppOptions options_;
  Form design_;  // what the window is made from: the design as it starts
  std::unique_ptr<Window> window_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<WinHost> host_;
  std::unique_ptr<Host> wrapped_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<EventLoop> loop_;
  std::thread gameThread_;
  std::mutex mu_;
  std::condition_variable finishedWake_;
  bool finished_ = false;
  std::atomic<int> status_ = 0;
};

}  // namespace sora::win
