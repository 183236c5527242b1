#include "platform/qt/window_gone.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <utility>

namespace sora {

WindowGone::WindowGone(QWidget& window, std::function<void()> onGone) : window_(window), onGone_(std::move(onGone)) {}

bool WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  // A window Qt destroys itself has left the widget by the time the server tells of it: only the
  // window the widget still stands on was taken away.
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  if (destroyed->window == 0 || destroyed->window != window_.internalWinId()) return false;
  onGone_();
  return false;  // Qt hears of it as well
}

}  // namespace sora
