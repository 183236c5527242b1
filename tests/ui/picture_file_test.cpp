// Picture files are decoded by their suffix; one that is not what its name says still loads.
#include <gtest/gtest.h>

#include <fstream>

#include "fixture.h"
#include "ui/picture_file.h"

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
    QImage read = ReadPictureFile(file, &error);
    ASSERT_FALSE(read.isNull()) << c.name << ": " << error;
    EXPECT_EQ(read.size(), QSize(3, 2)) << c.name;
    EXPECT_EQ(read.pixel(2, 1), qRgb(250, 0, 0)) << c.name;
    EXPECT_EQ(read.pixel(0, 0), qRgb(10, 200, 30)) << c.name;
  }
}

TEST(PictureFile, AFileThatIsNoPictureSaysWhy) {
  TempDir temp;
  std::ofstream(temp.path / "broken.bmp") << "BM not really a picture";
  std::string error;
  EXPECT_TRUE(ReadPictureFile(temp.path / "broken.bmp", &error).isNull());
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_TRUE(ReadPictureFile(temp.path / "missing.bmp", &error).isNull());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace sora::test
