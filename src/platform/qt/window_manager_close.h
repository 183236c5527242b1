#pragma once
// The window manager's close button while a question is open: Qt drops a close asked of a window
// that a dialog blocks, so the player's click would do nothing. It closes the game the ordinary
// way instead, which answers the question No.
#include <QAbstractNativeEventFilter>

class QWidget;

namespace sora {

class WindowManagerClose : public QAbstractNativeEventFilter {
 public:
  explicit WindowManagerClose(QWidget& window);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QWidget& window_;
  unsigned int deleteWindow_ = 0;  // the WM_DELETE_WINDOW atom; 0 without X
};

}  // namespace sora
