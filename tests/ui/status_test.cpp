// The status display and the rules it applies in the game's order: unlocks, flags, ranges, the colour rule, the
// texts, level-ups and rewards, and the captions kept by value.
#include "ui/status.h"
#include "fixture.h"

namespace sora::test {
namespace {

// Fixture for the tests below: a test sets fields of the hero, an enemy or a table, calls Refresh,
// and then reads captions, controls, the hero's own values or the transcript of messages. One call
// both draws and changes the game state, so several tests look at the two together.
class Status : public GameTest {
 protected:
  Status() {
    // Each technique has ten rows in a run, one per level, so technique t at level l is row (t -
    // 1) * 10 + l - 1: technique 3 at level 1 is row 20, technique 24 at level 10 is row 239. The
    // made-up name carries both numbers, so a caption or message tells which row it was read from.
    for (int t = 1; t <= 24; ++t)
      for (int l = 1; l <= 10; ++l)
        g.tables.magic[(t - 1) * 10 + l - 1].name = Sj("技" + std::to_string(t) + "の" + std::to_string(l));
    // These rows are the prizes for mastered techniques and for the rewards; the row number in the
    // name lets a message be matched to the item given.
    for (int r = 290; r <= 298; ++r) g.tables.item[r].name = Sj("褒美" + std::to_string(r));
    g.my.max_hp = 60;
    g.my.hp = 60;
  }
  void Refresh() { RefreshStatus(g); }
  // Virtual time a message takes to type with no pause after it.
  static int TypingMs(const std::string& utf8) { return ((static_cast<int>(Sj(utf8).size()) + 1) / 2 + 1) * 10; }
  bool Visible(const char* name) { return g.c(name).Visible(); }
};

// Buttons that appear once enough stars are collected.
struct StarCase {
  const char* control;
  // The lowest count that shows the control; one star fewer must leave it hidden.
  i32 stars;
  const char* label;  // a label set with it, or nullptr
  // Expected caption in UTF-8, read only when label is set.
  const char* text;
};

class StarUnlocks : public Status, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarUnlocks, AppearAtTheirThresholdAndStay) {
  const StarCase& c = GetParam();
  // The map1 case needs this flag besides its stars; without it the button would stay hidden at
  // 80.
  g.my.flag[0] = 1;
  g.my.star = c.stars - 1;
  Refresh();
  EXPECT_FALSE(Visible(c.control)) << c.stars - 1 << " stars";
  g.my.star = c.stars;
  Refresh();
  EXPECT_TRUE(Visible(c.control)) << c.stars << " stars";
  if (c.label) {
    EXPECT_EQ(Caption(c.label), c.text);
  }
  // Falling below the threshold must not hide the button again: a refresh shows it but does not
  // take it back.
  g.my.star = 0;
  Refresh();
  EXPECT_TRUE(Visible(c.control)) << "once shown, never hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, StarUnlocks,
    ::testing::Values(StarCase{"map1", 80, nullptr, nullptr}, StarCase{"yado_b", 70, nullptr, nullptr},
                      StarCase{"map8", 60, nullptr, nullptr}, StarCase{"dougu_b", 50, nullptr, nullptr},
                      StarCase{"f_b", 40, "f_l", "9000円／ｵｸﾀﾋﾞｱﾝの別ver."},
                      StarCase{"f_b2", 30, "f_l2", "1000円／ロラン"}, StarCase{"bokujyo_b", 20, nullptr, nullptr},
                      StarCase{"toy_b", 10, nullptr, nullptr}, StarCase{"ken_b", 5, nullptr, nullptr},
                      StarCase{"card_b", 1, nullptr, nullptr}),
    NamedBy<&StarCase::control>{});

TEST_F(Status, TheStarStoreNeedsTheApprenticeFlagToo) {
  // 99 is above the 80 that map1 asks for, so the flag alone holds it back, and below the 100 that
  // would bring the card technique and its message.
  g.my.star = 99;
  Refresh();
  EXPECT_FALSE(Visible("map1"));
  EXPECT_FALSE(Visible("map0"));
  g.my.flag[0] = 1;
  Refresh();
  EXPECT_TRUE(Visible("map1"));
  EXPECT_TRUE(Visible("map0"));
}

// Map buttons opened by flags; the specialists 1 and 4 need a second flag.
struct FlagCase {
  const char* control;
  // Index into the hero's flags, not a value to compare with.
  int flag;
  int second;  // -1: none
};

class FlagUnlocks : public Status, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagUnlocks, ShowTheirMapButton) {
  const FlagCase& c = GetParam();
  // With the second flag already right, the wrong value 2 is the one thing that can keep the
  // button hidden, so a test for "not zero" would fail here.
  g.my.flag[c.flag] = 2;  // only 1 counts
  if (c.second >= 0) g.my.flag[c.second] = 1;
  Refresh();
  EXPECT_FALSE(Visible(c.control));
  g.my.flag[c.flag] = 1;
  if (c.second >= 0) {
    // The reverse case: the first flag is right and the second missing. For map9 the steps are
    // flag 9 = 2 with flag 3 = 1 (hidden), 9 = 1 with 3 = 0 (hidden), then both 1 (shown).
    g.my.flag[c.second] = 0;
    Refresh();
    EXPECT_FALSE(Visible(c.control)) << "without flag " << c.second;
    g.my.flag[c.second] = 1;
  }
  Refresh();
  EXPECT_TRUE(Visible(c.control));
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagUnlocks,
                         ::testing::Values(FlagCase{"map0", 0, -1}, FlagCase{"map3", 3, -1}, FlagCase{"map4", 4, -1},
                                           FlagCase{"map5", 5, -1}, FlagCase{"map6", 6, -1}, FlagCase{"map7", 7, -1},
                                           FlagCase{"map9", 9, 3}, FlagCase{"map10", 10, -1}, FlagCase{"map11", 11, -1},
                                           FlagCase{"map12", 12, 7}),
                         NamedBy<&FlagCase::control>{});

TEST_F(Status, LevelAndStarsSetTheLateFlagsAndOpenTheirMapsInTheSameCall) {
  g.my.flag[4] = 1;
  g.my.flag[5] = 1;
  g.my.waza[22].lv = 1;  // no card technique message
  g.my.lv = 100;
  g.my.star = 199;
  Refresh();
  EXPECT_EQ(g.my.flag[10], 0);
  EXPECT_EQ(g.my.flag[11], 0);
  g.my.lv = 101;
  g.my.star = 200;
  // A single refresh has to do both steps, so the flags must be set before the map buttons are
  // decided; in the other order the maps would open one refresh late.
  Refresh();
  EXPECT_EQ(g.my.flag[10], 1);
  EXPECT_EQ(g.my.flag[11], 1);
  EXPECT_TRUE(Visible("map10"));
  EXPECT_TRUE(Visible("map11"));
}

TEST_F(Status, TheCardTechniqueComesOnceAtAHundredStars) {
  g.my.star = 99;
  Refresh();
  EXPECT_EQ(g.my.waza[22].lv, 0);
  g.my.star = 100;
  Refresh();
  // The second call at the same 100 stars must neither raise the level to 2 nor tell the message
  // again.
  Refresh();
  EXPECT_EQ(g.my.waza[22].lv, 1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"【カード化】の技を修得した！"}));
}

// The colour of the hero's panel, decided before the clamps.
struct ColourCase {
  i32 hp, max_hp;
  Color colour;
  // What the refresh leaves in hp once the colour is chosen and the value clamped to 0..max_hp.
  i32 hpAfter;
};

class HeroColour : public Status, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(HeroColour, FollowsATenthOfTheMaximum) {
  const ColourCase& c = GetParam();
  g.my.hp = c.hp;
  g.my.max_hp = c.max_hp;
  Refresh();
  EXPECT_EQ(g.c("state_l").get().font.color, c.colour);
  EXPECT_EQ(g.my.hp, c.hpAfter);
}

// Red begins at a tenth of the maximum, that value included: 6 of 60 is red, 7 is white. A tenth
// of 9 is less than 1, so 1 of 9 is still white, while 1 of 10 is red. Zero and below give maroon,
// and 70 of 60 is white and ends at 60.
INSTANTIATE_TEST_SUITE_P(Boundaries, HeroColour,
                         ::testing::Values(ColourCase{6, 60, cl::Red, 6}, ColourCase{7, 60, cl::White, 7},
                                           ColourCase{1, 60, cl::Red, 1}, ColourCase{0, 60, cl::Maroon, 0},
                                           ColourCase{-5, 60, cl::Maroon, 0}, ColourCase{1, 9, cl::White, 1},
                                           ColourCase{1, 10, cl::Red, 1}, ColourCase{70, 60, cl::White, 60}),
                         [](const auto& test) {
                           // Both numbers go into the name because gtest wants each case's name to
                           // be unique, and hp 1 occurs with the maxima 60, 9 and 10.
                           return CaseName("hp " + std::to_string(test.param.hp) + " of " +
                                           std::to_string(test.param.max_hp));
                         });

TEST_F(Status, ValuesAreShownBeforeTheyAreClamped) {
  g.my.luck = 120;
  Refresh();
  EXPECT_NE(Caption("state_l").find("運：120"), std::string::npos) << Caption("state_l");
  EXPECT_EQ(g.my.luck, 99);
  // The clamped 99 reaches the caption only with this second call, as the first wrote its text
  // from the 120.
  Refresh();
  EXPECT_NE(Caption("state_l").find("運：99"), std::string::npos);
}

TEST_F(Status, ClampsTheHeroToHisRanges) {
  tmy& my = g.my;
  my.max_mp = 30;
  my.mp = 31;
  my.life = 151;
  my.def = 1000;
  my.atk = my.mag = my.sun = my.angel = my.water = my.demon = 100;
  my.luck = 99;
  my.lv = 1000;
  my.star = 10000;
  // 10000 stars would otherwise bring the card technique; a level above 0 means it is already
  // known.
  my.waza[22].lv = 1;
  my.money = -5;
  Refresh();
  EXPECT_EQ(my.mp, 30);
  EXPECT_EQ(my.life, 150);
  EXPECT_EQ(my.def, 999);
  for (i32 v : {my.atk, my.mag, my.luck, my.sun, my.angel, my.water, my.demon}) EXPECT_EQ(v, 99);
  EXPECT_EQ(my.lv, 999);
  EXPECT_EQ(my.star, 9999);
  EXPECT_EQ(my.money, 0);
  // The second round checks the other end of mp, and that 149, just inside the limit for life, is
  // left alone.
  my.mp = -4;
  my.life = 149;
  my.money = 0;
  Refresh();
  EXPECT_EQ(my.mp, 0);
  EXPECT_EQ(my.life, 149);
  EXPECT_EQ(Caption("state_l2"), "0円");
}

TEST_F(Status, WritesTheHeroAndPlaceTexts) {
  tmy& my = g.my;
  my.name = Sj("ソラ");
  my.sp_name = Sj("ルナ");
  my.lv = 12, my.exp = 34, my.hp = 50, my.max_hp = 60, my.mp = 7, my.max_mp = 20;
  my.atk = 11, my.mag = 12, my.def = 13, my.luck = 14, my.life = 88, my.sp = 345;
  my.sun = 1, my.water = 2, my.demon = 3, my.angel = 4, my.star = 9, my.money = 1234, my.state = kFury;
  g.d.name = Sj("愛の町");
  // The place caption shows what is left of the way, depth minus pos: 30 - 4 = 26 km.
  g.d.depth = 30;
  g.d.pos = 4;
  Refresh();
  EXPECT_EQ(
      Caption("state_l"),
      "ソラ\rLv：12　exp：34/100\rHp：50/60\r\rMp：7/20\r\r攻撃：11 魔力：12\r防御：13 　運：14\r寿命：88\r\r精霊【ルナ】△345");
  EXPECT_EQ(Caption("state_state"), "<凶暴>");
  EXPECT_EQ(Caption("state_l2"), "1234円");
  EXPECT_EQ(Caption("z_l"), "属性：陽1 水2 魔3 天4");
  EXPECT_EQ(Caption("star_l"), "Star 9個");
  EXPECT_EQ(Caption("star_cl"), "9個の星が天へ昇った････");
  EXPECT_EQ(Caption("d_state"), "愛の町\r残り距離：26km");
  EXPECT_EQ(g.c("hp_l").get().maxValue, 60);
  EXPECT_EQ(g.c("hp_l").get().value, 50);
  EXPECT_EQ(g.c("mp_l").get().maxValue, 20);
  EXPECT_EQ(g.c("mp_l").get().value, 7);
}

TEST_F(Status, EnemyPanelsShowTheLivingAndClampThemAfterwards) {
  g.tables.job[5] = Sj("魔法使い");
  tenemy& e = g.enemy[1];
  // The values go in by position. After the two names come level, hp, mp, max hp, max mp,
  // attribute, job, spirit power and state, so 130 and 15 are the current values and 120 and 10
  // their maxima. Both start above the maximum so that the caption, written first, differs from
  // what the refresh leaves behind.
  e = {Sj("ゴブ"), Sj("ホノオ"), 7, 130, 15, 120, 10, 1, 5, 42, kPoison};
  g.enemy[2] = {Sj("ミミ"), "", 1, 5, 0, 5, 0, 4, 27, 0, kNone};
  g.enemy[3] = {Sj("ゾン"), "", 1, 5, 0, 5, 0, 0, 0, 0, kDead};
  g.enemy[4] = {};
  Refresh();
  EXPECT_TRUE(Visible("e_state"));
  EXPECT_EQ(Caption("e_state"), "▼:ゴブ／魔法使い\rLv:7\rHp:130/120\rMp:15/10\r精霊【ホノオ】△42\r属性 <太陽><毒>");
  EXPECT_EQ(e.hp, 120);
  EXPECT_EQ(e.mp, 10);
  EXPECT_EQ(Caption("e_state2"), "▼:ミミ／戦士の名残\rLv:1\rHp:5/5\rMp:0/0\r精霊【】△0\r属性 <天使>");
  EXPECT_FALSE(Visible("e_state3")) << "a defeated enemy's panel is hidden though its name is set";
  EXPECT_FALSE(Visible("e_state4"));
  // A panel already on the screen must go too when its enemy falls, not just stay hidden if it was
  // never shown.
  e.state = kDead;
  Refresh();
  EXPECT_FALSE(Visible("e_state"));
}

// What a caption shows is compared by value: a text changed where it lies is seen at once.
TEST_F(Status, ATextChangedWhereItLiesIsShown) {
  g.enemy[1] = {Sj("ゴブ"), "", 1, 5, 0, 5, 0, 0, 0, 0, kNone};
  g.tables.magic[20].name = Sj("技");
  g.my.waza[3] = {1, 0};
  g.cur_waza = 3;
  Refresh();
  // One kana takes two bytes in CP932, so bytes 0 and 1 are the first letter and the length stays
  // the same. A check by address or length would see no change and leave the old caption standing.
  g.enemy[1].name.replace(0, 2, Sj("ミ"));  // the same buffer, another text
  g.tables.magic[20].name.replace(0, 2, Sj("術"));
  Refresh();
  // Caption gives UTF-8, where the triangle and each kana take three bytes and the colon one: 3 +
  // 1 + 3 + 3 = 10.
  EXPECT_EQ(Caption("e_state").substr(0, 10), "▼:ミブ");
  EXPECT_EQ(Caption("w_name"), "弓矢狼\r【術】");
}

// In the debug mode of kept values (on in the tests) a status label whose caption was changed
// behind the status display's back is a programming error, told at the next refresh.
TEST_F(Status, ALabelChangedBehindItsBackIsCaughtInTheDebugMode) {
  // Without this mode the refresh has no duty to notice the foreign caption, so the expectation
  // below would mean nothing.
  ASSERT_TRUE(CheckingKept());
  // The first refresh writes the caption that the next one compares with what the label really
  // holds.
  Refresh();
  g.c("state_l").SetCaption(Sj("よそ"));
  EXPECT_THROW(Refresh(), std::logic_error);
}

TEST_F(Status, TechniquePanelShowsTheHoveredTechnique) {
  // Power, cost and remark are taken from the level 1 row even though the hero is at level 4; only
  // the name follows the level, here row 23.
  tmagic& first = g.tables.magic[20];  // technique 3 at level 1
  first.power = "12";
  first.cost = "1";
  first.remark = Sj("遠くまで届く");
  g.my.waza[3] = {4, 7};
  g.cur_waza = 3;
  Refresh();
  EXPECT_EQ(Caption("w_lv"), "Lv.4");
  EXPECT_EQ(Caption("w_exp"), "7exp");
  EXPECT_EQ(Caption("w_name"), "弓矢狼\r【技3の4】");
  EXPECT_EQ(Caption("w_about"), "精霊力：12／消費Mp：1\r遠くまで届く");
  const Control& gauge = g.c("w_exp2").get();
  EXPECT_TRUE(gauge.visible);
  EXPECT_EQ(gauge.value, 7);
  EXPECT_EQ(gauge.barColor, cl::Rgb(0, 128, 255));

  // 0 stands for no technique under the pointer: the texts are emptied, not left from the last
  // one, and the gauge is hidden.
  g.cur_waza = 0;
  Refresh();
  for (const char* label : {"w_lv", "w_exp", "w_about", "w_name"}) EXPECT_EQ(Caption(label), "") << label;
  EXPECT_FALSE(g.c("w_exp2").Visible());
}

TEST_F(Status, AMasteredTechniqueShowsMaxAndHoldsItsCountAtZero) {
  g.tables.magic[230].remark = "0";  // technique 24 at level 1: a remark of "0" means none
  g.my.waza[24] = {12, 3};           // raised past the top by the developer button
  g.cur_waza = 24;
  Refresh();
  // Level 12 is brought back to 10 before the name is looked up, so the caption reads row 239 and
  // not a row past this technique's ten.
  EXPECT_EQ(g.my.waza[24].lv, 10);
  EXPECT_EQ(g.my.waza[24].exp, 0);
  EXPECT_EQ(Caption("w_lv"), "Max");
  EXPECT_EQ(Caption("w_exp"), "Max");
  EXPECT_EQ(Caption("w_name"), "星を見上げる\r【技24の10】");
  EXPECT_EQ(Caption("w_about"), "精霊力：／消費Mp：\r");
  EXPECT_EQ(g.tables.magic[230].remark, "0") << "the table keeps its row; only the caption shows none";
  const Control& gauge = g.c("w_exp2").get();
  EXPECT_EQ(gauge.barColor, cl::Fuchsia);
  // The bar is drawn full although the count itself is held at 0.
  EXPECT_EQ(gauge.value, 10);
  // Bringing the level down to 10 is not a level-up, so neither its message nor the prize for
  // mastering technique 24 is told.
  EXPECT_TRUE(Said().empty());
}

// A technique at level 9 with a full count goes to level 10; three of them bring a hidden one.
struct MasteryCase {
  int technique;
  std::vector<std::string> prizes;  // messages after the level-up, each after "なんと・・・・"
  int hidden;                       // technique learned, or 0
  int item;                         // item row given, or 0
};

class Mastery : public Status, public ::testing::WithParamInterface<MasteryCase> {};

TEST_P(Mastery, LevelNineToTenWithItsPrizes) {
  const MasteryCase& c = GetParam();
  // Level 9 with a count of 10, which is full.
  g.my.waza[c.technique] = {9, 10};
  Refresh();
  const std::string t = std::to_string(c.technique);
  // The transcript writes a line break as the two characters \r.
  std::vector<std::string> expected{"【技" + t + "の9】\\r↓\\r【技" + t + "の10】へLvup！"};
  // The time is reckoned from the real text, in which a line break is one byte, not from the
  // transcript's two characters. For technique 1 that is 33 bytes, so (33 + 1) / 2 + 1 = 18 steps
  // of 10 ms, 180 ms.
  int ms = TypingMs("【技" + t + "の9】\r↓\r【技" + t + "の10】へLvup！");
  for (const std::string& prize : c.prizes) {
    expected.push_back("なんと・・・・");
    expected.push_back(prize);
    // The lead-in is 14 bytes, 8 steps or 80 ms; each pair of lead-in and prize also holds 300 ms
    // of pauses, while the level-up message has none.
    ms += TypingMs("なんと・・・・") + TypingMs(prize) + 300;
  }
  EXPECT_EQ(Said(), expected);
  EXPECT_EQ(host.NowMs(), ms);
  EXPECT_EQ(g.my.waza[c.technique].lv, 10);
  EXPECT_EQ(g.my.waza[c.technique].exp, 0);
  if (c.hidden) {
    EXPECT_EQ(g.my.waza[c.hidden].lv, 1);
  }
  if (c.item) {
    EXPECT_EQ(g.my.item[c.item], 1);
  }
  // Emptied so that the next check sees only what the second refresh says.
  host.ClearTranscript();
  Refresh();
  EXPECT_TRUE(Said().empty()) << "each prize comes once";
}

// Technique 16 brings both kinds of prize, the hidden technique before the item, and technique 5
// brings none. The hidden techniques are told by names of their own, not by the made-up rows of
// the magic table, while the items use the fixture's names.
INSTANTIATE_TEST_SUITE_P(
    Techniques, Mastery,
    ::testing::Values(MasteryCase{1, {"【でこぴん２】を修得した！"}, 17, 0},
                      MasteryCase{2, {"【タマネギ剣】を修得した！"}, 18, 0},
                      MasteryCase{16, {"【食べる】を修得した！", "【褒美294】を入手した！"}, 23, 294},
                      MasteryCase{3, {"【褒美298】を入手した！"}, 0, 298},
                      MasteryCase{21, {"【褒美297】を入手した！"}, 0, 297},
                      MasteryCase{13, {"【褒美296】を入手した！"}, 0, 296},
                      MasteryCase{24, {"【褒美295】を入手した！"}, 0, 295}, MasteryCase{5, {}, 0, 0}),
    [](const auto& test) { return "technique" + std::to_string(test.param.technique); });

TEST_F(Status, AnOrdinaryLevelUpNamesBothLevels) {
  g.my.waza[7] = {3, 12};
  Refresh();
  EXPECT_EQ(Said(), (std::vector<std::string>{"【技7の3】\\r↓\\r【技7の4】へLvup！"}));
  EXPECT_EQ(g.my.waza[7].lv, 4);
  EXPECT_EQ(g.my.waza[7].exp, 0);
}

TEST_F(Status, AHiddenTechniqueAlreadyKnownIsNotGivenAgain) {
  g.my.waza[1] = {9, 10};
  g.my.waza[17].lv = 4;
  Refresh();
  // Just the level-up message: the lead-in is left out together with the prize.
  EXPECT_EQ(Said().size(), 1u);
  // Learning it again would set it back to level 1.
  EXPECT_EQ(g.my.waza[17].lv, 4);
}

TEST(StatusClosing, ALevelUpToldWhileTheWindowClosesIsWholeInTheRecord) {
  TempDir temp;
  HeadlessHost host;
  Game g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"});
  RegisterAllHandlers(g);
  g.my.waza[16] = {9, 10};  // its mastery brings a technique and an item
  // From here on messages take no time and draw nothing, but what the level-up does to the hero
  // must still be carried through to the end before the refresh returns.
  host.BeginClosing();
  RefreshStatus(g);
  EXPECT_EQ(g.my.waza[16].lv, 10);
  EXPECT_EQ(g.my.waza[16].exp, 0) << "a full count would level it up again at the next start";
  EXPECT_EQ(g.my.waza[23].lv, 1) << "the hidden technique is checked only inside this level-up";
  EXPECT_EQ(g.my.item[294], 1);
  EXPECT_EQ(host.NowMs(), 0) << "the messages took time although the window was closing";
  EXPECT_EQ(host.Repaints(), 0) << "the messages were drawn although the window was closing";
}

// The rewards tested on every call, each given once.
struct RewardCase {
  const char* what;
  void (*reach)(tmy&, i32 less);  // reaches the threshold, or falls short by less
  // Row in the item table and index into the hero's item counts alike.
  int row;
};

class Rewards : public Status, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, ComeOnceAtTheirThreshold) {
  const RewardCase& c = GetParam();
  // One short of the threshold, for example 99999 spirits or 99 flights: no item and no message.
  c.reach(g.my, 1);
  Refresh();
  EXPECT_EQ(g.my.item[c.row], 0) << c.what;
  EXPECT_TRUE(Said().empty());
  c.reach(g.my, 0);
  Refresh();
  // The threshold is still met on this call, so the count staying at 1 shows that an item already
  // given is not given again.
  Refresh();
  EXPECT_EQ(g.my.item[c.row], 1) << c.what;
  const std::string name = "【褒美" + std::to_string(c.row) + "】を入手した！";
  EXPECT_EQ(Said(), (std::vector<std::string>{"なんと・・・・", name}));
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, Rewards,
    ::testing::Values(RewardCase{"every technique mastered",
                                 [](tmy& my, i32 less) {
                                   // Levels are set directly with no full count, so no level-up
                                   // runs and the reward's own messages are the only ones.
                                   for (int i = 1; i <= 24; ++i) my.waza[i].lv = 10;
                                   // One technique decides the case: with less = 1 it stands at 9
                                   // and spoils the set, with less = 0 it is 10 like the rest.
                                   my.waza[9].lv = static_cast<u8>(10 - less);
                                 },
                                 290},
                      RewardCase{"fled 100 times", [](tmy& my, i32 less) { my.flee = 100 - less; }, 292},
                      RewardCase{"100000 spirits", [](tmy& my, i32 less) { my.sp = 100000 - less; }, 293},
                      RewardCase{"100000 円", [](tmy& my, i32 less) { my.money = 100000 - less; }, 291}),
    NamedBy<&RewardCase::what>{});

TEST_F(Status, RewardsComeInTheirOrder) {
  for (int i = 1; i <= 24; ++i) g.my.waza[i].lv = 10;
  g.my.flee = 100;
  g.my.sp = 100000;
  g.my.money = 100000;
  g.my.star = 0;
  // All four thresholds are met at once, so this one call gives every reward, in the order 290,
  // 292, 293, 291 and not by row number.
  Refresh();
  std::vector<std::string> names;
  // The same lead-in comes before each item; dropping it leaves the names in the order they were
  // told.
  for (const std::string& line : Said())
    if (line != "なんと・・・・") names.push_back(line);
  EXPECT_EQ(names, (std::vector<std::string>{"【褒美290】を入手した！", "【褒美292】を入手した！",
                                             "【褒美293】を入手した！", "【褒美291】を入手した！"}));
}

TEST_F(Status, TheTimersBlinkTheArrowAndCountPlayTime) {
  // The test compares with whatever the arrow shows at the start, so it does not depend on which
  // phase the blinking begins in.
  const bool shown = g.c("mark").Visible();
  Wait(75);
  EXPECT_NE(g.c("mark").Visible(), shown);
  Wait(75);
  EXPECT_EQ(g.c("mark").Visible(), shown);

  // One below the cap: the first wait brings it to 999999 and the second must leave it there.
  g.my.play_time = 999998;
  Wait(70000);
  EXPECT_EQ(g.my.play_time, 999999);
  Wait(70000);
  EXPECT_EQ(g.my.play_time, 999999);
}

}  // namespace
}  // namespace sora::test
