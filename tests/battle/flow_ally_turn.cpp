// The hero side's turn: the hero's condition, the figures, the pet, and the prompt.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "flow_support.h"
#include "platform/qt/picture_image.h"

namespace sora::test {
namespace {

using FlowAllyTurn = FlowTest;

// One condition of the hero at the start of the turn. The draws are listed in the order they are
// taken, across as many lost turns as the case runs through, and the messages end with the hero's
// prompt. A closing draw of 1 is the helper check, answered with no figure.
struct HeroCase {
  const char* what;
  i32 state, hp, max_hp, sp;
  std::vector<i32> draws;
  std::vector<std::string> messages;
  i32 stateAfter, hpAfter, spAfter;
  bool attacks = true, magic = true;  // the group buttons offered
};

// Each row runs as a test of its own with a new fixture, so a condition left by one case cannot
// reach the next.
class FlowHeroCondition : public FlowTest, public ::testing::WithParamInterface<HeroCase> {};

// No enemy stands, so a lost turn comes straight back to the hero.
TEST_P(FlowHeroCondition, AtTheStartOfTheTurn) {
  const HeroCase& c = GetParam();
  g.my.state = c.state;
  g.my.hp = c.hp;
  g.my.max_hp = c.max_hp;
  g.my.sp = c.sp;
  for (i32 v : c.draws) g.rng.Queue(v);
  AllyTurn(g);
  // A value left over means the turn took fewer draws than the case lists, for example a recovery
  // check that was skipped.
  EXPECT_FALSE(g.rng.HasQueued()) << c.what;
  EXPECT_EQ(Said(), c.messages) << c.what;
  EXPECT_EQ(g.my.state, c.stateAfter) << c.what;
  EXPECT_EQ(g.my.hp, c.hpAfter) << c.what;
  EXPECT_EQ(g.my.sp, c.spAfter) << c.what;
  EXPECT_TRUE(Showing("battle_box")) << c.what;
  // A seal hides only its own group of techniques: sealed attacks hide the first button, sealed
  // magic the second, and the third stays in both cases.
  EXPECT_EQ(g.c("w1_b").Visible(), c.attacks) << c.what;
  EXPECT_EQ(g.c("w2_b").Visible(), c.magic) << c.what;
  EXPECT_TRUE(g.c("w3_b").Visible()) << c.what;
}

// In the sleep case 1 keeps the hero asleep and costs the turn, 0 wakes him on the next, and 1
// brings no figure. While a seal holds there is one draw only, because no helper is looked for;
// once it is lifted by 0 the helper draw follows. Poison at 2 hit points leaves 1 and shows 0, and
// regeneration from 85 stops at the maximum of 90 and also shows 0. Fury that calms still raises
// the spirits from 10 to 11, without a message.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FlowHeroCondition,
    ::testing::Values(
        HeroCase{"sleeps a turn, then wakes",
                 kSleep,
                 50,
                 100,
                 20,
                 {1, 0, 1},
                 {"ソラは眠っている････", "ソラは目を覚ました！", "ソラの攻撃"},
                 kNone,
                 50,
                 20},
        HeroCase{"poison",
                 kPoison,
                 50,
                 100,
                 20,
                 {3, 1},
                 {"ソラは毒に苦しんでいる････\\r＞7のダメージ", "ソラの攻撃"},
                 kPoison,
                 43,
                 20},
        HeroCase{"poison never fells",
                 kPoison,
                 2,
                 100,
                 20,
                 {3, 1},
                 {"ソラは毒に苦しんでいる････\\r＞0のダメージ", "ソラの攻撃"},
                 kPoison,
                 1,
                 20},
        HeroCase{"stone a turn, then free",
                 kStone,
                 50,
                 100,
                 20,
                 {3, 0, 1},
                 {"ソラは石化して動けない････", "ソラは石化から復活した", "ソラの攻撃"},
                 kNone,
                 50,
                 20},
        HeroCase{"regeneration by the maximum",
                 kRegen,
                 10,
                 90,
                 20,
                 {2, 1},
                 {"ソラは癒された････\\r＞12の回復", "ソラの攻撃"},
                 kRegen,
                 22,
                 20},
        HeroCase{"regeneration to full shows 0",
                 kRegen,
                 85,
                 90,
                 20,
                 {0, 1},
                 {"ソラは癒された････\\r＞0の回復", "ソラの攻撃"},
                 kRegen,
                 90,
                 20},
        HeroCase{"fury",
                 kFury,
                 50,
                 100,
                 10,
                 {1, 3, 1},
                 {"ソラは凶暴化している････\\r＞ソラの精霊が2上昇", "ソラの攻撃"},
                 kFury,
                 50,
                 12},
        HeroCase{"fury calms", kFury, 50, 100, 10, {0, 0, 1}, {"ソラは冷静に戻った", "ソラの攻撃"}, kNone, 50, 11},
        HeroCase{"attacks sealed: magic only, no helper",
                 kAtkSealed,
                 50,
                 100,
                 20,
                 {4},
                 {"ソラの攻撃"},
                 kAtkSealed,
                 50,
                 20,
                 false,
                 true},
        HeroCase{"attacks unsealed",
                 kAtkSealed,
                 50,
                 100,
                 20,
                 {0, 1},
                 {"ソラは攻撃技が使えるようになった", "ソラの攻撃"},
                 kNone,
                 50,
                 20},
        HeroCase{"magic sealed: attacks only",
                 kMagSealed,
                 50,
                 100,
                 20,
                 {1},
                 {"ソラの攻撃"},
                 kMagSealed,
                 50,
                 20,
                 true,
                 false},
        HeroCase{"magic unsealed",
                 kMagSealed,
                 50,
                 100,
                 20,
                 {0, 1},
                 {"ソラは魔法が使えるようになった", "ソラの攻撃"},
                 kNone,
                 50,
                 20},
        HeroCase{"confused does nothing",
                 kConfused,
                 50,
                 100,
                 20,
                 {1, 0, 0, 1},
                 {"ソラは混乱している････", "何もしなかった", "ソラは正気を取り戻した！", "ソラの攻撃"},
                 kNone,
                 50,
                 20},
        HeroCase{
            "confused hits itself",
            kConfused,
            50,
            100,
            45,
            {2, 1, 0, 1},
            {"ソラは混乱している････", "自分を攻撃した\\r\\r2ダメージ受けた", "ソラは正気を取り戻した！", "ソラの攻撃"},
            kNone,
            48,
            45},
        HeroCase{"reflection", kReflect, 50, 100, 20, {1}, {"ソラの攻撃"}, kReflect, 50, 20}),
    NamedBy<&HeroCase::what>{});

// The blow is the hero's spirits, but never fells: an enemy it would bring to 0 or below is left 1.
TEST_F(FlowAllyTurn, AConfusedHeroStrikesAnEnemyButLeavesItOne) {
  // At 30 the full blow would leave 0, so it is cut to 29; at 31 the whole 30 lands and leaves 1
  // by itself. The message must show the damage really dealt.
  const struct { i32 hp, dealt; } cases[] = {{5, 4}, {30, 29}, {31, 30}};  // below, at and above the 30 spirits
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp);
    host.ClearTranscript();
    g.my.state = kConfused;
    g.my.sp = 30;
    // The enemy sleeps so that the turn the hero loses passes over it without a blow that would
    // change the hero or add messages.
    Put(1, "スラ", c.hp, 0, kSleep);
    Draws({1, 2, 0, 1, 0, 1});  // confused, strikes slot 1; the enemy sleeps; the hero recovers; no figure
    AllyTurn(g);
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_EQ(Said(), (std::vector<std::string>{"ソラは混乱している････",
                                                "スラを攻撃した\\r\\r" + std::to_string(c.dealt) + "ダメージ与えた",
                                                "スラは眠っている････", "ソラは正気を取り戻した！", "ソラの攻撃"}));
    // All three cases meet here: 5 - 4, 30 - 29 and 31 - 30.
    EXPECT_EQ(g.enemy[1].hp, 1);
  }
}

// Leaves the markers and a state label as an enemy's turn might, then checks that the start of the
// hero's turn puts them away, and that it tidies enemies by their hit points and state.
TEST_F(FlowAllyTurn, MarkersOffAndFallenEnemiesTidied) {
  g.c("mark2").Move(157, 4);
  g.c("mark").Move(200, 30);
  g.c("mark").SetCaption("x");
  g.c("e_state2").SetTransparent(false);
  // Only the first of the three is changed. Below 0 and not marked dead, it is raised to 1; the
  // second is marked dead and keeps -3, and the third stands at exactly 0 and is left there.
  Put(1, "イチ", 5).hp = -3;
  Put(2, "ニ", 5, 0, kDead).hp = -3;
  Put(3, "サン", 5).hp = 0;
  Draws({1});
  AllyTurn(g);
  EXPECT_EQ(g.enemy[1].hp, 1);
  EXPECT_EQ(g.enemy[2].hp, -3);
  EXPECT_EQ(g.enemy[3].hp, 0);
  EXPECT_EQ(g.c("mark2").Left(), -100);
  EXPECT_EQ(g.c("mark2").Top(), -100);
  EXPECT_EQ(g.c("mark").Left(), -100);
  // The marker's caption is put back as well as its place, so the x set above must be gone.
  EXPECT_EQ(Caption("mark"), "▼");
  EXPECT_TRUE(g.c("e_state2").get().transparent);
}

// Reads the chance itself instead of its outcome. The figure's range is 50 less the luck but no
// lower than 15: luck 20 gives 30, and luck 40 would give 10 but gives 15. The pet's range falls
// with friendship in the same way, 30 giving 20.
TEST_F(FlowAllyTurn, HelperChancesFollowLuckAndFriendship) {
  struct Case {
    i32 luck, friendship;
    bool pet;
    i32 range;  // the range of the draw that decides
  } cases[] = {{0, 0, false, 50},  {20, 0, false, 30}, {35, 0, false, 15}, {40, 0, false, 15},
               {99, 0, false, 15}, {0, 30, true, 20},  {0, 0, true, 50}};
  for (const Case& c : cases) {
    g.my.luck = c.luck;
    g.my.pet_friend = c.friendship;
    g.my.item[300] = c.pet ? 1 : 0;
    // The turn before was broken off by the exception, so the queue is emptied to keep the next
    // case's draws in step.
    g.rng.ClearQueue();
    // The figure is checked before the pet, so with a pet owned that first draw must be answered
    // before the pet's range can be seen.
    if (c.pet) g.rng.Queue(1);  // no figure
    // No range here reaches 1000, so this draw throws, and the exception carries the range that
    // was asked for.
    g.rng.Queue(1000);
    try {
      AllyTurn(g);
      // Reached only when the turn ended without meeting the scripted 1000.
      ADD_FAILURE() << "no draw of the expected range";
    } catch (const RandomSource::ScriptedValueOutOfRange& e) {
      EXPECT_EQ(e.range, c.range) << c.luck << " " << c.friendship;
    }
  }
}

// The row is the figure's row in the item table, 35 to 44; messages holds what is said between the
// figure's announcement and the hero's prompt.
struct FigureCase {
  i32 row;
  std::vector<i32> extra;  // draws of the effect itself
  std::vector<std::string> messages;
  std::function<void(FlowTest&, Game&)> check;
};

class FlowFigure : public FlowTest, public ::testing::WithParamInterface<FigureCase> {};

// Gives the hero one figure, lets it act against two living enemies and a dead one, and compares
// the whole transcript before the row's own check. The dead enemy must come through unchanged
// whatever the effect.
TEST_P(FlowFigure, EffectOfEachRow) {
  const FigureCase& c = GetParam();
  g.my.luck = 40;
  g.my.hp = 30;
  g.my.mp = 5;
  // A condition that is neither none nor regeneration, so the rows that set or clear the hero's
  // state show it.
  g.my.state = kReflect;
  for (i32 r = 35; r <= 44; ++r) {
    g.tables.item[static_cast<std::size_t>(r)].name = Sj("フィグ") + Num(r);
    // Kind 8 is what lets an owned item act as a figure; the search test below shows that kind 1
    // does not.
    g.tables.item[static_cast<std::size_t>(r)].kind = 8;
  }
  g.my.item[static_cast<std::size_t>(c.row)] = 1;
  Put(1, "スラ", 15);
  // The maximum of 50 is above the 30 hit points that row 44 moves from the hero into this enemy.
  Put(2, "ゴブ", 9).max_hp = 50;
  Put(3, "オーク", 7, 0, kDead).hp = 0;
  // The 0 brings a figure and the next draw picks it, counted from row 35, so row 38 is drawn as
  // 3. Only that row is owned, so the search ends at once.
  Draws({0, c.row - 35});
  for (i32 v : c.extra) g.rng.Queue(v);
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  std::vector<std::string> expected = {"ﾌｨｷﾞｭｱ【フィグ" + std::to_string(c.row) + "】の攻撃"};
  expected.insert(expected.end(), c.messages.begin(), c.messages.end());
  expected.push_back("ソラの攻撃");
  EXPECT_EQ(Said(), expected);
  c.check(*this, g);
  EXPECT_EQ(g.enemy[3].state, kDead);
  EXPECT_EQ(g.enemy[3].hp, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FlowFigure,
    ::testing::Values(FigureCase{35,
                                 {},
                                 {"【スターソード】\\r↓\\r↓", "14ダメージ与えた", "8ダメージ与えた"},
                                 [](FlowTest&, Game& g) {
                                   // Both enemies are left with 1, 15 less 14 and 9 less 8: the
                                   // blow is held back to one below what each has.
                                   EXPECT_EQ(g.enemy[1].hp, 1);
                                   EXPECT_EQ(g.enemy[2].hp, 1);
                                 }},
                      FigureCase{36,
                                 {},
                                 {"【毒攻撃】\\r↓\\r↓\\r敵全員を毒におかさせた！"},
                                 [](FlowTest&, Game& g) {
                                   EXPECT_EQ(g.enemy[1].state, kPoison);
                                   EXPECT_EQ(g.enemy[2].state, kPoison);
                                 }},
                      FigureCase{37,
                                 {},
                                 {"【眠りのキッス】\\r↓\\r↓\\r敵全員を眠らせた！"},
                                 [](FlowTest&, Game& g) {
                                   EXPECT_EQ(g.enemy[1].state, kSleep);
                                   EXPECT_EQ(g.enemy[2].state, kSleep);
                                 }},
                      FigureCase{38,
                                 {},
                                 {"【悪魔のベーゼ】\\r↓\\r↓\\r敵全員を石化させた！"},
                                 [](FlowTest&, Game& g) {
                                   EXPECT_EQ(g.enemy[1].state, kStone);
                                   EXPECT_EQ(g.enemy[2].state, kStone);
                                 }},
                      FigureCase{39,
                                 {},
                                 {"【優しさの傷跡】\\r↓\\r↓\\rソラを癒し状態にした"},
                                 [](FlowTest&, Game& g) { EXPECT_EQ(g.my.state, kRegen); }},
                      FigureCase{40,
                                 {},
                                 {"【神様の御水】\\r↓\\r↓\\rソラのHpを完全回復させた"},
                                 [](FlowTest&, Game& g) {
                                   EXPECT_EQ(g.my.hp, 100);
                                   // Full healing also takes the hero's condition away, here the
                                   // reflection set before the turn.
                                   EXPECT_EQ(g.my.state, kNone);
                                 }},
                      FigureCase{41,
                                 {},
                                 {"【沸き上がる力】\\r↓\\r↓\\rソラのMpを完全回復させた"},
                                 [](FlowTest&, Game& g) { EXPECT_EQ(g.my.mp, 20); }},
                      FigureCase{42,
                                 {},
                                 {"【精霊への呼びかけ】\\r↓\\r↓\\rソラの精霊を33上昇させた"},
                                 [](FlowTest&, Game& g) { EXPECT_EQ(g.my.sp, 53); }},
                      FigureCase{43,
                                 {},
                                 {"【ｍ刻印】\\r↓\\r↓\\r敵全員のHpを1/2にした！"},
                                 [](FlowTest&, Game& g) {
                                   // The loss is rounded down: 15 loses 7 and 9 loses 4.
                                   EXPECT_EQ(g.enemy[1].hp, 8);  // an odd count keeps the larger half
                                   EXPECT_EQ(g.enemy[2].hp, 5);
                                 }},
                      FigureCase{44,
                                 {1},
                                 {"【イタズラ】\\r↓\\r↓\\rゴブとソラのHpを入れ替えてしまった！"},
                                 [](FlowTest&, Game& g) {
                                   // The extra draw of 1 picks the second enemy, counted from 0.
                                   // The hero's 30 and its 9 change places, and the target is left
                                   // on it.
                                   EXPECT_EQ(g.my.hp, 9);
                                   EXPECT_EQ(g.enemy[2].hp, 30);
                                   EXPECT_EQ(g.target, 2);
                                 }}),
    [](const auto& test) { return "row" + std::to_string(test.param.row); });

// The figure search picks a row, and picks again while the row is not owned, up to eleven picks in
// one turn. Three turns are played: found on the last pick, not found at all, and found but of the
// wrong kind.
TEST_F(FlowAllyTurn, TheFigureSearchRedrawsTenTimesAtMost) {
  // Row 38 is the only figure owned, so a pick of 3 finds it and a pick of 0, row 35, does not.
  g.tables.item[38].name = Sj("石像");
  g.tables.item[38].kind = 8;
  g.my.item[38] = 1;
  g.my.item[300] = 1;
  g.my.pet_friend = 50;  // a pet that would always come, but not on a figure's turn
  Put(1, "スラ", 5);
  // Found on the tenth redraw.
  Draws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(g.enemy[1].state, kStone);
  // Not found in eleven draws: nobody helps.
  host.ClearTranscript();
  // The stone from the turn before is removed, or it would look as if the figure had acted again.
  g.enemy[1].state = kNone;
  Draws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  AllyTurn(g);
  // The bare prompt shows that the pet does not step in either when the figure's search fails.
  EXPECT_EQ(Said(), (std::vector<std::string>{"ソラの攻撃"}));
  EXPECT_EQ(g.enemy[1].state, kNone);
  EXPECT_TRUE(g.rng.HasQueued());  // a twelfth draw is not made
  g.rng.ClearQueue();
  // Owned but not a fighting figure.
  g.tables.item[38].kind = 1;
  // The 3 finds the owned row on the first pick, and its kind alone keeps it from acting.
  Draws({0, 3});
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(g.enemy[1].state, kNone);
}

struct PetCase {
  // Draws 0 to 11 are covered; several lead to the same act, such as 0 and 2 to the kick, while 10
  // and 11 announce the pet and then do nothing.
  i32 act;  // the pet's draw
  std::vector<std::string> messages;
  std::function<void(Game&)> check;
};

class FlowPet : public FlowTest, public ::testing::WithParamInterface<PetCase> {
 protected:
  // Gives the hero a pet with life to spare and leaves room for each effect to be seen: hit points
  // and magic points stand well below their maximums, and reflection is there for the stroking to
  // clear. The picture is painted black so that a remnant of the pet's drawing would show.
  FlowPet() {
    g.my.item[300] = 1;
    g.my.pet_name = Sj("ヂャウ");
    g.my.pet_str = 3;
    // Wisdom bounds the draw of the act: 12 admits the 11 of the last case, and the test of the
    // dying pet uses 0 to have no such draw.
    g.my.pet_wis = 12;
    g.my.pet_life = 5;
    g.my.pet_friend = 30;
    g.my.hp = 50;
    g.my.mp = 5;
    g.my.max_mp = 100;
    g.my.state = kReflect;
    Put(1, "スラ", 10);
    Put(2, "ゴブ", 30);
    Ctl cg = g.c("cg");
    cg.SetPen(cl::Black);
    cg.SetBrush(cl::Black);
    cg.FillRect({0, 0, 200, 200});
  }
};

TEST_P(FlowPet, ActsByItsDraw) {
  const PetCase& c = GetParam();
  // The aim is drawn before the act, so it must be queued even for acts that strike nobody.
  Draws({1, 0, 0, c.act});  // no figure; the pet comes; aims at slot 1
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  std::vector<std::string> expected = {"ﾊﾟｰﾄﾅｰ【ヂャウ】ちゃんの攻撃"};
  expected.insert(expected.end(), c.messages.begin(), c.messages.end());
  expected.push_back("ソラの攻撃");
  EXPECT_EQ(Said(), expected);
  c.check(g);
  // The turn costs the pet one point of life whatever it does, the two idle draws included.
  EXPECT_EQ(g.my.pet_life, 4);
  // The pet climbed through the picture and left it as it was.
  const QImage& picture = ImageOf(g.c("cg").get().picture);
  // The mask drops the alpha byte, so only the colour is compared with black.
  EXPECT_EQ(picture.pixel(50, 150) & 0xFFFFFF, 0u);
  EXPECT_EQ(picture.pixel(150, 199) & 0xFFFFFF, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Acts, FlowPet,
    ::testing::Values(
        PetCase{0, {"【きっく】\\r↓\\r↓", "9ダメージ与えた"}, [](Game& g) { EXPECT_EQ(g.enemy[1].hp, 1); }},
        PetCase{2, {"【きっく】\\r↓\\r↓", "9ダメージ与えた"}, [](Game& g) { EXPECT_EQ(g.enemy[1].hp, 1); }},
        PetCase{1, {"【遊んでる】\\r↓\\r↓\\r何も起きなかった"}, [](Game& g) { EXPECT_EQ(g.enemy[1].hp, 10); }},
        PetCase{3,
                {"【なでなで】\\r↓\\r↓\\rソラのHpを30回復させた"},
                [](Game& g) {
                  EXPECT_EQ(g.my.hp, 80);
                  // Stroking heals 50 to 80 and clears the hero's condition as well.
                  EXPECT_EQ(g.my.state, kNone);
                }},
        PetCase{4, {"【なでなで】\\r↓\\r↓\\rソラのHpを30回復させた"}, [](Game& g) { EXPECT_EQ(g.my.hp, 80); }},
        PetCase{5, {"【ちゅっ】\\r↓\\r↓\\rスラを眠らせた！"}, [](Game& g) { EXPECT_EQ(g.enemy[1].state, kSleep); }},
        PetCase{6, {"【ちゅっ】\\r↓\\r↓\\rスラを眠らせた！"}, [](Game& g) { EXPECT_EQ(g.enemy[1].state, kSleep); }},
        PetCase{7, {"【首をかしげる】\\r↓\\r↓\\rソラのMp30回復させた"}, [](Game& g) { EXPECT_EQ(g.my.mp, 35); }},
        PetCase{8,
                {"【獣の魂】\\r↓\\r↓", "9ダメージ与えた", "21ダメージ与えた"},
                [](Game& g) {
                  // The blow of 21 is cut to 9 for the enemy with 10 hit points and lands whole on
                  // the one with 30, leaving 9.
                  EXPECT_EQ(g.enemy[1].hp, 1);
                  EXPECT_EQ(g.enemy[2].hp, 9);
                }},
        PetCase{9,
                {"【獣の魂】\\r↓\\r↓", "9ダメージ与えた", "21ダメージ与えた"},
                [](Game& g) { EXPECT_EQ(g.enemy[2].hp, 9); }},
        PetCase{10, {}, [](Game& g) { EXPECT_EQ(g.enemy[1].hp, 10); }},
        PetCase{11, {}, [](Game& g) { EXPECT_EQ(g.my.hp, 50); }}),
    [](const auto& test) { return "act" + std::to_string(test.param.act); });

// The pet still acts on its last turn: the kick is told first, then its death. The pet, item 300,
// is then gone and the keepsake, item 299, is owned.
TEST_F(FlowAllyTurn, APetAtTheEndOfItsLifeDiesAndLeavesAKeepsakeOnce) {
  g.my.item[300] = 1;
  g.my.pet_name = Sj("ヂャウ");
  g.my.pet_wis = 0;  // always kicks, without a draw
  g.my.pet_str = 1;
  g.my.pet_life = 1;
  Put(1, "スラ", 20);
  // No figure, the pet comes, slot 1 is its aim; the kick itself takes no draw.
  Draws({1, 0, 0});
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(Said(), (std::vector<std::string>{"ﾊﾟｰﾄﾅｰ【ヂャウ】ちゃんの攻撃", "【きっく】\\r↓\\r↓", "8ダメージ与えた",
                                              "ヂャウ「ヂャウ、ヂャウ・・・・バタ」",
                                              "↓\\r↓\\r↓\\rヂャウちゃんは息絶えてしまった・・・・",
                                              "「ヂャウの形見」を入手した", "ソラの攻撃"}));
  EXPECT_EQ(g.my.item[299], 1);
  EXPECT_EQ(g.my.item[300], 0);

  // A second pet that dies leaves no second keepsake.
  host.ClearTranscript();
  // The first death took the pet away, so it is given again while the keepsake stays owned.
  g.my.item[300] = 1;
  // A pet that starts its turn with no life left also acts and dies, so the end is not tied to
  // reaching exactly 0.
  g.my.pet_life = 0;
  Draws({1, 0, 0});
  AllyTurn(g);
  EXPECT_FALSE(SaidAny("「ヂャウの形見」を入手した"));
  EXPECT_TRUE(SaidAny("↓\\r↓\\r↓\\rヂャウちゃんは息絶えてしまった・・・・"));
  EXPECT_EQ(g.my.item[300], 0);
}

}  // namespace
}  // namespace sora::test
