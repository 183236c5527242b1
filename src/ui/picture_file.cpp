#include "ui/picture_file.h"

#include <QImageReader>

namespace sora {

QImage ReadPictureFile(const std::filesystem::path& file, std::string* error) {
  QByteArray format = QByteArray::fromStdString(file.extension().string()).mid(1).toLower();
  QImageReader reader(QString::fromStdString(file.string()), format);
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) {
    // Not what its name says: Qt looks at what the file holds.
    QImageReader guess(QString::fromStdString(file.string()));
    image = guess.read();
    if (image.isNull() && error) *error = guess.errorString().toStdString();
  }
  return image;
}

}  // namespace sora
