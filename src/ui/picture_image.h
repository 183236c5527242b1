#pragma once
// The toolkit's image under a picture: for the view, which paints it, and for tests that paint
// or read pixels directly. Nothing of the game includes this header.
#include <QImage>

#include "ui/picture.h"

namespace sora {

const QImage& ImageOf(const Picture& picture);  // a null image for no picture
QImage& EditImage(Picture& picture);            // pixels of its own, shared with no copy
Picture PictureOf(const QImage& image);         // in the format every picture of the game has

}  // namespace sora
