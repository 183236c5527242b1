#include "platform/win32/view_host.h"

#include "core/log.h"
#include "platform/win32/audio.h"
#include "platform/win32/dialog.h"
#include "platform/win32/view.h"
#include "platform/win32/view_text.h"

namespace sora::win {

WinHost::WinHost(Window& window, Audio& audio) : window_(window), audio_(audio) {}

void WinHost::Publish(std::shared_ptr<const Frame> frame) {
  std::unique_lock lock(mutex_);
  // Each frame of an animation is seen for a refresh of the display before the next replaces it.
  wake_.wait_until(lock, holdUntil_, [this] { return closing_; });
  if (closing_ || gone_) return;  // nothing more is drawn once the window closes
  const std::uint64_t serial = frame->serial;
  const bool mayBeOvertaken = frame->betweenHandlers;
  latest_ = std::move(frame);
  if (!framePending_) {
    framePending_ = true;
    if (!window_.RunOnWindowThread([this] { ShowLatest(); })) {
      gone_ = true;
      return;
    }
  }
  // The game's own repaint is on the screen before the game goes on; the event loop's may be
  // replaced by the next frame unseen.
  if (!mayBeOvertaken) wake_.wait(lock, [&] { return closing_ || gone_ || shownSerial_ >= serial; });
}

void WinHost::ShowLatest() {
  std::shared_ptr<const Frame> frame;
  {
    std::lock_guard lock(mutex_);
    frame = std::move(latest_);
    framePending_ = false;
  }
  if (!frame) return;
  window_.Apply(frame);
  const auto shown = std::chrono::steady_clock::now();
  const auto refresh = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / window_.RefreshRate()));
  {
    std::lock_guard lock(mutex_);
    shownSerial_ = frame->serial;
    // The timers' frames go at their own pace and are not held.
    if (frame->animation && !frame->betweenHandlers) holdUntil_ = shown + refresh;
  }
  wake_.notify_all();
}

void WinHost::Sleep(int ms) {
  if (ms <= 0) return;
  std::unique_lock lock(mutex_);
  wake_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms), [this] { return closing_; });
}

bool WinHost::OnWindowThread(const std::function<void()>& work, bool question) {
  auto done = std::make_shared<bool>(false);
  const bool posted = window_.RunOnWindowThread([this, work, done, question] {
    if (question && Closing()) return;
    work();
    {
      std::lock_guard lock(mutex_);
      *done = true;
    }
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  if (!posted) return false;
  wake_.wait(lock, [&] { return *done || gone_ || (question && closing_); });
  return *done;
}

bool WinHost::Confirm(const std::string& text) {
  auto yes = std::make_shared<bool>(false);
  const bool answered =
      OnWindowThread([this, text, yes] { *yes = AskBox(window_.Handle(), DialogKind::Question, DecodeSjis(text)); },
                     /*question=*/true);
  std::lock_guard lock(mutex_);
  return answered && *yes && !closing_;
}

void WinHost::ShowError(const std::string& text) {
  // A box no one will answer would keep the game from ending: the notice is written down instead.
  if (Unwatched()) {
    LogWarning(LogCategory::Save, text);
    return;
  }
  OnWindowThread([this, text] { AskBox(window_.Handle(), DialogKind::Warning, Widen(text)); }, /*question=*/false);
  if (Unwatched()) LogWarning(LogCategory::Save, text);
}

std::int64_t WinHost::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void WinHost::PlaySound(const std::filesystem::path& file) { audio_.PlaySound(file); }
void WinHost::PlayMusic(const std::filesystem::path& file) { audio_.PlayMusic(file); }
void WinHost::StopMusic() { audio_.StopMusic(); }

void WinHost::BeginClosing() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  DismissOpenBox();  // a question open is answered No
}

void WinHost::NobodyWatching() {
  {
    std::lock_guard lock(mutex_);
    unwatched_ = true;
  }
  DismissOpenBox();  // a notice open is taken as read
}

bool WinHost::Unwatched() const {
  std::lock_guard lock(mutex_);
  return unwatched_ || gone_;
}

void WinHost::WindowGone() {
  {
    std::lock_guard lock(mutex_);
    gone_ = closing_ = true;
  }
  wake_.notify_all();
}

bool WinHost::Closing() const {
  std::lock_guard lock(mutex_);
  return closing_;
}

}  // namespace sora::win
