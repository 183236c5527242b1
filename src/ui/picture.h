#pragma once
// The picture of an image control, with the canvas operations the game draws with, in plain
// pixels of its own: the same pixels on every platform. Copies share their pixels until one of
// them is drawn on, so a published frame costs no pixel copy. Text is drawn by the platform's
// faces (SetPictureText), since only the platform has the game's fonts rasterised.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/paint.h"

namespace sora {

// A rectangle by its corners (left, top)–(right, bottom), right and bottom exclusive.
struct Rect {
  int left, top, right, bottom;
};

// Pixels as the platforms take them. Full pixels are 32-bit 0xFFRRGGBB, row after row; a picture
// of at most 256 colours (every picture the game ships) keeps a byte a pixel instead, in rows of
// `stride` bytes, with its colours in `palette`, until something draws on it.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;      // full pixels; empty when indexed
  std::vector<std::uint8_t> indexes;   // a byte a pixel, rows of stride bytes
  int stride = 0;                      // bytes a row of indexes (a multiple of four)
  std::vector<std::uint32_t> palette;  // 0xFFRRGGBB for each index
  bool Indexed() const { return rgb.empty(); }
  Color At(int x, int y) const {  // inside the picture only
    return (Indexed() ? palette[indexes[static_cast<std::size_t>(y) * stride + x]]
                      : rgb[static_cast<std::size_t>(y) * width + x]) &
           0xFFFFFF;
  }
};

class Picture {
 public:
  Picture() = default;  // no picture

  // A white picture; sizes below 1 count as 1.
  static Picture Blank(int width, int height);
  // A picture of these pixels (a size of 0 is no picture).
  static Picture Of(Pixels pixels);
  // The picture of a BMP file (any other kind through the platform's decoder); no picture when
  // the file is missing or bad (logged). A file is read once a run: changed on disk afterwards,
  // it is not read again.
  static Picture Load(const std::filesystem::path& file);
  // Forgets every file read, so that the next Load reads them afresh (tests that write pictures).
  static void ForgetFiles();

  bool IsNull() const { return !pixels_; }
  // Neither was drawn on or given another picture since one was copied from the other.
  bool SamePixels(const Picture& other) const { return Key() == other.Key(); }
  // A number that changes whenever the pixels change (0 for no picture): what a view caches by.
  std::uint64_t Key() const { return pixels_ ? pixels_->key : 0; }
  int Width() const { return pixels_ ? pixels_->width : 0; }
  int Height() const { return pixels_ ? pixels_->height : 0; }
  Color Pixel(int x, int y) const;  // black outside the picture
  // The pixels to paint or read; null for no picture. Valid until the picture is next changed.
  const Pixels* View() const { return pixels_.get(); }
  // The pixels, shared with whoever holds them for as long as they hold them.
  std::shared_ptr<const Pixels> Share() const { return pixels_; }
  // Full pixels of its own to draw on (a no picture stays none: null).
  Pixels* Edit();

  // Resizes to width x height, keeping the pixels that still fit; the rest is white.
  void Resize(int width, int height);
  // Outline in the pen colour, inside in the brush colour; corners that crossed still count.
  void FillRect(Rect r, Color pen, Color brush);
  // Copies src's rectangle into dst, scaled when the sizes differ (each pixel takes the source
  // pixel under its centre); no picture copies as white.
  void CopyRect(Rect dst, const Picture& src, Rect srcRect);
  // Writes CP932 text with its top left at (x, y) in the font's colour, over what is there.
  void WriteText(int x, int y, const std::string& sjis, const Font& font);
  // The same on a cell of the given colour, as wide and high as the text.
  void WriteTextOnCell(int x, int y, const std::string& sjis, const Font& font, Color cell);

 private:
  struct Shared : Pixels {
    std::uint64_t key = 0;
  };
  explicit Picture(Pixels pixels);
  Shared& Canvas();  // full pixels of its own, with a new key
  std::shared_ptr<Shared> pixels_;
};

// What a platform gives pictures: text in the game's faces, and files other than the BMPs the
// game ships. Without them, text is not drawn (a host that shows nothing) and only BMPs load.
struct PictureServices {
  // Draws CP932 text on full pixels, on a cell of its own first when cell is given.
  void (*writeText)(Pixels& canvas, int x, int y, const std::string& sjis, const Font& font,
                    const Color* cell) = nullptr;
  // Decodes a file's bytes; nullopt with *error set when it cannot.
  std::optional<Pixels> (*decode)(std::string_view bytes, const std::filesystem::path& file,
                                  std::string* error) = nullptr;
};
void SetPictureServices(const PictureServices& services);

// At most 256 colours: the same picture at a byte a pixel; more: the pixels as they are.
Pixels Compact(Pixels full);

}  // namespace sora
