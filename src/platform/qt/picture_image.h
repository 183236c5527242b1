#pragma once
// The toolkit's images of the game's pictures: for the view, which paints them, and for tests
// that paint or read pixels directly. Also what Qt gives pictures: text in the game's faces and
// the picture files other than plain BMPs.
#include <QImage>

#include <filesystem>
#include <string>

#include "ui/picture.h"

namespace sora {

// The picture's pixels as an image, without a copy: the image keeps them alive and unchanged
// (the picture takes pixels of its own when next drawn on). A null image for no picture.
QImage ImageOf(const Picture& picture);
// The picture's own full pixels as an image, to draw on at once: valid until the picture changes.
QImage EditImage(Picture& picture);
// A picture of the image's pixels.
Picture PictureOf(const QImage& image);

// Reads a picture file as the game does (a plain BMP by its own reader), anything else by its
// suffix (.bmp, .png) with Qt's own readers: left to guess the format, Qt would first load every
// image plugin installed and ask each of them. Only a file that is not what its suffix says is
// left to Qt to recognise. A null image when the file cannot be read; *error then says why.
QImage ReadImageFile(const std::filesystem::path& file, std::string* error = nullptr);

// Gives the game's pictures Qt's text, in the game's faces, and Qt's picture decoders. Called
// once, before the game draws, by every program that shows pictures.
void UseQtForPictures();

}  // namespace sora
