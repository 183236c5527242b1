#include "core/limits.h"

namespace sora {

void HoldMoneyInRange(tmy& my) {
  if (my.money < 1) my.money = 0;
}

void HoldHeroInRange(tmy& my) {
  // A hero at 0 Hp or below stands at 0 before the maximum is applied (a maximum below 0 wins).
  if (my.hp <= 0) my.hp = 0;
  if (my.hp >= my.max_hp) my.hp = my.max_hp;
  if (my.mp >= my.max_mp) my.mp = my.max_mp;
  if (my.mp < 0) my.mp = 0;
  if (my.life >= 150) my.life = 150;
  if (my.def > 999) my.def = 999;
  for (i32* v : {&my.atk, &my.mag, &my.luck, &my.sun, &my.angel, &my.water, &my.demon})
    if (*v > 99) *v = 99;
  if (my.lv > 999) my.lv = 999;
  if (my.star > 9999) my.star = 9999;
}

void HoldEnemyInRange(tenemy& e) {
  if (e.state == kDead || e.name.empty()) return;
  if (e.hp > e.max_hp) e.hp = e.max_hp;
  if (e.mp > e.max_mp) e.mp = e.max_mp;
}

void HoldTechniqueInRange(twaza& w) {
  if (w.lv < 10) return;
  w.lv = 10;
  w.exp = 0;
}

}  // namespace sora
