// The one place the game's pictures meet the toolkit's images.
#include "platform/qt/picture_image.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include "core/read_file.h"
#include "core/text.h"
#include "platform/qt/faces.h"
#include "ui/picture_file.h"

namespace sora {

namespace {

QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The image over pixels kept alive by the image itself.
QImage Over(std::shared_ptr<const Pixels> pixels) {
  const Pixels& p = *pixels;
  auto* keep = new std::shared_ptr<const Pixels>(std::move(pixels));
  auto release = [](void* kept) { delete static_cast<std::shared_ptr<const Pixels>*>(kept); };
  if (p.Indexed()) {
    QImage image(p.indexes.data(), p.width, p.height, p.stride, QImage::Format_Indexed8, release, keep);
    image.setColorTable(QList<QRgb>(p.palette.begin(), p.palette.end()));
    return image;
  }
  return QImage(reinterpret_cast<const uchar*>(p.rgb.data()), p.width, p.height, p.width * 4, QImage::Format_RGB32,
                release, keep);
}

Pixels PixelsOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Pixels p;
  p.width = rgb.width();
  p.height = rgb.height();
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < p.width; ++x) p.rgb[static_cast<std::size_t>(y) * p.width + x] = 0xFF000000u | line[x];
  }
  return p;
}

// Any picture file other than a plain BMP, decoded by its suffix, then by what it holds.
QImage DecodeImage(std::string_view bytes, const std::filesystem::path& file, std::string* error) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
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

std::optional<Pixels> Decode(std::string_view bytes, const std::filesystem::path& file, std::string* error) {
  QImage image = DecodeImage(bytes, file, error);
  if (image.isNull()) return std::nullopt;
  return PixelsOf(image);
}

// Text in the game's faces, drawn unantialiased by Qt's painter straight into the pixels.
void WriteText(Pixels& canvas, int x, int y, const std::string& sjis, const Font& f, const Color* cell) {
  LoadFaces();
  QImage image(reinterpret_cast<uchar*>(canvas.rgb.data()), canvas.width, canvas.height, canvas.width * 4,
               QImage::Format_RGB32);
  QPainter p(&image);
  QFont font = FaceFont(f.face);
  font.setPixelSize(f.px);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  QString text = QString::fromStdString(SjisToUtf8(sjis));
  QFontMetrics m(font);
  QRect box(x, y, m.horizontalAdvance(text), m.height());
  if (cell) p.fillRect(box, ToQColor(*cell));
  p.setPen(ToQColor(f.color));
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

QImage ImageOf(const Picture& picture) {
  auto pixels = picture.Share();
  return pixels ? Over(std::move(pixels)) : QImage();
}

QImage EditImage(Picture& picture) {
  Pixels* p = picture.Edit();
  if (!p) return {};
  return QImage(reinterpret_cast<uchar*>(p->rgb.data()), p->width, p->height, p->width * 4, QImage::Format_RGB32);
}

Picture PictureOf(const QImage& image) { return image.isNull() ? Picture() : Picture::Of(PixelsOf(image)); }

QImage ReadImageFile(const std::filesystem::path& file, std::string* error) {
  // The bytes are read by the game's own reader, so that a missing file is one reason of ours
  // (Qt would complain on stderr at every attempt) and a FIFO or a device never holds it up.
  auto read = ReadGameFile(file, GameFile::Picture);
  if (!read.text) {
    if (error) *error = read.why;
    return {};
  }
  if (auto plain = ReadPlainBmp(*read.text))
    return Over(std::make_shared<const Pixels>(std::move(*plain))).copy();  // an image of its own
  return DecodeImage(*read.text, file, error);
}

void UseQtForPictures() { SetPictureServices({&WriteText, &Decode}); }

}  // namespace sora
