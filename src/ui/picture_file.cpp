#include "ui/picture_file.h"

#include <QBuffer>
#include <QImageReader>

#include "core/safe_file.h"

namespace sora {

namespace {
// Far beyond any picture of the game; a larger file is not one.
constexpr std::size_t kMaxPictureBytes = 64u << 20;
}  // namespace

QImage ReadPictureFile(const std::filesystem::path& file, std::string* error) {
  // The bytes are read here, so that a missing file is one reason of ours (Qt would complain on
  // stderr at every attempt) and a FIFO or a device never holds up the game.
  auto read = ReadRegularFile(file, kMaxPictureBytes);
  if (!read.text) {
    if (error) *error = read.why;
    return {};
  }
  QByteArray bytes = QByteArray::fromStdString(*read.text);
  QBuffer buffer(&bytes);
  QByteArray format = QByteArray::fromStdString(file.extension().string()).mid(1).toLower();
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) {
    // Not what its name says: Qt looks at what the file holds.
    buffer.seek(0);
    QImageReader guess(&buffer);
    image = guess.read();
    if (image.isNull() && error) *error = guess.errorString().toStdString();
  }
  return image;
}

}  // namespace sora
