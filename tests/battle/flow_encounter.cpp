// Encounters: the number of enemies, how each is made, their pictures, the boss and who moves first.
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/names.h"
#include "flow_support.h"
#include "platform/qt/picture_image.h"

namespace sora::test {
namespace {

using FlowEncounter = FlowTest;

// The draws that make one enemy of an ordinary encounter, in the order they are drawn.
std::vector<i32> Enemy(i32 lvDraw, i32 nameRow, i32 hpDraw, i32 mpDraw, i32 jobDraw, i32 attr, i32 spDraw) {
  // The third number chooses between a table name and syllables; 0 takes the table, so the name
  // comes from row nameRow. The order has to match the order in which the battle code asks, since
  // the queue does not know what a number is for.
  std::vector<i32> d = {lvDraw, nameRow, 0, hpDraw, mpDraw};
  if (jobDraw >= 0) d.push_back(jobDraw);  // no draw when the kind's range is empty
  d.push_back(attr);
  d.push_back(spDraw);
  return d;
}

void Queue(Game& g, const std::vector<i32>& draws) {
  for (i32 v : draws) g.rng.Queue(v);
}

// The row is drawn first even when it goes unused. A second draw of 1 builds the name from four
// further draws, while 0 and 2 return the table's row. In {7, 1, 41, 92, 3, 95} the draws 41 and 3
// give ガ and エ, and 92 and 95 add nothing.
TEST_F(FlowEncounter, MakeNameFromTheTableOrFromSyllables) {
  g.tables.name[7] = Sj("ポチ");
  struct Case {
    std::vector<i32> draws;
    const char* name;
  } cases[] = {
      {{7, 0}, "ポチ"},
      {{7, 2}, "ポチ"},
      {{7, 1, 0, 65, 66, 91}, "アポﾁｬﾐｰ"},  // first, last full-width, first and last half-width pairs
      {{7, 1, 41, 92, 3, 95}, "ガエ"},      // draws past the list add nothing
      {{7, 1, 92, 93, 94, 95}, ""},
  };
  for (const Case& c : cases) {
    Queue(g, c.draws);
    EXPECT_EQ(SjisToUtf8(MakeName(g)), c.name);
    // An empty queue shows that a table name took two draws and a syllable name six, empty parts
    // included.
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

struct CountCase {
  i32 place;
  i32 draw;
  i32 count;
};

class FlowEncounterCount : public FlowTest, public ::testing::WithParamInterface<CountCase> {};

// An enemy here takes eight draws, so making one too few would leave numbers in the queue. The old
// enemies fill all four slots beforehand, which shows that slots the new battle does not use are
// emptied and marked dead.
TEST_P(FlowEncounterCount, ByPlace) {
  const CountCase& c = GetParam();
  g.d.place = c.place;
  g.d.rank = 1;
  for (i32 k = 1; k <= 4; ++k) Put(k, "前の敵", 9);  // the last battle's enemies
  g.tables.name[0] = Sj("スラ");
  Queue(g, {0, c.draw});
  for (i32 k = 0; k < c.count; ++k) Queue(g, Enemy(4, 0, 0, 0, 0, 0, 0));
  Queue(g, {1, 1});  // the hero moves first; no figure
  StartBattle(g);
  EXPECT_FALSE(g.rng.HasQueued());
  std::string announcement;
  for (i32 k = 1; k <= 4; ++k) {
    const tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    if (k <= c.count) {
      EXPECT_EQ(e.name, Sj("スラ"));
      EXPECT_EQ(e.state, kNone);
      // The doubled backslash puts a backslash and the letter r into the text, not a carriage
      // return. All the arrivals share one message.
      announcement += "スラが現れた\\r";
    } else {
      EXPECT_TRUE(e.name.empty());
      EXPECT_EQ(e.hp, 0);
      EXPECT_EQ(e.state, kDead);
    }
  }
  EXPECT_EQ(Said(), (std::vector<std::string>{announcement, "ソラの攻撃"}));
  EXPECT_TRUE(Waiting());
}

// Places 0 and 1 are expected to give one enemy. At place 4 the draws 0, 4, 6 and 8 give 2, 1, 3
// and 4 enemies, and place 12 agrees with it on draw 8.
INSTANTIATE_TEST_SUITE_P(Places, FlowEncounterCount,
                         ::testing::Values(CountCase{0, 8, 1}, CountCase{1, 0, 1}, CountCase{2, 0, 2},
                                           CountCase{2, 4, 1}, CountCase{2, 8, 2}, CountCase{3, 3, 2},
                                           CountCase{3, 5, 1}, CountCase{3, 7, 3}, CountCase{4, 0, 2},
                                           CountCase{4, 4, 1}, CountCase{4, 6, 3}, CountCase{4, 8, 4},
                                           CountCase{12, 8, 4}, CountCase{12, 7, 3}),
                         [](const auto& test) {
                           return "place" + std::to_string(test.param.place) + "_draw" +
                                  std::to_string(test.param.draw);
                         });

struct MakeCase {
  i32 heroLv, rank, lvDraw, lv;
  i32 jobDraw, job;  // jobDraw -1: the range is empty and nothing is drawn
};

class FlowEncounterEnemy : public FlowTest, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(FlowEncounterEnemy, LevelKindAndValues) {
  const MakeCase& c = GetParam();
  g.my.lv = c.heroLv;
  g.d.place = 1;
  g.d.rank = c.rank;
  g.tables.name[3] = Sj("ゴブ");
  // Numbered names make the chosen row readable from the result: level 10 gives sp 20 + 5 + 7 =
  // 32, so row 3. The highest level among the cases, 63, gives 164 and row 16, inside the 40 rows.
  for (i32 r = 0; r < 40; ++r) g.tables.aiko[static_cast<std::size_t>(r)] = Sj("精霊") + Num(r);
  // The 2 picks the music lumo_s3.mid, and the 0 is the count draw, which gives one enemy at place
  // 1.
  Queue(g, {2, 0});
  Queue(g, Enemy(c.lvDraw, 3, c.lv - 1, 7, c.jobDraw, 4, 7));
  Queue(g, {1, 1});
  StartBattle(g);
  EXPECT_FALSE(g.rng.HasQueued());
  const tenemy& e = g.enemy[1];
  EXPECT_EQ(e.lv, c.lv);
  EXPECT_EQ(e.job, c.job);
  EXPECT_EQ(e.attr, 4);
  EXPECT_EQ(e.max_hp, 6 * c.lv + 4);
  EXPECT_EQ(e.hp, e.max_hp);
  EXPECT_EQ(e.max_mp, 15);
  EXPECT_EQ(e.mp, 15);
  EXPECT_EQ(e.sp, 2 * c.lv + c.lv / 2 + 7);
  EXPECT_EQ(e.sp_name, Sj("精霊") + Num(e.sp / 10));
  EXPECT_EQ(Lines("music").front(), "lumo_s3.mid");
}

// The level is the hero's level plus rank minus 1 plus a step chosen by the draw. At hero level 10
// and rank 2, draw 4 has step 0 and gives 11; at rank 1, draws 0, 9 and 10 have steps -2, 2 and
// -3. Rank 5 shifts nothing and gives 10. In the last case kind draw 33 is held down to 27.
INSTANTIATE_TEST_SUITE_P(
    Rules, FlowEncounterEnemy,
    ::testing::Values(MakeCase{10, 1, 0, 8, 5, 5}, MakeCase{10, 1, 1, 9, 0, 0}, MakeCase{10, 1, 3, 9, 0, 0},
                      MakeCase{10, 1, 4, 10, 0, 0}, MakeCase{10, 1, 7, 10, 0, 0}, MakeCase{10, 1, 8, 11, 0, 0},
                      MakeCase{10, 1, 9, 12, 0, 0}, MakeCase{10, 1, 10, 7, 0, 0}, MakeCase{10, 1, 11, 10, 0, 0},
                      MakeCase{10, 0, 4, 9, 4, 4}, MakeCase{10, 2, 4, 11, 6, 6}, MakeCase{10, 3, 4, 12, 0, 0},
                      MakeCase{10, 4, 4, 13, 0, 0}, MakeCase{10, 5, 4, 10, 9, 9},
                      MakeCase{1, 0, 0, 1, -1, 0},     // a level below 1 is raised to 1; one kind only
                      MakeCase{1, 0, 9, 2, -1, 0},     // 1 + 2 - 1
                      MakeCase{47, 4, 4, 50, 26, 26},  // kinds 0..26 still
                      MakeCase{48, 4, 4, 51, 27, 27},  // from hero level 48 at rank 4, kind 27 comes
                      MakeCase{60, 4, 4, 63, 33, 27}),
    [](const auto& test) {
      const MakeCase& c = test.param;
      return "hero" + std::to_string(c.heroLv) + "_rank" + std::to_string(c.rank) + "_draw" + std::to_string(c.lvDraw);
    });

// A game folder of our own with a few plain-coloured pictures.
class FlowEncounterPictures : public FlowTest {
 protected:
  // One colour per file lets a test tell from the pixels which picture was loaded: red for kind 0,
  // blue for the fallback, green for the boss. The black on cg marks a quadrant that nothing was
  // drawn into.
  FlowEncounterPictures() {
    dir = temp.path / "game";
    std::filesystem::create_directories(dir / "cg");
    Paint("unit0.bmp", Qt::red);
    Paint("unit-1.bmp", Qt::blue);
    Paint("boss3.bmp", Qt::green);
    g.paths.gameDir = dir;
    Ctl cg = g.c("cg");
    cg.SetPen(cl::Black);
    cg.SetBrush(cl::Black);
    cg.FillRect({0, 0, 200, 200});
    g.tables.name[0] = Sj("スラ");
    g.my.lv = 10;
    g.d.rank = 1;
  }
  // ASSERT_TRUE needs a function returning void; on failure it leaves Paint but not the
  // constructor that called it.
  void Paint(const char* file, Qt::GlobalColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "cg" / file).string()), "BMP"));
  }
  // Every pixel of the quadrant (x, y)-(x+100, y+100) of cg has this colour.
  bool Quadrant(int x, int y, QRgb colour) {
    const QImage& image = ImageOf(g.c("cg").get().picture);
    // The masks drop the alpha byte, so colours compare by red, green and blue alone.
    for (int j = y; j < y + 100; ++j)
      for (int i = x; i < x + 100; ++i)
        if ((image.pixel(i, j) & 0xFFFFFF) != (colour & 0xFFFFFF)) return false;
    return true;
  }
  std::filesystem::path dir;
};

TEST_F(FlowEncounterPictures, MissingPictureFallsBackAndEachGrowsIntoItsQuadrant) {
  g.d.place = 3;
  Queue(g, {0, 7});                      // three enemies
  Queue(g, Enemy(4, 0, 0, 0, 0, 0, 0));  // kind 0: its own picture
  Queue(g, Enemy(4, 0, 0, 0, 5, 0, 0));  // kind 5: no picture of its own
  // The queue holds bare numbers, so this level and rank apply to all three enemies once
  // StartBattle runs. They raise the range of kinds far enough for draw 30, which then becomes
  // kind 27.
  g.my.lv = 60;
  g.d.rank = 4;
  Queue(g, Enemy(4, 0, 0, 0, 30, 0, 0));  // kind 27
  Queue(g, {1, 1});
  StartBattle(g);
  EXPECT_EQ(g.enemy[3].job, 27);
  EXPECT_TRUE(Quadrant(0, 0, qRgb(255, 0, 0)));
  EXPECT_TRUE(Quadrant(100, 0, qRgb(0, 0, 255)));
  EXPECT_TRUE(Quadrant(0, 100, qRgb(0, 0, 255)));
  EXPECT_TRUE(Quadrant(100, 100, qRgb(0, 0, 0)));  // no fourth enemy: the quadrant keeps what it showed
  EXPECT_EQ(g.c("bak2").get().picture.Pixel(10, 10), 0x0000FFu);
}

TEST_F(FlowEncounterPictures, BossWithTwoCompanionsAtPlaceThree) {
  g.d.place = 3;
  g.d.boss_name = Sj("魔王");
  g.d.boss_sp_name = Sj("黒き炎");
  g.d.boss_lv = 500;
  g.d.boss_hp = 12345;
  g.d.boss_mp = 77;
  g.d.boss_attr = 3;
  g.d.boss_job = 0;
  g.d.boss_sp = 999;
  g.d.words = Sj("よく来たな");
  g.boss_fight = 1;
  for (i32 r = 0; r < 10; ++r) g.tables.aiko[static_cast<std::size_t>(r)] = Sj("精霊") + Num(r);
  // The eight zeros first make an ordinary enemy, kind draw included, before the boss's values
  // replace it. No music or count draw comes ahead of them, unlike in StartBattle.
  Queue(g, {0, 0, 0, 0, 0, 0, 0, 0});  // the boss's own draws, all replaced
  // Companions: level 10 (hero 10, rank 1), the largest draws of each range.
  for (int k = 0; k < 2; ++k) Queue(g, {4, 0, 0, 9, 12, 0, 2, 9});
  Queue(g, {1, 1});
  StartBossBattle(g);
  EXPECT_FALSE(g.rng.HasQueued());
  const tenemy& boss = g.enemy[1];
  EXPECT_EQ(boss.name, Sj("魔王"));
  EXPECT_EQ(boss.sp_name, Sj("黒き炎"));
  EXPECT_EQ(boss.lv, 500);
  EXPECT_EQ(boss.hp, 12345);
  EXPECT_EQ(boss.max_hp, 12345);
  EXPECT_EQ(boss.mp, 77);
  EXPECT_EQ(boss.attr, 3);
  EXPECT_EQ(boss.sp, 999);
  EXPECT_EQ(boss.state, kNone);
  // Hp draw 9 gives 4 x 10 + 5 + 9 = 54, mp draw 12 gives 20, and sp 39 reads spirit row 39 div 10
  // = 3.
  for (i32 k = 2; k <= 3; ++k) {
    const tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    EXPECT_EQ(e.lv, 10);
    EXPECT_EQ(e.max_hp, 4 * 10 + 5 + 9);
    EXPECT_EQ(e.max_mp, 20);
    EXPECT_EQ(e.sp, 39);
    EXPECT_EQ(e.sp_name, Sj("精霊3"));
    EXPECT_EQ(e.attr, 2);
  }
  EXPECT_TRUE(g.enemy[4].name.empty());
  // boss_job is 0, yet the boss must not show the red picture of kind 0; the companions, which are
  // of kind 0, do.
  EXPECT_TRUE(Quadrant(0, 0, qRgb(0, 255, 0)));
  EXPECT_TRUE(Quadrant(100, 0, qRgb(255, 0, 0)));
  EXPECT_EQ(Said(), (std::vector<std::string>{"魔王が現れた\\rスラが現れた\\rスラが現れた\\r", "「よく来たな」",
                                              "ソラの攻撃"}));
  EXPECT_EQ(Lines("music").front(), "lumo3.mid");
  EXPECT_EQ(g.boss_fight, 1);
}

// The boss is included in the count: he has one companion at places 0 to 2, two at place 3, and
// three at places 4, 7 and 18.
TEST_F(FlowEncounter, BossBattleSizeByPlace) {
  struct Case {
    i32 place, count;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {7, 4}, {18, 4}};
  g.my.lv = 1;
  g.d.rank = 0;
  g.d.boss_name = Sj("主");
  g.d.boss_hp = 50;
  g.tables.name[0] = Sj("スラ");
  for (const Case& c : cases) {
    g.d.place = c.place;
    for (i32 k = 0; k < c.count; ++k) Queue(g, {0, 0, 0, 0, 0, 0, 0});  // level 1: one kind, no kind draw
    Queue(g, {1, 1});
    StartBossBattle(g);
    EXPECT_FALSE(g.rng.HasQueued()) << c.place;
    i32 named = 0;
    for (i32 k = 1; k <= 4; ++k) named += g.enemy[static_cast<std::size_t>(k)].name.empty() ? 0 : 1;
    EXPECT_EQ(named, c.count) << c.place;
  }
}

TEST_F(FlowEncounter, EnemiesStrikeFirstOneTimeInTen) {
  g.d.place = 1;
  g.d.rank = 1;
  g.tables.name[0] = Sj("スラ");
  Queue(g, {0, 0});
  Queue(g, Enemy(4, 0, 0, 0, 0, 0, 0));  // kind 0
  // Kind 0's row in the job table maps 10 to action 6, which asks for no number of its own, so the
  // last 1 is left for the hero's prompt.
  Queue(g, {0, 10, 1});                  // the enemies first; a missed flick; no figure
  StartBattle(g);
  EXPECT_TRUE(SaidInOrder({"スラが現れた\\r", "敵の先制攻撃", "スラの攻撃", "ソラの攻撃"}));
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(g.turn_slot, 0);
  EXPECT_TRUE(Waiting());
}

}  // namespace
}  // namespace sora::test
