#include "ui/control.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/log.h"
#include "core/text.h"
#include "ui/picture_file.h"

namespace sora {

namespace {
QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
}  // namespace

void Ctl::SetVisible(bool v) {
  if (get().visible != v) edit().visible = v;
}

void Ctl::SetCaption(const std::string& sjis) {
  if (get().caption != sjis) edit().caption = sjis;
}

void Ctl::SetFontColor(Color c) {
  if (get().font.color != c) edit().font.color = c;
}

void Ctl::SetColor(Color c) {
  if (get().color != c) edit().color = c;
}

void Ctl::SetTransparent(bool t) {
  if (get().transparent != t) edit().transparent = t;
}

void Ctl::SetBounds(int left, int top, int width, int height) {
  const Control& c = get();
  if (c.left == left && c.top == top && c.width == width && c.height == height) return;
  Control& e = edit();
  e.left = left, e.top = top, e.width = width, e.height = height;
}

namespace {

// Each picture file is decoded once while it stays the same; every image showing it shares the
// pixels until one of them is drawn on.
QImage DecodedPicture(const std::filesystem::path& file) {
  struct Decoded {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    QImage image;
  };
  static std::mutex mutex;
  static std::unordered_map<std::string, Decoded> decoded;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec) {
    std::lock_guard lock(mutex);
    auto it = decoded.find(file.string());
    if (it != decoded.end() && it->second.written == written && it->second.size == size) return it->second.image;
  }
  std::string error;
  QImage image = ReadPictureFile(file, &error);
  if (image.isNull()) {
    LogWarning(LogCategory::Picture, "cannot load " + file.string() + ": " + error);
    return {};
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  if (!ec) {
    std::lock_guard lock(mutex);
    decoded[file.string()] = Decoded{written, size, image};
  }
  return image;
}

}  // namespace

bool Ctl::LoadPicture(const std::filesystem::path& file) {
  QImage image = DecodedPicture(file);
  if (image.isNull()) return false;
  edit().picture = image;
  return true;
}

void Ctl::ClearPicture() { edit().picture = QImage(); }

void Ctl::EnsureCanvas() {
  // Drawing on an image without a picture gives it a blank one of the control's size.
  Control& c = edit();
  if (c.picture.isNull()) {
    c.picture = QImage(std::max(1, c.width), std::max(1, c.height), QImage::Format_RGB32);
    c.picture.fill(Qt::white);
  }
}

void Ctl::SetPictureSize(int w, int h) {
  EnsureCanvas();
  Control& c = edit();
  if (c.picture.width() == w && c.picture.height() == h) return;
  QImage resized(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  resized.fill(Qt::white);
  QPainter p(&resized);
  p.drawImage(0, 0, c.picture);
  p.end();
  c.picture = resized;
}

void Ctl::SetPen(Color c) {
  if (get().pen != c) edit().pen = c;
}
void Ctl::SetBrush(Color c) {
  if (get().brush != c) edit().brush = c;
}
void Ctl::SetCanvasFont(const Font& f) {
  if (!(get().canvasFont == f)) edit().canvasFont = f;
}

QImage& Ctl::Picture() {
  EnsureCanvas();
  return edit().picture;
}

void Ctl::FillRect(Rect r) {
  if (!form_->DrawsPictures()) return;
  EnsureCanvas();
  Control& c = edit();
  // Corners that have crossed still cover the rectangle between them.
  int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  if (rr - l <= 0 || b - t <= 0) return;
  QPainter p(&c.picture);
  p.fillRect(l, t, rr - l, b - t, ToQColor(c.brush));
  p.setPen(ToQColor(c.pen));
  p.drawRect(l, t, rr - l - 1, b - t - 1);
}

void Ctl::CopyRect(Rect dst, const Ctl& src, Rect s) {
  if (!form_->DrawsPictures()) return;
  QImage source = src.get().picture;  // a shared copy: src may be this control
  EnsureCanvas();
  if (source.isNull()) {
    // An empty picture copies as blank pixels.
    source = QImage(std::max(1, s.right), std::max(1, s.bottom), QImage::Format_RGB32);
    source.fill(Qt::white);
  }
  QPainter p(&edit().picture);
  p.drawImage(QRect(dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top), source,
              QRect(s.left, s.top, s.right - s.left, s.bottom - s.top));
}

void Ctl::TextOut(int x, int y, const std::string& sjis) { DrawText(x, y, sjis, true); }
void Ctl::TextOver(int x, int y, const std::string& sjis) { DrawText(x, y, sjis, false); }

void Ctl::DrawText(int x, int y, const std::string& sjis, bool cell) {
  if (!form_->DrawsPictures()) return;
  EnsureCanvas();
  Control& c = edit();
  QPainter p(&c.picture);
  QFont font(FontFamily(c.canvasFont.face));
  font.setPixelSize(c.canvasFont.px);
  font.setBold(c.canvasFont.bold);
  font.setItalic(c.canvasFont.italic);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  QString text = QString::fromStdString(SjisToUtf8(sjis));
  QFontMetrics m(font);
  QRect box(x, y, m.horizontalAdvance(text), m.height());
  if (cell) p.fillRect(box, ToQColor(c.brush));
  p.setPen(ToQColor(c.canvasFont.color));
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

void Ctl::SetMax(int v) {
  if (get().maxValue != v) edit().maxValue = v;
}
void Ctl::SetProgress(int v) {
  if (get().value != v) edit().value = v;
}
void Ctl::SetBarColor(Color c) {
  if (get().barColor != c) edit().barColor = c;
}

void Ctl::SetPosition(int v) {
  v = std::clamp(v, 0, get().maxValue);
  if (get().value != v) edit().value = v;
}

void Ctl::ClearItems() {
  if (get().items.empty() && get().itemIndex == -1) return;
  Control& c = edit();
  c.items.clear();
  c.itemIndex = -1;
}
void Ctl::AddItem(const std::string& sjis) { edit().items.push_back(sjis); }
void Ctl::SetItemIndex(int i) {
  if (i < -1 || i >= ItemCount()) i = -1;
  if (get().itemIndex != i) edit().itemIndex = i;
}

}  // namespace sora
