// What the glows of a dungeon hold: searching a white glow, disarming or springing the trap of
// a red glow, opening or springing the trap box of a yellow glow.
#include <array>

#include "core/catalogue_draw.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "world/exploration.h"

namespace sora {

namespace {

constexpr i32 kCardKind = 111;
constexpr i32 kRedrawsOfHeldRows = 253;
constexpr i32 kFirstRareRow = 512, kRareRows = 256;

bool IsOrdinaryRow(const titem& row) { return row.kind != kCardKind && !row.name.empty(); }

// A trap's outcome for one draw of 0..5: a share of one of the hero's values lost, a dodge, or
// money dropped.
enum class Hurt { kDivide, kDodge, kDrop };
struct TrapRow {
  Hurt hurt;
  i32 tmy::*field;     // what kDivide divides
  const char* injury;  // follows the hero's name
  const char* loss;    // the line under the arrow
};

struct TrapTable {
  i32 divisor;     // of the value a kDivide row hurts
  i32 dropFactor;  // the money dropped is this times 10..99
  std::array<TrapRow, 6> rows;
};

// clang-format off
const TrapTable kRedTrap{2, 1, {{
  {Hurt::kDivide, &tmy::hp,  "は足をケガした。",   "Hpが半分になってしまった"},
  {Hurt::kDivide, &tmy::mp,  "は頭をケガした。",   "Mpが半分になってしまった"},
  {Hurt::kDodge,  nullptr,   "は素早くかわした。", ""},
  {Hurt::kDivide, &tmy::exp, "は腕をケガした。",   "経験値が半分になってしまった"},
  {Hurt::kDrop,   nullptr,   "はつまづいた。",     "円落としてしまった"},
  {Hurt::kDivide, &tmy::sp,  "は胸をケガした。",   "精霊達が半分減少した"},
}}};
const TrapTable kYellowTrap{3, 2, {{
  {Hurt::kDivide, &tmy::hp,  "は足を大ケガした。", "Hpが1/3になってしまった"},
  {Hurt::kDivide, &tmy::mp,  "は頭を大ケガした。", "Mpが1/3になってしまった"},
  {Hurt::kDodge,  nullptr,   "は素早くかわした。", ""},
  {Hurt::kDivide, &tmy::exp, "は腕を大ケガした。", "経験値が1/3になってしまった"},
  {Hurt::kDrop,   nullptr,   "はつまづいた。",     "円落としてしまった"},
  {Hurt::kDivide, &tmy::sp,  "は胸を大ケガした。", "精霊達が2/3減少した"},
}}};
// clang-format on

const std::string& FoundSomething() { return SJ("↓\r↓\r↓\r何かを発見した！"); }
const std::string& FoundNothing() { return SJ("↓\r↓\r何も無かった････"); }
const std::string& FoundStar() { return SJ("なんと星を1個見つけた！"); }

// The opened trap box's find, once the ordinary draw has given row r.
void TrapBoxFind(Game& g, i32 r) {
  const i32 o = g.Random(10);
  if (o <= 5) {
    g.my.item[static_cast<std::size_t>(r)] = 1;
    Say(g, SJ("【") + g.tables.Item(r).name + SJ("】を見つけた！"));
  } else if (o == 6) {
    // A rare row that is empty or already held turns into a star.
    const i32 k = kFirstRareRow + g.Random(kRareRows);
    const std::string& name = g.tables.Item(k).name;
    if (!name.empty() && g.my.item[static_cast<std::size_t>(k)] == 0) {
      g.my.item[static_cast<std::size_t>(k)] = 1;
      Say(g, SJ("レアitem＞\r【") + name + SJ("】を見つけた！"));
    } else {
      g.my.star += 1;
      Say(g, FoundStar());
    }
  } else if (o <= 8) {
    const i32 n = 2 * g.Random(g.my.lv) + 100;
    g.my.money += n;
    Say(g, SJ("お金") + Num(n) + SJ("円を手に入れた！"));
  } else {
    g.my.star += 1;
    Say(g, FoundStar());
  }
}

}  // namespace

std::optional<i32> DrawOrdinaryFind(Game& g) {
  // Named rows that are no card; past a held row it draws again while fewer than 253 redraws were
  // made.
  static constexpr CatalogueDraw kOrdinary{IsOrdinaryRow, kRedrawsOfHeldRows};
  return DrawCatalogueRow(g.rng, g.tables, g.my, kOrdinary);
}

void SpringTrap(Game& g, Trap kind) {
  const TrapTable& table = kind == Trap::kRed ? kRedTrap : kYellowTrap;
  const TrapRow& row = table.rows[static_cast<std::size_t>(g.Random(6))];
  const std::string who = g.my.name + ToSjis(row.injury);
  if (row.hurt == Hurt::kDodge) {
    Say(g, who);
    return;
  }
  ShakeWindow(g);
  std::string loss;
  if (row.hurt == Hurt::kDivide) {
    g.my.*row.field = Div(g.my.*row.field, table.divisor);
    loss = ToSjis(row.loss);
  } else {
    const i32 n = table.dropFactor * (10 + g.Random(90));
    g.my.money -= n;  // money below 1 is put to 0 by the status refresh
    loss = SJ("お金を") + Num(n) + ToSjis(row.loss);
  }
  RefreshStatus(g);
  Say(g, who + SJ("\r↓\r") + loss);
}

void sira_bClick(Game& g) {
  Say(g, SJ("ゴソゴソ\r↓\r↓\r↓"));
  if (auto r = DrawOrdinaryFind(g)) {
    const i32 o = g.Random(12);
    if (o <= 5) {
      Say(g, FoundSomething());
      g.my.item[static_cast<std::size_t>(*r)] = 1;
      Say(g, SJ("【") + g.tables.Item(*r).name + SJ("】を手に入れた"));
    } else if (o == 6) {
      Say(g, FoundSomething());
      const i32 n = g.Random(g.my.lv) + 5;
      g.my.sp += n;
      Say(g, SJ("精霊達を見つけた！\r精霊が") + Num(n) + SJ("増えた"));
    } else if (o <= 8) {
      Say(g, FoundSomething());
      const i32 n = g.Random(g.my.lv) + 100;
      g.my.money += n;
      Say(g, SJ("お金") + Num(n) + SJ("円を手に入れた"));
    } else if (o == 9) {
      Say(g, FoundSomething());
      g.my.star += 1;
      Say(g, FoundStar());
    } else if (o == 10) {
      Say(g, FoundNothing());
    } else {
      Say(g, SJ("↓\r↓\r「天使の泉」"));
      Say(g, SJ("Hp,Mpを回復した"));
      g.my.hp = g.my.max_hp;
      g.my.mp = g.my.max_mp;
    }
  } else {
    Say(g, FoundNothing());
  }
  g.c("sira_b").Hide();
}

void wana_bClick(Game& g) {
  Say(g, SJ("カチャカチャ\r↓\r↓\r↓"));
  if (g.Random(5) != 0) {
    Say(g, SJ("↓\r↓\r↓\rワナの解除に成功した！"));
    g.my.exp += 10;
    if (g.my.exp >= 100) g.my.exp = 100;
    RefreshStatus(g);
    Say(g, SJ("経験値を10取得した"));
  } else {
    Say(g, SJ("↓\r↓\r失敗！！"));
    ShakeWindow(g);
    g.my.hp -= 10;
    if (g.my.hp <= 1) g.my.hp = 1;
    RefreshStatus(g);
    Say(g, SJ("Hpが10減った"));
  }
  g.c("wana_b").Hide();
}

void d_wana_bClick(Game& g) {
  Say(g, SJ("ガチャリ・・・\r↓\r↓\r↓"));
  if (g.Random(5) == 0) {
    Say(g, SJ("↓\r↓\r大失敗！！"));
    ShakeWindow(g);
    g.my.mp -= 20;
    if (g.my.mp <= 1) g.my.mp = 1;
    RefreshStatus(g);
    Say(g, SJ("Mpが20減った"));
  } else {
    Say(g, SJ("↓\r↓\r↓\rトラップ箱の解除に成功した！"));
    if (auto r = DrawOrdinaryFind(g)) TrapBoxFind(g, *r);
    else Say(g, FoundNothing());
  }
  g.c("d_wana_b").Hide();
}

}  // namespace sora
