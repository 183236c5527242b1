/*
 * Steps down from the wanted scale until the scaled picture plus its unscaled frame fits, or 1 is
 * reached.
 */
#include "platform/qt/window_scale.h"

namespace sora {

int LargestFittingScale(QSize picture, QSize frame, QSize available, int wanted) {
  int scale = wanted;
  while (scale > 1 && (picture.width() * scale + frame.width() > available.width() ||
                       picture.height() * scale + frame.height() > available.height()))
    --scale;
  return scale < 1 ? 1 : scale;
}

}  // namespace sora
