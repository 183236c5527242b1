#pragma once
// How large the window's picture may be drawn on a screen: whole multiples of the design only,
// so that every pixel of the design stays a square of pixels.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace sora {

// The largest whole scale, at least 1 and at most `wanted`, at which a picture of `picture`
// client pixels with a frame of `frame` around it fits into `available`.
int LargestFittingScale(QSize picture, QSize frame, QSize available, int wanted);

// Where a window of `client` pixels in a frame of `frame` opens on a screen's free area: centred,
// or, where it does not fit, with its frame's corner at the area's corner, so that the title and the
// client area's top left are on the screen. Its frame's corner, as QWidget::move takes it.
QPoint WindowPlace(QRect available, QSize client, QSize frame);

// What a window frame adds around the client area: the design's outer height is 34 pixels more
// than its client height.
constexpr QSize kWindowFrame{8, 34};

}  // namespace sora
