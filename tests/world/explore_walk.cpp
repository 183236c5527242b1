// Walking a place: the events of a step, lifespan, stepping back and out, the boss at the end.
#include <sstream>

#include "explore_fixture.h"
#include "platform/headless/script.h"

namespace sora::test {
namespace {

using ExploreWalk = ExploreTest;

// Walks the hero one click at a time and checks what each step leaves behind. StandIn puts the
// hero at a position in a place, Draws queues the random numbers, and Button27Click or
// Button16Click then steps forward or back. The results are read from g.d.pos, g.my, g.boss_fight,
// the visible controls and the host's log of messages. Draws must be queued before the click that
// uses them, because the first number decides the event of an ordinary forward step. The last two
// tests go further: one closes the window during a boss battle, the other plays a whole visit
// through the scenario runner.
const char* const kGlows[] = {"sira_b", "wana_b", "d_wana_b"};

TEST_F(ExploreWalk, EachDrawOfAStepBringsItsEvent) {
  for (i32 r = 0; r <= 27; ++r) {
    SCOPED_TRACE(r);
    StandIn(2, 10);
    // Draws 1 and 7 light the white glow, 2 and 3 the two trap glows, 0 and 4 to 6 start a battle,
    // and 8 to 27 bring nothing. Other tests queue 8 when they want an uneventful step.
    const char* glow = r == 1 || r == 7 ? "sira_b" : r == 2 ? "wana_b" : r == 3 ? "d_wana_b" : nullptr;
    const bool battle = r == 0 || (r >= 4 && r <= 6);
    Draws({r});
    Button27Click(g);
    EXPECT_EQ(g.d.pos, 11);
    // An ordinary battle hides the same panels as the boss does, so this flag is what tells the
    // two apart.
    EXPECT_EQ(g.boss_fight, 0);
    for (const char* b : kGlows) EXPECT_EQ(g.c(b).Visible(), glow && std::string(b) == glow) << b;
    EXPECT_EQ(g.c("danjyon_box").Visible(), !battle);
    EXPECT_EQ(g.c("d_state").Visible(), !battle);
    // A trap glow left showing would turn a later forward step into a sprung trap, and the
    // position would not move.
    for (const char* b : kGlows) g.c(b).Hide();
  }
}

TEST_F(ExploreWalk, LifespanPaysForEveryStepAndThenHpAndSpirits) {
  // Life is paid first, and a step that ends with life at 0 also costs 1 hp and 1 sp. Life 2
  // becomes 1 with no loss, while life 1 becomes 0 and already takes hp from 50 to 49. Life stops
  // at 0, hp and sp at 1, so hp 0 and sp -3 both come out as 1.
  struct Case {
    i32 life, hp, sp;
    i32 lifeAfter, hpAfter, spAfter;
    bool warning;
  } cases[] = {
      {2, 50, 40, 1, 50, 40, false}, {1, 50, 40, 0, 49, 39, true}, {0, 50, 40, 0, 49, 39, true},
      {0, 2, 2, 0, 1, 1, true},      {0, 1, 0, 0, 1, 1, true},     {-5, 0, -3, 0, 1, 1, true},
  };
  for (bool forward : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (forward ? "forward" : "back") << " from life " << c.life << " hp " << c.hp);
      StandIn(2, 10);
      // Starting with the warning visible makes the first case prove that a paid step hides it.
      g.c("moji_l2").Show();  // the warning of an earlier step
      g.my.life = c.life;
      g.my.hp = c.hp;
      g.my.sp = c.sp;
      if (forward) {
        Draws({8});
        Button27Click(g);
      } else {
        Button16Click(g);
      }
      EXPECT_EQ(g.my.life, c.lifeAfter);
      EXPECT_EQ(g.my.hp, c.hpAfter);
      EXPECT_EQ(g.my.sp, c.spAfter);
      EXPECT_EQ(g.c("moji_l2").Visible(), c.warning);
      if (c.warning) {
        EXPECT_EQ(Caption("moji_l2"), "寿命が0です＞Hp,精霊-1");
      }
    }
  }
}

TEST_F(ExploreWalk, SteppingBackDrawsNothingAndLeavesOutOfTheFirstStep) {
  StandIn(2, 5);
  Draws({9});  // left for whoever draws next
  Button16Click(g);
  EXPECT_EQ(g.d.pos, 4);
  EXPECT_TRUE(g.c("danjyon_box").Visible());
  // The queued 9 is still there, so the step back took no random number.
  EXPECT_EQ(g.Random(10), 9);

  // A long wait makes a pause after the message show up in the elapsed time checked below.
  g.my.wait = 400;
  g.my.life = 5;
  g.d.pos = 1;
  const std::int64_t start = host.NowMs();
  Button16Click(g);
  EXPECT_EQ(g.d.pos, 0);
  // Leaving the place costs lifespan like any other step.
  EXPECT_EQ(g.my.life, 4);
  EXPECT_TRUE(g.c("map_box").Visible());
  EXPECT_FALSE(g.c("danjyon_box").Visible());
  EXPECT_FALSE(g.c("d_state").Visible());
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo5.mid"});
  EXPECT_EQ(Said(), std::vector<std::string>{"････ソラは愛の町から地上へ出た"});
  // The way out takes its 26 frames and the typing, with no pause after the message.
  const std::size_t bytes = Sj("････ソラは愛の町から地上へ出た").size();
  // The message is 30 bytes, four of one byte and thirteen of two, so typing takes 10 * (15 + 1) =
  // 160 ms and the whole exit 186 ms.
  EXPECT_EQ(host.NowMs() - start, 26 + 10 * static_cast<std::int64_t>((bytes + 1) / 2 + 1));
  EXPECT_EQ(g.my.wait, 400);
  EXPECT_EQ(SjisToUtf8(g.d.name), "愛の町");  // the place record stays as it was
}

TEST_F(ExploreWalk, PendingTrapSpringsOnTheNextStepAndIsDroppedByStepBack) {
  struct Case {
    const char* glow;
    const char* message;  // the dodge, so nothing else changes
  } cases[] = {{"wana_b", "ソラは素早くかわした。"}, {"d_wana_b", "ソラは素早くかわした。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glow);
    StandIn(2, 10);
    g.c(c.glow).Show();
    const i32 life = g.my.life;
    // With a trap pending, this draw picks the trap's outcome, not a new event; 2 is the dodge.
    // The hero stays at 10 and no life is spent.
    Draws({2});
    Click("Button27");
    EXPECT_EQ(g.d.pos, 10);
    EXPECT_EQ(g.my.life, life);
    EXPECT_FALSE(g.c(c.glow).Visible());
    EXPECT_EQ(Said(), (std::vector<std::string>{"トラップ！！", c.message}));

    // Standing in the place again must also start with an empty message log, since the check below
    // expects silence.
    StandIn(2, 10);
    g.c(c.glow).Show();
    Click("Button16");
    EXPECT_EQ(g.d.pos, 9);
    EXPECT_FALSE(g.c(c.glow).Visible());
    EXPECT_TRUE(Said().empty());
  }
}

TEST_F(ExploreWalk, AWhiteGlowIsLostByStepping) {
  StandIn(2, 10);
  g.c("sira_b").Show();
  // Unlike a trap, the white glow does not hold the hero back: the step goes through and draws its
  // own event.
  Draws({8});
  Click("Button27");
  EXPECT_EQ(g.d.pos, 11);
  EXPECT_FALSE(g.c("sira_b").Visible());
  EXPECT_TRUE(Said().empty());
}

TEST_F(ExploreWalk, TheStepOntoTheDepthMeetsTheBoss) {
  struct Case {
    i32 place, from;
  } cases[] = {{2, 29}, {9, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    StandIn(c.place, c.from);
    // The case before leaves this at 1, which would let the check pass without a new boss.
    g.boss_fight = 0;
    Button27Click(g);
    EXPECT_EQ(g.d.pos, g.d.depth);
    EXPECT_EQ(g.boss_fight, 1);
    EXPECT_FALSE(g.c("danjyon_box").Visible());
    EXPECT_FALSE(g.c("d_state").Visible());
    for (const char* b : kGlows) EXPECT_FALSE(g.c(b).Visible()) << b;
    // Reaching the boss in these places must not set the flag that belongs to the top of the
    // tower, place 7.
    EXPECT_EQ(g.my.flag[0], 0);
  }
  // One step short of the boss still rolls an event.
  StandIn(2, 28);
  g.boss_fight = 0;
  Draws({8});
  Button27Click(g);
  EXPECT_EQ(g.d.pos, 29);
  EXPECT_EQ(g.boss_fight, 0);
  EXPECT_TRUE(g.c("danjyon_box").Visible());
}

TEST_F(ExploreWalk, ReachingTheTopOfTheTowerOpensTheStarApprentice) {
  StandIn(7, 49);
  Button27Click(g);
  EXPECT_EQ(g.boss_fight, 1);
  EXPECT_EQ(g.my.flag[0], 1);
}

// The window closes during the boss battle: the top of the tower still counts as reached.
TEST(ExploreWalkClosing, TheTopOfTheTowerCountsEvenWhenTheWindowClosesInTheBossBattle) {
  // Place 2 is the control: its boss is met in the same way but leaves the flag at 0.
  for (i32 place : {7, 2}) {
    SCOPED_TRACE(place);
    TempDir temp;
    ClosingHost host;
    Game g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"});
    RegisterAllHandlers(g);
    g.my.name = Sj("ソラ");
    g.my.hp = g.my.max_hp = 500;
    g.my.life = 100;
    g.rng.Queue(0);
    EnterPlace(g, static_cast<u8>(place));
    // One short of the depth, so a single click lands on the boss.
    g.d.pos = g.d.depth - 1;
    host.closeAtSleep = host.sleeps + 27;  // past the 26 frames of the step: inside the boss battle
    Button27Click(g);
    EXPECT_TRUE(host.Closing());
    EXPECT_EQ(g.boss_fight, 1);
    EXPECT_EQ(g.my.flag[0], place == 7 ? 1 : 0);
  }
}

// A walk through place 2 as the player plays it, through the scenario runner.
TEST_F(ExploreWalk, ScriptedWalkThroughTheFirstPlace) {
  ShowPanel("map_box");
  // Life 1 runs out on the first step and brings the warning. The draw of 2 then lays a trap,
  // which the next click springs at position 3 without moving. Three steps back lead from 3 to 0
  // and out to the map.
  const char* script =
      "set my.life 1\n"
      "set my.money 50\n"
      "random 0\n"
      "click map2\n"
      "expect d.pos 1\n"
      "expect visible.danjyon_box 1\n"
      "random 8\n"
      "click Button27\n"
      "expect d.pos 2\n"
      "expect my.life 0\n"
      "expect visible.moji_l2 1\n"
      "random 2\n"
      "click Button27\n"
      "expect d.pos 3\n"
      "expect visible.wana_b 1\n"
      "random 4 70\n"
      "click Button27\n"
      "expect d.pos 3\n"
      "expect visible.wana_b 0\n"
      "expect my.money 0\n"
      "click Button16\n"
      "expect d.pos 2\n"
      "click Button16\n"
      "expect d.pos 1\n"
      "click Button16\n"
      "expect d.pos 0\n"
      "expect visible.map_box 1\n"
      "expect visible.danjyon_box 0\n";
  std::ostringstream err;
  EXPECT_EQ(runner.Run(ParseScript(script), err), kRunPassed) << err.str();
  const std::vector<std::string> said = Said();
  ASSERT_GE(said.size(), 3u);
  EXPECT_EQ(said[1], "トラップ！！");
  // The draw of 4 picks the stumble and 70 makes the loss 80円. The hero holds 50, so the message
  // names the full 80 while the money stops at 0.
  EXPECT_EQ(said[2], "ソラはつまづいた。\\r↓\\rお金を80円落としてしまった");
  EXPECT_EQ(said.back(), "････ソラは愛の町から地上へ出た");
}

}  // namespace
}  // namespace sora::test
