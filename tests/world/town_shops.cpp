// The shop menu, the inn and its dreams, the tool shop and the star shop.
#include <sstream>

#include "town_fixture.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;

// The tests set the money at a price or one yen below it, click the goods, and compare messages,
// sounds and hero values. The order of the tests a shop makes matters as well: some ask about
// money first and others whether the item is already held, and each gives its own refusal.
class TownShop : public TownTest {
 protected:
  // The hero starts with no stars, so the star room would be hidden and has to be shown by hand.
  void OpenInn() {
    ShowPanel("yado_box");
    g.c("yado_b").Show();  // the status refresh shows it from 70 stars
  }
  void OpenToolShop() {
    ShowPanel("dougu_box");
    g.c("dougu_b").Show();  // the status refresh shows it from 50 stars
  }
};

// What one night costs and gives. Without fullMp only 10 Mp come back, and life is the amount
// added, 0 for none. A null forgottenDream marks a room that draws no dream.
struct Room {
  const char* button;
  i32 price;
  const char* refusal;
  const char* message;
  bool fullMp;
  i32 life;
  const char* forgottenDream;  // the dream of draw 4, for the rooms that dream
};

// The last two rooms restore the same but differ in price, refusal and the wording of their
// dreams.
const Room kRooms[] = {
    {"Button26", 10, "お金が足りないヨ", "Hpが完全回復した\\rMpが10回復した", false, 0, nullptr},
    {"Button29", 50, "お金が足りないヨ", "Hpが完全回復した\\rMpが完全回復した", true, 0, nullptr},
    {"Button28", 100, "お金が足りないヨ", "Hpが完全回復した\\rMpが完全回復した\\r寿命が90回復した", true, 90, nullptr},
    {"Button22", 500, "お金が足りないヨ", "Hpが完全回復した\\rMpが完全回復した\\r寿命が150回復した", true, 150,
     "夢を見たけど忘れてしまった"},
    {"yado_b", 1000, "お金が足りないヨ、ここは1000円だよ", "Hpが完全回復した\\rMpが完全回復した\\r寿命が150回復した",
     true, 150, "ｸﾞｰｸﾞｰ「あれえ、なんか夢みたけど、わすれちゃった」"},
};

TEST_F(TownShop, EachRoomCostsItsPriceAndOneYenLessIsRefused) {
  OpenInn();
  for (const Room& room : kRooms) {
    SCOPED_TRACE(room.button);
    // Low values make the gains visible: with 20 Mp the cheapest room must end at 30 and the
    // others at 200, and life starting from 0 shows exactly what was added.
    g.my.hp = 100, g.my.mp = 20, g.my.life = 0;
    g.my.money = room.price - 1;
    Forget();
    Click(room.button);
    EXPECT_EQ(NewSaid(), Strings{room.refusal});
    EXPECT_EQ(NewSounds(), Strings{"off1.wav"});
    EXPECT_EQ(g.my.money, room.price - 1);
    EXPECT_EQ(g.my.hp, 100);

    g.my.money = room.price;
    // Draw 4 is the dream that changes nothing, so the checks below see only what the room itself
    // gives.
    if (room.forgottenDream) Draws({4});
    Click(room.button);
    Strings expected{room.message};
    if (room.forgottenDream) expected.push_back(room.forgottenDream);
    EXPECT_EQ(NewSaid(), expected);
    EXPECT_EQ(NewSounds(), Strings{"on1.wav"});
    EXPECT_EQ(g.my.money, 0);
    EXPECT_EQ(g.my.hp, 500);
    EXPECT_EQ(g.my.mp, room.fullMp ? 200 : 30);
    EXPECT_EQ(g.my.life, room.life);
    // Nothing left in the queue means the night really took its draw.
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// The field and delta say what the dream alone changes; a null field is the forgotten dream.
struct DreamCase {
  const char* button;
  i32 draw;
  Strings said;  // after the room's message
  i32 tmy::*field;
  i32 delta;
};

TEST_F(TownShop, DreamsTellThenChange) {
  // Both rooms draw from 0 to 5, but the same draw means different dreams: 0 brings one star in
  // Button22 and three in yado_b.
  const DreamCase cases[] = {
      {"Button22", 0, {"星が1つ降ってきた。\\r星を1個手にいれた"}, &tmy::star, 1},
      {"Button22", 1, {"恐い夢をみた････", "属性<魔>が1上がった"}, &tmy::demon, 1},
      {"Button22", 2, {"懐かしい夢をみた････", "属性<水>が1上がった"}, &tmy::water, 1},
      {"Button22", 3, {"暖かい夢をみた････", "【防御力】が1上がった"}, &tmy::def, 1},
      {"Button22", 4, {"夢を見たけど忘れてしまった"}, nullptr, 0},
      {"Button22", 5, {"へびの夢をみた････", "【運】が1上がった"}, &tmy::luck, 1},
      {"yado_b", 0, {"ｸﾞｰｸﾞｰ「すたー、すたー！」", "星を3個手にいれた"}, &tmy::star, 3},
      {"yado_b", 1, {"ｸﾞｰｸﾞｰ「がおお、がおお、強いゆめみた！」", "【攻撃力】が1上がった"}, &tmy::atk, 1},
      {"yado_b", 2, {"ｸﾞｰｸﾞｰ「ぎゅーん、ぎゅーん、ぼくは魔法つかいだぞ！」", "【魔力】が1上がった"}, &tmy::mag, 1},
      {"yado_b", 3, {"ｸﾞｰｸﾞｰ「えーんえーん、こわい夢をみたよお！」", "【最大Hp】が4上がった"}, &tmy::max_hp, 4},
      {"yado_b", 4, {"ｸﾞｰｸﾞｰ「あれえ、なんか夢みたけど、わすれちゃった」"}, nullptr, 0},
      {"yado_b", 5, {"ｸﾞｰｸﾞｰ「ぐうぐう♪ちっちゃいときの夢みたよ！」", "【最大Mp】が2上がった"}, &tmy::max_mp, 2},
  };
  OpenInn();
  for (const DreamCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " draw " + std::to_string(c.draw));
    // Gains add up from case to case, so each is measured against a fresh copy. Hp, Mp and life
    // are not compared below, because the night changes them too.
    const tmy before = g.my;
    g.my.money = 1000;
    Draws({c.draw});
    Forget();
    Click(c.button);
    Strings said = NewSaid();
    // This must stop the test: with no message at all, begin() + 1 below would step past the end.
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(Strings(said.begin() + 1, said.end()), c.said);
    for (i32 tmy::*f : {&tmy::star, &tmy::demon, &tmy::water, &tmy::def, &tmy::luck, &tmy::atk, &tmy::mag, &tmy::max_hp,
                        &tmy::max_mp})
      EXPECT_EQ(g.my.*f, before.*f + (f == c.field ? c.delta : 0));
  }
}

// A scenario as the headless runner's scripts write it: a night in the star room.
TEST_F(TownShop, StarRoomScenarioScript) {
  OpenInn();
  // With 499 yen the room is refused; with 600 it leaves 100 and draw 0 brings one star. In this
  // raw string \r stays a backslash and an r, which is how the message itself is spelled. The
  // caption holds the last message, so the dream is expected there and not the room's text.
  std::istringstream script(R"(
set my.money 499
click Button22
expect caption.moji_l お金が足りないヨ
set my.money 600
random 0
click Button22
expect my.money 100
expect my.star 1
expect caption.moji_l 星が1つ降ってきた。\r星を1個手にいれた
)");
  // Collects what the runner reports, so that a failing step is printed with the test's result.
  std::ostringstream err;
  EXPECT_EQ(runner.Run(ParseScript(script.str()), err), kRunPassed) << err.str();
}

// The row is the place of the goods in the item catalogue, where the purchase sets the held mark.
struct Tool {
  const char* button;
  i32 price;
  i32 row;
  const char* message;
  const char* moneyRefusal;
};

TEST_F(TownShop, ToolShopSellsOneOfEachAndAsksAboutMoneyFirst) {
  const Tool tools[] = {
      {"Button32", 10, 0, "【ｽﾃｨｯｸﾊﾟﾝ】を購入した", "お金が足りないヨ"},
      {"Button35", 30, 1, "【ﾛﾝｸﾞ･ｽﾃｨｯｸﾊﾟﾝ】を購入した", "お金が足りないヨ"},
      {"Button33", 20, 14, "【スミレ草】を購入した", "お金が足りないヨ"},
      {"Button34", 300, 3, "【バタースティックパン】を購入した", "お金が足りないヨ"},
      {"dougu_b", 100, 226, "【ヂャウ・フレンズ】を購入した", "お金が足りないヨ、これは100円"},
  };
  OpenToolShop();
  for (const Tool& t : tools) {
    SCOPED_TRACE(t.button);
    // One yen short must neither sell nor mark the row as held.
    g.my.money = t.price - 1;
    Forget();
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{t.moneyRefusal});
    EXPECT_EQ(g.my.item[static_cast<std::size_t>(t.row)], 0);

    g.my.money = t.price;
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{t.message});
    // The sounds were last cleared before the refused click, so both clicks are in the list: first
    // the refusal, then the sale.
    EXPECT_EQ(NewSounds(), (Strings{"off1.wav", "on1.wav"}));
    EXPECT_EQ(g.my.item[static_cast<std::size_t>(t.row)], 1);
    EXPECT_EQ(g.my.money, 0);

    // Held: with the money it is "already held", without it the money is the reason.
    g.my.money = t.price + 5;
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{"それはもうもってるよ？"});
    EXPECT_EQ(g.my.money, t.price + 5);
    g.my.money = t.price - 1;
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{t.moneyRefusal});
    EXPECT_EQ(g.my.money, t.price - 1);
  }
}

// Goods that raise one value of the hero by 1. The field points to that value.
struct Boon {
  const char* button;
  i32 price;
  i32 tmy::*field;
  const char* message;
};

TEST_F(TownShop, StarShopFirstColumn) {
  const Boon boons[] = {
      {"Button13", 1000, &tmy::star, "【星】を１つ購入した"},
      {"Button38", 3000, &tmy::sun, "<太陽>の属性が1増えた"},
      {"Button36", 3000, &tmy::angel, "<天使>の属性が1増えた"},
      {"Button37", 5000, &tmy::def, "防御力が1増えた"},
  };
  OpenStarStore();
  for (const Boon& b : boons) {
    SCOPED_TRACE(b.button);
    g.my.money = b.price - 1;
    Forget();
    Click(b.button);
    EXPECT_EQ(NewSaid(), Strings{"お金が足りないヨ"});
    // The hero begins with 0 here, and since no two rows share a field, each is still 0 when its
    // turn comes.
    EXPECT_EQ(g.my.*b.field, 0);
    g.my.money = b.price;
    Click(b.button);
    EXPECT_EQ(NewSaid(), Strings{b.message});
    EXPECT_EQ(g.my.*b.field, 1);
    EXPECT_EQ(g.my.money, 0);
  }
}

// A value at its top is still sold and paid for; the next status refresh brings it back.
TEST_F(TownShop, StarShopSellsPastTheTopAndTheRefreshCapsIt) {
  // The second number is the cap of the field: 9999 stars, 99 for the attributes, 999 for defence.
  const std::pair<Boon, i32> tops[] = {
      {{"Button13", 1000, &tmy::star, "【星】を１つ購入した"}, 9999},
      {{"Button38", 3000, &tmy::sun, "<太陽>の属性が1増えた"}, 99},
      {{"Button36", 3000, &tmy::angel, "<天使>の属性が1増えた"}, 99},
      {{"Button37", 5000, &tmy::def, "防御力が1増えた"}, 999},
  };
  OpenStarStore();
  for (const auto& [b, top] : tops) {
    SCOPED_TRACE(b.button);
    g.my.*b.field = top;
    g.my.money = b.price;
    Forget();
    Click(b.button);
    EXPECT_EQ(NewSaid(), Strings{b.message});
    EXPECT_EQ(NewSounds(), Strings{"on1.wav"});
    EXPECT_EQ(g.my.money, 0);
    // Gives the status refresh time to run. Sun bought at 99 must be 99 again afterwards, with the
    // 3000 yen still spent.
    Wait(20);
    EXPECT_EQ(g.my.*b.field, top);
  }
}

TEST_F(TownShop, StealIsTaughtOnceForFiveThousand) {
  struct Case {
    i32 money;
    u8 known;
    const char* said;
    u8 lvAfter;
    i32 moneyAfter;
  };
  // Money is asked about first: with 4000 yen a hero who knows the skill hears the price and not
  // that he has it. A known skill keeps its level 3, while a new one starts at 1 and leaves 1000
  // of 6000 yen.
  const Case cases[] = {
      {4000, 0, "5000円なんだ、お金が足りないヨ", 0, 4000},
      {4000, 3, "5000円なんだ、お金が足りないヨ", 3, 4000},
      {6000, 3, "君はもうもってるだろ？", 3, 6000},
      {6000, 0, "【盗む】の技を修得した", 1, 1000},
  };
  OpenStarStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    g.my.money = c.money;
    g.my.waza[20].lv = c.known;
    Forget();
    Click("Button7");
    EXPECT_EQ(NewSaid(), Strings{c.said});
    EXPECT_EQ(g.my.waza[20].lv, c.lvAfter);
    EXPECT_EQ(g.my.money, c.moneyAfter);
  }
}

TEST_F(TownShop, StarShopFiguresAskWhetherHeldFirst) {
  const std::pair<const char*, const char*> figures[] = {
      {"Button9", "【ヂャウ最終形態ｖｅｒ．】のフィギュアを購入した・・・・"},
      {"Button11", "【ビクトリー変色前ｖｅｒ．】のフィギュアを購入した・・・・"},
      {"Button12", "【オーロラ】のフィギュアを購入した・・・・"},
      {"Button51", "【ｵｸﾀﾋﾞｱﾝ・若き日ｖｅｒ．】のフィギュアを購入した・・・・"},
      {"Button52", "【Ｍ・機械人間ｖｅｒ．】のフィギュアを購入した・・・・"},
      {"Button53", "【ハジメロボット、ｎｏｍａｌｖｅｒ．】のフィギュアを購入した・・・・"},
  };
  OpenStarStore();
  // These buttons sell toy slots 10 to 15 in order, the same figures that stand in the home as
  // Image11 to Image16.
  std::size_t k = 10;
  for (const auto& [button, message] : figures) {
    SCOPED_TRACE(button);
    g.my.money = 9999;
    Forget();
    Click(button);
    EXPECT_EQ(NewSaid(), Strings{"お金が足りないヨ"});
    g.my.money = 10000;
    Click(button);
    EXPECT_EQ(NewSaid(), Strings{message});
    EXPECT_EQ(g.my.toy[k], 1);
    EXPECT_EQ(g.my.money, 0);
    // A figure whose fight was won cannot be bought again, and the held test comes first.
    g.my.toy[k] = 2;
    // The purchase left 0 yen, so hearing "held" and not "too little money" proves the order of
    // the two tests. The tool shop asks the other way round.
    Click(button);
    EXPECT_EQ(NewSaid(), Strings{"それはもう持ってるよ"});
    EXPECT_EQ(g.my.toy[k], 2);
    EXPECT_EQ(g.my.money, 0);
    ++k;
  }
}

TEST_F(TownShop, WaterForThePlant) {
  OpenStarStore();
  g.my.money = 499;
  Click("Button56");
  g.my.money = 500;
  Click("Button56");
  EXPECT_EQ(g.my.item[228], 1);
  EXPECT_EQ(g.my.money, 0);
  Click("Button56");  // held, and no money at all: held is said
  // The log is never cleared in this test, so all three answers appear in order: 499 yen refused,
  // 500 accepted, then already held.
  EXPECT_EQ(Said(), (Strings{"お金が足りないヨ", "【水】を購入した", "それはもう持ってるよ"}));
}

TEST_F(TownShop, AStarIsBoughtWithoutThePauseAfterItsMessage) {
  OpenStarStore();
  g.my.wait = 700;
  g.my.money = 2000;
  // The host's clock shows whether a message paused. The star must be sold in less than the 700 ms
  // set above, and that setting must survive the purchase.
  const auto start = host.NowMs();
  Click("Button13");
  EXPECT_LT(host.NowMs() - start, 700);
  EXPECT_EQ(g.my.wait, 700);
  EXPECT_EQ(g.my.star, 1);
  // Other goods pause as usual.
  const auto next = host.NowMs();
  // Only 1000 yen are left and these goods cost 3000, so the pause measured here follows a
  // refusal.
  Click("Button38");
  EXPECT_GE(host.NowMs() - next, 700);
}

TEST_F(TownShop, MenuLeadsToTheInnAndToolShopAndBack) {
  ShowPanel("shop_box");
  Click("Button19");
  EXPECT_TRUE(Showing("yado_box"));
  EXPECT_FALSE(Showing("shop_box"));
  Click("Button20");
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_FALSE(Showing("yado_box"));
  Click("Button21");
  EXPECT_TRUE(Showing("dougu_box"));
  Click("Button31");
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_FALSE(Showing("dougu_box"));
  Click("Button15");
  EXPECT_TRUE(Showing("map_box"));
  EXPECT_FALSE(Showing("shop_box"));
  // One click sound for each of the five buttons, while music starts only on the return to the
  // map.
  EXPECT_EQ(Lines("sound"), Strings(5, "1.wav"));
  EXPECT_EQ(Lines("music"), Strings{"lumo5.mid"});

  // The map is hidden by hand so that seeing it again is the work of s_out.
  g.c("map_box").Hide();
  OpenStarStore();
  Click("s_out");
  EXPECT_FALSE(Showing("star_box"));
  EXPECT_TRUE(Showing("map_box"));
  EXPECT_EQ(Lines("music"), Strings{"lumo5.mid"});
}

}  // namespace
}  // namespace sora::test
