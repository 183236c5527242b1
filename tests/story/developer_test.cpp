// The developer strip: each button's shortcut, in reach only with the full window height.
#include <functional>

#include "story_fixture.h"

namespace sora::test {
namespace {

class DeveloperTest : public StoryTest {
 protected:
  DeveloperTest() { g.form.visibleHeight = 562; }
};

TEST_F(DeveloperTest, TheStripIsOutOfReachAtThePlayersHeight) {
  g.form.visibleHeight = 378;
  for (const char* b : {"Button2", "Button25", "Button55", "Button60", "first_b", "BitBtn4"})
    EXPECT_FALSE(Showing(b)) << b;
}

// The buttons that only set values: no sound, no message, no status refresh in between.
TEST_F(DeveloperTest, EachValueButtonDoesWhatItsRowSays) {
  struct Row {
    const char* button;
    std::function<void(Game&)> arrange;
    std::function<void(const Game&)> check;
  };
  const Row rows[] = {
      {"Button10", [](Game& game) { game.my.star = 5; }, [](const Game& game) { EXPECT_EQ(game.my.star, 15); }},
      {"Button54", [](Game& game) { game.my.money = 7; }, [](const Game& game) { EXPECT_EQ(game.my.money, 100000); }},
      {"Button55", [](Game& game) { game.my.lv = 3; }, [](const Game& game) { EXPECT_EQ(game.my.lv, 101); }},
      {"Button58", [](Game& game) { game.my.exp = 10; }, [](const Game& game) { EXPECT_EQ(game.my.exp, 109); }},
      {"Button59", [](Game& game) { game.d.pos = 3; }, [](const Game& game) { EXPECT_EQ(game.d.pos, 40); }},
      // w.lv with nothing hovered raises entry 0, which belongs to no technique.
      {"Button57", [](Game& game) { game.cur_waza = 0; },
       [](const Game& game) {
         EXPECT_EQ(game.my.waza[0].lv, 1);
         EXPECT_EQ(game.my.waza[1].lv, 0);
       }},
      {"Button57",
       [](Game& game) {
         game.cur_waza = 5;
         game.my.waza[5].lv = 255;
       },
       [](const Game& game) { EXPECT_EQ(game.my.waza[5].lv, 0); }},  // a byte wraps
      {"Button57",
       [](Game& game) {
         game.cur_waza = 24;
         game.my.waza[24].lv = 3;
       },
       [](const Game& game) { EXPECT_EQ(game.my.waza[24].lv, 4); }},
      {"Button40",
       [](Game& game) {
         game.my.lv = 5;
         game.my.sp = 1;
       },
       [](const Game& game) {
         EXPECT_EQ(game.my.lv, 15);
         EXPECT_EQ(game.my.max_hp, 9999);
         EXPECT_EQ(game.my.hp, 9999);
         EXPECT_EQ(game.my.max_mp, 999);
         EXPECT_EQ(game.my.mp, 999);
         EXPECT_EQ(game.my.sp, 999);
       }},
      {"Button25", [](Game& game) { game.rng.Queue(16); }, [](const Game& game) { EXPECT_EQ(game.my.toy[16], 1); }},
      {"Button25",
       [](Game& game) {
         game.rng.Queue(0);
         game.my.toy[0] = 2;  // a trophy falls back to "bought"
       },
       [](const Game& game) { EXPECT_EQ(game.my.toy[0], 1); }},
      // 新しい勇者をつくる has no handler at all.
      {"BitBtn4", [](Game& game) { game.my.lv = 9; }, [](const Game& game) { EXPECT_EQ(game.my.lv, 9); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    g.my = tmy{};
    g.d = td{};
    r.arrange(g);
    host.ClearTranscript();
    Click(r.button);
    r.check(g);
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_TRUE(host.Transcript().empty()) << host.Transcript().front();
  }
  // フシギュア draws among the 17 figures 0..16, no further.
  g.rng.Queue(17);
  EXPECT_THROW(Click("Button25"), RandomSource::ScriptedValueOutOfRange);
}

TEST_F(DeveloperTest, AllTechniquesSetsEveryTechniqueToLevelOneAndShowsThem) {
  g.my.waza[1].lv = 7;
  g.my.waza[0].lv = 4;
  g.my.waza[25].lv = 2;
  g.my.max_hp = 500;
  g.my.hp = 400;
  Click("Button2");
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(g.my.waza[static_cast<std::size_t>(n)].lv, 1) << n;
  EXPECT_EQ(g.my.waza[0].lv, 4);
  EXPECT_EQ(g.my.waza[25].lv, 2);
  EXPECT_EQ(g.my.max_hp, 30);
  EXPECT_EQ(g.my.hp, 30);
  EXPECT_EQ(g.my.max_mp, 8);
  EXPECT_EQ(g.my.mp, 8);
  EXPECT_TRUE(Lines("sound").empty());

  // Every technique button is now offered in its group.
  ShowPanel("battle_box");
  for (const char* group : {"w1_b", "w2_b", "w3_b"}) {
    g.c(group).Show();  // as the allies' turn offers them
    Click(group);
  }
  for (int n = 1; n <= 24; ++n) EXPECT_TRUE(g.c("w" + std::to_string(n)).Visible()) << n;
}

TEST_F(DeveloperTest, LevelHundredThenTheBossOfPlace3OpensTheSecondSpecialist) {
  g.my.lv = 20;
  g.my.flag[4] = 0;
  Click("Button55");
  Wait(10);
  EXPECT_EQ(g.my.flag[10], 0);  // not before place 3's boss
  g.d.place = 3;
  g.boss_fight = 1;
  Click("Button4");
  EXPECT_EQ(g.my.flag[4], 1);
  EXPECT_EQ(g.boss_fight, 0);
  Wait(10);
  EXPECT_EQ(g.my.flag[10], 1);
  EXPECT_TRUE(Showing("map10"));
  EXPECT_EQ(Caption("map10"), "ｽﾍﾟｼｬﾘｽﾄ2");
}

TEST_F(DeveloperTest, TheBattleButtonsRunTheBattlesOperations) {
  LoadShippedTables();
  g.my.name = Sj("ルモ");
  g.my.max_hp = g.my.hp = 9999;
  g.my.max_mp = g.my.mp = 999;
  g.my.bgm = 1;

  // 味方のターン: no figure this time (1 of 50), then the command panel.
  Draws({1});
  Click("Button6");
  EXPECT_TRUE(Showing("battle_box"));
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back(), "ルモの攻撃");
  g.c("battle_box").Hide();

  // 敵のターン with nobody left to act: straight back to the hero's side.
  g.turn_slot = 0;
  Draws({1});
  Click("Button5");
  EXPECT_EQ(g.turn_slot, 0);
  EXPECT_TRUE(Showing("battle_box"));

  // 戦闘終了: the slots are emptied and the dungeon is back.
  g.enemy[1].name = Sj("てき");
  g.enemy[1].hp = 50;
  g.my.hp = 40;
  g.my.max_hp = 100;
  g.boss_fight = 0;
  host.ClearTranscript();
  Draws({0});
  Click("Button4");
  EXPECT_TRUE(g.enemy[1].name.empty());
  EXPECT_EQ(g.enemy[1].hp, 0);
  EXPECT_EQ(g.enemy[1].state, 9);
  EXPECT_EQ(g.my.hp, 65);
  EXPECT_FALSE(g.c("battle_box").Visible());
  EXPECT_TRUE(g.c("danjyon_box").Visible());
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"stop", "lumo0.mid"}));

  // 敵出現: an ordinary encounter fills the slots.
  g.d.place = 2;
  g.d.rank = 0;
  host.ClearTranscript();
  Click("Button3");
  bool someone = false;
  for (int s = 1; s <= 4; ++s) someone = someone || !g.enemy[static_cast<std::size_t>(s)].name.empty();
  EXPECT_TRUE(someone);
  ASSERT_FALSE(Lines("music").empty());
  EXPECT_TRUE(Lines("music").front().starts_with("lumo_s")) << Lines("music").front();
}

// 初期化 asks first and starts a new game; マップへ shows the map.
TEST_F(DeveloperTest, NewGameAndMapButtonsUseTheStartPanelsHandlers) {
  g.my.money = 777;
  host.QueueAnswer(false);
  Click("Button60");
  EXPECT_EQ(g.my.money, 777);
  EXPECT_TRUE(Showing("start_box"));

  host.QueueAnswer(true);
  Click("Button60");
  EXPECT_FALSE(g.c("start_box").Visible());
  EXPECT_TRUE(g.c("map_box").Visible());

  g.c("map_box").Hide();
  Click("first_b");
  EXPECT_TRUE(g.c("map_box").Visible());
  EXPECT_EQ(Lines("sound").back(), "1.wav");
}

}  // namespace
}  // namespace sora::test
