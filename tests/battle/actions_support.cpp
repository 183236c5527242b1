// The enemies' spells: their cost, the cats that curse the hero, the waters that heal, cure and
// revive, the ghost, the magic wall, and the harmless and friendly acts.
#include "actions_fixture.h"

namespace sora::test {
namespace {

// Runs single enemy spells and friendly acts for the caster in slot 4 and checks the words said,
// the points spent and the states left behind. A test queues the random draws in the order the
// action takes them, calls Act, then compares the transcript and the changed fields. Act returns
// true when the action ended the turn at once, in which case the hero's prompt closes the
// transcript, and false otherwise. Loops over cases must therefore clear the transcript and set
// back whatever the previous case changed.
class ActionsSupport : public ActionTest {};

struct SpellCost {
  int code;
  const char* caption;  // nullptr: the spell says no caption
  i32 cost;
};

// Each spell is tried one point short, so a cost of 2 meets 1 magic point. The caption is still
// said, but nothing is charged and no condition changes.
TEST_F(ActionsSupport, ACasterShortOfMagicPointsLosesItsTurnAtOnce) {
  // clang-format off
  const SpellCost spells[] = {
      {2, "魔術>天使の雫", 2},        {3, "魔術>天使の水", 2},          {4, "魔術>堕天使の水", 2},
      {5, "魔術>神の御水", 3},        {7, "猫召喚>アリラン", 2},        {8, "猫召喚>白川冷子", 3},
      {9, "猫召喚>ｶﾞﾆｭﾒｰﾄ", 7},       {10, "猫召喚>ミルテ", 2},         {11, "猫召喚>林", 5},
      {12, "猫召喚>ﾋﾞｳﾞｧﾙﾃﾞｨ竹原", 5}, {13, "獣>無想", 2},              {16, "占星術>光り輝く星", 3},
      {17, "竜言語魔法>ダークドラゴン", 2}, {18, "禁呪>ネクロマンス", 3}, {19, "ｍ法>月光", 3},
      {20, "妖精術>インプ", 5},       {21, "猫召喚>アーサー", 4},       {24, "魔術>女神達の水", 4},
      {30, nullptr, 2},
  };
  // clang-format on
  for (const SpellCost& s : spells) {
    SCOPED_TRACE(testing::Message() << "code " << s.code);
    host.ClearTranscript();
    // The refused spell before this one ran on to the hero's prompt, so the slot and the target
    // are set again for an equal start.
    g.turn_slot = 4;
    g.target = 1;
    E().mp = s.cost - 1;
    E().state = kNone;
    g.my.state = kNone;
    EXPECT_TRUE(Act(s.code));
    Msgs expected;
    if (s.caption) expected.push_back(s.caption);
    expected.push_back("Mpが足らなかった");
    expected.push_back(kHeroPrompt);
    EXPECT_EQ(Said(), expected);
    EXPECT_EQ(E().mp, s.cost - 1);
    EXPECT_EQ(g.my.hp, 100);
    EXPECT_EQ(g.my.state, kNone);
    EXPECT_EQ(E().state, kNone);
  }
}

// The success case queues odds - 1 and the miss queues 0, so odds 4 means a draw of 3 succeeds.
struct CatCase {
  int code;
  const char* caption;
  i32 cost, odds, condition;
  const char* success;
};

TEST_F(ActionsSupport, CatSummonsPutTheirConditionOnTheHeroOrMiss) {
  // clang-format off
  const CatCase cats[] = {
      {7, "猫召喚>アリラン", 2, 4, kPoison, "ソラは毒に犯された"},
      {8, "猫召喚>白川冷子", 3, 4, kSleep, "ソラは眠ってしまった"},
      {9, "猫召喚>ｶﾞﾆｭﾒｰﾄ", 7, 3, kStone, "ソラは石化してしまった"},
      {11, "猫召喚>林", 5, 3, kAtkSealed, "ソラは攻撃を封印されてしまった"},
      {12, "猫召喚>ﾋﾞｳﾞｧﾙﾃﾞｨ竹原", 5, 3, kMagSealed, "ソラは魔法を封印されてしまった"},
      {21, "猫召喚>アーサー", 4, 3, kConfused, "ソラは混乱してしまった"},
  };
  // clang-format on
  for (const CatCase& c : cats) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    host.ClearTranscript();
    g.my.state = kReflect;  // a success overwrites even the magic wall
    // Exactly the cost is enough to cast and leaves 0, the other side of the limit from the test
    // of a caster one point short.
    E().mp = c.cost;
    Draws({c.odds - 1});
    EXPECT_FALSE(Act(c.code));
    EXPECT_EQ(Said(), (Msgs{c.caption, c.success}));
    EXPECT_EQ(g.my.state, c.condition);
    EXPECT_EQ(E().mp, 0);

    host.ClearTranscript();
    // The success above left its condition on the hero and spent the points; both are set back, or
    // the miss could not be told from it.
    g.my.state = kNone;
    E().mp = c.cost;
    Draws({0});
    EXPECT_FALSE(Act(c.code));
    EXPECT_EQ(Said(), (Msgs{c.caption, "ソラは攻撃をかわした"}));
    EXPECT_EQ(g.my.state, kNone);
    ExpectDrawsUsed();
  }
}

// The draws stand in the order the spell takes them, the amount before the pick of the ally;
// mpLeft counts from 20.
struct HealCase {
  int code;
  std::vector<i32> draws;
  Msgs said;
  i32 healed, mpLeft;
  bool cures;
};

// The first water heals 1 + 2 + 7 = 10 and takes 50 to 60. The third heals by the caster's maximum
// of 100 and takes 50 to 150, so the healed ally may end above that maximum.
TEST_F(ActionsSupport, WatersHealARandomLivingAlly) {
  // clang-format off
  const HealCase cases[] = {
      // a = 1 + 30 div 15 + 7; the pick finds slot 1
      {2, {1, 0}, {"魔術>天使の雫", "アサのHpが10回復した"}, 10, 18, false},
      {3, {1, 0}, {"魔術>天使の水", "アサのHpが11回復した\\rステータス異常が治った"}, 11, 18, true},
      // the caster's own maximum, without a draw of its own
      {5, {0}, {"魔術>神の御水", "アサのHpが100回復した\\rステータス異常が治った"}, 100, 17, true},
  };
  // clang-format on
  for (const HealCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    host.ClearTranscript();
    E().mp = 20;
    // Every case starts poisoned, so a water that only heals is told apart from one that also
    // cures.
    Foe(1, "アサ", 50).state = kPoison;
    for (i32 v : c.draws) g.rng.Queue(v);
    EXPECT_FALSE(Act(c.code));
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(g.enemy[1].hp, 50 + c.healed);
    EXPECT_EQ(g.enemy[1].state, c.cures ? kNone : kPoison);
    EXPECT_EQ(E().mp, c.mpLeft);
    EXPECT_EQ(g.target, 1);
    ExpectDrawsUsed();
  }
}

TEST_F(ActionsSupport, GoddessWaterHealsAndCuresEveryLivingEnemyInSlotOrder) {
  Foe(1, "アサ", 50).state = kSleep;
  // A fallen enemy between the two living ones must be passed over: no message, and its hit points
  // stay 0.
  Foe(2, "ヒル", 0);
  E().state = kPoison;
  // One draw serves both allies, so each gains the same 9.
  Draws({0});  // a = 0 + 2 + 7
  EXPECT_FALSE(Act(24));
  EXPECT_EQ(Said(), (Msgs{"魔術>女神達の水", "アサのHpが9回復した\\rステータス異常が治った",
                          "ボスのHpが9回復した\\rステータス異常が治った"}));
  EXPECT_EQ(g.enemy[1].hp, 59);
  EXPECT_EQ(g.enemy[1].state, kNone);
  EXPECT_EQ(g.enemy[2].hp, 0);
  EXPECT_EQ(E().hp, 59);
  EXPECT_EQ(E().state, kNone);
  // The target ends at 0 and not at slot 4, the last one healed.
  EXPECT_EQ(g.target, 0);
}

TEST_F(ActionsSupport, MyrteGivesAnAllyRegenerationOrFails) {
  // The first draw decides success and the second picks the ally; a failure takes 0 alone and
  // names the caster.
  Draws({3, 0});
  EXPECT_FALSE(Act(10));
  EXPECT_EQ(Said(), (Msgs{"猫召喚>ミルテ", "アサは癒し状態になった"}));
  EXPECT_EQ(g.enemy[1].state, kRegen);
  host.ClearTranscript();
  Draws({0});
  EXPECT_FALSE(Act(10));
  EXPECT_EQ(Said(), (Msgs{"猫召喚>ミルテ", "ボスは召喚に失敗した"}));
}

TEST_F(ActionsSupport, MusingMakesTheCasterFuriousSixTimesInSeven) {
  Draws({6});
  EXPECT_FALSE(Act(13));
  EXPECT_EQ(Said(), (Msgs{"獣>無想", "ボスは凶暴化した"}));
  EXPECT_EQ(E().state, kFury);
  host.ClearTranscript();
  // The fury from the success above must go, or the failure would seem to have worked.
  E().state = kNone;
  Draws({0});
  Act(13);
  EXPECT_EQ(Said(), (Msgs{"獣>無想", "ボスは失敗した"}));
  EXPECT_EQ(E().state, kNone);
}

TEST_F(ActionsSupport, TheMagicWallGivesTheCasterReflection) {
  EXPECT_FALSE(Act(30));
  EXPECT_EQ(Said(), (Msgs{"ボスは魔法の壁に包まれた"}));
  EXPECT_EQ(E().state, kReflect);
  EXPECT_EQ(E().mp, 18);
}

// One hit point is living and is healed; at 0 or below the slot's enemy comes back with
// hp + hp div 5 + 1, which leaves one felled by the hero (at 0) with 1.
TEST_F(ActionsSupport, FallenAngelWaterHealsTheLivingAndRevivesTheFallen) {
  // The last row works out as -10 - 2 + 1 = -11, and the state is cleared there too.
  const struct {
    i32 hp, state;
    const char* said;
    i32 hpAfter;
  } cases[] = {
      {50, kStone, "アサのHpが14回復した\\rステータス異常が治った", 64},
      {1, kPoison, "アサのHpが14回復した\\rステータス異常が治った", 15},
      {0, kDead, "アサが生き返った", 1},
      {-10, kDead, "アサが生き返った", -11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp);
    host.ClearTranscript();
    tenemy& t = Foe(1, "アサ", 50);
    t.hp = c.hp;
    t.state = c.state;
    E().mp = 20;
    // The amount is drawn before the slot even when the spell ends up reviving. The slot draw
    // counts from 0, so 0 is slot 1.
    Draws({{1, 2}, {0, 4}});  // a = 1 + 6 + 7, on slot 1
    EXPECT_FALSE(Act(4));
    EXPECT_EQ(Said(), (Msgs{"魔術>堕天使の水", c.said}));
    EXPECT_EQ(t.hp, c.hpAfter);
    EXPECT_EQ(t.state, kNone);
    EXPECT_EQ(g.target, 1);
  }
}

TEST_F(ActionsSupport, FallenAngelWaterCallsAGhostIntoAnEmptySlot) {
  g.enemy[3].attr = 3;  // left by the slot's last enemy
  // In order: the amount, unused here; 2 for slot 3; then the ghost's level, spirits, magic points
  // and hit points.
  Draws({0, 2, 42, 77, 15, 60});
  EXPECT_FALSE(Act(4));
  EXPECT_EQ(Said(), (Msgs{"魔術>堕天使の水", "【人魂】を召喚した"}));
  const tenemy& ghost = g.enemy[3];
  EXPECT_EQ(SjisToUtf8(ghost.name), "人魂");
  EXPECT_EQ(SjisToUtf8(ghost.sp_name), "冥界の杖");
  EXPECT_EQ(ghost.lv, 42);
  EXPECT_EQ(ghost.sp, 77);
  EXPECT_EQ(ghost.job, 22);
  EXPECT_EQ(ghost.max_mp, 15);
  EXPECT_EQ(ghost.mp, 15);
  // The last draw of 60 plus 20.
  EXPECT_EQ(ghost.max_hp, 80);
  EXPECT_EQ(ghost.hp, 80);
  EXPECT_EQ(ghost.state, kNone);
  EXPECT_EQ(ghost.attr, 3);
  ExpectDrawsUsed();
}

TEST_F(ActionsSupport, HarmlessAndFriendlyActsEndTheTurnAtOnce) {
  EXPECT_TRUE(Act(26));
  EXPECT_EQ(Said(), (Msgs{"ボスは何もしなかった", kHeroPrompt}));

  host.ClearTranscript();
  // The act before ended the turn, so the caster's slot is put back before it acts again.
  g.turn_slot = 4;
  g.my.water = 5;
  EXPECT_TRUE(Act(27));
  EXPECT_EQ(Said(), (Msgs{"ボスはニコッと笑った", "属性<水>を1上げてくれた", kHeroPrompt}));
  EXPECT_EQ(g.my.water, 6);

  host.ClearTranscript();
  g.turn_slot = 4;
  EXPECT_TRUE(Act(28));
  EXPECT_EQ(Said(), (Msgs{"ボス「グーグー♪」", "何故かお金を500円くれた", kHeroPrompt}));
  EXPECT_EQ(g.my.money, 1500);
}

}  // namespace
}  // namespace sora::test
