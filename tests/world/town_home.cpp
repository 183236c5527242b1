// The home: figures and the beaten mark, the plant by growth, the collection summary with its
// award and title, the descriptions under the pointer, and the way in and out.
#include "town_fixture.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;

// Tests write the hero's values straight into g.my, open the home, and then read back the summary,
// the pictures or the description. Nothing is reset between openings in one test, so a value set
// for one case stays until it is overwritten.
class TownHome : public TownTest {
 protected:
  TownHome() { ShowPanel("map_box"); }
  // Opening the home hides the map, so a loop that opens it again without leaving must bring the
  // map back first. After Button24 the map already shows and that step is skipped.
  void OpenHome() {
    if (!Showing("map_box")) ShowPanel("map_box");
    Click("Button23");
  }
  std::string Summary() { return Caption("state_my"); }
};

// The two numbers come from different sets. The total is the four named rows 3, 5, 7 and 9. The
// count is the seen rows 3, 5 and 600 plus the held row 7, so it reads 4/4 although row 9 was
// never seen.
TEST_F(TownHome, SummaryCountsEverySeenItemAgainstTheCatalogue) {
  for (i32 row : {3, 5, 7, 9}) SetItem(row, "品" + std::to_string(row), 0);
  g.my.seen[3] = g.my.seen[5] = 1;
  g.my.seen[600] = 1;  // seen once, though its row is empty now
  g.my.item[7] = 1;    // held: the list refresh marks it seen before the count
  g.my.lv = 700;
  g.my.star = 50;
  g.my.play_time = 12;
  OpenHome();
  EXPECT_EQ(Summary(),
            "アイテム取得\r達成率：4/4\r\r表彰台：【幻となった..】\r　　　　(Lv700達成)\r"
            "　称号：【探検家】\r　　　　(☆50達成)\r\rﾌﾟﾚｰ時間：12ｸﾞｰｸﾞｰ");
  // Opening the home writes the seen mark into g.my itself and does not merely count the held row.
  EXPECT_EQ(g.my.seen[7], 1);
}

TEST_F(TownHome, AwardByLevel) {
  // Pairs sit on both sides of the limits: 399 still has the Lv350 award and 599 the Lv400 one.
  // From 600 to 699 there is no award, and the next begins at 700.
  const std::pair<i32, const char*> cases[] = {
      {1, "なし"},
      {49, "なし"},
      {50, "【ｷｰﾎﾙﾀﾞｰ】\r　　　　(Lv50達成)"},
      {99, "【ｷｰﾎﾙﾀﾞｰ】\r　　　　(Lv50達成)"},
      {100, "【名前入り鉛筆】\r　　　　(Lv100達成)"},
      {150, "【くろい立て】\r　　　　(Lv150達成)"},
      {200, "【立派な彰状】\r　　　　(Lv200達成)"},
      {250, "【金トロフィー】\r　　　　(Lv250達成)"},
      {300, "【きみの銅像】\r　　　　(Lv300達成)"},
      {399, "【英雄の言い伝え】\r　　　　(Lv350達成)"},
      {400, "【星の名残..】\r　　　　(Lv400達成)"},
      {599, "【星の名残..】\r　　　　(Lv400達成)"},
      {600, "なし"},
      {650, "なし"},
      {699, "なし"},
      {700, "【幻となった..】\r　　　　(Lv700達成)"},
      {998, "【幻となった..】\r　　　　(Lv700達成)"},
      {999, "【さよなら！】\r　　　　(Lv999達成!!)"},
  };
  for (const auto& [lv, award] : cases) {
    SCOPED_TRACE(lv);
    g.my.lv = lv;
    OpenHome();
    // The label before and the title label after pin the match to the award line. Without them
    // "なし" could be found in the title line, which also says it at 0 stars.
    EXPECT_NE(Summary().find(std::string("表彰台：") + award + "\r　称号："), std::string::npos) << Summary();
  }
}

TEST_F(TownHome, TitleByStars) {
  // Unlike the awards, the titles have no gap: 3999 stars still carry the title of 3000.
  const std::pair<i32, const char*> cases[] = {
      {0, "なし"},
      {49, "なし"},
      {50, "【探検家】\r　　　　(☆50達成)"},
      {100, "【コレクター】\r　　　　(☆100達成)"},
      {499, "【コレクター】\r　　　　(☆100達成)"},
      {500, "【マニアック】\r　　　　(☆500達成)"},
      {1000, "【星士】\r　　　　(☆1000達成)"},
      {2000, "【ｽﾍﾟｼｬﾘｽﾄ】\r　　　　(☆2000達成)"},
      {3999, "【ミサイリスト】\r　　　　(☆3000達成)"},
      {4000, "【天帝】\r　　　　(☆4000達成)"},
      {5000, "【幻の創世として..】\r　　　　(☆5000以上達成)"},
      {7000, "【過去のこと..】\r　　　　(☆7000以上達成)"},
      {9998, "【過去のこと..】\r　　　　(☆7000以上達成)"},
      {9999, "【さよなら！】\r　　　　(☆9999達成!!)"},
  };
  for (const auto& [star, title] : cases) {
    SCOPED_TRACE(star);
    g.my.star = star;
    OpenHome();
    EXPECT_NE(Summary().find(std::string("　称号：") + title + "\r\rﾌﾟﾚｰ時間："), std::string::npos) << Summary();
  }
}

TEST_F(TownHome, PlantPictureByGrowth) {
  UseOwnGameFolder();
  // The red value names the file that was loaded: hana3.bmp is filled with 90, hana7.bmp with 210.
  for (int n = 1; n <= 7; ++n) WritePicture("hana" + std::to_string(n) + ".bmp", qRgb(30 * n, 0, 0));
  // Growth goes up one picture per five points, so 10 gives picture 3 and 29 gives 6. From 30 on
  // it is picture 7, and so it is for -1.
  const std::pair<i32, int> cases[] = {{0, 1},  {4, 1},  {5, 2},  {9, 2},  {10, 3}, {15, 4},
                                       {20, 5}, {25, 6}, {29, 6}, {30, 7}, {31, 7}, {-1, 7}};
  for (const auto& [plant, picture] : cases) {
    SCOPED_TRACE(plant);
    g.my.plant = plant;
    OpenHome();
    // qRgb sets an opaque alpha byte, which the mask removes before comparing.
    EXPECT_EQ(Pixel("hana"), qRgb(30 * picture, 0, 0) & 0xFFFFFF);
  }
  // A picture that cannot be read gives way to the first one.
  RemovePicture("hana3.bmp");
  // Growth 12 needs the removed hana3.bmp. The loop ended on picture 7, so a red of 30 shows that
  // hana1.bmp was loaded and not that the old picture stayed.
  g.my.plant = 12;
  OpenHome();
  EXPECT_EQ(Pixel("hana"), qRgb(30, 0, 0) & 0xFFFFFF);
}

TEST_F(TownHome, BoughtFiguresStandAndFoughtOnesCarryTheBeatenMark) {
  // The mark is red and the figures blue, so one pixel tells whether the mark was drawn over a
  // figure.
  Ctl mark = g.c("bak5");
  mark.SetPictureSize(64, 64);
  mark.SetPen(cl::Red), mark.SetBrush(cl::Red), mark.FillRect({0, 0, 64, 64});
  for (const char* picture : {"Image11", "Image13"}) {
    Ctl p = g.c(picture);
    p.SetPictureSize(64, 64);
    p.SetPen(cl::Blue), p.SetBrush(cl::Blue), p.FillRect({0, 0, 64, 64});
  }
  // Slot n belongs to picture n + 1, so toy[12] is Image13. A value of 1 is bought and 2 is fought
  // and won.
  g.my.toy[0] = 1;
  g.my.toy[3] = 2;  // a toy-shop figure only stands when bought
  g.my.toy[10] = 1;
  g.my.toy[12] = 2;
  OpenHome();
  const std::pair<const char*, bool> shown[] = {{"Image1", true},  {"Image2", false},  {"Image4", false},
                                                {"Image11", true}, {"Image12", false}, {"Image13", true},
                                                {"Image16", false}};
  for (const auto& [picture, visible] : shown) EXPECT_EQ(Showing(picture), visible) << picture;
  EXPECT_EQ(Pixel("Image11"), cl::Blue);
  EXPECT_EQ(Pixel("Image13"), cl::Red);
  EXPECT_EQ(Pixel("Image13", 63, 63), cl::Red);

  // A figure once shown stays shown for the rest of the run.
  Click("Button24");
  g.my.toy[0] = 0;
  OpenHome();
  EXPECT_TRUE(Showing("Image1"));
}

TEST_F(TownHome, DescriptionsFollowThePointer) {
  // The form binds the pictures to the handlers in its own order; each picture tells its own figure.
  const std::pair<const char*, const char*> figures[] = {
      {"Image1", "グーグー\r月に"},
      {"Image2", "ビジョン\r宇宙創世時代"},
      {"Image3", "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ\r宇宙に"},
      {"Image4", "マクベス\r"},
      {"Image5", "オクタビアン\r"},
      {"Image6", "ﾊｼﾞﾒﾛﾎﾞｯﾄ血しぶきver.\r"},
      {"Image7", "イチゴ\rイチゴがだいすきな女の子？"},
      {"Image8", "ハリー中尉\r"},
      {"Image9", "ｵｸﾀﾋﾞｱﾝ女王ver.\r"},
      {"Image10", "ロラン\r"},
      {"Image11", "ヂャウ最終形態バージョン\r"},
      {"Image12", "ビクトリー変色前バージョン\r"},
      {"Image13", "オーロラ\r宇宙創世時代"},
      {"Image14", "ｵｸﾀﾋﾞｱﾝ若き日ver.\r"},
      {"Image15", "Ｍ・機械人間ver.\r"},
      {"Image16", "ﾊｼﾞﾒﾛﾎﾞｯﾄﾉｰﾏﾙver.\r？？？？？？？？？？"},
  };
  g.my.toy.fill(1);
  OpenHome();
  // The dots stand only until the pointer first moves; leaving a figure for the panel empties the
  // text and does not bring them back.
  EXPECT_EQ(Caption("f_moji"), "・・・・・");
  for (const auto& [picture, text] : figures) {
    Move(picture);
    EXPECT_TRUE(Caption("f_moji").starts_with(text)) << picture << ": " << Caption("f_moji");
  }
  Move("my_box");
  EXPECT_EQ(Caption("f_moji"), "");
}

TEST_F(TownHome, InAndOutWithTheirMusic) {
  OpenHome();
  EXPECT_TRUE(Showing("my_box"));
  EXPECT_FALSE(Showing("map_box"));
  Click("Button24");
  EXPECT_FALSE(Showing("my_box"));
  EXPECT_TRUE(Showing("map_box"));
  // Both lists hold just the two clicks, in order: the home's music on the way in, the map's on
  // the way out.
  EXPECT_EQ(Lines("sound"), (Strings{"1.wav", "1.wav"}));
  EXPECT_EQ(Lines("music"), (Strings{"lumo1.mid", "lumo5.mid"}));
}

}  // namespace
}  // namespace sora::test
