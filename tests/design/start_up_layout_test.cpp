// What start-up does to the window: the panels moved to their places of use, the figure strip
// cut into the home's pictures, the marks parked, the window cut to its visible rows and the
// title music asked for.
#include <gtest/gtest.h>

#include <QImage>

#include "core/save_file.h"
#include "fixture.h"
#include "platform/qt/picture_image.h"
#include "ui/design.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

// The cell colour of figure k (0..9) in the test's f.bmp.
QRgb Cell(int k) { return qRgb(20 * k + 10, 200 - 15 * k, 7 * k); }

class StartUpLayout : public ::testing::Test {
 protected:
  StartUpLayout() {
    std::filesystem::create_directories(folder.path / "cg");
    std::filesystem::copy(std::filesystem::path(SORA_TEST_GAME_DIR) / "dat", folder.path / "dat",
                          std::filesystem::copy_options::recursive);
    for (const char* name : {"map.bmp", "unit19.bmp", "char-1.bmp", "s.bmp", "jau.bmp", "room.bmp", "boss13.bmp",
                             "boss14.bmp", "boss15.bmp", "boss16.bmp", "boss17.bmp", "boss18.bmp", "title.bmp"}) {
      QImage image(64, 64, QImage::Format_RGB32);
      image.fill(qRgb(1, 2, 3));
      image.save(QString::fromStdString((folder.path / "cg" / name).string()), "BMP");
    }
    // Ten 64-pixel figures side by side, each its own colour.
    QImage strip(640, 64, QImage::Format_RGB32);
    for (int k = 0; k < 10; ++k)
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) strip.setPixel(64 * k + x, y, Cell(k));
    strip.save(QString::fromStdString((folder.path / "cg" / "f.bmp").string()), "BMP");
  }
  std::unique_ptr<Game> Start(int bgm) {
    tmy hero;
    EXPECT_FALSE(LoadSave(folder.path / "dat" / "my.dat", hero));
    hero.bgm = static_cast<u8>(bgm);
    EXPECT_FALSE(WriteSave(save.path / "my.dat", hero));
    host.KeepTranscript();
    auto g = std::make_unique<Game>(host, Paths{folder.path, save.path / "my.dat"});
    RegisterAllHandlers(*g);
    FormCreate(*g, StartOptions{1});
    return g;
  }
  TempDir folder, save;
  HeadlessHost host;
};

TEST_F(StartUpLayout, PanelsMoveToTheirPlacesOfUse) {
  auto g = Start(1);
  struct Place {
    const char* panel;
    int left, top;
  };
  const Place places[] = {{"end_box", 0, 0},
                          {"help_box", 0, 0},
                          {"item_box", 360, 0},
                          {"star_box", 0, 0},
                          {"yado_box", 156, 0},
                          {"dougu_box", 156, 0},
                          {"card_box", 156, 0},
                          {"ken_box", 156, 0},
                          {"start_box", 0, 0},
                          {"open_box", 0, 0},
                          {"toy_box", 156, 0},
                          {"my_box", 156, 0},
                          // Panels without a move keep their designed place.
                          {"about_box", 552, 216},
                          {"w_box", 552, 0},
                          {"p_box", 0, 0},
                          {"map_box", 360, 52},
                          {"shop_box", 552, 0}};
  for (const Place& p : places) {
    EXPECT_EQ(g->c(p.panel).Left(), p.left) << p.panel;
    EXPECT_EQ(g->c(p.panel).Top(), p.top) << p.panel;
  }
  // The start panel covers the visible window; nothing below it can be seen.
  EXPECT_TRUE(g->c("start_box").Showing());
  EXPECT_EQ(g->form.visibleHeight, 378);
  for (const char* name : {"mark", "mark2"}) {
    EXPECT_EQ(g->c(name).Left(), -100) << name;
    EXPECT_EQ(g->c(name).Top(), -100) << name;
  }
}

TEST_F(StartUpLayout, TheFigureStripIsCutIntoTheTenHomePictures) {
  auto g = Start(1);
  for (int k = 1; k <= 10; ++k) {
    const QImage& picture = ImageOf(g->c("Image" + std::to_string(k)).get().picture);
    ASSERT_FALSE(picture.isNull()) << k;
    EXPECT_EQ(picture.pixel(0, 0), Cell(k - 1)) << "Image" << k;
    EXPECT_EQ(picture.pixel(63, 63), Cell(k - 1)) << "Image" << k;
  }
}

TEST_F(StartUpLayout, TheTitleMusicPlaysOnlyWithTheMusicSwitchOn) {
  Start(1);
  std::vector<std::string> music;
  for (const std::string& line : host.Transcript())
    if (line.starts_with("music ")) music.push_back(line);
  EXPECT_EQ(music, std::vector<std::string>{"music claping.mid"});

  host.ClearTranscript();
  Start(0);
  for (const std::string& line : host.Transcript()) EXPECT_FALSE(line.starts_with("music ")) << line;
}

}  // namespace
}  // namespace sora::test
