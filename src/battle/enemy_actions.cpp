// The enemies' repertoire: the 32 things an enemy's job can choose, each a small function
// behind one table. Flicks can be reflected by the hero's magic wall; spells are paid for in
// magic points and a caster short of them loses its turn at once.
#include "battle/enemy_actions.h"

#include "battle/battle.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace sora {

namespace {

// The acting enemy E in its slot, with its level L and its spirits S after this turn's decay.
struct Actor {
  Game& g;
  tenemy& E;
  i32 L, S;
};

// An action's result: true when it ended the turn at once (NextEnemyTurn already called).
using Action = bool (*)(Actor& a);

bool EndAtOnce(Game& g) {
  NextEnemyTurn(g);
  return true;
}

// A flick at the hero, or, against the hero's magic wall, at the enemy in target.
bool Flick(Actor& a, Utf8Literal caption, i32 dmg) {
  Say(a.g, SjisOfLiteral(caption));
  if (a.g.my.state == kReflect) {
    Say(a.g, SJ("でこぴんを反射した！"));
    DamageEnemy(a.g, dmg);
  } else {
    DamageHero(a.g, dmg);
  }
  return false;
}

// A spell's caption and flash, and its cost; false when the caster was short of magic points
// and the turn has ended at once. A spell without a caption says none.
bool PaySpell(Actor& a, Utf8Literal caption, i32 cost) {
  if (caption) Say(a.g, SjisOfLiteral(caption));
  FlashActor(a.g);
  if (a.E.mp < cost) {
    Say(a.g, SJ("Mpが足らなかった"));
    EndAtOnce(a.g);
    return false;
  }
  a.E.mp -= cost;
  return true;
}

// The cats that put a condition on the hero.
struct Cat {
  Utf8Literal caption;
  i32 cost;
  i32 odds;  // succeeds unless Random(odds) is 0
  i32 condition;
  Utf8Literal success;
};

bool SummonCat(Actor& a, const Cat& cat) {
  if (!PaySpell(a, cat.caption, cat.cost)) return true;
  if (a.g.Random(cat.odds) != 0) {
    a.g.my.state = cat.condition;
    RefreshStatus(a.g);
    Say(a.g, a.g.my.name + SjisOfLiteral(cat.success));
  } else {
    Say(a.g, a.g.my.name + SJ("は攻撃をかわした"));
  }
  return false;
}

constexpr Cat kArirang{"猫召喚>アリラン", 2, 4, kPoison, "は毒に犯された"};
constexpr Cat kReiko{"猫召喚>白川冷子", 3, 4, kSleep, "は眠ってしまった"};
constexpr Cat kGanymede{"猫召喚>ｶﾞﾆｭﾒｰﾄ", 7, 3, kStone, "は石化してしまった"};
constexpr Cat kHayashi{"猫召喚>林", 5, 3, kAtkSealed, "は攻撃を封印されてしまった"};
constexpr Cat kTakehara{"猫召喚>ﾋﾞｳﾞｧﾙﾃﾞｨ竹原", 5, 3, kMagSealed, "は魔法を封印されてしまった"};
constexpr Cat kArthur{"猫召喚>アーサー", 4, 3, kConfused, "は混乱してしまった"};

std::string Healed(const tenemy& t, i32 a) { return t.name + SJ("のHpが") + Num(a) + SJ("回復した"); }
std::string HealedAndCured(const tenemy& t, i32 a) { return Healed(t, a) + "\r" + SJ("ステータス異常が治った"); }

// Water for one random living ally (the caster may be the one it finds).
bool HealOne(Actor& a, i32 amount, bool cures) {
  Game& g = a.g;
  g.target = PickLivingEnemy(g);
  BlueSweep(g);
  tenemy& t = Target(g);
  t.hp += amount;
  if (cures) {
    t.state = kNone;
    Say(g, HealedAndCured(t, amount));
  } else {
    Say(g, Healed(t, amount));
  }
  return false;
}

// The hero's hit points taken by a volley, each blow with its shake and message.
template <class Blow>
void Volley(Actor& a, i32 hits, Blow blow) {
  for (i32 h = 0; h < hits; ++h) {
    const std::string shown = blow();
    ShakeWindow(a.g);
    RefreshStatus(a.g);
    Say(a.g, shown);
  }
}

// The fallen-angel water lands on any slot: heals the living, revives the fallen, and calls a
// ghost into an empty slot.
bool FallenAngelWater(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "魔術>堕天使の水", 2)) return true;
  const i32 amount = g.Random(2) + Div(a.S, 5) + a.L;
  g.target = g.Random(4) + 1;
  BlueSweep(g);
  tenemy& t = Target(g);
  if (t.hp >= 1) {
    t.hp += amount;
    t.state = kNone;
    Say(g, HealedAndCured(t, amount));
  }
  if (t.hp <= 0 && !t.name.empty()) {
    t.hp += Div(t.hp, 5) + 1;
    t.state = kNone;
    Say(g, t.name + SJ("が生き返った"));
    GrowIntoQuadrant(g, g.target, SlotPicture(g.target));
  }
  if (t.hp <= 0 && t.name.empty()) {
    t.lv = g.Random(50);
    t.name = SJ("人魂");
    t.sp_name = SJ("冥界の杖");
    t.sp = g.Random(100);
    t.job = 22;
    t.max_mp = g.Random(100);
    t.max_hp = g.Random(100) + 20;
    t.mp = t.max_mp;
    t.hp = t.max_hp;
    t.state = kNone;  // the attribute stays what the slot last held
    Say(g, SJ("【人魂】を召喚した"));
    // Without its own picture the ghost comes as the nameless warrior, or as whatever the slot showed.
    Ctl holder = g.c(SlotPicture(g.target));
    if (!holder.LoadPicture(g.paths.Cg("ghost.bmp"))) holder.LoadPicture(g.paths.Cg("unit-1.bmp"));
    GrowIntoQuadrant(g, g.target, SlotPicture(g.target));
  }
  return false;
}

bool Moonlight(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "ｍ法>月光", 3)) return true;
  static constexpr i32 kShown[10] = {100, 50, 33, 25, 20, 16, 14, 12, 11, 10};
  const i32 r = g.Random(10);
  Say(g, SJ("成功確率") + Num(kShown[r]) + SJ("％") + SJ("\r↓\r↓\r↓"));
  if (g.Random(r + 1) != 0) {
    Say(g, SJ("↓\r↓\r失敗した"));
    return EndAtOnce(g);
  }
  g.my.hp = Div(g.my.hp, 2);
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, SJ("↓\r↓\r") + g.my.name + SJ("のHpが1/2にされた！"));
  return false;
}

bool FairyImp(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "妖精術>インプ", 5)) return true;
  Say(g, SJ("精霊【") + a.E.sp_name + SJ("】達の妖精力が爆発する"));
  DamageHero(g, g.Random(2) + Div(a.S, 10) + a.L + 6);
  const i32 before = a.E.sp;
  a.E.sp = Div(a.E.sp, 4);
  RefreshStatus(g);
  Say(g, a.E.name + SJ("の精霊が") + Num(before - a.E.sp) + SJ("減少した"));
  if (g.Random(3) == 0) {
    g.my.state = kRegen;
    RefreshStatus(g);
    Say(g, g.my.name + SJ("は癒し状態になった"));
  }
  return false;
}

bool DarkDragon(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "竜言語魔法>ダークドラゴン", 2)) return true;
  i32 dmg = a.E.max_hp - a.E.hp;  // the damage the caster has taken
  if (g.my.hp - dmg <= 0) dmg = g.my.hp - 1;
  g.my.hp -= dmg;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, a.E.name + SJ("のダメージ分") + Num(dmg) + SJ("ダメージ受けた"));
  RefreshStatus(g);
  return false;
}

bool Necromancy(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "禁呪>ネクロマンス", 3)) return true;
  const i32 dmg = Div(Div(a.S, 10) + a.L + 6, 3);
  g.my.hp -= dmg;
  g.target = g.turn_slot;
  BlueSweep(g);
  a.E.hp += dmg;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, Num(dmg) + SJ("のダメージを吸い取られた"));
  return false;
}

bool FallingStars(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "占星術>光り輝く星", 3)) return true;
  MessagePause stars(g, 200);
  Volley(a, g.Random(4) + 1, [&] {
    const i32 dmg = Div(g.Random(Div(a.S, 3)) + Div(a.S, 25) + a.L, 4);
    g.my.hp -= dmg;
    return SJ("星が降る\r") + Num(dmg) + SJ("ダメージ受けた");
  });
  return false;
}

bool TrueSlap(Actor& a) {
  Game& g = a.g;
  MessagePause slaps(g, 150);
  Say(g, SJ("ビンタ>真ビンタ"));
  Volley(a, g.Random(7) + 1, [&] {
    const i32 dmg = Div(g.Random(5) + Div(a.S, 25) + a.L, 4);
    g.my.hp -= dmg;
    return Num(dmg) + SJ("ダメージ受けた");
  });
  return false;
}

// Four blows of n shown per slap, four times n taken.
bool SlapKingdom(Actor& a) {
  Game& g = a.g;
  MessagePause slaps(g, 50);
  Say(g, SJ("ビンタ>\r奥義ビンタ・キングダム"));
  Volley(a, g.Random(7) + 1, [&] {
    const i32 n = g.Random(5) + Div(a.S, 10);
    g.my.hp -= 4 * n;
    const std::string one = Num(n) + SJ("ダメージ受けた");
    return one + "\r" + one + "\r" + one + "\r" + one;
  });
  return false;
}

bool TrolleyGun(Actor& a) {
  Game& g = a.g;
  Say(g, SJ("機械>トロッコ銃"));
  const i32 dmg = g.Random(2) + a.L;
  g.my.hp -= dmg;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, Num(dmg) + SJ("のダメージを受けた"));
  return false;
}

bool SpiritCutter(Actor& a) {
  Game& g = a.g;
  Say(g, SJ("スターソード>ブッカ・ブー刀"));
  const i32 n = g.Random(2) + Div(a.S, 25) + a.L;
  g.my.sp -= n;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, g.my.name + SJ("の精霊が") + Num(n) + SJ("削られた"));
  return false;
}

bool DrainMp(Actor& a) {
  Game& g = a.g;
  ShakeWindow(g);
  const i32 n = g.Random(5) + 6;
  g.my.mp -= n;
  RefreshStatus(g);
  Say(g, SJ("Mpが") + Num(n) + SJ("吸い取られた"));
  a.E.mp += n;
  RefreshStatus(g);
  g.target = g.turn_slot;
  BlueSweep(g);
  return false;
}

bool GoddessWater(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "魔術>女神達の水", 4)) return true;
  const i32 amount = g.Random(2) + Div(a.S, 15) + a.L;
  g.target = 0;
  BlueSweep(g);
  ForEachLivingEnemy(g, [&](i32 i) {
    tenemy& t = g.enemy[i];
    t.hp += amount;
    t.state = kNone;
    Say(g, HealedAndCured(t, amount));
  });
  return false;
}

bool Myrte(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "猫召喚>ミルテ", 2)) return true;
  if (g.Random(4) != 0) {
    g.target = PickLivingEnemy(g);
    Target(g).state = kRegen;
    RefreshStatus(g);
    Say(g, Target(g).name + SJ("は癒し状態になった"));
  } else {
    Say(g, a.E.name + SJ("は召喚に失敗した"));
  }
  return false;
}

bool Fury(Actor& a) {
  Game& g = a.g;
  if (!PaySpell(a, "獣>無想", 2)) return true;
  if (g.Random(7) != 0) {
    a.E.state = kFury;
    RefreshStatus(g);
    Say(g, a.E.name + SJ("は凶暴化した"));
  } else {
    Say(g, a.E.name + SJ("は失敗した"));
  }
  return false;
}

bool MagicWall(Actor& a) {
  if (!PaySpell(a, nullptr, 2)) return true;
  a.E.state = kReflect;
  RefreshStatus(a.g);
  Say(a.g, a.E.name + SJ("は魔法の壁に包まれた"));
  return false;
}

const Action kActions[32] = {
    /* 0 */ [](Actor& a) { return Flick(a, "でこぴん>Lv1でこぴん", a.g.Random(2) + Div(Div(a.S, 15) + a.L, 4) + 1); },
    /* 1 */ [](Actor& a) { return Flick(a, "でこぴん>でこぴんｸﾘﾃｨｶﾙ", a.g.Random(2) + Div(a.S, 15) + a.L + 6); },
    /* 2 */
    [](Actor& a) {
      if (!PaySpell(a, "魔術>天使の雫", 2)) return true;
      return HealOne(a, a.g.Random(2) + Div(a.S, 15) + a.L, false);
    },
    /* 3 */
    [](Actor& a) {
      if (!PaySpell(a, "魔術>天使の水", 2)) return true;
      return HealOne(a, a.g.Random(2) + Div(a.S, 10) + a.L, true);
    },
    /* 4 */ FallenAngelWater,
    /* 5 */
    [](Actor& a) {
      if (!PaySpell(a, "魔術>神の御水", 3)) return true;
      return HealOne(a, a.E.max_hp, true);
    },
    /* 6 */
    [](Actor& a) {
      Say(a.g, SJ("でこぴん>Lv1でこぴん\r\rミスした"));
      return EndAtOnce(a.g);
    },
    /* 7 */ [](Actor& a) { return SummonCat(a, kArirang); },
    /* 8 */ [](Actor& a) { return SummonCat(a, kReiko); },
    /* 9 */ [](Actor& a) { return SummonCat(a, kGanymede); },
    /* 10 */ Myrte,
    /* 11 */ [](Actor& a) { return SummonCat(a, kHayashi); },
    /* 12 */ [](Actor& a) { return SummonCat(a, kTakehara); },
    /* 13 */ Fury,
    /* 14 */ TrolleyGun,
    /* 15 */ SpiritCutter,
    /* 16 */ FallingStars,
    /* 17 */ DarkDragon,
    /* 18 */ Necromancy,
    /* 19 */ Moonlight,
    /* 20 */ FairyImp,
    /* 21 */ [](Actor& a) { return SummonCat(a, kArthur); },
    /* 22 */ TrueSlap,
    /* 23 */ [](Actor& a) { return Flick(a, "でこぴん>Lv2でこぴん", a.g.Random(2) + Div(Div(a.S, 15) + a.L, 2) + 1); },
    /* 24 */ GoddessWater,
    /* 25 */ DrainMp,
    /* 26 */
    [](Actor& a) {
      Say(a.g, a.E.name + SJ("は何もしなかった"));
      return EndAtOnce(a.g);
    },
    /* 27 */
    [](Actor& a) {
      Say(a.g, a.E.name + SJ("はニコッと笑った"));
      a.g.my.water += 1;
      RefreshStatus(a.g);
      Say(a.g, SJ("属性<水>を1上げてくれた"));
      return EndAtOnce(a.g);
    },
    /* 28 */
    [](Actor& a) {
      Say(a.g, a.E.name + SJ("「グーグー♪」"));
      a.g.my.money += 500;
      RefreshStatus(a.g);
      Say(a.g, SJ("何故かお金を500円くれた"));
      return EndAtOnce(a.g);
    },
    /* 29 */ SlapKingdom,
    /* 30 */ MagicWall,
    /* 31 */
    [](Actor& a) { return Flick(a, "でこぴん>\r奥義ソラミンでこぴん", a.g.Random(2) + Div(a.S, 5) + a.L + 1); },
};

}  // namespace

bool PerformEnemyAction(Game& g, u8 slot, int code) {
  if (code < 0 || code >= 32) return false;
  tenemy& e = Combatant(g, slot);
  Actor a{g, e, e.lv, e.sp};
  return kActions[code](a);
}

}  // namespace sora
