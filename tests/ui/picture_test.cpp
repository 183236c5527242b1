// A picture as a value: copies keep their pixels while the original is drawn on, drawing on no
// picture does nothing, and the canvas operations reach exactly the pixels they name.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "fixture.h"
#include "platform/qt/picture_image.h"
#include "ui/picture.h"

namespace sora {
namespace {

Picture Filled(int w, int h, Color colour) {
  Picture p = Picture::Blank(w, h);
  p.FillRect({0, 0, w, h}, colour, colour);
  return p;
}

TEST(Picture, ACopyKeepsItsPixelsWhicheverSideIsDrawnOn) {
  Picture original = Filled(4, 4, cl::Red);
  Picture published = original;  // the view's copy
  original.FillRect({0, 0, 2, 2}, cl::Blue, cl::Blue);
  EXPECT_EQ(published.Pixel(0, 0), cl::Red);
  EXPECT_EQ(original.Pixel(0, 0), cl::Blue);

  Picture assigned;
  assigned = original;
  assigned.Resize(2, 2);
  EXPECT_EQ(original.Width(), 4);
  EXPECT_EQ(original.Pixel(3, 3), cl::Red);

  Picture moved = std::move(assigned);
  EXPECT_EQ(moved.Width(), 2);
  EXPECT_EQ(moved.Pixel(0, 0), cl::Blue);
}

// A file is read once a run; a picture later loaded from it shares those pixels.
TEST(Picture, AFileIsReadOnceARun) {
  test::TempDir dir;
  const std::filesystem::path file = dir.path / "one.bmp";
  auto write = [&](Color colour) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
  };
  write(cl::Red);
  const Picture first = Picture::Load(file);
  write(cl::Blue);
  const Picture second = Picture::Load(file);
  EXPECT_EQ(second.Pixel(0, 0), cl::Red) << "the file is not read again";
  EXPECT_TRUE(second.SamePixels(first));
  std::filesystem::remove(file);
  EXPECT_FALSE(Picture::Load(file).IsNull());
  Picture::ForgetFiles();
  EXPECT_TRUE(Picture::Load(file).IsNull()) << "forgotten, the file is looked for again";
}

// A file of at most 256 colours is kept at a byte a pixel; it reads, copies, scales and draws
// exactly as a picture of full pixels does, and drawing on one leaves the file's pixels alone.
TEST(Picture, AFileOfFewColoursKeepsABytePerPixelAndDrawsTheSame) {
  test::TempDir dir;
  // 21 pixels a row: each row of the file ends in a byte of padding.
  auto write = [&](const char* name, int colours) {
    QImage image(21, 15, QImage::Format_RGB32);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 21; ++x) {
        const int colour = (y * 21 + x) % colours;
        image.setPixel(x, y, qRgb(colour % 256, colour / 256, 200));
      }
    EXPECT_TRUE(image.save(QString::fromStdString((dir.path / name).string()), "BMP"));
    return image;
  };
  const QImage few = write("few.bmp", 256), many = write("many.bmp", 257);
  EXPECT_EQ(ImageOf(Picture::Load(dir.path / "few.bmp")).format(), QImage::Format_Indexed8);
  EXPECT_EQ(ImageOf(Picture::Load(dir.path / "many.bmp")).format(), QImage::Format_RGB32);

  for (const auto& [name, expected] : {std::pair{"few.bmp", few}, std::pair{"many.bmp", many}}) {
    const Picture loaded = Picture::Load(dir.path / name);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 21; ++x) ASSERT_EQ(loaded.Pixel(x, y), expected.pixel(x, y) & 0xFFFFFF) << name;
    // Copied whole, and scaled up, onto a canvas: the same pixels as from the full picture.
    const Picture full = PictureOf(expected);
    Picture straight = Picture::Blank(21, 15), fromFull = Picture::Blank(21, 15);
    straight.CopyRect({0, 0, 21, 15}, loaded, {0, 0, 21, 15});
    EXPECT_TRUE(ImageOf(straight) == expected) << name;
    Picture scaled = Picture::Blank(50, 40), scaledFull = Picture::Blank(50, 40);
    scaled.CopyRect({0, 0, 50, 40}, loaded, {3, 2, 13, 10});
    scaledFull.CopyRect({0, 0, 50, 40}, full, {3, 2, 13, 10});
    EXPECT_TRUE(ImageOf(scaled) == ImageOf(scaledFull)) << name;
    // Drawn on, the picture gets full pixels of its own; the file's stay as they were.
    Picture drawn = loaded;
    drawn.FillRect({0, 0, 2, 2}, cl::Red, cl::Red);
    EXPECT_EQ(ImageOf(drawn).format(), QImage::Format_RGB32) << name;
    EXPECT_EQ(drawn.Pixel(0, 0), cl::Red) << name;
    EXPECT_EQ(drawn.Pixel(19, 14), expected.pixel(19, 14) & 0xFFFFFF) << name;
    EXPECT_EQ(Picture::Load(dir.path / name).Pixel(0, 0), expected.pixel(0, 0) & 0xFFFFFF) << name;
  }
  Picture::ForgetFiles();
}

TEST(Picture, NoPictureHasNoSizeAndTakesNoDrawing) {
  Picture none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.Height(), 0);
  none.FillRect({0, 0, 5, 5}, cl::Red, cl::Red);
  none.CopyRect({0, 0, 5, 5}, Filled(5, 5, cl::Red), {0, 0, 5, 5});
  none.WriteText(0, 0, "A", Font{});
  EXPECT_TRUE(none.IsNull());
  EXPECT_TRUE(Picture::Load("no/such/picture.bmp").IsNull());
  // Resizing gives it a white picture.
  none.Resize(0, 3);
  EXPECT_EQ(none.Width(), 1);
  EXPECT_EQ(none.Height(), 3);
  EXPECT_EQ(none.Pixel(0, 2), cl::White);
}

TEST(Picture, CanvasOperationsReachTheirPixels) {
  Picture p = Picture::Blank(10, 10);
  // Crossed corners: the same rectangle, outlined in the pen colour.
  p.FillRect({8, 8, 2, 2}, cl::Blue, cl::Lime);
  EXPECT_EQ(p.Pixel(2, 2), cl::Blue);
  EXPECT_EQ(p.Pixel(7, 7), cl::Blue);
  EXPECT_EQ(p.Pixel(3, 3), cl::Lime);
  EXPECT_EQ(p.Pixel(8, 8), cl::White);
  EXPECT_EQ(p.Pixel(-1, 0), cl::Black) << "outside the picture";

  // A copy from the picture onto itself reads the pixels as they were; scaled 2:1 here.
  p.CopyRect({0, 0, 10, 10}, p, {0, 0, 5, 5});
  EXPECT_EQ(p.Pixel(8, 8), cl::Lime);   // from (4, 4), written over by then had it been read late
  EXPECT_EQ(p.Pixel(5, 5), cl::Blue);   // from (2, 2)
  EXPECT_EQ(p.Pixel(1, 1), cl::White);  // from (0, 0)

  // No picture copies as white.
  p.CopyRect({0, 0, 10, 10}, Picture(), {0, 0, 10, 10});
  EXPECT_EQ(p.Pixel(8, 8), cl::White);

  // Text over the picture in the font's colour; on a cell, the cell is filled first.
  const Font font{Face::Gothic, 9, false, false, cl::Maroon};
  p.WriteText(0, 0, "WW", font);
  int written = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) written += p.Pixel(x, y) == cl::Maroon;
  EXPECT_GT(written, 0);
  EXPECT_EQ(p.Pixel(9, 9), cl::White);
  p.WriteTextOnCell(0, 0, " ", font, cl::Red);
  EXPECT_EQ(p.Pixel(0, 0), cl::Red);
  EXPECT_EQ(p.Pixel(9, 9), cl::White);

  // Resizing keeps what still fits.
  p.Resize(20, 5);
  EXPECT_EQ(p.Pixel(0, 0), cl::Red);
  EXPECT_EQ(p.Pixel(15, 2), cl::White);
}

}  // namespace
}  // namespace sora

namespace sora {
namespace {

// The game's pictures are scaled by the game itself now, on every platform: each scaled copy the
// game makes (a 64-pixel picture grown into a battle quadrant step by step, a figure shown at
// 160) gives the pixels Qt's painter gave the desktop before.
TEST(Picture, ScaledCopiesGiveThePixelsQtsPainterGave) {
  QImage source(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) source.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  const Picture src = PictureOf(source);
  std::vector<Rect> targets;
  for (int x = 0; x < 50; x += 2) targets.push_back({x, x, 100 - x, 100 - x});
  targets.push_back({0, 0, 160, 160});
  targets.push_back({30, 60, 170, 200});
  targets.push_back({-7, 5, 30, 28});  // smaller, and partly off the canvas
  for (const Rect& d : targets) {
    Picture ours = Picture::Blank(200, 200);
    ours.CopyRect(d, src, {0, 0, 64, 64});
    QImage qt(200, 200, QImage::Format_RGB32);
    qt.fill(Qt::white);
    QPainter(&qt).drawImage(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top), source, QRect(0, 0, 64, 64));
    int differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) differ += ours.Pixel(x, y) != (qt.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differ, 0) << d.left << "," << d.top << "-" << d.right << "," << d.bottom;
  }
}

}  // namespace
}  // namespace sora
