// The hero's action around the techniques: the opening, the rewards of the fallen, the spirit
// question, the hand-over and the treasure draw.
#include "tech_fixture.h"
#include "ui/event_loop.h"
#include "ui/recorder.h"

namespace sora::test {
namespace {

using Msgs = std::vector<std::string>;

class TechAction : public BattleTest {
 protected:
  // Every technique and level gets a name of its own, ten rows to a technique, so a message shows
  // which row was read: technique 2 at level 3 is row 12.
  TechAction() {
    for (int n = 1; n <= 24; ++n)
      for (int L = 1; L <= 10; ++L)
        g.tables.magic[(n - 1) * 10 + L - 1].name = Sj("技" + std::to_string(n) + "の" + std::to_string(L));
    g.my.sp = 3;
  }

  // A fallen enemy of level lv and kind job in slot k, as a blow of this action left it.
  tenemy& Fallen(i32 k, const std::string& name, i32 lv, i32 job = 0) {
    // Hp is 0 but the state is not yet kDead; that gap is what marks an enemy as still to be
    // rewarded. Tests change single fields through the returned reference.
    tenemy& e = Foe(k, name, 0);
    e.lv = lv;
    e.job = job;
    e.sp = 7;
    return e;
  }
};

struct OpeningCase {
  u8 n;
  i32 lv, exp, mp, sp;
  Msgs said;
  i32 mpAfter, spAfter;
};

// The spirit loses one with each action but ends no lower than 1, so 5 becomes 4 while 0 and -4
// both become 1. Technique 0 costs no Mp and says nothing, yet it still wears the spirit and
// counts as a use.
TEST_F(TechAction, OpeningPaysPractisesWearsTheSpiritsAndAnnounces) {
  // clang-format off
  const OpeningCase cases[] = {
      {2, 3, 4, 10, 0, {"【技2の3】で攻撃した"}, 9, 1},
      {9, 1, 0, 10, 5, {"【技9の1】を唱えた"}, 6, 4},
      {17, 10, 0, 10, 2, {"【技17の10】を使った"}, 2, 1},
      {24, 2, 0, 12, -4, {"【技24の2】を使った"}, 0, 1},
      {0, 0, 0, 10, 9, {}, 10, 8},
  };
  // clang-format on
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "technique " << int(c.n));
    host.ClearTranscript();
    // The panel is shown and the mark moved into view first, so that the checks below can fail if
    // OpenTechnique leaves either of them alone.
    g.c("e_who_box").Show();
    g.c("mark").Move(40, 40);
    g.cur_waza = c.n;
    g.my.waza[c.n] = {static_cast<u8>(c.lv), static_cast<u8>(c.exp)};
    g.my.mp = c.mp;
    g.my.sp = c.sp;
    EXPECT_EQ(OpenTechnique(g), c.lv);
    EXPECT_EQ(Said(), c.said);
    // at the top level the count of uses is held at 0
    EXPECT_EQ(g.my.waza[c.n].exp, c.lv >= 10 ? 0 : c.exp + 1);
    EXPECT_EQ(g.my.mp, c.mpAfter);
    EXPECT_EQ(g.my.sp, c.spAfter);
    EXPECT_FALSE(g.c("e_who_box").Visible());
    EXPECT_EQ(g.c("mark").Left(), -100);
    EXPECT_EQ(g.c("mark").Top(), -100);
  }
}

// Runs the whole chain from one call. The opening wears the spirit from 3 to 2, the sword deals 1
// x (2 div 10 + 1) + 5 = 6, exactly the enemy's hp, and then reward, spirit question and treasure
// follow. The order of the queued draws is therefore the order of these steps.
TEST_F(TechAction, ASwordThatFellsTheLastEnemyWinsTheBattle) {
  g.tables.item[5].name = Sj("星の砂");
  g.my.star = 2;
  g.cur_waza = 2;
  g.target = 1;
  g.my.waza[2].lv = 1;
  g.my.mp = 10;
  tenemy& e = Foe(1, "ゴブ", 6);
  e.lv = 10;
  e.job = 7;
  e.sp = 9;
  Empty(2);
  host.QueueAnswer(true);
  // no critical; experience 10 + 2; money not the jackpot; the treasure roll and row 5
  Draws({1, 2, 3, 0, 5});
  UseTechnique(g);
  EXPECT_EQ(Said(),
            (Msgs{"【技2の1】で攻撃した", "6ダメージ与えた", "ゴブを倒した", "12expの経験値を得た\\r12円手に入れた",
                  "敵の精霊【土の精】を奪った", "ソラは【星の砂】を見つけた！"}));
  // The hero's spirit already reads 2 here, because the opening wore it before the question was
  // asked.
  EXPECT_EQ(Lines("confirm"), Msgs{"敵の精霊【土の精】△9を奪いますか？\\r\\rアナタの精霊\\r＞【風の子】△2 -> yes"});
  EXPECT_EQ(g.my.exp, 12);
  EXPECT_EQ(g.my.money, 1012);
  EXPECT_EQ(g.my.sp, 9);
  EXPECT_EQ(SjisToUtf8(g.my.sp_name), "土の精");
  EXPECT_EQ(g.my.item[5], 1);
  ExpectDrawsUsed();
  // the battle is over: the roster is cleared for the next encounter
  EXPECT_TRUE(g.enemy[1].name.empty());
}

// The reward is base plus a draw from 0 to spread - 1; an equal level gives 10 to 12.
struct ExperienceCase {
  const char* what;
  i32 enemyLv;
  u8 boss;
  i32 slot;
  i32 spread, base;
};

// The gap is taken against the hero's level 10. In a boss fight slot 1 gets the boss's reward
// whatever its level, while a companion in slot 2 goes by the level gap as usual.
TEST_F(TechAction, ExperienceByTheLevelGapAndForTheBoss) {
  // clang-format off
  const ExperienceCase cases[] = {
      {"far below", 3, 0, 1, 2, 1},   {"two below", 8, 0, 1, 2, 1},   {"one below", 9, 0, 1, 2, 5},
      {"equal", 10, 0, 1, 3, 10},     {"one above", 11, 0, 1, 6, 15}, {"two above", 12, 0, 1, 10, 20},
      {"three above", 13, 0, 1, 10, 30}, {"far above", 90, 0, 1, 10, 30},
      {"the boss, however weak", 1, 1, 1, 10, 80}, {"the boss's companion", 1, 1, 2, 2, 1},
  };
  // clang-format on
  for (const ExperienceCase& c : cases) {
    SCOPED_TRACE(c.what);
    g.boss_fight = c.boss;
    Fallen(c.slot, "ゴブ", c.enemyLv);
    EXPECT_EQ(RangeOfFirstDraw([&] { DefeatFallenEnemies(g); }), c.spread);
    host.ClearTranscript();
    g.my.exp = 0;
    // The call above has already rewarded this enemy and marked it kDead, so it must be set up
    // anew to be rewarded a second time. The highest draw then checks the upper end of the range.
    Fallen(c.slot, "ゴブ", c.enemyLv);
    Draws({c.spread - 1, 1});
    host.QueueAnswer(false);
    DefeatFallenEnemies(g);
    EXPECT_EQ(g.my.exp, c.base + c.spread - 1);
    EXPECT_EQ(Said().at(1), std::to_string(c.base + c.spread - 1) + "expの経験値を得た\\r5円手に入れた");
    Empty(c.slot);
  }
}

// The amounts step up by 5 for every five kinds, (job div 5 + 1) x 5: kind 12 gives 15. The
// jackpot puts 100 in place of that amount, and the stars still count, so five stars make 105 and
// not 120.
TEST_F(TechAction, MoneyByKindPlusOneForEveryStar) {
  const std::pair<i32, i32> byJob[] = {{0, 5}, {4, 5}, {5, 10}, {12, 15}, {27, 30}};
  for (auto [job, money] : byJob) {
    g.my.money = 0;
    Fallen(1, "ゴブ", 10, job);
    Draws({0, 4});
    host.QueueAnswer(false);
    DefeatFallenEnemies(g);
    EXPECT_EQ(g.my.money, money) << "job " << job;
  }
  g.my.money = 0;
  g.my.star = 5;
  Fallen(1, "ゴブ", 10, 12);
  Draws({0, 0});  // the jackpot
  host.QueueAnswer(false);
  host.ClearTranscript();
  DefeatFallenEnemies(g);
  EXPECT_EQ(g.my.money, 105);
  EXPECT_EQ(Said().at(1), "10expの経験値を得た\\r105円手に入れた");
}

// The first of the draws decides whether a technique is taught, with 0 meaning yes; the second
// picks technique 2 + draw. A technique already at level 10 stays there and pays 1000 instead.
struct LevelUpCase {
  const char* what;
  std::vector<i32> draws;  // after the gains of the level-up
  u8 lvBefore;
  Msgs said;  // after "ソラは回復した"
  i32 lvAfter, money;
};

TEST_F(TechAction, ALevelUpFromNinetyFiveAndWhatItTeaches) {
  // clang-format off
  const LevelUpCase cases[] = {
      {"no technique", {1}, 0, {}, 0, 1005},
      {"a new technique", {0, 0}, 0, {"【剣術】を修得した！"}, 1, 1005},
      {"a level more", {0, 8}, 3, {"【占星術】のLvが1あがった！"}, 4, 1005},
      {"a bonus at the top", {0, 14}, 10, {"ボーナス1000円を入手した！"}, 10, 2005},
  };
  // clang-format on
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearTranscript();
    // Each case expects the same totals after one level-up, so the gains of the case before have
    // to be undone.
    SetUpHero();
    g.my.exp = 95;
    const i32 t = c.draws.size() > 1 ? 2 + c.draws[1] : 2;
    g.my.waza[t].lv = c.lvBefore;
    Fallen(1, "ゴブ", 11, 0);
    Draws({0, 1, 3, 1});  // experience 15, money 5, Hp 4 + 3, Mp 1 + 1
    for (i32 v : c.draws) g.rng.Queue(v);
    host.QueueAnswer(false);
    const std::int64_t start = host.NowMs();
    DefeatFallenEnemies(g);
    Msgs expected{"ゴブを倒した",    "15expの経験値を得た\\r5円手に入れた",
                  "ソラはLVUPした",  "最大Hpが7増えた",
                  "最大Mpが2増えた", "ソラは回復した"};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), expected);
    EXPECT_EQ(g.my.lv, 11);
    // The 95 + 15 = 110 points are not carried over: what exceeds the level is dropped.
    EXPECT_EQ(g.my.exp, 0);
    EXPECT_EQ(g.my.max_hp, 207);
    EXPECT_EQ(g.my.max_mp, 62);
    EXPECT_EQ(g.my.hp, 207);
    EXPECT_EQ(g.my.mp, 62);
    EXPECT_EQ(g.my.waza[t].lv, c.lvAfter);
    EXPECT_EQ(g.my.money, c.money);
    // What is taught, or the bonus, comes with a pause on the host's clock; the bound is a minimum
    // because other messages take time too.
    if (!c.said.empty()) {
      EXPECT_GE(host.NowMs() - start, 200);
    }
    ExpectDrawsUsed();
  }
}

// The second question must already name the spirit won by the first answer, 土の精 with 30, so each
// reward is finished before the next begins. The enemy standing in slot 3 is passed over without
// drawing.
TEST_F(TechAction, TwoFallenGiveTwoRewardsInSlotOrderEachWithItsQuestion) {
  g.my.sp = 4;
  Fallen(2, "ヒル", 10).sp = 30;
  Foe(3, "ユウ", 20);
  Fallen(4, "ヨル", 10).sp = 50;
  g.enemy[4].sp_name = Sj("夜の精");
  // Each fallen enemy takes two draws, experience and then money.
  Draws({0, 1, 0, 1});
  host.QueueAnswer(true);
  host.QueueAnswer(false);
  DefeatFallenEnemies(g);
  EXPECT_EQ(Said(), (Msgs{"ヒルを倒した", "10expの経験値を得た\\r5円手に入れた", "敵の精霊【土の精】を奪った",
                          "ヨルを倒した", "10expの経験値を得た\\r5円手に入れた"}));
  EXPECT_EQ(Lines("confirm"), (Msgs{"敵の精霊【土の精】△30を奪いますか？\\r\\rアナタの精霊\\r＞【風の子】△4 -> yes",
                                    "敵の精霊【夜の精】△50を奪いますか？\\r\\rアナタの精霊\\r＞【土の精】△30 -> no"}));
  EXPECT_EQ(g.my.sp, 30);
  EXPECT_EQ(g.enemy[2].state, kDead);
  EXPECT_EQ(g.enemy[4].state, kDead);
  EXPECT_EQ(g.enemy[4].hp, 0);
  EXPECT_EQ(g.enemy[3].state, kNone);
}

TEST_F(TechAction, TheSpiritAnswersAreRecordedSoThatTheBattleReplays) {
  Recorder rec(temp.path / "rec.txt", 1);
  g.recorder = &rec;
  // The click is recorded before the battle code runs, as the input that leads to the questions;
  // the answers given later have to be placed ahead of it.
  rec.Input(g.form, {InputEvent::Click, g.form.Id("e1")}, 0);
  Fallen(1, "ヒル", 10);
  Fallen(3, "ヨル", 10);
  Draws({0, 1, 0, 1});
  host.QueueAnswer(true);
  host.QueueAnswer(false);
  DefeatFallenEnemies(g);
  // The recorder is local to this test while g outlives it, so the pointer must not stay behind.
  g.recorder = nullptr;
  // the answers go before the click that asked them, in the order they were given
  const Msgs& lines = rec.Lines();
  EXPECT_EQ(Msgs(lines.end() - 3, lines.end()), (Msgs{"answer yes", "answer no", "click e1"}));
}

TEST_F(TechAction, DefeatedAndEmptySlotsAreNotRewardedAgain) {
  Fallen(1, "アサ", 10).state = kDead;
  Empty(2);
  g.enemy[2].state = kNone;  // an empty name alone keeps a slot out
  DefeatFallenEnemies(g);
  EXPECT_TRUE(Said().empty());
}

// Technique 0 does nothing to the enemy, so the turn passes on. A sleeping enemy needs a single
// draw and deals no damage, which keeps the chain short until the hero's prompt.
TEST_F(TechAction, AnEnemyLeftStandingGetsItsTurn) {
  g.cur_waza = 0;  // an action without effect still ends the hero's turn
  Foe(1, "アサ", 20).state = kSleep;
  Empty(2);
  Draws({1});  // the enemy sleeps on
  UseTechnique(g);
  EXPECT_EQ(Said(), (Msgs{"アサは眠っている････", kHeroPrompt}));
}

TEST_F(TechAction, AHandedOverEffectSkipsTheRewards) {
  g.boss_fight = 1;
  g.cur_waza = 21;
  g.my.waza[21].lv = 1;
  g.turn_slot = 4;
  Foe(1, "オウ", 30);
  Fallen(2, "ヒル", 10);
  UseTechnique(g);
  EXPECT_EQ(Said(), (Msgs{"【技21の1】を使った", "ソラは泣いた", "「えーんえーん」", "敵は無視した", kHeroPrompt}));
  // A reward would have set kDead. The enemy at 0 hp keeps kNone, which shows that UseTechnique
  // left out DefeatFallenEnemies.
  EXPECT_EQ(g.enemy[2].state, kNone);
}

// The ranges follow 6 - luck div 10, held at 2 or more: luck 19 gives 5, and 99 would give -3 but
// stays at 2. A draw of 0 finds something, so the chance runs from one in six to one in two.
TEST_F(TechAction, TheTreasureChanceGrowsWithLuck) {
  const std::pair<i32, i32> cases[] = {{0, 6}, {19, 5}, {30, 3}, {45, 2}, {99, 2}};
  for (auto [luck, range] : cases) {
    g.my.luck = luck;
    Empty(1);
    EXPECT_EQ(RangeOfFirstDraw([&] { HandOverTurn(g); }), range) << "luck " << luck;
  }
}

TEST_F(TechAction, TreasureDrawSkipsNamelessAndHeldRows) {
  g.tables.item[40].name = Sj("月の石");
  g.tables.item[252].name = Sj("星の砂");
  g.my.item[40] = 1;
  // Row 40 is named but held, row 100 has no name, and row 252 passes both tests; TreasureDraw
  // returns the row and also adds the item to the hero's.
  Draws({40, 100, 252});
  EXPECT_EQ(TreasureDraw(g), 252);
  EXPECT_EQ(g.my.item[252], 1);
  ExpectDrawsUsed();
  // every named row held: 254 redraws, then nothing
  Draws({40});
  // With the first draw this makes 255 in all, after which the search ends with -1 instead of
  // looping for ever.
  DrawsRepeated(40, 254);
  g.my.item[252] = 1;
  EXPECT_EQ(TreasureDraw(g), -1);
  ExpectDrawsUsed();
}

TEST_F(TechAction, TreasureDrawInACatalogueWithoutNamesFindsNothingAtOnce) {
  g.tables.item[253].name = Sj("カード");  // past the rows that can be found
  // A range of 0 means that nothing was drawn: TreasureDraw sees that no row can be found before
  // it starts the search.
  EXPECT_EQ(RangeOfFirstDraw([&] { EXPECT_EQ(TreasureDraw(g), -1); }), 0);
}

}  // namespace
}  // namespace sora::test
