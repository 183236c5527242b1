// The magic techniques 9..16 of the panel まほう: healing, falling stars, the dragon's word,
// the cat summons, the vampire's drain, halving, the fairies' burst and the dances.
#include "battle/battle.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/status.h"

namespace sora {

namespace {

// Hit points taken straight from the target, with its flash and no bonus.
void StrikeTarget(Game& g, i32 d) {
  FlashEnemy(g, TargetSlot(g));
  Target(g).hp -= d;
  RefreshStatus(g);
}

// まじゅつ: heals the hero and clears the hero's condition.
TechFlow Heal(Game& g, i32 L) {
  const i32 h = Div(g.my.max_hp, 10) + L * (Div(g.my.sp, 20) + 1);
  g.my.hp += h;
  BlueSweep(g);
  RefreshStatus(g);
  Say(g, g.my.name + SJ("は") + Num(h) + SJ("回復した"));
  if (g.my.state != kNone) Say(g, SJ("ステータス状態が戻った"));
  g.my.state = kNone;
  return TechFlow::kClose;
}

// 占星術: stars fall on random enemies. A star weighs its damage against the slot the previous
// star (or the last action) aimed at, before it picks its own.
TechFlow Astrology(Game& g, i32 L) {
  MessagePause stars(g, 150);
  const i32 count = 2 + g.Random(Div(L, 2));
  const i32 b = Div(g.my.sp, 15) * L;
  for (i32 s = 0; s < count; ++s) {
    const i32 d = Target(g).attr == 1 ? Div(b, 3) : b + g.Random(5);
    FloatText(g, SJ("☆"));
    g.target = PickLivingEnemy(g);
    StrikeTarget(g, d);
    Say(g, SJ("星が昇る\r") + Target(g).name + SJ("に") + Num(d) + SJ("ダメージ"));
  }
  return TechFlow::kClose;
}

// りゅうげんごまほう: the hero's missing hit points, dealt to the target.
TechFlow DragonWord(Game& g, i32) {
  const i32 d = g.my.max_hp - g.my.hp;
  StrikeTarget(g, d);
  Say(g, Num(d) + SJ("ダメージ与えた"));
  return TechFlow::kClose;
}

// The summons of 猫しょうかん. Each but "nobody" floats its name, says its appearance (and,
// for the fighters, their attack), then works on the target or the hero.
struct Summon {
  const char* floating;  // nullptr: nobody came
  const char* appears;
  const char* attack;  // a second message, or nullptr
  void (*effect)(Game& g);
};

void SetTargetState(Game& g, i32 state, const char* done) {
  Target(g).state = state;
  RefreshStatus(g);
  Say(g, Target(g).name + ToSjis(done));
}

void SetHeroState(Game& g, i32 state, const char* done) {
  g.my.state = state;
  RefreshStatus(g);
  Say(g, g.my.name + ToSjis(done));
}

const Summon kSummons[12] = {
    {"ｶﾞﾆｭﾒｰﾄ", "ｶﾞﾆｭﾒｰﾄが現れた。\r「････牢ジカケを味わうがいい」", nullptr,
     [](Game& g) { SetTargetState(g, kStone, "は石化した"); }},
    {"アリラン", "アリランが現れた。\r「････オレ、手助けスル」", nullptr,
     [](Game& g) { SetTargetState(g, kPoison, "は毒を浴びた"); }},
    {"ミルテ", "ミルテが現れた。\r「････あなたに癒しあれ」", nullptr,
     [](Game& g) { SetHeroState(g, kRegen, "は癒し状態になった"); }},
    {"ジル", "ジルが現れた。\r「････俺の剣、うけてみよ」", "ジルの攻撃",
     [](Game& g) {
       const i32 e = g.my.lv * 20;
       StrikeTarget(g, e);
       Say(g, Target(g).name + SJ("に") + Num(e) + SJ("ダメージ与えた"));
     }},
    {"ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ", "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰが現れた。\r「････ボクは争いを好まない」", nullptr,
     [](Game& g) {
       const i32 h = g.my.lv * 20;
       Target(g).hp += h;
       g.my.hp += h;
       RefreshStatus(g);
       Say(g,
           Target(g).name + SJ("は") + Num(h) + SJ("回復した") + "\r" + g.my.name + SJ("は") + Num(h) + SJ("回復した"));
     }},
    {"スターダスト", "スターダストが現れた。\r「････冒険という名の闇へ」", "スターダンスの攻撃",
     [](Game& g) {
       FlashEnemy(g, TargetSlot(g));
       Target(g).hp = 1;
       RefreshStatus(g);
       Say(g, Target(g).name + SJ("のHpが1になった。"));
       g.my.hp = Div(g.my.hp, 2);
       RefreshStatus(g);
       Say(g, g.my.name + SJ("のHpが1/2になった。"));
     }},
    {"ビクトリー", "ビクトリーが現れた。\r「････にゃーーーん」", "ビクトリーの攻撃",
     [](Game& g) {
       FlashEnemy(g, TargetSlot(g));
       if (g.Random(4) == 0) {
         Target(g).hp = 0;
         RefreshStatus(g);
         Say(g, SJ("9999ダメージ与えた"));
       } else {
         Say(g, SJ("0ダメージ与えた"));
       }
     }},
    {"シルヴィア", "シルヴィアが現れた。\r「････力がほしいの？」", nullptr,
     [](Game& g) {
       g.my.sp += 20;
       RefreshStatus(g);
       Say(g, g.my.name + SJ("の精霊が20上昇した"));
     }},
    {"カオス", "カオスが現れた。\r「････真言に耐えられるかな？！」", nullptr,
     [](Game& g) { SetTargetState(g, kConfused, "を混乱させた！"); }},
    {"ソラミン", "ソラミンが現れた。\r「････でこぴんに勝てるのはでこぴんだけだ！」", nullptr,
     [](Game& g) { SetHeroState(g, kReflect, "は魔法の壁に包まれた！"); }},
    {nullptr, "誰も召喚されなかった", nullptr, [](Game&) {}},
    {"グーグー", "グーグーが現れた。\r「････夢見る？」", nullptr,
     [](Game& g) { SetTargetState(g, kSleep, "を眠らせた！"); }},
};

// 猫しょうかん: demons drink the magic, angels throw it back; anyone else is struck and a
// summon follows.
TechFlow CatSummon(Game& g, i32 L) {
  LimeBox(g);
  const i32 d = L * (Div(g.my.sp, 30) + 1) + 5 * L;
  tenemy& t = Target(g);
  if (t.attr == 3) {
    Say(g, t.name + SJ("は魔法を吸収した"));
    t.hp += d;
    RefreshStatus(g);
    Say(g, t.name + SJ("は") + Num(d) + SJ("回復した"));
    NextEnemyTurn(g);
    return TechFlow::kHandedOver;
  }
  if (t.attr == 4) {
    Say(g, t.name + SJ("は魔法を反射した"));
    ShakeWindow(g);
    g.my.hp -= d;
    RefreshStatus(g);
    Say(g, g.my.name + SJ("は") + Num(d) + SJ("ダメージ受けた"));
    NextEnemyTurn(g);
    return TechFlow::kHandedOver;
  }
  StrikeTarget(g, d);
  Say(g, Num(d) + SJ("ダメージ与えた"));
  const Summon& s = kSummons[g.Random(12)];
  if (s.floating) FloatText(g, ToSjis(s.floating));
  Say(g, ToSjis(s.appears));
  if (s.attack) Say(g, ToSjis(s.attack));
  s.effect(g);
  return TechFlow::kClose;
}

// ｳﾞｧﾝﾊﾟｲｱ･ﾌﾞﾗｯﾃﾞｨｰ: drains the target into the hero.
TechFlow Vampire(Game& g, i32 L) {
  const i32 d = Div(g.my.max_hp, 15) + L * (Div(g.my.sp, 20) + 1);
  RedBox(g);
  Target(g).hp -= d;
  g.my.hp += d;
  RefreshStatus(g);
  Say(g, Num(d) + SJ("のダメージを吸い取った"));
  return TechFlow::kClose;
}

// Ｍ法: each living enemy's hit points are halved, one in 12 - L.
TechFlow Halving(Game& g, i32 L) {
  Say(g, SJ("成功確率") + Num(ShownChance(L)) + SJ("％") + "\r" + SJ("↓") + "\r" + SJ("↓") + "\r" + SJ("↓"));
  ForEachLivingEnemy(g, [&](i32 i) {
    g.target = i;
    tenemy& e = g.enemy[i];
    if (g.Random(12 - L) == 0) {
      FlashEnemy(g, static_cast<u8>(i));
      e.hp = Div(e.hp, 2);
      RefreshStatus(g);
      Say(g, SJ("↓\r↓\r") + e.name + SJ("のHpを1/2にした！"));
    } else {
      Say(g, SJ("↓\r↓\r") + e.name + SJ("＞失敗した"));
    }
  });
  return TechFlow::kClose;
}

// ようせい術: the spirits burst on every living enemy and two thirds of them are spent.
TechFlow FairyBurst(Game& g, i32 L) {
  Say(g, SJ("精霊【") + g.my.sp_name + SJ("】達の妖精力が爆発する"));
  const i32 d = 5 * L + g.my.sp;
  ForEachLivingEnemy(g, [&](i32 i) {
    g.target = i;
    DamageEnemy(g, d);
  });
  const i32 before = g.my.sp;
  g.my.sp = Div(g.my.sp, 3);
  RefreshStatus(g);
  Say(g, g.my.name + SJ("の精霊が") + Num(before - g.my.sp) + SJ("減少した"));
  return TechFlow::kClose;
}

}  // namespace

const std::array<TechniqueEffect, 8>& MagicTechniques() {
  static const std::array<TechniqueEffect, 8> kTable = {Heal,    Astrology, DragonWord, CatSummon,
                                                        Vampire, Halving,   FairyBurst, Dance};
  return kTable;
}

}  // namespace sora
