// The hero side's turn: the hero's condition, a figure or the pet joining in, then the commands.
#include <algorithm>
#include <string>

#include "battle/battle.h"
#include "battle/conditions.h"
#include "battle/roster.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/status.h"

namespace sora {

namespace {

const std::string& HeroName(Game& g) { return g.my.name; }

// The prompt that hands the turn to the player, with the group buttons the condition allows.
void Prompt(Game& g, bool attacks, bool magic) {
  SayNoPause(g, HeroName(g) + SJ("の攻撃"));
  g.c("w1_b").SetVisible(attacks);
  g.c("w2_b").SetVisible(magic);
  g.c("battle_box").Show();
}

// A blow that leaves its target at 1 at the least, before DamageEnemy adds its bonuses.
void SparingBlow(Game& g, i32 amount) {
  const i32 hp = Combatant(g, g.target).hp;
  if (hp - amount <= 0) amount = hp - 1;
  DamageEnemy(g, amount);
}

// Figures 36 and 37: a condition on every living enemy, the display refreshed slot by slot.
void ConditionOnAll(Game& g, i32 state, const std::string& message) {
  for (i32 k = 1; k <= 4; ++k) {
    tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    if (e.hp >= 1) e.state = state;
    RefreshStatus(g);
  }
  Say(g, message);
  g.Sleep(200);
}

void Figure35(Game& g) {
  Say(g, SJ("【スターソード】\r↓\r↓"));
  ForEachLivingEnemy(g, [&](i32 k) {
    g.target = k;
    SparingBlow(g, g.my.lv * 2);
  });
}
void Figure36(Game& g) { ConditionOnAll(g, kPoison, SJ("【毒攻撃】\r↓\r↓\r敵全員を毒におかさせた！")); }
void Figure37(Game& g) { ConditionOnAll(g, kSleep, SJ("【眠りのキッス】\r↓\r↓\r敵全員を眠らせた！")); }
void Figure38(Game& g) {
  ForEachLivingEnemy(g, [&](i32 k) { g.enemy[k].state = kStone; });
  RefreshStatus(g);
  Say(g, SJ("【悪魔のベーゼ】\r↓\r↓\r敵全員を石化させた！"));
  g.Sleep(200);
}
void Figure39(Game& g) {
  g.my.state = kRegen;
  RefreshStatus(g);
  Say(g, SJ("【優しさの傷跡】\r↓\r↓\r") + HeroName(g) + SJ("を癒し状態にした"));
  g.Sleep(200);
}
void Figure40(Game& g) {
  g.my.hp = g.my.max_hp;
  g.my.state = kNone;
  RefreshStatus(g);
  Say(g, SJ("【神様の御水】\r↓\r↓\r") + HeroName(g) + SJ("のHpを完全回復させた"));
  g.Sleep(200);
}
void Figure41(Game& g) {
  g.my.mp = g.my.max_mp;
  RefreshStatus(g);
  Say(g, SJ("【沸き上がる力】\r↓\r↓\r") + HeroName(g) + SJ("のMpを完全回復させた"));
  g.Sleep(200);
}
void Figure42(Game& g) {
  g.my.sp += 33;
  RefreshStatus(g);
  Say(g, SJ("【精霊への呼びかけ】\r↓\r↓\r") + HeroName(g) + SJ("の精霊を33上昇させた"));
  g.Sleep(200);
}
void Figure43(Game& g) {
  ForEachLivingEnemy(g, [&](i32 k) { g.enemy[k].hp -= Div(g.enemy[k].hp, 2); });
  RefreshStatus(g);
  Say(g, SJ("【ｍ刻印】\r↓\r↓\r敵全員のHpを1/2にした！"));
  g.Sleep(200);
}
void Figure44(Game& g) {
  g.target = PickLivingEnemy(g);
  tenemy& t = Combatant(g, g.target);
  std::swap(t.hp, g.my.hp);
  Say(g, SJ("【イタズラ】\r↓\r↓\r") + t.name + SJ("と") + HeroName(g) + SJ("のHpを入れ替えてしまった！"));
  RefreshStatus(g);
  g.Sleep(200);
}

// What each fighting figure does, by its catalogue row 35..44.
using Effect = void (*)(Game&);
const Effect kFigureEffects[10] = {Figure35, Figure36, Figure37, Figure38, Figure39,
                                   Figure40, Figure41, Figure42, Figure43, Figure44};

// The figure test succeeded: one of the figures owned comes, if the draws find one.
void FigureComes(Game& g) {
  i32 c = g.Random(10) + 1;
  for (int more = 0; more < 10 && g.my.item[static_cast<std::size_t>(c + 34)] == 0; ++more) c = g.Random(10) + 1;
  const i32 row = c + 34;
  if (g.my.item[static_cast<std::size_t>(row)] != 1 || g.tables.Item(row).kind != 8) return;
  const std::string& name = g.tables.Item(row).name;
  FloatText(g, name);
  Say(g, SJ("ﾌｨｷﾞｭｱ【") + name + SJ("】の攻撃"));
  kFigureEffects[row - 35](g);
}

void PetKick(Game& g) {
  Say(g, SJ("【きっく】\r↓\r↓"));
  SparingBlow(g, 8 * g.my.pet_str);
}
void PetPlays(Game& g) {
  Say(g, SJ("【遊んでる】\r↓\r↓\r何も起きなかった"));
  RefreshStatus(g);
}
void PetStrokes(Game& g) {
  const i32 a = 10 * g.my.pet_str;
  g.my.hp += a;
  g.my.state = kNone;
  RefreshStatus(g);
  Say(g, SJ("【なでなで】\r↓\r↓\r") + HeroName(g) + SJ("のHpを") + Num(a) + SJ("回復させた"));
  g.Sleep(200);
}
void PetKiss(Game& g) {
  tenemy& t = Combatant(g, g.target);
  t.state = kSleep;
  RefreshStatus(g);
  Say(g, SJ("【ちゅっ】\r↓\r↓\r") + t.name + SJ("を眠らせた！"));
  g.Sleep(100);
}
void PetTilts(Game& g) {
  const i32 a = 10 * g.my.pet_str;
  g.my.mp += a;
  RefreshStatus(g);
  Say(g, SJ("【首をかしげる】\r↓\r↓\r") + HeroName(g) + SJ("のMp") + Num(a) + SJ("回復させた"));
  g.Sleep(200);
}
void PetSoul(Game& g) {
  Say(g, SJ("【獣の魂】\r↓\r↓"));
  ForEachLivingEnemy(g, [&](i32 k) {
    g.target = k;
    SparingBlow(g, 7 * g.my.pet_str);
  });
}

// The pet's act by its draw 0..9; a draw of 10 or more does nothing.
const Effect kPetActs[10] = {PetKick, PetPlays, PetKick,  PetStrokes, PetStrokes,
                             PetKiss, PetKiss,  PetTilts, PetSoul,    PetSoul};

// The pet climbs up through the battle picture, frame by frame, restoring the picture after each.
void PetClimbs(Game& g, int from, int to) {
  Ctl cg = g.c("cg"), backup = g.c("cg_bak"), pet = g.c("jau_cg");
  for (int i = from; i <= to; ++i) {
    cg.CopyRect({30, 200 - 4 * i, 170, 340 - 4 * i}, pet, {0, 0, 140, 140});
    g.Repaint();
    g.Sleep(1);
    cg.CopyRect({0, 0, 200, 200}, backup, {0, 0, 200, 200});
  }
}

void PetComes(Game& g) {
  // The copy must hold the whole picture even when cg_bak's own picture is smaller.
  Ctl backup = g.c("cg_bak");
  const Picture& held = backup.get().picture;
  if (held.Width() < 200 || held.Height() < 200)
    backup.SetPictureSize(std::max(200, held.Width()), std::max(200, held.Height()));
  backup.CopyRect({0, 0, 200, 200}, g.c("cg"), {0, 0, 200, 200});
  PetClimbs(g, 0, 25);
  g.Sleep(300);
  PetClimbs(g, 26, 70);
  Say(g, SJ("ﾊﾟｰﾄﾅｰ【") + g.my.pet_name + SJ("】ちゃんの攻撃"));
  g.target = PickLivingEnemy(g);
  const i32 r = g.Random(g.my.pet_wis);
  if (r >= 0 && r < 10) kPetActs[r](g);
  // Each visit costs the pet a day of its life; the first pet to die leaves a keepsake.
  g.my.pet_life -= 1;
  if (g.my.pet_life <= 0) {
    Say(g, g.my.pet_name + SJ("「ヂャウ、ヂャウ・・・・バタ」"));
    g.Sleep(200);
    Say(g, SJ("↓\r↓\r↓\r") + g.my.pet_name + SJ("ちゃんは息絶えてしまった・・・・"));
    g.Sleep(300);
    if (g.my.item[299] == 0) Say(g, SJ("「ヂャウの形見」を入手した"));
    g.Sleep(300);
    g.my.item[299] = 1;
    g.my.item[300] = 0;
  }
}

enum class Outcome { Acts, LosesTurn, Sealed };

// A confused hero who does not come to: nothing, a blow to itself, or a blow at an enemy.
void ConfusedAct(Game& g) {
  tmy& my = g.my;
  switch (g.Random(3)) {
    case 0: Say(g, SJ("何もしなかった")); break;
    case 1: {
      const i32 n = Div(my.sp, 20);
      Say(g, SJ("自分を攻撃した\r\r") + Num(n) + SJ("ダメージ受けた"));
      ShakeWindow(g);
      my.hp -= n;
      RefreshStatus(g);
      break;
    }
    default: {
      g.target = PickLivingEnemy(g);
      tenemy& t = Combatant(g, g.target);
      i32 n = my.sp;
      if (t.hp - n <= 0) n = t.hp - 1;
      Say(g, t.name + SJ("を攻撃した") + "\r" + "\r" + Num(n) + SJ("ダメージ与えた"));
      FlashEnemy(g, static_cast<u8>(g.target));
      t.hp -= n;
      RefreshStatus(g);
      break;
    }
  }
}

// The hero's condition at the start of the turn.
Outcome HeroCondition(Game& g) {
  const i32 state = g.my.state;
  if (ConditionAtTurnStart(g, HeroBearer(g)) == AtTurnStart::Acts) return Outcome::Acts;
  switch (state) {
    case kAtkSealed: Prompt(g, false, true); return Outcome::Sealed;
    case kMagSealed: Prompt(g, true, false); return Outcome::Sealed;
    case kConfused: ConfusedAct(g); return Outcome::LosesTurn;
    default: return Outcome::LosesTurn;
  }
}

}  // namespace

void AllyTurn(Game& g) {
  ParkOffScreen(g.c("mark2"));
  g.c("mark").SetCaption(SJ("▼"));
  ParkOffScreen(g.c("mark"));
  for (const EnemySlot& slot : kEnemySlots) g.c(slot.panel).SetTransparent(true);

  switch (HeroCondition(g)) {
    case Outcome::LosesTurn: NextEnemyTurn(g); return;
    case Outcome::Sealed: return;
    case Outcome::Acts: break;
  }
  RefreshStatus(g);

  // A figure comes one time in 50 at luck 0, one in 15 from luck 35; the pet only when none did.
  const i32 f = std::max<i32>(50 - g.my.luck, 15);
  if (g.Random(f) == 0) FigureComes(g);
  else if (g.my.item[300] == 1 && g.Random(50 - g.my.pet_friend) == 0) PetComes(g);

  // Enemies pushed below 0 by the helpers' blows stand again with 1.
  for (i32 k = 1; k <= 4; ++k) {
    tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    if (e.state != kDead && e.hp < 0) e.hp = 1;
  }
  Prompt(g, true, true);
}

}  // namespace sora
