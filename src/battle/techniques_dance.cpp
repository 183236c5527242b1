// ダンス, technique 16: a lime flash over the whole picture, then one of fifteen outcomes; the
// higher the level, the more of them can come.
#include <utility>

#include "battle/battle.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace sora {

namespace {

using Outcome = void (*)(Game& g, i32 L);

void RaiseAndDrainMp(Game& g, i32& value, const char* raised) {
  value += 1;
  RefreshStatus(g);
  Say(g, g.my.name + ToSjis(raised));
  g.my.mp = 0;
  RefreshStatus(g);
  Say(g, SJ("Mpが０になってしまった"));
}

// Experience only: levels come from defeats alone.
void Experience(Game& g, i32) {
  // 90 becomes 120 and stays there; the next defeat finds 100 or more, levels up once and resets
  // it to 0.
  g.my.exp += 30;
  RefreshStatus(g);
  Say(g, g.my.name + SJ("の経験値が30上昇した"));
}

void Nothing(Game& g, i32) { Say(g, SJ("なにも起こらなかった････")); }

void SpiritsSideWithEnemy(Game& g, i32) {
  // After 150 failed redraws the pick is 0, and the spirits then go to the blank record.
  g.target = PickLivingEnemy(g);
  tenemy& t = Target(g);
  Say(g, SJ("精霊達が") + t.name + SJ("に味方した"));
  t.sp += 100;
  t.sp_name = SJ("精霊神");
  RefreshStatus(g);
  Say(g, t.name + SJ("の精霊が100増えた"));
}

void Earthquake(Game& g, i32) {
  ShakeWindow(g);
  ShakeWindow(g);
  Say(g, SJ("大地震が起きた！"));
  // Integer division: 57 hp becomes 5, and anything below 10 becomes 0, which the common closing
  // then treats as a defeat.
  ForEachLivingEnemy(g, [&](i32 i) { g.enemy[i].hp = Div(g.enemy[i].hp, 10); });
  // Set from the maximum, not the current hp: with a maximum of 80, a hero at 10 rises to 40.
  g.my.hp = Div(g.my.max_hp, 2);
  RefreshStatus(g);
  Say(g, g.my.name + SJ("と敵達は傷を負った"));
}

void SwapAttributes(Game& g, i32) {
  std::swap(g.my.sun, g.my.water);
  std::swap(g.my.demon, g.my.angel);
  Say(g, SJ("地球と太陽の位置が逆転する"));
  RefreshStatus(g);
  Say(g, g.my.name + SJ("の属性<太陽>と<水>、<魔>と<天使>がそれぞれ入れ替わった"));
}

void Attack(Game& g, i32) { RaiseAndDrainMp(g, g.my.atk, "の【攻撃力】が1上昇した"); }
void Defence(Game& g, i32) { RaiseAndDrainMp(g, g.my.def, "の【防御力】が1上昇した"); }

// Memories only: nothing of the game changes.
void Memories(Game& g, i32) {
  Say(g, g.my.name + SJ("に眠る過去の記憶が呼び覚まされた"));
  Say(g, SJ("【過去】が1上昇した"));
  Say(g, SJ("【裏切り】が1上昇した"));
}

void Lightning(Game& g, i32) {
  g.target = PickLivingEnemy(g);
  FlashEnemy(g, TargetSlot(g));
  FlashEnemy(g, TargetSlot(g));
  Say(g, SJ("イナヅマが落ちた"));
  Target(g).hp = 1;
  RefreshStatus(g);
  Say(g, Target(g).name + SJ("のHpを1にした"));
}

void MagicPoints(Game& g, i32) {
  g.my.mp += 30;
  RefreshStatus(g);
  Say(g, g.my.name + SJ("のMpが30回復した"));
}

// The hero's remaining magic points, ten times over, on every living enemy.
void ReleaseMagic(Game& g, i32) {
  Say(g, g.my.name + SJ("の魔力が解放する！"));
  ShakeWindow(g);
  // mp must stay untouched until the loop ends, since each blow reads it: 7 left after the
  // opening's cost means 70 per enemy.
  ForEachLivingEnemy(g, [&](i32 i) {
    g.enemy[i].hp -= g.my.mp * 10;
    RefreshStatus(g);
    Say(g, g.enemy[i].name + SJ("に") + Num(g.my.mp * 10) + SJ("ダメージ与えた"));
  });
  g.my.mp = 0;
  RefreshStatus(g);
  Say(g, SJ("Mpが0になった"));
}

void Demon(Game& g, i32 L) {
  Say(g, SJ("魔人が現れた・・・・"));
  ShakeWindow(g);
  // Taken straight from hp, so the attribute and magic bonuses of DamageEnemy don't apply.
  ForEachLivingEnemy(g, [&](i32 i) { g.enemy[i].hp -= 10 * L; });
  RefreshStatus(g);
  Say(g, SJ("敵全員に") + Num(10 * L) + SJ("ダメージ与えた"));
}

void Goddess(Game& g, i32 L) {
  Say(g, SJ("女神が現れた・・・・"));
  g.target = 0;
  LimeBox(g);
  ForEachLivingEnemy(g, [&](i32 i) {
    g.enemy[i].hp -= 5 * L;
    // The full amount per enemy, even from one with less hp left: at level 4, three enemies give
    // 60.
    g.my.hp += 5 * L;
  });
  RefreshStatus(g);
  Say(g, SJ("敵全員からHpを") + Num(5 * L) + SJ("ずつ吸い取った"));
}

// The clown brings every fallen enemy back, even those already defeated.
void Clown(Game& g, i32) {
  Say(g, SJ("道化師が現れた・・・・"));
  for (i32 i = 1; i <= 4; ++i) {
    tenemy& e = g.enemy[i];
    if (e.hp > 0 || e.name.empty()) continue;
    // Defeat sets hp to 0, so a defeated enemy returns with 1; clearing kDead lets its next fall
    // be rewarded again.
    e.hp += Div(e.hp, 5) + 1;
    e.state = kNone;
    GrowIntoQuadrant(g, i, SlotPicture(i));
    RefreshStatus(g);
    Say(g, e.name + SJ("が生き返った"));
  }
}

void Gift(Game& g, i32) {
  Say(g, SJ("？？？？？？？？？？？？？？？？？？？？？？"));
  Say(g, SJ("「あなたにLv×100のお金を上げましょう」"));
  g.Sleep(300);
  // The hero's own level counts, not the technique's: level 12 gives 1200.
  g.my.money += g.my.lv * 100;
  RefreshStatus(g);
}

// The index is the draw, so the order decides which level an outcome needs: Gift, at 14, needs
// level 10.
const Outcome kOutcomes[15] = {
    Experience, Nothing,     SpiritsSideWithEnemy, Earthquake, SwapAttributes, Attack, Defence, Memories,
    Lightning,  MagicPoints, ReleaseMagic,         Demon,      Goddess,        Clown,  Gift,
};

}  // namespace

TechFlow Dance(Game& g, i32 L) {
  g.target = 0;
  LimeBox(g);
  // Draws 0..L+4: level 0 reaches the first five outcomes, level 10 all fifteen.
  const i32 r = g.Random(L + 5);
  if (r >= 0 && r < 15) kOutcomes[r](g, L);
  return TechFlow::kClose;
}

}  // namespace sora
