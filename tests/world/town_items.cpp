// The item panel: the list, the selection, where an item may be used, every item kind, and using
// an item in the middle of a battle.
#include "town_fixture.h"
#include "world/town.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;

// An item is a catalogue row filled by SetItem and put in the hero's hands by g.my.item[row] = 1.
// The tests then go the player's way: BitBtn1 opens the list, an entry is selected, item_use uses
// it, and the messages, sounds and hero values are compared.
class TownItems : public TownTest {
 protected:
  // Holds one item of that kind under the name "品", uses it, and returns what was said.
  Strings UseKind(i32 kind, i32 value, i32 r) {
    // Row 40 is filled anew on each call, so a kind left over from an earlier call, used up or
    // kept, does not matter.
    SetItem(40, "品", kind, value);
    g.my.item[40] = 1;
    // The game's r starts at 1 while the queue holds the raw draw, so r = 3 is queued as 2.
    Draws({r - 1});
    Click("BitBtn1");
    // The entry is looked up by name because a held pet adds a second entry to the list.
    Select(Index("品"));
    // Drops what opening and selecting produced, so that the messages returned here, and the
    // sounds a caller reads next, belong to the use alone.
    Forget();
    Click("item_use");
    return NewSaid();
  }
};

TEST_F(TownItems, TheListShowsHeldItemsInRowOrderAndMarksThemSeen) {
  SetItem(5, "いちご", 0, 1);
  SetItem(2, "りんご", 0, 1);
  SetItem(700, "ほし", 7, 1);
  // The rows were filled as 5, 2, 700 but the list must come out as 2, 5, 700.
  g.my.item[700] = g.my.item[5] = g.my.item[2] = 1;
  Click("BitBtn1");
  EXPECT_TRUE(Showing("item_box"));
  EXPECT_EQ(Entries(), (Strings{"りんご", "いちご", "ほし"}));
  EXPECT_EQ(g.c("item_list").ItemIndex(), -1);
  EXPECT_EQ(Caption("item_about"), "");
  EXPECT_EQ(Caption("item_use"), "アイテム使用");
  EXPECT_EQ(g.my.seen[2] + g.my.seen[5] + g.my.seen[700], 3);
  // Row 3 is not held, so refreshing the list must leave its seen mark alone.
  EXPECT_EQ(g.my.seen[3], 0);
  EXPECT_EQ(Lines("sound"), Strings{"1.wav"});
}

// An entry is resolved to a row by its name. Here row 3 is held and row 9 is not, yet the text
// shown is that of row 9, because the search settles on the highest row with that name.
TEST_F(TownItems, SelectingDescribesTheHighestRowOfThatName) {
  SetItem(3, "同じ名前", 0, 1, "低い行");
  SetItem(9, "同じ名前", 0, 1, "高い行");
  SetItem(37, "ビジョン", 8, 0, "fig");
  SetItem(120, "古い剣", 103, 4, "sword");
  SetItem(260, "カード", 111, 2, "card");
  for (i32 row : {3, 37, 120, 260}) g.my.item[static_cast<std::size_t>(row)] = 1;
  Click("BitBtn1");
  Select(Index("同じ名前"));
  EXPECT_EQ(Caption("item_about"), "高い行");
  // An item that is neither sword nor card still writes both fee lines, with 0, so no older fee
  // stays on the panel.
  EXPECT_EQ(Caption("ken_l2"), "解放料金 0円");
  EXPECT_EQ(Caption("card_l2"), "交換料金 0円");

  Select(Index("ビジョン"));
  // For a figure the row's own text, "fig", is replaced by a built one. Cards below are treated
  // alike, with the row number 260 in place of "card".
  EXPECT_EQ(Caption("item_about"), "フィギュア - 3\r神様【ビジョン】\r\r（全10体）");

  Select(Index("古い剣"));
  EXPECT_EQ(Caption("item_about"), "sword");
  EXPECT_EQ(Caption("ken_l"), "古い剣");
  // The fee comes from the item's value: 4 makes 400 yen for this sword, and the card's 2 makes 10
  // yen further down.
  EXPECT_EQ(Caption("ken_l2"), "解放料金 400円");

  Select(Index("カード"));
  EXPECT_EQ(Caption("item_about"), "クロニクルカード number 260");
  EXPECT_EQ(Caption("card_l"), "カード");
  EXPECT_EQ(Caption("card_l2"), "交換料金 10円");
  // Selecting a card must also clear the sword's name and fee left by the selection before it.
  EXPECT_EQ(Caption("ken_l"), "");
  EXPECT_EQ(Caption("ken_l2"), "解放料金 0円");

  // Below the entries nothing is selected, and the use button says so.
  Select(-1);
  Forget();
  Click("item_use");
  EXPECT_EQ(NewSaid(), Strings{"アイテムが選択されていません"});
  EXPECT_EQ(NewSounds(), Strings{"off1.wav"});
}

TEST_F(TownItems, CardsAndSwordsGoOnlyToTheirShops) {
  struct Case {
    i32 kind;
    const char* shop;  // the shop panel open beside the list, or nullptr
    const char* refusal;
  };
  // Kinds 100 to 110 are swords and 111 is a card, so 99, 100, 110 and 111 test the edges. A card
  // is sent to the card shop even when the sword shop is open, while a shop refuses a foreign item
  // with its own words.
  const Case cases[] = {
      {111, nullptr, "【カード】は【カードショップ】へ持っていこう。"},
      {111, "ken_box", "【カード】は【カードショップ】へ持っていこう。"},
      {0, "card_box", "それは【カード】じゃないよ。"},
      {105, "card_box", "それは【カード】じゃないよ。"},
      {100, nullptr, "【剣タイプ】のアイテムは【ソードショップ】に持っていかないと使えません。"},
      {110, nullptr, "【剣タイプ】のアイテムは【ソードショップ】に持っていかないと使えません。"},
      {0, "ken_box", "それは【剣タイプ】のアイテムじゃないよ。"},
      {99, "ken_box", "それは【剣タイプ】のアイテムじゃないよ。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.shop ? c.shop : ""));
    // Which shop is open decides the refusal, so the panel of the previous case has to go before
    // the next one is shown.
    g.c("card_box").Hide(), g.c("ken_box").Hide();
    if (c.shop) ShowPanel(c.shop);
    SetItem(50, "品", c.kind, 1);
    g.my.item[50] = 1;
    g.my.money = 1000;
    Click("BitBtn1");
    Select(0);
    Forget();
    Click("item_use");
    EXPECT_EQ(NewSaid(), Strings{c.refusal});
    EXPECT_EQ(NewSounds(), Strings{"off1.wav"});
    // A refused item costs nothing: it stays held and the money is untouched.
    EXPECT_EQ(g.my.item[50], 1);
    EXPECT_EQ(g.my.money, 1000);
  }
}

// One row of the item table. Pointers to members let a single loop compare any field, and usedUp
// tells whether the item is gone afterwards. An empty said means no message at all, while one
// empty string means that an empty final message was shown.
struct KindCase {
  i32 kind;
  i32 value;
  i32 r;
  std::vector<std::pair<i32 tmy::*, i32>> changes;  // what changes of the hero, by how much
  Strings said;                                     // the last one is the final message
  bool usedUp;
};

// The hero is ソラ (hp 100, mp 20, sp 10, life 40, ...), the pet ポチ.
TEST_F(TownItems, EveryKindOfItem) {
  // Amounts follow from value or r: kind 0 with value 3 heals 30, kind 6 with value 4 pays 400,
  // kind 18 with r = 3 adds 60 life. Kinds without an effect differ too: -5, 32 and 99 use the
  // item up behind an empty message, while 112 says nothing and keeps it.
  const KindCase cases[] = {
      {0, 3, 1, {{&tmy::hp, 30}}, {"ソラのＨｐが30回復した。"}, true},
      {1, 2, 1, {{&tmy::hp, 40}}, {"ソラＨｐが40回復した。"}, true},
      {2, 2, 1, {{&tmy::mp, 10}}, {"ソラのＭｐが10回復した。"}, true},
      {3, 2, 1, {{&tmy::mp, 20}}, {"ソラのＭｐが20回復した。"}, true},
      {4, 3, 1, {{&tmy::sp, 15}}, {"ソラの精霊を15引き出した。"}, true},
      {5, 3, 1, {{&tmy::sp, 30}}, {"ソラの精霊を30引き出した。"}, true},
      {6, 4, 1, {{&tmy::money, 400}}, {"お金を400円手に入れた。"}, true},
      {7, 2, 1, {{&tmy::star, 2}}, {"星を2個に入れた。"}, true},
      {8, 0, 1, {}, {"品のフィギュアだ････いざと言うときにこの人形が助けに来てくれればいいね"}, false},
      {9, 0, 1, {{&tmy::luck, 1}}, {"【運】が1上がった。"}, true},
      {10, 0, 1, {{&tmy::atk, 1}}, {"【攻撃力】が1上がった。"}, true},
      {11, 0, 1, {{&tmy::mag, 1}}, {"【魔力】が1上がった。"}, true},
      {12, 0, 1, {{&tmy::def, 1}}, {"【防御力】が1上がった。"}, true},
      {13, 0, 1, {{&tmy::sun, 1}}, {"<太陽>の属性が1上がった。"}, true},
      {14, 0, 1, {{&tmy::water, 1}}, {"<水>の属性が1上がった。"}, true},
      {15, 0, 1, {{&tmy::demon, 1}}, {"<魔>の属性が1上がった。"}, true},
      {16, 0, 1, {{&tmy::angel, 1}}, {"<天使>の属性が1上がった。"}, true},
      {17, 0, 1, {}, {"何も起こらなかった"}, true},
      {18, 0, 3, {{&tmy::life, 60}}, {"ソラの【寿命】が60増えた!!"}, true},
      {20, 0, 2, {{&tmy::max_hp, 2}}, {"ソラの【最大Ｈｐ】が2上がった!!"}, true},
      {21, 0, 3, {{&tmy::max_mp, 3}}, {"ソラの【最大Ｍｐ】が3上がった!!"}, true},
      {22,
       0,
       1,
       {{&tmy::max_hp, 5}, {&tmy::max_mp, 5}},
       {"【最大Hp】が5上がった", "ソラは【スペシャリスト】の能力を引き継いだ！"},
       true},
      {23, 0, 1, {}, {"何も起きなかった････"}, false},
      {25, 0, 1, {}, {"これはアナタのペットとの絆です"}, false},
      {26, 0, 1, {{&tmy::pet_str, 1}}, {"ポチの【強さ】が1上がった"}, true},
      {27, 0, 1, {{&tmy::pet_wis, 1}}, {"ポチの【賢さ】が1上がった"}, true},
      {28, 0, 1, {{&tmy::pet_life, 2}}, {"ポチの【生命】が2上がった"}, true},
      {29, 0, 1, {{&tmy::pet_friend, 1}}, {"ポチの【友情】が1上がった"}, true},
      {30,
       0,
       1,
       {{&tmy::atk, 1}, {&tmy::mag, 1}, {&tmy::def, 1}},
       {"以前のペットの力の一部を継承した", "【攻撃】が1上がった\\r【魔力】が1上がった\\r【防御】が1上がった"},
       true},
      {31, 0, 1, {{&tmy::plant, 1}}, {"おうちの【植物】が喜んだ"}, true},
      {32, 0, 1, {}, {""}, true},
      {-5, 0, 1, {}, {""}, true},
      {99, 0, 1, {}, {""}, true},
      {112, 0, 1, {}, {}, false},
  };
  // Every field that some row changes is listed, and the whole list is compared for every row, so
  // an item that also touches a foreign field fails.
  i32 tmy::*const fields[] = {
      &tmy::hp,     &tmy::mp,     &tmy::sp,      &tmy::money,   &tmy::star,     &tmy::luck,       &tmy::atk,
      &tmy::mag,    &tmy::def,    &tmy::sun,     &tmy::water,   &tmy::demon,    &tmy::angel,      &tmy::life,
      &tmy::max_hp, &tmy::max_mp, &tmy::pet_str, &tmy::pet_wis, &tmy::pet_life, &tmy::pet_friend, &tmy::plant};
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    g.my.item[300] = 1;  // a pet
    g.my.pet_name = Sj("ポチ");
    // Values pile up over the cases, so those that could run into a cap are set back first. The
    // snapshot must come after this, or the resets would count as changes.
    g.my.pet_str = 3, g.my.pet_wis = 2, g.my.pet_life = 10, g.my.pet_friend = 5;
    g.my.hp = 100, g.my.mp = 20, g.my.life = 40;
    const tmy before = g.my;
    EXPECT_EQ(UseKind(c.kind, c.value, c.r), c.said);
    for (i32 tmy::*f : fields) {
      i32 delta = 0;
      // A field the row does not name adds 0 and must therefore be unchanged.
      for (const auto& [field, by] : c.changes) delta += field == f ? by : 0;
      EXPECT_EQ(g.my.*f, before.*f + delta);
    }
    EXPECT_EQ(g.my.item[40], c.usedUp ? 0 : 1);
    // The pet in row 300 keeps its entry, which leaves one entry after a used item and two after a
    // kept one.
    EXPECT_EQ(Entries().size(), c.usedUp ? 1u : 2u) << "the list mirrors the items";
    EXPECT_FALSE(g.rng.HasQueued()) << "r is drawn for every use";
    // The sound is the same for kept items and for kinds without an effect.
    EXPECT_EQ(NewSounds(), Strings{"item.wav"});
    EXPECT_EQ(g.c("moji_l").get().font.color, kItemReportColor);
  }
}

TEST_F(TownItems, FullRecoveryClearsTheCondition) {
  g.my.state = kPoison;
  EXPECT_EQ(UseKind(19, 0, 1), Strings{"ソラは完全回復した"});
  // Recovery goes to the hero's maxima, 500 and 200.
  EXPECT_EQ(g.my.hp, 500);
  EXPECT_EQ(g.my.mp, 200);
  EXPECT_EQ(g.my.state, kNone);
}

TEST_F(TownItems, PetItemsWithoutAPetAreKept) {
  for (i32 kind : {26, 27, 28, 29}) {
    SCOPED_TRACE(kind);
    const tmy before = g.my;
    Strings said = UseKind(kind, 0, 1);
    EXPECT_EQ(said, Strings{"ペットがいないので使えません"});
    // The use sound comes first and the refusal after it, so both are heard although the item is
    // kept.
    EXPECT_EQ(NewSounds(), (Strings{"item.wav", "off1.wav"}));
    EXPECT_EQ(g.my.item[40], 1);
    EXPECT_EQ(g.my.pet_str + g.my.pet_wis + g.my.pet_life + g.my.pet_friend,
              before.pet_str + before.pet_wis + before.pet_life + before.pet_friend);
  }
}

TEST_F(TownItems, ALullabyBringsADream) {
  const struct {
    i32 draw;
    Strings dream;
    i32 tmy::*field;
  } cases[] = {
      {0, {"星が1つ降ってきた。\\r星を1個手にいれた"}, &tmy::star},
      {4, {"夢を見たけど忘れてしまった"}, nullptr},
      {6, {"夏の夢をみた････", "属性<太陽>が1上がった"}, &tmy::sun},
      {7, {"あの子の夢をみた････", "属性<天使>が1上がった"}, &tmy::angel},
      {8, {"強い風の吹くの夢をみた････", "【攻撃力】が1上がった"}, &tmy::atk},
      {9, {"おいしいご飯の夢をみた････", "【運】が1上がった"}, &tmy::luck},
      {10, {"血の夢をみた････", "【魔力】が1上がった"}, &tmy::mag},
      {11, {"人を殺す夢を見た・・・・", "【裏切り】が1上がった"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    const tmy before = g.my;
    SetItem(40, "月の歌", 24, 0);
    g.my.item[40] = 1;
    // The first draw is the r taken for any use, and only the second picks the dream. Swapped, the
    // case would test another dream.
    Draws({0, c.draw});
    Click("BitBtn1");
    Select(0);
    Forget();
    Click("item_use");
    Strings expected{"ﾋﾟｱﾆｽﾄ･ﾅｲﾄ･ﾌｸﾗの演奏がどこからともなく聞こえる････\\r月の歌の曲だ････", "眠ってしまった・・・・"};
    expected.insert(expected.end(), c.dream.begin(), c.dream.end());
    // The dream has already told its result, so the final message of the use is empty. It still
    // counts as a message.
    expected.push_back("");
    EXPECT_EQ(NewSaid(), expected);
    // Rows without a field check the messages only.
    if (c.field) {
      EXPECT_EQ(g.my.*c.field, before.*c.field + 1);
    }
    EXPECT_EQ(g.my.item[40], 0);
  }
}

TEST_F(TownItems, TheFinalMessageHasNoPause) {
  g.my.wait = 700;
  SetItem(40, "パン", 0, 3);
  g.my.item[40] = 1;
  Click("BitBtn1");
  Select(0);
  // Messages normally hold for g.my.wait milliseconds on the host's clock. Less than 700 passing
  // means the last one did not, and the setting itself must read 700 afterwards.
  const auto start = host.NowMs();
  Click("item_use");
  EXPECT_LT(host.NowMs() - start, 700);
  EXPECT_EQ(g.my.wait, 700);
  EXPECT_EQ(g.my.hp, 130);
  EXPECT_TRUE(Entries().empty());
  // Using an item turns the message yellow until the next use or Cancel, which bring back the
  // message window's own teal.
  EXPECT_EQ(g.c("moji_l").get().font.color, kItemReportColor);
  Click("Button17");
  EXPECT_EQ(g.c("moji_l").get().font.color, cl::Teal);
  EXPECT_FALSE(Showing("item_box"));
}

TEST_F(TownItems, UsingAnItemInBattleKeepsTheHerosTurn) {
  ShowPanel("battle_box");
  g.c("w1_b").Show();
  // A living enemy is needed here: if the use passed the turn on, its action could show in the
  // messages or in turn_slot.
  g.enemy[1].name = Sj("てき");
  g.enemy[1].hp = g.enemy[1].max_hp = 50;
  g.enemy[1].state = kNone;
  SetItem(40, "パン", 0, 2);
  g.my.item[40] = 1;
  Click("BitBtn1");
  Select(0);
  Draws({0});
  Forget();
  Click("item_use");
  EXPECT_EQ(NewSaid(), Strings{"ソラのＨｐが20回復した。"});
  EXPECT_EQ(g.my.hp, 120);
  EXPECT_EQ(g.enemy[1].hp, 50);
  EXPECT_EQ(g.turn_slot, 0);
  EXPECT_TRUE(Showing("battle_box"));
  EXPECT_TRUE(Showing("w1_b"));
  // During a battle Cancel goes back to the fight; the shop menu must not open as it does after an
  // exchange.
  Click("Button17");
  EXPECT_TRUE(Showing("battle_box"));
  EXPECT_FALSE(Showing("shop_box"));
}

TEST_F(TownItems, CancelReturnsToTheShopMenuFromAnExchange) {
  ShowPanel("item_box");
  ShowPanel("card_box");
  Click("Button17");
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_FALSE(Showing("card_box"));
  EXPECT_FALSE(Showing("item_box"));
  // With a shop open the use button keeps the shop's caption.
  ShowPanel("ken_box");
  // Without a shop, opening the list writes "アイテム使用" on the button. The caption is set by hand as
  // the sword shop would have it, and opening the list must leave it.
  g.c("item_use").SetCaption(Sj("【剣】の解放"));
  Click("BitBtn1");
  EXPECT_EQ(Caption("item_use"), "【剣】の解放");
}

}  // namespace
}  // namespace sora::test
