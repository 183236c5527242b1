#pragma once
// The picture of an image control, with the canvas operations the game draws with. Copies
// share their pixels until one of them is drawn on, so a published frame costs no pixel copy.
#include <filesystem>
#include <memory>
#include <string>

#include "ui/paint.h"

class QImage;  // the toolkit's picture: only ui/picture_image.h shows it

namespace sora {

// A rectangle by its corners (left, top)–(right, bottom), right and bottom exclusive.
struct Rect {
  int left, top, right, bottom;
};

class Picture {
 public:
  Picture();  // no picture
  Picture(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(const Picture& other);
  Picture& operator=(Picture&& other) noexcept;
  ~Picture();

  // A white picture; sizes below 1 count as 1.
  static Picture Blank(int width, int height);
  // The picture of a BMP or PNG file; no picture when the file is missing or bad (logged).
  // A file is read once a run: changed on disk afterwards, it is not read again.
  static Picture Load(const std::filesystem::path& file);
  // Forgets every file read, so that the next Load reads them afresh (tests that write pictures).
  static void ForgetFiles();

  bool IsNull() const;
  // Neither was drawn on or given another picture since one was copied from the other.
  bool SamePixels(const Picture& other) const;
  int Width() const;  // 0 for no picture
  int Height() const;
  Color Pixel(int x, int y) const;  // black outside the picture

  // Resizes to width x height, keeping the pixels that still fit; the rest is white.
  void Resize(int width, int height);
  // Outline in the pen colour, inside in the brush colour; corners that crossed still count.
  void FillRect(Rect r, Color pen, Color brush);
  // Copies src's rectangle into dst, scaled when the sizes differ; no picture copies as white.
  void CopyRect(Rect dst, const Picture& src, Rect srcRect);
  // Writes CP932 text with its top left at (x, y) in the font's colour, over what is there.
  void WriteText(int x, int y, const std::string& sjis, const Font& font);
  // The same on a cell of the given colour, as wide and high as the text.
  void WriteTextOnCell(int x, int y, const std::string& sjis, const Font& font, Color cell);

 private:
  struct Pixels;
  Pixels& Own();     // the picture's own record, made when there is none yet
  QImage& Canvas();  // its pixels in the game's format, to draw on
  std::unique_ptr<Pixels> pixels_;

  friend const QImage& ImageOf(const Picture& picture);
  friend QImage& EditImage(Picture& picture);
  friend Picture PictureOf(const QImage& image);
};

}  // namespace sora
