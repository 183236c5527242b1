#include "ui/picture_file.h"

#include <QImageReader>

namespace sora {

QImage ReadPictureFile(const std::filesystem::path& file, std::string* error) {
  QByteArray format = QByteArray::fromStdString(file.extension().string()).mid(1).toLower();
  QImageReader reader(QString::fromStdString(file.string()), format);
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull() && error) *error = reader.errorString().toStdString();
  return image;
}

}  // namespace sora
