#pragma once
// The host of the real game on Windows: frames go to the window on its thread, sleeps are real
// time and end early once the window closes, questions are the game's own boxes, sound goes to
// the system's audio. The game runs on a thread of its own; every call here comes from it.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "ui/host.h"

namespace sora::win {

class Window;
class Audio;

class WinHost : public Host {
 public:
  WinHost(Window& window, Audio& audio);

  void Publish(std::shared_ptr<const Frame> frame) override;
  void Sleep(int ms) override;
  bool Confirm(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::int64_t NowMs() override;
  void PlaySound(const std::filesystem::path& file) override;
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;
  bool Closing() const override;

  // The player closed the window: a sleep under way returns, and so does an open question (No).
  void BeginClosing();
  // No one is at the window to read a notice (the session ends, Ctrl+C in the console): from now
  // on a notice goes to the warnings log instead of a box.
  void NobodyWatching();
  bool Unwatched() const;
  // The window is gone: nothing waits for it any more.
  void WindowGone();

 private:
  // Runs work on the window's thread and waits until it is done, or (for a question) the window
  // closes first; false when it did not run to its end.
  bool OnWindowThread(const std::function<void()>& work, bool question);
  Window& window_;
  Audio& audio_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool closing_ = false;
  bool unwatched_ = false;
  bool gone_ = false;
  std::shared_ptr<const Frame> latest_;
  bool framePending_ = false;
  std::uint64_t shownSerial_ = 0;
  std::chrono::steady_clock::time_point holdUntil_{};
  void ShowLatest();  // window thread
};

}  // namespace sora::win
