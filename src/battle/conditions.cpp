#include "battle/conditions.h"

#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"

namespace sora {

namespace {

// A condition that lasts unless Random(odds) is 0, for the hero and for an enemy.
struct Lasting {
  i32 state;
  i32 heroOdds, enemyOdds;  // 0: the condition does nothing at that side's turn
  Utf8Literal heroLasts;    // said while it lasts; nullptr: the hero's own way (the sealed prompt)
  Utf8Literal enemyLasts;
  Utf8Literal ends;  // said when it wears off
};

constexpr Lasting kLasting[] = {
    {kSleep, 3, 3, "は眠っている････", "は眠っている････", "は目を覚ました！"},
    {kStone, 4, 6, "は石化して動けない････", "は石化して動けない････", "は石化から復活した"},
    {kConfused, 3, 3, "は混乱している････", "は混乱している･･･", "は正気を取り戻した！"},
    {kAtkSealed, 5, 0, nullptr, nullptr, "は攻撃技が使えるようになった"},
    {kMagSealed, 5, 0, nullptr, nullptr, "は魔法が使えるようになった"},
};

std::string Said(const Bearer& b, Utf8Literal utf8) { return b.name + SjisOfLiteral(utf8); }

void Poison(Game& g, const Bearer& b) {
  // Poison never fells its bearer: it stops at 1 and then reports no damage.
  i32 d = g.Random(4) + Div(b.hp, 11);
  if (!b.Hero()) FlashEnemy(g, static_cast<u8>(b.slot));
  b.hp -= d;
  if (b.Hero()) ShakeWindow(g);
  if (b.hp <= 0) {
    b.hp = 1;
    d = 0;
  }
  Say(g, Said(b, "は毒に苦しんでいる････") + "\r" + SJ("＞") + Num(d) + SJ("のダメージ"));
}

void Regenerate(Game& g, const Bearer& b) {
  // The hero heals by a ninth of the maximum, an enemy by a ninth of what it has.
  i32 a = g.Random(4) + Div(b.Hero() ? b.max_hp : b.hp, 9);
  if (!b.Hero()) {
    g.target = b.slot;
    BlueSweep(g);
  }
  b.hp += a;
  if (b.hp >= b.max_hp) {
    b.hp = b.max_hp;
    a = 0;
  }
  if (b.Hero()) BlueSweep(g);
  Say(g, Said(b, "は癒された････") + "\r" + SJ("＞") + Num(a) + SJ("の回復"));
}

void Rage(Game& g, const Bearer& b) {
  const i32 n = g.Random(4) + 1;
  b.sp += n;  // the spirits rise even in the turn it calms down
  if (g.Random(4) != 0) {
    if (b.Hero()) RedSweep(g);
    else RedSweepActor(g);
    Say(g, Said(b, "は凶暴化している････") + "\r" + SJ("＞") + b.name + SJ("の精霊が") + Num(n) + SJ("上昇"));
  } else {
    Say(g, Said(b, "は冷静に戻った"));
    b.state = kNone;
  }
}

}  // namespace

Bearer HeroBearer(Game& g) { return {g.my.name, g.my.state, g.my.hp, g.my.sp, g.my.max_hp, 0}; }
Bearer EnemyBearer(tenemy& e, i32 slot) { return {e.name, e.state, e.hp, e.sp, e.max_hp, slot}; }

AtTurnStart ConditionAtTurnStart(Game& g, const Bearer& b) {
  switch (b.state) {
    case kPoison: Poison(g, b); return AtTurnStart::Acts;
    case kRegen: Regenerate(g, b); return AtTurnStart::Acts;
    case kFury: Rage(g, b); return AtTurnStart::Acts;
    default: break;
  }
  for (const Lasting& c : kLasting) {
    if (c.state != b.state) continue;
    const i32 odds = b.Hero() ? c.heroOdds : c.enemyOdds;
    if (odds == 0) break;
    if (g.Random(odds) != 0) {
      if (const Utf8Literal lasts = b.Hero() ? c.heroLasts : c.enemyLasts) Say(g, Said(b, lasts));
      return AtTurnStart::Lasts;
    }
    Say(g, Said(b, c.ends));
    b.state = kNone;
    break;
  }
  return AtTurnStart::Acts;
}

}  // namespace sora
