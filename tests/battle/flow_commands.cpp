// The command panels: groups, the magic-point check, the target panel and Cancel.
#include <string>

#include "battle/commands.h"
#include "flow_support.h"

namespace sora::test {
namespace {

class FlowCommands : public FlowTest {
 protected:
  FlowCommands() {
    g.c("battle_box").Show();
    g.c("w1_b").Show();
    g.c("w2_b").Show();
    g.c("shop_box").Show();
    g.c("about_box").Hide();
  }
};

TEST_F(FlowCommands, GroupButtonsShowTheLearnedTechniquesOfTheirPanel) {
  g.my.waza[1].lv = 1;
  g.my.waza[7].lv = 3;
  g.my.waza[9].lv = 1;
  g.my.waza[24].lv = 10;
  Click("w1_b");
  EXPECT_TRUE(Showing("w_box"));
  EXPECT_TRUE(Showing("about_box"));
  EXPECT_FALSE(g.c("shop_box").Visible());
  EXPECT_TRUE(Showing("battle_box"));  // the command panel stays
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(g.c("w" + Num(n)).Visible(), n == 1 || n == 7) << n;

  Click("w3_b");
  EXPECT_FALSE(g.c("w_box").Visible());
  EXPECT_TRUE(Showing("t_box"));
  EXPECT_TRUE(Showing("w24"));
  EXPECT_FALSE(g.c("w17").Visible());

  Click("w2_b");
  EXPECT_FALSE(g.c("t_box").Visible());
  EXPECT_TRUE(Showing("m_box"));
  EXPECT_TRUE(Showing("w9"));
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav", "1.wav", "1.wav"}));
}

TEST_F(FlowCommands, NotEnoughMagicPointsKeepsTheTurn) {
  g.my.waza[8].lv = 1;
  g.my.mp = 3;
  Click("w1_b");
  Move("w8");  // ビンタ costs 4
  ASSERT_EQ(g.cur_waza, 8);
  Click("w8");
  EXPECT_EQ(Said(), (std::vector<std::string>{"Mpが足りません"}));
  EXPECT_TRUE(Showing("battle_box"));
  EXPECT_TRUE(Showing("w_box"));
  EXPECT_FALSE(g.c("e_who_box").Visible());
  EXPECT_EQ(g.my.mp, 3);
  EXPECT_EQ(g.my.waza[8].exp, 0);
}

TEST_F(FlowCommands, ATechniqueAimedAtOneEnemyAsksForTheTarget) {
  Put(1, "スラ", 5);
  Put(3, "ゴブ", 5);
  g.my.waza[1].lv = 1;
  g.my.mp = 0;  // でこぴん costs nothing
  Click("w1_b");
  Move("w1");
  Click("w1");
  EXPECT_FALSE(g.c("battle_box").Visible());
  EXPECT_FALSE(g.c("w_box").Visible());
  EXPECT_TRUE(Showing("e_who_box"));
  EXPECT_TRUE(Showing("e1"));
  EXPECT_FALSE(g.c("e2").Visible());
  EXPECT_TRUE(Showing("e3"));
  EXPECT_TRUE(Said().empty());

  // Cancel goes back to the groups; the technique panel stays closed and the technique is kept.
  host.ClearTranscript();
  Click("Button8");
  EXPECT_FALSE(g.c("e_who_box").Visible());
  EXPECT_TRUE(Showing("battle_box"));
  EXPECT_FALSE(g.c("w_box").Visible());
  EXPECT_EQ(g.cur_waza, 1);
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav"}));
}

TEST_F(FlowCommands, OnlyNineTechniquesSkipTheTargetPanel) {
  std::string immediate;
  for (int n = 0; n <= 24; ++n)
    if (NeedsNoTarget(n)) immediate += Num(n) + " ";
  EXPECT_EQ(immediate, "7 9 10 14 15 16 19 21 24 ");
}

TEST_F(FlowCommands, WithNoTechniqueRecordedTheTargetStillEndsTheTurn) {
  // Activated without pointing at any technique: cur_waza 0 costs nothing, asks for a target,
  // does nothing to it, and the enemies act.
  Put(2, "スラ", 5, 0, kSleep);
  g.cur_waza = 0;
  g.c("w1").Show();
  g.c("w_box").Show();
  Click("w1");
  ASSERT_TRUE(Showing("e2"));
  Draws({1, 1});  // the enemy sleeps on; no figure comes
  Click("e2");
  EXPECT_EQ(g.my.waza[0].exp, 1);
  EXPECT_EQ(g.enemy[2].hp, 5);
  EXPECT_FALSE(g.c("e_who_box").Visible());
  EXPECT_EQ(Said(), (std::vector<std::string>{"スラは眠っている････", "ソラの攻撃"}));
  EXPECT_TRUE(Waiting());
}

}  // namespace
}  // namespace sora::test
