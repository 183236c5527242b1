// The card shop and the sword shop: opening them, the fee and the question, every card outcome
// (the fee taken after it, card 27 handed back) and every sword kind.
#include <optional>

#include "town_fixture.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;
using Changes = std::vector<std::pair<i32 tmy::*, i32>>;

// The stats that ExpectChanges compares. A change written for a field not listed here is ignored
// without an error, so a new stat has to be added before a case can check it.
i32 tmy::*const kFields[] = {&tmy::hp,      &tmy::mp,       &tmy::max_hp,    &tmy::max_mp, &tmy::sp,  &tmy::money,
                             &tmy::lv,      &tmy::star,     &tmy::life,      &tmy::luck,   &tmy::sun, &tmy::water,
                             &tmy::demon,   &tmy::angel,    &tmy::atk,       &tmy::mag,    &tmy::def, &tmy::pet_str,
                             &tmy::pet_wis, &tmy::pet_life, &tmy::pet_friend};

// Drives both shops through their panels: OpenShop enters one, Trade uses a list entry there and
// returns what was said, and ExpectChanges compares the stats with a copy taken before. The traded
// item sits in one fixed row per shop. Where a test rewrites that row with the shop open, it
// presses BitBtn1 to rebuild the list before selecting.
class TownExchange : public TownTest {
 protected:
  static constexpr i32 kCardRow = 260, kSwordRow = 120;

  void OpenShop(const char* button) {
    ShowPanel("shop_box");
    g.c(button).Show();  // the status refresh shows it by stars
    Click(button);
  }
  // Presses the use button on the entry with that name, answering the question if one comes.
  Strings Trade(const std::string& name, std::initializer_list<RandomSource::Scripted> draws,
                std::optional<bool> answer = true) {
    Select(Index(name));
    Draws(draws);
    // No answer means that no question is expected, as when the money is short. Nothing is queued
    // then, so a later question cannot pick up a stale answer.
    if (answer) host.QueueAnswer(*answer);
    Forget();
    Click("item_use");
    return NewSaid();
  }
  // Sums the deltas given for a field, so a payment and the fee can both be listed: 300 and -10
  // must come out as 290. A listed stat without a delta has to stay as it was.
  void ExpectChanges(const tmy& before, const Changes& changes) {
    for (i32 tmy::*f : kFields) {
      i32 delta = 0;
      for (const auto& [field, by] : changes) delta += field == f ? by : 0;
      EXPECT_EQ(g.my.*f, before.*f + delta);
    }
  }
};

TEST_F(TownExchange, TheCardShopOpensBesideTheItemPanel) {
  SetItem(kCardRow, "札", 111, 3);
  g.my.item[kCardRow] = 1;
  OpenShop("card_b");
  EXPECT_TRUE(Showing("card_box"));
  EXPECT_TRUE(Showing("item_box"));
  EXPECT_TRUE(Showing("item_mark"));
  EXPECT_FALSE(Showing("shop_box"));
  EXPECT_EQ(Caption("item_use"), "【カード】の交換");
  EXPECT_EQ(Caption("card_l"), "");
  EXPECT_EQ(Caption("card_l2"), "交換料金 0円");
  EXPECT_EQ(Caption("moji_l"),
            "ｶｰﾄﾞﾏｽﾀｰ「何かカードもってる？持っているカードを選択して、【カードの交換】ボタンを押してよ。」");
  EXPECT_EQ(Entries(), Strings{"札"});
  EXPECT_EQ(g.c("item_list").ItemIndex(), -1);
  Click("Button30");
  EXPECT_FALSE(Showing("card_box"));
  EXPECT_FALSE(Showing("item_box"));
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_EQ(Lines("sound"), (Strings{"1.wav", "1.wav"}));
}

TEST_F(TownExchange, TheSwordShopOpensBesideTheItemPanel) {
  OpenShop("ken_b");
  EXPECT_TRUE(Showing("ken_box"));
  EXPECT_TRUE(Showing("item_box"));
  EXPECT_TRUE(Showing("item_mark"));
  EXPECT_FALSE(Showing("shop_box"));
  EXPECT_EQ(Caption("item_use"), "【剣】の解放");
  EXPECT_EQ(Caption("ken_l2"), "解放料金 0円");
  EXPECT_EQ(
      Caption("moji_l"),
      "ｿｰﾄﾞﾏｽﾀｰ「さぁ、あんたの持ってるアイテムの中から使いたい【剣】を選びな。選んだら【剣の解放】ボタンを押せ。」");
  Click("Button18");
  EXPECT_FALSE(Showing("ken_box"));
  EXPECT_FALSE(Showing("item_box"));
  EXPECT_TRUE(Showing("shop_box"));
}

// One card value and its effect, with the fee left out of changes because the test adds it itself.
// The empty message belongs to values 32 and -1, which have no outcome of their own: the card is
// still used up and the fee charged.
struct CardCase {
  i32 value;
  i32 f;                     // 1..2
  RandomSource::Scripted j;  // the prize draw of values 20, 21 and 25, with its range; -1 for none
  bool pet;
  Changes changes;
  const char* message;
  i32 prizeRow;  // the item handed over, -1 for none
};

// Values 18 and 19 scale with f, so 18 gives 4 with f = 2 and 2 with f = 1. Prizes come from a
// base row plus the draw: value 20 adds 3 to 51 and hands over row 54, value 21 starts at row 0,
// and value 25 at row 512, so 10 means 522. Value 27 is left to its own test because it hands the
// card back.
TEST_F(TownExchange, EveryCardOutcomeAndTheFeeAfterIt) {
  const CardCase cases[] = {
      {0, 1, -1, false, {{&tmy::life, 10}}, "まあまあのカードかな。寿命を10増やしてあげるよ", -1},
      {1, 1, -1, false, {{&tmy::life, 20}}, "結構いいカードかな。寿命を20増やしてあげるよ", -1},
      {2, 1, -1, false, {{&tmy::money, 300}}, "結構マニア受けするカードだね。お金300円上げるよ", -1},
      {3,
       1,
       -1,
       false,
       {{&tmy::star, 1}},
       "うーん。マニア受けするけど、大したことはないカードかな。星を1個あげるよ。",
       -1},
      {4, 1, -1, false, {{&tmy::money, 1}}, "ははは。ヘボカードだよ、これ。お金1円だけあげる。くすくす。", -1},
      {5,
       1,
       -1,
       false,
       {{&tmy::max_hp, 10}, {&tmy::life, -39}},
       "なんて恐ろしい！こ､これは呪いのカードだ････､ソラ君の寿命が1になり【最大Hp】が10上がった!",
       -1},
      {6, 1, -1, false, {{&tmy::sun, 1}}, "特殊なカードだね、<太陽>の属性を1上げよう。", -1},
      {7, 1, -1, false, {{&tmy::water, 1}}, "特殊なカードだね、<水>の属性を1上げよう。", -1},
      {8, 1, -1, false, {{&tmy::demon, 1}}, "特殊なカードだね、<魔>の属性を1上げよう。", -1},
      {9, 1, -1, false, {{&tmy::angel, 1}}, "特殊なカードだね、<天使>の属性を1上げよう。", -1},
      {10, 1, -1, false, {{&tmy::def, 1}}, "雰囲気のいいカードだ。【防御力】を1上げよう。", -1},
      {11, 1, -1, false, {{&tmy::mag, 1}}, "雰囲気のいいカードだ。【魔力】を1上げよう。", -1},
      {12, 1, -1, false, {{&tmy::atk, 1}}, "雰囲気のいいカードだ。【攻撃力】を1上げよう。", -1},
      {13, 1, -1, false, {{&tmy::luck, 1}}, "雰囲気のいいカードだ。【運】を1上げよう。", -1},
      {14, 1, -1, false, {{&tmy::water, 2}}, "特殊なカードだね、<水>の属性を2上げよう。", -1},
      {15, 1, -1, false, {{&tmy::demon, 2}}, "特殊なカードだね、<魔>の属性を2上げよう。", -1},
      {16, 1, -1, false, {{&tmy::lv, 1}}, "なかなかいいカードだね。ソラ君の【レベル】を1上げてあげよう", -1},
      {17, 1, -1, false, {{&tmy::lv, -1}}, "なんて汚いカードだっ。ソラ君の【レベル】を1下げさせてもらうよ", -1},
      {18, 2, -1, false, {{&tmy::max_hp, 4}}, "こういうカード好きだな。ソラ君の【最大ＨＰ】を4上げてあげよう", -1},
      {18, 1, -1, false, {{&tmy::max_hp, 2}}, "こういうカード好きだな。ソラ君の【最大ＨＰ】を2上げてあげよう", -1},
      {19, 2, -1, false, {{&tmy::max_mp, 2}}, "うん、このカード好きだな。ソラ君の【最大ＭＰ】を2上げてあげよう", -1},
      {20, 1, {3, 18}, false, {}, "珍しいカードだ！「賞品」と交換してあげるよ。", 54},
      {21, 1, {7, 51}, false, {}, "希なカードだね。「賞品」と交換しよう。", 7},
      {22, 1, -1, false, {{&tmy::sp, 3}}, "・・・・よくあるカードだな。精霊を3引き出して上げよう。", -1},
      {23, 1, -1, false, {{&tmy::life, 50}}, "これこそ幸運のカードだ！ソラ君の【寿命】を50上げよう！", -1},
      {24, 1, -1, false, {{&tmy::money, 70}}, "・・・・普通のカードだね。お金70円で交換だな。", -1},
      {25, 1, {10, 256}, false, {}, "美しいカードだ。「賞品」と交換しよう。", 522},
      {26, 1, -1, false, {{&tmy::star, 10}}, "まさしく幻のレアカード！星を10個あげるよ", -1},
      {28, 1, -1, true, {{&tmy::pet_str, 1}}, "変ったカードだ。君のペットの【強さ】を1上げてあげよう", -1},
      {28, 1, -1, false, {{&tmy::sun, 2}}, "変ったカードだ。<太陽>の属性を2上げよう。", -1},
      {29, 1, -1, true, {{&tmy::pet_wis, 1}}, "変ったカードだ。君のペットの【賢さ】を1上げてあげよう", -1},
      {29, 1, -1, false, {{&tmy::angel, 2}}, "変ったカードだ。<天使>の属性を2上げよう。", -1},
      {30, 1, -1, true, {{&tmy::pet_life, 3}}, "変ったカードだ。君のペットの【生命】を3増やしてあげよう", -1},
      {30, 1, -1, false, {{&tmy::sun, 3}}, "変ったカードだ。<太陽>の属性を3上げよう。", -1},
      {31, 1, -1, true, {{&tmy::pet_friend, 1}}, "変ったカードだ。君のペットとの【友情】を1増やしてあげよう", -1},
      {31, 1, -1, false, {{&tmy::water, 3}}, "変ったカードだ。<水>の属性を3上げよう。", -1},
      {32, 1, -1, false, {}, "", -1},
      {-1, 1, -1, false, {}, "", -1},
  };
  for (i32 row : {54, 7, 522}) SetItem(row, "賞品", 0);
  OpenShop("card_b");
  for (const CardCase& c : cases) {
    SCOPED_TRACE("card value " + std::to_string(c.value) + (c.pet ? " with a pet" : ""));
    SetItem(kCardRow, "札", 111, c.value);
    g.my.item[kCardRow] = 1;
    // Holding row 300 counts as having a pet. Cards 28 to 31 raise a pet stat with it and a stat
    // of the hero without it.
    g.my.item[300] = c.pet ? 1 : 0;
    g.my.pet_str = 2, g.my.pet_wis = 2, g.my.pet_life = 9, g.my.pet_friend = 3;
    g.my.money = 10;
    // Card 5 sets life to 1, so its listed change of -39 depends on this 40.
    g.my.life = 40;
    // A prize still held from an earlier round would be replaced by a payment, so the rows are
    // emptied first.
    for (i32 row : {54, 7, 522}) g.my.item[static_cast<std::size_t>(row)] = 0;
    Click("BitBtn1");  // the list mirrors the card held again
    const tmy before = g.my;
    // The leading 0 is the draw that using the item makes before the card is judged. A range
    // beside a value also checks the limit the game asks for.
    std::vector<RandomSource::Scripted> draws{0, {c.f - 1, 2}};  // the factor f is 1 + Random(2)
    if (c.j.value >= 0) draws.push_back(c.j);
    Select(Index("札"));
    for (RandomSource::Scripted d : draws) g.rng.Queue(d);
    host.QueueAnswer(true);
    Forget();
    Click("item_use");
    EXPECT_EQ(NewSaid(), Strings{c.message});
    EXPECT_EQ(NewSounds(), (Strings{"off1.wav", "item.wav"}));
    Changes changes = c.changes;
    changes.push_back({&tmy::money, -10});  // the fee, taken after the outcome
    ExpectChanges(before, changes);
    EXPECT_EQ(g.my.item[kCardRow], 0);
    if (c.prizeRow >= 0) {
      EXPECT_EQ(g.my.item[static_cast<std::size_t>(c.prizeRow)], 1);
    }
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_EQ(Caption("card_l"), "");
    EXPECT_EQ(Caption("card_l2"), "交換料金 0円");
  }
  EXPECT_EQ(Lines("confirm").size(), std::size(cases));
  EXPECT_EQ(Lines("confirm").front(), "このカードを交換してもらいますか？ -> yes");
}

// Covers what replaces a prize: 700 money for value 20, five stars for 21 and 25. The draws sit at
// the ends of the ranges: 0 gives rows 51 and 512, 50 gives row 50, and 255 gives row 767. That
// last row has no name, so a blank item must not be handed over.
TEST_F(TownExchange, ARarePrizeAlreadyHeldPaysInsteadAndAnEmptyRowGivesStars) {
  struct Case {
    i32 value;
    i32 j;
    i32 prizeRow;
    const char* prizeName;  // "" leaves the row empty
    bool held;
    Changes changes;
    const char* message;
  };
  const Case cases[] = {
      {20, 0, 51, "賞品", true, {{&tmy::money, 700}}, "珍しいカードだ。700円あげよう"},
      {21, 50, 50, "賞品", true, {{&tmy::star, 5}}, "希なカードだね。星を5個あげよう"},
      {25, 255, 767, "", false, {{&tmy::star, 5}}, "美しいカードだ。星を5個あげよう"},
      {25, 0, 512, "賞品", true, {{&tmy::star, 5}}, "美しいカードだ。星を5個あげよう"},
  };
  OpenShop("card_b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SetItem(c.prizeRow, c.prizeName, 0);
    g.my.item[static_cast<std::size_t>(c.prizeRow)] = c.held ? 1 : 0;
    SetItem(kCardRow, "札", 111, c.value);
    g.my.item[kCardRow] = 1;
    g.my.money = 10;
    Click("BitBtn1");
    const tmy before = g.my;
    EXPECT_EQ(Trade("札", {0, 0, c.j}), Strings{c.message});
    Changes changes = c.changes;
    changes.push_back({&tmy::money, -10});
    ExpectChanges(before, changes);
    EXPECT_EQ(g.my.item[static_cast<std::size_t>(c.prizeRow)], c.held ? 1 : 0);
  }
}

// The question is answered yes and the card is judged, yet it stays, and the empty change list
// requires that the 10 is not taken. The fee therefore cannot be charged before the outcome is
// known.
TEST_F(TownExchange, AnUnknownCardIsHandedBackWithoutAFee) {
  SetItem(kCardRow, "札", 111, 27);
  g.my.item[kCardRow] = 1;
  g.my.money = 10;
  OpenShop("card_b");
  const tmy before = g.my;
  EXPECT_EQ(Trade("札", {0, 0}),
            Strings{"うーん？？････どうしてだろう、僕も知らないカードだ････。これは君がもっていた方がいい。"});
  ExpectChanges(before, {});
  EXPECT_EQ(g.my.item[kCardRow], 1);
  EXPECT_EQ(Entries(), Strings{"札"});
  EXPECT_EQ(Caption("card_l2"), "交換料金 0円");
}

// The fee is tested one below and exactly at its amount: 9 and 10 for the card, 299 and 300 for
// the sword, whose fee is 100 times its value of 3. Short money ends the trade before the
// question; an answer of no leaves item and money alone.
TEST_F(TownExchange, TheFeeAndTheQuestionComeFirst) {
  SetItem(kCardRow, "札", 111, 4);
  SetItem(kSwordRow, "剣", 103, 3);
  g.my.item[kCardRow] = g.my.item[kSwordRow] = 1;

  OpenShop("card_b");
  g.my.money = 9;
  EXPECT_EQ(Trade("札", {0}, std::nullopt), Strings{"ｶｰﾄﾞﾏｽﾀｰ｢お金が足りないよ？」"});
  EXPECT_TRUE(Lines("confirm").empty());
  g.my.money = 10;
  EXPECT_EQ(Trade("札", {0}, false), Strings{});
  EXPECT_EQ(NewSounds(), Strings{"off1.wav"});  // the question comes with the refusal sound
  EXPECT_EQ(g.my.item[kCardRow], 1);
  // With exactly the fee, the value-4 card leaves the 1 円 it pays.
  Trade("札", {0, 0});
  EXPECT_EQ(g.my.money, 1);
  Click("Button30");

  OpenShop("ken_b");
  g.my.money = 299;
  EXPECT_EQ(Trade("剣", {0}, std::nullopt), Strings{"ｿｰﾄﾞﾏｽﾀｰ｢お金が足りないよ？」"});
  g.my.money = 300;
  EXPECT_EQ(Trade("剣", {0}, false), Strings{});
  EXPECT_EQ(g.my.item[kSwordRow], 1);
  EXPECT_EQ(g.my.money, 300);
  EXPECT_EQ(Lines("confirm"),
            (Strings{"このカードを交換してもらいますか？ -> no", "このカードを交換してもらいますか？ -> yes",
                     "この剣を解放してもらいますか？ -> no"}));
  // The list retells the test in order. The first three off1.wav are the short money, the no and
  // the yes, so a refusal for money sounds like the question; item.wav follows the completed trade
  // alone.
  EXPECT_EQ(Lines("sound"), (Strings{"1.wav", "off1.wav", "off1.wav", "off1.wav", "item.wav", "1.wav", "1.wav",
                                     "off1.wav", "off1.wav"}));
}

struct SwordCase {
  i32 kind;
  std::vector<i32> draws;  // after the use's own draw
  Changes changes;
  Strings said;
};

// Kind 100 picks a skill two places beyond the first draw, so 3 means waza[5]. An unlearned skill
// is learned when the second draw is 0 and replaced by 2 attack when it is 1; a known one rises by
// a level, and one at 10 also turns into attack. Kinds 106 and 110 have no effect, but the sword
// and the fee are gone all the same.
TEST_F(TownExchange, EverySwordKind) {
  const SwordCase cases[] = {
      {100, {3, 0}, {}, {"【技】の１つが解放された！", "【暗黒剣】を修得した！"}},
      {100, {7, 0}, {}, {"【魔術】のLvが1あがった！", ""}},
      {100, {14, 0}, {{&tmy::atk, 2}}, {"攻撃力が2上がった････", ""}},
      {100, {0, 1}, {{&tmy::atk, 2}}, {"攻撃力が2上がった････", ""}},
      {101, {}, {}, {"古い剣は音も無く崩れ去った････\\rｿｰﾄﾞﾏｽﾀｰ｢ご、ごめん、壊れちゃったみたい････｣"}},
      {102, {}, {{&tmy::sp, 109}}, {"精霊【パイプ】が出現した。"}},
      {103, {}, {{&tmy::mag, 1}}, {"魔力が1上がった････"}},
      {104, {}, {{&tmy::sp, 5}}, {"ソラの精霊が１．５倍になった!"}},
      {105, {1234}, {{&tmy::money, 1234}}, {"ｿｰﾄﾞﾏｽﾀｰ｢この剣は貴重品だよ。1234円で買い取らせもらうね。"}},
      {106, {}, {}, {""}},
      {110, {}, {}, {""}},
  };
  g.my.waza[5].lv = 0;    // draw 3: 暗黒剣, not learned
  g.my.waza[9].lv = 3;    // draw 7: 魔術
  g.my.waza[16].lv = 10;  // draw 14: ダンス, at its top
  g.my.waza[2].lv = 0;    // draw 0: 剣術, on the other coin
  OpenShop("ken_b");
  for (const SwordCase& c : cases) {
    const std::string draw = c.draws.empty() ? "" : " draw " + std::to_string(c.draws[0]);
    SCOPED_TRACE("sword kind " + std::to_string(c.kind) + draw);
    SetItem(kSwordRow, "古い剣", c.kind, 2);
    g.my.item[kSwordRow] = 1;
    g.my.money = 200;  // exactly the fee
    // Ten spirits make the gain of kind 104 come out as 5, half of what is held.
    g.my.sp = 10;
    Click("BitBtn1");
    Select(Index("古い剣"));
    EXPECT_EQ(Caption("ken_l2"), "解放料金 200円");
    const tmy before = g.my;
    g.rng.Queue(0);
    for (i32 d : c.draws) g.rng.Queue(d);
    host.QueueAnswer(true);
    Forget();
    Click("item_use");
    EXPECT_EQ(NewSaid(), c.said);
    Changes changes = c.changes;
    changes.push_back({&tmy::money, -200});
    ExpectChanges(before, changes);
    EXPECT_EQ(g.my.item[kSwordRow], 0);
    EXPECT_FALSE(g.rng.HasQueued());
    EXPECT_EQ(Caption("ken_l"), "");
    EXPECT_EQ(Caption("ken_l2"), "解放料金 0円");
  }
  // The levels are set once before the loop and each serves a single case, so these end values
  // show that skills 16 and 2 were left alone when attack was raised instead.
  EXPECT_EQ(g.my.waza[5].lv, 1);
  EXPECT_EQ(g.my.waza[9].lv, 4);
  EXPECT_EQ(g.my.waza[16].lv, 10);
  EXPECT_EQ(g.my.waza[2].lv, 0);
  EXPECT_EQ(SjisToUtf8(g.my.sp_name), "パイプ");
}

}  // namespace
}  // namespace sora::test
