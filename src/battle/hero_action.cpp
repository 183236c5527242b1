// The hero's action: the common opening of every technique, the effect, and the closing that
// rewards every enemy brought down and hands the battle on. Also the two damage routines that
// every side of the battle uses.
#include <algorithm>
#include <cstdint>

#include "battle/battle.h"
#include "battle/techniques.h"

#include "core/catalogue_draw.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/status.h"

namespace sora {

namespace {

// Short names of techniques 2..16 in the messages of a new or improved technique.
const char* const kShortNames[17] = {
    "",     "",       "剣術",       "弓矢狼", "機械", "暗黒剣", "獣",     "スターソード", "ビンタ",
    "魔術", "占星術", "竜言語魔法", "猫召喚", "呪術", "Ｍ法",   "妖精術", "ダンス",
};

// The hero's attribute that adds to a blow against an enemy of attribute 1..4 is the opposite
// one (sun against water, angel against demon); the one that defends against it is the same one.
using Attribute = i32 tmy::*;
constexpr Attribute kAttackBonus[5] = {nullptr, &tmy::water, &tmy::sun, &tmy::angel, &tmy::demon};
constexpr Attribute kDefence[5] = {nullptr, &tmy::sun, &tmy::water, &tmy::demon, &tmy::angel};

i32 HeroAttribute(const tmy& my, const Attribute (&by)[5], i32 attr) {
  return (attr >= 1 && attr <= 4) ? my.*by[attr] : 0;
}

// Experience for defeating an enemy of level E at hero level H: a base and a random spread.
i32 DefeatExperience(Game& g, i32 slot) {
  if (g.boss_fight == 1 && slot == 1) return 80 + g.Random(10);
  const std::int64_t diff = std::int64_t{g.enemy[slot].lv} - g.my.lv;
  struct Row {
    std::int64_t upTo;
    i32 base, spread;
  };
  static constexpr Row kRows[] = {
      {-2, 1, 2}, {-1, 5, 2}, {0, 10, 3}, {1, 15, 6}, {2, 20, 10}, {INT64_MAX, 30, 10},
  };
  for (const Row& r : kRows)
    if (diff <= r.upTo) return r.base + g.Random(r.spread);
  return 0;
}

// One in three level-ups also improves a technique 2..16, or pays for one already at its top.
void ImproveTechnique(Game& g) {
  if (g.Random(3) != 0) return;
  const i32 t = 2 + g.Random(15);
  twaza& w = g.my.waza[t];
  if (w.lv == 0) {
    w.lv = 1;
    Say(g, SJ("【") + ToSjis(kShortNames[t]) + SJ("】を修得した！"));
  } else if (w.lv > 9) {
    g.my.money += 1000;
    Say(g, SJ("ボーナス1000円を入手した！"));
  } else {
    w.lv = static_cast<u8>(w.lv + 1);
    Say(g, SJ("【") + ToSjis(kShortNames[t]) + SJ("】のLvが1あがった！"));
  }
  g.Sleep(200);
}

void LevelUp(Game& g) {
  tmy& my = g.my;
  my.lv += 1;
  my.exp = 0;
  RefreshStatus(g);
  Say(g, my.name + SJ("はLVUPした"));
  const i32 x = 4 + g.Random(4);
  my.max_hp += x;
  RefreshStatus(g);
  Say(g, SJ("最大Hpが") + Num(x) + SJ("増えた"));
  const i32 y = 1 + g.Random(2);
  my.max_mp += y;
  RefreshStatus(g);
  Say(g, SJ("最大Mpが") + Num(y) + SJ("増えた"));
  Say(g, my.name + SJ("は回復した"));
  my.hp = my.max_hp;
  my.mp = my.max_mp;
  RefreshStatus(g);
  ImproveTechnique(g);
}

// The question after every defeat: take the fallen enemy's spirit in place of the hero's?
void OfferSpirit(Game& g, const tenemy& e) {
  const std::string question = SJ("敵の精霊【") + e.sp_name + SJ("】△") + Num(e.sp) + SJ("を奪いますか？") + "\r" +
                               "\r" + SJ("アナタの精霊") + "\r" + SJ("＞【") + g.my.sp_name + SJ("】△") + Num(g.my.sp);
  if (!g.Confirm(question)) return;  // through the game, so that a recording keeps the answer
  g.my.sp_name = e.sp_name;
  g.my.sp = e.sp;
  Say(g, SJ("敵の精霊【") + e.sp_name + SJ("】を奪った"));
}

void Defeat(Game& g, i32 i) {
  tenemy& e = g.enemy[i];
  g.c("bak5").LoadPicture(g.paths.Cg("char-1.bmp"));  // a missing picture leaves the last one
  GrowIntoQuadrant(g, i, "bak5");
  e.hp = 0;
  e.state = kDead;
  RefreshStatus(g);
  Say(g, e.name + SJ("を倒した"));

  const i32 b = DefeatExperience(g, i);
  g.my.exp += b;
  i32 m = g.Random(10) == 0 ? 100 : Div(e.job, 5) * 5 + 5;
  m += g.my.star;  // every star collected adds 1 円 to each reward
  g.my.money += m;
  RefreshStatus(g);
  RefreshStatus(g);
  Say(g, Num(b) + SJ("expの経験値を得た") + "\r" + Num(m) + SJ("円手に入れた"));

  if (g.my.exp >= 100) LevelUp(g);
  OfferSpirit(g, e);
}

}  // namespace

bool CriticalHit(Game& g) { return g.Random(std::max(2, 10 - Div(g.my.luck, 10))) == 0; }

void Flick(Game& g, i32 d) {
  if (Target(g).state == kReflect) {
    Say(g, SJ("でこぴんは反射された！"));
    DamageHero(g, d);
  } else {
    DamageEnemy(g, d);
  }
}

i32 ShownChance(i32 L) {
  static constexpr i32 kShown[11] = {0, 10, 11, 12, 14, 16, 20, 25, 33, 40, 60};
  return (L >= 1 && L <= 10) ? kShown[L] : 0;
}

std::string_view SlotPicture(i32 k) {
  const EnemySlot* row = SlotRow(k);
  return row ? row->picture.text() : std::string_view{};
}

void GrowIntoQuadrant(Game& g, i32 k, std::string_view holder) {
  if (k < 1 || k > 4 || holder.empty()) return;
  const Corner q = QuadrantCorner(k);
  Ctl cg = g.c("cg");
  const Ctl src = g.c(holder);
  for (int i = 0; i <= 25; ++i) {
    const int x = (25 - i) * 2;
    cg.CopyRect({q.x + x, q.y + x, q.x + 100 - x, q.y + 100 - x}, src, {0, 0, 64, 64});
    g.Repaint();
  }
}

// A named row the hero does not hold (a card too); past a held row it draws again while at most
// 253 redraws were made.
i32 TreasureDraw(Game& g) {
  static constexpr CatalogueDraw kTreasure{[](const titem& row) { return !row.name.empty(); }, 254};
  const std::optional<i32> k = DrawCatalogueRow(g.rng, g.tables, g.my, kTreasure);
  if (!k) return -1;
  g.my.item[static_cast<std::size_t>(*k)] = 1;
  return *k;
}

i32 OpenTechnique(Game& g) {
  const u8 n = g.cur_waza;
  g.c("e_who_box").Hide();
  ParkOffScreen(g.c("mark"));
  twaza* w = n < g.my.waza.size() ? &g.my.waza[n] : nullptr;  // technique numbers past the record have no entry
  if (w) w->exp = static_cast<u8>(w->exp + 1);
  g.my.mp -= Div(n, 2);
  g.my.sp -= 1;
  if (g.my.sp <= 1) g.my.sp = 1;
  RefreshStatus(g);
  const i32 L = w ? w->lv : 0;

  const std::string& name = g.tables.Magic(n, L).name;
  if (n >= 1 && n <= 8) Say(g, SJ("【") + name + SJ("】で攻撃した"));
  else if (n >= 9 && n <= 16) Say(g, SJ("【") + name + SJ("】を唱えた"));
  else if (n >= 17 && n <= 24) Say(g, SJ("【") + name + SJ("】を使った"));
  return L;
}

TechFlow RunTechniqueEffect(Game& g, int n, i32 L) {
  if (n >= 1 && n <= 8) return AttackTechniques()[n - 1](g, L);
  if (n >= 9 && n <= 16) return MagicTechniques()[n - 9](g, L);
  if (n >= 17 && n <= 24) return SpecialTechniques()[n - 17](g, L);
  return TechFlow::kClose;
}

void DefeatFallenEnemies(Game& g) {
  for (i32 i = 1; i <= 4; ++i) {
    const tenemy& e = g.enemy[i];
    if (e.hp <= 0 && e.state != kDead && !e.name.empty()) Defeat(g, i);
  }
}

void HandOverTurn(Game& g) {
  for (i32 i = 1; i <= 4; ++i) {
    if (g.enemy[i].hp > 0) {
      NextEnemyTurn(g);
      return;
    }
  }
  if (g.Random(std::max(2, 6 - Div(g.my.luck, 10))) == 0) {
    const i32 k = TreasureDraw(g);
    if (k >= 0) Say(g, g.my.name + SJ("は【") + g.tables.item[k].name + SJ("】を見つけた！"));
  }
  EndBattle(g);
}

void UseTechnique(Game& g) {
  const i32 L = OpenTechnique(g);
  if (RunTechniqueEffect(g, g.cur_waza, L) == TechFlow::kHandedOver) return;
  DefeatFallenEnemies(g);
  HandOverTurn(g);
}

void DamageEnemy(Game& g, i32 a) {
  tenemy& t = Target(g);
  a += HeroAttribute(g.my, kAttackBonus, t.attr) * 2;
  if (g.cur_waza >= 1 && g.cur_waza <= 8) a += g.my.atk * 2;
  else if (g.cur_waza >= 9 && g.cur_waza <= 16) a += g.my.mag * 2;
  FlashEnemy(g, TargetSlot(g));
  t.hp -= a;
  RefreshStatus(g);
  Say(g, Num(a) + SJ("ダメージ与えた"));
}

void DamageHero(Game& g, i32 a) {
  a += g.d.place * 2;
  a -= HeroAttribute(g.my, kDefence, Target(g).attr) * 2;
  a -= g.my.def * 2;
  if (a <= 1) a = 1;
  g.my.hp -= a;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, Num(a) + SJ("のダメージを受けた"));
}

}  // namespace sora
