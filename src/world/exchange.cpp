// The card shop and the sword shop. Both trade through the item panel: the player picks the card
// or sword in the list and presses the use button; UseItem runs the checks and outcomes below.
#include <array>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/status.h"
#include "ui/status_text.h"
#include "world/shop_pattern.h"
#include "world/town.h"
#include "world/world.h"

namespace sora {

// Both ends count: the 11 kinds 100..110 match the 11 entries of kSwords, which ReleaseSword
// indexes by kind - 100.
bool IsSword(i32 kind) { return kind >= 100 && kind <= 110; }
bool IsCard(i32 kind) { return kind == 111; }

namespace {

// A flat price for any card, tested in ExchangeAgreed and taken in ExchangeCard; a sword costs 100
// times its value instead.
constexpr i32 kCardFee = 10;

// Row 300 of the items stands for the pet; cards 28..31 raise a pet field when it is held and an
// attribute of the hero otherwise.
bool HasPet(const Game& g) { return ItemHeld(g, 300); }

// ---- Swords, by kind ----

struct Sword {
  Game& g;
  const titem& item;
  i32 n;  // the sword's value
};

using SwordOutcome = std::string (*)(Sword&);

// Gives an empty text and changes nothing, yet ReleaseSword still removes the sword and takes the
// fee afterwards.
std::string NoOutcome(Sword&) { return {}; }

// Indexed by kind - 100, so the order is fixed: kind 103 runs entry 3. An outcome may report
// through Say on the way; the text it returns is passed on by ReleaseSword.
const SwordOutcome kSwords[11] = {
    // 100: frees a technique, raises one, or strengthens the arm.
    [](Sword& s) -> std::string {
      Game& g = s.g;
      // Draws technique 2..16, so technique 1 and those above 16 are never reached by this sword.
      const i32 t = 2 + g.Random(15);
      const i32 luck = g.Random(2);
      twaza& w = g.my.waza[static_cast<std::size_t>(t)];
      // Luck 0 favours the technique: level 0 is unlocked, levels 1..9 rise by one. Luck 1, or a
      // technique already at 10, falls through to the attack gain below, so the sword always gives
      // something.
      if (luck == 0 && w.lv == 0) {
        w.lv = 1;
        Say(g, SJ("【技】の１つが解放された！"));
        return SJ("【") + FamilyName(t) + SJ("】を修得した！");
      }
      if (luck == 0 && w.lv < 10) {
        w.lv += 1;
        Say(g, SJ("【") + FamilyName(t) + SJ("】のLvが1あがった！"));
        return {};
      }
      g.my.atk += s.n;
      Say(g, SJ("攻撃力が") + Num(s.n) + SJ("上がった････"));
      return {};
    },
    // 101: the sword crumbles.
    [](Sword& s) -> std::string {
      return s.item.name + SJ("は音も無く崩れ去った････") + "\r" + SJ("ｿｰﾄﾞﾏｽﾀｰ｢ご、ごめん、壊れちゃったみたい････｣");
    },
    // 102: the spirit パイプ comes out.
    [](Sword& s) -> std::string {
      s.g.my.sp_name = SJ("パイプ");
      // Replaces the spirit's points instead of adding to them: at level 10 they become 2 × 10 +
      // 99 = 119, whatever was there before.
      s.g.my.sp = 2 * s.g.my.lv + 99;
      RefreshStatus(s.g);
      return SJ("精霊【パイプ】が出現した。");
    },
    // 103
    [](Sword& s) -> std::string {
      s.g.my.mag += 1;
      return SJ("魔力が1上がった････");
    },
    // 104
    [](Sword& s) -> std::string {
      // Multiplying before dividing keeps the half: 7 becomes 21 / 2 = 10, where halving first
      // would give 9.
      s.g.my.sp = Div(s.g.my.sp * 3, 2);
      return s.g.my.name + SJ("の精霊が１．５倍になった!");
    },
    // 105: the sword master buys it.
    [](Sword& s) -> std::string {
      // Pays 0..4999. ReleaseSword still takes its fee afterwards, so a sword of value 5 sold for
      // 1500 brings 1000 in the end.
      const i32 x = s.g.Random(5000);
      s.g.my.money += x;
      return SJ("ｿｰﾄﾞﾏｽﾀｰ｢この剣は貴重品だよ。") + Num(x) + SJ("円で買い取らせもらうね。");
    },
    NoOutcome, NoOutcome, NoOutcome, NoOutcome, NoOutcome,  // 106..110
};

// ---- Cards, by value ----

struct Card {
  Game& g;
  // Scales the gains of cards 18 and 19; the other outcomes ignore it.
  i32 f;  // 1..2, drawn as the exchange starts
};

using CardOutcome = std::string (*)(Card&);

// Most cards raise one field of the hero by a fixed amount.
std::string Gain(Card& c, i32 tmy::*field, i32 amount, const std::string& message) {
  // The field comes in as a member pointer, so one helper serves hero and pet fields alike. No
  // upper limit is applied here.
  c.g.my.*field += amount;
  return message;
}

std::string Name(Card& c) { return c.g.my.name; }

// Indexed by the card's value, so entries must stay in order. Entry 27 is null and must never be
// called; ExchangeCard returns before reaching the table for that value.
const CardOutcome kCards[32] = {
    /* 0 */ [](Card& c) { return Gain(c, &tmy::life, 10, SJ("まあまあのカードかな。寿命を10増やしてあげるよ")); },
    /* 1 */ [](Card& c) { return Gain(c, &tmy::life, 20, SJ("結構いいカードかな。寿命を20増やしてあげるよ")); },
    /* 2 */ [](Card& c) { return Gain(c, &tmy::money, 300, SJ("結構マニア受けするカードだね。お金300円上げるよ")); },
    /* 3 */
    [](Card& c) {
      return Gain(c, &tmy::star, 1, SJ("うーん。マニア受けするけど、大したことはないカードかな。星を1個あげるよ。"));
    },
    /* 4 */
    [](Card& c) { return Gain(c, &tmy::money, 1, SJ("ははは。ヘボカードだよ、これ。お金1円だけあげる。くすくす。")); },
    /* 5 */
    [](Card& c) {
      c.g.my.max_hp += 10;
      // Sets the lifespan outright, so 300 years drop to 1, while a lifespan of 0 rises to 1.
      c.g.my.life = 1;
      return SJ("なんて恐ろしい！こ､これは呪いのカードだ････､") + Name(c) +
             SJ("君の寿命が1になり【最大Hp】が10上がった!");
    },
    /* 6 */ [](Card& c) { return Gain(c, &tmy::sun, 1, SJ("特殊なカードだね、<太陽>の属性を1上げよう。")); },
    /* 7 */ [](Card& c) { return Gain(c, &tmy::water, 1, SJ("特殊なカードだね、<水>の属性を1上げよう。")); },
    /* 8 */ [](Card& c) { return Gain(c, &tmy::demon, 1, SJ("特殊なカードだね、<魔>の属性を1上げよう。")); },
    /* 9 */ [](Card& c) { return Gain(c, &tmy::angel, 1, SJ("特殊なカードだね、<天使>の属性を1上げよう。")); },
    /* 10 */ [](Card& c) { return Gain(c, &tmy::def, 1, SJ("雰囲気のいいカードだ。【防御力】を1上げよう。")); },
    /* 11 */ [](Card& c) { return Gain(c, &tmy::mag, 1, SJ("雰囲気のいいカードだ。【魔力】を1上げよう。")); },
    /* 12 */ [](Card& c) { return Gain(c, &tmy::atk, 1, SJ("雰囲気のいいカードだ。【攻撃力】を1上げよう。")); },
    /* 13 */ [](Card& c) { return Gain(c, &tmy::luck, 1, SJ("雰囲気のいいカードだ。【運】を1上げよう。")); },
    /* 14 */ [](Card& c) { return Gain(c, &tmy::water, 2, SJ("特殊なカードだね、<水>の属性を2上げよう。")); },
    /* 15 */ [](Card& c) { return Gain(c, &tmy::demon, 2, SJ("特殊なカードだね、<魔>の属性を2上げよう。")); },
    /* 16 */
    [](Card& c) {
      c.g.my.lv += 1;
      return SJ("なかなかいいカードだね。") + Name(c) + SJ("君の【レベル】を1上げてあげよう");
    },
    /* 17 */
    [](Card& c) {
      c.g.my.lv -= 1;  // no lower limit
      return SJ("なんて汚いカードだっ。") + Name(c) + SJ("君の【レベル】を1下げさせてもらうよ");
    },
    /* 18 */
    [](Card& c) {
      // With f at 1 or 2 this adds 2 or 4 to the maximum; the current hit points stay as they are.
      c.g.my.max_hp += 2 * c.f;
      return SJ("こういうカード好きだな。") + Name(c) + SJ("君の【最大ＨＰ】を") + Num(2 * c.f) + SJ("上げてあげよう");
    },
    /* 19 */
    [](Card& c) {
      c.g.my.max_mp += c.f;
      return SJ("うん、このカード好きだな。") + Name(c) + SJ("君の【最大ＭＰ】を") + Num(c.f) + SJ("上げてあげよう");
    },
    // A rare card, traded for one of rows 51..68, or 700 円 when that one is held.
    /* 20 */
    [](Card& c) {
      // The card being traded is still held during the draw, so its own row could not come up as a
      // prize and then be cleared by ExchangeCard.
      const i32 row = 51 + c.g.Random(18);
      if (ItemHeld(c.g, row)) return Gain(c, &tmy::money, 700, SJ("珍しいカードだ。700円あげよう"));
      ItemByte(c.g, row) = 1;
      return SJ("珍しいカードだ！「") + c.g.tables.Item(row).name + SJ("」と交換してあげるよ。");
    },
    // Traded for one of the ordinary items 0..50, or 5 stars when that one is held.
    /* 21 */
    [](Card& c) {
      const i32 row = c.g.Random(51);
      if (ItemHeld(c.g, row)) return Gain(c, &tmy::star, 5, SJ("希なカードだね。星を5個あげよう"));
      ItemByte(c.g, row) = 1;
      return SJ("希なカードだね。「") + c.g.tables.Item(row).name + SJ("」と交換しよう。");
    },
    /* 22 */
    [](Card& c) { return Gain(c, &tmy::sp, 3, SJ("・・・・よくあるカードだな。精霊を3引き出して上げよう。")); },
    /* 23 */
    [](Card& c) {
      c.g.my.life += 50;
      return SJ("これこそ幸運のカードだ！") + Name(c) + SJ("君の【寿命】を50上げよう！");
    },
    /* 24 */ [](Card& c) { return Gain(c, &tmy::money, 70, SJ("・・・・普通のカードだね。お金70円で交換だな。")); },
    // Traded for one of the rare rows 512..767; an empty or held row gives 5 stars.
    /* 25 */
    [](Card& c) {
      const i32 row = 512 + c.g.Random(256);
      const titem& prize = c.g.tables.Item(row);
      // Rows without a name are gaps in the catalogue; testing for them keeps the hero from
      // receiving a nameless item.
      if (prize.name.empty() || ItemHeld(c.g, row))
        return Gain(c, &tmy::star, 5, SJ("美しいカードだ。星を5個あげよう"));
      ItemByte(c.g, row) = 1;
      return SJ("美しいカードだ。「") + prize.name + SJ("」と交換しよう。");
    },
    /* 26 */ [](Card& c) { return Gain(c, &tmy::star, 10, SJ("まさしく幻のレアカード！星を10個あげるよ")); },
    /* 27 */ nullptr,  // handed back, see ExchangeCard
                       /* 28 */
    [](Card& c) {
      if (HasPet(c.g)) return Gain(c, &tmy::pet_str, 1, SJ("変ったカードだ。君のペットの【強さ】を1上げてあげよう"));
      return Gain(c, &tmy::sun, 2, SJ("変ったカードだ。<太陽>の属性を2上げよう。"));
    },
    /* 29 */
    [](Card& c) {
      if (HasPet(c.g)) return Gain(c, &tmy::pet_wis, 1, SJ("変ったカードだ。君のペットの【賢さ】を1上げてあげよう"));
      return Gain(c, &tmy::angel, 2, SJ("変ったカードだ。<天使>の属性を2上げよう。"));
    },
    /* 30 */
    [](Card& c) {
      if (HasPet(c.g)) return Gain(c, &tmy::pet_life, 3, SJ("変ったカードだ。君のペットの【生命】を3増やしてあげよう"));
      return Gain(c, &tmy::sun, 3, SJ("変ったカードだ。<太陽>の属性を3上げよう。"));
    },
    /* 31 */
    [](Card& c) {
      if (HasPet(c.g))
        return Gain(c, &tmy::pet_friend, 1, SJ("変ったカードだ。君のペットとの【友情】を1増やしてあげよう"));
      return Gain(c, &tmy::water, 3, SJ("変ったカードだ。<水>の属性を3上げよう。"));
    },
};

// Puts the card counter back to no card chosen and a fee of 0, both on opening and after an
// exchange.
void ResetCardLabels(Game& g) {
  g.c("card_l").SetCaption("");
  g.c("card_l2").SetCaption(SJ("交換料金 0円"));
}

void ResetSwordLabels(Game& g) {
  g.c("ken_l").SetCaption("");
  g.c("ken_l2").SetCaption(SJ("解放料金 0円"));
}

// The shop keeper greets, no entry is selected, and the item panel opens beside the shop.
void OpenCounter(Game& g) {
  // Index -1 drops the selection left from an earlier use of the list, which the card shop and the
  // sword shop share.
  g.c("item_list").SetItemIndex(-1);
  g.c("item_about").SetCaption("");
  g.c("item_mark").Show();
}

// The argument names the shop's own panel; the item panel is closed along with it because both
// shops borrow it.
void Leave(Game& g, const char* shop) {
  PlaySound(g, "1.wav");
  g.c(shop).Hide();
  g.c("item_box").Hide();
  g.c("shop_box").Show();
}

}  // namespace

// Tests the money first, so the question is put only to a hero who can pay; a sword of value 3
// needs at least 300. Nothing is taken here: a true result means the player agreed, and
// ReleaseSword or ExchangeCard does the charging.
bool ExchangeAgreed(Game& g, const titem& item) {
  const bool sword = IsSword(item.kind);
  const i32 fee = sword ? 100 * item.value : kCardFee;
  if (g.my.money < fee) {
    PlaySound(g, "off1.wav");
    Say(g, sword ? SJ("ｿｰﾄﾞﾏｽﾀｰ｢お金が足りないよ？」") : SJ("ｶｰﾄﾞﾏｽﾀｰ｢お金が足りないよ？」"));
    return false;
  }
  PlaySound(g, "off1.wav");
  return g.Confirm(sword ? SJ("この剣を解放してもらいますか？") : SJ("このカードを交換してもらいますか？"));
}

// Does not check the money itself, so ExchangeAgreed has to come first. The outcome runs while the
// sword is still held and unpaid; then the row is cleared and the fee taken. Returns the closing
// text, empty when the outcome has none.
std::string ReleaseSword(Game& g, i32 row) {
  const titem& item = g.tables.Item(row);
  Sword s{g, item, item.value};
  // The kind test guards the table index; another kind would reach outside the 11 entries.
  const std::string final = IsSword(item.kind) ? kSwords[item.kind - 100](s) : std::string();
  ItemByte(g, row) = 0;
  g.my.money -= 100 * item.value;
  ResetSwordLabels(g);
  return final;
}

// Returns nullopt when the card stays with the hero, free of charge. Otherwise the card and the
// fee are gone and the closing text comes back, possibly empty, so the caller must tell the two
// apart.
std::optional<std::string> ExchangeCard(Game& g, i32 row) {
  const titem& item = g.tables.Item(row);
  Card c{g, 1 + g.Random(2)};
  // This has to come before the table call, since entry 27 is a null pointer.
  if (item.value == 27) {
    Say(g, SJ("うーん？？････どうしてだろう、僕も知らないカードだ････。これは君がもっていた方がいい。"));
    RefreshItemList(g);
    ResetCardLabels(g);
    return std::nullopt;
  }
  // Guards the index into the 32 entries. A value outside them gives an empty text, but the card
  // and the fee are still taken.
  const bool known = item.value >= 0 && item.value < 32;
  const std::string final = known ? kCards[item.value](c) : std::string();
  ItemByte(g, row) = 0;
  g.my.money -= kCardFee;
  ResetCardLabels(g);
  return final;
}

void RegisterExchangeHandlers(Game& game) {
  game.Register("card_bClick", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    // The use button is shared by both shops, so each one writes its own caption on opening.
    g.c("item_use").SetCaption(SJ("【カード】の交換"));
    ResetCardLabels(g);
    RefreshItemList(g);
    g.c("card_box").Show();
    g.c("item_box").Show();
    g.c("moji_l").SetCaption(
        SJ("ｶｰﾄﾞﾏｽﾀｰ「何かカードもってる？持っているカードを選択して、【カードの交換】ボタンを押してよ。」"));
    OpenCounter(g);
    g.c("shop_box").Hide();
  });
  game.Register("ken_bClick", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    g.c("item_use").SetCaption(SJ("【剣】の解放"));
    ResetSwordLabels(g);
    g.c("moji_l").SetCaption(SJ(
        "ｿｰﾄﾞﾏｽﾀｰ「さぁ、あんたの持ってるアイテムの中から使いたい【剣】を選びな。選んだら【剣の解放】ボタンを押せ。」"));
    OpenCounter(g);
    RefreshItemList(g);
    g.c("ken_box").Show();
    g.c("item_box").Show();
    g.c("shop_box").Hide();
  });
  game.Register("Button30Click", [](Game& g, ControlId) { Leave(g, "card_box"); });
  game.Register("Button18Click", [](Game& g, ControlId) { Leave(g, "ken_box"); });
}

}  // namespace sora
