// The shop menu, the inn with its dreams, the dwarfs' tool shop and the star shop.
#include <vector>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/status.h"
#include "world/shop_pattern.h"
#include "world/town.h"

namespace sora {

namespace {

// Going from one panel of the town to another.
void Switch(Game& g, const char* hide, const char* show) {
  PlaySound(g, "1.wav");
  g.c(hide).Hide();
  g.c(show).Show();
}

// ---- The inn ----

// A room's rest; the refresh right after it caps Mp and lifespan before the message.
void Rest(Game& g, bool fullMp, i32 life) {
  g.my.hp = g.my.max_hp;
  // Without the full cure, 10 is added to whatever Mp is left, so the sum can pass the maximum for
  // a moment: 45 of 50 becomes 55, and the refresh brings it back to 50. The lifespan is added in
  // the same way, and a room that passes 0 adds nothing.
  if (fullMp) g.my.mp = g.my.max_mp;
  else g.my.mp += 10;
  g.my.life += life;
  RefreshStatus(g);
}

// One dream as plain data, played by Tell. The field is a pointer to a member of tmy, so a row can
// name an i32 stat directly and needs no switch over kinds of dream; a stat of another type would
// not fit here.
struct DreamRow {
  const char* first;
  const char* second;  // nullptr: the dream has one message
  i32 tmy::*field;     // nullptr: nothing changes
  i32 amount;
};

void Tell(Game& g, const DreamRow& row) {
  Say(g, ToSjis(row.first));
  if (row.second) Say(g, ToSjis(row.second));
  // The stat changes only after the messages have been told. The null test has to stay, because
  // going through a null member pointer is undefined. A row with &tmy::star and 3 turns 7 stars
  // into 10, and no upper limit is applied here.
  if (row.field) g.my.*row.field += row.amount;
}

// The dreams of a good sleep. The star room dreams one of the first six.
const DreamRow kDreams[12] = {
    {"星が1つ降ってきた。\r星を1個手にいれた", nullptr, &tmy::star, 1},
    {"恐い夢をみた････", "属性<魔>が1上がった", &tmy::demon, 1},
    {"懐かしい夢をみた････", "属性<水>が1上がった", &tmy::water, 1},
    {"暖かい夢をみた････", "【防御力】が1上がった", &tmy::def, 1},
    {"夢を見たけど忘れてしまった", nullptr, nullptr, 0},
    {"へびの夢をみた････", "【運】が1上がった", &tmy::luck, 1},
    {"夏の夢をみた････", "属性<太陽>が1上がった", &tmy::sun, 1},
    {"あの子の夢をみた････", "属性<天使>が1上がった", &tmy::angel, 1},
    {"強い風の吹くの夢をみた････", "【攻撃力】が1上がった", &tmy::atk, 1},
    {"おいしいご飯の夢をみた････", "【運】が1上がった", &tmy::luck, 1},
    {"血の夢をみた････", "【魔力】が1上がった", &tmy::mag, 1},
    {"人を殺す夢を見た・・・・", "【裏切り】が1上がった", nullptr, 0},
};

// グーグー dreams along in the dream room.
const DreamRow kGuuDreams[6] = {
    {"ｸﾞｰｸﾞｰ「すたー、すたー！」", "星を3個手にいれた", &tmy::star, 3},
    {"ｸﾞｰｸﾞｰ「がおお、がおお、強いゆめみた！」", "【攻撃力】が1上がった", &tmy::atk, 1},
    {"ｸﾞｰｸﾞｰ「ぎゅーん、ぎゅーん、ぼくは魔法つかいだぞ！」", "【魔力】が1上がった", &tmy::mag, 1},
    {"ｸﾞｰｸﾞｰ「えーんえーん、こわい夢をみたよお！」", "【最大Hp】が4上がった", &tmy::max_hp, 4},
    {"ｸﾞｰｸﾞｰ「あれえ、なんか夢みたけど、わすれちゃった」", nullptr, nullptr, 0},
    {"ｸﾞｰｸﾞｰ「ぐうぐう♪ちっちゃいときの夢みたよ！」", "【最大Mp】が2上がった", &tmy::max_mp, 2},
};

// The rooms are built on the first call and live until the program ends, so references to them
// stay valid. They set no arg, which is why their lambdas ignore the number. The two dearest rooms
// add a dream in after: Random(6) gives 0 to 5, which keeps the star room within the first six
// rows and must match the length of kGuuDreams, as that table is indexed without a check.
const std::vector<Good>& InnRooms() {
  static const std::vector<Good> rooms = {
      {.button = "Button26",
       .price = 10,
       .effect = [](Game& g, i32) { Rest(g, false, 0); },
       .message = SJ("Hpが完全回復した\rMpが10回復した")},
      {.button = "Button29",
       .price = 50,
       .effect = [](Game& g, i32) { Rest(g, true, 0); },
       .message = SJ("Hpが完全回復した\rMpが完全回復した")},
      {.button = "Button28",
       .price = 100,
       .effect = [](Game& g, i32) { Rest(g, true, 90); },
       .message = SJ("Hpが完全回復した\rMpが完全回復した\r寿命が90回復した")},
      {.button = "Button22",
       .price = 500,
       .effect = [](Game& g, i32) { Rest(g, true, 150); },
       .message = SJ("Hpが完全回復した\rMpが完全回復した\r寿命が150回復した"),
       .after = [](Game& g, i32) { Dream(g, g.Random(6)); }},
      {.button = "yado_b",
       .price = 1000,
       .moneyRefusal = SJ("お金が足りないヨ、ここは1000円だよ"),
       .effect = [](Game& g, i32) { Rest(g, true, 150); },
       .message = SJ("Hpが完全回復した\rMpが完全回復した\r寿命が150回復した"),
       .after = [](Game& g, i32) { Tell(g, kGuuDreams[g.Random(6)]); }},
  };
  return rooms;
}

// ---- The dwarfs' tool shop: one of each item ----

void Stock(Game& g, i32 row) { ItemByte(g, row) = 1; }

// The row serves as arg for both the held check and the effect, so the item asked about is the one
// handed over. Stock sets the byte to 1 and does not count up, so a purchase leaves exactly one.
Good Tool(const char* button, i32 price, i32 row, const std::string& message) {
  return {.button = button,
          .price = price,
          .arg = row,
          .held = ItemHeld,
          .heldRefusal = SJ("それはもうもってるよ？"),
          .effect = Stock,
          .message = message};
}

const std::vector<Good>& ToolShop() {
  static const std::vector<Good> goods = [] {
    std::vector<Good> v = {
        Tool("Button32", 10, 0, SJ("【ｽﾃｨｯｸﾊﾟﾝ】を購入した")),
        Tool("Button35", 30, 1, SJ("【ﾛﾝｸﾞ･ｽﾃｨｯｸﾊﾟﾝ】を購入した")),
        Tool("Button33", 20, 14, SJ("【スミレ草】を購入した")),
        Tool("Button34", 300, 3, SJ("【バタースティックパン】を購入した")),
        Tool("dougu_b", 100, 226, SJ("【ヂャウ・フレンズ】を購入した")),
    };
    // Tool has no parameter for a money refusal, so it is set afterwards on the last row, dougu_b.
    // A new good has to go in before that row, or it would get the text about 100 yen instead.
    v.back().moneyRefusal = SJ("お金が足りないヨ、これは100円");
    return v;
  }();
  return goods;
}

// ---- The star shop ----

void Raise(Game& g, i32 tmy::*field) { g.my.*field += 1; }

// No held check is set, so these can be bought again and again, each purchase adding 1. The effect
// is a plain function pointer, so a lambda passed here must not capture anything.
Good Boon(const char* button, i32 price, void (*effect)(Game&, i32), const std::string& message) {
  return {.button = button, .price = price, .effect = effect, .message = message};
}

// With heldFirst, a player who owns the figure hears so even when short of the 10000. The number k
// is the index of the toy byte: 10 to 15 here, next to the toy shop's 0 to 9 in the same bytes.
Good StarFigure(const char* button, i32 k, const std::string& message) {
  return {.button = button,
          .price = 10000,
          .arg = k,
          .held = FigureOwned,
          .heldFirst = true,
          .heldRefusal = SJ("それはもう持ってるよ"),
          .effect = [](Game& g, i32 figure) { ToyByte(g, figure) = 1; },
          .message = message};
}

const std::vector<Good>& StarShop() {
  // The lambda runs once, so the list can still be adjusted before it becomes const. The technique
  // in slot 20 counts as held at any level but 0, so buying sets level 1 only where nothing was
  // learned and cannot lower a higher level.
  static const std::vector<Good> goods = [] {
    std::vector<Good> v = {
        Boon(
            "Button13", 1000, [](Game& g, i32) { Raise(g, &tmy::star); }, SJ("【星】を１つ購入した")),
        Boon(
            "Button38", 3000, [](Game& g, i32) { Raise(g, &tmy::sun); }, SJ("<太陽>の属性が1増えた")),
        Boon(
            "Button36", 3000, [](Game& g, i32) { Raise(g, &tmy::angel); }, SJ("<天使>の属性が1増えた")),
        Boon(
            "Button37", 5000, [](Game& g, i32) { Raise(g, &tmy::def); }, SJ("防御力が1増えた")),
        {.button = "Button7",
         .price = 5000,
         .arg = 20,
         .held = [](const Game& g, i32 t) { return g.my.waza[static_cast<std::size_t>(t)].lv != 0; },
         .moneyRefusal = SJ("5000円なんだ、お金が足りないヨ"),
         .heldRefusal = SJ("君はもうもってるだろ？"),
         .effect = [](Game& g, i32 t) { g.my.waza[static_cast<std::size_t>(t)].lv = 1; },
         .message = SJ("【盗む】の技を修得した")},
        StarFigure("Button9", 10, SJ("【ヂャウ最終形態ｖｅｒ．】のフィギュアを購入した・・・・")),
        StarFigure("Button11", 11, SJ("【ビクトリー変色前ｖｅｒ．】のフィギュアを購入した・・・・")),
        StarFigure("Button12", 12, SJ("【オーロラ】のフィギュアを購入した・・・・")),
        StarFigure("Button51", 13, SJ("【ｵｸﾀﾋﾞｱﾝ・若き日ｖｅｒ．】のフィギュアを購入した・・・・")),
        StarFigure("Button52", 14, SJ("【Ｍ・機械人間ｖｅｒ．】のフィギュアを購入した・・・・")),
        StarFigure("Button53", 15, SJ("【ハジメロボット、ｎｏｍａｌｖｅｒ．】のフィギュアを購入した・・・・")),
        {.button = "Button56",
         .price = 500,
         .arg = 228,
         .held = ItemHeld,
         .heldFirst = true,
         .heldRefusal = SJ("それはもう持ってるよ"),
         .effect = Stock,
         .message = SJ("【水】を購入した")},
    };
    // Many stars can be bought in quick clicks.
    v.front().noPause = true;
    return v;
  }();
  return goods;
}

}  // namespace

void Dream(Game& g, i32 t) {
  // The 12 repeats the length of kDreams and has to change with it; 11 is the last row that can be
  // told.
  if (t >= 0 && t < 12) Tell(g, kDreams[t]);
}

void RegisterShopHandlers(Game& game) {
  RegisterGoods(game, InnRooms());
  RegisterGoods(game, ToolShop());
  RegisterGoods(game, StarShop());

  // The shop panel is the hub: the inn and the tool shop open from it and lead back to it, while
  // the star shop leads straight to the map.
  game.Register("Button19Click", [](Game& g, ControlId) { Switch(g, "shop_box", "yado_box"); });
  game.Register("Button21Click", [](Game& g, ControlId) { Switch(g, "shop_box", "dougu_box"); });
  game.Register("Button20Click", [](Game& g, ControlId) { Switch(g, "yado_box", "shop_box"); });
  game.Register("Button31Click", [](Game& g, ControlId) { Switch(g, "dougu_box", "shop_box"); });
  game.Register("s_outClick", [](Game& g, ControlId) { Switch(g, "star_box", "map_box"); });
  // Leaving for the map also changes the music, which Switch does not do, so the steps are written
  // out.
  game.Register("Button15Click", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    PlayMusic(g, "lumo5.mid");
    g.c("shop_box").Hide();
    g.c("map_box").Show();
  });
}

}  // namespace sora
