// One whole ordinary battle through the window, from the encounter to the victory.
#include <string>
#include <vector>

#include "flow_support.h"

namespace sora::test {
namespace {

using FlowBattle = FlowTest;

TEST_F(FlowBattle, FromEncounterToVictory) {
  g.d.place = 1;
  g.d.rank = 1;
  g.my.atk = 20;
  g.my.waza[1].lv = 1;
  g.tables.name[0] = Sj("スラ");
  g.tables.aiko[2] = Sj("木霊");
  g.tables.magic[0].name = Sj("デコピン");
  g.my.sp_name = Sj("風");
  host.QueueAnswer(false);  // keep the hero's own spirit

  // One enemy of level 10 with 55 hp; the hero moves first, and no figure comes.
  Draws({0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 1});
  StartBattle(g);
  ASSERT_TRUE(Waiting());
  // でこぴん at the enemy: 44 of its 55; it flicks back; the second blow fells it.
  Draws({1, 0, 0, 1});
  Click("w1_b");
  Move("w1");
  Click("w1");
  Click("e1");
  ASSERT_TRUE(Waiting());
  Draws({1, 0, 1, 1, 0});
  Click("w1_b");
  Move("w1");
  Click("w1");
  Click("e1");
  EXPECT_FALSE(g.rng.HasQueued());

  std::vector<std::string> lines;
  for (const std::string& line : host.Transcript())
    if (!line.starts_with("sound ")) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "music lumo_s1.mid",
                       "say スラが現れた\\r",
                       "say ソラの攻撃",
                       "say 【デコピン】で攻撃した",
                       "say 44ダメージ与えた",
                       "say スラの攻撃",
                       "say でこぴん>Lv1でこぴん",
                       "say 5のダメージを受けた",
                       "say ソラの攻撃",
                       "say 【デコピン】で攻撃した",
                       "say 44ダメージ与えた",
                       "say スラを倒した",
                       "say 10expの経験値を得た\\r5円手に入れた",
                       "confirm 敵の精霊【木霊】△24を奪いますか？\\r\\rアナタの精霊\\r＞【風】△18 -> no",
                       "music stop",
                       "music lumo0.mid",
                   }));
  EXPECT_EQ(g.my.hp, 100);  // 95 and a quarter back, cut to the maximum by the refresh after the click
  EXPECT_EQ(g.my.exp, 10);
  EXPECT_TRUE(Showing("danjyon_box"));
  EXPECT_FALSE(g.c("battle_box").Visible());
}

}  // namespace
}  // namespace sora::test
