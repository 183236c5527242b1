#pragma once
#include "core/text.h"

namespace sora {

template <typename RandomFn>
void ResetHero(tmy& my, RandomFn&& random) {
  my.max_hp = 60;
  my.hp = 60;
  my.max_mp = 5;
  my.mp = 5;
  my.life = 100 + random(30);
  my.lv = 1;
  my.luck = 0;
  my.sp = 15;
  my.sp_name = SJ("ｽﾀｰﾀﾞﾝｽ");
  my.waza[1].lv = 1;
  for (int n = 2; n <= 24; ++n) my.waza[n].lv = 0;
  for (int n = 1; n <= 24; ++n) my.waza[n].exp = 0;
  my.flag.fill(0);
  my.item.fill(0);
  my.seen.fill(0);
  my.toy.fill(0);
  my.sun = my.water = my.demon = my.angel = 0;
  my.star = my.atk = my.mag = my.def = my.exp = 0;
  my.money = random(100);
  my.name = SJ("ラアラ");
  my.pet_name.clear();
  my.pet_friend = 1;
  my.plant = 0;
  my.play_time = 0;
  my.bgm = 0;
  my.wait = 700;
  my.flee = 0;
}

}  // namespace sora
