// Picture files are decoded by their suffix; one that is not what its name says still loads.
#include <gtest/gtest.h>

#include <QImageReader>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "platform/qt/picture_image.h"

namespace sora::test {
namespace {

QImage Sample() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  image.setPixel(2, 1, qRgb(250, 0, 0));
  return image;
}

TEST(PictureFile, ReadsByTheSuffixAndByTheContentsWhenTheNameIsWrong) {
  TempDir temp;
  struct Case {
    const char* name;
    const char* format;
  };
  for (Case c : {Case{"a.bmp", "BMP"}, Case{"b.png", "PNG"}, Case{"png-inside.bmp", "PNG"}, Case{"UPPER.BMP", "BMP"}}) {
    const auto file = temp.path / c.name;
    ASSERT_TRUE(Sample().save(QString::fromStdString(file.string()), c.format)) << c.name;
    std::string error;
    QImage read = ReadImageFile(file, &error);
    ASSERT_FALSE(read.isNull()) << c.name << ": " << error;
    EXPECT_EQ(read.size(), QSize(3, 2)) << c.name;
    EXPECT_EQ(read.pixel(2, 1), qRgb(250, 0, 0)) << c.name;
    EXPECT_EQ(read.pixel(0, 0), qRgb(10, 200, 30)) << c.name;
  }
}

// The game's own BMP reader against Qt's, on every picture the game ships (8 bits a pixel,
// bottom-up rows, each padded to four bytes), and on files of an odd width: a top-down one of 24
// bits a pixel and one of 8 with a palette of two colours.
TEST(PictureFile, ReadsEveryShippedPictureAsQtDoes) {
  int compared = 0;
  for (const char* folder : {"cg", "res"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SORA_TEST_GAME_DIR) / folder)) {
      if (entry.path().extension() != ".bmp") continue;
      const QImage ours = ReadImageFile(entry.path());
      QImage qt = QImageReader(QString::fromStdString(entry.path().string())).read();
      ASSERT_FALSE(ours.isNull()) << entry.path();
      EXPECT_EQ(ours.format(), QImage::Format_Indexed8) << entry.path();
      EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), qt.convertToFormat(QImage::Format_RGB32)) << entry.path();
      ++compared;
    }
  EXPECT_GT(compared, 50);

  TempDir temp;
  std::string bmp;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  // 3 × 2, top-down (negative height): row 0 is first in the file; each row padded to 12 bytes.
  bmp = "BM";
  put(54 + 24, 4), put(0, 4), put(54, 4);
  put(40, 4), put(3, 4), put(static_cast<std::uint32_t>(-2), 4), put(1, 2), put(24, 2), put(0, 4), put(24, 4);
  bmp += std::string(16, '\0');  // resolution and palette counts
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) bmp += {static_cast<char>(x), static_cast<char>(y * 100), static_cast<char>(200)};
    bmp += std::string(3, '\0');
  }
  std::ofstream(temp.path / "top-down.bmp", std::ios::binary) << bmp;
  const QImage read = ReadImageFile(temp.path / "top-down.bmp");
  ASSERT_EQ(read.size(), QSize(3, 2));
  EXPECT_EQ(read.pixel(2, 0), qRgb(200, 0, 2));
  EXPECT_EQ(read.pixel(1, 1), qRgb(200, 100, 1));

  // 3 × 2 at 8 bits, bottom-up: two colours in the palette, each row padded to 4 bytes.
  bmp = "BM";
  put(54 + 8 + 8, 4), put(0, 4), put(54 + 8, 4);
  put(40, 4), put(3, 4), put(2, 4), put(1, 2), put(8, 2), put(0, 4), put(8, 4);
  put(0, 4), put(0, 4), put(2, 4), put(0, 4);  // resolution; two colours
  put(0x0A141E, 4), put(0x00C8FA, 4);  // each blue, green, red and unused: red 10 green 20 blue 30, and 0 200 250
  bmp += std::string{1, 0, 0, 0};      // the lower row
  bmp += std::string{0, 1, 1, 0};      // the upper row
  std::ofstream(temp.path / "eight-bit.bmp", std::ios::binary) << bmp;
  const QImage eight = ReadImageFile(temp.path / "eight-bit.bmp");
  ASSERT_EQ(eight.size(), QSize(3, 2));
  EXPECT_EQ(eight.format(), QImage::Format_Indexed8);
  EXPECT_EQ(eight.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(eight.pixel(1, 0), qRgb(0, 200, 250));
  EXPECT_EQ(eight.pixel(0, 1), qRgb(0, 200, 250));
  EXPECT_EQ(eight.pixel(2, 1), qRgb(10, 20, 30));
}

TEST(PictureFile, AFileThatIsNoPictureSaysWhy) {
  TempDir temp;
  std::ofstream(temp.path / "broken.bmp") << "BM not really a picture";
  std::string error;
  EXPECT_TRUE(ReadImageFile(temp.path / "broken.bmp", &error).isNull());
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_TRUE(ReadImageFile(temp.path / "missing.bmp", &error).isNull());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace sora::test
