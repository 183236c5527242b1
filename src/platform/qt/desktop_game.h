#pragma once
// The whole real game in one object: the view on the GUI thread, the game and its event loop
// on a thread of their own, the audio opened after the first frame.
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/headless/script.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/view.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/gamepad.h"
#include "ui/event_loop.h"
#include "ui/game.h"
#include "ui/options.h"

namespace sora {

// The window's exit status when the display went away and the hero was saved (as Qt's own).
constexpr int kExitDisplayLost = 1;

class DesktopGame {
 public:
  // A host standing between the game and the real one (tests keep a transcript with it).
  using HostWrapper = std::function<std::unique_ptr<Host>(Host& real)>;
  DesktopGame(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers,
              const HostWrapper& wrapHost = {});
  ~DesktopGame();

  // Starts the game thread; the window shows itself with the first frame.
  void Start();
  // Runs the GUI's events until the window shows the game's first frame, or the game ended
  // first: it could not start, or was stopped while starting (Finished, with an ExitCode).
  void ShowFirstFrame();
  // Plays a script, checked whole already, on the real window in real time as it reads it: click,
  // move, list, slider, key, wait, close.
  void PlayScript(std::unique_ptr<std::istream> script);
  // The display is gone and the process is ending: the game closes and saves without the window.
  // The status to end with: kExitDisplayLost, or kExitSaveFailed, or kExitCannotStart.
  int EndWithoutDisplay();
  // A close no one made at the window (a stop from the session, the window destroyed by another
  // program): notices go to stderr and the warnings log, nothing waits for an answer. GUI thread.
  void CloseUnwatched();
  // Called on the GUI thread once the game has finished, with the exit code (the program ends
  // its event loop there).
  void SetOnFinished(std::function<void(int)> onFinished) { onFinished_ = std::move(onFinished); }
  // Set once the game thread has finished (closed and saved, or failed to start).
  bool Finished() const { return finished_; }
  // Non-zero (kExitCannotStart) when start-up failed.
  int ExitCode() const { return exitCode_; }

  GameView& view() { return *view_; }
  SdlGamepad& gamepad() { return *gamepad_; }
  Game& game() { return *game_; }
  EventLoop& loop() { return *loop_; }

 private:
  void WaitUnlessClosing(std::int64_t ms);  // the script player's wait
  void WakeScript();                        // the window closes or the game ended
  AppOptions options_;
  std::jthread fontDatabase_;  // sets up Qt's font database while the game and its window are made
  std::unique_ptr<GameView> view_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlGamepad> gamepad_;  // started with the audio, after the first frame
  std::unique_ptr<QtHost> host_;
  std::unique_ptr<Host> wrapped_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<EventLoop> loop_;
  std::thread gameThread_;
  std::thread audioOpener_;
  std::thread scriptPlayer_;
  std::mutex scriptMu_;
  std::condition_variable scriptWake_;
  std::atomic<bool> started_ = false;
  std::atomic<bool> finished_ = false;
  std::atomic<int> exitCode_ = 0;
  std::function<void(int)> onFinished_;
};

}  // namespace sora
