// What the battle picture shows after a defeat, a revival and a ghost's arrival, with the
// pictures present and missing. The game folder here is a temporary one holding only the
// pictures each test puts in it.
#include <QImage>
#include <filesystem>

#include "actions_fixture.h"
#include "platform/qt/picture_image.h"

namespace sora::test {
namespace {

class TechPictures : public ActionTest {
 protected:
  TechPictures() {
    g.paths.gameDir = temp.path / "game";
    std::filesystem::create_directories(g.paths.gameDir / "cg");
    Paint("cg", 200, 200, cl::Black);
  }

  // A plain picture file of one colour in the game's cg folder.
  void PictureFile(const std::string& file, Color c) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(c));
    ASSERT_TRUE(image.save(QString::fromStdString(g.paths.Cg(file).string()), "BMP"));
    Picture::ForgetFiles();
  }

  void Paint(const std::string& image, int w, int h, Color c) {
    Ctl ctl = g.c(image);
    ctl.SetPictureSize(w, h);
    ctl.SetPen(c);
    ctl.SetBrush(c);
    ctl.FillRect({0, 0, w, h});
  }

  // The colour cg shows at the centre of slot k's quadrant, and at a corner of it.
  QRgb Centre(int k) { return ImageOf(g.c("cg").get().picture).pixel((k - 1) % 2 * 100 + 50, (k - 1) / 2 * 100 + 50); }
  QRgb Corner(int k) { return ImageOf(g.c("cg").get().picture).pixel((k - 1) % 2 * 100 + 1, (k - 1) / 2 * 100 + 98); }
  static QRgb Rgb(Color c) { return QColor::fromRgb(c).rgb(); }
};

TEST_F(TechPictures, ADefeatedEnemyIsCoveredByTheDefeatPicture) {
  PictureFile("char-1.bmp", cl::Gray);
  Paint("bak5", 64, 64, cl::Lime);
  Foe(2, "ヒル", 0);
  Draws({0, 1});
  host.QueueAnswer(false);
  DefeatFallenEnemies(g);
  EXPECT_EQ(Centre(2), Rgb(cl::Gray));
  EXPECT_EQ(Corner(2), Rgb(cl::Gray));
  EXPECT_EQ(Centre(1), Rgb(cl::Black));
  EXPECT_EQ(Centre(4), Rgb(cl::Black));
}

TEST_F(TechPictures, WithoutTheDefeatPictureTheLastOneIsShown) {
  Paint("bak5", 64, 64, cl::Lime);
  Foe(3, "ユウ", -5);
  Draws({0, 1});
  host.QueueAnswer(false);
  DefeatFallenEnemies(g);
  EXPECT_EQ(Centre(3), Rgb(cl::Lime));
  EXPECT_EQ(Centre(2), Rgb(cl::Black));
}

TEST_F(TechPictures, TheClownDrawsARevivedEnemyWithItsOwnPicture) {
  Paint("bak2", 64, 64, cl::Teal);
  Foe(2, "ヒル", 0).state = kDead;
  g.cur_waza = 16;
  Draws({13});
  Dance(g, 10);
  EXPECT_EQ(Centre(2), Rgb(cl::Teal));
  EXPECT_EQ(Corner(2), Rgb(cl::Teal));
}

TEST_F(TechPictures, TheFallenAngelWaterDrawsARevivedEnemyWithItsOwnPicture) {
  Paint("bak2", 64, 64, cl::Olive);
  Foe(2, "ヒル", 0).state = kDead;
  Draws({0, 1});
  Act(4);
  EXPECT_EQ(Centre(2), Rgb(cl::Olive));
}

struct GhostCase {
  const char* what;
  bool ghost, fallback;
  Color shown;
};

TEST_F(TechPictures, AGhostComesWithItsPictureOrTheNamelessWarriorsOrTheSlotsLast) {
  // clang-format off
  const GhostCase cases[] = {
      {"its own picture", true, true, cl::Purple},
      {"the nameless warrior's", false, true, cl::Navy},
      {"the slot's last picture", false, false, cl::Maroon},
  };
  // clang-format on
  for (const GhostCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(g.paths.gameDir / "cg");
    Picture::ForgetFiles();
    std::filesystem::create_directories(g.paths.gameDir / "cg");
    if (c.ghost) PictureFile("ghost.bmp", cl::Purple);
    if (c.fallback) PictureFile("unit-1.bmp", cl::Navy);
    Paint("bak3", 64, 64, cl::Maroon);
    Paint("cg", 200, 200, cl::Black);
    Empty(3);
    E().mp = 20;
    Draws({0, 2, 1, 1, 1, 1});
    EXPECT_FALSE(Act(4));
    EXPECT_EQ(SjisToUtf8(g.enemy[3].name), "人魂");
    EXPECT_EQ(Centre(3), Rgb(c.shown));
    EXPECT_EQ(Centre(4), Rgb(cl::Black));
  }
}

}  // namespace
}  // namespace sora::test
