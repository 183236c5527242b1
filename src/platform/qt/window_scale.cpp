/*
 * Fits the window to a screen's free area, counting the frame once, unscaled.
 */
#include "platform/qt/window_scale.h"

#include <QPoint>
#include <QRect>

namespace sora {

int LargestFittingScale(QSize picture, QSize frame, QSize available, int wanted) {
  int scale = wanted;
  // 800x600 in an 8x34 frame on 1920x1080: 2 needs 1234 rows, so 1 remains.
  while (scale > 1 && (picture.width() * scale + frame.width() > available.width() ||
                       picture.height() * scale + frame.height() > available.height()))
    --scale;
  return scale < 1 ? 1 : scale;
}

QPoint WindowPlace(QRect available, QSize client, QSize frame) {
  const QSize outer = client + frame;
  QPoint at = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
  // Each axis is pinned separately; the other stays centred.
  if (outer.width() > available.width()) at.setX(available.left());
  if (outer.height() > available.height()) at.setY(available.top());
  return at;
}

}  // namespace sora
