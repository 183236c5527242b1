#include "ui/picture_file.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/safe_file.h"

namespace sora {

namespace {
// Far beyond any picture of the game; a larger file is not one.
constexpr std::size_t kMaxPictureBytes = 64u << 20;

std::uint32_t Little(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// The game's own pictures are uncompressed BMP files of 8 bits a pixel (24 for a picture of
// more than 256 colours): read straight into the game's pixel formats, several times faster than
// Qt's reader, which goes a pixel at a time through a device. A null image for anything else, and
// for a colour number beyond the file's palette (Qt reads it then).
QImage ReadPlainBmp(std::string_view b) {
  if (b.size() < 54 || b.substr(0, 2) != "BM") return {};
  const std::uint32_t headerSize = Little(b, 14, 4), offset = Little(b, 10, 4);
  const auto width = static_cast<std::int32_t>(Little(b, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(Little(b, 22, 4));
  const std::uint32_t bits = Little(b, 28, 2);
  if (headerSize < 40 || Little(b, 26, 2) != 1 || (bits != 8 && bits != 24) || Little(b, 30, 4) != 0) return {};
  if (width <= 0 || width > 32768 || rawHeight == 0 || rawHeight < -32768 || rawHeight > 32768) return {};
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
  if (offset > b.size() || (b.size() - offset) / stride < static_cast<std::size_t>(height)) return {};
  auto fileRow = [&](int y) {
    const int row = rawHeight < 0 ? y : height - 1 - y;  // bottom-up unless the height is negative
    return reinterpret_cast<const unsigned char*>(b.data() + offset + stride * static_cast<std::size_t>(row));
  };
  if (bits == 24) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      const unsigned char* in = fileRow(y);
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
  }
  // The palette follows the header: four bytes a colour (blue, green, red, unused), as many as
  // the header says, or 256.
  const std::uint32_t colours = Little(b, 46, 4) == 0 ? 256 : Little(b, 46, 4);
  const std::size_t palette = 14 + static_cast<std::size_t>(headerSize);
  if (colours > 256 || palette + 4 * colours > offset) return {};
  QList<QRgb> table(colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const auto* c = reinterpret_cast<const unsigned char*>(b.data() + palette + 4 * i);
    table[i] = qRgb(c[2], c[1], c[0]);
  }
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(table);
  unsigned char highest = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = fileRow(y);
    std::memcpy(image.scanLine(y), in, static_cast<std::size_t>(width));
    highest = std::max(highest, *std::max_element(in, in + width));
  }
  return highest < colours ? image : QImage();
}
}  // namespace

QImage ReadPictureFile(const std::filesystem::path& file, std::string* error) {
  // The bytes are read here, so that a missing file is one reason of ours (Qt would complain on
  // stderr at every attempt) and a FIFO or a device never holds up the game.
  auto read = ReadRegularFile(file, kMaxPictureBytes);
  if (!read.text) {
    if (error) *error = read.why;
    return {};
  }
  if (QImage plain = ReadPlainBmp(*read.text); !plain.isNull()) return plain;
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
