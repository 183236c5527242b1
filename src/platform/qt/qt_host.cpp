#include "platform/qt/qt_host.h"

#include <QMetaObject>
#include <QPushButton>

#include <functional>

#include "core/log.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/view.h"
#include "platform/qt/widgets.h"
#include "platform/sdl/audio.h"

namespace sora {

QtHost::QtHost(GameView& view, SdlAudio& audio) : view_(view), audio_(audio) {}

// The program's own short title, as the system shows it for the running program: the window's
// caption with its credit would be cut short in a dialog's title bar.
QString DialogTitle() { return QString::fromUtf8("ソラミ・スタ４"); }

void QtHost::Publish(std::shared_ptr<const Frame> frame) {
  std::unique_lock lock(mutex_);
  // Each frame of an animation is seen for a refresh of the display before the next replaces
  // it; the sleep the game took after it counts toward that.
  wake_.wait_until(lock, holdUntil_, [this] { return closing_; });
  if (closing_) return;  // nothing more is drawn once the window closes
  const std::uint64_t serial = frame->serial;
  const bool mayBeOvertaken = frame->betweenHandlers;
  latest_ = std::move(frame);
  if (!framePending_) {
    framePending_ = true;
    QMetaObject::invokeMethod(
        &view_, [this] { ShowLatest(); }, Qt::QueuedConnection);
  }
  // The game's own repaint is on the screen before the game goes on; the event loop's may be
  // replaced by the next frame unseen.
  if (!mayBeOvertaken) wake_.wait(lock, [&] { return closing_ || shownSerial_ >= serial; });
}

void QtHost::ShowLatest() {
  std::shared_ptr<const Frame> frame;
  {
    std::lock_guard lock(mutex_);
    frame = std::move(latest_);
    framePending_ = false;
  }
  if (!frame) return;
  view_.Apply(frame);  // applied and painted
  const auto shown = std::chrono::steady_clock::now();
  const auto refresh = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / view_.RefreshRate()));
  {
    std::lock_guard lock(mutex_);
    shownSerial_ = frame->serial;
    // The timers' frames (the opening's scroll, the pet) go at their own pace and are not held.
    if (frame->animation && !frame->betweenHandlers) holdUntil_ = shown + refresh;
  }
  wake_.notify_all();
}

void QtHost::Sleep(int ms) {
  std::unique_lock lock(mutex_);
  if (ms <= 0) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  wake_.wait_until(lock, until, [this] { return closing_; });
}

bool QtHost::OnGuiThread(const std::function<void()>& work, bool question) {
  // Not a blocking queued call: the game must not wait for a GUI thread that will never come
  // back (the display gone), nor, for a question, once the window is closing.
  auto done = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      &view_,
      [this, work, done, question] {
        if (question && Closing()) return;
        work();
        {
          std::lock_guard lock(mutex_);
          *done = true;
        }
        wake_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return *done || displayGone_ || (question && closing_); });
  return *done;
}

bool QtHost::Confirm(const std::string& text) {
  auto yes = std::make_shared<bool>(false);
  const bool answered = OnGuiThread(
      [this, text, yes] {
        MessageBox box(DialogKind::Question, Decode(text), &view_);
        openQuestion_ = &box;
        *yes = box.Ask();
        openQuestion_ = nullptr;
      },
      /*question=*/true);
  std::lock_guard lock(mutex_);
  return answered && *yes && !closing_;
}

void QtHost::ShowError(const std::string& text) {
  // A box no one will answer would keep the game from ending: the notice is written down instead.
  if (Unwatched()) {
    LogWarning(LogCategory::Save, text);
    return;
  }
  OnGuiThread(
      [this, text] {
        MessageBox box(DialogKind::Warning, QString::fromStdString(text), view_.isVisible() ? &view_ : nullptr);
        box.Ask();
      },
      /*question=*/false);
  // A notice the session took as read before the player saw it.
  if (Unwatched()) LogWarning(LogCategory::Save, text);
}

std::int64_t QtHost::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void QtHost::PlaySound(const std::filesystem::path& file) { audio_.PlaySound(file); }
void QtHost::PlayMusic(const std::filesystem::path& file) { audio_.PlayMusic(file); }
void QtHost::StopMusic() { audio_.StopMusic(); }

void QtHost::Said(const std::string& text) {
  QMetaObject::invokeMethod(
      &view_, [this, text] { view_.Announce(text); }, Qt::QueuedConnection);
}

void QtHost::BeginClosing() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  if (openQuestion_) openQuestion_->reject();
}

void QtHost::DisplayGone() {
  {
    std::lock_guard lock(mutex_);
    displayGone_ = closing_ = true;
  }
  wake_.notify_all();
}

void QtHost::NobodyWatching() {
  std::lock_guard lock(mutex_);
  unwatched_ = true;
}

bool QtHost::Unwatched() const {
  std::lock_guard lock(mutex_);
  return unwatched_ || displayGone_;
}

bool QtHost::Closing() const {
  std::lock_guard lock(mutex_);
  return closing_;
}

}  // namespace sora
