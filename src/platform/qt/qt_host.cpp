#include "platform/qt/qt_host.h"

#include <QMessageBox>
#include <QMetaObject>

#include "platform/qt/view.h"
#include "platform/qt/widgets.h"
#include "platform/sdl/audio.h"

namespace sora {

QtHost::QtHost(GameView& view, SdlAudio& audio) : view_(view), audio_(audio) {}

void QtHost::Publish(std::shared_ptr<const Frame> frame) {
  std::lock_guard lock(mutex_);
  latest_ = std::move(frame);
  if (framePending_) return;  // the view takes the newest frame when it gets to it
  framePending_ = true;
  QMetaObject::invokeMethod(&view_, [this] {
    std::shared_ptr<const Frame> newest;
    {
      std::lock_guard taken(mutex_);
      newest = latest_;
      framePending_ = false;
    }
    if (newest) view_.Apply(newest);
  }, Qt::QueuedConnection);
}

void QtHost::Sleep(int ms) {
  std::unique_lock lock(mutex_);
  if (closing_) throw WindowClosing();
  if (ms <= 0) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  if (wake_.wait_until(lock, until, [this] { return closing_; })) throw WindowClosing();
}

bool QtHost::Confirm(const std::string& text) {
  if (Closing()) return false;
  bool yes = false;
  QMetaObject::invokeMethod(&view_, [&] {
    QMessageBox box(QMessageBox::Question, view_.windowTitle(), Decode(text), QMessageBox::Yes | QMessageBox::No, &view_);
    box.setDefaultButton(QMessageBox::No);
    yes = box.exec() == QMessageBox::Yes;
  }, Qt::BlockingQueuedConnection);
  return yes;
}

void QtHost::ShowError(const std::string& text) {
  QMetaObject::invokeMethod(&view_, [&] {
    QMessageBox::warning(view_.isVisible() ? &view_ : nullptr, view_.windowTitle(), QString::fromStdString(text));
  }, Qt::BlockingQueuedConnection);
}

std::int64_t QtHost::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void QtHost::PlaySound(const std::filesystem::path& file) { audio_.PlaySound(file); }
void QtHost::PlayMusic(const std::filesystem::path& file) { audio_.PlayMusic(file); }
void QtHost::StopMusic() { audio_.StopMusic(); }

void QtHost::BeginClosing() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
}

bool QtHost::Closing() const {
  std::lock_guard lock(mutex_);
  return closing_;
}

}  // namespace sora
