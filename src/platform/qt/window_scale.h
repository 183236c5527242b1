#pragma once
// How large the window's picture may be drawn on a screen: whole multiples of the design only,
// so that every pixel of the design stays a square of pixels.
#include <QSize>

namespace sora {

// The largest whole scale, at least 1 and at most `wanted`, at which a picture of `picture`
// client pixels with a frame of `frame` around it fits into `available`.
int LargestFittingScale(QSize picture, QSize frame, QSize available, int wanted);

// What a window frame adds around the client area: the design's outer height is 34 pixels more
// than its client height.
constexpr QSize kWindowFrame{8, 34};

}  // namespace sora
