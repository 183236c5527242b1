/*
 * Shows the window's content enlarged by a whole factor and centred on black, and passes the mouse
 * back to it. Layout works out the scale and origin whenever the size or the client height
 * changes; painting and ToClient both rely on them, one mapping content to screen and the other
 * back. Forward uses ToClient to find the widget under the pointer and sends it a translated
 * event.
 */
#include "platform/qt/full_screen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/window_scale.h"
#include "ui/design.h"

namespace sora {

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
  // Centred in the screen's pixels, then turned into widget units: 120 pixels left over give 60,
  // which is 40 at ratio 1.5.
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

void FullScreenPicture::paintEvent(QPaintEvent*) {
  const QSize size(kClientWidth, clientHeight_);
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  picture_.setDevicePixelRatio(1);
  content_->render(&picture_, QPoint(), QRegion(QRect(QPoint(), size)));
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const qreal ratio = devicePixelRatioF();
  const QPointF at = origin_ + QPointF(shake_) * scale_ / ratio;
  p.drawImage(QRectF(at, QSizeF(size) * scale_ / ratio), picture_);  // nearest pixels: no smoothing
}

void FullScreenPicture::Forward(QMouseEvent* e) {
  const QPoint client = ToClient(e->position());
  // The widget that took the press keeps getting events until release, even when the pointer
  // leaves it or the picture.
  QWidget* target = pressed_;
  if (!target) {
    const bool onPicture =
        client.x() >= 0 && client.y() >= 0 && client.x() < kClientWidth && client.y() < clientHeight_;
    if (!onPicture) return;  // the black around the picture is no part of the window
    target = content_->childAt(client);
    if (!target) target = content_;
  }
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) pressed_ = target;
  const QPointF local = target->mapFrom(content_, client);
  QMouseEvent mapped(e->type(), local, local, e->globalPosition(), e->button(), e->buttons(), e->modifiers(),
                     e->pointingDevice());
  QCoreApplication::sendEvent(target, &mapped);
  // With two buttons held, letting go of the first keeps the target.
  if (e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton) pressed_ = nullptr;
  update();  // a button pressed or let go looks it
}

}  // namespace sora
