#pragma once
// The window destroyed by another program (a tool like `xdotool windowclose`, a window manager
// that failed): the game has no window any more, yet would go on running unseen and keep its save
// locked. Losing the window is a close: the game saves and ends.
#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

namespace sora {

class WindowGone : public QAbstractNativeEventFilter {
 public:
  // `onGone` runs on the GUI thread once the X server says `window`'s own window was destroyed.
  WindowGone(QWidget& window, std::function<void()> onGone);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QWidget& window_;
  std::function<void()> onGone_;
};

}  // namespace sora
