#pragma once
// The host of the real game: frames go to the Qt view on the GUI thread, sleeps are real time
// and end early when the window closes, questions are real dialogs, sound goes to SDL_mixer.
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "ui/host.h"

namespace sora {

class GameView;
class MessageBox;
class SdlAudio;

// The title of the game's dialogs.
QString DialogTitle();

class QtHost : public Host {
 public:
  QtHost(GameView& view, SdlAudio& audio);

  void Publish(std::shared_ptr<const Frame> frame) override;
  void Sleep(int ms) override;
  bool Confirm(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::int64_t NowMs() override;
  void PlaySound(const std::filesystem::path& file) override;
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;
  // A message typed in full: the window tells a screen reader.
  void Said(const std::string& text) override;

  // The player closed the window: a sleep under way returns, and so does an open question (No).
  void BeginClosing();
  bool Closing() const override;
  // The connection to the display is lost: the game closes, nothing waits for the window any more.
  void DisplayGone();
  // No one is at the window to read a notice: the session stops the game (a signal) or the window
  // was taken away. From now on a notice goes to stderr and the warnings log instead of a box.
  void NobodyWatching();
  bool Unwatched() const;

 private:
  // Runs work on the GUI thread and waits until it is done, the display is gone, or (for a
  // question) the window closes first; false when it did not run to its end.
  bool OnGuiThread(const std::function<void()>& work, bool question);
  GameView& view_;
  SdlAudio& audio_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool closing_ = false;
  bool displayGone_ = false;
  bool unwatched_ = false;
  MessageBox* openQuestion_ = nullptr;  // GUI thread: the Yes/No question on screen
  // Frames on their way to the view: the newest waits here until the GUI thread takes it.
  std::shared_ptr<const Frame> latest_;
  bool framePending_ = false;
  std::uint64_t shownSerial_ = 0;  // the last frame the view has applied and painted
  // The last animation frame shown stays on the screen until then.
  std::chrono::steady_clock::time_point holdUntil_{};
  void ShowLatest();  // GUI thread
};

}  // namespace sora
