// The ending: the two messages, the title music, one of four pictures with its caption, the
// star count, and the panel over everything.
#include "story/story.h"
#include "story_fixture.h"

namespace sora::test {
namespace {

const char* const kCaptions[4] = {
    "ソラミン・スターダンス： 　通称ルモと呼ばれた男。宇宙150億年周期を改定させた創世主スターダンスの末裔。「全生命は星となって昇れ」が遺言。",
    "スター・スターダンス：　 　ソラミン・スターダンスの父親であり、初代昇星士の肩書きを持つ。もはや宇宙に散らばる星士達の伝説となった男。",
    "ラアラ・スターダンス：　 　ソラミンとヂャウとの間にもうけられた娘。言い伝えによれば彼女を最後に星士達は忽然と世界から姿を消したと言うが。",
    "ビクトリードール：　　　 　宇宙猫ビクトリーが所持していた人形だが、ビクトリーより生命を吹き込まれ以後戦士となって多くの貴族達に仕えたと言う",
};
// The colour each ending's picture is painted in, and the one of the picture shown before.
const Color kPictureColors[4] = {cl::Red, cl::Lime, cl::Blue, cl::Yellow};
const Color kDesignColor = cl::Fuchsia;

class EndingTest : public StoryTest {
 protected:
  EndingTest() {
    // A game folder of our own, with one plain picture per ending.
    g.paths.gameDir = temp.path / "game";
    std::filesystem::create_directories(g.paths.gameDir / "cg");
    for (int k = 0; k < 4; ++k) Paint(g.paths.Cg("pic" + std::to_string(k) + ".bmp"), kPictureColors[k]);
    const auto design = temp.path / "design.bmp";
    Paint(design, kDesignColor);
    EXPECT_TRUE(g.c("end_cg2").LoadPicture(design));
    g.c("end_l").SetCaption(Sj(kCaptions[0]));
    g.my.bgm = 1;
  }

  static void Paint(const std::filesystem::path& file, Color c) {
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(c));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
  }

  Color Shown() { return g.c("end_cg2").get().picture.Pixel(5, 5); }
};

TEST_F(EndingTest, EachDrawShowsItsPictureAndCaption) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    host.ClearTranscript();
    Draws({k});
    ShowEnding(g);
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_EQ(Said(), (std::vector<std::string>{"この世界を統括した", "クリア！！！"}));
    EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo4.mid"});
    EXPECT_EQ(Shown(), kPictureColors[k]);
    EXPECT_EQ(Caption("end_l"), kCaptions[k]);
    EXPECT_TRUE(Showing("end_box"));
    EXPECT_TRUE(Showing("end_l"));
  }
  // The draw is one of exactly four.
  Draws({4});
  EXPECT_THROW(ShowEnding(g), RandomSource::ScriptedValueOutOfRange);
}

TEST_F(EndingTest, WithTheMusicOffTheEndingIsSilent) {
  g.my.bgm = 0;
  Draws({1});
  ShowEnding(g);
  EXPECT_TRUE(Lines("music").empty());
  EXPECT_EQ(Said().size(), 2u);
  EXPECT_TRUE(Showing("end_box"));
}

TEST_F(EndingTest, AMissingPictureKeepsThePictureAndCaptionShownBefore) {
  std::filesystem::remove(g.paths.Cg("pic2.bmp"));
  Draws({2});
  ShowEnding(g);
  EXPECT_EQ(Shown(), kDesignColor);
  EXPECT_EQ(Caption("end_l"), kCaptions[0]);
  EXPECT_TRUE(Showing("end_box"));
  EXPECT_EQ(Said().size(), 2u);

  Draws({1, 2});
  ShowEnding(g);
  ShowEnding(g);
  EXPECT_EQ(Shown(), kPictureColors[1]);
  EXPECT_EQ(Caption("end_l"), kCaptions[1]);
}

TEST_F(EndingTest, TheStarCountIsTheHerosAtMost9999) {
  const struct {
    i32 star;
    const char* shown;
  } cases[] = {
      {37, "37個の星が天へ昇った････"}, {9999, "9999個の星が天へ昇った････"}, {12345, "9999個の星が天へ昇った････"}};
  Draws({0});
  ShowEnding(g);
  for (const auto& c : cases) {
    g.my.star = c.star;
    Wait(10);
    EXPECT_EQ(Caption("star_cl"), c.shown);
  }
  EXPECT_TRUE(Showing("star_cl"));
  EXPECT_TRUE(Showing("end_cg"));
}

// The last boss beaten (here from the developer strip's "戦闘終了") leads to the ending, not the map.
TEST_F(EndingTest, BeatingTheBossOfPlace7ShowsTheEnding) {
  g.form.visibleHeight = 562;
  g.my.name = Sj("ルモ");
  g.my.lv = 10;
  g.d.place = 7;
  g.boss_fight = 1;
  Draws({3});
  Click("Button4");
  const std::vector<std::string> said = Said();
  ASSERT_GE(said.size(), 3u);
  EXPECT_EQ(said[said.size() - 3], "金塊3000円を発見した");
  EXPECT_EQ(said[said.size() - 2], "この世界を統括した");
  EXPECT_EQ(said.back(), "クリア！！！");
  EXPECT_TRUE(Showing("end_box"));
  EXPECT_EQ(Shown(), kPictureColors[3]);
  EXPECT_EQ(g.boss_fight, 1);
  EXPECT_FALSE(g.c("map_box").Visible());
}

}  // namespace
}  // namespace sora::test
