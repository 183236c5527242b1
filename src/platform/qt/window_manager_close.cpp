/*
 * Watches raw X events for the window manager's close request and acts on it only while a modal
 * dialog is open; every other event goes on to Qt.
 */
#include "platform/qt/window_manager_close.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace sora {

WindowManagerClose::WindowManagerClose(QWidget& window) : window_(window) {
  // Qt's offscreen platform also answers as an X application, with no connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const char* name = "WM_DELETE_WINDOW";
  // The 1 looks the atom up without creating it: an unknown name gives 0, which keeps the filter
  // off.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
  if (!reply) return;
  deleteWindow_ = reply->atom;
  std::free(reply);
}

bool WindowManagerClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (deleteWindow_ == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client, as this request is, so it is masked off.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->format != 32 || request->data.data32[0] != deleteWindow_) return false;
  if (request->window != window_.winId() || !QApplication::activeModalWidget()) return false;
  window_.close();  // asked of the widget itself, which no dialog blocks
  // Handled here, so Qt does not see the request too.
  return true;
}

}  // namespace sora
