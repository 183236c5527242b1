// The one place the game's pictures meet the toolkit's images.
#include "ui/picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "core/log.h"
#include "core/text.h"
#include "ui/faces.h"
#include "ui/picture_file.h"
#include "ui/picture_image.h"

namespace sora {

struct Picture::Pixels {
  QImage image;
};

namespace {

QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QImage WhiteImage(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Each picture file is decoded the first time it is loaded and kept for the rest of the run;
// every picture of it shares the pixels until one of them is drawn on. The game's pictures do
// not change while it runs, so the file is not looked at again (a missing or bad one is tried
// again each time, and warned about once).
struct DecodedFiles {
  std::mutex mutex;
  std::unordered_map<std::string, QImage> images;
};
DecodedFiles& Decoded() {
  static DecodedFiles files;
  return files;
}

// The colours of a picture being made 8-bit, in the order first met: a small open-addressed table
// (a picture's pixels come a few hundred thousand at a time at start-up, and a general hash map
// costs several times the decoding).
class ColourTable {
 public:
  static constexpr int kMost = 256;
  // The colour's index, added if new; -1 once a colour beyond the 256th is met.
  int IndexOf(QRgb colour) {
    for (std::uint32_t slot = Hash(colour);; slot = (slot + 1) % kSlots) {
      if (!used_[slot]) {
        if (colours_.size() == kMost) return -1;
        used_[slot] = true;
        keys_[slot] = colour;
        index_[slot] = static_cast<uchar>(colours_.size());
        colours_.push_back(colour);
        return index_[slot];
      }
      if (keys_[slot] == colour) return index_[slot];
    }
  }
  const QList<QRgb>& Colours() const { return colours_; }

 private:
  static constexpr std::uint32_t kSlots = 1024;  // at most a quarter full
  static std::uint32_t Hash(QRgb c) { return (c * 2654435761u) >> 22; }
  bool used_[kSlots] = {};
  QRgb keys_[kSlots];
  uchar index_[kSlots];
  QList<QRgb> colours_;
};

// A picture of at most 256 colours keeps one byte a pixel, with its colours in a table; every
// picture the game ships is one. It gets pixels of the game's format once it is drawn on.
QImage Compact(const QImage& image) {
  // An 8-bit file (every picture the game ships) already has a byte a pixel.
  if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel()) return image;
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height();
  ColourTable table;
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    int index = -1;
    QRgb last = 0;
    for (int x = 0; x < width; ++x) {
      if (index < 0 || in[x] != last) {  // runs of one colour are looked up once
        last = in[x];
        index = table.IndexOf(last);
        if (index < 0) return rgb;
      }
      out[x] = static_cast<uchar>(index);
    }
  }
  indexed.setColorTable(table.Colours());
  return indexed;
}

QImage DecodedPicture(const std::filesystem::path& file) {
  auto& [mutex, decoded] = Decoded();
  {
    std::lock_guard lock(mutex);
    if (auto it = decoded.find(file.native()); it != decoded.end()) return it->second;
  }
  std::string error;
  QImage image = ReadPictureFile(file, &error);
  if (image.isNull()) {
    LogWarning(LogCategory::Picture, "cannot load " + file.string() + ": " + error);
    return {};
  }
  image = Compact(image);
  std::lock_guard lock(mutex);
  decoded.emplace(file.native(), image);
  return image;
}

}  // namespace

// A copy holds the same QImage, which keeps the pixels shared until one side paints.
Picture::Picture() = default;
Picture::Picture(const Picture& other) : pixels_(other.pixels_ ? std::make_unique<Pixels>(*other.pixels_) : nullptr) {}
Picture::Picture(Picture&& other) noexcept = default;
Picture& Picture::operator=(const Picture& other) {
  if (this != &other) pixels_ = other.pixels_ ? std::make_unique<Pixels>(*other.pixels_) : nullptr;
  return *this;
}
Picture& Picture::operator=(Picture&& other) noexcept = default;
Picture::~Picture() = default;

Picture Picture::Blank(int width, int height) { return PictureOf(WhiteImage(width, height)); }

void Picture::ForgetFiles() {
  DecodedFiles& files = Decoded();
  std::lock_guard lock(files.mutex);
  files.images.clear();
}

Picture Picture::Load(const std::filesystem::path& file) {
  Picture picture;
  if (QImage image = DecodedPicture(file); !image.isNull()) picture.Own().image = image;
  return picture;
}

Picture::Pixels& Picture::Own() {
  if (!pixels_) pixels_ = std::make_unique<Pixels>();
  return *pixels_;
}

QImage& Picture::Canvas() {
  QImage& image = Own().image;
  if (!image.isNull() && image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}

bool Picture::IsNull() const { return ImageOf(*this).isNull(); }
// An image's key changes whenever its pixels are written.
bool Picture::SamePixels(const Picture& other) const { return ImageOf(*this).cacheKey() == ImageOf(other).cacheKey(); }
int Picture::Width() const { return ImageOf(*this).width(); }
int Picture::Height() const { return ImageOf(*this).height(); }

Color Picture::Pixel(int x, int y) const {
  const QImage& image = ImageOf(*this);
  return image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFF : cl::Black;
}

void Picture::Resize(int width, int height) {
  QImage& image = Own().image;
  if (!image.isNull() && image.width() == width && image.height() == height) return;
  QImage resized = WhiteImage(width, height);
  if (!image.isNull()) {
    QPainter p(&resized);
    p.drawImage(0, 0, image);
  }
  image = resized;
}

void Picture::FillRect(Rect r, Color pen, Color brush) {
  if (IsNull()) return;
  int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  if (rr - l <= 0 || b - t <= 0) return;
  QPainter p(&Canvas());
  p.fillRect(l, t, rr - l, b - t, ToQColor(brush));
  p.setPen(ToQColor(pen));
  p.drawRect(l, t, rr - l - 1, b - t - 1);
}

void Picture::CopyRect(Rect dst, const Picture& src, Rect s) {
  if (IsNull()) return;
  QImage source = ImageOf(src);  // a shared copy: src may be this picture
  if (source.isNull()) source = WhiteImage(s.right, s.bottom);
  QPainter p(&Canvas());
  p.drawImage(QRect(dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top), source,
              QRect(s.left, s.top, s.right - s.left, s.bottom - s.top));
}

namespace {

void DrawText(QImage& image, int x, int y, const std::string& sjis, const Font& f, const Color* cell) {
  LoadFaces();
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

void Picture::WriteText(int x, int y, const std::string& sjis, const Font& font) {
  if (!IsNull()) DrawText(Canvas(), x, y, sjis, font, nullptr);
}

void Picture::WriteTextOnCell(int x, int y, const std::string& sjis, const Font& font, Color cell) {
  if (!IsNull()) DrawText(Canvas(), x, y, sjis, font, &cell);
}

const QImage& ImageOf(const Picture& picture) {
  static const QImage none;
  return picture.pixels_ ? picture.pixels_->image : none;
}

QImage& EditImage(Picture& picture) { return picture.Canvas(); }

Picture PictureOf(const QImage& image) {
  Picture picture;
  picture.Own().image = image.convertToFormat(QImage::Format_RGB32);
  return picture;
}

}  // namespace sora
