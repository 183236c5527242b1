// The special techniques 17..24 of the panel とくしゅ. Their blows through DamageEnemy get the
// attribute bonus only: no power of the hero adds to them.
#include <algorithm>

#include "battle/battle.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace sora {

namespace {

// でこぴん２: the finished flick, still sent back by a reflecting enemy.
TechFlow Dekopin2(Game& g, i32 L) {
  i32 d = (Div(g.my.sp, 20) + 1) * L * 2 + 1;
  if (CriticalHit(g)) {
    Say(g, SJ("でこぴん完成ｸﾘﾃｨｶﾙ！"));
    d *= 4;
  }
  Flick(g, d);
  return TechFlow::kClose;
}

// タマネギ剣: a sword blow that may put the target to sleep.
TechFlow OnionSword(Game& g, i32 L) {
  DamageEnemy(g, L * (Div(g.my.sp, 10) + 1) + 5);
  if (g.Random(3) == 0) {
    Say(g, SJ("タマネギ登場"));
    Target(g).state = kSleep;
    RefreshStatus(g);
    Say(g, SJ("敵を眠らせた"));
  }
  return TechFlow::kClose;
}

// シルヴィア剣: every living enemy, a third against those without an attribute.
TechFlow SylviaSword(Game& g, i32 L) {
  const i32 b = (Div(g.my.sp, 15) + 1) * L + 3;
  ForEachLivingEnemy(g, [&](i32 i) {
    g.target = i;
    DamageEnemy(g, g.enemy[i].attr == 0 ? Div(b, 3) : b);
  });
  return TechFlow::kClose;
}

// 盗む: a failure, a find from the catalogue, or a nugget of gold; the target is not used.
TechFlow Steal(Game& g, i32) {
  Say(g, SJ("＞コッソリと\r↓\r↓\r↓"));
  switch (g.Random(3)) {
    case 0: Say(g, SJ("↓\r↓\r↓\r失敗した！")); break;
    case 1: {
      const i32 k = TreasureDraw(g);
      if (k >= 0) Say(g, SJ("↓\r↓\r↓\r") + g.my.name + SJ("は【") + g.tables.item[k].name + SJ("】を見つけた！"));
      else Say(g, SJ("↓\r↓\r↓\r失敗した！"));
      break;
    }
    default: {
      const i32 gold = g.Random(200);
      Say(g, SJ("金塊") + Num(gold) + SJ("円を盗んだ"));
      g.my.money += gold;
      RefreshStatus(g);
      break;
    }
  }
  return TechFlow::kClose;
}

// The answers to the hero's crying, by the draw 0..L.
void Ignored(Game& g) { Say(g, SJ("敵は無視した")); }

void Encouraged(Game& g) {
  Say(g, Target(g).name + SJ("「もっと強くなるんだよ」"));
  Say(g, SJ("精霊を5増やしてくれた"));
  g.my.sp += 5;
  RefreshStatus(g);
}

void Comforted(Game& g) {
  Say(g, Target(g).name + SJ("「イタイのイタイのとんでけー」"));
  Say(g, SJ("傷をなおしてくれた"));
  g.my.hp += 15;
  RefreshStatus(g);
}

void Pitied(Game& g) {
  Say(g, SJ("敵が同情して100円くれた"));
  g.my.money += 100;
  RefreshStatus(g);
}

// The enemy gives up; the closing defeats it with its full reward.
void Surrendered(Game& g) {
  Say(g, Target(g).name + SJ("「よしよしもう泣かないで？"));
  Say(g, SJ("敵は降伏した"));
  Target(g).hp = 0;
}

void Scolded(Game& g) { Say(g, Target(g).name + SJ("「泣くなっうるさい！」")); }

void Deafened(Game& g) {
  Say(g, Target(g).name + SJ("「なんてうるさい！！耳が！！」"));
  ForEachLivingEnemy(g, [&](i32 i) { g.enemy[i].state = kSleep; });
  RefreshStatus(g);
  Say(g, SJ("敵全員を眠らせた！"));
}

constexpr void (*kCryAnswers[11])(Game&) = {
    Ignored, Ignored, Encouraged, Comforted, Encouraged, Pitied, Surrendered, Pitied, Comforted, Scolded, Deafened,
};

// 泣く: a boss ignores it and acts at once; other enemies answer by the draw.
TechFlow Cry(Game& g, i32 L) {
  Say(g, g.my.name + SJ("は泣いた"));
  Say(g, SJ("「えーんえーん」"));
  if (g.boss_fight == 1) {
    Say(g, SJ("敵は無視した"));
    NextEnemyTurn(g);
    return TechFlow::kHandedOver;
  }
  g.target = PickLivingEnemy(g);
  const i32 r = g.Random(L + 1);
  if (r >= 0 && r < 11) kCryAnswers[r](g);
  return TechFlow::kClose;
}

// カード化: turns the target into its kind's card, one in 12 - L; never in a boss battle.
TechFlow Card(Game& g, i32 L) {
  const bool boss = g.boss_fight == 1;
  const i32 p = boss ? 0 : ShownChance(L);
  Say(g, SJ("成功確率") + Num(p) + SJ("％") + "\r" + SJ("↓") + "\r" + SJ("↓") + "\r" + SJ("↓"));
  if (boss || g.Random(12 - L) != 0) {
    Say(g, SJ("↓\r↓\r失敗した！"));
    return TechFlow::kClose;
  }
  FlashEnemy(g, TargetSlot(g));
  tenemy& t = Target(g);
  const i32 c = 256 + std::clamp<i32>(t.job, 0, 27);  // the cards are rows 256..283, one per kind
  if (g.my.item[c] == 0) {
    g.my.item[c] = 1;
    t.hp = 0;
    RefreshStatus(g);
    Say(g, SJ("↓\r↓\r") + t.name + SJ("をカードに変えた！"));
    Say(g, SJ("「") + g.tables.item[c].name + SJ("」を入手した!"));
  } else {
    Say(g, SJ("↓\r↓\rこのカードはもう持っている\r↓\r↓\r↓\rHp回復"));
    g.my.hp = g.my.max_hp;
  }
  return TechFlow::kClose;
}

// What eating does to the hero: the change shows at the next refresh.
struct Taste {
  const char* first;   // said after the hero's name for the first row, alone otherwise
  const char* second;  // nullptr: one message only
  void (*change)(tmy& my);
};

const Taste kTastes[10] = {
    {"のＨＰが完全回復した", nullptr, [](tmy& my) { my.hp = my.max_hp; }},
    {"｢まずいっ！｣", "HPが半減した", [](tmy& my) { my.hp = Div(my.hp, 2); }},
    {"｢ガフガフ｣", "MPが完全回復した", [](tmy& my) { my.mp = my.max_mp; }},
    {"｢いけるっ！｣", "【攻撃力】が1上がった", [](tmy& my) { my.atk += 1; }},
    {"｢おいしいっ！｣", "【防御力】が1上がった", [](tmy& my) { my.def += 1; }},
    {"｢美味っ！｣", "【魔力】が1上がった", [](tmy& my) { my.mag += 1; }},
    {"｢げえええっ！｣", "【攻撃力】が1下がった", [](tmy& my) { my.atk -= 1; }},
    {"｢・・・♪｣", "【運】が1上がった", [](tmy& my) { my.luck += 1; }},
    {"｢んっ？｣", "精霊に獣の魂が宿った！",
     [](tmy& my) {
       my.sp *= 2;
       my.sp_name = SJ("獣神ｲﾘｭｰｶﾞ");
     }},
    {"｢いい味！｣", "属性<太陽>が1上がった", [](tmy& my) { my.sun += 1; }},
};

// 食べる: a bite of half the target's hit points, then a taste of it.
TechFlow Eat(Game& g, i32) {
  Say(g, g.my.name + SJ("は") + Target(g).name + SJ("の体を食べた！"));
  DamageEnemy(g, Div(Target(g).hp, 2) - 1);
  const Taste& t = kTastes[g.Random(10)];
  if (!t.second) {
    Say(g, g.my.name + ToSjis(t.first));
  } else {
    Say(g, ToSjis(t.first));
    Say(g, ToSjis(t.second));
  }
  t.change(g.my);
  return TechFlow::kClose;
}

// 星を見上げる: a star, L stars, clouds, or a song that strikes every living enemy.
TechFlow LookUp(Game& g, i32 L) {
  Say(g, g.my.name + SJ("「星が奇麗だな・・・・」"));
  switch (g.Random(4)) {
    case 0:
      Say(g, g.my.name + SJ("「一番星みっけ」"));
      g.my.star += 1;
      RefreshStatus(g);
      Say(g, SJ("星を1コ手に入れた"));
      break;
    case 1:
      Say(g, g.my.name + SJ("「わあ、星がたくさん」"));
      g.my.star += L;
      RefreshStatus(g);
      Say(g, SJ("星を") + Num(L) + SJ("コ手に入れた"));
      break;
    case 2: Say(g, g.my.name + SJ("「今日は曇ってて星がミエナイ」")); break;
    default: {
      Say(g, g.my.name + SJ("「星よ、歌え！」"));
      const i32 d = (Div(g.my.sp, 10) + 1) * L + 3;
      ForEachLivingEnemy(g, [&](i32 i) {
        g.target = i;
        DamageEnemy(g, d);
      });
      break;
    }
  }
  return TechFlow::kClose;
}

}  // namespace

const std::array<TechniqueEffect, 8>& SpecialTechniques() {
  static const std::array<TechniqueEffect, 8> kTable = {Dekopin2, OnionSword, SylviaSword, Steal,
                                                        Cry,      Card,       Eat,         LookUp};
  return kTable;
}

}  // namespace sora
