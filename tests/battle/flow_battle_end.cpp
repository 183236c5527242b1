// The end of a battle: the recovery, the boss rewards, defeat and flight.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "flow_support.h"
#include "platform/qt/picture_image.h"

namespace sora::test {
namespace {

// Puts the game in the middle of a battle: all battle panels are up, a living enemy stands in slot
// 1 and a fallen one in slot 2. The tests then call the end of the battle directly, without
// playing the turns before it.
class FlowBattleEnd : public FlowTest {
 protected:
  FlowBattleEnd() {
    // The panels must be visible first, or the later checks that they are hidden would prove
    // nothing.
    for (const char* panel : {"battle_box", "w_box", "t_box", "m_box", "e_state", "e_state2", "e_state3", "e_state4"})
      g.c(panel).Show();
    Put(1, "スラ", 5);
    // The fallen enemy keeps its name, so the clearing of the slots is tested on a dead enemy as
    // well as a living one.
    Put(2, "ゴブ", 5, 0, kDead).hp = 0;
  }
  std::string Left() const { return "････ソラは森から地上へ出た"; }
};

// Each row gains 25 hp and 6 mp. The second row goes from 90 to 115 hp, above the maximum of 100,
// because EndBattle itself does not cap the sum.
TEST_F(FlowBattleEnd, AnOrdinaryBattleRecoversPartlyAndReturnsToTheDungeon) {
  struct Case {
    i32 hp, mp, hpAfter, mpAfter, draw;
    const char* music;
  } cases[] = {{40, 10, 65, 16, 0, "lumo0.mid"}, {90, 20, 115, 26, 1, "lumo2.mid"}};
  // Both rows run on one game, so the second calls EndBattle with the slots already empty and the
  // panels already hidden. The transcript is cleared so that each row sees only its own music.
  for (const Case& c : cases) {
    host.ClearTranscript();
    g.my.hp = c.hp;
    g.my.mp = c.mp;
    g.my.state = kPoison;
    // The single draw picks the dungeon tune: 0 gives lumo0.mid and 1 gives lumo2.mid.
    Draws({c.draw});
    EndBattle(g);
    EXPECT_EQ(g.my.hp, c.hpAfter);
    EXPECT_EQ(g.my.mp, c.mpAfter);
    EXPECT_EQ(g.my.state, kNone);
    EXPECT_EQ(Lines("music"), (std::vector<std::string>{"stop", c.music}));
  }
  // Slots count from 1. An empty one has no name, 0 hp and the state kDead, and slots 3 and 4 must
  // end up so too.
  for (i32 k = 1; k <= 4; ++k) {
    EXPECT_TRUE(g.enemy[static_cast<std::size_t>(k)].name.empty());
    EXPECT_EQ(g.enemy[static_cast<std::size_t>(k)].hp, 0);
    EXPECT_EQ(g.enemy[static_cast<std::size_t>(k)].state, kDead);
  }
  for (const char* panel : {"battle_box", "w_box", "t_box", "m_box", "e_state", "e_state2", "e_state3", "e_state4"})
    EXPECT_FALSE(g.c(panel).Visible()) << panel;
  EXPECT_TRUE(Showing("danjyon_box"));
  EXPECT_TRUE(g.c("d_state").Visible());
  EXPECT_EQ(g.c("mark2").Left(), -100);
  EXPECT_TRUE(Said().empty());
  // The picture is closed in black.
  const QImage& picture = ImageOf(g.c("cg").get().picture);
  // Four sampled points stand for the whole picture; the mask drops the alpha byte so that only
  // the colour is compared.
  for (QPoint p : {QPoint(0, 0), QPoint(100, 100), QPoint(199, 199), QPoint(0, 199)})
    EXPECT_EQ(picture.pixel(p) & 0xFFFFFF, 0u) << p.x() << "," << p.y();
}

// What a boss leaves at one place. The gold common to all of them is computed in the test, so
// extraMoney holds only what comes on top, and check runs last, after the shared expectations.
struct BossCase {
  i32 place;
  std::vector<std::string> messages;  // after the gold every boss leaves
  i32 extraMoney;
  std::function<void(Game&)> check;
};

class FlowBossReward : public FlowBattleEnd, public ::testing::WithParamInterface<BossCase> {};

TEST_P(FlowBossReward, ByPlace) {
  const BossCase& c = GetParam();
  g.boss_fight = 1;
  g.d.place = c.place;
  g.my.lv = 20;
  g.my.money = 1000;
  g.my.plant = 4;
  // Both maps start visible, so a case can tell that its own map went away while the other stayed.
  g.c("map9").Show();
  g.c("map12").Show();
  // The row number is part of each name, so the message shows exactly which item was handed over.
  for (i32 row = 301; row <= 304; ++row) g.tables.item[static_cast<std::size_t>(row)].name = Sj("宝") + Num(row);
  EndBattle(g);
  EXPECT_FALSE(g.rng.HasQueued());
  // The gold grows with the place and the hero's level of 20: place 2 gives 3 * 100 + 600 = 900,
  // which takes the money from 1000 to 1900.
  const i32 gold = (c.place + 1) * 100 + 20 * 30;
  std::vector<std::string> expected = {"金塊" + std::to_string(gold) + "円を発見した"};
  expected.insert(expected.end(), c.messages.begin(), c.messages.end());
  expected.push_back(Left());
  EXPECT_EQ(Said(), expected);
  EXPECT_EQ(g.my.money, 1000 + gold + c.extraMoney);
  EXPECT_EQ(g.my.plant, 5);
  EXPECT_EQ(g.boss_fight, 0);
  EXPECT_TRUE(Showing("map_box"));
  // Winning at place n raises flag n + 1, but only up to flag 8: place 2 raises flag 3, while from
  // place 8 on all eight must stay down.
  for (i32 f = 1; f <= 8; ++f)
    EXPECT_EQ(g.my.flag[static_cast<std::size_t>(f)], f == c.place + 1 ? 1 : 0) << "flag " << f;
  c.check(g);
}

// Fills the check of cases with nothing more to verify; an empty std::function would throw when
// called.
void Nothing(Game&) {}

// Place 7 is not in the list because its victory leads to the ending and not to the map; it has a
// test of its own below.
INSTANTIATE_TEST_SUITE_P(
    Places, FlowBossReward,
    ::testing::Values(BossCase{2, {}, 0, [](Game& g) { EXPECT_EQ(g.my.money, 1900); }}, BossCase{3, {}, 0, Nothing},
                      BossCase{6, {}, 0, Nothing},
                      BossCase{8, {"金塊7000円を発見した"}, 7000, [](Game& g) { EXPECT_EQ(g.my.flag[9], 0); }},
                      BossCase{9,
                               {"闘技場は幻のように消え去った・・・・", "金塊5000円を発見した"},
                               5000,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.flag[9], 0);
                                 EXPECT_FALSE(g.c("map9").Visible());
                                 EXPECT_TRUE(g.c("map12").Visible());
                               }},
                      BossCase{10, {"土地だけが残った・・・・", "金塊8000円を発見した"}, 8000, Nothing},
                      BossCase{11, {"土地だけが残った・・・・", "金塊9000円を発見した"}, 9000, Nothing},
                      BossCase{12,
                               {"闘技場は幻のように消え去った・・・・", "金塊15000円を発見した"},
                               15000,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.flag[12], 0);
                                 EXPECT_FALSE(g.c("map12").Visible());
                                 EXPECT_TRUE(g.c("map9").Visible());
                               }},
                      BossCase{13,
                               {"【幻の試合場スペシャリスト１】が出現した・・・・"},
                               0,
                               [](Game& g) {
                                 // From place 13 to 18 the toy at index place - 3 becomes 2, here
                                 // toy 10. Places 13 and 17 also raise flag 9 or 12, where the
                                 // others give an item.
                                 EXPECT_EQ(g.my.toy[10], 2);
                                 EXPECT_EQ(g.my.flag[9], 1);
                               }},
                      BossCase{14,
                               {"【宝301】を入手した！"},
                               0,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.toy[11], 2);
                                 EXPECT_EQ(g.my.item[301], 1);
                               }},
                      BossCase{15,
                               {"【宝302】を入手した！"},
                               0,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.toy[12], 2);
                                 EXPECT_EQ(g.my.item[302], 1);
                               }},
                      BossCase{16,
                               {"【宝303】を入手した！"},
                               0,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.toy[13], 2);
                                 EXPECT_EQ(g.my.item[303], 1);
                               }},
                      BossCase{17,
                               {"【幻の試合場スペシャリスト４】が出現した・・・・"},
                               0,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.toy[14], 2);
                                 EXPECT_EQ(g.my.flag[12], 1);
                               }},
                      BossCase{18,
                               {"【宝304】を入手した！"},
                               0,
                               [](Game& g) {
                                 EXPECT_EQ(g.my.toy[15], 2);
                                 EXPECT_EQ(g.my.item[304], 1);
                               }}),
    [](const auto& test) { return "place" + std::to_string(test.param.place); });

// The usual gold is 8 * 100 + 600 = 1400, and 3000 more brings the money from 0 to 4400.
TEST_F(FlowBattleEnd, TheLastBossEndsTheGameInsteadOfTheMap) {
  g.boss_fight = 1;
  g.d.place = 7;
  g.my.lv = 20;
  g.my.money = 0;
  Draws({2});  // the ending's picture
  EndBattle(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(Said(), (std::vector<std::string>{"金塊1400円を発見した", "金塊3000円を発見した", "この世界を統括した",
                                              "クリア！！！"}));
  EXPECT_EQ(g.my.money, 4400);
  EXPECT_EQ(g.my.flag[8], 1);
  // The boss mark stays set, unlike after the other bosses, whose way back to the map clears it.
  EXPECT_EQ(g.boss_fight, 1);
  EXPECT_TRUE(Showing("end_box"));
  EXPECT_FALSE(g.c("map_box").Visible());
  EXPECT_FALSE(g.c("danjyon_box").Visible());
}

// The halving is an integer division that drops the remainder: 999 leaves 499, and a single coin
// leaves nothing.
TEST_F(FlowBattleEnd, DefeatCostsTheSpiritsAndHalfTheMoney) {
  struct Case {
    i32 money, after;
  } cases[] = {{999, 499}, {1, 0}, {1000, 500}};
  for (const Case& c : cases) {
    host.ClearTranscript();
    g.boss_fight = 1;
    g.my.money = c.money;
    g.my.sp = 40;
    g.my.sp_name = Sj("風");
    // Hp below zero must not carry over: the refill sets it to 100 before the end of the battle
    // adds 25. Mp likewise goes from 2 to 20 and then gains 6.
    g.my.hp = -3;
    g.my.mp = 2;
    Draws({1});
    LoseBattle(g);
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_EQ(Said(), (std::vector<std::string>{"ソラは死んでしまった", "ソラの精霊【風】が奪われた",
                                                "お金が1/2になった\\r････復活した", Left()}));
    EXPECT_EQ(g.my.money, c.after);
    EXPECT_EQ(g.my.sp, 0);
    EXPECT_EQ(g.my.sp_name, Sj("ぬけがら"));
    EXPECT_EQ(g.my.hp, 125);  // full, plus the quarter of the battle's end
    EXPECT_EQ(g.my.mp, 26);
    EXPECT_EQ(g.boss_fight, 0);
    EXPECT_TRUE(Showing("map_box"));
    EXPECT_FALSE(g.c("danjyon_box").Visible());
    // Defeat passes through the ordinary end of a battle, so the drawn dungeon tune starts first
    // and the map's tune then replaces it.
    EXPECT_EQ(Lines("music"), (std::vector<std::string>{"stop", "lumo2.mid", "lumo5.mid"}));
  }
}

struct FleeCase {
  i32 luck;
  bool boss;
  std::vector<RandomSource::Scripted> draws;  // the flight's own draw, if any, of Random(3 - luck div 10)
  bool escapes;
};

// Flight succeeds on any draw but 0. Luck narrows the range: 5 draws from 3 values, 15 from 2, and
// 20 from just one, which is 0 and so fails.
class FlowFlight : public FlowBattleEnd, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(FlowFlight, ByLuck) {
  const FleeCase& c = GetParam();
  g.my.luck = c.luck;
  g.my.exp = 95;
  g.my.flee = 3;
  g.boss_fight = c.boss ? 1 : 0;
  // A sleeping enemy loses its turn without striking, which keeps the run after a failed flight
  // short and predictable.
  g.enemy[1].state = kSleep;
  g.c("w1_b").Show();
  // The flight's draw is queued before those of the music or the enemy's turn, because the game
  // takes them in that order.
  for (RandomSource::Scripted v : c.draws) g.rng.Queue(v);
  if (c.escapes) g.rng.Queue(0);  // dungeon music
  else Draws({1, 1});             // the enemy sleeps on; no figure
  Click("Button50");
  EXPECT_FALSE(g.rng.HasQueued());
  // Against a boss the attempt is refused without a draw, yet it still costs the hero the turn.
  if (c.boss) {
    EXPECT_EQ(Said(), (std::vector<std::string>{"逃げられない！", "スラは眠っている････", "ソラの攻撃"}));
  } else if (c.escapes) {
    EXPECT_EQ(Said(),
              (std::vector<std::string>{"ソラ＞逃げる\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\r成功！", "経験値を10取得した"}));
  } else {
    EXPECT_EQ(Said(), (std::vector<std::string>{"ソラ＞逃げる\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\r失敗！",
                                                "スラは眠っている････", "ソラの攻撃"}));
  }
  EXPECT_EQ(g.my.exp, c.escapes ? 105 : 95);  // no level-up test
  // Only a successful flight is counted.
  EXPECT_EQ(g.my.flee, c.escapes ? 4 : 3);
  EXPECT_EQ(Showing("danjyon_box"), c.escapes);
  EXPECT_EQ(Showing("battle_box"), !c.escapes);
  EXPECT_FALSE(g.c("w_box").Visible());
  EXPECT_EQ(g.enemy[1].name.empty(), c.escapes);
}

// Luck 35 brings the range to 3 - 3 = 0, and the flight then fails without taking a draw.
INSTANTIATE_TEST_SUITE_P(Luck, FlowFlight,
                         ::testing::Values(FleeCase{5, false, {{1, 3}}, true}, FleeCase{5, false, {{2, 3}}, true},
                                           FleeCase{5, false, {{0, 3}}, false}, FleeCase{9, false, {{2, 3}}, true},
                                           FleeCase{10, false, {{1, 2}}, true}, FleeCase{15, false, {{1, 2}}, true},
                                           FleeCase{15, false, {{0, 2}}, false}, FleeCase{19, false, {{1, 2}}, true},
                                           FleeCase{20, false, {{0, 1}}, false}, FleeCase{25, false, {{0, 1}}, false},
                                           FleeCase{35, false, {}, false}, FleeCase{45, false, {{0, 1}}, false},
                                           FleeCase{0, true, {}, false}),
                         [](const auto& test) {
                           // GoogleTest needs a unique name for each case. Luck 5 appears three
                           // times, so the drawn value is added, as in luck5_draw1.
                           const FleeCase& c = test.param;
                           return "luck" + std::to_string(c.luck) + (c.boss ? "_boss" : "") +
                                  (c.draws.empty() ? "_no_draw" : "_draw" + std::to_string(c.draws[0].value));
                         });

}  // namespace
}  // namespace sora::test
