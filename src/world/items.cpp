// The item panel: the list of held items, the description of the one clicked, where an item may
// be used, and what using it does. Cards and swords go to their shops (see exchange.cpp).
#include <array>
#include <optional>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "world/shop_pattern.h"
#include "world/town.h"
#include "world/world.h"

namespace sora {

namespace {

// One use in progress, built by UseItem on its stack and passed by reference to a single kKinds
// entry. It only borrows the game and the catalogue row, so an effect must not keep it after
// returning.
struct Use {
  Game& g;
  const titem& item;
  i32 n;  // the row's value
  i32 r;  // 1..3, drawn at the start of every use
};

// What an item kind does. The result is the final message; nullopt means the item is not used
// up and the use ends after its own messages.
using KindEffect = std::optional<std::string> (*)(Use&);

using Final = std::optional<std::string>;

// Adds amount to the one field the member pointer names and hands message back, which marks the
// item as used up. No maximum is applied here. For kind 0 with a row value of 3, amount is 10 * 3,
// so hp rises by 30 and the text reports the same 30.
Final Gain(Use& u, i32 tmy::*field, i32 amount, const std::string& message) {
  u.g.my.*field += amount;
  return message;
}

const std::string& Hero(Use& u) { return u.g.my.name; }

// The pet items need a pet; without one they are kept.
Final ForPet(Use& u, i32 tmy::*field, i32 amount, const std::string& what) {
  // The test comes before any change, so a refused pet item costs nothing, and nullopt makes
  // UseItem leave its byte set. Row 300 is the bond that pet.cpp sets when a pet is made.
  if (!ItemHeld(u.g, 300)) {
    PlaySound(u.g, "off1.wav");
    Say(u.g, SJ("ペットがいないので使えません"));
    RefreshItemList(u.g);
    return std::nullopt;
  }
  u.g.my.*field += amount;
  return u.g.my.pet_name + what;
}

// The index is the item's kind, so moving an entry changes what existing items do. The size must
// agree with the bound in UseOrdinary: an entry missing at the end would be a null pointer, and
// UseOrdinary would call it.
const KindEffect kKinds[32] = {
    /* 0 */ [](Use& u) -> Final {
      return Gain(u, &tmy::hp, 10 * u.n, Hero(u) + SJ("のＨｐが") + Num(10 * u.n) + SJ("回復した。"));
    },
    /* 1 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::hp, 20 * u.n, Hero(u) + SJ("Ｈｐが") + Num(20 * u.n) + SJ("回復した。"));
    },
    /* 2 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::mp, 5 * u.n, Hero(u) + SJ("のＭｐが") + Num(5 * u.n) + SJ("回復した。"));
    },
    /* 3 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::mp, 10 * u.n, Hero(u) + SJ("のＭｐが") + Num(10 * u.n) + SJ("回復した。"));
    },
    /* 4 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::sp, 5 * u.n, Hero(u) + SJ("の精霊を") + Num(5 * u.n) + SJ("引き出した。"));
    },
    /* 5 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::sp, 10 * u.n, Hero(u) + SJ("の精霊を") + Num(10 * u.n) + SJ("引き出した。"));
    },
    /* 6 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::money, 100 * u.n, SJ("お金を") + Num(100 * u.n) + SJ("円手に入れた。"));
    },
    /* 7 */ [](Use& u) -> Final { return Gain(u, &tmy::star, u.n, SJ("星を") + Num(u.n) + SJ("個に入れた。")); },
    // A figure only tells about itself.
    /* 8 */
    [](Use& u) -> Final {
      Say(u.g, u.item.name + SJ("のフィギュアだ････いざと言うときにこの人形が助けに来てくれればいいね"));
      RefreshItemList(u.g);
      return std::nullopt;
    },
    /* 9 */ [](Use& u) -> Final { return Gain(u, &tmy::luck, 1, SJ("【運】が1上がった。")); },
    /* 10 */ [](Use& u) -> Final { return Gain(u, &tmy::atk, 1, SJ("【攻撃力】が1上がった。")); },
    /* 11 */ [](Use& u) -> Final { return Gain(u, &tmy::mag, 1, SJ("【魔力】が1上がった。")); },
    /* 12 */ [](Use& u) -> Final { return Gain(u, &tmy::def, 1, SJ("【防御力】が1上がった。")); },
    /* 13 */ [](Use& u) -> Final { return Gain(u, &tmy::sun, 1, SJ("<太陽>の属性が1上がった。")); },
    /* 14 */ [](Use& u) -> Final { return Gain(u, &tmy::water, 1, SJ("<水>の属性が1上がった。")); },
    /* 15 */ [](Use& u) -> Final { return Gain(u, &tmy::demon, 1, SJ("<魔>の属性が1上がった。")); },
    /* 16 */ [](Use& u) -> Final { return Gain(u, &tmy::angel, 1, SJ("<天使>の属性が1上がった。")); },
    /* 17 */ [](Use&) -> Final { return SJ("何も起こらなかった"); },
    /* 18 */
    [](Use& u) -> Final {
      // r is 1..3, so life grows by 20, 40 or 60; the amount and the text share the same draw.
      return Gain(u, &tmy::life, 20 * u.r, Hero(u) + SJ("の【寿命】が") + Num(20 * u.r) + SJ("増えた!!"));
    },
    // Heals everything, the condition too.
    /* 19 */
    [](Use& u) -> Final {
      // Assigns instead of adding, so a value above its maximum comes down to it. sp is not
      // touched.
      u.g.my.hp = u.g.my.max_hp;
      u.g.my.mp = u.g.my.max_mp;
      u.g.my.state = kNone;
      return Hero(u) + SJ("は完全回復した");
    },
    /* 20 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::max_hp, u.r, Hero(u) + SJ("の【最大Ｈｐ】が") + Num(u.r) + SJ("上がった!!"));
    },
    /* 21 */
    [](Use& u) -> Final {
      return Gain(u, &tmy::max_mp, u.r, Hero(u) + SJ("の【最大Ｍｐ】が") + Num(u.r) + SJ("上がった!!"));
    },
    /* 22 */
    [](Use& u) -> Final {
      u.g.my.max_hp += 5;
      u.g.my.max_mp += 5;
      Say(u.g, SJ("【最大Hp】が5上がった"));
      return Hero(u) + SJ("は【スペシャリスト】の能力を引き継いだ！");
    },
    /* 23 */
    [](Use& u) -> Final {
      // The item is kept, and since the list is not rebuilt here, this branch does not clear the
      // selection.
      Say(u.g, SJ("何も起きなかった････"));
      return std::nullopt;
    },
    // A lullaby, and a dream.
    /* 24 */
    [](Use& u) -> Final {
      Say(u.g, SJ("ﾋﾟｱﾆｽﾄ･ﾅｲﾄ･ﾌｸﾗの演奏がどこからともなく聞こえる････\r") + u.item.name + SJ("の曲だ････"));
      Say(u.g, SJ("眠ってしまった・・・・"));
      // Picks a dream from 0..11. The empty string returned afterwards still counts as a result,
      // unlike nullopt, so the item is used up.
      Dream(u.g, u.g.Random(12));
      return std::string();
    },
    // The bond with the pet stays.
    /* 25 */
    [](Use& u) -> Final {
      Say(u.g, SJ("これはアナタのペットとの絆です"));
      RefreshItemList(u.g);
      return std::nullopt;
    },
    /* 26 */ [](Use& u) -> Final { return ForPet(u, &tmy::pet_str, 1, SJ("の【強さ】が1上がった")); },
    /* 27 */ [](Use& u) -> Final { return ForPet(u, &tmy::pet_wis, 1, SJ("の【賢さ】が1上がった")); },
    /* 28 */ [](Use& u) -> Final { return ForPet(u, &tmy::pet_life, 2, SJ("の【生命】が2上がった")); },
    /* 29 */ [](Use& u) -> Final { return ForPet(u, &tmy::pet_friend, 1, SJ("の【友情】が1上がった")); },
    /* 30 */
    [](Use& u) -> Final {
      // Three fields rise together, which one Gain call cannot do. The line said here comes first;
      // the returned one is said by UseItem.
      u.g.my.atk += 1;
      u.g.my.mag += 1;
      u.g.my.def += 1;
      Say(u.g, SJ("以前のペットの力の一部を継承した"));
      return SJ("【攻撃】が1上がった\r【魔力】が1上がった\r【防御】が1上がった");
    },
    /* 31 */ [](Use& u) -> Final { return Gain(u, &tmy::plant, 1, SJ("おうちの【植物】が喜んだ")); },
};

// The effect of an ordinary item (kind below 100, or above 111).
Final UseOrdinary(Use& u) {
  const i32 kind = u.item.kind;
  // The lower bound matters as much as the upper: a negative kind must not index the table. It
  // falls through to the next line and is used up without effect, just like kinds 32..99.
  if (kind >= 0 && kind < 32) return kKinds[kind](u);
  if (kind < 100) return std::string();  // used up, nothing happens
  return std::nullopt;                   // kinds above the cards are kept
}

void Refuse(Game& g, const std::string& why) {
  PlaySound(g, "off1.wav");
  Say(g, why);
}

void item_useClick(Game& g, ControlId) {
  // Takes back the report colour an earlier use left on moji_l, before any refusal below is said.
  EndItemReportColor(g);
  if (g.c("item_list").ItemIndex() < 0) {
    Refuse(g, SJ("アイテムが選択されていません"));
    return;
  }
  const i32 row = SelectedItemRow(g);
  const i32 c = g.tables.Item(row).kind;
  const bool cardShop = g.c("card_box").Visible(), swordShop = g.c("ken_box").Visible();
  // These checks match the item to the open shop, and the first mismatch ends the click before
  // UseItem can change anything. Without a shop box, cards and swords are both turned away. A
  // sword clicked in the card shop stops at the second check, so it gets the card shop's text.
  if (IsCard(c) && !cardShop) return Refuse(g, SJ("【カード】は【カードショップ】へ持っていこう。"));
  if (!IsCard(c) && cardShop) return Refuse(g, SJ("それは【カード】じゃないよ。"));
  if (IsSword(c) && !swordShop)
    return Refuse(g, SJ("【剣タイプ】のアイテムは【ソードショップ】に持っていかないと使えません。"));
  if (!IsSword(c) && swordShop) return Refuse(g, SJ("それは【剣タイプ】のアイテムじゃないよ。"));
  UseItem(g, row);
}

// Selecting an entry describes it, and tells the card and sword shops what it would cost.
void item_listMouseDown(Game& g, ControlId) {
  if (g.c("item_list").ItemIndex() < 0) return;
  const i32 row = SelectedItemRow(g);
  const titem& item = g.tables.Item(row);
  Ctl about = g.c("item_about");
  about.SetCaption(item.about);
  if (IsSword(item.kind)) {
    g.c("ken_l").SetCaption(item.name);
    // The fee shown is 100 times the row's value: a value of 7 reads 700円.
    g.c("ken_l2").SetCaption(SJ("解放料金 ") + Num(100 * item.value) + SJ("円"));
  } else {
    // Without this reset, the name and fee of a sword clicked earlier would stay on show for an
    // item that is no sword.
    g.c("ken_l").SetCaption("");
    g.c("ken_l2").SetCaption(SJ("解放料金 0円"));
  }
  if (IsCard(item.kind)) {
    g.c("card_l").SetCaption(item.name);
    g.c("card_l2").SetCaption(SJ("交換料金 10円"));
    about.SetCaption(SJ("クロニクルカード number ") + Num(row));
  } else {
    g.c("card_l").SetCaption("");
    g.c("card_l2").SetCaption(SJ("交換料金 0円"));
  }
  // Figures are numbered by their row: row 35 reads as 1, row 44 as 10. This replaces the plain
  // description set above.
  if (item.kind == 8)
    about.SetCaption(SJ("フィギュア - ") + Num(row - 34) + "\r" + SJ("神様【") + item.name + SJ("】") + "\r\r" +
                     SJ("（全10体）"));
}

void BitBtn1Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("item_box").Show();
  RefreshItemList(g);
  // With a shop box open the caption is left as it stands, because item_useClick then serves that
  // shop.
  if (!g.c("card_box").Visible() && !g.c("ken_box").Visible()) g.c("item_use").SetCaption(SJ("アイテム使用"));
}

void Button17Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  // Must run before the boxes are hidden, since their visibility is what tells whether the panel
  // was opened from a shop and should lead back there.
  if (g.c("card_box").Visible() || g.c("ken_box").Visible()) g.c("shop_box").Show();
  g.c("card_box").Hide();
  g.c("ken_box").Hide();
  g.c("item_box").Hide();
  EndItemReportColor(g);
}

}  // namespace

// The selection is found again from the entry's text whenever it is needed: the list changes only
// through RefreshItemList, which also clears the selection, so the text always names the row clicked.
i32 SelectedItemRow(Game& g) {
  Ctl list = g.c("item_list");
  const int index = list.ItemIndex();
  if (index < 0 || index >= list.ItemCount()) return 0;
  const std::string& text = list.Item(index);
  // Compares names from the highest row down, so if two rows shared a name the higher one would be
  // returned.
  for (i32 row = Tables::kItems - 1; row >= 0; --row)
    if (g.tables.item[static_cast<std::size_t>(row)].name == text) return row;
  // Row 0 is also a real row, so this result does not signal failure. The click handlers therefore
  // test ItemIndex themselves before calling.
  return 0;
}

// Restores the colour held in the window's design, so nobody has to remember what it was before
// UseItem changed it.
void EndItemReportColor(Game& g) {
  Ctl window = g.c("moji_l");
  window.SetFontColor(window.get().design->font.color);
}

void RefreshItemList(Game& g) {
  Ctl list = g.c("item_list");
  list.ClearItems();
  g.c("item_about").SetCaption("");
  // One index serves both the held bytes and the catalogue, so the two arrays must keep the same
  // row order. Only a byte of exactly 1 puts a name in the list.
  for (std::size_t k = 0; k < g.my.item.size(); ++k)
    if (g.my.item[k] == 1) list.AddItem(g.tables.item[k].name);
  list.SetItemIndex(-1);
  // Whatever is held now is marked as seen; the mark is not removed here when the item goes.
  for (std::size_t k = 0; k < g.my.item.size(); ++k)
    if (g.my.item[k] == 1) g.my.seen[k] = 1;
}

void UseItem(Game& g, i32 row) {
  const titem& item = g.tables.Item(row);
  // Drawn even when the item ignores it or the exchange is then declined, so moving this line
  // would shift the random numbers that follow.
  const i32 r = 1 + g.Random(3);
  const bool sword = IsSword(item.kind), card = IsCard(item.kind);
  // Leaving here comes before the sound and the colour change, so a declined exchange shows no
  // sign of a use.
  if ((sword || card) && !ExchangeAgreed(g, item)) return;

  PlaySound(g, "item.wav");
  // The colour outlasts this function; the next click on the use button or closing the panel puts
  // it back through EndItemReportColor.
  g.c("moji_l").SetFontColor(kItemReportColor);

  std::optional<std::string> final;
  if (sword) {
    final = ReleaseSword(g, row);
  } else if (card) {
    final = ExchangeCard(g, row);
  } else {
    Use use{g, item, item.value, r};
    final = UseOrdinary(use);
    // Tests whether there is a result, not whether its text is empty. The byte has to be cleared
    // before RefreshItemList below, which rebuilds the list from these bytes.
    if (final) ItemByte(g, row) = 0;
  }
  // Effects that end with nullopt have said their own messages, so nothing is added here.
  if (!final) return;
  SayNoPause(g, *final);
  RefreshItemList(g);
}

// The handlers have internal linkage, so other files can reach them only through these registered
// names.
void RegisterItemHandlers(Game& g) {
  g.Register("item_listMouseDown", item_listMouseDown);
  g.Register("item_useClick", item_useClick);
  g.Register("BitBtn1Click", BitBtn1Click);
  g.Register("Button17Click", Button17Click);
}

}  // namespace sora
