#include "ui/picture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "core/log.h"
#include "core/path_text.h"
#include "ui/picture_file.h"

namespace sora {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::atomic<std::uint64_t> lastKey{0};
std::uint64_t NewKey() { return lastKey.fetch_add(1, std::memory_order_relaxed) + 1; }

std::atomic<decltype(PictureServices::writeText)> textWriter{nullptr};

Pixels White(int width, int height) {
  Pixels p;
  p.width = std::max(1, width);
  p.height = std::max(1, height);
  p.rgb.assign(static_cast<std::size_t>(p.width) * p.height, kOpaque | cl::White);
  return p;
}

// Full pixels of the same picture.
Pixels Full(const Pixels& from) {
  if (!from.Indexed()) return from;
  Pixels p;
  p.width = from.width;
  p.height = from.height;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.rgb[static_cast<std::size_t>(y) * p.width + x] =
          from.palette[from.indexes[static_cast<std::size_t>(y) * from.stride + x]];
  return p;
}

// The colours of a picture being made 8-bit, in the order first met: a small open-addressed table
// (a picture's pixels come a few hundred thousand at a time at start-up, and a general hash map
// costs several times the decoding).
class ColourTable {
 public:
  static constexpr std::size_t kMost = 256;
  // The colour's index, added if new; -1 once a colour beyond the 256th is met.
  int IndexOf(std::uint32_t colour) {
    for (std::uint32_t slot = Hash(colour);; slot = (slot + 1) % kSlots) {
      if (!used_[slot]) {
        if (colours_.size() == kMost) return -1;
        used_[slot] = true;
        keys_[slot] = colour;
        index_[slot] = static_cast<std::uint8_t>(colours_.size());
        colours_.push_back(colour);
        return index_[slot];
      }
      if (keys_[slot] == colour) return index_[slot];
    }
  }
  std::vector<std::uint32_t> Colours() && { return std::move(colours_); }

 private:
  static constexpr std::uint32_t kSlots = 1024;  // at most a quarter full
  static std::uint32_t Hash(std::uint32_t c) { return (c * 2654435761u) >> 22; }
  bool used_[kSlots] = {};
  std::uint32_t keys_[kSlots];
  std::uint8_t index_[kSlots];
  std::vector<std::uint32_t> colours_;
};

// Each picture file is decoded the first time it is loaded and kept for the rest of the run;
// every picture of it shares the pixels until one of them is drawn on. The game's pictures do
// not change while it runs, so the file is not looked at again (a missing or bad one is tried
// again each time, and warned about once).
struct DecodedFiles {
  std::mutex mutex;
  std::unordered_map<std::filesystem::path::string_type, Picture> pictures;  // by the native name
};
DecodedFiles& Decoded() {
  static DecodedFiles files;
  return files;
}

}  // namespace

Pixels Compact(Pixels full) {
  if (full.Indexed()) return full;
  ColourTable table;
  Pixels p;
  p.width = full.width;
  p.height = full.height;
  p.stride = (p.width + 3) / 4 * 4;
  p.indexes.assign(static_cast<std::size_t>(p.stride) * p.height, 0);
  for (int y = 0; y < p.height; ++y) {
    const std::uint32_t* in = full.rgb.data() + static_cast<std::size_t>(y) * full.width;
    std::uint8_t* out = p.indexes.data() + static_cast<std::size_t>(y) * p.stride;
    int index = -1;
    std::uint32_t last = 0;
    for (int x = 0; x < p.width; ++x) {
      if (index < 0 || in[x] != last) {  // runs of one colour are looked up once
        last = in[x];
        index = table.IndexOf(last);
        if (index < 0) return full;
      }
      out[x] = static_cast<std::uint8_t>(index);
    }
  }
  p.palette = std::move(table).Colours();
  return p;
}

void SetPictureServices(const PictureServices& services) {
  textWriter.store(services.writeText);
  SetPictureDecoder(services.decode);
}

Picture::Picture(Pixels pixels) : pixels_(std::make_shared<Shared>()) {
  static_cast<Pixels&>(*pixels_) = std::move(pixels);
  pixels_->key = NewKey();
}

Picture Picture::Blank(int width, int height) { return Picture(White(width, height)); }

Picture Picture::Of(Pixels pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) return {};
  return Picture(std::move(pixels));
}

void Picture::ForgetFiles() {
  DecodedFiles& files = Decoded();
  std::lock_guard lock(files.mutex);
  files.pictures.clear();
}

Picture Picture::Load(const std::filesystem::path& file) {
  auto& [mutex, decoded] = Decoded();
  {
    std::lock_guard lock(mutex);
    if (auto it = decoded.find(file.native()); it != decoded.end()) return it->second;
  }
  std::string error;
  std::optional<Pixels> pixels = ReadPictureFile(file, &error);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) {
    LogWarning(LogCategory::Picture, "cannot load " + Utf8Of(file) + ": " + error);
    return {};
  }
  Picture picture(Compact(std::move(*pixels)));
  std::lock_guard lock(mutex);
  decoded.emplace(file.native(), picture);
  return picture;
}

Picture::Shared& Picture::Canvas() {
  // Shared with a copy (a published frame, the file's own): this picture takes pixels of its own.
  if (pixels_.use_count() > 1 || pixels_->Indexed()) {
    auto own = std::make_shared<Shared>();
    static_cast<Pixels&>(*own) = Full(*pixels_);
    pixels_ = std::move(own);
  }
  pixels_->key = NewKey();
  return *pixels_;
}

Pixels* Picture::Edit() { return pixels_ ? &Canvas() : nullptr; }

Color Picture::Pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= pixels_->width || y >= pixels_->height) return cl::Black;
  return pixels_->At(x, y);
}

void Picture::Resize(int width, int height) {
  if (pixels_ && pixels_->width == width && pixels_->height == height) return;
  Pixels resized = White(width, height);
  if (pixels_) {
    for (int y = 0; y < std::min(resized.height, pixels_->height); ++y)
      for (int x = 0; x < std::min(resized.width, pixels_->width); ++x)
        resized.rgb[static_cast<std::size_t>(y) * resized.width + x] = kOpaque | pixels_->At(x, y);
  }
  *this = Picture(std::move(resized));
}

void Picture::FillRect(Rect r, Color pen, Color brush) {
  if (IsNull()) return;
  const int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  if (rr - l <= 0 || b - t <= 0) return;
  Shared& p = Canvas();
  for (int y = std::max(t, 0); y < std::min(b, p.height); ++y)
    for (int x = std::max(l, 0); x < std::min(rr, p.width); ++x) {
      const bool edge = x == l || x == rr - 1 || y == t || y == b - 1;
      p.rgb[static_cast<std::size_t>(y) * p.width + x] = kOpaque | (edge ? pen : brush);
    }
}

void Picture::CopyRect(Rect d, const Picture& src, Rect s) {
  if (IsNull()) return;
  const int dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // The source as it is now (src may be this picture); no picture reads as white.
  std::shared_ptr<const Pixels> from = src.pixels_;
  if (!from) from = std::make_shared<Pixels>(White(s.right, s.bottom));
  // Each target pixel takes the source pixel under its centre, stepping through the source in
  // 16.16 fixed point as the desktop's painter did (so its pictures keep their pixels): the step
  // is 65536 source pixels ÷ the scale, cut to a whole number.
  const auto step = [](int target, int source) {
    return static_cast<std::int64_t>(65536.0 / (static_cast<double>(target) / source));
  };
  const std::int64_t ix = step(dw, sw), iy = step(dh, sh);
  const auto along = [](int i, std::int64_t inc) { return static_cast<int>((i * inc + (inc + 1) / 2 - 1) >> 16); };
  Shared& p = Canvas();
  for (int y = std::max(d.top, 0); y < std::min(d.bottom, p.height); ++y) {
    const int sy = s.top + along(y - d.top, iy);
    if (sy < 0 || sy >= from->height) continue;
    for (int x = std::max(d.left, 0); x < std::min(d.right, p.width); ++x) {
      const int sx = s.left + along(x - d.left, ix);
      if (sx < 0 || sx >= from->width) continue;
      p.rgb[static_cast<std::size_t>(y) * p.width + x] = kOpaque | from->At(sx, sy);
    }
  }
}

void Picture::WriteText(int x, int y, const std::string& sjis, const Font& font) {
  if (auto write = textWriter.load(); write && !IsNull()) write(Canvas(), x, y, sjis, font, nullptr);
}

void Picture::WriteTextOnCell(int x, int y, const std::string& sjis, const Font& font, Color cell) {
  if (auto write = textWriter.load(); write && !IsNull()) write(Canvas(), x, y, sjis, font, &cell);
}

}  // namespace sora
