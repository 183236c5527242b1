#include "platform/qt/full_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/qt/window_scale.h"
#include "platform/qt/window_system.h"
#include "ui/design.h"

namespace sora {

namespace {

// Something on the desktop takes care of full screen: a window manager on X that has said so on
// the root window (_NET_SUPPORTING_WM_CHECK), a compositor elsewhere; nothing on Qt's offscreen
// platform.
bool FullScreenIsManaged() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  if (!conn) return true;
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  auto* atom = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 1, sizeof name - 1, name), nullptr);
  bool managed = false;
  if (atom && atom->atom != XCB_ATOM_NONE) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    auto* reply =
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    managed = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
  }
  std::free(atom);
  return managed;
}

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Where the window's own corner stands on the screen, as the X server has it: Qt may not know
// (a window manager that never tells a window where it put it).
std::optional<QPoint> ClientOnScreen(const QWidget& window) {
  xcb_connection_t* conn = XConnection();
  if (!conn) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  auto* reply = xcb_translate_coordinates_reply(
      conn, xcb_translate_coordinates(conn, static_cast<xcb_window_t>(window.winId()), root, 0, 0), nullptr);
  std::optional<QPoint> at;
  if (reply) at = QPoint(reply->dst_x, reply->dst_y);
  std::free(reply);
  return at;
}

// Asks the window manager itself to add or take away states of the window (_NET_WM_STATE), whatever
// Qt believes the window's state is: a notice of the state from a round trip before may reach Qt
// after the player's next F11, and Qt then takes that ask for one already made.
void AskState(const QWidget& window, bool on, const char* first, const char* second = nullptr) {
  xcb_connection_t* conn = XConnection();
  if (!conn) return;
  auto atom = [conn](const char* name) {
    auto* reply = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, std::strlen(name), name), nullptr);
    xcb_atom_t a = XCB_ATOM_NONE;
    if (reply) a = reply->atom;
    std::free(reply);
    return a;
  };
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(window.winId());
  e.type = atom("_NET_WM_STATE");
  e.data.data32[0] = on ? 1 : 0;  // add or remove
  e.data.data32[1] = atom(first);
  if (second) e.data.data32[2] = atom(second);
  e.data.data32[3] = 1;  // asked by the program
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(conn);
}

}  // namespace

void FullScreenWindow::Enter(QWidget& window) {
  clientOrigin_ = ClientOnScreen(window);
  framePosition_ = window.pos();
  managed_ = FullScreenIsManaged();
  // The window may take the screen's size only once it is no longer of a fixed size.
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.showFullScreen();
  // The window manager places and sizes a full-screen window itself, and a geometry asked of it
  // meanwhile would take the state away again.
  if (managed_) AskState(window, true, "_NET_WM_STATE_FULLSCREEN");
  else if (QScreen* screen = window.screen()) window.setGeometry(screen->geometry());
}

void FullScreenWindow::StateChanged(QWidget& window, bool fullScreen, QSize clientSize) {
  // The window has one size: a maximise that a window manager granted all the same (weston's
  // does, fixed size or not) is taken back.
  if (!(window.windowState() & Qt::WindowMaximized)) return;
  // Once Qt has finished with the change it tells of.
  QTimer::singleShot(0, &window, [&window, fullScreen, clientSize] {
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    AskState(window, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (!fullScreen) window.setFixedSize(clientSize);
  });
}

void FullScreenWindow::Resized(QWidget& window, QSize clientSize) {
  if (window.size() == clientSize || !window.isVisible()) return;
  QTimer::singleShot(0, &window, [&window, clientSize] {
    if (window.isFullScreen() || window.size() == clientSize) return;
    AskState(window, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    window.setFixedSize(clientSize);
  });
}

void FullScreenWindow::Leave(QWidget& window, QSize clientSize) {
  window.showNormal();
  // Nor maximised: a window manager may have granted a maximise meanwhile, to come back to.
  if (managed_) AskState(window, false, "_NET_WM_STATE_FULLSCREEN");
  if (managed_) AskState(window, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
  window.setFixedSize(clientSize);
  // Back where the window stood: Qt would otherwise ask for the full-screen corner with the new
  // size. On X its own corner is asked of the X server, as Qt places a window moved by the
  // program (static gravity); Qt's move would take it for the frame's corner or the window's
  // depending on how the window was last moved, and the window would creep by its frame.
  // A Wayland compositor places its windows itself, and puts this one back on its own.
  if (OnWaylandDesktop()) return;
  if (xcb_connection_t* conn = XConnection(); conn && clientOrigin_) {
    const std::int32_t values[] = {clientOrigin_->x(), clientOrigin_->y()};
    xcb_configure_window(conn, static_cast<xcb_window_t>(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(conn);
  } else {
    window.move(framePosition_);
  }
}

FullScreenPicture::FullScreenPicture(QWidget* window, QWidget* content, int clientHeight)
    : QWidget(window), content_(content), clientHeight_(clientHeight) {
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);  // black and the picture: nothing under it shows
  Layout();
}

void FullScreenPicture::SetClientHeight(int height) {
  if (height == clientHeight_) return;
  clientHeight_ = height;
  Layout();
}

// The offset is in the picture's own pixels, before enlarging; scale and origin stay as they are.
void FullScreenPicture::SetShake(QPoint offset) {
  if (offset == shake_) return;
  shake_ = offset;
  update();
}

void FullScreenPicture::resizeEvent(QResizeEvent*) { Layout(); }

void FullScreenPicture::Layout() {
  // Whole scales of the screen's own pixels, so that each pixel of the picture is a square.
  const qreal ratio = devicePixelRatioF();
  const QSize screenPixels = (QSizeF(size()) * ratio).toSize();
  const QSize picture(kClientWidth, clientHeight_);
  scale_ = LargestFittingScale(picture, QSize(0, 0), screenPixels, 64);
  // A screen smaller than the picture itself shows all of it, made smaller to fit.
  if (picture.width() > screenPixels.width() || picture.height() > screenPixels.height())
    scale_ = std::min(qreal(screenPixels.width()) / picture.width(), qreal(screenPixels.height()) / picture.height());
  origin_ = QPointF((screenPixels.width() - picture.width() * scale_) / 2,
                    (screenPixels.height() - picture.height() * scale_) / 2) /
            ratio;
  update();
}

QPoint FullScreenPicture::ToClient(QPointF at) const {
  // Undoes paintEvent's placing, shake included: at ratio 1, scale 3, origin 60 and shake 2,
  // position 366 gives 306 / 3 - 2 = 100.
  const QPointF client = (at - origin_) * devicePixelRatioF() / scale_ - QPointF(shake_);
  // Floor, not a plain cast: -0.5 must become -1, outside the picture, where a cast would give 0.
  return QPoint(static_cast<int>(std::floor(client.x())), static_cast<int>(std::floor(client.y())));
}

QPoint FullScreenPicture::FromClient(QPoint client) const {
  const QPointF at = origin_ + (QPointF(client + shake_) + QPointF(0.5, 0.5)) * scale_ / devicePixelRatioF();
  return at.toPoint();
}

void FullScreenPicture::paintEvent(QPaintEvent*) {
  const QSize size(kClientWidth, clientHeight_);
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  picture_.setDevicePixelRatio(1);
  content_->render(&picture_, QPoint(), QRegion(QRect(QPoint(), size)));
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const qreal ratio = devicePixelRatioF();
  const QPointF at = origin_ + QPointF(shake_) * scale_ / ratio;
  // Nearest pixels at whole scales: no smoothing; a picture made smaller is smoothed to stay legible.
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1);
  p.drawImage(QRectF(at, QSizeF(size) * scale_ / ratio), picture_);
}

QWidget* FullScreenPicture::WidgetAt(QPointF at, QPoint* local) const {
  const QPoint client = ToClient(at);
  const bool onPicture = client.x() >= 0 && client.y() >= 0 && client.x() < kClientWidth && client.y() < clientHeight_;
  if (!onPicture) return nullptr;  // the black around the picture is no part of the window
  QWidget* target = content_->childAt(client);
  if (!target) target = content_;
  *local = target->mapFrom(content_, client);
  return target;
}

void FullScreenPicture::Hover(QWidget* widget) {
  if (widget == hovered_) return;
  hovered_ = widget;
  QToolTip::hideText();
  if (widget) setCursor(widget->cursor());
  else unsetCursor();
}

bool FullScreenPicture::event(QEvent* e) {
  // A tooltip is asked of the widget under the pointer, as in the window; it shows at the pointer.
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    QPoint local;
    if (QWidget* target = WidgetAt(help->pos(), &local)) {
      QHelpEvent mapped(QEvent::ToolTip, local, help->globalPos());
      QCoreApplication::sendEvent(target, &mapped);
      if (!mapped.isAccepted()) QToolTip::hideText();
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(e);
}

void FullScreenPicture::Forward(QMouseEvent* e) {
  QWidget* target = pressed_;
  QPoint local;
  if (target) {
    local = target->mapFrom(content_, ToClient(e->position()));
  } else {
    target = WidgetAt(e->position(), &local);
    Hover(target);
    if (!target) return;
  }
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) pressed_ = target;
  const QPointF at(local);
  QMouseEvent mapped(e->type(), at, at, e->globalPosition(), e->button(), e->buttons(), e->modifiers(),
                     e->pointingDevice());
  QCoreApplication::sendEvent(target, &mapped);
  if (e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton) pressed_ = nullptr;
  update();  // a button pressed or let go looks it
}

}  // namespace sora
