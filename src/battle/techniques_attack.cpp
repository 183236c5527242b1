// The attack techniques 1..8 of the panel こうげき.
#include "battle/battle.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace sora {

namespace {

void NotVeryEffective(Game& g) {
  SweepDown(g);
  Say(g, SJ("あまり効かない"));
}

void VeryEffective(Game& g) {
  SweepUp(g);
  Say(g, SJ("効果増大"));
}

// でこぴん: a reflecting enemy sends the flick back at the hero.
TechFlow Dekopin(Game& g, i32 L) {
  i32 d = L * (Div(g.my.sp, 20) + 1) + 3;
  if (CriticalHit(g)) {
    Say(g, SJ("でこぴんｸﾘﾃｨｶﾙ！"));
    d *= 3;
  }
  Flick(g, d);
  return TechFlow::kClose;
}

// 剣術: a sword is not reflected.
TechFlow Sword(Game& g, i32 L) {
  i32 d = L * (Div(g.my.sp, 10) + 1) + 5;
  if (CriticalHit(g)) {
    Say(g, SJ("剣ｸﾘﾃｨｶﾙ！"));
    d *= 3;
  }
  DamageEnemy(g, d);
  return TechFlow::kClose;
}

// 弓矢狼: weak against demons, strong against angels.
TechFlow BowWolf(Game& g, i32 L) {
  i32 c = Div(g.my.sp, 20) + 1;
  const i32 attr = Target(g).attr;
  if (attr == 3) {
    NotVeryEffective(g);
    c = Div(c, 3);
  } else if (attr == 4) {
    VeryEffective(g);
    c *= 3;
  }
  DamageEnemy(g, L * c + 1);
  return TechFlow::kClose;
}

// 機械: grows with the hero's level and bypasses the hero's bonuses.
TechFlow Machine(Game& g, i32 L) {
  i32 b = Div(g.my.lv, 3);
  if (Target(g).attr == 0) {
    NotVeryEffective(g);
    b = Div(b, 3);
  }
  const i32 d = L * b + 5;
  FlashEnemy(g, TargetSlot(g));
  Target(g).hp -= d;
  RefreshStatus(g);
  Say(g, Num(d) + SJ("ダメージ与えた"));
  return TechFlow::kClose;
}

// 暗黒剣: the dark contract costs the hero a fifth of the blow.
TechFlow DarkSword(Game& g, i32 L) {
  i32 b = Div(g.my.sp, 5) + 1;
  if (Target(g).attr == 4) {
    VeryEffective(g);
    b *= 3;
  }
  const i32 d = L * b + 5;
  DamageEnemy(g, d);
  const i32 s = Div(d, 5) + 1;
  g.my.hp -= s;
  ShakeWindow(g);
  RefreshStatus(g);
  Say(g, SJ("暗黒の契約\r････") + Num(s) + SJ("のダメージを受けた"));
  return TechFlow::kClose;
}

// けもの: strong against demons, weak against angels; may leave the hero in fury.
TechFlow Beast(Game& g, i32 L) {
  i32 c = Div(g.my.sp, 15) + 1;
  const i32 attr = Target(g).attr;
  if (attr == 3) {
    VeryEffective(g);
    c *= 3;
  } else if (attr == 4) {
    NotVeryEffective(g);
    c = Div(c, 3);
  }
  DamageEnemy(g, L * c + 1);
  if (g.Random(3) == 0) {
    g.my.state = kFury;
    Say(g, g.my.name + SJ("は凶暴化した"));
    RefreshStatus(g);
  }
  return TechFlow::kClose;
}

// スターソード: every living enemy, a third against the sun.
TechFlow StarSword(Game& g, i32 L) {
  const i32 b = L * 10 + Div(g.my.sp, 23) + 1;
  ForEachLivingEnemy(g, [&](i32 i) {
    g.target = i;
    DamageEnemy(g, g.enemy[i].attr == 1 ? Div(b, 3) : b);
  });
  return TechFlow::kClose;
}

// ビンタ: a volley of 2..L+1 slaps at one target, each wearing a spirit.
TechFlow Slap(Game& g, i32 L) {
  Say(g, SJ("電光石火ホトバシル"));
  MessagePause volley(g, 300);
  const i32 c = Div(g.my.sp, 50) + 1;
  const i32 hits = 2 + g.Random(L);
  for (i32 h = 0; h < hits; ++h) {
    g.my.sp -= 1;
    const i32 d = c * L + g.Random(8);
    if (g.Random(10) == 0) Say(g, SJ("ミスした"));
    else DamageEnemy(g, d);
  }
  return TechFlow::kClose;
}

}  // namespace

const std::array<TechniqueEffect, 8>& AttackTechniques() {
  static const std::array<TechniqueEffect, 8> kTable = {Dekopin,   Sword, BowWolf,   Machine,
                                                        DarkSword, Beast, StarSword, Slap};
  return kTable;
}

}  // namespace sora
