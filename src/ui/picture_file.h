#pragma once
// Reading a picture file.
#include <QImage>

#include <filesystem>
#include <string>

namespace sora {

// Decodes the file: an uncompressed 24-bit BMP (every picture of the game) by itself, anything
// else by its suffix (.bmp, .png) with Qt's own readers: left to guess the format,
// Qt would first load every image plugin installed and ask each of them. Only a file that is not
// what its suffix says is left to Qt to recognise. A null image when the file cannot be read;
// *error then says why.
QImage ReadPictureFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace sora
