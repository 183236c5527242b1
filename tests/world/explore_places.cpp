// The world map: the places and their bosses, entering them, and the map's other buttons.
#include <set>

#include "explore_fixture.h"
#include "world/places.h"

namespace sora::test {
namespace {

// Clicks through the world map and the home figures and checks what entering a place leaves in the
// game state, which buttons the status refresh opens and which shop panels follow. The rows of
// kPlaceCases pair a control with the record expected after its click; their strings are UTF-8, so
// the game's Shift-JIS text is converted before comparing. Entering a place takes a random draw
// for the music, so the tests queue one and clear the queue where a click may not have used it.
// Places 2 to 12 are entered from map_box and 13 to 18 from my_box.
struct PlaceCase {
  i32 place;
  const char* control;  // what the player clicks
  const char* name;
  i32 depth, rank;
  const char* boss_name;
  const char* boss_sp_name;
  i32 lv, hp, mp, attr, job, sp;
  const char* words;
};

// clang-format off
const PlaceCase kPlaceCases[] = {
  {2, "map2", "愛の町", 30, 0, "聖戦士・祖国", "祖国", 10, 200, 10, 4, 6, 44, "君とは戦った事がある・・・・"},
  {3, "map3", "煌きロンド", 60, 1, "聖戦士・月光", "月光", 20, 400, 13, 3, 3, 55, "僕らはＭ様に仕える聖なる騎士・・・・"},
  {4, "map4", "眩惑セルバ", 40, 2, "聖戦士・滅びの人", "滅びの人", 30, 600, 20, 0, 11, 66, "真実はＭ様と共にだ。永遠に・・・・"},
  {5, "map5", "希望の丘", 50, 2, "聖戦士・魔王", "魔王", 40, 800, 24, 3, 13, 77, "俺はＭ様に救われた・・・・"},
  {6, "map6", "ﾋﾞｼﾞｮﾝｼﾃｨｰ", 40, 3, "聖戦士・別れの曲", "別れの曲", 50, 1000, 30, 2, 19, 99, "私の本当の姿は、今の姿ではない・・・・"},
  {7, "map7", "伝説地球塔", 50, 3, "メフィスト", "パイプ", 60, 2999, 40, 3, 20, 150, "この塔は永久に残る。そう、果てることなく・・・！"},
  {8, "map8", "地球塔地下", 199, 4, "ビンタ・キング", "Mの形見", 99, 9999, 999, 0, 24, 199, "宇宙の技、ビンタを極めろ！！"},
  {9, "map9", "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ1", 2, 4, "スターダスト", "ｵｸﾀﾋﾞｰ1", 100, 3000, 999, 1, 20, 199,
   "我が名はスターダスト、３３人いると言うのスペシャリストの１人なり"},
  {10, "map10", "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ2", 2, 4, "ｳﾞｧﾝﾊﾟｲｱ･ｳﾞﾗｯﾃﾞｨ･ｽﾀｰ", "ｵｸﾀﾋﾞｰ2", 150, 6000, 999, 2, 20, 199,
   "我が名はｳﾞｧﾝﾊﾟｲｱ･ｳﾞﾗｯﾃﾞｨ･ｽﾀｰ、３３人いると言うのスペシャリストの１人なり"},
  {11, "map11", "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ3", 2, 4, "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ", "ｵｸﾀﾋﾞｰ3", 200, 9000, 999, 3, 20, 199,
   "我が名はｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ、３３人いると言うのスペシャリストの１人なり"},
  {12, "map12", "幻の試合場・ｽﾍﾟｼｬﾘｽﾄ4", 2, 4, "スターダンス", "ｵｸﾀﾋﾞｰ4", 300, 15000, 999, 4, 20, 199,
   "我が名はスターダンス、３３人いると言うのスペシャリストの１人なり"},
  {13, "Image11", "ヂャウとの戦い", 2, 4, "ヂャウ最終形態", "ﾁﾞｬｳﾁﾞｬｳ", 150, 5000, 444, 4, 23, 99, "ヂャーヂャーヂャウヂャウ！！！"},
  {14, "Image12", "ビクトリーとの戦い", 2, 4, "ビクトリー", "ﾋﾞｸﾄﾘｰ", 200, 7777, 100, 1, 23, 150, "にゃあああーーーんんんん！！！！！"},
  {15, "Image13", "オーロラとの戦い", 2, 4, "オーロラ", "アサシン", 200, 5000, 300, 0, 16, 300, "俺たち兄妹をなめると恐いぜ？？？"},
  {16, "Image14", "ｵｸﾀﾋﾞｱﾝとの戦い", 2, 4, "ｵｸﾀﾋﾞｱﾝ", "愛する人", 400, 9999, 999, 4, 20, 300, "フフフ・・・・"},
  {17, "Image15", "Ｍとの戦い", 2, 4, "Ｍ", "悪魔のﾐｻｲﾙ", 999, 15000, 999, 0, 24, 300, "これがノーストリリアの力！！！！"},
  {18, "Image16", "ハジメロボットとの戦い", 2, 4, "ﾊｼﾞﾒﾛﾎﾞｯﾄ", "竹原剣", 9999, 99999, 9999, 1, 26, 500,
   "わおおおおおおおおおおおおおおお！！！"},
};
// clang-format on

using ExploreMap = ExploreTest;

TEST_F(ExploreMap, EveryPlaceFillsThePlaceRecordFromItsRow) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.place);
    const std::string control = c.control;
    if (c.place >= 13) {
      g.my.toy[static_cast<std::size_t>(c.place - 3)] = 1;  // figure 10 + j for place 13 + j
      ShowPanel("my_box");
    } else {
      ShowPanel("map_box");
    }
    ShowPanel(control);
    // A step other than 1, so the check on pos below shows that entering resets it.
    g.d.pos = 17;
    Draws({0});
    Click(control);
    EXPECT_EQ(g.d.place, c.place);
    EXPECT_EQ(g.d.pos, 1);
    EXPECT_EQ(SjisToUtf8(g.d.name), c.name);
    EXPECT_EQ(g.d.depth, c.depth);
    EXPECT_EQ(g.d.rank, c.rank);
    EXPECT_EQ(SjisToUtf8(g.d.boss_name), c.boss_name);
    EXPECT_EQ(SjisToUtf8(g.d.boss_sp_name), c.boss_sp_name);
    EXPECT_EQ(g.d.boss_lv, c.lv);
    EXPECT_EQ(g.d.boss_hp, c.hp);
    EXPECT_EQ(g.d.boss_mp, c.mp);
    EXPECT_EQ(g.d.boss_attr, c.attr);
    EXPECT_EQ(g.d.boss_job, c.job);
    EXPECT_EQ(g.d.boss_sp, c.sp);
    EXPECT_EQ(SjisToUtf8(g.d.words), c.words);
    EXPECT_EQ(Said().back(), std::string("････ソラは") + c.name + "に侵入した");
    EXPECT_FALSE(Showing("map_box"));
    EXPECT_FALSE(Showing("my_box"));
    EXPECT_TRUE(Showing("danjyon_box"));
    EXPECT_TRUE(Showing("d_state"));
  }
}

TEST_F(ExploreMap, EntryPlaysTheWalkAndOneOfTwoTunes) {
  ShowPanel("map_box");
  Draws({1});
  Click("map2");
  EXPECT_EQ(Lines("sound"), std::vector<std::string>{"walk.wav"});
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo2.mid"});
  host.ClearTranscript();
  Draws({0});
  EnterPlace(g, 2);
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo0.mid"});
}

TEST_F(ExploreMap, EntryMessageHasNoPauseAndKeepsTheTextSpeed) {
  g.my.wait = 700;
  const std::int64_t start = host.NowMs();
  Draws({0});
  EnterPlace(g, 3);
  // 26 frames of 1 ms, then the message typed two bytes a step with no hold afterwards.
  const std::size_t bytes = Sj("････ソラは煌きロンドに侵入した").size();
  // The line is 30 bytes in Shift-JIS: four half-width dots of one byte and thirteen characters of
  // two. That makes (30 + 1) / 2 = 15 typing steps, plus one, at 10 ms each; with the 26 frames
  // the total is 186 ms. Honouring the wait of 700 would overshoot it.
  EXPECT_EQ(host.NowMs() - start, 26 + 10 * static_cast<std::int64_t>((bytes + 1) / 2 + 1));
  EXPECT_EQ(g.my.wait, 700);
}

// Place 5 fills the record first. 19 has no row, so place and pos change while the name, depth and
// boss of place 5 stay, and whoever reads the record then sees the previous place. FindPlace is
// empty just outside both ends of the table.
TEST_F(ExploreMap, ANumberWithoutAPlaceKeepsTheLastDescription) {
  Draws({0});
  EnterPlace(g, 5);
  g.d.pos = 9;
  Draws({0});
  EnterPlace(g, 19);
  EXPECT_EQ(g.d.place, 19);
  EXPECT_EQ(g.d.pos, 1);
  EXPECT_EQ(SjisToUtf8(g.d.name), "希望の丘");
  EXPECT_EQ(g.d.depth, 50);
  EXPECT_EQ(g.d.boss_hp, 800);
  EXPECT_FALSE(FindPlace(1));
  EXPECT_FALSE(FindPlace(19));
}

// toy must be exactly 1 to enter; 0 and 2 leave the place and the panel alone. With j = 2 the
// chain is toy[12], Image13, place 15, so the three offsets have to move together.
TEST_F(ExploreMap, HomeFiguresAreFoughtOnlyWhenBoughtAndNotBeaten) {
  struct Case {
    u8 toy;
    bool enters;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    for (int j = 0; j <= 5; ++j) {
      SCOPED_TRACE(testing::Message() << "toy " << int(c.toy) << " figure " << 10 + j);
      const std::string picture = "Image" + std::to_string(11 + j);
      g.my.toy[static_cast<std::size_t>(10 + j)] = c.toy;
      ShowPanel("my_box");
      ShowPanel(picture);
      g.d.place = 0;
      Draws({0});
      Click(picture);
      EXPECT_EQ(g.d.place, c.enters ? 13 + j : 0);
      EXPECT_EQ(Showing("my_box"), !c.enters);
      // With toy 0 or 2 nothing is entered and the queued tune draw stays behind; a later round
      // would read it.
      g.rng.ClearQueue();
    }
  }
}

// Both buttons open the same star_box, resized: width 201 at left 156 for map0, width 549 at left
// 0 for map1. s_out has to move with it.
TEST_F(ExploreMap, StarShopOpensSmallOrFull) {
  ShowPanel("map_box");
  ShowPanel("map0");
  Click("map0");
  EXPECT_TRUE(Showing("star_box"));
  EXPECT_FALSE(Showing("map_box"));
  EXPECT_EQ(g.c("star_box").Width(), 201);
  EXPECT_EQ(g.c("star_box").Left(), 156);
  EXPECT_EQ(g.c("s_out").Left(), 124);

  // Closed first, so that finding it open again is owed to the map1 click.
  g.c("star_box").Hide();
  ShowPanel("map_box");
  ShowPanel("map1");
  Click("map1");
  EXPECT_TRUE(Showing("star_box"));
  EXPECT_FALSE(Showing("map_box"));
  EXPECT_EQ(g.c("star_box").Width(), 549);
  EXPECT_EQ(g.c("star_box").Left(), 0);
  EXPECT_EQ(g.c("s_out").Left(), 464);
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav", "1.wav"}));
}

TEST_F(ExploreMap, ShopButtonOpensTheShopMenu) {
  ShowPanel("map_box");
  Click("Button14");
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_FALSE(Showing("map_box"));
  EXPECT_EQ(Lines("sound"), std::vector<std::string>{"1.wav"});
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo_s4.mid"});
}

// Which place buttons the status refresh opens from the flags and the stars.
TEST_F(ExploreMap, MapButtonsOpenByFlagsAndStars) {
  // Flags 3 to 7 open the button of the same number. map0 takes flag 0, and map1 takes flag 0 with
  // 80 stars, while map8 looks at stars alone, from 60. Flags 9 and 12 do nothing by themselves;
  // beside flags 3 and 7 they open map9 and map12. The star counts 59 and 60, 79 and 80 pin the
  // limits from both sides.
  struct Case {
    std::vector<int> flags;
    i32 star;
    std::set<std::string> shown;  // besides map2, which is always there
  } cases[] = {
      {{}, 0, {}},
      {{3, 4, 5, 6, 7}, 0, {"map3", "map4", "map5", "map6", "map7"}},
      {{0}, 59, {"map0"}},
      {{0}, 79, {"map0", "map8"}},
      {{0}, 80, {"map0", "map1", "map8"}},
      {{}, 80, {"map8"}},
      {{}, 60, {"map8"}},
      {{}, 59, {}},
      {{9}, 0, {}},
      {{9, 3}, 0, {"map3", "map9"}},
      {{12}, 0, {}},
      {{12, 7}, 0, {"map7", "map12"}},
      {{10, 11}, 0, {"map10", "map11"}},
  };
  const char* all[] = {"map0", "map1", "map3", "map4",  "map5",  "map6",
                       "map7", "map8", "map9", "map10", "map11", "map12"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "star " << c.star << ", " << c.flags.size() << " flags");
    for (const char* b : all) g.c(b).Hide();
    g.my.flag = {};
    for (int f : c.flags) g.my.flag[static_cast<std::size_t>(f)] = 1;
    g.my.star = c.star;
    ShowPanel("map_box");
    // Nothing is clicked here; the wait gives the status refresh time to run.
    Wait(10);
    EXPECT_TRUE(Showing("map2"));
    for (const char* b : all) EXPECT_EQ(Showing(b), c.shown.count(b) == 1) << b;
  }
}

// A button opened later lies over the one in its spot, so the player reaches only the top one.
TEST_F(ExploreMap, LaterButtonsCoverTheOnesBeneath) {
  struct Pair {
    const char* beneath;
    const char* over;
    i32 place;  // what the top one enters, 0 for the star shop
  } pairs[] = {
      {"map0", "map1", 0}, {"map2", "map9", 9}, {"map3", "map10", 10}, {"map4", "map11", 11}, {"map5", "map12", 12}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.over);
    Ctl beneath = g.c(p.beneath), over = g.c(p.over);
    EXPECT_EQ(over.Left(), beneath.Left());
    EXPECT_EQ(over.Top(), beneath.Top());
    EXPECT_EQ(over.Width(), beneath.Width());
    EXPECT_EQ(over.Height(), beneath.Height());
    EXPECT_GT(over.id(), beneath.id());  // later in the window's order is drawn on top
    ShowPanel("map_box");
    ShowPanel(p.beneath);
    ShowPanel(p.over);
    // map1 leads to the star shop, which enters no place, so this draw can go unused. The clear at
    // the end of the round keeps it from the next pair.
    Draws({0});
    Click(p.over);
    if (p.place) {
      EXPECT_EQ(g.d.place, p.place);
    } else {
      // 549 is the width of the full shop; the one map0 opens is 201 wide, so the width tells
      // which of the two buttons acted.
      EXPECT_EQ(g.c("star_box").Width(), 549);
    }
    g.rng.ClearQueue();
  }
}

}  // namespace
}  // namespace sora::test
